#!/usr/bin/env bash
# What the client's window costs while it waits: the client's CPU-seconds per second of wall time,
# from its own clock (utime + stime of /proc/<pid>/stat), in each state a person leaves it in, drawn
# with the software rasteriser (LIBGL_ALWAYS_SOFTWARE=1 under Xvfb, as on a laptop without a GPU
# driver). Runs in a network namespace of its own (it makes one when not inside one yet), on a
# 1920x1080 Xvfb with openbox, against the Base Unit test peer on 127.0.0.1:6542.
#
#   bench/ui/ui_bench.sh [build dir (default: build)] [seconds per state (default: 10)] [LARGE|MINI]
#
# Prints one line per state: "STATE <name> <CPU-s/s> cores (<CPU ms> in <s> s)" and the busiest
# threads of the client in that state; a picture of each state lands in <work>/shots.
set -u
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
seconds=${2:-10}
ui=${3:-LARGE}
if [ -z "${LUMA_UI_BENCH_INNER:-}" ]; then
  exec unshare -rnm env LUMA_UI_BENCH_INNER=1 bash "$0" "$build" "$seconds" "$ui"
fi
# The X server's socket folder of this mount namespace alone: in a network namespace of its own the
# server sees every number free and would unlink the socket file of a server outside.
mkdir -p -m 1777 /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix \
  || { echo "no private /tmp/.X11-unix" >&2; exit 1; }
source "$src/app/ui/tests/e2e_common.sh"
client=$build/app/lumaportal
peer=$build/tests/peers/baseunit/baseunit_peer
e2e_home "$(mktemp -d /tmp/ui-bench.XXXXXX)" ui-bench-access-code salt-ui-bench-1 "$ui"
echo "work folder: $work"
e2e_xvfb
e2e_openbox
export LIBGL_ALWAYS_SOFTWARE=1

# The client's CPU time in nanoseconds: its process CPU clock (the clock CLOCK_PROCESS_CPUTIME_ID
# reads inside it), exact, where the ticks of /proc/<pid>/stat are counted at the timer tick.
cpu_ns() { /usr/bin/python3 -c 'import sys, time; print(time.clock_gettime_ns((~int(sys.argv[1]) << 3) | 2))' "$client_pid"; }
# The client's threads: "tid name nanoseconds run" (the scheduler's own count, /proc/.../schedstat).
thread_ns() {
  local t name
  for t in /proc/"$client_pid"/task/*; do
    name=$(tr ' ' '_' <"$t/comm" 2>/dev/null) || continue
    echo "${t##*/} $name $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null)"
  done
}
# name: settles for 4 s, then measures `seconds` of the client's own CPU time.
measure() {
  local name=$1 before after start end
  nap 4
  shot "$name"
  thread_ns >"$work/threads.before"
  before=$(cpu_ns)
  start=$(date +%s%N)
  nap "$seconds"
  after=$(cpu_ns)
  end=$(date +%s%N)
  thread_ns >"$work/threads.after"
  awk -v n="$name" -v c=$((after - before)) -v w=$((end - start)) \
    'BEGIN { printf "STATE %-26s %.3f cores (%d ms CPU in %.2f s)\n", n, c / w, c / 1e6, w / 1e9 }'
  awk 'NR == FNR { b[$1] = $3; next } { d = $3 - b[$1]; if (d > 0) printf "  %s %.1f ms\n", $2, d / 1e6 }' \
    "$work/threads.before" "$work/threads.after" | sort -k2 -g -r | head -n 4
}
stop_peer() { kill "${pids[-1]}" 2>/dev/null; wait "${pids[-1]}" 2>/dev/null; unset 'pids[-1]'; }
connect() { curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null; }
disconnect() { curl -s -X PUT "$rest/disconnect" >/dev/null; wait_until 30 is_state inactive || fail "no disconnect"; }

e2e_client "$client" -p "$code" -consolelogging
wait_until 90 is_state inactive || fail "REST never answered"
is_visible aboutView && curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
measure start-view

# A Base Unit that takes the TCP connection and then says nothing.
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --silent
connect
wait_until 30 is_visible connectingView || fail "no connecting view"
measure connecting
disconnect
stop_peer

printf '4711\n' >"$work/passcode"
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --passcode-file "$work/passcode" --data-plane "$work/received.h264"
connect
wait_until 30 is_visible passcodeView || fail "no passcode view"
measure passcode
xdotool search --onlyvisible --name '^Lumaportal$' windowactivate --sync >/dev/null 2>&1
xdotool type --delay 80 4711
xdotool key Return
wait_until 30 is_state "ready to share" || fail "not ready after the passcode"
measure ready-to-share
curl -s -X POST "$rest/uiAction/aboutView/open" >/dev/null
measure about-view
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
curl -s -X POST "$rest/uiAction/preferenceView/open" >/dev/null
measure settings-view
curl -s -X POST "$rest/uiAction/preferenceView/close" >/dev/null
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 30 is_state sharing || fail "no share"
measure sharing-still-screen
curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 30 is_state "ready to share" || fail "the share did not stop"
disconnect
measure start-view-after-session
e2e_exit_client
echo "DONE"
