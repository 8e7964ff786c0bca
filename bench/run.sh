#!/usr/bin/env bash
# Builds the program optimised with the benchmarks and runs one of them:
#   bench/run.sh catalog|storage [--products N]
#   bench/run.sh readers
#   bench/run.sh startup [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?which benchmark: catalog, storage, readers or startup}
shift
build="${ZENTROVA_BENCH_BUILD:-$root/build/bench}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_BUILD_BENCH=ON -DZENTROVA_BUILD_TESTS=OFF >/dev/null
case "$name" in
readers)
  ninja -C "$build" -j"$(nproc)" reader_bench
  "$build/bench/readers/reader_bench" "$@"
  ;;
startup)
  ninja -C "$build" -j"$(nproc)" startup_bench bare_window plain_form
  "$root/bench/startup/run.sh" "$build" "$@"
  ;;
*)
  ninja -C "$build" -j"$(nproc)" "${name}_bench"
  "$build/bench/$name/${name}_bench" "$@"
  ;;
esac
