#!/usr/bin/env bash
# The extended desktop switched on and off while a share runs, end to end, inside the network
# namespace the caller made, with openbox, against the Base Unit test peer, over the local REST API
# only. The root is yellow; a magenta window fills the middle of the first monitor, a green one sits
# at its bottom left (what the room shows of the first monitor), a cyan one waits at its top left;
# the client's window stands at the top right.
#   live (the caller started Xorg with the dummy video driver, 1920x1080, and exported DISPLAY):
#     Share -> ENABLE: the screen grows to 3840x1080 and VIRTUAL-0 joins at +1920+0 while the share
#     runs, the window, the tray's tooltip and the quit question say so, and the room's frames leave
#     the first monitor -> the cyan window is
#     dragged there (xdotool windowmove) and fills the room's middle -> DISABLE: the monitor is gone,
#     the screen 1920x1080 again, the cyan window back on the first monitor, the room shows the first
#     monitor (green), the window says so, the share goes on -> Stop -> Share again does not extend.
#   while (Xvfb, started here; it cannot grow): Share -> ENABLE is refused with one sentence and
#     one log line and the share goes on -> Stop -> Share: frames reach the room -> Disconnect ->
#     connect -> Share: frames reach the room.
#   before (Xvfb): the same with ENABLE asked before the first connection and the first Share.
#   paused (Xorg as for live): Share -> ENABLE -> the cyan window on the new monitor -> PAUSE, the
#     windows moved there (the centre yellow, then magenta) -> RESUME: the first new frame shows the
#     magenta -> PAUSE -> DISABLE -> RESUME: the first new frame shows the first monitor -> PAUSE ->
#     ENABLE -> RESUME: the first new frame shows the new monitor -> a window moved there reaches the
#     room -> Stop. While paused the room's frames are counted and decoded: none came beyond the two
#     on their way at the pause, none shows what changed meanwhile, and the window says paused.
# Each check prints "CHECK <name> <value>"; the switch times print as "TIME <name> <seconds>"; shots
# of the screen, of the client's window and of the room's last frame land in <work>/shots.
#
#   extended_live_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <live|while|before|paused>
source "$(dirname "$0")/extended_common.sh"
client=$1 peer=$2 windowpeer=$3 mode=$5
display=${DISPLAY:-}
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
e2e_home "$4" extended-live-access-code salt-live-4407 LARGE
if [ "$mode" = live ] || [ "$mode" = paused ]; then
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
else
  e2e_xvfb
fi
extended_desktop_start "$peer"
received() { stat -c %s "$work/received.h264" 2>/dev/null || echo 0; }
grown() { [ "$(received)" -gt "$1" ]; }
# The shots of a step: the whole screen, the client's window alone, and the room's last frame.
shoot() {
  nap 0.8
  import -window root "$work/shots/$1-screen.png"
  [ -n "${app:-}" ] && import -window "$app" "$work/shots/$1-window.png"
  [ -s "$work/received.h264" ] &&
    ffmpeg -v quiet -threads 2 -sseof -1 -i "$work/received.h264" -update 1 -y "$work/shots/$1-room.png" 2>/dev/null
  return 0
}
now() { date +%s.%N; }
since() { echo "$(now) $1" | awk '{ printf "%.2f", $1 - $2 }'; }
says() { prop sessionStateText text; }
toast_is() { is_visible toast && [ "$(prop toast kind)" = "$1" ]; }
green_shows() { near 15 79 0 255 0; }
green_gone() { ! near 15 79 0 255 0 && [ -n "$(colour_at 15 79)" ]; }
cyan_home() { local p; p=($(where "$win_cyan")); [ "${p[0]:-9999}" -lt 1920 ]; }
# A share that runs and whose frames reach the room: the state, and the received stream grows.
share_reaches_room() { # name
  local before
  before=$(received)
  curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
  wait_until 60 is_state sharing && check "$1-state" sharing || check "$1-state" "$(state)"
  poll_until 30 grown "$before" && poll_until 30 green_shows && check "$1-room" "first monitor" ||
    check "$1-room" "no ($(received) bytes, green sheet's place $(colour_at 15 79))"
}
# The extended desktop switched (ENABLE or DISABLE) while a share runs: the times until the monitors
# are counted and until the room shows the switch print as "TIME enable-…"/"TIME disable-…", then the
# state, the screen's size and the monitors as the checks <name>-state, -size and -monitors.
switch_while_sharing() { # ENABLE|DISABLE name monitors room-shows-it
  local t what=${1,,}
  t=$(now)
  off_from=$(told_from) # what the window tells of the switch comes after it
  curl -s -X PUT --data "\"$1\"" "$rest/extendedDesktop" >/dev/null
  poll_until 30 is_monitors "$3" && echo "TIME $what-monitor $(since "$t")"
  poll_until 30 "$4" && echo "TIME $what-room $(since "$t")"
  check "$2-state" "$(state)"
  check "$2-size" "$(screen_size)"
  check "$2-monitors" "$(monitors)"
}
stop_share() {
  curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
  wait_until 60 is_state "ready to share" || check stopped "no ($(state))"
}

