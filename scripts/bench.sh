#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=OFF -DUMBRAK_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target umbrak_bench
QT_QPA_PLATFORM=offscreen ./build-bench/bench/umbrak_bench "$@"
