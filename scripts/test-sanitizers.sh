#!/usr/bin/env bash
# Installs what is missing, builds the editor and its tests under
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan) and runs
# every test once. The first fault a sanitizer finds stops the test that
# meets it, and that test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON -DUMBRAK_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-asan && ctest --output-on-failure -j"$(nproc)"
