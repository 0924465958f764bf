#!/usr/bin/env bash
# The meeting integration's share (REST `POST hostFlow/startPeople?sourceID=<window>`) and the verbs
# REST has while a share is being stopped, end to end: inside the network namespace the caller made
# (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the Base
# Unit test peer "Test Room" (a room that shows one content), the root painted blue and the window
# "Magenta sheet" of the window peer at the top left, clear of the picture's centre.
#   ready     startPeople with the window's id while ready: every place tells the window's share, the
#             room shows the window (its picture's centre magenta, not the blue desktop), Quit asks
#             (Escape keeps it); Stop ends it at the room; startPeople again, stopPeople ends it
#   stopping  the screen shared, the room holding its answer to the take-back ("hold-takeback"), Stop:
#             startPeople is refused (409, nothing new at the room); the room's answer ends Stopping,
#             and startPeople then shares the window
#   verbs     the same Stopping: REST's `PUT share` "pause", "resume" and "stop" answer 409 with a
#             sentence and change nothing; the answer ends Stopping
#   held      the same Stopping past the bound the client gives a room's answer: the card, REST's
#             shareStatus say so and what the person can do; Disconnect (asked, answered) ends the
#             share at the room
#   mixing    (alone, named first: a room that mixes a second content, "TK-9") the screen shared,
#             startPeople puts the window beside it in the same picture (no second source at the
#             room); Stop takes both back: the room answers, and the window is ready again
# The meeting's stop and the verbs that cannot act (a run of their own: any of these, in this order):
#   nothing   ready, nothing shared: stopPeople answers 409 with a sentence, nothing changes
#   second    a second start with `-shareapp -sourceID <window>`, `-starthostflow -sourceID <window>`,
#             `-F`: exit code 0, one sentence on stderr, a line in the running client's log, nothing
#             new at the room
#   over      the screen shared over REST, startPeople puts the meeting's window in its place; then
#             stopPeople takes it off the room within 5 s
#   switched  the meeting's window shared, the person's Choose switches to the screen; stopPeople
#             answers 409 with a sentence, the person's share stays at the room
#   fullscreen a window shared (POST shareApp): `PUT share "fullscreen"` answers 409 naming the window,
#             the room keeps the window
#   meeting_stopping  the screen shared and taken back, the room holding its answer: stopPeople 409,
#             nothing more is taken back; the answer ends Stopping
# The room's side: its SHARED lines balanced against UNSHARED, TAKEN OFF and ENDED WITH SESSION; its
# frames decoded. Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_hostflow_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> [rows...]
# (rows: every one, in this order, unless named)
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
rows=("${@:5}")
[ ${#rows[@]} -gt 0 ] || rows=(ready stopping verbs held)
passcode=""
# The mixing row's room mixes a second content beside the share (a TK-9, the meeting's window on the
# picture beside what is shared).
room_kind=()
[ "${rows[0]}" = mixing ] && room_kind=(--product TK-9)
claims_desk "$4" claims-hostflow-access-code salt-claims-7391 "$2" "${room_kind[@]}"
windows magenta plain "Magenta sheet" 60 90 520 380 ff00ff
claims_client "$client"
connect_room
xsetroot -solid '#0000ff'

# A REST request: <row>-status (HTTP) and <row>-body (its body on one line).
rest_call() { # row method route [body]
  local status
  status=$(curl -s -o "$work/rest.body" -w '%{http_code}' -X "$2" ${4:+--data "$4"} "$rest/$3")
  check "$1-status" "$status"
  check "$1-body" "$(tr -d '\n\t' <"$work/rest.body")"
}
start_people() { rest_call "$1" POST "hostFlow/startPeople?sourceID=$win_magenta"; share_clicked; }
# Sources the room was asked to show since the count given, once a share asked for would be there.
new_sources() { # row shared-before
  poll_until 3 room_more 'SHARED ' "$2"
  check "$1-new-sources" $(($(room_lines 'SHARED ') - $2))
}
sharing_now() { # row
  wait_until 30 is_state sharing && check "$1-sharing" yes || check "$1-sharing" "no ($(state))"
}
# The screen shared by Share, then taken back by Stop with the room holding its answer.
stopping_now() { # row
  click_share
  sharing_now "$1-share"
  hold_takebacks
  click_stop "$1"
  wait_until 15 is_share_state stopping && check "$1-stopping" yes || check "$1-stopping" "no ($(shared_source))"
}
# The room answers the take-back: Share comes back (REST's canShare) within 15 s.
answered_now() { # row
  answer_takeback
  wait_until 15 is_prop shareStatus canShare true && check "$1-can-share" yes || check "$1-can-share" no
  places "$1-answered"
}

# ready: the meeting's window shared while ready, told, asked about, stopped.
ready_row() {
row=ready
shared=$(room_lines 'SHARED ')
unshared=$(room_lines 'UNSHARED ')
start_people "$row"
sharing_now "$row"
room_shows "$row" 255 0 255
places "$row"
check "$row-can-share" "$(prop shareStatus canShare)"
# Ctrl+Q where nothing is told of a share quits at once: asked only where the client says it shares.
if is_state sharing; then quit_question "$row-quit"; else check "$row-quit" "not sharing"; fi
shot "$row"
if offered stopButton; then
  click_stop "$row"
  check "$row-stop" yes
else
  check "$row-stop" "no Stop"
  curl -s -X POST "$rest/hostFlow/stopPeople" >/dev/null
fi
room_settles "$row"
check "$row-unshared" $(($(room_lines 'UNSHARED ') - unshared))
places "$row-stopped"
# Again, ended by the host flow's own stop.
start_people "$row-again"
sharing_now "$row-again"
unshared=$(room_lines 'UNSHARED ')
rest_call "$row-stop-people" POST hostFlow/stopPeople
room_settles "$row-stop-people"
check "$row-stop-people-unshared" $(($(room_lines 'UNSHARED ') - unshared))
wait_until 15 is_prop shareStatus canShare true || true
places "$row-stop-people"

}

# stopping: refused while the room holds its answer; the answer ends Stopping.
stopping_row() {
row=stopping
stopping_now "$row"
shared=$(room_lines 'SHARED ')
start_people "$row-start"
check "$row-start-state" "$(prop_text sharedSource state)"
new_sources "$row-start" "$shared"
answered_now "$row"
shared=$(room_lines 'SHARED ')
start_people "$row-after"
sharing_now "$row-after"
room_shows "$row-after" 255 0 255
places "$row-after"
new_sources "$row-after" "$shared"
click_stop "$row-after"
answer_takeback # the room still holds its answers
room_settles "$row-after"
wait_until 15 is_prop shareStatus canShare true || true

}

# verbs: pause, resume and stop over REST while Stopping.
verbs_row() {
row=verbs
stopping_now "$row"
unshared=$(room_lines 'UNSHARED ')
for verb in pause resume stop; do
  rest_call "$row-$verb" PUT share "\"$verb\""
  check "$row-$verb-state" "$(prop_text sharedSource state)"
done
check "$row-takebacks" $(($(room_lines 'UNSHARED ') - unshared))
answered_now "$row"

}

# held: the room holds its answer past the client's bound; Disconnect ends the share there.
held_row() {
row=held
stopping_now "$row"
wait_until 40 is_prop shareStatus takeBackOverdue true && check "$row-overdue" yes || check "$row-overdue" no
places "$row"
check "$row-can-share" "$(prop shareStatus canShare)"
rest_call "$row-start" PUT share '"start"'
shot "$row"
unshared=$(room_lines 'UNSHARED ')
sessions=$(room_lines 'SESSION ENDED ')
click disconnectButton
dialog_parts "$row-disconnect"
answered=$SECONDS
is_visible userDialog && click userDialogRightButton
wait_until 30 is_state inactive && check "$row-disconnected" yes || check "$row-disconnected" "no ($(state))"
room_end_seconds "$row" "$sessions"
room_session_end "$row" "$unshared"
room_settles "$row"
}

# mixing: the meeting's window beside a share; Stop takes the whole picture back.
mixing_row() {
row=mixing
click_share
sharing_now "$row"
shared=$(room_lines 'SHARED ')
unshared=$(room_lines 'UNSHARED ')
start_people "$row-people"
poll_until 3 room_more 'SHARED ' "$shared"
check "$row-people-new-sources" $(($(room_lines 'SHARED ') - shared))
places "$row-people"
shot "$row-people"
click_stop "$row"
wait_until 15 is_prop shareStatus canShare true && check "$row-can-share" yes || check "$row-can-share" no
places "$row-stopped"
room_settles "$row"
check "$row-unshared" $(($(room_lines 'UNSHARED ') - unshared))
}

# nothing: the meeting's stop with nothing shared.
nothing_row() {
row=nothing
rest_call "$row-stop-people" POST hostFlow/stopPeople
check "$row-state" "$(prop_text sharedSource state)"
check "$row-can-share" "$(prop shareStatus canShare)"
}

# second: a second start with the commands the running client does not take from another start.
second_row() {
local name exit_code shared lines
for name in shareapp starthostflow F; do
  row=second-$name
  shared=$(room_lines 'SHARED ')
  lines=$(grep -c 'from the command line is not run' "$work/client.log")
  case $name in
  F) timeout 60 "$client" -F 2>"$work/second.err" >/dev/null; exit_code=$? ;;
  *) timeout 60 "$client" "-$name" -sourceID "$win_magenta" 2>"$work/second.err" >/dev/null; exit_code=$? ;;
  esac
  check "$row-exit" "$exit_code"
  check "$row-stderr" "$(tr '\n' ' ' <"$work/second.err" | sed 's/ *$//')"
  poll_until 5 eval '[ "$(grep -c "from the command line is not run" "$work/client.log")" -gt "$lines" ]' || true
  check "$row-logged" "$(($(grep -c 'from the command line is not run' "$work/client.log") - lines))"
  new_sources "$row" "$shared"
  check "$row-state" "$(prop_text sharedSource state)"
done
}

