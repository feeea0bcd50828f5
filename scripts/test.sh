#!/usr/bin/env bash
# Installs what is missing, builds the editor and its tests and runs every
# test, the replay of every fuzz corpus included. The run under the
# sanitizers has its own script (scripts/test-sanitizers.sh): on two cores it
# would more than double the time of this one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
(
  export QT_QPA_PLATFORM=offscreen
  cd build-tests && ctest --output-on-failure -j"$(nproc)"
)
