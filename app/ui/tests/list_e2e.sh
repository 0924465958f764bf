#!/usr/bin/env bash
# The road from the list of Base Units nearby, end to end: inside the network namespace the caller
# made, a second namespace behind a veth pair (veth0 10.99.0.1 here, veth1 10.99.0.3-.5 there) holds
# two Base Unit test peers, "Room Alpha" on 10.99.0.4 announced over SSDP and "Room Beta" on
# 10.99.0.5 announced over mDNS (the discovery tests' peers). This computer has no Wi-Fi. The client
# on a 1920x1080 Xvfb lists both; then
#   click   a click on the first row connects to that room,
#   keys    Down and Return on the list connect to the other one,
#   typed   the announced name "Room Alpha" typed and Return connects to Room Alpha,
# each time the passcode is asked and typed, Return shares, the peer receives frames, Return stops
# and the client disconnects ("-O" from a second start). Last, a name that no Base Unit has ends
# with a message, not a spinning "Connecting". Before the second namespace is made, the client
# started without a network says so in its empty list. Prints "STEP <name> ..." lines, "ROAD <road> <room>"
# for the room each road reached, "PROBE <room> ..." for each stream, and copies the shots to
# <shots folder>.
#
#   list_e2e.sh <lumaportal> <baseunit_peer> <discovery_peers.py> <work folder> <shots folder>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 announcer=$3 shots_out=$5
e2e_home "$4" list-e2e-access-code salt-list-0123 LARGE
# What's New of this release was seen: the window opens on the list.
printf 'WhatsNewVersion=99.99/2099-12-31\n' >>"$work/config/Velto/Lumaportal Client.conf"
# A leading zero: the client logs counts and durations ("took 4711 ms" on a slow machine), never a
# number with one, so the passcode found in its log is the passcode.
passcode=0927
printf '%s\n' "$passcode" >"$work/passcode"
trap 'e2e_cleanup; mkdir -p "$shots_out" && cp "$work"/shots/*.png "$shots_out"/ 2>/dev/null' EXIT

e2e_xvfb
e2e_openbox
# First without a network (only loopback): the list says why it stays empty.
e2e_client "$client" -p "$code" -enablelogging -consolelogging
wait_until 30 is_state inactive || fail "REST never answered"
wait_until 10 is_visible baseunitListEmpty || fail "no empty list"
wait_until 10 bash -c "curl -s --max-time 5 '$rest/uiObject/baseunitListEmpty/text' | grep -q 'not on a network'" \
  || fail "the empty list does not say that there is no network"
nap 0.7
import -window root "$work/shots/list-00-without-network.png"
echo "WITHOUT NETWORK $(prop baseunitListEmpty text)"
e2e_exit_client
kill -0 "$client_pid" 2>/dev/null && fail "the client did not exit"
mv "$work/client.log" "$work/client-without-network.log"

# The second namespace, held by its first process; whatever runs inside ends with it.
unshare --net --pid --fork --kill-child sleep 100000 &
holder=$!
namespace_init=""
for _ in $(seq 100); do
  namespace_init=$(cat /proc/$holder/task/$holder/children 2>/dev/null)
  [ "$(readlink /proc/$holder/ns/net)" != "$(readlink /proc/self/ns/net)" ] && [ -n "$namespace_init" ] && break
  nap 0.1
done
[ -n "$namespace_init" ] || fail "no second namespace"
# unshare ignores SIGTERM while it waits, and the namespace's first process takes only SIGKILL
# from here: killing it ends everything inside, then unshare.
end_namespace() { kill -KILL $namespace_init 2>/dev/null; }
trap 'end_namespace; e2e_cleanup; mkdir -p "$shots_out" && cp "$work"/shots/*.png "$shots_out"/ 2>/dev/null' EXIT
inside() { nsenter --net=/proc/$holder/ns/net --pid=/proc/$holder/ns/pid_for_children -- "$@"; }
ip link add name veth0 type veth peer name veth1 || fail "no veth pair"
ip link set veth1 netns "$holder"
ip addr add 10.99.0.1/24 dev veth0
ip link set veth0 up
inside ip link set lo up
for a in 3 4 5; do inside ip addr add 10.99.0.$a/24 dev veth1; done
inside ip link set veth1 up
link_up() { "$@" ip -o link show | grep -q 'veth[01].*state UP'; }
poll_until 10 link_up || fail "veth0 is not up"
poll_until 10 link_up inside || fail "veth1 is not up"

