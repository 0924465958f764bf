#!/usr/bin/env bash
# The computer going to sleep while a share starts, end to end: inside the network namespace the
# caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client
# against the Base Unit test peer "Test Room", which answers every share 3 s after it was asked, and
# a logind stand-in on a private system bus that sleeps once the delay locks are released (at most
# its maximum delay). Share clicked, the sleep before the room's grant: the room has granted the
# share and had it back (SHARED, then UNSHARED) before the machine sleeps; while it sleeps (the
# client held, until the room's grant was due) the room holds no source of it. Woken: Share shares
# again, Stop takes it back. Each check prints one "CHECK <name> <value>" line; shots land in
# <work>/shots.
#
#   claims_sleep_starting_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
claims_desk "$4" claims-starting-access-code salt-claims-9753 "$2" --share-reply-delay-ms 3000
logind_max_delay_ms=30000
claims_client_with_logind "$client"

starting() { [ "$(prop_text sharedSource state)" = starting ]; }

shared=$(room_lines 'SHARED ')
unshared=$(room_lines 'UNSHARED ')
paint ff0000
click shareButton
share_clicked_ms=$(date +%s%3N)
wait_until 30 starting && check starting-asked yes || check starting-asked "no ($(shared_source))"
poll_until 10 delay_held && check starting-delay-held yes || check starting-delay-held no
logind_sleep starting
check starting-at-sleep "SHARED $(($(room_lines 'SHARED ') - shared)) UNSHARED $(($(room_lines 'UNSHARED ') - unshared))"
# Asleep until the room's grant was due (or came earlier).
kill -STOP "$client_pid"
poll_until 30 room_more 'SHARED ' "$shared" && check starting-granted yes || check starting-granted no
check starting-asleep-shown "$(shown_at_room)"
kill -CONT "$client_pid"
logind_wake
wait_until 30 eval '! starting' || true
places starting-woke
shot starting-woke
room_settles starting-woke

# Woken, Share shares once more and Stop takes it back.
if offered shareButton; then
  share_screen starting-again 00ff00
else
  check room-starting-again "no (no Share)"
fi
stop_share starting-again

claims_end
