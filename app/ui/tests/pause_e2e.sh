#!/usr/bin/env bash
# Pause and Resume of the real program, end to end: inside the network namespace the caller made
# (only loopback up), on a 1920x1080 Xvfb with openbox whose root is painted, against the Base Unit
# test peer. What the window says about the share is checked against the room's stream: the frames
# the peer received are counted (ffprobe) and their centres decoded (ffmpeg). Each row:
#   1. the screen shared; Pause by mouse -> "Sharing is paused"; the root painted several times ->
#      no frame beyond the two already past the pause shows any of it; Resume by keyboard -> the
#      room's first new frame shows the last paint (the screen still since); live again.
#   2. Pause by keyboard, then "Switch screen or window" to a window -> still "Sharing is paused",
#      no new frame shows the window; Resume by mouse -> the window.
#   3. Pause over REST, the client held until the Base Unit closed its connection and let go: it
#      connects again and resumes -> still "Sharing is paused", nothing painted reaches the room;
#      Resume over REST -> the current picture.
#   4. Pause, Stop -> the room took the source back and gets nothing painted; Share -> the new share
#      is live ("You are sharing your screen", a paint reaches the room).
# The client's own count of the pictures it held back while paused proves that it looked at the
# paints. Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   pause_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <LARGE|MINI>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 windowpeer=$3 ui=$5
e2e_window_desk "$4" pause-e2e-access-code salt-e2e-2468 "$ui" "Pause Room" "$peer"

