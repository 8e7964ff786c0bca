#!/usr/bin/env bash
# Builds the reader fuzz target with clang and runs it briefly on the seed corpus. Exits non-zero
# on a crash, a sanitizer report or a leak (libFuzzer's own exit code).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${FUZZ_BUILD_DIR:-$here/../build-fuzz}"
seconds="${FUZZ_SECONDS:-20}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 reader_fuzz

# New inputs go to a scratch folder: the committed corpus stays small and as reviewed.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$build/reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$scratch/" "$scratch" "$here/corpus"
echo "reader fuzzing: no crash in ${seconds}s"
