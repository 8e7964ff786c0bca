#!/usr/bin/env bash
# The demo cloud's load test, bounded in clients and time, on loopback only: builds the load generator,
# starts a demo cloud (release build) on free ports with a temporary data folder and no simulator,
# runs 50 clients for 20 seconds of lists and writes (after a 5-second floor run against a static
# page), checks that no write was lost, and stops the server, which must end cleanly.
#   bench/demo_cloud_load/run.sh [--clients N] [--seconds N]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
# Builds are kept between runs (outside the work tree), so a second run only rebuilds what changed.
builds="${DEMO_CLOUD_LOAD_BUILD:-${TMPDIR:-/tmp}/zentrova-demo-cloud-load-build}"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then kill "$server_pid"; wait "$server_pid" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cmake -S "$root/demo_cloud" -B "$builds/server" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$builds/server" -j2 zentrova-demo-cloud >/dev/null
cmake -S "$here" -B "$builds/load" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$builds/load" -j2 >/dev/null

ports=()
for p in warehouse order auth crm queue agent productdb updates; do ports+=("--$p-port" 0); done
mkfifo "$work/in"
# The server ends when this script's hold on its input goes, whatever happens to the script.
exec 3<>"$work/in"
"$builds/server/zentrova-demo-cloud" --data "$work/data" --no-simulator --threads 64 --exit-on-stdin-eof \
  "${ports[@]}" <&3 >"$work/addresses" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 1 120); do [ -s "$work/addresses" ] && break; sleep 0.5; done
[ -s "$work/addresses" ] || { cat "$work/server.log"; echo "the demo cloud did not start" >&2; exit 1; }

status=0
timeout 300 "$builds/load/demo_cloud_load" --addresses "$work/addresses" "$@" || status=$?

kill "$server_pid"
server_status=0
wait "$server_pid" || server_status=$?
server_pid=""
echo "server exit status after SIGTERM: $server_status"
if [ -s "$work/server.log" ]; then echo "server log:"; cat "$work/server.log"; fi
[ "$server_status" -eq 0 ] || status=1
exit "$status"
