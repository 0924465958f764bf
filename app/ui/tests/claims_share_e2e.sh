#!/usr/bin/env bash
# What every place says about a share through refusals, pauses, a window minimised, the room taking
# the share off and share requests over REST, end to end: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the
# Base Unit test peer "Test Room" (refusing every share with the code in <work>/refusal, 0 accepts;
# taking shares off on the commands of <work>/commands) and a window "Magenta sheet" of the window
# peer. The room's side: frames counted and decoded on the peer's data-plane file, its SHARED lines
# balanced against UNSHARED, TAKEN OFF and ENDED WITH SESSION. Every place: the card, the header,
# the tray's tooltip, REST's state, shared source and selected screens, the controls shown, the quit
# question (Ctrl+Q), the toasts.
#  3           Share refused with 3003, then 3004: the tooltip follows the refusal.
#  4, 6        the screen shared and paused, then the window (switched to in the picker) shared and
#              paused: the tooltip says paused; REST selects the shared screen, no screen while the
#              window is shared.
#  5           the shared window minimised while paused: the toast; restored and painted while
#              paused: nothing of it reaches the room; Resume shows it.
#  12-takenoff the room takes the shown window off with reason "Sharing not allowed": the card tells
#              the room's taking off, not a refusal.
#  2           `PUT share "start"` (live, paused) and "FULLSCREEN" (paused): the window, the tray and
#              the room agree and the person has a control that delivers frames; start requests
#              again and again, then Stop, Disconnect, Quit: the room shows nothing after each.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_share_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
passcode=""
mkdir -p "$4"
echo 0 >"$4/refusal"
claims_desk "$4" claims-share-access-code salt-claims-2468 "$2" --refuse-share-file "$4/refusal"
windows magenta plain "Magenta sheet" 60 90 520 380 ff00ff
claims_client "$client"
connect_room

ready_text="Connected and ready to share"
card() { prop_text sessionStateText text; }

# 3. Refusals: the card and the tooltip tell each.
refusing() { grep -c "^REFUSING $1\$" "$work/peer.log"; }
refusing_more() { [ "$(refusing "$1")" -gt "$2" ]; }
set_refusal() { # code: written whole at once, then taken by the peer's session (once more)
  local n
  n=$(refusing "$1")
  echo "$1" >"$work/refusal.new" && mv "$work/refusal.new" "$work/refusal"
  wait_until 15 refusing_more "$1" "$n" || fail "the peer did not take the code $1"
}
refused() { [ "$(room_lines 'REFUSED ')" -ge "$1" ]; }
told() { # count previous-card: the room refused share n and the card says something new
  local now
  refused "$1" && ! is_state sharing || return 1
  now=$(card)
  [ -n "$now" ] && [ "$now" != "$ready_text" ] && [ "$now" != "$2" ] && [[ $now != "You are sharing"* ]] &&
    [[ $now != Starting* ]]
}
n=0 previous=""
for refusal in 3003 3004; do
  set_refusal "$refusal"
  n=$((n + 1))
  click_share
  wait_until 30 told "$n" "$previous" || true
  previous=$(card)
  places "3-$refusal"
  shot "3-$refusal"
done
set_refusal 0

# 4 and 6. The screen shared, paused; the window shared, paused.
click_share
wait_until 30 is_state sharing || fail "not sharing the screen"
room_shows 4-screen 255 0 0
places 6-screen
pause_now 4-screen rest
places 4-screen-paused
quit_question 4-screen-paused-quit
toggle_pause rest Resume
wait_until 30 not_paused || fail "not resumed"
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker"
wait_until 15 shows "windowTile$win_magenta" || fail "the magenta window is not in the picker"
click "windowTile$win_magenta"
room_shows 6-window 255 0 255
places 6-window
shot 6-window
row_start=
pause_now 4-window rest
places 4-window-paused
quit_question 4-window-paused-quit

# 5. The shared window minimised while paused, then restored and painted: nothing reaches the room
# until Resume, which shows it.
toast_is() { is_prop toast kind "$1"; }
xdotool windowminimize "$win_magenta"
wait_until 15 toast_is sharedWindowMinimized || true
check 5-toast "$(toast_shown)"
shot 5-minimised
wmctrl -i -a "$win_magenta"
wait_until 15 eval 'xprop -id "$win_magenta" WM_STATE | grep -q "window state: Normal"' || check 5-restored no
paint() { paint_window magenta "$win_magenta" "$1" 5; }
paint 00ffff
paint 0000ff
check 5-paints-shown "$(frames_showing "$row_start" "$spot_x" "$spot_y" 00ffff 0000ff)"
places 5-restored
resume_now 5 rest 0000ff "$spot_x" "$spot_y"
room_shows 5-shown 0 0 255

