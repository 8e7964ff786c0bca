#!/usr/bin/env bash
# Builds the program optimised with the benchmarks and runs one of them:
#   bench/run.sh catalog|storage [--products N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?which benchmark: catalog or storage}
shift
build="${ZENTROVA_BENCH_BUILD:-$root/build/bench}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_BUILD_BENCH=ON -DZENTROVA_BUILD_TESTS=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" "${name}_bench"
"$build/bench/$name/${name}_bench" "$@"
