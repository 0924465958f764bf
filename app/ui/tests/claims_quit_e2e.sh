#!/usr/bin/env bash
# Quit quits, by every road and at every moment, end to end: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the
# Base Unit test peer "Test Room" with a passcode. Each row starts the client, brings it to its
# moment, asks it to quit by one road (e2e_claims.sh's quit_by: keys, window, tray, x, rest) and
# checks that the process ends by its own exit, then that the room shows nothing and that nothing
# shown was left to the room's own end of the session.
#  start-held-x    the client held (SIGSTOP) the moment its command server exists (before its QML
#                  and its REST server), a second start with -X, the client let go.
#  start-rest      REST's exit the moment REST accepts a connection.
#  missing-x       XDG_RUNTIME_DIR names a folder that does not exist yet (the first start after su
#                  or runuser): the client shares, a second start with -X: it ends, and the room
#                  gets the share back from the client.
#  connecting-<road>  while the connection is being made (the room held, SIGSTOP).
#  passcode-<road>    at the room's passcode prompt.
#  sharing-<road>  while the screen is shared; paused-<road>  while the share is paused.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_quit_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
# A leading zero: the client logs counts and durations, never a number with one.
passcode=0742
claims_desk "$4" claims-quit-access-code salt-claims-5791 "$2"
runtime=$XDG_RUNTIME_DIR

ended_before=0
row_begins() { ended_before=$(room_lines 'ENDED WITH SESSION '); }
# The goodbye: the room's end of the session the row's Quit or Disconnect ended, counted from the
# moment the road's last step returned (the answer clicked, -X or REST's request answered):
# <row>-goodbye how it ended ("client disconnected": the client's "protocol.disconnect" reached it),
# <row>-goodbye-within-2s, and <row>-interrupted the interruptions the room saw meanwhile (none: it
# never took the client for a dropped laptop).
goodbye_begins() {
  goodbye_sessions=$(room_lines 'SESSION ENDED ')
  goodbye_interrupted=$(room_lines 'SESSION INTERRUPTED ')
}
goodbye_pressed() { goodbye_ms=$(date +%s%3N); }
goodbye_heard() { # row
  local ms
  if poll_until 30 room_more 'SESSION ENDED ' "$goodbye_sessions"; then
    ms=$(($(date +%s%3N) - goodbye_ms))
    check "$1-goodbye" "$(cat "$work"/peer*.log | grep '^SESSION ENDED ' | tail -n1 | cut -d' ' -f4-)"
    [ "$ms" -le 2000 ] && check "$1-goodbye-within-2s" yes || check "$1-goodbye-within-2s" "no ($ms ms)"
  else
    check "$1-goodbye" "none within 30 s"
  fi
  check "$1-interrupted" $(($(room_lines 'SESSION INTERRUPTED ') - goodbye_interrupted))
}

# -X while the client is still starting: held the moment its command server listens.
row=start-held-x
row_begins
server="$runtime/lumaportalclient#3IpC"
rm -f "$server" # no client runs: a socket file left is an earlier run's
e2e_client setsid "$client" -p "$code" -enablelogging -debuglogging -consolelogging
stop=$((SECONDS + 60))
until [ -S "$server" ] || [ $SECONDS -ge $stop ] || ended "$client_pid"; do :; done
kill -STOP "$client_pid"
[ -S "$server" ] || fail "the client made no command server"
client_has "Starting event loop." && check "$row-loop-started" yes || check "$row-loop-started" no
client_has "RestServer started." && check "$row-rest-started" yes || check "$row-rest-started" no
# The second start forwards into the held client's socket and ends; then the client goes on.
quit_by "$row" x
kill -CONT "$client_pid"
quit_ends "$row" "$ended_before"

# REST's exit the moment REST takes a connection.
row=start-rest
row_begins
e2e_client setsid "$client" -p "$code" -enablelogging -debuglogging -consolelogging
rest_open() { { exec {probe_fd}<>"/dev/tcp/127.0.0.1/4003"; } 2>/dev/null && exec {probe_fd}>&-; }
poll_until 60 rest_open || fail "REST never listened"
quit_by "$row" rest
quit_ends "$row" "$ended_before"

# The runtime folder does not exist yet: the client made it (as the desktop's libraries would),
# so the second start finds it; the share is taken back by the client.
row=missing-x
row_begins
export XDG_RUNTIME_DIR="$work/not-made/user/run"
claims_client "$client"
connect_room
share_screen "$row" ff0000
# On a desktop the sound server's and D-Bus's libraries make the folder during the first start;
# here nothing does, so the row makes it as they would before the second start.
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
unshared_before=$(room_lines 'UNSHARED ')
quit_by "$row" x
quit_ends "$row" "$ended_before"
check "$row-taken-back" $(($(room_lines 'UNSHARED ') - unshared_before))
export XDG_RUNTIME_DIR="$runtime"

# While the connection is being made: the room held, the client connecting.
for road in keys tray x rest; do
  row=connecting-$road
  row_begins
  claims_client "$client"
  kill -STOP "$peer_pid"
  curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
  wait_until 30 is_state connecting && check "$row-state" connecting || check "$row-state" "$(state)"
  quit_by "$row" "$road"
  quit_ends "$row" "$ended_before"
  kill -CONT "$peer_pid"
done

# At the room's passcode prompt.
for road in keys tray x rest; do
  row=passcode-$road
  row_begins
  claims_client "$client"
  curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
  wait_until 60 passcode_asked && check "$row-asked" yes || check "$row-asked" no
  quit_by "$row" "$road"
  quit_ends "$row" "$ended_before"
done

# While sharing, and while the share is paused.
for moment in sharing paused; do
  for road in keys window tray x rest; do
    row=$moment-$road
    row_begins
    claims_client "$client"
    connect_room
    share_screen "$row" ff0000
    [ "$moment" = paused ] && pause_now "$row" rest
    shot "$row"
    goodbye_begins
    quit_by "$row" "$road"
    goodbye_pressed
    goodbye_heard "$row"
    quit_ends "$row" "$ended_before"
  done
done

# Disconnect while sharing, from the window and over REST: the room hears the goodbye; the client
# says it is not connected only after (its state when the room had ended the session).
for road in window rest; do
  row=disconnect-$road
  row_begins
  claims_client "$client"
  connect_room
  share_screen "$row" ff0000
  goodbye_begins
  if [ "$road" = window ]; then
    click disconnectButton
    poll_until 10 eval 'is_visible userDialog || is_state inactive'
    is_visible userDialog && check "$row-question" "$(prop_text userDialog text)" && click userDialogRightButton
  else
    curl -s -X PUT "$rest/disconnect" >/dev/null
  fi
  goodbye_pressed
  goodbye_heard "$row"
  wait_until 30 is_state inactive && check "$row-state" inactive || check "$row-state" "$(state)"
  room_settles "$row"
  check "$row-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - ended_before))
  quit_by "$row" rest
  quit_ends "$row-quit" "$ended_before"
done

# A room that does not read (held, SIGSTOP) while the client quits: the client still ends within
# its bounds (the take-back's 2 s, no second wait for the goodbye), <row>-ended-ms from REST's exit.
row=held-rest
row_begins
claims_client "$client"
connect_room
share_screen "$row" ff0000
kill -STOP "$peer_pid"
goodbye_pressed
quit_by "$row" rest
poll_until 30 ended "$client_pid"
check "$row-ended-ms" $(($(date +%s%3N) - goodbye_ms))
kill -CONT "$peer_pid"
quit_ends "$row" "$ended_before"
room_report end
claims_qml_warnings
echo "DONE"
