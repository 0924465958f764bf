#!/usr/bin/env bash
# One client process against a hostile Base Unit, case after case, inside the network namespace the
# caller made (Xvfb, openbox; the test peer on 127.0.0.1:6542, a fresh one per case):
#  1. "huge-notification": a 0.9 MB room name with control and bidi characters, a 100 kB version,
#     the address 999.999.999.999. REST is asked five times a second throughout: the slowest
#     answer, the CPU time the client spent on the case (connect to ready and the name shown),
#     and the room name the window shows.
#  2. "displays" and "junk-after-ready": 10,000 displays, then a 1,000-module set-up, a 1 MB
#     message and junk once ready: where the session ends up, and that a share still starts.
#  3. "files": whiteboard offers with a 120 kB id, a 0.6 MB title, then 50 files that
#     never come, from a room called "../../outside/..": what is written where, what is refused.
#  4. Memory: a normal session (connect, share, stop, disconnect), then a session for each broken
#     data plane (short and tiny accept, flag 0, no accept, bad lengths, random acknowledgements),
#     then a normal session again. RSS from /proc/<client>/statm, read the same way both times,
#     after the session ended and the client is inactive again.
# Each result is one "CHECK <name> <value>" line.
#
#   hostile_e2e.sh <lumaportal> <baseunit_peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2
e2e_home "$3" hostile-e2e-access-code salt-e2e-4321 LARGE
e2e_xvfb
e2e_openbox
e2e_client ${HOSTILE_WRAPPER:-} "$client" -p "$code" -enablelogging -consolelogging

ticks=$(getconf CLK_TCK)
page_kb=$(($(getconf PAGESIZE) / 1024))
cpu_ticks() { awk '{print $14 + $15}' "/proc/$client_pid/stat"; }
rss_kb() { echo $(($(awk '{print $2}' "/proc/$client_pid/statm") * page_kb)); }
peer_pid=""
stop_peer() {
  if [ -n "$peer_pid" ]; then
    kill "$peer_pid" 2>/dev/null
    wait "$peer_pid" 2>/dev/null
  fi
  peer_pid=""
}
start_peer() { # peer arguments...: a fresh peer on 6542
  stop_peer
  : >"$work/peer.log"
  "$peer" --address 127.0.0.1 --port 6542 --room "Room H" --data-plane "$work/stream.h264" "$@" \
    >"$work/peer.log" 2>&1 &
  peer_pid=$!
  pids+=($peer_pid)
  for _ in $(seq 100); do grep -q "^PORT 6542" "$work/peer.log" 2>/dev/null && break; nap 0.1; done
  grep -q '^PORT 6542' "$work/peer.log" || fail "the peer did not listen ($*)"
}
# REST asked five times a second in the background; each answer's time (or "timeout") to a file.
watch_rest() {
  : >"$work/latency"
  (
    while :; do
      curl -s -o /dev/null --max-time 5 -w '%{time_total}\n' "$rest/clientState" >>"$work/latency" \
        || echo timeout >>"$work/latency"
      nap 0.2
    done
  ) &
  watcher=$!
  pids+=($watcher)
}
unwatch_rest() {
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  slowest=$(sort -g "$work/latency" | tail -n1)
  grep -q timeout "$work/latency" && slowest=timeout
  answers=$(wc -l <"$work/latency")
}
connect() { curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null; }
disconnect() {
  curl -s -X PUT "$rest/disconnect" >/dev/null
  wait_until 30 is_state inactive || fail "not inactive after disconnect"
}
roomname() { get uiObject/roomNameText/text | python3 -c '
import json, sys, unicodedata
text = json.load(sys.stdin).get("text", "")
bad = sum(1 for c in text if unicodedata.category(c) in ("Cc", "Cf") and c not in "\u200e\u200f")
print("%d/%d/%s" % (len(text), bad, text[:16]))' 2>/dev/null; }
frames() { stat -c %s "$work/stream.h264" 2>/dev/null || echo 0; }
grows() { [ "$(frames)" -gt "$1" ]; }

wait_until 30 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null

# HOSTILE_PARTS chooses parts (default: all four); HOSTILE_ACCEPTS the broken data planes.
parts=" ${HOSTILE_PARTS:-huge lists files memory} "
accepts=${HOSTILE_ACCEPTS:-short tiny unencrypted withhold bad-lengths random-acks garbled}

# 1. The huge notification between two normal sessions measured the same way (what a connection
# costs anyway: the handshake, the window's change, REST asked throughout); the second is compared.
if [[ $parts == *" huge "* ]]; then
measured_connect() { # room-name pattern: connect, wait until ready and the name shown; sets $cpu_ms
  watch_rest
  local before after
  before=$(cpu_ticks)
  connect
  wait_until 30 is_state "ready to share" || fail "not ready (state $(state))"
  shown() { case "$(roomname)" in $1) return 0 ;; esac; return 1; }
  wait_until 15 shown "$1" || true
  after=$(cpu_ticks)
  unwatch_rest
  cpu_ms=$(((after - before) * 1000 / ticks))
}
# A first connection loads what every later one finds loaded: measured, but compared with none.
start_peer
measured_connect "6/0/Room H"
check first-cpu-ms "$cpu_ms"
disconnect
start_peer --hostile huge-notification
measured_connect "256/0/*"
huge_cpu_ms=$cpu_ms
check huge-state "$(state)"
check huge-room-name "$(roomname)"
check huge-cpu-ms "$huge_cpu_ms"
check huge-slowest-rest "$slowest"
check huge-rest-answers "$answers"
check huge-version-length "$(get about/baseunit/version | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')"
check huge-cut-logged "$(grep -c 'roomName: a text of' "$work/client.log")"
check huge-address-logged "$(grep -c 'no IP address refused' "$work/client.log")"
shot 1-huge
disconnect
start_peer
measured_connect "6/0/Room H"
check normal-cpu-ms "$cpu_ms"
check normal-slowest-rest "$slowest"
disconnect
fi

