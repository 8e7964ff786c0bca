#!/usr/bin/env bash
# Builds the program optimised with the benchmarks and runs the catalog benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${ZENTROVA_BENCH_BUILD:-$root/build/bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_BUILD_BENCH=ON -DZENTROVA_BUILD_TESTS=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" catalog_bench
"$build/bench/catalog/catalog_bench"
