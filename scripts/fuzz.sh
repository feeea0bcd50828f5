#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz/ under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs what is missing (clang) first.
#
#   bash scripts/fuzz.sh [TARGET] [MINUTES] [LIBFUZZER-OPTION...]
#
# TARGET is a target's name (SpriteFile, Texture, CC2Txtf, ...) or "all"
# (the default: every target in turn); MINUTES is the time each target runs
# (default 10). Further options go to libFuzzer, e.g. -runs=10000000.
#
# The seeds in tests/fuzz/corpus/TARGET are read, never changed; the inputs
# the fuzzer finds go to build-fuzz/corpus/TARGET. An input that fails (crash,
# hang, leak, memory past the limits, failed check) is written into
# tests/fuzz/corpus/TARGET, where the normal test run replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
minutes=${2:-10}
shift $(( $# < 2 ? $# : 2 ))

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 -DUMBRAK_FUZZ=ON \
      -DUMBRAK_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null

if [ "$target" = all ]; then
  targets=()
  for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
else
  [ -f "tests/fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz target $target" >&2; exit 2; }
  targets=("$target")
fi
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

status=0
for name in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$name" build-fuzz/logs
  echo "fuzzing $name for $minutes minutes (log: build-fuzz/logs/$name.log)"
  ./build-fuzz/tests/fuzz/"fuzz_$name" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10 \
      -max_total_time=$(( minutes * 60 )) -print_final_stats=1 \
      -artifact_prefix="tests/fuzz/corpus/$name/" "$@" \
      "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1 || status=1
  grep -E "^stat::number_of_executed_units|^Done|ERROR|SUMMARY" "build-fuzz/logs/$name.log" || true
done
exit $status