# The Base Unit peer listens on loopback only: a forwarder inside makes each one reachable at its
# address there, control and data plane.
base_unit() { # room control-port data-plane-port: a Base Unit peer inside, its stream in <work>/<room>.h264
  local log="$work/peer-$1.log"
  inside "$peer" --address 127.0.0.1 --port "$2" --data-plane-port "$3" --room "$1" --passcode-file "$work/passcode" \
    --data-plane "$work/$1.h264" >"$log" 2>&1 &
  pids+=($!)
  poll_until 10 grep -qs "^PORT $2" "$log" || fail "the peer of $1 did not listen"
}
base_unit Alpha 6542 6545
base_unit Beta 7542 7545
inside /usr/bin/python3 "$(dirname "$0")/tcp_forward.py" 10.99.0.4:6542=127.0.0.1:6542 10.99.0.4:6545=127.0.0.1:6545 \
  10.99.0.5:6542=127.0.0.1:7542 10.99.0.5:6545=127.0.0.1:7545 10.99.0.5:7545=127.0.0.1:7545 >"$work/forward.log" 2>&1 &
pids+=($!)
poll_until 10 grep -qs ready "$work/forward.log" || fail "the forwarder did not start"
# The announcers read their standard input until it ends: a pipe held open by this script.
mkfifo "$work/hold"
exec 4<>"$work/hold"
announce() { # name arguments...
  local name=$1
  shift
  inside /usr/bin/python3 "$announcer" "$@" <&4 >"$work/announce-$name.log" 2>&1 &
  pids+=($!)
  poll_until 10 grep -qs ready "$work/announce-$name.log" || fail "the $name announcer did not start"
}
announce ssdp ssdp --bind 10.99.0.4 --hostname "Room Alpha" --location 10.99.0.4:6542 --server TK-9 --serial 4711 --notify
announce mdns mdns --bind 10.99.0.5 --name "Room Beta" --port 6542 --txt guid=BETA serialnumber=815

e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging

keys() { # at a person's pace: once the window takes keys again (e2e_common.sh's keys)
  keys_settled
  xdotool key --delay 60 "$@"
}
step() { # name object
  nap 0.7
  import -window root "$work/shots/list-$1.png"
  echo "STEP $1 state=$(state) $2=$(visible "$2")"
}
int() { local v; v=$(prop "$1" "$2"); echo "${v%.*}"; }
stream_mark() { stat -c '%s:%Y' "$work/$1.h264" 2>/dev/null; }
# Focus moves by Tab until the named item has it (the user's way there; no fixed count of stops).
tab_to() {
  for _ in $(seq 12); do
    [ "$(prop "$1" activeFocus)" = "true" ] && return 0
    keys Tab
    nap 0.2
  done
  [ "$(prop "$1" activeFocus)" = "true" ]
}
# Passcode, share for a few seconds, stop, disconnect; prints "ROAD <road> <room>" for the room
# whose peer received the stream.
share_road() { # road [wrong]: "wrong" types a wrong passcode first
  local road=$1 alpha beta
  wait_until 40 is_visible passcodeView || fail "$road: no passcode entry"
  step "$road-passcode" passcodeView
  if [ "${2:-}" = wrong ]; then
    xdotool type --delay 60 "0000"
    keys Return
    wait_until 30 is_visible passcodeError || fail "$road: no passcode error"
    wait_until 30 is_visible passcodeView || fail "$road: no second passcode entry"
    nap 1
    # Told once, beside the entry: no notice besides it.
    echo "WRONG PASSCODE error=$(visible passcodeError) toast=$(visible toast) $(prop passcodeError text)"
    step "$road-wrong-passcode" passcodeError
  fi
  xdotool type --delay 60 "$passcode"
  keys Return
  wait_until 30 is_state "ready to share" || fail "$road: not ready after the passcode"
  wait_until 10 is_visible readyView || fail "$road: no ready view"
  step "$road-ready" readyView
  alpha=$(stream_mark Alpha) beta=$(stream_mark Beta)
  keys Return
  wait_until 30 is_state sharing || fail "$road: Return did not share"
  nap 4
  step "$road-sharing" sharingView
  keys Return
  wait_until 30 is_state "ready to share" || fail "$road: Return did not stop"
  local room=none
  [ "$(stream_mark Alpha)" != "$alpha" ] && room=Alpha
  [ "$(stream_mark Beta)" != "$beta" ] && room="${room/none/}Beta"
  echo "ROAD $road $room"
  "$client" -O >/dev/null 2>&1
  wait_until 30 is_state inactive || fail "$road: the client did not disconnect"
  wait_until 10 is_visible connectView || fail "$road: no connect view"
}

