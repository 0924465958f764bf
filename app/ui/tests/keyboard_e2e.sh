#!/usr/bin/env bash
# The user interface end to end, by keyboard: inside the network namespace the caller made (only
# loopback up), on a 1920x1080 Xvfb with trayer as the tray, against the Base Unit test peer with a
# passcode. A left click on the tray icon shows the main window; then keys only: the address and
# Return connect, a wrong passcode shows the error and the entry again, the right one reaches
# "ready to share"; Return shares (the peer records H.264), Return stops, Tab Tab Return
# disconnects. Each step prints "STEP <name> state=<clientState> <object>=<visible>" and saves a
# shot of the screen (import -window root) in <work>/shots.
#
#   keyboard_e2e.sh <lumaportal> <baseunit_peer> <work folder> <LARGE|MINI>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 ui=$4
e2e_home "$3" keyboard-e2e-access-code salt-e2e-0123 "$ui"
passcode=4711
printf '%s\n' "$passcode" >"$work/passcode"
e2e_xvfb
e2e_trayer
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --passcode-file "$work/passcode" --data-plane "$work/received.h264"
e2e_client "$client" -minimized -p "$code" -enablelogging -debuglogging -consolelogging

step() { # name object: waits a moment for the picture to settle, shoots, reports
  sleep 0.7
  import -window root "$work/shots/$ui-$1.png"
  echo "STEP $1 state=$(state) $2=$(visible "$2")"
}
keys() { xdotool key --delay 60 "$@"; }

wait_until 90 is_state inactive || fail "REST never answered"
echo "tray icon window: $tray"
wait_until 20 bash -c "xdotool getwindowgeometry $tray | grep -q 'Geometry: [1-9]'" || fail "no tray geometry"
sleep 1
step 00-minimized appWindow
[ "$(visible appWindow)" = "false" ] || fail "the window shows before the tray click"
eval "$(xdotool getwindowgeometry --shell "$tray")"
echo "tray geometry: $X,$Y ${WIDTH}x$HEIGHT"
# The tray menu: a right click opens it ("About", "Quit"), Escape closes it.
xdotool mousemove $((X + 12)) $((Y + HEIGHT / 2)) click 3
menu_shown() { # a visible window of the client taller than the tray icon: the menu
  local w
  for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M_/')"
    [ "${M_HEIGHT:-0}" -ge 40 ] && [ "${M_HEIGHT:-0}" -lt 400 ] && return 0
  done
  return 1
}
menu=""
poll_until 20 menu_shown && menu=1
sleep 0.5
import -window root "$work/shots/$ui-00-tray-menu.png"
echo "STEP 00-tray-menu menu=${menu:+shown}"
keys Escape
sleep 0.5
xdotool mousemove $((X + 12)) $((Y + HEIGHT / 2)) click 1
wait_until 10 is_visible appWindow || fail "the tray click showed no window"
step 01-window appWindow

xdotool type --delay 60 "127.0.0.1"
keys Return
wait_until 30 is_visible passcodeView || fail "no passcode entry"
step 02-passcode passcodeView

xdotool type --delay 60 "0000"
keys Return
wait_until 30 is_visible passcodeError || fail "no passcode error"
wait_until 30 is_visible passcodeView || fail "no second passcode entry"
step 03-wrong-passcode passcodeError

xdotool type --delay 60 "$passcode"
keys Return
wait_until 30 is_state "ready to share" || fail "not ready after the right passcode"
wait_until 10 is_visible readyView || fail "no ready view"
step 04-ready readyView

keys Return
wait_until 30 is_state sharing || fail "Return did not share"
wait_until 10 is_visible sharingView || fail "no sharing view"
step 05-sharing sharingView
# Frames reach the peer before the share stops.
wait_until 60 test -s "$work/received.h264" || fail "the peer received no frames"

keys Return
wait_until 30 is_state "ready to share" || fail "Return did not stop"
step 06-stopped readyView

keys Tab Tab Return
wait_until 30 is_state inactive || fail "Tab Tab Return did not disconnect"
wait_until 10 is_visible connectView || fail "no connect view"
step 07-disconnected connectView

e2e_exit_client
kill -0 "$client_pid" 2>/dev/null && fail "the client did not exit"
probe=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,nb_read_frames \
  -of default=noprint_wrappers=1 "$work/received.h264" 2>&1)
echo "PROBE $(echo $probe)"
grep -c "$passcode" "$work/client.log" | sed 's/^/PASSCODE IN LOG /'
qml_warnings
echo "DONE"
