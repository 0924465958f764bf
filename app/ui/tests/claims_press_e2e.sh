#!/usr/bin/env bash
# A press acts on what the person saw when pressing, end to end: inside the network namespace the
# caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client
# against the Base Unit test peer "Test Room", keys and clicks by xdotool and by XTEST with the X
# server's own stamps (twice_apart.py), the room's SHARED lines and pictures checked. Mode "presses"
# (the room asks for a passcode):
#   passcode-<gap>   the address and the passcode typed, Return on the passcode pressed twice <gap>
#                    ms apart as the server stamps them: nothing shared, the second press logged;
#                    Return 1 s later shares
#   quit-again       Ctrl+Q while sharing, Quit; the room holds its answer, so the question comes
#                    again by itself, its buttons held: a click on Quit 0.1 s after it shows quits
#                    nothing (no exit begins within 1 s); one 2 s after it showed quits
#   stop-late        Stop clicked, the room holding its answer; the answer, then a click at Stop's
#                    place 0.1 s later by the X server's stamps: nothing opens, nothing is shared,
#                    the controls stood still (made again where the row's click came past the
#                    client's reach); the client's account says Share was drawn not ready then
#   stop-double      a double click on Stop (200 ms), the room answering at once: the same
# Mode "picker" (a room without a passcode; the window in English, or in Arabic with "ar"): three
# windows of the window peer, "Green sheet", "Blue sheet" and "Magenta sheet":
#   ring             the picker by keys, the ring on Green's tile, the pointer away; Green's window
#                    ends: its tile stays in its place marked gone, the ring on it (shot), Return
#                    0.6 s after the tile was marked shares nothing and says so
#   pointer-click    the pointer resting on Blue's tile; Blue's window ends: the tile says it is gone
#                    (shot), a click 2.5 s later shares nothing (no SHARED at all) and says so
#   pointer-return   the pointer resting on Magenta's tile, the ring on it; Magenta's window ends:
#                    Return 2.5 s later shares nothing and says so
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_press_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> presses|picker [en|ar]
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
source "$(dirname "$0")/e2e_press.sh"
client=$1 windowpeer=$3 mode=$5 language=${6:-en}
passcode=""
[ "$mode" = presses ] && passcode=5173
claims_desk "$4" claims-press-access-code salt-claims-7265 "$2"

focus_now() { prop mainView focusedControl; }
second_presses() { grep -c 'the second press of a double press, it does nothing' "$work/client.log"; }
held_presses() { grep -c 'right after a change the person did not make' "$work/client.log"; }
# The client's account of the row's last click (the "[Press] <stamp> <control> <shown> <acts|nothing>"
# line whose stamp lies between the two click.out read around it): "<control> <shown> <acts|nothing>".
press_told() {
  local s=($(cat "$work/click.out"))
  [[ ${s[0]:-} =~ ^[0-9]+$ && ${s[1]:-} =~ ^[0-9]+$ ]] || return 1
  grep -o '\[Press\] .*' "$work/client.log" |
    awk -v lo="${s[0]}" -v hi="${s[1]}" '$2 >= lo && $2 <= hi { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | tail -n 1
}
# The pointer's click where a named item was (x y width height as rect printed it).
click_at() { local r=($1); xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1; }
# The room answers the held take-back; 100 ms after Share came back (mainView's shareBackAt, on the X
# server's clock) a click where the pointer rests. Sets `late`: at most how many ms after that moment
# the click came ("?" where unknown).
answer_then_click() {
  local at=-1
  clicker_start 100
  answer_takeback
  soon 15 eval 'at=$(prop mainView shareBackAt); [[ $at != -1 && $at =~ ^[0-9.e+]+$ ]]' || true
  clicker_go "$at"
}

