#!/usr/bin/env bash
# A key held down acts once, and a navigation key shows the person acts on the new view, end to end:
# inside the network namespace the caller made (only loopback up), on a 1920x1080 Xvfb with openbox
# and a tray, the real client against the Base Unit test peer "Test Room" with a passcode, keys by
# XTEST with the X server's own stamps and repeats (keys_timed.py: the server repeats a key held
# down after 660 ms, 25 times a second), the room's SHARED and UNSHARED lines and pictures checked.
#   held-return        the address and the passcode typed, Return held 1.5 s: it connects, the
#                      repeats press nothing (no SHARED, the focus on Share); Return 1 s later shares
#   held-space         Space held 1.5 s on Share: one SHARED, the share goes on (no UNSHARED)
#   tab-space-<gap>    Return on Share, Tab <gap> ms later, Space <gap> ms after that: the share is
#                      paused, or Pause was drawn not ready at the Space (its line in the client's
#                      log); never a press dropped on a Pause drawn ready. A Tab that came while Pause
#                      was still greyed (the share starting) passed it by: such a row is made again.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_held_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
source "$(dirname "$0")/e2e_press.sh"
client=$1
passcode=5173
claims_desk "$4" claims-held-access-code salt-claims-8391 "$2"

unshares_now() { room_lines 'UNSHARED '; }
focus_now() { prop mainView focusedControl; }
log_count() { grep -c -- "$1" "$work/client.log"; }
repeats_stopped() { log_count 'a repeat of a key held down, it does nothing'; }
timed_keys() { /usr/bin/python3 "$src/app/ui/tests/keys_timed.py" "$@"; }

claims_client "$client"

# held-return: the passcode's Return held down 1.5 s.
row=held-return
address_and_passcode_by_keys "$row"
wait_until 5 is_prop passcodeOkButton enabled true || fail "$row: the passcode's digits did not all arrive"
nap 0.6 # the digits typed: the person's Return comes after
before=$(shares_now) repeats=$(repeats_stopped)
timed_keys Return:1500 # returns once the server has the release
released=$(now_ms)
wait_until 30 eval 'is_state "ready to share" || is_state sharing' || fail "$row: not connected"
check "$row-shared" "$(new_lines_within 3 'SHARED ' "$before")"
check "$row-repeats-stopped" "$([ "$(repeats_stopped)" -gt "$repeats" ] && echo yes || echo no)"
check "$row-focus" "$(focus_now)"
shot "$row"
take_back
room_settles "$row"
nap_until "$released" 1000
before=$(shares_now)
keys_now Return # pressed again after it went up: it shares
check "$row-later" "$([ "$(new_lines_within 10 'SHARED ' "$before")" = 1 ] && echo shared || echo "not shared")"
room_shows "$row" 255 0 0
take_back
room_settles "$row-later"

# held-space: Space held down 1.5 s on Share.
row=held-space
paint 00ff00
activate
tab_to shareButton || fail "$row: Tab does not reach Share"
keys_settled
before=$(shares_now) unshared=$(unshares_now) repeats=$(repeats_stopped)
timed_keys space:1500
wait_until 30 is_share_state sharing || true
check "$row-shared" "$(new_lines_within 3 'SHARED ' "$before")"
check "$row-unshared" "$(new_lines_within 3 'UNSHARED ' "$unshared")"
check "$row-state" "$(prop_text sharedSource state)"
check "$row-repeats-stopped" "$([ "$(repeats_stopped)" -gt "$repeats" ] && echo yes || echo no)"
room_shows "$row" 0 255 0
take_back
room_settles "$row"

# tab-space-<gap>: Return on Share, Tab, Space.
for gap in 200 300 600; do
  row=tab-space-$gap
  for attempt in 1 2 3; do
    is_state "ready to share" || connect_room
    paint 0000ff
    activate
    tab_to shareButton || fail "$row: Tab does not reach Share"
    keys_settled
    before=$(shares_now) greyed=$(log_count 'Pause pressed while greyed') held=$(log_count 'pauseResumeButton pressed while drawn not ready')
    dropped=$(log_count 'the second press of a double press, it does nothing')
    timed_keys Return "$gap" Tab "$gap" space
    wait_until 15 eval 'is_share_state paused || is_share_state sharing' || true
    poll_until 2 is_share_state paused || true
    focus=$(focus_now) state=$(prop_text sharedSource state)
    echo "$row: attempt $attempt: the focus on $focus, the share $state" >&2
    if [ "$focus" = pauseResumeButton ] || [ "$attempt" = 3 ]; then
      break
    fi
    # The Tab passed Pause by (greyed while the share started): a case of no row here.
    [ "$(visible sourcePicker)" = true ] && keys_now Escape
    take_back
    room_settles "$row-again$attempt"
  done
  check "$row-focus" "$focus"
  if [ "$state" = paused ]; then
    check "$row-space" paused
  elif [ "$(log_count 'Pause pressed while greyed')" -gt "$greyed" ]; then
    check "$row-space" "drawn not ready (greyed)"
  elif [ "$(log_count 'pauseResumeButton pressed while drawn not ready')" -gt "$held" ]; then
    check "$row-space" "drawn not ready (held)"
  elif [ "$(log_count 'the second press of a double press, it does nothing')" -gt "$dropped" ]; then
    check "$row-space" "dropped while drawn ready"
  else
    check "$row-space" "nothing ($state)"
  fi
  check "$row-shares" "$(($(shares_now) - before))"
  take_back
  room_settles "$row"
done

e2e_exit_client
claims_room_end
exit 0