windows magenta plain "Magenta sheet" 560 290 800 500 ff00ff
windows green plain "Green sheet" 40 660 500 380 00ff00
windows cyan plain "Cyan sheet" 40 60 400 300 00ffff
e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
client_to_top_right
check supported "$(whole sharedDesktop/virtualDesktopSupported)"
check size-before "$(screen_size)"
check monitors-before "$(monitors)"

if [ "$mode" = while ] || [ "$mode" = before ]; then
  refusal() { # the one sentence ENABLE gets where no extension can be had
    wait_until 30 toast_is extendedDesktopUnavailable && check "$1-sentence" "$(prop toast text)" || check "$1-sentence" none
    check "$1-refusals-logged" "$(grep -c 'Extended desktop refused: ' "$work/client.log")"
  }
  if [ "$mode" = before ]; then
    curl -s -X PUT --data '"ENABLE"' "$rest/extendedDesktop" >/dev/null
    refusal enable
    shoot 01-before-refused
  fi
  e2e_connect
  share_reaches_room first
  check first-says "$(says)"
  if [ "$mode" = while ]; then
    shoot 01-while-sharing
    curl -s -X PUT --data '"ENABLE"' "$rest/extendedDesktop" >/dev/null
    refusal enable
    # The share goes on: still sharing, and the screen's news reaches the room (the cyan sheet moved
    # to the middle shows there).
    check enable-state "$(state)"
    xdotool windowmove "$win_cyan" 760 390
    poll_until 30 near 50 50 0 255 255 && check enable-room-goes-on yes || check enable-room-goes-on "no ($(colour_at 50 50))"
    check enable-says "$(says)"
    shoot 02-while-refused
  fi
  stop_share
  share_reaches_room again
  shoot 03-shared-again
  stop_share
  curl -s -X PUT "$rest/disconnect" >/dev/null
  wait_until 60 is_state inactive || check disconnected "no ($(state))"
  e2e_connect "not connected again"
  share_reaches_room reconnected
  check reconnected-says "$(says)"
  shoot 04-reconnected
  stop_share
  check refusals-logged "$(grep -c 'Extended desktop refused' "$work/client.log")"
  check share-refusals "$(grep -c 'could not be added' "$work/client.log")"
  check size-after "$(screen_size)"
  check monitors-after "$(monitors)"
  check mark-after "$(xprop -root VIRTUAL_MONITORS_RESTORE | grep -c '=')"
  qml_warnings
  check qml-warnings "$(qml_warnings | wc -l)"
  e2e_exit_client
  echo DONE
  exit 0
fi

if [ "$mode" = paused ]; then
  source "$(dirname "$0")/extended_paused.sh"
  exit 0
fi

e2e_connect
share_reaches_room first
check first-centre "$(near 50 50 255 0 255 && echo magenta || colour_at 50 50)"
check first-says "$(says)"
shoot 01-sharing-screen

# Switched on while sharing: the monitor comes, the share moves to it (the green sheet of the first
# monitor leaves the room's picture), and the window says what the room shows.
switch_while_sharing ENABLE on 2 green_gone
check on-virtual-monitor "$(xrandr --listmonitors | grep -o 'VIRTUAL-0 1920/[0-9]*x1080/[0-9]*+1920+0')"
poll_until 15 is_prop sessionStateText text "You are sharing the extended desktop, the screen to the right of yours"
check on-says "$(says)"
check on-tooltip "$(prop_text trayIcon toolTip)"
check on-source "$(prop_text sharedSource kind)"
quit_question on-quit
check on-room-green-pixels "$(pixels_of 0 255 0)"
xdotool windowmove "$win_cyan" 2680 390
poll_until 30 near 50 50 0 255 255 && check on-room-cyan yes || check on-room-cyan "no ($(colour_at 50 50))"
check on-room-magenta-pixels "$(pixels_of 255 0 255)"
shoot 02-extended

# Switched off while sharing: the monitor goes at once, the cyan sheet comes home, and the room
# shows the first monitor again while the share goes on.
switch_while_sharing DISABLE off 1 green_shows
switched_off_checks 15 79

stop_share
check stop-size "$(screen_size)"
# The extended desktop goes with the share, a moment after the state says so.
poll_until 30 is_monitors 1 || true
check stop-monitors "$(monitors)"
# Nothing half-done: the next share shows the screen and does not extend.
share_reaches_room next
check next-monitors "$(monitors)"
check next-size "$(screen_size)"
check next-says "$(says)"
stop_share
check mark-after "$(xprop -root VIRTUAL_MONITORS_RESTORE | grep -c '=')"
check added-lines "$(grep -c 'Virtual display: VIRTUAL-0 added' "$work/client.log")"
# The switches moved the capture; the user was told what the room shows, never that a screen was lost.
check lost-reports "$(grep -c 'The captured screen is lost' "$work/client.log")"
qml_warnings
check qml-warnings "$(qml_warnings | wc -l)"
e2e_exit_client
echo DONE
