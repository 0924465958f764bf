#!/usr/bin/env bash
# A share asked for and answered, by every road a person uses, end to end: inside the network
# namespace the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real
# client against the Base Unit test peer "Test Room" (refusing every share with the code in
# <work>/refusal, 0 accepts; holding its answers to shares on the commands of <work>/commands). The
# room's side: frames counted and decoded on the peer's data-plane file, its SHARED lines balanced
# against UNSHARED, TAKEN OFF and ENDED WITH SESSION. Every place: the card, the header, the tray's
# tooltip, REST's state and shared source, the controls shown.
#  13  `PUT share "start"` that the room refuses at once (3003), again and again, the client and the
#      room on one processor and the client's REST threads last (so the room's answer is back before
#      the REST thread goes on): the refusal is told each time and still told a while later, never
#      "Starting"; nothing reaches the room.
#  14  Share while the room holds its answer, Stop: every place says the share is being stopped, and
#      Share is not offered, until the room answers; the late grant is taken back as it comes (nothing
#      of it shown, no frame); then Share again, shown once granted.
#  15  By keyboard: Tab to Share, Space, Space within the double-click interval (and Return, Return):
#      the second press is Share's, the share goes on; Space, then Space after longer than the
#      interval: a Stop, told as one.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_asked_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
passcode=""
mkdir -p "$4"
echo 0 >"$4/refusal"
claims_desk "$4" claims-asked-access-code salt-claims-1357 "$2" --refuse-share-file "$4/refusal"
claims_client "$client"
connect_room
card() { prop_text sessionStateText text; }

requests() { grep -c 'Sending request to put image on display' "$work/client.log"; }
# Any place says that the share starts (the card, the tooltip, REST's shared source).
starting_said() {
  [[ $(card) == Starting* ]] || [[ $(prop_text trayIcon toolTip) == *"starting to share"* ]] ||
    [ "$(prop_text sharedSource state)" = starting ]
}
refused_more() { [ "$(room_lines 'REFUSED ')" -gt "$1" ]; }
refusal_told() { [[ $(card) == "The room did not show your share"* ]]; }

# 13. `PUT share "start"` n times, each refused at once: told each time, and still told while every
# place is watched for a while (any "starting" then is a claim the room contradicts).
asked_refusals() { # row times
  local row=$1 i before asked shared frames_before
  refuse_with 3003
  # The client and the room take turns on one processor, the client's REST request threads last of
  # all: the room's refusal is back before the thread that carried the request takes its next step
  # (where a note of the request that came by another road than the core's would be taken).
  one_processor "$client_pid" "$peer_pid"
  check "$row-rest-threads-idle" "$(rest_threads "$client_pid" idle)"
  asked=$(requests) shared=$(room_lines 'SHARED ') frames_before=$(frames_now)
  for i in $(seq "$2"); do
    before=$(room_lines 'REFUSED ')
    curl -s -X PUT --data '"start"' "$rest/share" >/dev/null
    wait_until 30 refused_more "$before" || check "$row-$i-refused" no
    wait_until 15 refusal_told || true
    poll_until 3 starting_said && check "$row-$i-starting" "$(card)" || check "$row-$i-starting" none
    places "$row-$i"
  done
  shot "$row-refused"
  check "$row-requests" $(($(requests) - asked))
  check "$row-new-sources" $(($(room_lines 'SHARED ') - shared))
  check "$row-frames" $(($(frames_now) - frames_before))
  check "$row-shown" "$(shown_at_room)"
  rest_threads "$client_pid" normal >/dev/null
  every_processor "$client_pid" "$peer_pid"
  refuse_with 0
  # A window that still says the share starts (nothing would end it) is stopped, so that the next
  # rows start ready.
  if offered stopButton; then
    click stopButton # REST asked for these shares: no Share click to keep a pace after
    wait_until 15 is_visible shareButton || true
  fi
}

