#!/usr/bin/env bash
# Shares that end while the window is closed to the tray, end to end: inside the network namespace
# the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client
# against the Base Unit test peer "Test Room" with a passcode, and a logind stand-in on a private
# system bus (the client asks it for its session and hears Lock and Unlock there). The window is
# closed with its close button (wmctrl -c) while sharing, and
#  10-takenoff the room takes the share off (no reason given): a tray notice tells it;
#  10-locked   the screen is locked: the share ends, a tray notice tells it; unlocked (12): the share
#              does not come back, nothing is shown, the window (opened again) still tells it;
#  10-gone     the room goes (the peer killed): a tray notice tells it; the "Connection lost" dialog is
#              not left alone in the hidden window (open there with no notice saying what it says);
#  11          the room comes back and the client connects again over REST (`PUT connect`, the
#              passcode): the dialog is closed, and a click on Share shares.
# The room's side: frames decoded on the peer's data-plane file, its SHARED lines balanced against
# UNSHARED, TAKEN OFF and ENDED WITH SESSION. Each check prints one "CHECK <name> <value>" line; shots
# land in <work>/shots.
#
#   claims_hidden_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
passcode=0642
claims_desk "$4" claims-hidden-access-code salt-claims-4680 "$2"
claims_client_with_logind "$client"

# The window's close button: the window hides, the client goes on in the tray.
close_to_tray() { # row
  wmctrl -c Lumaportal -F
  wait_until 10 eval '[ "$(window_shown)" = false ]' || fail "the close button did not hide the window ($1)"
  check "$1-closed-notice" "$(prop_text trayIcon notice)"
}
# A second start shows the window of the running client.
open_window() {
  "$client" >/dev/null 2>&1
  wait_until 10 is_visible appWindow || fail "the window did not show again"
  client_to_top_right
}
colour=0
share_hidden() { # row: Share, the room shows it, the window closed to the tray
  local c
  c=$(printf '%02x%02x00' $((colour * 80 % 256)) $((255 - colour * 60 % 256)))
  colour=$((colour + 1))
  xsetroot -solid "#$c"
  click_share
  wait_until 30 is_state sharing || fail "not sharing ($1)"
  poll_until 30 room_last_is "$c" 50 50 && check "room-$1" yes || check "room-$1" "no ($(colour_at 50 50))"
  close_to_tray "$1"
}
notice_changed() { [ "$(prop_text trayIcon notice)" != "$1" ]; }
# What the person is told while the window is hidden, once the share ended: the notice (once it
# changed, within 15 s), the window's state, every place as read from the tray.
told_hidden() { # row notice-before
  wait_until 30 eval '! is_state sharing' || true
  poll_until 15 notice_changed "$2" || true
  check "$1-notice" "$(prop_text trayIcon notice)"
  check "$1-window" "$(window_shown)"
  check "$1-dialog" "$(dialog_shown)"
  places "$1"
  shot "$1"
}

# 10. The room takes the share off.
share_hidden 10-takenoff
before=$(prop_text trayIcon notice)
peer_command "unshare"
wait_until 30 peer_has "TAKEN OFF " && check 10-takenoff-room yes || check 10-takenoff-room no
told_hidden 10-takenoff "$before"
room_settles 10-takenoff
open_window

# 10 and 12. The screen locked: the share ends; unlocked: it does not come back.
share_hidden 10-locked
before=$(prop_text trayIcon notice)
lock_screen
told_hidden 10-locked "$before"
room_settles 10-locked
shared=$(room_lines 'SHARED ')
at_unlock=$(frames_now)
unlock_screen
poll_until 10 eval 'is_state sharing || [ "$(room_lines "SHARED ")" -gt "$shared" ]' || true
xsetroot -solid '#8000ff'
check 12-unlocked-new-sources $(($(room_lines 'SHARED ') - shared))
check 12-unlocked-shown "$(shown_at_room)"
check 12-unlocked-frames "$(frames_showing "$at_unlock" 50 50 8000ff)"
check 12-unlocked-notice "$(prop_text trayIcon notice)"
places 12-unlocked
open_window
places 12-unlocked-open
shot 12-unlocked-open

# 10. The room goes while the window is hidden.
share_hidden 10-gone
before=$(prop_text trayIcon notice)
peer_kill
lost_told() { is_visible userDialog || is_state inactive; }
wait_until 60 lost_told || true
# A dialog that opens tells it at once; what is open once the loss is told.
poll_until 10 eval 'is_visible userDialog' || true
told_hidden 10-gone "$before"
# The dialog is left alone when it is open in the hidden window and no tray notice says what it says.
dialog_alone() {
  [ "$(visible userDialog)" = true ] && [ "$(window_shown)" = false ] &&
    [ "$(prop_text trayIcon notice)" != "$(prop_text userDialog text)" ]
}
check 10-gone-dialog-alone "$(dialog_alone && echo yes || echo no)"

# 11. The room back, connected again over REST (the passcode's prompt shows the window): the
# dialog of the loss stays until the person answers it (nothing closes a dialog under the hand);
# answered, Share shares.
peer_again
connect_room
check 11-dialog "$(dialog_shown)"
[ "$(window_shown)" = true ] || open_window
is_visible userDialog && click userDialogRightButton
wait_until 10 eval '! is_visible userDialog' || true
client_to_top_right
xsetroot -solid '#00ff80'
click_share
wait_until 30 is_state sharing && check 11-shared yes || check 11-shared "no ($(state))"
room_shows 11 0 255 128
places 11
shot 11
offered stopButton && click_stop 11
wait_until 30 eval '! is_state sharing' || true
e2e_exit_client
room_settles end
room_report end
claims_qml_warnings
echo "DONE"
