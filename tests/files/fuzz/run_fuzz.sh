#!/usr/bin/env bash
# Builds the fuzz target of the situation reader with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for a bounded
# time: run_fuzz.sh [seconds, default 60]. The corpus under corpus/ seeds the
# run; what the run adds stays in the build folder (FUZZ_BUILD_DIR, default
# build/fuzz). A crash leaves its input there and fails the script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-60}
out=${FUZZ_BUILD_DIR:-$root/build/fuzz}
cxx=${FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "run_fuzz.sh: $cxx not found (apt-get install clang)" >&2
  exit 1
fi
mkdir -p "$out/corpus"
sources=("$here/fuzz_situation.cpp"
         "$root/src/files/taggedreader.cpp" "$root/src/files/taggedwriter.cpp" "$root/src/files/filestate.cpp")
sources+=("$root"/src/engine/*.cpp "$root"/src/platform/core/*.cpp)
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "${sources[@]}" -ldl -o "$out/fuzz_situation"
cd "$out"
./fuzz_situation -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=262144 \
  -dict="$here/situation.dict" -artifact_prefix="$out/" corpus "$here/corpus"
