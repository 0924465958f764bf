#!/usr/bin/env bash
# Pause and Resume of the real program on X11, end to end: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox whose root is painted, against the Base
# Unit test peer. What the window says about the share is checked against the room's stream: the
# frames the peer received are counted (ffprobe) and every one decoded (ffmpeg). The rows
# (e2e_pause.sh): 1. the screen shared; Pause and Resume by mouse, then by keyboard, the root painted
# while paused -> no frame beyond the two already past the pause shows any of it, the room's first
# new frame after Resume shows the last paint (the screen still since), live again. 2. Pause, then
# "Switch screen or window" to a window -> still "Sharing is paused", nothing of the window in the
# room; Resume -> the window. 3. The window shared, painted while paused (over REST). 4. Paused over
# REST, the client held until the Base Unit closed its connection and let go: it connects again and
# resumes -> still paused, nothing painted reaches the room; Resume -> the current picture.
# 5. Pause, Stop -> the room took the source back and gets nothing painted; Share -> live.
# The client's own count of the pictures it held back while paused proves that it looked at the
# paints. Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   pause_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <LARGE|MINI>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
client=$1 peer=$2 windowpeer=$3 ui=$5
e2e_window_desk "$4" pause-e2e-access-code salt-e2e-2468 "$ui" "Pause Room" "$peer"

shoot() { nap 0.8; import -window root "$work/shots/$ui-$1.png"; }
# The keyboard: Tab to the Pause/Resume button, Return (e2e_pause.sh's toggle_pause for "keys").
toggle_pause() { # how Pause|Resume
  case $1 in
    button) click pauseResumeButton ;;
    keys) tab_to pauseResumeButton || fail "Tab never reached $2"; keys Return ;;
    *) curl -s -X POST "$rest/uiAction/pauseResumeButton/clicked" >/dev/null ;;
  esac
}
# The screen rows paint the root; the room is looked at in the middle of its picture. A person's
# pace: the client looks 30 times a second, each paint stands for several looks.
root_paint() { xsetroot -solid "#$1"; nap 0.4; }
paint() { root_paint "$1"; }
spot_x=50 spot_y=50
# Paused rows outside e2e_pause.sh's rounds: how many frames came since the pause, and how many of
# them show one of the colours.
paused_report() { # row rrggbb...
  local row=$1
  shift
  check "$row-while-paused" $(($(frames) - at_pause))
  check "$row-paints-shown" "$(frames_showing "$at_pause" "$spot_x" "$spot_y" "$@")"
}

windows magenta plain "Magenta sheet" 60 90 520 380 ff00ff
e2e_client setsid "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 30 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
client_to_top_right
root_paint ff0000
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"

# 1. The screen: Pause and Resume by mouse, then by keyboard.
click shareButton
wait_until 30 is_state sharing || fail "not sharing"
room_shows 1-live 255 0 0
pause_round 1 button ff0000 0000ff 00ff00 00ffff ff8000
pause_round 1-keys keys ff0000 00ffff ff8000 0000ff 00ff00
check 1-sharing-text "$(prop sessionStateText text)"

# 2. Paused, then switched to the window in the picker; Resume shows it.
to_window() {
  click chooseSourceButton
  wait_until 10 is_visible sourcePicker || return 1
  wait_until 15 shows "windowTile$win_magenta" || return 1
  click "windowTile$win_magenta"
  wait_until 15 eval '! is_visible sourcePicker'
}
pause_switch 2 keys to_window ff00ff 50 50
check 2-state "$(state)"
shoot 2-window-resumed
check 2-sharing-text "$(prop sessionStateText text)"

# 3. The window shared, painted while paused (over REST).
paint() { paint_window magenta "$win_magenta" "$1" 3; }
pause_round 3 rest ff00ff 0000ff 00ff00 ffff00
check 3-sharing-text "$(prop sessionStateText text)"
paint() { root_paint "$1"; }

# 4. Paused through a connection the Base Unit closed and the client took up again.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker for the screen"
wait_until 10 shows screenTile1 || fail "no screen in the picker"
click screenTile1
root_paint ff0000
room_shows 4-screen 255 0 0
row_start=
pause_now 4 rest
control_links() { ss -Htn state established '( sport = :6542 )' | wc -l; }
kill -STOP "$client_pid"
poll_until 40 eval '[ "$(control_links)" = 0 ]' && check 4-closed yes || check 4-closed no
kill -CONT "$client_pid"
poll_until 40 eval '[ "$(control_links)" -ge 1 ]' && check 4-reconnected yes || check 4-reconnected no
wait_until 40 is_state sharing || true
paint 0000ff
paint 00ff00
check 4-state-after-reconnect "$(state)"
check 4-card-after-reconnect "$(prop sessionStateText text)"
check 4-paints-shown "$(frames_showing "$row_start" "$spot_x" "$spot_y" 0000ff 00ff00)"
resume_now 4 rest 00ff00 "$spot_x" "$spot_y"
paint ff0000
poll_until 30 room_last_is ff0000 "$spot_x" "$spot_y" && check 4-live yes || check 4-live "no ($(colour_at "$spot_x" "$spot_y"))"

# 5. Pause, Stop: nothing shown; Share: the new share is live.
pause_now 5 button
unshared=$(grep -c '^UNSHARED ' "$work/peer.log")
click stopButton
wait_until 30 is_state "ready to share" || fail "Stop did not stop"
poll_until 30 eval '[ "$(grep -c "^UNSHARED " "$work/peer.log")" -gt "$unshared" ]' && check 5-taken-back yes || check 5-taken-back no
at_pause=$(frames)
paint 0000ff
paint 00ff00
paused_report 5-stopped 0000ff 00ff00
click shareButton
wait_until 30 is_state sharing && check 5-shared-again yes || check 5-shared-again no
check 5-sharing-text "$(prop sessionStateText text)"
root_paint ff00ff
room_shows 5-live 255 0 255
shoot 5-live

click stopButton
wait_until 30 is_state "ready to share" || true
e2e_exit_client
echo "PROBE $(timeout 60 ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of default=noprint_wrappers=1 "$work/received.h264")"
qml_warnings
echo "DONE"