# 2. The lists and the junk once ready.
if [[ $parts == *" lists "* ]]; then
start_peer --hostile displays,junk-after-ready
watch_rest
connect
wait_until 30 is_state "ready to share" || fail "not ready with the lists (state $(state))"
wait_until 15 client_has "setupModulesEntries" || true
wait_until 15 client_has "showMessage.message" || true
settled() { [ "$(state)" != connecting ]; }
wait_until 10 settled || true
check lists-state "$(state)"
before=$(frames)
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 30 is_state sharing || true
wait_until 20 grows "$before" || true
unwatch_rest
check lists-shared "$(state)/$([ "$(frames)" -gt "$before" ] && echo frames || echo none)"
check lists-slowest-rest "$slowest"
check lists-displays-logged "$(grep -c 'displays: 10000 entries; the first 32 taken' "$work/client.log")"
check lists-setup-logged "$(grep -c '1000 entries refused' "$work/client.log")"
curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 30 is_state "ready to share" || true
disconnect
fi

# 3. Files: a room called "../../outside/.." offers a file with a 120 kB id of "../", one with a
# 0.6 MB title (sent), then 50 that are never sent. Where files land, and what was refused.
if [[ $parts == *" files "* ]]; then
start_peer --room "../../outside/.." --hostile files
watch_rest
connect
wait_until 30 is_state "ready to share" || fail "not ready with the files (state $(state))"
wait_until 30 peer_has "DELIVERED res-wb-title" || true
folder="$work/Documents/Lumaportal_downloads"
stored() { ls "$folder"/*.pdf >/dev/null 2>&1; }
wait_until 20 stored || true
wait_until 15 client_has "filesInTransfer: an offer refused" || true
unwatch_rest
check files-state "$(state)"
check files-written "$(ls "$folder" 2>/dev/null | wc -l)"
check files-name "$(ls "$folder" 2>/dev/null | head -n1 | sed 's/_[0-9-]*_[0-9-]*\.pdf$//')"
check files-outside "$(find "$work" -name '*.pdf' ! -path "$folder/*" | wc -l)"
check files-slowest-rest "$slowest"
check files-id-logged "$(grep -c 'fileAvailableNotification.fileID: an id of' "$work/client.log")"
check files-title-logged "$(grep -c 'fileTitle: a text of' "$work/client.log")"
check files-limit-logged "$(grep -c 'filesInTransfer: an offer refused' "$work/client.log")"
disconnect
fi

# 4. Memory: normal, each broken data plane, normal again; RSS after each, once inactive.
session() { # accept: one session that shares for a while, then ends it all
  start_peer --data-plane-accept "$1"
  connect
  wait_until 30 is_state "ready to share" || fail "not ready ($1)"
  local before
  before=$(frames)
  curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
  if [ "$1" = real ] || [ "$1" = random-acks ]; then
    wait_until 30 grows "$before" || echo "no frames with $1"
    nap 2
  else
    # The data plane gives up on its own (the accept's time-out, one more try): the share fails.
    nap 7
  fi
  curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
  disconnect
  stop_peer
  nap 2
}
if [[ $parts == *" memory "* ]]; then
session real
rss_first=$(rss_kb)
for accept in $accepts; do
  session "$accept"
  echo "RSS after $accept: $(rss_kb) kB"
done
session real
rss_last=$(rss_kb)
check rss-first-kb "$rss_first"
check rss-last-kb "$rss_last"
check rss-growth-kb "$((rss_last - rss_first))"
check fds "$(ls "/proc/$client_pid/fd" | wc -l)"
check threads "$(ls "/proc/$client_pid/task" | wc -l)"
fi
check final-state "$(state)"
# The client ends by itself (a sanitizer build reports its leaks then, which takes a while).
curl -s -X POST "$rest/exit" >/dev/null
for _ in $(seq 600); do kill -0 "$client_pid" 2>/dev/null || break; nap 0.1; done
exit_code=running
kill -0 "$client_pid" 2>/dev/null || { wait "$client_pid"; exit_code=$?; }
check client-exit "$exit_code"
echo "DONE"
