#!/usr/bin/env bash
# Share pressed twice before the room answers, end to end: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the
# Base Unit test peer "Test Room", which answers each share 1.5 s after it was asked. A double click
# on Share (xdotool, 30 ms and 200 ms between the clicks): the room is told of one source and gets
# its frames, the share goes on, every place names one share; then Stop takes it back. Again, then
# Disconnect; again, then Quit: the room shows nothing after each. Last, against a room that answers
# at once, the same double clicks: the share goes on. The room's side: frames decoded on the peer's
# data-plane file, its SHARED lines balanced against UNSHARED, TAKEN OFF and ENDED WITH SESSION.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_double_click_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
passcode=""
claims_desk "$4" claims-double-access-code salt-claims-3579 "$2" --share-reply-delay-ms 1500
claims_client "$client"
connect_room

# What the client asked of the room and what the room answered, in this client's and this peer's
# logs: every request answered (shared or refused).
requests() { grep -c 'Sending request to put image on display' "$work/client.log"; }
answers() { grep -c '^\(SHARED\|REFUSED\) ' "$work/peer.log"; }
all_answered() { [ $(($(answers) - answers_before)) -ge $(($(requests) - requests_before)) ]; }
double_click_share() { # gap-ms: both clicks where Share shows
  local r
  keys_settled # a person's first click comes once Share takes clicks (back a moment ago, it does not)
  r=($(rect shareButton))
  [ ${#r[@]} -eq 4 ] || fail "Share does not show"
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2))
  /usr/bin/python3 "$src/app/ui/tests/twice_apart.py" button 1 "$1" # $1 ms apart by the server's stamps
  share_clicked
}
colours=(00ff00 0000ff ff8000 00ffff ff00ff ffff00 808080 ffffff 804000 008080)
rounds=0
# A double click on Share: one source told to the room, its frames, the share kept, every place
# naming one share.
double_share() { # row gap-ms
  local row=$1 shared
  shared=$(room_lines 'SHARED ')
  requests_before=$(requests) answers_before=$(answers)
  double_click_share "$2"
  wait_until 30 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
  wait_until 20 all_answered || true
  poll_until 5 eval '! is_state sharing' && check "$row-kept" no || check "$row-kept" yes
  check "$row-requests" $(($(requests) - requests_before))
  check "$row-new-sources" $(($(room_lines 'SHARED ') - shared))
  check "$row-shown" "$(shown_at_room)"
  local c=${colours[$((rounds % ${#colours[@]}))]}
  rounds=$((rounds + 1))
  xsetroot -solid "#$c"
  poll_until 30 room_last_is "$c" 50 50 && check "room-$row" yes || check "room-$row" "no ($(colour_at 50 50))"
  places "$row"
  shot "$row"
}

for gap in 30 200; do
  double_share "8-$gap" "$gap"
  stop_share "8-$gap-stopped"
  places "8-$gap-stopped"
  double_share "8-$gap-disconnect" "$gap"
  disconnect_client "8-$gap-disconnected"
  connect_room
  double_share "8-$gap-quit" "$gap"
  quit_client "8-$gap-quit"
  claims_client "$client"
  connect_room
done

# A room that answers at once: a double click still shares.
e2e_exit_client
kill "$peer_pid"
poll_until 30 ended "$peer_pid"
peer_args=(--address 127.0.0.1 --port 6542 --room "Test Room" --data-plane "$work/received.h264" --command-file "$work/commands")
peer_again
mv "$work/client.log" "$work/client-delayed.log"
claims_client "$client"
connect_room
for gap in 30 200; do
  double_share "8-$gap-at-once" "$gap"
  stop_share "8-$gap-at-once-stopped"
done
e2e_exit_client
room_settles end
room_report end
claims_qml_warnings
echo "DONE"
