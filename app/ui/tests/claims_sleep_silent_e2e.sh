#!/usr/bin/env bash
# The computer going to sleep waits for the room's answer to the take-back, end to end: inside the
# network namespace the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray,
# the real client against the Base Unit test peer "Test Room", and a logind stand-in on a private
# system bus that sleeps once the delay locks are released or its maximum delay is over.
#  answer  the screen shared; the room answers late (held, SIGSTOP, as the sleep begins, let go after
#          up to 3 s): the machine sleeps only once the room has logged the take-back (UNSHARED);
#          until then the window says the share is being stopped; then every place tells the end.
#  silent  the screen shared, repainting 10 times a second; the room silent from the moment of the
#          sleep (its traffic dropped, nft): the sleep waits its maximum delay with the lock held, no
#          frame reaches the room after the sleep began, and nothing says that the share ended until
#          the session is over (here: the connection given up, the loss told).
# The room's side: frames counted (ffprobe) on the peer's data-plane file, its SHARED lines balanced
# against UNSHARED and ENDED WITH SESSION. Each check prints one "CHECK <name> <value>" line; shots
# land in <work>/shots.
#
#   claims_sleep_silent_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
claims_desk "$4" claims-silent-access-code salt-claims-8642 "$2"
# A room that answers late on a busy machine: logind's wait up to 30 s (its own default is 5 s).
logind_max_delay_ms=30000
claims_client_with_logind "$client"

card() { prop_text sessionStateText text; }
shared_live() { # row rrggbb: the screen shared, the delay lock held
  share_screen "$1" "$2"
  poll_until 10 delay_held && check "$1-delay-held" yes || check "$1-delay-held" no
}
share_over() { ! is_state sharing && [[ "$(card)" != "You are sharing"* ]] && [[ "$(card)" != "Stopping your share"* ]]; }

# answer: the room held as the sleep begins; a sleep before it runs again came before its answer.
shared_live answer ff0000
unshared=$(room_lines 'UNSHARED ')
kill -STOP "$peer_pid"
sleep_begins
# A moment of the room held (the client's keep-alive bears 5 s), not a wait for a condition.
poll_until 3 has_slept && check answer-slept-while-room-held yes || check answer-slept-while-room-held no
check answer-held-card "$(card)"
kill -CONT "$peer_pid"
poll_until 60 has_slept || fail "the logind stand-in never slept (answer)"
check answer-slept "$(slept_how)"
check answer-taken-back $(($(room_lines 'UNSHARED ') - unshared))
logind_wake
wait_until 30 share_over || true
places answer-woke
shot answer-woke
room_settles answer

# silent: the room's traffic dropped as the sleep begins, until the loss is told and the room has
# ended the lost session by itself.
logind_max_delay 5000
shared_live silent 00ff00
repaint_start
room_silent
at_sleep=$(frames_when_still)
sleep_begins
poll_until 60 has_slept || fail "the logind stand-in never slept (silent)"
check silent-slept "$(slept_how)"
places silent-asleep
logind_wake
# Every card until the loss is told, in order and once; whether one said the sleep ended the share.
slept_card="Your share ended because the computer went to sleep."
cards=() told_early=no
lost_told() { is_visible userDialog || is_state inactive; }
for ((stop = SECONDS + 120; SECONDS < stop; )); do
  lost_told && break
  value=$(card)
  [ "$value" = "$slept_card" ] && ! lost_told && told_early=yes
  append_changed cards "$value"
  nap 0.2
done
lost_told && check silent-lost yes || check silent-lost no
check silent-cards "$(joined "${cards[@]}")"
check silent-ended-before-the-end "$told_early"
check silent-lost-dialog "$(dialog_shown)"
shot silent-lost
room_settles silent
repaint_stop
room_heard
check silent-frames-after-sleep $(($(frames_now) - at_sleep))
is_visible userDialog && click userDialogRightButton

claims_end