# 14. Share while the room holds its answer, Stop (by key: the pointer's click there would be the
# second click of Share): the share is being stopped until the room answers (its grant is taken back
# as it comes, nothing of it shown), and Share is offered only then; Share again, shown.
played() { [ "$(room_lines "PLAYED $1\$")" -ge "$2" ]; }
held() { [ "$(room_lines 'SHARE HELD')" -ge "$1" ]; }
grew() { [ "$(frames_now)" -gt "$1" ]; }
stop_during_grant() { # row
  local row=$1 frames_at shared unshared
  peer_command hold
  wait_until 15 played hold 1 || fail "the room does not hold its answers"
  root_paint 00ff00
  shared=$(room_lines 'SHARED ') unshared=$(room_lines 'UNSHARED ')
  click_share
  wait_until 30 held 1 || fail "no share asked for"
  places "$row-asked"
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  wait_until 10 focused stopButton || fail "Stop has no focus"
  frames_at=$(frames_now)
  keys Return
  wait_until 15 is_share_state stopping || check "$row-stopping" "no ($(shared_source))"
  # The room still holds the request: nothing to press but its answer.
  poll_until 3 is_visible shareButton && check "$row-stopping-share" shown
  places "$row-stopping"
  shot "$row-stopping"
  peer_command answer
  wait_until 15 played answer 1 || fail "the room did not answer"
  # The grant of the stopped request: the room hears it taken back at once.
  poll_until 15 nothing_shown_at_room
  check "$row-late-grant-shown" "$(shown_at_room)"
  check "$row-late-grant-taken-back" $(($(room_lines 'UNSHARED ') - unshared))
  wait_until 15 is_visible shareButton || check "$row-stopped-share" no
  poll_until 5 grew "$frames_at" && check "$row-late-grant-frames" "$(($(frames_now) - frames_at))" ||
    check "$row-late-grant-frames" 0
  places "$row-stopped"
  shot "$row-stopped"
  click_share
  wait_until 30 held 2 || fail "no second share asked for"
  places "$row-again"
  peer_command release
  wait_until 30 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
  room_shows "$row" 0 255 0
  places "$row-shared"
  check "$row-new-sources" $(($(room_lines 'SHARED ') - shared))
  check "$row-shown" "$(shown_at_room)"
  stop_share "$row-end"
}

# 15. A key twice on Share, `gap` ms apart: within the double-click interval the second press is
# Share's (the share goes on, one log line); longer, the second is Stop's.
# (Either road logs it: the second press of any double press on a view it changed, or Share's own.)
second_presses() {
  grep -c 'pressed .* ms after the key that started the share\|the second press of a double press, it does nothing' \
    "$work/client.log"
}
rounds=0
twice_on_share() { # row key gap-ms
  local row=$1 asked shared noted colour
  colours=(ff8000 0000ff 00ffff)
  colour=${colours[$((rounds % 3))]}
  rounds=$((rounds + 1))
  root_paint "$colour"
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  tab_to shareButton || fail "Tab does not reach Share"
  asked=$(requests) shared=$(room_lines 'SHARED ') noted=$(second_presses)
  keys_settled # a person's first press comes once the window takes keys
  if [ "$3" -lt 400 ]; then
    /usr/bin/python3 "$src/app/ui/tests/twice_apart.py" key "$2" "$3" # $3 ms apart by the server's stamps
    share_clicked
  else
    # The person's pace: the second press once the first has taken effect and the gap has passed.
    xdotool key "$2"
    wait_until 15 focused stopButton || check "$row-stop-focused" no
    nap "$(printf '%d.%03d' $(($3 / 1000)) $(($3 % 1000)))"
    xdotool key "$2"
    share_clicked_ms= # the second press was Stop's
  fi
  if [ "$3" -lt 400 ]; then
    wait_until 30 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
    poll_until 3 eval '! is_state sharing' && check "$row-kept" no || check "$row-kept" yes
    poll_until 30 room_last_is "$colour" 50 50 && check "room-$row" yes || check "room-$row" "no ($(colour_at 50 50))"
    check "$row-shown" "$(shown_at_room)"
  else
    wait_until 30 offered shareButton || true
    room_settles "$row"
  fi
  check "$row-requests" $(($(requests) - asked))
  check "$row-new-sources" $(($(room_lines 'SHARED ') - shared))
  check "$row-second-press-logged" $(($(second_presses) - noted))
  places "$row"
  shot "$row"
  [ "$3" -lt 400 ] && stop_share "$row-stopped"
  return 0
}

# 13. REST shares the room refuses at once.
asked_refusals 13 10

# 14. Stop while the room holds its answer, then Share.
stop_during_grant 14

# 15. Space (and Return) twice on Share.
client_window
twice_on_share 15-space space 250
twice_on_share 15-return Return 250
twice_on_share 15-slow space 1500

claims_end
