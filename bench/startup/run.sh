#!/usr/bin/env bash
# Times the program's start (process start to the sign-in card's first frame) beside a bare Qt
# window's (to its first frame), whole processes, in turns: program, window, program, window...
# A machine whose speed drifts then moves both sides of each pair, and the ratio is taken pair by
# pair. Both run offscreen, in one private keyring session, the program installed for a company
# with no session stored. Prints the median wall time and peak memory of each side and the median
# of the pairs' ratios.
#   bench/startup/run.sh BUILD_DIR [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZENTROVA_KEYRING_STARTED:-}" ]; then
  exec "$here/../../scripts/with-keyring" "$0" "$@"
fi
build=${1:?the benchmark build folder}
runs=${2:-20}
program="$build/bench/startup/startup_bench"
window="$build/bench/startup/bare_window"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/zentrova.ini" <<'INI'
[services]
warehouse=https://127.0.0.1:9/warehouse
order=https://127.0.0.1:9/order
auth=https://127.0.0.1:9/auth
crm=https://127.0.0.1:9/crm
queue=https://127.0.0.1:9/queue
[installation]
domain=demo
app_type=store
INI
export ZENTROVA_SETTINGS="$work/zentrova.ini" QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"

# One run: "<wall ms> <peak kB>" on stdout; the command's own output goes to the log.
timed() {
  local start end
  start=$EPOCHREALTIME
  if ! /usr/bin/time -f %M -o "$work/peak" "$1" >>"$work/log" 2>&1; then
    echo "$1 failed; its output:" >&2
    tail -n 20 "$work/log" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  echo "$(((${end/./} - ${start/./}) / 1000)).$(((${end/./} - ${start/./}) % 1000 / 100)) $(tail -n 1 "$work/peak")"
}

timed "$program" >/dev/null # warm-up: the libraries into the page cache
timed "$window" >/dev/null
for ((run = 0; run < runs; ++run)); do
  echo "$(timed "$program") $(timed "$window")"
done >"$work/pairs"

awk -v runs="$runs" '
  function median(values, count,   sorted, i, j, swap) {
    for (i = 1; i <= count; ++i) sorted[i] = values[i]
    for (i = 2; i <= count; ++i)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap }
    return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
  }
  { ++n; programMs[n] = $1; programKb[n] = $2; windowMs[n] = $3; windowKb[n] = $4; ratio[n] = $1 / $3 }
  END {
    printf "%d runs of each, in turns (medians; min to max of the ratio)\n", n
    printf "%-44s %9s %9s\n", "", "ms", "peak MB"
    printf "%-44s %9.1f %9.1f\n", "bare Qt window to its first frame (floor)", median(windowMs, n), median(windowKb, n) / 1024
    printf "%-44s %9.1f %9.1f\n", "program to the sign-in card drawn", median(programMs, n), median(programKb, n) / 1024
    lo = ratio[1]; hi = ratio[1]
    for (i = 2; i <= n; ++i) { if (ratio[i] < lo) lo = ratio[i]; if (ratio[i] > hi) hi = ratio[i] }
    printf "ratio, pair by pair: %.2f (%.2f to %.2f); target 1.5 or less: %s\n", median(ratio, n), lo, hi,
           median(ratio, n) <= 1.5 ? "met" : "missed"
  }' "$work/pairs"