wait_until 30 is_state inactive || fail "REST never answered"
wait_until 10 is_visible appWindow || fail "the window does not show"
wait_until 60 is_prop baseunitListView count 2 || fail "the list never held both Base Units"
step 00-list baseunitListView
grep -o 'connectToBaseUnit\] current WiFi[^"]*' "$work/client.log" | head -n 3

# click: the first row, half a row below the list's top. The window's content is laid out from
# its bottom: the body keeps the same margin on every side and the connect view fills it.
win_x=$(int appWindow x) win_y=$(int appWindow y) win_w=$(int appWindow width) win_h=$(int appWindow height)
view_w=$(int connectView width) view_h=$(int connectView height) list_y=$(int baseunitList y)
margin=$(((win_w - view_w) / 2))
row_y=$((win_y + win_h - margin - view_h + list_y + 18))
echo "click at $((win_x + win_w / 2)),$row_y (window $win_x,$win_y ${win_w}x$win_h)"
xdotool mousemove $((win_x + win_w / 2)) "$row_y" click 1
wait_until 10 bash -c "grep -q 'UIController::connectByName\] baseunit = Room' '$work/client.log'" \
  || fail "the click connected nowhere"
share_road click

# keys: onto the list by Tab, Down to the second row, Return.
tab_to baseunitListView || fail "Tab never reached the list"
[ "$(prop baseunitListView currentIndex)" = "0" ] || keys Home
keys Down
wait_until 5 is_prop baseunitListView currentIndex 1 || fail "Down did not move to the second row"
step 01-keys-row baseunitListView
keys Return
share_road keys

# typed: the announced name in the name field.
tab_to baseunitNameField || fail "Tab never reached the name field"
xdotool type --delay 60 "Room Alpha"
keys Return
share_road typed wrong

# A name no Base Unit has: tried as a host name, it ends with a message within the connect time.
tab_to baseunitNameField || fail "Tab never reached the name field"
keys ctrl+a BackSpace
xdotool type --delay 60 "Room Nowhere"
keys Return
wait_until 60 is_visible userDialog || fail "no message for a name no Base Unit has"
step 90-unknown-name userDialog
echo "MESSAGE $(prop userDialogText text)"
wait_until 30 is_state inactive || fail "the failed connection left the state $(state)"
echo "AFTER FAILURE state=$(state)"

e2e_exit_client
for room in Alpha Beta; do
  probe=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,nb_read_frames \
    -of default=noprint_wrappers=1 "$work/$room.h264" 2>&1)
  echo "PROBE $room $(echo $probe)"
done
echo "ON BASE UNIT WIFI $(grep -c 'on baseunit WiFi' "$work/client.log")"
echo "INVALID IP $(grep -c 'Invalidate base unit IP' "$work/client.log")"
echo "INVALID SWITCH $(grep -c 'Invalid switch' "$work/client.log")"
secret_in_log "$passcode" | sed 's/^/PASSCODE IN LOG /'
qml_warnings
echo "DONE"
