#!/usr/bin/env bash
# Shares the room refuses, then one it takes, end to end: inside the network namespace the caller
# made, on a 1920x1080 Xvfb with openbox, the real client against the Base Unit test peer, which
# refuses every share with the code in <work>/refusal (read again and again; 0 accepts). For each
# code given, the window's Share button pressed (over REST): the peer refuses it, and the script
# prints the session card's sentence, the state, whether a toast shows besides, the client's log
# line and the frames the peer received. Then the same session shares again with the room
# accepting: sharing, the card says so, and the room receives a decodable stream. Each check prints
# one "CHECK <name> <value>" line; a shot of the screen after each answer goes to <work>/shots.
#
#   share_refusal_e2e.sh <lumaportal> <baseunit_peer> <work folder> <code>...
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2
e2e_home "$3" refusal-e2e-access-code salt-e2e-3003 LARGE
shift 3
e2e_xvfb
e2e_openbox
xsetroot -solid '#ffff00'
echo "$1" >"$work/refusal"
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "Refusal Room" --data-plane "$work/received.h264" \
  --refuse-share-file "$work/refusal"
e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
e2e_connect
client_to_top_right # clear of the screen's centre, which the room shows

ready_text="Connected and ready to share"
# The frames the peer received (0 while it wrote none).
frames() {
  local n=""
  [ -s "$work/received.h264" ] && n=$(ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=nb_read_frames -of csv=p=0 "$work/received.h264" 2>/dev/null | tr -d '[:space:]')
  echo "${n:-0}"
}
has_frames() { [ "$(frames)" -ge "$1" ]; }
# The card's sentence; a quote in it comes escaped in the JSON answer.
card() {
  local text
  text=$(answer_match uiObject/sessionStateText/text '"text":"(([^"\\]|\\.)*)"')
  printf '%s' "${text//\\\"/\"}"
}
refused() { [ "$(grep -c '^REFUSED ' "$work/peer.log")" -ge "$1" ]; }
# The room answered share n: the peer refused it and the card says something new, not "ready".
told() { # count previous-card
  local now
  refused "$1" && is_state "ready to share" || return 1
  now=$(card)
  [ -n "$now" ] && [ "$now" != "$ready_text" ] && [ "$now" != "$2" ] && [[ $now != "You are sharing"* ]]
}
set_refusal() { # code: written whole at once, then taken by the peer
  echo "$1" >"$work/refusal.new" && mv "$work/refusal.new" "$work/refusal"
  wait_until 15 peer_has "REFUSING $1" || fail "the peer did not take the code $1"
}

check card-before "$(card)"
n=0 previous=""
for refusal in "$@"; do
  set_refusal "$refusal"
  n=$((n + 1))
  curl -s -X POST "$rest/uiAction/shareButton/clicked" >/dev/null
  wait_until 30 told "$n" "$previous" || true
  previous=$(card)
  check "card-$refusal" "$previous"
  check "state-$refusal" "$(state)"
  check "toast-$refusal" "$(visible toast)"
  check "share-button-$refusal" "$(prop shareButton visible)"
  check "log-$refusal" "$(grep -c "\[UIController::onIsNotOnDisplay\] the room did not show the share: code $refusal\$" "$work/client.log")"
  check "frames-$refusal" "$(frames)"
  shot "refused-$refusal"
done
check refused "$(grep -c '^REFUSED ' "$work/peer.log")"
check shared-while-refusing "$(grep -c '^SHARED ' "$work/peer.log")"
check frames-after-refusals "$(frames)"

# Again, the room taking it: the share is shown and its stream reaches the room.
set_refusal 0
curl -s -X POST "$rest/uiAction/shareButton/clicked" >/dev/null
wait_until 30 is_state sharing && check again-state sharing || check again-state "$(state)"
shared() { peer_has "SHARED shared-"; }
wait_until 15 shared && check again-shared yes || check again-shared no
is_card() { [ "$(card)" = "$1" ]; }
wait_until 15 is_card "You are sharing your screen" || true
check again-card "$(card)"
# The desktop stands still, so few pictures are sent: one that decodes is enough.
poll_until 60 has_frames 1 && check again-frames yes || check again-frames "no ($(frames))"
room_shows again 255 255 0
shot again
curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 30 is_state "ready to share" && check stopped-card "$(card)" || check stopped-card "still $(state)"
e2e_exit_client
qml_warnings
echo "DONE"
