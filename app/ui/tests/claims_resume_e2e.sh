#!/usr/bin/env bash
# What every place says about a share through the sequences that interrupt its connection, end to
# end: inside the network namespace the caller made (only loopback up), on a 1920x1080 Xvfb with
# openbox and a tray, the real client against the Base Unit test peer "Test Room", with a passcode
# ("passcode") or without ("open"). The room's side: frames counted (ffprobe) and decoded (ffmpeg) on
# the peer's data-plane file, its SHARED lines balanced against UNSHARED, TAKEN OFF and ENDED WITH
# SESSION. Every place: the card, the header, the tray's tooltip, REST's state, shared source and
# selected screens, the controls shown, the quit question (Ctrl+Q), the dialogs and toasts.
#  12-netloss  the screen shared and paused; the room stops answering (held, SIGSTOP) until the
#              client has given up the picture's connection (no alive message for about 5 s, no new
#              connection answered), then answers again: the share and its pause ended, told;
#              Share shares again.
#  1           the connection dropped during a share (the client held until the Base Unit closed it,
#              then let go). With a passcode, at the room's prompt: every place (the share paused
#              before), Resume pressed, the quit question, Cancel and its question answered by
#              Return (then the room's end of the old session, nothing left shown, timed); again
#              with Quit at the prompt (then the room: nothing shown, its end timed); again with the passcode typed: the pause held before the drop still holds,
#              nothing painted reaches the room, Resume shows the screen as it is. Without a
#              passcode: resumed at once, still paused, the same frames.
#  9-gone      the room gone (the peer killed) while sharing: while the client resumes no place says
#              "ready to share" and Share is not offered; then the loss is told.
#  9-unreachable  the room unreachable (the peer held: its traffic goes nowhere, no socket closed)
#              while sharing: the same.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_resume_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <passcode|open>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3 mode=$5
passcode=""
# A leading zero: the client logs counts and durations, never a number with one.
[ "$mode" = passcode ] && passcode=0815
claims_desk "$4" claims-resume-access-code salt-claims-1357 "$2"
claims_client "$client"
connect_room


# 12. The room stops answering until the client has given up the picture's connection (no alive
# message for about 5 s, and no new connection answered): the share and its pause end, and it is
# told. Meanwhile the client may have resumed its session (no alive message on its control
# connection either); a room with a passcode then asks for it again, and the person types it.
share_screen 12-netloss-live ff0000
pause_now 12-netloss rest
kill -STOP "$peer_pid"
share_failed() { client_has "The share ends: " || ! is_state sharing; }
wait_until 60 share_failed && check 12-netloss-noticed yes || check 12-netloss-noticed no
kill -CONT "$peer_pid"
if [ -n "$passcode" ]; then
  if poll_until 20 passcode_asked; then
    check 12-netloss-asked yes
    type_passcode
  else
    check 12-netloss-asked no
  fi
fi
share_over() { ! is_state sharing || ! is_prop mainView paused true; }
wait_until 30 share_over || true
wait_until 15 eval '! is_prop sessionStateText text "$paused_text"' || true
# The places once a resume that began meanwhile has ended.
wait_until 40 eval '[ "$(prop_text sharedSource state)" != resuming ]' || true
places 12-netloss-ended
check 12-netloss-toast "$(toast_shown)"
check 12-netloss-dialog "$(dialog_shown)"
shot 12-netloss-ended
# Whatever was told, the person gets the room back with Share.
if offered shareButton; then
  share_screen 12-netloss-again 0000ff
  paint 00ff00
  room_shows 12-netloss-again-live 0 255 0
else
  check room-12-netloss-again "no (no Share)"
fi
offered stopButton && click_stop 12-netloss-again
wait_until 30 eval '! is_state sharing' || true
room_settles 12-netloss-stopped
# A new connection for the rows below, whatever the loss left.
passcode_asked && click passcodeCancelButton
is_state inactive || { shows disconnectButton && click disconnectButton; }
wait_disconnected || fail "not disconnected after the network loss ($(state))"
is_visible userDialog && click userDialogRightButton
connect_room