# 12. The room takes the shown window off, with its reason.
peer_command "unshare Sharing not allowed"
wait_until 30 peer_has "TAKEN OFF " && check 12-takenoff-room yes || check 12-takenoff-room no
wait_until 30 eval '! is_state sharing' || true
# The card says what ended the share once the window took it in.
wait_until 15 eval '[ "$(card)" != "$ready_text" ]' || true
places 12-takenoff
check 12-takenoff-toast "$(toast_shown)"
shot 12-takenoff
paint() { root_paint "$1"; }

# 2. Share requests over REST, live and paused.
put_share() { # row body: the request, its answer "<HTTP status> <body>" checked as <row>-http
  local answer
  answer=$(curl -s -o "$work/share.answer" -w '%{http_code}' -X PUT --data "$2" "$rest/share")
  check "$1-http" "$answer $(tr -d '\n' <"$work/share.answer")"
}
# After a request: whichever comes first, the room told of a new source or taken one back, or any
# place changing; nothing changing within 10 s is an answer too (the request ignored or refused).
snapshot() { echo "$(room_lines 'SHARED ')|$(room_lines 'UNSHARED ')|$(state)|$(card)|$(controls)"; }
settled_after() { [ "$(snapshot)" != "$1" ]; }
request_while() { # row body
  local before shared
  before=$(snapshot)
  shared=$(room_lines 'SHARED ')
  put_share "$1" "$2"
  poll_until 10 settled_after "$before" || true
  # One more change may follow the first (a state, then its card): the places once they agree.
  wait_until 10 eval '[ "$(snapshot)" = "$(nap 0.6; snapshot)" ]' || true
  places "$1"
  check "$1-new-sources" $(($(room_lines 'SHARED ') - shared))
  check "$1-shown" "$(shown_at_room)"
}
# Whether the room shows a new paint (within 15 s): "shown" or "not shown".
room_takes() { # rrggbb
  paint "$1"
  poll_until 15 room_last_is "$1" "$spot_x" "$spot_y" && echo shown || echo "not shown"
}
# The control that delivers frames: Resume when it shows, else Share; the room shows a new paint.
deliver() { # row rrggbb
  local used=none
  if offered pauseResumeButton && [ "$(prop_text pauseResumeButton text)" = Resume ]; then
    used=Resume
    click pauseResumeButton
  elif offered shareButton; then
    used=Share
    click_share
  fi
  check "$1-control" "$used"
  check "$1-delivers" "$(room_takes "$2")"
  check "$1-after-shown" "$(shown_at_room)"
}

paint ff0000
click_share
wait_until 30 is_state sharing || fail "not sharing for the REST requests"
room_shows 2-live 255 0 0
request_while 2-live-start '"start"'
check 2-live-start-room "$(room_takes 00ff00)"
pause_now 2-paused rest
request_while 2-paused-start '"start"'
check 2-paused-start-room "$(room_takes 0000ff)"
deliver 2-paused-start ff8000
shot 2-paused-start
is_prop mainView paused true || { pause_now 2-paused-again rest; }
request_while 2-paused-fullscreen '"FULLSCREEN"'
check 2-paused-fullscreen-room "$(room_takes 00ffff)"
deliver 2-paused-fullscreen ff00ff
# Again and again, live and paused; then Stop.
request_while 2-repeat-1 '"start"'
request_while 2-repeat-2 '"FULLSCREEN"'
is_prop mainView paused true || { pause_now 2-repeat-paused rest; }
request_while 2-repeat-3 '"start"'
request_while 2-repeat-4 '"start"'
deliver 2-repeat ffff00
stop_share 2-stop
# Paused, asked to start, then Disconnect.
click_share
wait_until 30 is_state sharing && check 2-disconnect-sharing yes || check 2-disconnect-sharing no
pause_now 2-disconnect-paused rest
request_while 2-disconnect-start '"start"'
disconnect_client 2-disconnect
# Asked to start live and paused, then Quit.
connect_room
click_share
wait_until 30 is_state sharing && check 2-quit-sharing yes || check 2-quit-sharing no
request_while 2-quit-start-live '"start"'
pause_now 2-quit-paused rest
request_while 2-quit-start '"start"'
quit_client 2-quit
room_report end
echo "PROBE $(timeout 60 ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of default=noprint_wrappers=1 "$work/received.h264")"
claims_qml_warnings
echo "DONE"
