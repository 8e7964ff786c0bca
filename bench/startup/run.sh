#!/usr/bin/env bash
# Times the program's start (process start to the sign-in card's first frame) beside a bare Qt
# window's (to its first frame), in turns: program, window, form, program, window, form... A
# machine whose speed drifts then moves every side of each turn, and the ratios are taken turn by
# turn. The goal's floor is the bare window; the plain sign-in form (plain_form.cpp) is a second
# reference, the least any Qt form of the kind costs. Both run
# offscreen, in one private keyring session, the program installed for a company with no session
# stored. The start is the moment before the process is started; the first frame is the moment
# the process prints once its frame is finished. The whole process's wall time (its exit
# included) is printed beside it: it is not the goal's figure, and it flatters the program, since
# the bare window reads the font configuration only while it closes. Prints the medians of each
# side (and its peak memory) and the median of the pairs' ratios.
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
form="$build/bench/startup/plain_form"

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

# Microseconds as milliseconds with one decimal.
ms() { echo "$(($1 / 1000)).$(($1 % 1000 / 100))"; }

# One run: "<first frame ms> <wall ms> <peak kB>" on stdout; the command's own output goes to the log.
timed() {
  local start end frame
  start=$EPOCHREALTIME
  if ! /usr/bin/time -f %M -o "$work/peak" "$1" >"$work/out" 2>>"$work/log"; then
    echo "$1 failed; its output:" >&2
    cat "$work/out" >&2
    tail -n 20 "$work/log" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  frame=$(awk '$1 == "first" && $2 == "frame" { print $3 }' "$work/out")
  if [ -z "$frame" ]; then
    echo "$1 did not say when its first frame was drawn" >&2
    exit 1
  fi
  echo "$(ms $((frame - ${start/./}))) $(ms $((${end/./} - ${start/./}))) $(tail -n 1 "$work/peak")"
}

timed "$program" >/dev/null # warm-up: the libraries into the page cache
timed "$window" >/dev/null
timed "$form" >/dev/null
for ((run = 0; run < runs; ++run)); do
  echo "$(timed "$program") $(timed "$window") $(timed "$form")"
done >"$work/pairs"

awk '
  function median(values, count,   sorted, i, j, swap) {
    for (i = 1; i <= count; ++i) sorted[i] = values[i]
    for (i = 2; i <= count; ++i)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap }
    return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
  }
  function spread(values, count,   i, lo, hi) {
    lo = values[1]; hi = values[1]
    for (i = 2; i <= count; ++i) { if (values[i] < lo) lo = values[i]; if (values[i] > hi) hi = values[i] }
    return sprintf("%.2f to %.2f", lo, hi)
  }
  {
    ++n
    programFrame[n] = $1; programWall[n] = $2; programKb[n] = $3
    windowFrame[n] = $4; windowWall[n] = $5; windowKb[n] = $6
    formFrame[n] = $7; formWall[n] = $8; formKb[n] = $9
    frameRatio[n] = $1 / $4; wallRatio[n] = $2 / $5; formRatio[n] = $7 / $4; overForm[n] = $1 / $7
  }
  END {
    printf "%d runs of each, in turns (medians; min to max of each ratio)\n", n
    printf "%-36s %14s %16s %9s\n", "", "first frame ms", "whole process ms", "peak MB"
    printf "%-36s %14.1f %16.1f %9.1f\n", "bare Qt window (floor)", median(windowFrame, n), median(windowWall, n), median(windowKb, n) / 1024
    printf "%-36s %14.1f %16.1f %9.1f\n", "plain sign-in form", median(formFrame, n), median(formWall, n), median(formKb, n) / 1024
    printf "%-36s %14.1f %16.1f %9.1f\n", "program, to the sign-in card drawn", median(programFrame, n), median(programWall, n), median(programKb, n) / 1024
    printf "program to its first frame, of the bare window: %.2f (%s); target 1.5 or less: %s\n", median(frameRatio, n),
           spread(frameRatio, n), median(frameRatio, n) <= 1.5 ? "met" : "missed"
    printf "program, whole processes, of the bare window: %.2f (%s)\n", median(wallRatio, n), spread(wallRatio, n)
    printf "plain form to its first frame, of the bare window: %.2f (%s)\n", median(formRatio, n), spread(formRatio, n)
    printf "program to its first frame, of the plain form: %.2f (%s)\n", median(overForm, n), spread(overForm, n)
  }' "$work/pairs"
