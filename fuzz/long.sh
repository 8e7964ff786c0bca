#!/usr/bin/env bash
# Long fuzzing, apart from the test command: runs each fuzz target until it has made a given number
# of executions in total, then prints the figures of each (executions, time, executions a second,
# coverage at the start and the end, inputs that found new coverage, crashes).
#   nice -n 15 bash fuzz/long.sh [READER_RUNS] [REQUEST_RUNS]
# READER_RUNS defaults to 10 million (reader_fuzz), REQUEST_RUNS to 3 million (request_fuzz); 0 skips
# a target. Each target's runs are split over FUZZ_JOBS jobs (4), FUZZ_WORKERS of them at once (1,
# which leaves the other cores alone). Logs, the grown corpus and any crash stay in FUZZ_OUT.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${FUZZ_BUILD_DIR:-$here/../build-fuzz}"
jobs="${FUZZ_JOBS:-4}"
workers="${FUZZ_WORKERS:-1}"
out="${FUZZ_OUT:-$(mktemp -d -t zentrova-fuzz-XXXXXX)}"
declare -A runs=([reader_fuzz]="${1:-10000000}" [request_fuzz]="${2:-3000000}")

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 reader_fuzz request_fuzz >/dev/null

# One figure summed (or, for coverage, the highest) over the jobs' final statistics.
stat() { awk -v key="$1" -v how="$2" '$1 == "stat::" key ":" {
    v = $2 + 0; if (how == "max") { if (v > r) r = v } else r += v } END { print r + 0 }' "${@:3}"; }
# Coverage from libFuzzer's status lines ("#123 INITED cov: 456 ..."): the lowest at the start of a
# job (later jobs start from the corpus the earlier ones grew), the highest at the end of one.
coverage() { grep -ho "$1 *cov: [0-9]*" "${@:2}" | awk -v low="$([ "$1" = INITED ] && echo 1)" '
    { v = $NF + 0; if (NR == 1 || (low ? v < r : v > r)) r = v } END { print r + 0 }'; }

failed=0
summary=()
for target in reader_fuzz request_fuzz; do
  total="${runs[$target]}"
  [ "$total" -gt 0 ] || continue
  work="$out/$target"
  mkdir -p "$work/corpus" "$work/crashes"
  rm -f "$work"/fuzz-*.log
  start=$(date +%s)
  status=0
  (cd "$work" && "$build/$target" -runs=$(( (total + jobs - 1) / jobs )) -jobs="$jobs" -workers="$workers" \
      -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
      "$work/corpus" "$here/corpus/$target" >"$work/main.log" 2>&1) || status=$?
  seconds=$(( $(date +%s) - start ))
  logs=("$work"/fuzz-*.log)
  executions=$(stat number_of_executed_units sum "${logs[@]}")
  # libFuzzer also leaves slow units (no failure) and timeouts; on a loaded machine a timeout can be
  # the machine's, so each is run again alone, and only one that still times out counts.
  crashes=$(find "$work/crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  slow=$(find "$work/crashes" -type f -name 'slow-unit-*' | wc -l)
  while IFS= read -r -d '' unit; do
    "$build/$target" -timeout=10 -rss_limit_mb=2048 "$unit" >"$unit.again.log" 2>&1 || crashes=$((crashes + 1))
  done < <(find "$work/crashes" -type f -name 'timeout-*' ! -name '*.log' -print0)
  if [ "$crashes" -eq 0 ] && ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer: (deadly|out-of-memory))|runtime error: ' "$work"/fuzz-*.log; then
    status=0
  fi
  [ "$status" -eq 0 ] && [ "$crashes" -eq 0 ] || failed=1
  summary+=("$(printf '%-13s %12d %7ds %8d %6d -> %-6d %9d %8d %10d %s' "$target" "$executions" "$seconds" \
    $(( executions / (seconds > 0 ? seconds : 1) )) "$(coverage INITED "${logs[@]}")" "$(coverage DONE "${logs[@]}")" \
    "$(stat new_units_added sum "${logs[@]}")" "$crashes" "$slow" "$([ "$status" -eq 0 ] || echo "exit $status")")")
done

printf '%-13s %12s %8s %8s %16s %9s %8s %10s\n' target executions time exec/s "coverage" "new units" crashes "slow units"
printf '%s\n' "${summary[@]}"
echo "logs, grown corpus and crashes: $out"
exit "$failed"
