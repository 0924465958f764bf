#!/usr/bin/env bash
# A key acts on what the person sees, end to end: inside the network namespace the caller made
# (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the Base
# Unit test peer "Test Room", keys by xdotool at a person's pace (keys_now: no wait for anything).
# The focus never stays on a control whose action changed under it, and a control that shows ready
# with the focus takes the key. Mode "open" (a room without a passcode):
#   again-<every>-<key>-<hold>   Stop by Return, the room holding its answer <hold> s; the person
#                                presses <key> every <every> s on the greyed "Stopping the share"
#                                until 3 s after the answer: no new SHARED within 10 s of the answer,
#                                the focus on the card
#   question-<how>-<key>-<after> Stop, the room holding its answer, Ctrl+Q; the room answers under
#                                "Quit Lumaportal?"; Escape or a click on Cancel, then <key> <after>
#                                s later: no new SHARED, still connected, the focus on the card
#   resumed-open                 the focus on Stop, the room drops the control connection, the session
#                                resumes: Return 0.3 s and Space 1 s after it is back: the share still
#                                at the room, the focus on the card; Tab to Disconnect, Return: ended
#   resumed-disconnect           the person tabs to Disconnect while the session resumes (the room
#                                held meanwhile): back, the
#                                focus stays there, and Return disconnects
#   second-start                 the focus on the card, the program started a second time with no
#                                arguments (the window shown): the focus stays on the card
# Mode "passcode" (the room asks for one):
#   road-<after>                 by keys alone: the address, Return, the passcode, Return; Return
#                                <after> s after the ready view (and no sooner than 0.6 s after the
#                                passcode's Return: sooner is a double press of it): it shares (or
#                                Share showed that it was not ready, and the next Return shares)
#   refused                      an address where no room answers: "Could not connect" comes by
#                                itself, its buttons greyed with the bar running down (shot); Escape
#                                then is held and logged; once it shows ready, Escape closes it
#   resumed-passcode             the room drops the connection: its prompt comes by itself, held and
#                                showing it (shot); the passcode typed, Return; Return 0.3 s and
#                                Space 1 s later: the share still at the room, the focus on the card;
#                                Tab to Disconnect, Return: ended
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_keys_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> open|passcode
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
mode=$5
passcode=""
[ "$mode" = passcode ] && passcode=4826
# The rows that press and read inside a prompt's moment without keys (refused, resumed-passcode)
# lengthen it to 6 s, so that they land inside it however busy the machine is (the room's 15 s
# to resume bound it: the passcode goes once the moment is over).
[ "$mode" = passcode ] && export LUMA_KEY_HOLD_MS=6000
claims_desk "$4" claims-keys-access-code salt-claims-9143 "$2"
claims_client "$client"

activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
focus_now() { prop mainView focusedControl; }
now_ms() { date +%s%3N; }
# Naps until <ms> after the epoch millisecond <from>.
nap_until() { # from-ms after-ms
  local left=$(($1 + $2 - $(now_ms)))
  [ "$left" -le 0 ] || nap "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}
shares_now() { room_lines 'SHARED '; }
unshares_now() { room_lines 'UNSHARED '; }
# When the client's window last turned to the phase (its log's "[ShareStatus] <phase>" line), in
# epoch ms: the rows time the person's keys from what the window showed, not from when REST told it.
phase_shown_ms() { # phase
  local at
  at=$(grep -F "[ShareStatus] $1" "$work/client.log" | grep -v "share request" | tail -n 1 | cut -f2 | cut -d' ' -f2,3)
  [ -n "$at" ] && date -d "$at" +%s%3N || now_ms
}
greyed_presses() { grep -c "pressed while greyed out" "$work/client.log"; }
held_keys() { grep -c "right after a change the person did not make" "$work/client.log"; }
# A new SHARED line within <seconds> of now (polled; none is the expected answer).
shared_within() { # seconds shares-before
  poll_until "$1" room_more 'SHARED ' "$2"
}
connected() { is_state "ready to share" || is_state sharing; }
# The control shows that it takes no key yet: greyed out, or its keys held with the bar that runs
# down along its foot (a hold that does not show counts as none).
shows_not_ready() { # control: read at one moment
  local v
  read_window
  mapfile -d '' -t v < <(window_values "$1" pressable "$1" keysHeld "$1" holdLeft "$1" guardHolds)
  [ "${v[0]:-}" = false ] && return 0
  [ "${v[3]:-}" = true ] && return 0 # drawn not ready just after the person's own press
  [ "${v[1]:-}" = true ] && [ -n "${v[2]:-}" ] && [ "${v[2]:-}" != 0 ]
}
# A share the row did not mean (a key that shared) taken back over REST, the room's held answer
# sent, so that the next row starts ready.
take_back_unmeant() { # row
  is_share_state none && return 0
  check "$1-left-over" "$(prop_text sharedSource state)"
  is_share_state stopping || curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
  wait_until 15 is_share_state stopping || true
  answer_takeback
  wait_until 15 is_share_state none || true
}
# The screen shared by a click on Share, the room showing it; the focus left on Stop.
share_now() { # row rrggbb
  share_screen "$1" "$2"
  wait_until 10 eval '[ "$(focus_now)" = stopButton ]' || true
}

# --- Mode open ---
# Stop by Return, then the same key pressed again and again at <every> s while the room holds its
# answer <hold> s, and 3 s past the answer.
stop_pressed_again() { # every key hold
  local row="again-$1-$2-$3" presser before answered_at
  share_now "$row" 00ff00
  hold_takebacks
  activate
  pointer_pace "$row" # past the double-click interval of the click that shared
  keys_now Return
  share_clicked_ms=
  wait_until 15 is_share_state stopping && check "$row-stopping" yes || check "$row-stopping" "no ($(shared_source))"
  check "$row-stopping-focus" "$(focus_now)"
  before=$(shares_now)
  : >"$work/pressing"
  (
    while [ -e "$work/pressing" ]; do
      xdotool key "$2" >/dev/null 2>&1
      nap "$1"
    done
  ) &
  presser=$!
  nap "$3"
  answer_takeback
  answered_at=$(now_ms)
  nap_until "$answered_at" 3000
  rm -f "$work/pressing"
  wait "$presser" 2>/dev/null
  check "$row-answered-focus" "$(focus_now)"
  nap_until "$answered_at" 10000
  check "$row-new-shares" $(($(shares_now) - before))
  check "$row-state" "$(prop_text sharedSource state)"
  check "$row-greyed-logged" "$([ "$(greyed_presses)" -gt 0 ] && echo yes || echo no)"
  shot "$row"
  take_back_unmeant "$row"
  room_settles "$row"
}

# Stop, Ctrl+Q, the room answers under the question; Escape or Cancel; a key <after> s later.
question_settled() { # escape|cancel key after
  local row="question-$1-$2-$3" before answered_at
  share_now "$row" 0000ff
  hold_takebacks
  activate
  pointer_pace "$row"
  keys_now Return
  share_clicked_ms=
  wait_until 15 is_share_state stopping || check "$row-stopping" "no ($(shared_source))"
  activate
  xdotool key ctrl+q
  wait_until 10 is_visible userDialog || check "$row-asked" no
  answer_takeback
  wait_until 15 eval '! is_share_state stopping' || true
  check "$row-question" "$(prop_text userDialogTitle text) | $(prop_text userDialogText text)"
  before=$(shares_now)
  activate
  if [ "$1" = escape ]; then keys_now Escape; else click userDialogLeftButton; fi
  answered_at=$(now_ms)
  nap_until "$answered_at" "$(awk -v s="$3" 'BEGIN { printf "%d", s * 1000 }')"
  keys_now "$2"
  shared_within 3 "$before" || true
  check "$row-new-shares" $(($(shares_now) - before))
  check "$row-connected" "$(connected && echo yes || echo no)"
  check "$row-dialog" "$(visible userDialog)"
  check "$row-focus" "$(focus_now)"
  shot "$row"
  connected || { connect_room; }
  take_back_unmeant "$row"
  room_settles "$row"
}

# The room drops the control connection (or drops it and stops: "drop-stop"); the session resumes
# (a passcode typed where it asks). Back at <back_ms>.
resumed_back() { # row [drop|drop-stop]
  local unshared
  peer_command "${2:-drop}"
  wait_until 40 eval 'is_share_state resuming || is_share_state passcode' && check "$1-interrupted" yes \
    || check "$1-interrupted" "no ($(shared_source))"
}
after_resume_keys() { # row unshared-before
  nap_until "$back_ms" 300
  keys_now Return
  nap_until "$back_ms" 1000
  keys_now space
  poll_until 3 eval '! is_share_state sharing || room_more "UNSHARED " '"$2"
  check "$1-still-shared" "$(is_share_state sharing && ! room_more 'UNSHARED ' "$2" && echo yes || echo no)"
  check "$1-focus" "$(focus_now)"
  shot "$1"
}
disconnect_by_tab() { # row
  local ended
  ended=$(room_lines 'SESSION ENDED ')
  activate
  tab_to disconnectButton || check "$1-disconnect-focus" "$(focus_now)"
  keys_now Return
  wait_until 30 eval 'is_state inactive || is_visible userDialog' || true
  if is_visible userDialog; then # asked: the room still holds a share taken back (a key stopped it)
    check "$1-disconnected" "asked ($(prop_text userDialog kind))"
    wait_disconnected || true
  else
    check "$1-disconnected" "$(is_state inactive && echo yes || echo "no ($(state))")"
  fi
  poll_until 30 room_more 'SESSION ENDED ' "$ended"
  check "$1-room-ended" "$(room_more 'SESSION ENDED ' "$ended" && echo yes || echo no)"
}

if [ "$mode" = open ]; then
  connect_room
  for row in "0.5 Return 2" "1 space 5" "0.5 Return 12"; do
    # shellcheck disable=SC2086
    stop_pressed_again $row
  done
  for row in "escape Return 0.15" "cancel space 1" "escape space 1" "cancel Return 0.15"; do
    # shellcheck disable=SC2086
    question_settled $row
  done

  row=resumed-open
  share_now "$row" ff00ff
  unshared=$(unshares_now)
  resumed_back "$row"
  wait_until 40 is_share_state sharing || check "$row-back" "no ($(shared_source))"
  back_ms=$(now_ms)
  check "$row-back-focus" "$(focus_now)"
  activate
  after_resume_keys "$row" "$unshared"
  disconnect_by_tab "$row"

  row=resumed-disconnect
  connect_room
  share_now "$row" ffff00
  # The room held (it stops itself once it noticed the loss, before the client can be back) while
  # the person tabs, so that the session is still being resumed when the focus reaches Disconnect;
  # then let go: the session comes back.
  resumed_back "$row" drop-stop
  wait_until 30 peer_has STOPPED || check "$row-room-held" no
  activate
  tab_to disconnectButton || check "$row-tabbed" "$(focus_now)"
  check "$row-tabbed-while" "$(prop_text sharedSource state)"
  kill -CONT "$peer_pid"
  wait_until 40 is_share_state sharing || check "$row-back" "no ($(shared_source))"
  nap 1
  check "$row-back-focus" "$(focus_now)"
  ended=$(room_lines 'SESSION ENDED ')
  keys_now Return
  wait_until 30 is_state inactive && check "$row-disconnected" yes || check "$row-disconnected" "no ($(state))"
  poll_until 30 room_more 'SESSION ENDED ' "$ended"
  check "$row-room-ended" "$(room_more 'SESSION ENDED ' "$ended" && echo yes || echo no)"

  # second-start: the focus on the card (the share stopped over REST); a second start of the
  # program with no arguments shows the window: the focus stays on the card, never on Share.
  row=second-start
  connect_room
  share_now "$row" 00ffff
  curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
  wait_until 15 is_share_state none || check "$row-stopped" "no ($(shared_source))"
  poll_until 5 eval '[ "$(focus_now)" = sessionCard ]'
  check "$row-before" "$(focus_now)"
  "$client" >"$work/second-start.log" 2>&1
  check "$row-exit" "$?"
  poll_until 3 eval '[ "$(focus_now)" != sessionCard ]'
  check "$row-focus" "$(focus_now)"
else
  # road-<after>: the keyboard only, from the address field.
  for after in 0.3 0.7 2; do
    row=road-$after
    address_and_passcode_by_keys "$row"
    keys Return # a person's pace: no double press of the address's Return
    passcode_ms=$(now_ms)
    wait_until 30 eval 'is_state "ready to share" && is_visible shareButton' || fail "$row: not connected"
    ready_ms=$(phase_shown_ms Ready)
    before=$(shares_now)
    focus_at=$(focus_now)
    nap_until "$ready_ms" "$(awk -v s="$after" 'BEGIN { printf "%d", s * 1000 }')"
    nap_until "$passcode_ms" 600 # nor a double press of the passcode's Return (a room that answers at once)
    keys_now Return
    # (Later than meant where the machine told the ready view late: the delay as it was.) What the
    # person saw is read right after the key (REST's answers take a while on a busy machine).
    check "$row-key-after-ms" "$(($(now_ms) - ready_ms))"
    not_ready=$(shows_not_ready shareButton && echo yes || echo no)
    share_clicked
    if shared_within 5 "$before"; then
      outcome=shared
    elif [ "$not_ready" = yes ]; then
      keys_now Return
      shared_within 5 "$before" && outcome="held, shown, then shared" || outcome="held, shown, not shared"
    else
      outcome="swallowed"
      keys_now Return # as the person tries again
      shared_within 5 "$before" || true
    fi
    check "$row-focus" "$focus_at"
    check "$row-outcome" "$outcome"
    curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
    wait_until 15 eval '! is_share_state sharing && ! is_share_state starting && ! is_share_state stopping' || true
    room_settles "$row"
    curl -s -X PUT "$rest/disconnect" >/dev/null
    wait_until 30 is_state inactive || fail "$row: not disconnected"
  done

  # refused: no room at that address; "Could not connect" comes by itself.
  row=refused
  activate
  wait_until 10 eval '[ "$(focus_now)" = baseunitNameFieldInput ]' || check "$row-start-focus" "$(focus_now)"
  xdotool key --delay 60 ctrl+a BackSpace
  xdotool type --delay 60 127.0.0.3
  keys_now Return
  wait_until 60 is_visible userDialog || fail "$row: no dialog"
  held=$(held_keys)
  check "$row-held-shown" "$(shows_not_ready userDialogRightButton && echo yes || echo no)"
  import -window root "$work/shots/$row-not-ready.png"
  keys_now Escape
  check "$row-escape-held" "$(is_visible userDialog && [ "$(held_keys)" -gt "$held" ] && echo logged || echo no)"
  poll_until $(($(key_hold_s) + 5)) eval '! is_prop userDialogRightButton keysHeld true'
  check "$row-ready-shown" "$(is_prop userDialogRightButton keysHeld false && echo yes || echo no)"
  shot "$row-ready"
  keys_now Escape
  poll_until 5 eval '! is_visible userDialog'
  check "$row-closed" "$(is_visible userDialog && echo no || echo yes)"

  # resumed-passcode: the prompt comes by itself, held and showing it.
  row=resumed-passcode
  connect_room
  share_now "$row" ff00ff
  unshared=$(unshares_now)
  resumed_back "$row"
  wait_until 40 passcode_asked || fail "$row: no prompt"
  check "$row-held-shown" "$(shows_not_ready passcodeCancelButton && echo yes || echo no)"
  import -window root "$work/shots/$row-not-ready.png"
  activate
  click passcodeField
  xdotool type --delay 60 "$passcode"
  poll_until $(($(key_hold_s) + 5)) eval '! is_prop passcodeCancelButton keysHeld true'
  keys_now Return
  wait_until 30 eval '! passcode_asked' || check "$row-prompt-left" no
  back_ms=$(now_ms)
  after_resume_keys "$row" "$unshared"
  disconnect_by_tab "$row"
fi

e2e_exit_client
room_settles end
room_report end
claims_qml_warnings
echo "DONE"