# A row that starts from ready: a share an earlier row left going (a client that did not end it) is
# stopped first.
ready_first() {
  is_prop shareStatus canShare true && return
  curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
  wait_until 30 is_prop shareStatus canShare true || fail "$row: not ready to share"
  room_settles "$row-before"
}

# over: the meeting's window in the place of the screen shared over REST; its stop takes it off.
over_row() {
row=over
rest_call "$row-start" PUT share '"start"'
share_clicked
sharing_now "$row"
room_shows "$row-screen" 0 0 255
start_people "$row-people"
room_shows "$row-window" 255 0 255
places "$row-window"
rest_call "$row-stop-people" POST hostFlow/stopPeople
poll_until 5 nothing_shown_at_room && check "$row-off-in-5s" yes || check "$row-off-in-5s" "no ($(shown_at_room) shown)"
room_settles "$row"
wait_until 15 is_prop shareStatus canShare true || true
places "$row-stopped"
}

# switched: the meeting's window shared, then the person's Choose shows the screen instead: the
# meeting's stop leaves the person's share alone.
switched_row() {
row=switched
ready_first
start_people "$row-people"
sharing_now "$row"
room_shows "$row-window" 255 0 255
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker"
local tile=""
for id in 0 1 2 3; do shows "screenTile$id" && { tile=screenTile$id; break; }; done
[ -n "$tile" ] || fail "no screen in the picker"
click "$tile"
room_shows "$row-screen" 0 0 255
places "$row-screen"
local unshared
unshared=$(room_lines 'UNSHARED ')
rest_call "$row-stop-people" POST hostFlow/stopPeople
poll_until 5 room_more 'UNSHARED ' "$unshared" && check "$row-kept" no || check "$row-kept" yes
room_shows "$row-still" 0 0 255
places "$row-after"
offered stopButton && click_stop "$row" # (a client whose stopPeople ended it shows none)
room_settles "$row"
wait_until 15 is_prop shareStatus canShare true || true
}

# fullscreen: a window shared over REST; "fullscreen" cannot share anything more and says so.
fullscreen_row() {
row=fullscreen
ready_first
rest_call "$row-app" POST "shareApp?sourceID=$win_magenta"
share_clicked
sharing_now "$row"
room_shows "$row-window" 255 0 255
local shared
shared=$(room_lines 'SHARED ')
rest_call "$row-put" PUT share '"fullscreen"'
new_sources "$row-put" "$shared"
room_shows "$row-still" 255 0 255
places "$row-after"
offered stopButton && click_stop "$row"
room_settles "$row"
wait_until 15 is_prop shareStatus canShare true || true
}

# stopping (of the meeting rows): the meeting's stop while the screen's share is being stopped.
meeting_stopping_row() {
row=meeting-stopping
ready_first
stopping_now "$row"
local unshared
unshared=$(room_lines 'UNSHARED ')
rest_call "$row-stop-people" POST hostFlow/stopPeople
check "$row-state" "$(prop_text sharedSource state)"
check "$row-takebacks" $(($(room_lines 'UNSHARED ') - unshared))
answered_now "$row"
}

for r in "${rows[@]}"; do "${r}_row"; done
peer_command release
claims_end
