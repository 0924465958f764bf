#!/usr/bin/env bash
# A room that goes silent while the screen is shared, end to end: inside the network namespace the
# caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client
# against the Base Unit test peer "Test Room", with a passcode ("passcode") or without ("open").
# The room is blackholed: the peer is held (SIGSTOP), so its traffic goes nowhere and no socket
# closes, until the client gives the connection up (no alive message, the resume attempts
# unanswered, the loss told), and let go at one of three moments:
#   before  during the client's last resume attempt (its connection waits for the room's answer),
#           a moment before the loss is told;
#   at      as the loss is told;
#   after   a few seconds after the loss was told;
#   late    60 s after the room went silent, half a minute after the loss was told.
# Then the person does what a person does: answers what the window asks (the passcode again, the
# loss's dialog), connects again where the session was lost, and shares: the room shows the screen
# as it is painted now. The client must live through all of it and end only when asked (REST exit).
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots. "NOTE" lines say
# when what happened, for a person reading the output (no check reads them).
#
#   claims_blackhole_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <passcode|open>
#                           <before|at|after|late>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 mode=$5 lift=$6
passcode=""
[ "$mode" = passcode ] && passcode=0815
claims_desk "$4" claims-blackhole-access-code salt-claims-2468 "$2"
claims_client "$client"
connect_room

# The client ended without being asked: the script fails, naming how and where, with the last
# lines of its log.
alive_or_fail() { # row
  ended "$client_pid" || return 0
  local status=0
  wait "$client_pid" 2>/dev/null || status=$?
  check "$1-alive" "no (exit $status)"
  tail -n 30 "$work/client.log" | sed 's/^/CLIENT LOG /'
  fail "the client ended unasked at $1 (exit $status)"
}
lost_told() { is_visible userDialog || is_state inactive; }
# The client's give-up is near: the session has begun the last of its 3 resumes of a lost connection.
last_resume() { client_has "Trying to resume, attempt 3"; }

share_screen bh-live ff0000
held_at=$SECONDS
kill -STOP "$peer_pid"
case $lift in
# The pauses below are the moments of the lift, not waits for a condition.
before)
  poll_until 120 last_resume || true
  nap 3
  ;;
at)
  poll_until 120 lost_told || true
  ;;
after)
  poll_until 120 lost_told || true
  nap 4
  ;;
late)
  poll_until 120 lost_told || true
  [ $((SECONDS - held_at)) -lt 60 ] && nap $((60 - (SECONDS - held_at)))
  ;;
esac
told_when_lifted=$(lost_told && echo yes || echo no)
kill -CONT "$peer_pid"
echo "NOTE held $((SECONDS - held_at)) s ($lift); the loss told by then: $told_when_lifted"
alive_or_fail bh-lifted
# What the window says once the client has given up (the loss told), or once a resume that the lift
# let through has ended or asks for the passcode: every place, the dialog.
settled() { lost_told || passcode_asked || { [ "$(prop_text sharedSource state)" != resuming ] && ! is_state connecting; }; }
poll_until 120 settled || true
alive_or_fail bh-settled
places bh-settled
check bh-settled-dialog "$(dialog_shown)"
# A room gone silent can fail the share's picture connection before the session notices the loss:
# the share's end is then told on its own, and the session's loss as a loss of its own. Once the
# session resumes, the picture's end is the connection's.
first_line() { grep -n -m1 -F -- "$1" "$work/client.log" | cut -d: -f1; }
picture_end=$(first_line 'the share ended: its picture could no longer reach the room')
resuming=$(first_line '[ClientCore::mpSetSessionInterruption] the session is resuming')
picture_first() { [ -n "$picture_end" ] && { [ -z "$resuming" ] || [ "$picture_end" -lt "$resuming" ]; }; }
check bh-share-ended "$(picture_first && echo 'picture first' || echo 'with the connection')"
shot bh-settled
# The room, let go, ends what the lost session left (its resume window): the client lives through it.
room_settles bh-room
alive_or_fail bh-room

# What a person does: the passcode typed when asked again, the dialog answered, connected again when
# not connected, then Share when it is offered.
if passcode_asked; then
  check bh-asked-again yes
  type_passcode
fi
if is_visible userDialog; then
  click userDialogRightButton
  wait_until 30 eval '! is_visible userDialog' || true
fi
wait_until 60 eval '! is_state connecting' || true
is_state inactive && connect_room
alive_or_fail bh-connected
if offered shareButton; then
  share_screen bh-again 00ff00
else
  check bh-again-sharing "$(state) ($(controls))"
fi
paint 0000ff
room_shows bh-again-live 0 0 255
places bh-again
shot bh-again
stop_share bh-stopped
alive_or_fail bh-stopped

# Asked to end: it ends by itself (a sanitizer build reports its leaks then, which takes a while).
curl -s -X POST "$rest/exit" >/dev/null
poll_until 120 ended "$client_pid" || true
exit_code=running
ended "$client_pid" && { wait "$client_pid" 2>/dev/null; exit_code=$?; }
check bh-exit "$exit_code"
room_settles end
room_report end
claims_qml_warnings
echo "DONE"
