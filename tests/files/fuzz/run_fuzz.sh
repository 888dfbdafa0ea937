#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time:
# run_fuzz.sh [seconds per target, default 60]. The targets are the situation
# reader (tests/files/fuzz) and the autopilot command line
# (tests/engine/fuzz); each folder's corpus/ seeds its run, and what a run
# adds stays in the build folder (FUZZ_BUILD_DIR, default build/fuzz). A
# finding leaves its input there and fails the script.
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
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$root/src" -I"$root/tests")
common=("$root"/src/engine/*.cpp "$root"/src/platform/core/*.cpp)

# build NAME FOLDER EXTRA_SOURCES...
build() {
  local name=$1 folder=$2
  shift 2
  mkdir -p "$out/$name/corpus"
  "$cxx" "${flags[@]}" "$folder/$name.cpp" "$@" "${common[@]}" -ldl -o "$out/$name/$name" &
}

# run NAME FOLDER DICT MAX_LEN
run() {
  local name=$1 folder=$2 dict=$3 maxlen=$4
  echo "== $name"
  (cd "$out/$name" && "./$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$maxlen" \
     -dict="$folder/$dict" -artifact_prefix="$out/$name/" corpus "$folder/corpus")
}

files_dir="$root/tests/files/fuzz"
engine_dir="$root/tests/engine/fuzz"
build fuzz_situation "$files_dir" \
  "$root/src/files/taggedreader.cpp" "$root/src/files/taggedwriter.cpp" "$root/src/files/filestate.cpp" \
  "$root/src/files/loadreport.cpp"
build fuzz_autopilot "$engine_dir"
wait
run fuzz_situation "$files_dir" situation.dict 262144
run fuzz_autopilot "$engine_dir" autopilot.dict 4096
