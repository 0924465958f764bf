#!/usr/bin/env bash
# A window that never gives a picture, end to end by mouse: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox whose root is painted yellow, against the
# Base Unit test peer. The window peer's window hides itself once it is brought to the front, and
# again whenever it is shown (withdrawn on every map, as an application that keeps its window hidden
# does), so the client's raise on the pick hides it and its capture never gets a picture. Picked in
# the picker while it shows (a tile whose window hid before the pick is marked gone and shares
# nothing):
#   from ready, nothing chosen before: the share asked for it is taken back after about 5 s, the
#   sentence shows, the state is back at ready to share, and Share shares the screen;
#   while the screen is shared: after about 5 s the sentence shows and the screen share goes on live
#   (the root painted green reaches the room).
# Each give-up leaves one line in the client's log. Each check prints one "CHECK <name> <value>"
# line; shots land in <work>/shots.
#
#   window_nopicture_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 windowpeer=$3
e2e_window_desk "$4" nopicture-e2e-access-code salt-e2e-8912 LARGE "Window Room" "$peer"

shoot() { nap 0.8; import -window root "$work/shots/$1.png"; }
now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsUnMapped'; }
unmanaged() { ! xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$1")\b"; }
# A window is given up by one of two roads, each leaving one line: no picture within the limit, or
# the capture telling at once that it cannot take the window (it had hidden again before the capture
# began, which a busy machine makes likely).
at_once_lines() { grep -c '\] Window .* cannot be captured' "$work/client.log"; }
given_up_lines() { echo $(($(grep -c 'delivered no picture in' "$work/client.log") + $(at_once_lines))); }
at_once_told() { [ "$(at_once_lines)" -gt "$at_once" ]; } # since the click (pick's at_once)
notice_shows() { is_visible toast && is_prop toast kind sourceNotCapturable; }

# pick <name>: picks the window of that window peer in the open picker, the window hiding as the
# pick raises it, waits for the sentence and prints the checks
# <name>-remapped (the client's raise hid it, and it stays hidden), <name>-message,
# <name>-after-5s (the notice came no sooner than the first-picture limit allows, unless the capture
# told at once that it cannot take the window) and <name>-seconds.
pick() {
  local name=$1 win start elapsed at_once road=""
  eval "win=\$win_$name"
  wait_until 15 shows "windowTile$win" || fail "the $name window is not in the picker"
  local tile=($(rect "windowTile$win"))
  xdotool mousemove $((tile[0] + tile[2] / 2)) $((tile[1] + tile[3] / 2))
  to_peer "$name" "shy $win"
  keys_settled # the tiles drawn ready
  start=$(now_ms) at_once=$(at_once_lines)
  xdotool click 1
  poll_until 15 grep -q "^eluded $win" "$work/$name.out" && check "$name-remapped" yes || check "$name-remapped" no
  if wait_until 40 notice_shows; then
    elapsed=$(($(now_ms) - start))
    check "$name-message" "$(prop toast text)"
    if [ "$elapsed" -ge 4500 ]; then
      check "$name-after-5s" yes
    elif poll_until 5 at_once_told; then
      check "$name-after-5s" yes
      road=" (the capture cannot take it)"
    else
      check "$name-after-5s" "no ($elapsed ms)"
    fi
    echo "GIVEN UP $name after $elapsed ms$road"
  else
    check "$name-message" none
  fi
}

windows first plain "Hiding sheet" 60 90 520 380 0000ff
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 30 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
client_to_top_right
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"

# 1. From ready, nothing chosen before: the window is given up, nothing stays shared, Share works.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker"
pick first
shoot 01-given-up-from-ready
check lines-after-first "$(given_up_lines)"
poll_until 15 is_state "ready to share" && check state-after-first "ready to share" || check state-after-first "$(state)"
click shareButton
wait_until 30 is_state sharing && check shared-screen yes || check shared-screen no
room_shows screen 255 255 0
check sharing-text-screen "$(prop sessionStateText text)"

# 2. While the screen is shared: the window is given up and the screen share goes on, live.
windows second plain "Second hiding sheet" 60 90 520 380 0000ff
curl -s -X POST "$rest/uiAction/toast/hide" >/dev/null # the earlier notice out of the way
toast_hidden() { ! is_visible toast; }
poll_until 10 toast_hidden || fail "the earlier notice did not hide"
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker while sharing"
pick second
shoot 02-given-up-while-sharing
check lines-after-second "$(given_up_lines)"
check state-after-second "$(state)"
check sharing-text-after-second "$(prop sessionStateText text)"
xsetroot -solid '#00ff00'
room_shows screen-live 0 255 0
click stopButton
wait_until 30 is_state "ready to share" || true

e2e_exit_client
qml_warnings
echo "DONE"
