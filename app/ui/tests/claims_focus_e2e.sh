#!/usr/bin/env bash
# The keyboard's focus while a share is being stopped, end to end: inside the network namespace the
# caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against
# the Base Unit test peer "Test Room", told to hold its answers to take-backs ("hold-takeback") until
# the rows say ("answer-takeback"). Each row shares the screen, then takes the share back:
#   key    Tab to Share, Return; Return on Stop: Stop keeps the focus and says the share is stopping;
#          Return again presses nothing (the client stays connected, one log line); the room's answer
#          puts Share in Stop's place, the focus on the card (Stop's action changed under it); Tab to
#          Share and Return share again
#   mouse  the same by pointer clicks: Stop greyed out while stopping, a click there does nothing
#   pause  Tab to Pause, the share stopped over REST: Pause greyed out under it, the focus goes to
#          the card; Return there presses nothing; the answer leaves the focus on the card
# The room's side: its SHARED lines balanced against UNSHARED, TAKEN OFF and ENDED WITH SESSION. Each
# check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_focus_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
passcode=""
claims_desk "$4" claims-focus-access-code salt-claims-6154 "$2"
claims_client "$client"
connect_room

takebacks_held() { [ "$(room_lines 'TAKEBACK HELD ')" -ge "$1" ]; }
focus_on() { [ "$(prop mainView focusedControl)" = "$1" ]; }
refused_presses() { grep -c "$1 pressed while greyed out (share stopping)" "$work/client.log"; }
connected() { is_visible disconnectButton; }
activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
# The take-back asked, the room holding its answer: where the focus is, what Stop says.
stops=0
stopping() { # row control-with-the-focus
  stops=$((stops + 1)) holder=$2
  wait_until 15 is_share_state stopping || check "$1-stopping" "no ($(shared_source))"
  wait_until 15 takebacks_held "$stops" || fail "no take-back asked for"
  # Time for the focus to move off, as it did when a greyed-out control handed it on.
  poll_until 2 eval '! focus_on "$holder"'
  check "$1-stopping-focus" "$(prop mainView focusedControl)"
  check "$1-stopping-stop" "$(prop_text stopButton text)"
  places "$1-stopping"
  shot "$1-stopping"
}
# A second press there (Return, or a click on it): nothing pressed, still connected and stopping;
# a key's press logged in one line naming the control.
pressed_again() { # row control control-in-the-log key|click
  local before
  before=$(refused_presses "$3")
  if [ "$4" = key ]; then activate; keys Return; else click "$2"; fi
  poll_until 3 eval '! connected || ! is_share_state stopping'
  check "$1-again-connected" "$(connected && echo yes || echo no)"
  check "$1-again-state" "$(prop_text sharedSource state)"
  check "$1-again-focus" "$(prop mainView focusedControl)"
  if [ "$4" = key ]; then
    logged_after=$before logged_name=$3
    wait_until 10 eval '[ "$(refused_presses "$logged_name")" -gt "$logged_after" ]' || true
    check "$1-again-logged" $(($(refused_presses "$3") - before))
  fi
  shot "$1-again"
}
# The room's answer: Share in Stop's place, the focus on the card.
answered() { # row
  answer_takeback
  wait_until 15 offered shareButton || check "$1-answered-share" no
  poll_until 10 eval 'focus_on sessionCard' || true
  check "$1-answered-focus" "$(prop mainView focusedControl)"
  places "$1-answered"
  shot "$1-answered"
}

# key: Share and Stop by keyboard alone.
shared=$(room_lines 'SHARED ')
paint 00ff00
activate
tab_to shareButton || fail "Tab does not reach Share"
keys Return
share_clicked
wait_until 30 is_state sharing && check key-sharing yes || check key-sharing "no ($(state))"
room_shows key 0 255 0
hold_takebacks
activate
wait_until 10 focus_on stopButton || fail "Stop has no focus"
pointer_pace key # past the double-click interval of the key that shared
keys Return
share_clicked_ms=
stopping key stopButton
pressed_again key stopButton Stop key
answered key
activate
tab_to shareButton || fail "Tab does not reach Share"
keys Return
share_clicked
wait_until 30 is_state sharing && check key-again-sharing yes || check key-again-sharing "no ($(state))"
room_shows key-again 0 255 0

# mouse: Stop clicked, and clicked again while it says the share is stopping.
click_stop mouse
stopping mouse stopButton
pressed_again mouse stopButton Stop click
answered mouse

# pause: the focus on Pause, the share taken back over REST.
paint 0000ff
click_share
wait_until 30 is_state sharing && check pause-sharing yes || check pause-sharing "no ($(state))"
room_shows pause 0 0 255
activate
tab_to pauseResumeButton || fail "Tab does not reach Pause"
curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
stopping pause pauseResumeButton
pressed_again pause pauseResumeButton Pause key
answered pause

peer_command release
check end-new-sources $(($(room_lines 'SHARED ') - shared))
e2e_exit_client
room_settles end
room_report end
claims_qml_warnings
echo "DONE"
