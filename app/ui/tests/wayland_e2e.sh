#!/usr/bin/env bash
# Sharing on a Wayland desktop, end to end: run by tests/support/wayland/rig.sh inside its private
# sway desktop (background #3366cc), the client an X client of XWayland, against the Base Unit test
# peer. The room's picture is the peer's H.264, decoded with ffmpeg; each check prints one
# "CHECK <name> <value>" line.
#   portal:   the room is told at once that it cannot control this desktop (no remote-desktop
#             portal), as is the person; Share -> the window says that this desktop shares whole
#             screens only -> the desktop's dialog once -> the room shows the desktop's colour (not black);
#             stop, Share again -> no dialog, the still screen reaches the room; "Switch screen or
#             window" -> the desktop's dialog again (not the picker), still sharing; the client restarted
#             -> Share needs no dialog either (the choice kept in the user's settings); the desktop
#             ends the cast -> the share stops with a sentence, the client is ready.
#   noportal: no portal on the desktop -> Share stops with a sentence, nothing black reaches the room.
#
#   wayland_e2e.sh <lumaportal> <baseunit_peer> <portal|noportal>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 mode=$3
rig_work=$RIG_WORK
export QT_QPA_PLATFORM=xcb
e2e_home "$rig_work/home" wayland-e2e-access-code salt-e2e-8642 LARGE 2>/dev/null
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "Wayland Room" --data-plane "$work/received.h264"

colour_at() { # x% y%: "r g b" of the last frame the peer received there
  ffmpeg -v quiet -threads 2 -i "$work/received.h264" -vf "crop=16:16:iw*$1/100-8:ih*$2/100-8,scale=1:1" \
    -f rawvideo -pix_fmt rgb24 - 2>/dev/null | tail -c 3 | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
near() { # x% y% r g b
  local c want=("${@:3}") i
  c=($(colour_at "$1" "$2"))
  [ ${#c[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    [ $((c[i] - want[i])) -le 40 ] && [ $((want[i] - c[i])) -le 40 ] || return 1
  done
}
# The bottom-right corner: the desktop's own colour, clear of every window.
room_shows_desktop() { # check-name
  if poll_until 20 near 95 95 51 102 204; then check "$1" yes; else check "$1" "no ($(colour_at 95 95))"; fi
}
frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 \
  "$work/received.h264" 2>/dev/null | tr -d '[:space:]'; }
dialogs() { wc -l <"$rig_work/dialogs" | tr -d ' '; }
start_client() {
  e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
  wait_until 60 is_state inactive || fail "REST never answered"
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
  curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
  wait_until 60 is_state "ready to share" || fail "not connected"
}
toast_is() { is_visible toast && [ "$(prop toast kind)" = "$1" ]; }

# The room is told at once, as the session is set up, that this desktop gives no control (the wlr
# portal has no remote-desktop portal): its notice is watched for from the client's start (polled
# without wait_until, which needs the client's process id, not known in this subshell yet).
if [ "$mode" = portal ]; then
  ( poll_until 90 toast_is remoteControlUnavailable && prop toast text >"$work/control-toast" ) &
  pids+=($!)
fi
start_client
check capture-choice "$(grep -o '\[make_screen\] [^.]*' "$work/client.log" | head -n1 | sed 's/ /_/g')"

if [ "$mode" = noportal ]; then
  curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
  wait_until 60 toast_is shareCaptureFailed && check sentence "$(prop toast text)" || check sentence none
  wait_until 30 is_state "ready to share" && check state-after "ready to share" || check state-after "$(state)"
  check log-reason "$(grep -q "no ScreenCast portal answers" "$work/client.log" && echo yes || echo no)"
  n=$(frames)
  if [ "${n:-0}" -gt 0 ] 2>/dev/null && near 50 50 0 0 0; then check room-black yes; else check room-black no; fi
  e2e_exit_client
  exit 0
fi

# 1. The first share: one dialog, the desktop's colour in the room; before the dialog the window
#    says that this desktop shares whole screens only (the wlr portal offers no windows), and keeps
#    saying it.
check screens-only-before "$(visible screensOnlyText)"
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check first-sharing yes || check first-sharing "no ($(state))"
room_shows_desktop room-first
check dialogs-first "$(dialogs)"
check kind-logged "$(grep -c 'the desktop shares a screen' "$work/client.log")"
check state-text "$(prop sessionStateText text)"
check name-logged "$(grep -c 'the shared screen is named' "$work/client.log")"
check screens-only-text "$(prop screensOnlyText text)"

# 1b. The desktop has no remote-desktop portal (the wlr portal offers none): the room is told (its
#     remote-control module closed) before any share, the person reads one sentence, the log says
#     why; the share goes on.
wait_until 30 peer_has "CLOSED remotecontrol" && check control-room-told yes || check control-room-told no
wait_until 30 test -s "$work/control-toast" && check control-sentence "$(cat "$work/control-toast")" || check control-sentence none
check control-log "$(grep -c 'control from the room is not available on this desktop (no RemoteDesktop portal' "$work/client.log")"
check state-after-control "$(state)"

# 2. Stop and share again: no dialog; the still screen reaches the room anew.
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the share did not stop"
before=$(frames)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check second-sharing yes || check second-sharing "no ($(state))"
more() { [ "$(frames)" -gt "${before:-0}" ] 2>/dev/null; }
poll_until 20 more && check second-frames yes || check second-frames no
room_shows_desktop room-second
check dialogs-second "$(dialogs)"

# 2b. "Switch screen or window" asks the desktop's dialog again (not the picker), the share goes on.
rect() {
  get "uiObject/$1/screenRect" | sed -n 's/.*"height":\([0-9]*\),"width":\([0-9]*\),"x":\(-\{0,1\}[0-9]*\),"y":\(-\{0,1\}[0-9]*\).*/\3 \4 \2 \1/p'
}
r=($(rect chooseSourceButton))
if [ ${#r[@]} -eq 4 ]; then
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  asked_again() { [ "$(dialogs)" -ge 2 ]; }
  poll_until 30 asked_again && check choose-asks-desktop yes || check choose-asks-desktop "no ($(dialogs))"
  check picker-after-choose "$(visible sourcePicker)"
  check state-after-choose "$(state)"
else
  check choose-asks-desktop "no (the button does not show)"
fi
dialogs_before_restart=$(dialogs)

# 3. A restarted client shares without the dialog: the kept choice is in the user's settings.
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the second share did not stop"
e2e_exit_client
check token-kept "$(grep -c '^ScreenCastRestoreToken=' "$XDG_CONFIG_HOME/Velto/Lumaportal Client.conf")"
mv "$work/client.log" "$work/client-1.log"
start_client
before=$(frames)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check third-sharing yes || check third-sharing "no ($(state))"
check dialogs-after-restart "$(( $(dialogs) - dialogs_before_restart ))"
check screens-only-logged "$(grep -c 'this desktop shares whole screens only' "$work/client-1.log")"
poll_until 20 more && check third-frames yes || check third-frames no
room_shows_desktop room-after-restart

# 4. The desktop ends the cast (its screen-cast portal goes): a sentence, the client ready.
kill "$(cat "$rig_work/portal-wlr.pid")"
wait_until 30 toast_is shareCaptureFailed && check ended-sentence "$(prop toast text)" || check ended-sentence none
wait_until 30 is_state "ready to share" && check state-after-end "ready to share" || check state-after-end "$(state)"
e2e_exit_client