# 1. The connection dropped during a paused share.
if [ -n "$passcode" ]; then
  # At the room's prompt: every place, Resume, the quit question, Cancel.
  share_screen 1-live ff0000
  pause_now 1-prompt-pause rest
  drop_connection 1-prompt
  wait_until 60 passcode_asked && check 1-prompt-asked yes || check 1-prompt-asked no
  paint 00ff00
  paint 0000ff
  places 1-prompt
  shot 1-prompt
  quit_question 1-prompt-quit
  at_resume=$(frames_now)
  resumes_asked() { grep -c 'the person resumed the share' "$work/client.log"; }
  asked_before=$(resumes_asked)
  toggle_pause rest Resume
  # What Resume at the prompt claims, once the client took it; the room gets no frame meanwhile,
  # whatever the card says. All of it while the room keeps the session (15 s from the drop): the
  # prompt is the resumed session's until then.
  took_resume() { [ "$(resumes_asked)" -gt "$asked_before" ]; }
  poll_until 10 took_resume || true
  places 1-prompt-resumed
  paint ff8000
  check 1-prompt-resumed-frames "$(frames_showing "$at_resume" "$spot_x" "$spot_y" 00ff00 0000ff ff8000)"
  check 1-prompt-resumed-paused "$(prop mainView paused)"
  quit_question 1-prompt-resumed-quit
  shot 1-prompt-resumed
  unshared=$(room_lines 'UNSHARED ')
  sessions=$(room_lines 'SESSION ENDED ')
  answered=$SECONDS
  passcode_asked && click passcodeCancelButton
  # Cancel asks first (the room keeps the share until it ends the session); Return answers.
  dialog_parts 1-cancelled-question
  if is_visible userDialog; then
    answered=$SECONDS
    xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
    keys Return
  fi
  wait_until 30 eval '! passcode_asked' || true
  places 1-cancelled
  check 1-cancelled-dialog "$(dialog_shown)"
  check 1-cancelled-toast "$(toast_shown)"
  shot 1-cancelled
  room_settles 1-cancelled
  room_session_end 1-cancelled "$unshared"
  room_end_seconds 1-cancelled "$sessions"
  is_visible userDialog && click userDialogRightButton
  wait_until 30 eval '! is_visible userDialog' || true

  # At the prompt again: Quit in the quit question.
  connect_room
  share_screen 1-quit-live 00ffff
  drop_connection 1-quit
  wait_until 60 passcode_asked && check 1-quit-asked yes || check 1-quit-asked no
  places 1-quit-prompt
  unshared=$(room_lines 'UNSHARED ')
  sessions=$(room_lines 'SESSION ENDED ')
  quit_client 1-quit
  room_session_end 1-quit "$unshared"
  room_end_seconds 1-quit "$sessions"
  claims_client "$client"
  connect_room
fi

# The passcode typed at the prompt (with a passcode), or the session resumed at once (without):
# the pause held before the drop holds, nothing painted reaches the room, Resume shows the screen.
share_screen 1-resumed-live ff00ff
row_start=
pause_now 1-resumed rest
resumed_before=$(room_lines "SESSION RESUMED")
drop_connection 1-resumed
if [ -n "$passcode" ]; then
  wait_until 60 passcode_asked && check 1-resumed-asked yes || check 1-resumed-asked no
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  click passcodeField
  xdotool type --delay 60 "$passcode"
  keys Return
  wait_until 30 eval '! passcode_asked' || true
fi
resumed_more() { [ "$(room_lines "SESSION RESUMED")" -gt "$resumed_before" ]; }
wait_until 40 resumed_more && check 1-resumed-session yes || check 1-resumed-session no
paint 00ff00
paint 0000ff
places 1-resumed-after
quit_question 1-resumed-after-quit
check 1-resumed-paints-shown "$(frames_showing "$row_start" "$spot_x" "$spot_y" 00ff00 0000ff)"
painted_last=0000ff
resume_now 1-resumed rest "$painted_last" "$spot_x" "$spot_y"
paint ffff00
poll_until 30 room_last_is ffff00 "$spot_x" "$spot_y" && check 1-resumed-live yes \
  || check 1-resumed-live "no ($(colour_at "$spot_x" "$spot_y"))"
places 1-resumed-live
shot 1-resumed-live

# 9. The room gone or unreachable while sharing: watched while the client resumes, until the loss
# is told; every place then, and the dialog, toast and tray notice, as <row>-lost-*; the dialog
# answered.
lost_told() { is_visible userDialog || is_state inactive; }
loss_told() { # row seconds
  watch_resume "$1" "$2" lost_told
  places "$1-lost"
  check "$1-lost-dialog" "$(dialog_shown)"
  check "$1-lost-toast" "$(toast_shown)"
  check "$1-lost-notice" "$(prop_text trayIcon notice)"
  shot "$1-lost"
}
answer_dialog() {
  is_visible userDialog && click userDialogRightButton
  wait_until 30 eval '! is_visible userDialog' || true
}
# The room gone: the peer killed.
peer_kill
loss_told 9-gone 60
answer_dialog
# The room unreachable: the peer held, its sockets open.
peer_again
connect_room
share_screen 9-unreachable-live ff8000
kill -STOP "$peer_pid"
loss_told 9-unreachable 90
kill -CONT "$peer_pid"
answer_dialog

claims_end