if [ "$mode" = presses ]; then
  claims_client "$client"
  # passcode-<gap>: by keys from the address field.
  for gap in 120 250 400; do
    row=passcode-$gap
    address_and_passcode_by_keys "$row"
    wait_until 5 is_prop passcodeOkButton enabled true || fail "$row: the passcode's digits did not all arrive"
    nap 0.6 # the digits typed: the person's Return comes after
    before=$(shares_now) logged=$(second_presses)
    /usr/bin/python3 "$src/app/ui/tests/twice_apart.py" key Return "$gap" # $gap ms apart by the server's stamps
    pressed=$(now_ms)
    wait_until 30 eval 'is_state "ready to share" || is_state sharing' || fail "$row: not connected"
    check "$row-shared" "$(new_shares_within 3 "$before")"
    check "$row-logged" "$([ "$(second_presses)" -gt "$logged" ] && echo yes || echo no)"
    check "$row-focus" "$(focus_now)"
    shot "$row"
    take_back
    nap_until "$pressed" 1000
    # 1 s later (the first view's Share has the focus): it shares.
    before=$(shares_now)
    keys_now Return
    share_clicked
    check "$row-later" "$([ "$(new_shares_within 10 "$before")" = 1 ] && echo shared || echo "not shared")"
    room_shows "$row" 255 0 0
    take_back
    room_settles "$row"
    curl -s -X PUT "$rest/disconnect" >/dev/null
    wait_until 30 is_state inactive || fail "$row: not disconnected"
  done

  # stop-late: Stop clicked, the room holds its answer; a click where Stop stood 0.1 s after the
  # answer brought Share back, by the X server's stamps the client judges it by (mainView's
  # shareBackAt). A click this row made later than the client's reach (its own pace on a busy
  # machine: a person's click then) is no case of the row: the row is made again, up to 3 times.
  row=stop-late releases=0
  connect_room
  for attempt in 1 2 3; do
    if [ "$attempt" = 1 ]; then
      share_screen "$row" 00ff00
    else # each check is printed once: a row made again checks its share under its own name
      share_screen "$row-again$attempt" 00ff00
      is_state sharing || fail "$row: attempt $attempt does not share"
    fi
    stop_at=$(rect stopButton) choose_at=$(rect chooseSourceButton)
    hold_takebacks
    click_stop "$row"
    wait_until 15 is_share_state stopping || check "$row-stopping" "no ($(shared_source))"
    nap 1
    before=$(shares_now) held_before=$(held_presses)
    r=($stop_at)
    xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) # resting on Stop
    reach=$(prop mainView shareBackReachMs)
    answer_then_click
    import -window root "$work/shots/$row-held$attempt.png" # at once: Share back in Stop's place, drawn not ready, its bar running down
    echo "stop-late: attempt $attempt clicked at most $late ms after Share came back (reach ${reach:-?} ms)" >&2
    if [[ $late =~ ^[0-9]+$ && $reach =~ ^[0-9]+$ ]] && [ "$late" -le "$reach" ]; then
      check "$row-in-reach" yes
      break
    fi
    if [ "$attempt" = 3 ]; then
      check "$row-in-reach" "no ($late ms after Share came back, reach ${reach:-?} ms)"
      break
    fi
    [ "$(visible sourcePicker)" = true ] && keys_now Escape
    peer_command release
    releases=$((releases + 1))
    wait_until 15 played release "$releases" || fail "the room does not answer at once again"
    take_back
    poll_until 40 nothing_shown_at_room || true
  done
  check "$row-shared" "$(new_shares_within 3 "$before")"
  check "$row-picker" "$(visible sourcePicker)"
  check "$row-share-place" "$([ "$(rect shareButton)" = "$stop_at" ] && echo "Stop's" || echo "moved ($(rect shareButton), Stop was $stop_at)")"
  check "$row-choose-place" "$([ "$(rect chooseSourceButton)" = "$choose_at" ] && echo kept || echo "moved ($(rect chooseSourceButton), was $choose_at)")"
  check "$row-held-logged" "$([ "$(held_presses)" -gt "$held_before" ] && echo yes || echo no)"
  # What Share showed when the click reached it: not ready, and the click did nothing.
  wait_until 5 eval '[ -n "$(press_told)" ]' || true
  check "$row-press" "$(press_told || echo "no account")"
  check "$row-focus" "$(focus_now)" # the click pressed nothing: the focus stays on the card
  shot "$row"
  [ "$(visible sourcePicker)" = true ] && keys_now Escape
  take_back
  room_settles "$row"
  peer_command release # the room answers take-backs at once again
  releases=$((releases + 1))
  wait_until 15 played release "$releases" || fail "the room does not answer at once again"

  # stop-double: a double click on Stop, 200 ms apart, the room answering at once.
  row=stop-double
  share_screen "$row" 0000ff
  pointer_pace "$row"
  r=($(rect stopButton))
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2))
  before=$(shares_now) logged=$(second_presses)
  /usr/bin/python3 "$src/app/ui/tests/twice_apart.py" button 1 200
  share_clicked_ms=
  wait_until 15 eval '! is_share_state sharing && ! is_share_state stopping' || true
  check "$row-stopped" "$(prop_text sharedSource state)"
  check "$row-shared" "$(new_shares_within 3 "$before")"
  check "$row-picker" "$(visible sourcePicker)"
  check "$row-logged" "$([ "$(second_presses)" -gt "$logged" ] && echo yes || echo no)"
  [ "$(visible sourcePicker)" = true ] && keys_now Escape
  take_back
  room_settles "$row"

  # quit-again: the question asked again by itself; its greyed Quit clicked 0.1 s after it shows,
  # then 2 s after.
  row=quit-again
  share_screen "$row" ff00ff
  hold_takebacks
  activate
  xdotool key ctrl+q
  wait_until 10 is_visible userDialog || fail "$row: nothing asked"
  check "$row-first" "$(prop_text userDialogTitle text)"
  click userDialogRightButton
  asked_again() { is_visible userDialog && is_prop userDialogRightButton keysHeld true; }
  exiting='[ClientCore::mpOnExitFromApplication] The application will exit now.' # quitting begins
  if soon 15 asked_again; then
    shown_at=$(now_ms)
    check "$row-question" "$(prop_text userDialogTitle text) | $(prop_text userDialogText text)"
    quit_at=$(rect userDialogRightButton)
    nap_until "$shown_at" 100
    click_at "$quit_at"
    shot "$row-held" # within the hold: the buttons greyed, the bar running down
    poll_until 1 client_has "$exiting"
    check "$row-early-click" "$(client_has "$exiting" && echo quit || echo "still runs")"
    nap_until "$shown_at" 2000
    click_at "$quit_at"
    poll_until 15 ended "$client_pid" && check "$row-later-click" quit || check "$row-later-click" "still runs"
  else
    check "$row-question" "none ($(ended "$client_pid" && echo quit || dialog_shown))"
  fi
  ended "$client_pid" || e2e_exit_client
  claims_room_end
  exit 0
