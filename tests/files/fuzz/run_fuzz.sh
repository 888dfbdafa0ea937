#!/usr/bin/env bash
# Builds the fuzz targets of the situation readers and of the autopilot
# command line (tests/engine/fuzz) with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs them for a bounded time:
# run_fuzz.sh [seconds, default 60], shared among the targets. The corpus
# under corpus/ (corpus_<target>/ for the others) seeds each run;
# what the run adds stays in the build folder (FUZZ_BUILD_DIR, default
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
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$root/src" -I"$root/tests")
# The readers' sources are compiled once and shared by every target: a large
# unit per folder, as the build makes them, and the built-in step on its own,
# with the build's rounding flags and its AVX rows compiled for AVX (the step
# takes them only on a processor that has it). The units compile in parallel.
rm -rf "$out/obj"
mkdir -p "$out/obj" "$out/corpus"
files=("$root/src/files/taggedreader.cpp" "$root/src/files/taggedwriter.cpp" "$root/src/files/taggedlayout.cpp" "$root/src/files/loadreport.cpp"
       "$root/src/files/numberreader.cpp" "$root/src/files/situation_value.cpp"
       "$root/src/files/positional.cpp" "$root/src/files/keyvalue.cpp")
engine=()
for f in "$root"/src/engine/*.cpp; do case "$f" in */gravity.cpp|*/gravity_avx.cpp) ;; *) engine+=("$f");; esac; done
platform=("$root"/src/platform/core/*.cpp)
printf '#include "%s"\n' "${files[@]}" > "$out/obj/files.cpp"
printf '#include "%s"\n' "${engine[@]}" > "$out/obj/engine.cpp"
printf '#include "%s"\n' "${platform[@]}" > "$out/obj/platform.cpp"
printf '%s\n' "$out/obj/files.cpp" "$out/obj/engine.cpp" "$out/obj/platform.cpp" "$root/src/engine/gravity.cpp" \
  "$root/src/engine/gravity_avx.cpp" |
  xargs -P4 -I{} bash -c \
  'o="$1/obj/$(basename "$2" .cpp).o"; extra=(); case "$2" in */gravity.cpp) extra=(-ffp-contract=off);; */gravity_avx.cpp) extra=(-mavx -ffp-contract=off);; esac
   "$3" "${@:4}" "${extra[@]}" -fsanitize=fuzzer-no-link -c "$2" -o "$o"' \
  _ "$out" {} "$cxx" "${flags[@]}"
objects=("$out"/obj/*.o)
engine_here="$root/tests/engine/fuzz"
targets=(fuzz_situation fuzz_positional fuzz_keyvalue fuzz_autopilot)
share=$(( seconds / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1
links=()
for target in "${targets[@]}"; do
  source="$here/$target.cpp"
  [ -f "$source" ] || source="$engine_here/$target.cpp"
  "$cxx" "${flags[@]}" "$source" "${objects[@]}" -ldl -o "$out/$target" &
  links+=($!)
done
for pid in "${links[@]}"; do wait "$pid"; done
cd "$out"
./fuzz_situation -max_total_time="$share" -timeout=10 -rss_limit_mb=4096 -max_len=262144 \
  -dict="$here/situation.dict" -artifact_prefix="$out/" corpus "$here/corpus"
for target in fuzz_positional fuzz_keyvalue; do
  mkdir -p "$out/corpus_$target"
  "./$target" -max_total_time="$share" -timeout=10 -rss_limit_mb=4096 -max_len=262144 \
    -dict="$here/${target#fuzz_}.dict" -artifact_prefix="$out/$target-" "corpus_$target" "$here/corpus_$target"
done
mkdir -p "$out/corpus_fuzz_autopilot"
./fuzz_autopilot -max_total_time="$share" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
  -dict="$engine_here/autopilot.dict" -artifact_prefix="$out/fuzz_autopilot-" corpus_fuzz_autopilot "$engine_here/corpus"