shoot() { nap 0.8; import -window root "$work/shots/$ui-$1.png"; }
# How many frames the room received (every one decodes: a frame the peer could not decode would
# not be counted, and the rows compare counts).
frames() {
  timeout 60 ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of default=noprint_wrappers=1:nokey=1 "$work/received.h264" 2>/dev/null | head -n1
}
# The centre colour of every frame from index $1 on, one "r g b" line each.
colours_from() {
  timeout 60 ffmpeg -v quiet -threads 2 -i "$work/received.h264" \
    -vf "select=gte(n\,$1),crop=16:16:iw/2-8:ih/2-8,scale=1:1" -vsync 0 -f rawvideo -pix_fmt rgb24 - 2>/dev/null |
    od -An -v -tu1 -w3 | tr -s ' ' | sed 's/^ //'
}
within() { # "r g b" r g b: each channel within 60
  local c=($1) i want=("${@:2}")
  [ ${#c[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    [ $((c[i] - want[i])) -le 60 ] && [ $((want[i] - c[i])) -le 60 ] || return 1
  done
}
# How many frames from index $1 on show one of the colours given as "r,g,b" words.
showing() { # from colour...
  local from=$1 line n=0 colour
  shift
  while IFS= read -r line; do
    for colour in "$@"; do within "$line" ${colour//,/ } && { n=$((n + 1)); break; }; done
  done < <(colours_from "$from")
  echo "$n"
}
first_frame_is() { # index r g b: the frame at that index shows the colour
  within "$(colours_from "$1" | head -n1)" "${@:2}"
}
more_frames_than() { [ "$(frames)" -gt "$1" ]; }
# The pictures the last resume said were held back while paused.
held_back() { grep -o 'Resumed; [0-9]* pictures were held back' "$work/client.log" | tail -n1 | tr -dc 0-9; }
pauses() { grep -c 'Paused: no picture goes to the Base Unit' "$work/client.log"; }
paused_since() { [ "$(pauses)" -gt "$1" ]; } # count before: the stream logged a pause since
paint() { xsetroot -solid "$1"; nap 0.4; } # a person's pace: the client looks 30 times a second

# Paints while paused and checks the room: sets $at_resume. Arguments: row name, the count of
# pauses logged before the pause, then the paints as "#rrggbb:r,g,b".
paint_while_paused() {
  local row=$1 before=$2 at_pause item colours=()
  shift 2
  wait_until 15 paused_since "$before" && check "$row-pause-logged" yes || check "$row-pause-logged" no
  at_pause=$(frames)
  for item in "$@"; do
    paint "${item%%:*}"
    colours+=("${item#*:}")
  done
  at_resume=$(frames)
  check "$row-frames-while-paused" "$([ "$at_resume" -le $((at_pause + 2)) ] && echo ok || echo "$((at_resume - at_pause))")"
  check "$row-paints-in-room" "$(showing "$at_pause" "${colours[@]}")"
}
# Waits for the first frame after the resume and checks it: row name, r g b.
first_after_resume() {
  local row=$1
  shift
  wait_until 30 more_frames_than "$at_resume" || { check "$row-resumed" "no new frame"; return; }
  first_frame_is "$at_resume" "$@" && check "$row-resumed" yes || check "$row-resumed" "no ($(colours_from "$at_resume" | head -n1))"
}

windows magenta plain "Magenta sheet" 60 90 520 380 ff00ff
e2e_client setsid "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 30 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
client_to_top_right
xsetroot -solid '#ff0000'
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"

# 1. Pause by mouse, paints, Resume by keyboard.
click shareButton
wait_until 30 is_state sharing || fail "not sharing"
room_shows 1-live 255 0 0
before=$(pauses)
click pauseResumeButton
wait_until 10 is_prop sessionStateText text "Sharing is paused" && check 1-paused-text yes || check 1-paused-text "$(prop sessionStateText text)"
shoot 1-paused
paint_while_paused 1 "$before" '#0000ff:0,0,255' '#00ff00:0,255,0' '#00ffff:0,255,255' '#ff8000:255,128,0'
tab_to pauseResumeButton || fail "Tab never reached Resume"
keys Return
wait_until 10 is_prop pauseResumeButton text Pause || fail "Return did not resume"
first_after_resume 1 255 128 0
check 1-held-back "$(held_back)"
xsetroot -solid '#ff0000'
room_shows 1-live-again 255 0 0
check 1-sharing-text "$(prop sessionStateText text)"

# 2. Pause by keyboard, switch to the window while paused, Resume by mouse.
before=$(pauses)
tab_to pauseResumeButton || fail "Tab never reached Pause"
keys Return
wait_until 10 is_prop sessionStateText text "Sharing is paused" && check 2-paused-text yes || check 2-paused-text "$(prop sessionStateText text)"
wait_until 15 paused_since "$before" && check 2-pause-logged yes || check 2-pause-logged no
at_pause=$(frames)
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker while paused"
wait_until 15 shows "windowTile$win_magenta" || fail "the magenta window is not in the picker"
click "windowTile$win_magenta"
wait_until 15 eval '! is_visible sourcePicker' || fail "the picker stayed"
paint '#0000ff'
paint '#00ff00'
check 2-paused-text-after-switch "$(prop sessionStateText text)"
check 2-state-after-switch "$(state)"
shoot 2-switched-while-paused
at_resume=$(frames)
check 2-frames-while-paused "$([ "$at_resume" -le $((at_pause + 2)) ] && echo ok || echo "$((at_resume - at_pause))")"
check 2-window-in-room "$(showing "$at_pause" 255,0,255)"
click pauseResumeButton
first_after_resume 2 255 0 255
check 2-held-back "$(held_back)"
check 2-sharing-text "$(prop sessionStateText text)"

# 3. Paused through a connection the Base Unit closed and the client took up again.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker for the screen"
wait_until 10 shows screenTile1 || fail "no screen in the picker"
click screenTile1
xsetroot -solid '#ff0000'
room_shows 3-screen 255 0 0
before=$(pauses)
curl -s -X POST "$rest/uiAction/pauseResumeButton/clicked" >/dev/null
wait_until 10 is_prop sessionStateText text "Sharing is paused" && check 3-paused-text yes || check 3-paused-text "$(prop sessionStateText text)"
wait_until 15 paused_since "$before" && check 3-pause-logged yes || check 3-pause-logged no
at_pause=$(frames)
control_links() { ss -Htn state established '( sport = :6542 )' | wc -l; }
kill -STOP "$client_pid"
poll_until 40 eval '[ "$(control_links)" = 0 ]' && check 3-closed yes || check 3-closed no
kill -CONT "$client_pid"
poll_until 40 eval '[ "$(control_links)" -ge 1 ]' && check 3-reconnected yes || check 3-reconnected no
wait_until 40 is_state sharing || true
paint '#0000ff'
paint '#00ff00'
check 3-state-after-reconnect "$(state)"
check 3-paused-text-after-reconnect "$(prop sessionStateText text)"
at_resume=$(frames)
check 3-frames-while-paused "$([ "$at_resume" -le $((at_pause + 2)) ] && echo ok || echo "$((at_resume - at_pause))")"
check 3-paints-in-room "$(showing "$at_pause" 0,0,255 0,255,0)"
if [ "$(prop sessionStateText text)" = "Sharing is paused" ]; then
  curl -s -X POST "$rest/uiAction/pauseResumeButton/clicked" >/dev/null
  first_after_resume 3 0 255 0
fi

# 4. Pause, Stop, Share: the new share is live.
wait_until 30 is_state sharing || fail "not sharing before row 4"
click pauseResumeButton
wait_until 10 is_prop sessionStateText text "Sharing is paused" || fail "no pause in row 4"
unshared=$(grep -c '^UNSHARED ' "$work/peer.log")
click stopButton
wait_until 30 is_state "ready to share" || fail "Stop did not stop"
# Stopped: the room took the source back, and nothing painted now reaches it.
poll_until 30 eval '[ "$(grep -c "^UNSHARED " "$work/peer.log")" -gt "$unshared" ]' && check 4-taken-back yes || check 4-taken-back no
at_stop=$(frames)
paint '#0000ff'
paint '#00ff00'
check 4-frames-while-stopped "$([ "$(frames)" -le $((at_stop + 2)) ] && echo ok || echo "$(($(frames) - at_stop))")"
check 4-paints-in-room-while-stopped "$(showing "$at_stop" 0,0,255 0,255,0)"
click shareButton
wait_until 30 is_state sharing && check 4-shared-again yes || check 4-shared-again no
check 4-sharing-text "$(prop sessionStateText text)"
xsetroot -solid '#ff00ff'
room_shows 4-live 255 0 255
shoot 4-live

click stopButton
wait_until 30 is_state "ready to share" || true
e2e_exit_client
echo "PROBE $(timeout 60 ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of default=noprint_wrappers=1 "$work/received.h264")"
qml_warnings
echo "DONE"