fi

# --- Mode picker ---
windows green plain "Green sheet" 60 90 460 320 00ff00
windows blue plain "Blue sheet" 560 90 460 320 0000ff
windows magenta plain "Magenta sheet" 60 460 460 320 ff00ff
client_in_language_connected "$language"
away() { xdotool mousemove 960 1060; } # off the client's window
tile_of() { eval "echo windowTile\$win_$1"; }
# A property of the picker read once (an older client that has none answers at once, no retries).
picker_says() { fetch "uiObject/sourcePicker/$1"; [[ $body =~ \"$1\":\"([^\"]*)\" ]] && echo "${BASH_REMATCH[1]}"; }
ringed() { [ "$(focus_now)" = "$(tile_of "$1")" ]; } # the ringed tile has the keyboard's focus
marked_gone() { [[ " $(picker_says goneTiles) " == *" $(tile_of "$1") "* ]]; }
# The ring onto the window's tile by the arrows: Down from the screens into the windows, then along
# them (Right, and Left where the mirrored window has the tile on that side).
ring_on() { # name
  local key i
  keys Down
  poll_until 1 ringed "$1" && return 0
  for key in Right Left; do
    for i in 1 2 3; do
      keys "$key"
      poll_until 1 ringed "$1" && return 0
    done
  done
  ringed "$1"
}
open_by_keys() {
  activate
  tab_to chooseSourceButton || fail "Tab does not reach Choose"
  keys Return
  wait_until 10 is_visible sourcePicker || fail "no picker"
}
tile_gone() { ! shows "$(tile_of "$1")"; }
# The pointer resting on the window's tile, the window ends: <row>-marked (within 3 s), and
# $before, $closed_at and $marked_ms (how long the mark took) for the row.
closed_under_pointer() { # name
  local r
  r=($(rect "$(tile_of "$1")"))
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2))
  nap 0.5
  before=$(shares_now)
  curl -s -X POST "$rest/uiAction/toast/hide" >/dev/null
  to_peer "$1" "close $(eval "echo \$win_$1")"
  closed_at=$(now_ms)
  poll_until 3 marked_gone "$1" && check "$row-marked" yes || check "$row-marked" no
  marked_ms=$(($(now_ms) - closed_at))
}

# ring: the ringed window ends while the pointer is away from the tiles.
row=ring
away
open_by_keys
wait_until 15 shows "$(tile_of green)" || fail "$row: Green is not in the picker"
ring_on green && check "$row-ringed" yes || check "$row-ringed" "no ($(focus_now))"
before=$(shares_now)
green_at=$(rect "$(tile_of green)")
to_peer green "close $win_green"
poll_until 15 marked_gone green && check "$row-marked" yes || check "$row-marked" "no ($(shows "$(tile_of green)" && echo shown || echo removed))"
gone_at=$(now_ms)
check "$row-tile-place" "$([ "$(rect "$(tile_of green)")" = "$green_at" ] && echo kept || echo "moved ($(rect "$(tile_of green)"), was $green_at)")"
check "$row-focus" "$(ringed green && echo "the gone tile" || focus_now)"
others=""
for name in blue magenta; do ringed "$name" && others+="$name "; done
check "$row-ring-moved-to" "${others:-none}"
shot "$language-$row-resting"
nap_until "$gone_at" 600
keys_now Return
check "$row-shared" "$(new_shares_within 3 "$before")"
check "$row-toast" "$(prop_text toast kind)"
[ "$(visible sourcePicker)" = true ] && keys_now Escape
take_back
wait_until 10 eval '! is_visible sourcePicker' || true

# pointer-click: the pointer resting on the tile whose window ends; a click 2.5 s later.
row=pointer-click
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "$row: no picker"
wait_until 15 shows "$(tile_of blue)" || fail "$row: Blue is not in the picker"
closed_under_pointer blue
check "$row-marked-ms" "$marked_ms"
check "$row-still-under-pointer" "$(shows "$(tile_of blue)" && echo yes || echo no)"
shot "$language-$row-gone-tile"
nap_until "$closed_at" 2500
xdotool click 1
check "$row-shared" "$(new_shares_within 3 "$before")"
check "$row-toast" "$(prop_text toast kind)"
check "$row-toast-text" "$(prop_text toast text)"
shot "$language-$row-told"
[ "$(visible sourcePicker)" = true ] && keys_now Escape
take_back
wait_until 10 eval '! is_visible sourcePicker' || true

# pointer-return: the pointer resting on the tile under the ring; Return 2.5 s after its window ends.
row=pointer-return
away
open_by_keys
wait_until 15 shows "$(tile_of magenta)" || fail "$row: Magenta is not in the picker"
ring_on magenta && check "$row-ringed" yes || check "$row-ringed" "no ($(focus_now))"
closed_under_pointer magenta
shot "$language-$row-gone-ringed"
nap_until "$closed_at" 2500
activate
keys_now Return
check "$row-shared" "$(new_shares_within 3 "$before")"
check "$row-toast" "$(prop_text toast kind)"
[ "$(visible sourcePicker)" = true ] && keys_now Escape
take_back

claims_end
