#!/usr/bin/env bash
# Kills a writer of drafts with SIGKILL at random moments and reads the local store back after
# each kill; prints the trials and how many found a torn, empty or lost draft (all must be 0).
#   bench/crash_trials/run.sh [--trials N] [--max-delay MS] [--seed S]
# Builds in $ZENTROVA_BENCH_BUILD (build/bench by default, an optimised build with the
# benchmarks); a folder already configured (the test build, say) is used as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${ZENTROVA_BENCH_BUILD:-$root/build/bench}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_BUILD_BENCH=ON -DZENTROVA_BUILD_TESTS=OFF >/dev/null
fi
nice -n 10 ninja -C "$build" -j2 crash_trials crash_trial_writer >/dev/null
"$build/bench/crash_trials/crash_trials" "$@"
