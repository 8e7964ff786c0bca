#!/usr/bin/env bash
# Builds one fuzz target with clang and runs it briefly on its seed corpus (fuzz/corpus/<target>):
#   bash fuzz/run.sh [reader_fuzz|request_fuzz]
# Exits non-zero on a crash, a sanitizer report or a leak (libFuzzer's own exit code).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
target="${1:-reader_fuzz}"
build="${FUZZ_BUILD_DIR:-$here/../build-fuzz}"
seconds="${FUZZ_SECONDS:-20}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 "$target"

# New inputs go to a scratch folder: the committed corpus stays small and as reviewed.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$scratch/" "$scratch" "$here/corpus/$target"
echo "$target: no crash in ${seconds}s"
