#!/usr/bin/env bash
# A sleep longer than the room's resume window, end to end: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the
# Base Unit test peer "Test Room" with a passcode, and a logind stand-in on a private system bus.
# Nothing shared, the machine sleeps; asleep (the client held, SIGSTOP, as a sleeping machine stands
# still) the room notices the silence, loses the connection and ends the session once its 15 s
# resume window is over; then the machine wakes. From the wake on the window says that the room
# ended the session, never that the passcode keeps it connected; the passcode typed connects as a
# new session. Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_sleep_long_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
passcode=0815
claims_desk "$4" claims-long-access-code salt-claims-3197 "$2"
claims_client_with_logind "$client"

card() { prop_text sessionStateText text; }
note() { prop_text passcodeNote text; }
# A prompt of a new session: not the resumed session's (whose shared source says "passcode").
new_session_asked() { passcode_asked && [ "$(prop_text sharedSource state)" != passcode ]; }

started=$(room_lines 'SESSION STARTED ')
ended=$(room_lines 'SESSION ENDED ')
logind_sleep long
kill -STOP "$client_pid"
asleep_at=$SECONDS
poll_until 90 room_more 'SESSION ENDED ' "$ended" && check long-room-ended yes || check long-room-ended no
check long-room-end "$(grep '^SESSION ENDED ' "$work/peer.log" | tail -n1)"
# The length of the sleep, not a wait for a condition: at least 40 s, longer than the room's longest
# time to notice a silence (14 s) and its resume window (15 s) together, so that a client counting
# the room's window from when it last heard the room knows at the wake that it is over.
[ $((SECONDS - asleep_at)) -lt 40 ] && nap $((40 - (SECONDS - asleep_at)))
kill -CONT "$client_pid"
logind_wake
# Every card and prompt note from the wake until a new session's prompt, in order and once.
cards=() notes=()
for ((stop = SECONDS + 60; SECONDS < stop; )); do
  new_session_asked && break
  append_changed cards "$(card)"
  passcode_asked && append_changed notes "$(note)"
  nap 0.2
done
new_session_asked && check long-new-asked yes || check long-new-asked no
check long-woke-cards "$(joined "${cards[@]}")"
check long-woke-notes "$(joined "${notes[@]}")"
places long-asked
check long-asked-note "$(note)"
shot long-asked
type_passcode
wait_until 60 is_text sessionStateText text "Connected and ready to share" && check long-ready yes \
  || check long-ready "no ($(card))"
places long-ready
check long-new-sessions $(($(room_lines 'SESSION STARTED ') - started))

claims_end
