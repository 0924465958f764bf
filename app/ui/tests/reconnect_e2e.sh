#!/usr/bin/env bash
# A share asked for right after the Base Unit closed the connection and the client connected again,
# end to end: inside the network namespace the caller made (only loopback up), on a 1920x1080 Xvfb
# with openbox whose root is painted yellow, against the Base Unit test peer. The client is held
# (SIGSTOP) until the Base Unit has closed its control connection (a client too slow to answer, as
# on a loaded machine), then let go; it connects again, and the person picks a window (magenta) and
# then the screen (yellow): each must reach the room (the centre of the peer's last decoded frame).
# Twice in a row. Each check prints one "CHECK <name> <value>" line.
#
#   reconnect_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <LARGE|MINI>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 windowpeer=$3 ui=$5
e2e_window_desk "$4" reconnect-e2e-access-code salt-e2e-9876 "$ui" "Reconnect Room" "$peer"

windows magenta plain "Magenta sheet" 60 90 520 380 ff00ff
windows cyan plain "Cyan sheet" 980 640 420 300 00ffff
# A session of its own: a held process in the script's process group would be sent SIGHUP when that
# group is left without a parent in the session (the runner's own processes come and go).
e2e_client setsid "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 30 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
client_to_top_right
nap 0.5
control_links() { ss -Htn state established '( sport = :6542 )' | wc -l; }
no_control_link() { [ "$(control_links)" = 0 ]; }
has_control_link() { [ "$(control_links)" -ge 1 ]; }

curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"
# A person clicks Choose once the window offers it: while the session resumes after a share it
# had ended, nothing can be chosen yet.
offered_choice() { wait_until 30 offered chooseSourceButton || fail "Choose is not offered ($1)"; }
pick_window() { # name window-id
  offered_choice "$1"
  click chooseSourceButton
  wait_until 10 is_visible sourcePicker || fail "no picker ($1)"
  wait_until 15 shows "windowTile$2" || fail "the window is not in the picker ($1)"
  click "windowTile$2"
}

pick_window first "$win_magenta"
wait_until 30 is_state sharing && check first-shared yes || check first-shared "no ($(state))"
room_shows first 255 0 255

for round in 1 2; do
  # The client stands still until the Base Unit has given up on it and closed the connection.
  kill -STOP "$client_pid"
  poll_until 40 no_control_link && check "closed-$round" yes || check "closed-$round" no
  kill -CONT "$client_pid"
  # Connected again: the control connection is back (the client resumed or connected anew).
  poll_until 40 has_control_link && check "reconnected-$round" yes || check "reconnected-$round" no
  # At once, the person shares a window, then the screen.
  if [ "$round" = 1 ]; then colour=cyan rgb="0 255 255" win=$win_cyan; else colour=magenta rgb="255 0 255" win=$win_magenta; fi
  pick_window "round $round" "$win"
  wait_until 30 is_state sharing && check "window-shared-$round" yes || check "window-shared-$round" "no ($(state))"
  room_shows "window-$round" $rgb
  poll_until 8 eval '! is_state sharing' && check "window-kept-$round" no || check "window-kept-$round" yes
  offered_choice "the screen, round $round"
  click chooseSourceButton
  wait_until 10 is_visible sourcePicker || fail "no picker for the screen ($round)"
  wait_until 10 shows screenTile1 || fail "no screen in the picker ($round)"
  click screenTile1
  room_shows "screen-$round" 255 255 0
  check "state-after-screen-$round" "$(state)"
done

click stopButton
wait_until 30 is_state "ready to share" || true
e2e_exit_client
echo "SHARES $(grep -c '^SHARED ' "$work/peer.log") UNSHARES $(grep -c '^UNSHARED ' "$work/peer.log")"
echo "RESUMES $(grep -c 'Trying to resume' "$work/client.log") NOPENDING $(grep -c 'a reply to no pending request' "$work/client.log") GIVENUP $(grep -c 'it is given up' "$work/client.log")"
qml_warnings
echo "DONE"
