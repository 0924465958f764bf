#!/usr/bin/env bash
# Nothing shares that the person did not start, end to end: inside the network namespace the caller
# made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the
# Base Unit test peer "Test Room". A question the person opened stays while the room answers under
# it, and the person's key does what the question's button says; a change from the room never puts
# the focus on Share, and a key right after one shares nothing. Keys are pressed at once
# (keys_now), as a person who did not read the change would. Each row starts a new client:
#   quit-answered         Stop with the room holding its answer, Ctrl+Q; the room answers under the
#                         question; Return at once quits (and shares nothing)
#   disconnect-answered   the same with Disconnect, Space at once: disconnected
#   disconnect-click      the same, a click where Disconnect stands: disconnected
#   tray-quit-answered    the tray's Quit, the room answers, Return at once: quits
#   takeoff-quit          a share going, Ctrl+Q ("Stop sharing and quit?"), the room takes it off
#                         its display: the question stays and says so, Return quits
#   takeoff-focus         Stop has the focus, the room takes the share off: the focus rests on the
#                         card; Return and Space at once share nothing; Tab then Return at once
#                         share (Share shows ready with the focus: the person's key acts)
#   lost-notice           the room gone while sharing: "Connection lost" comes, Return at once
#                         leaves it; Return at a person's pace answers it
# After each: the room's SHARED lines (no share the person did not start). Each check prints one
# "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_question_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
passcode=""
claims_desk "$4" claims-question-access-code salt-claims-7384 "$2"

activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
dialog_text() { prop_text userDialogText text; }
asked_state() { prop_text sharedSource state; }
row_begins() { # row rrggbb: a new client, connected, the screen shared
  claims_client "$client"
  connect_room
  share_screen "$1" "$2"
  shared=$(room_lines 'SHARED ')
}
row_ends() { # row
  [ -e "$work/client.log" ] && ! ended "$client_pid" && e2e_exit_client
  [ -e "$work/client.log" ] && mv "$work/client.log" "$work/client-$1.log"
}
# No share after the row's own: the room's SHARED lines a few seconds on.
nothing_new() { # row
  poll_until 3 room_more 'SHARED ' "$shared"
  check "$1-new-shares" $(($(room_lines 'SHARED ') - shared))
}
# Stop, the room holding its answer: the client waits in "stopping".
stopped_held() { # row
  hold_takebacks
  click_stop "$1"
  wait_until 15 is_share_state stopping && check "$1-stopping" yes || check "$1-stopping" "no ($(asked_state))"
}
# The room answers the take-back under the open question: it stays, and says so.
answered_under() { # row
  answer_takeback
  wait_until 15 eval '[ "$(asked_state)" != stopping ]' || true
  check "$1-shown-after-answer" "$(visible userDialog)"
  check "$1-text-after-answer" "$(dialog_text)"
  check "$1-focus-after-answer" "$(prop mainView focusedControl)"
  shot "$1-answered"
}
quits() { # row
  poll_until 15 ended "$client_pid" && check "$1-ended" yes || check "$1-ended" no
}
disconnects() { # row
  poll_until 15 is_state inactive && check "$1-after" "$(state)" || check "$1-after" "$(state)"
}

# quit-answered, disconnect-answered, disconnect-click, tray-quit-answered
for row in quit-answered disconnect-answered disconnect-click tray-quit-answered; do
  row_begins "$row" 00ff00
  stopped_held "$row"
  case $row in
    quit-answered) activate; xdotool key ctrl+q ;;
    tray-quit-answered) tray_menu_quit || check "$row-tray-menu" none ;;
    *) click disconnectButton ;;
  esac
  dialog_parts "$row"
  answered_under "$row"
  case $row in
    quit-answered | tray-quit-answered) activate; keys_now Return; quits "$row" ;;
    disconnect-answered) activate; keys_now space; disconnects "$row" ;;
    disconnect-click) click userDialogRightButton; disconnects "$row" ;;
  esac
  nothing_new "$row"
  row_ends "$row"
done

# takeoff-quit: the quit question of a share going, the room takes the share off its display.
row=takeoff-quit
row_begins "$row" 0000ff
activate
xdotool key ctrl+q
dialog_parts "$row"
peer_command unshare
wait_until 15 eval '[ "$(asked_state)" = ended ]' || true
check "$row-shown-after-takeoff" "$(visible userDialog)"
check "$row-after-takeoff" "$(prop_text userDialogTitle text) | $(dialog_text) | $(prop_text userDialogLeftButton text) / $(prop_text userDialogRightButton text)"
shot "$row-taken-off"
activate
keys_now Return
quits "$row"
nothing_new "$row"
row_ends "$row"

# takeoff-focus: Stop has the focus, the room takes the share off.
row=takeoff-focus
row_begins "$row" ff00ff
activate
tab_to stopButton || check "$row-stop-focus" "$(prop mainView focusedControl)"
peer_command unshare
wait_until 15 offered shareButton || check "$row-share-offered" no
poll_until 2 eval '[ "$(prop mainView focusedControl)" != stopButton ]'
check "$row-focus" "$(prop mainView focusedControl)"
activate
keys_now Return space
nothing_new "$row"
check "$row-state" "$(asked_state)"
shot "$row-after-keys"
# Tab then Return at once: the person's own share.
keys_now Tab Return
wait_until 30 is_state sharing && check "$row-own-share" yes || check "$row-own-share" "no ($(state))"
check "$row-own-new-shares" $(($(room_lines 'SHARED ') - shared))
row_ends "$row"

# lost-notice: the room gone while sharing; "Connection lost" comes by itself. Its client holds the
# keys 6 s after a notice (LUMA_KEY_HOLD_MS), so that the Return at once lands inside that moment
# however busy the machine is.
row=lost-notice
export LUMA_KEY_HOLD_MS=6000
row_begins "$row" ffff00
peer_kill
wait_until 90 eval 'is_visible userDialog && [ "$(prop_text userDialog kind)" = baseUnitConnectionLost ]' \
  && check "$row-notice" yes || check "$row-notice" "no ($(state), $(prop_text userDialog kind))"
activate
keys_now Return
poll_until 1 eval '! is_visible userDialog'
check "$row-shown-after-key" "$(visible userDialog)"
keys Return
poll_until 10 eval '! is_visible userDialog'
check "$row-shown-after-answer" "$(visible userDialog)"
check "$row-focus-after-answer" "$(prop mainView focusedControl)"
row_ends "$row"
peer_again

claims_room_end
