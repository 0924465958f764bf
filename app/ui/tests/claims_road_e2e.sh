#!/usr/bin/env bash
# The whole road by the pointer alone, or by the keyboard alone, at a person's pace, end to end:
# inside the network namespace the caller made (only loopback up), on a 1920x1080 Xvfb with openbox
# and a tray, the real client against the Base Unit test peer "Test Room" with a passcode, and one
# window of the window peer, "Green sheet". For each pace (seconds a step) the road:
#   mouse  the address typed, Connect clicked; the passcode typed, its Connect clicked; Share,
#          Pause, Resume, Choose, Green's tile, Stop, Disconnect (and the question's Disconnect
#          where it asks)
#   keys   the address typed, Return; the passcode typed, Return; Return on Share, Space on Pause
#          and on Resume, Return on Choose, on Green's tile, on Stop, on Disconnect: Tab,
#          Shift+Tab or Down first wherever the ring is not on the control of the step
# each press by XTEST (click_stamped.py) <pace> s after the previous one by the X server's stamps,
# or as soon as what the step presses shows (Resume once Pause turned to it, Green's tile once the
# picker shows it, Stop once the card names Green). A press that did nothing is made again at the
# next step's moment, as a person presses again. Each press is judged by the client's own account
# of it ("[Press] <stamp> <control> <shown> <acts|nothing>" lines; mainView's lastPressStamp says
# it was handled), and beside it what REST read of the control just before: a control drawn ready
# acts, one drawn not ready (greyed, held, the guard's moment) does nothing, nothing else.
#   <road>-<pace>-steps    the steps done, in order
#   <road>-<pace>-faults   every press that broke that rule, or "none"
#   <road>-<pace>-...      what the room and the card said along the road
# Each check prints one "CHECK <name> <value>" line; each press one "PRESS" line on stderr; shots
# land in <work>/shots.
#
#   claims_road_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> mouse|keys pace...
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
source "$(dirname "$0")/e2e_press.sh"
client=$1 windowpeer=$3 peer=$2 folder=$4 mode=$5
shift 5
paces=("$@")
passcode=3916
claims_desk "$folder" claims-road-access-code salt-claims-5528 "$peer"
windows green plain "Green sheet" 60 90 460 320 00ff00
claims_client "$client"
tile=windowTile$win_green

log_count() { grep -c -- "$1" "$work/client.log"; }
# The X server's clock as the client last told it (its lastPressStamp), as a whole number.
handled_stamp() { local s; s=$(prop mainView lastPressStamp); awk -v s="${s:--1}" 'BEGIN { printf "%d", s }'; }
handled_since() { [ "$(handled_stamp)" -ge "$1" ]; } # stamp
# The client's account of the presses stamped from..to: "<control> <shown> <did>" a line.
accounts() { # from to
  sed -n 's/.*\[Press\] \([0-9]*\) \(.*\)$/\1 \2/p' "$work/client.log" |
    awk -v from="$1" -v to="$2" '$1 >= from && $1 <= to { $1 = ""; sub(/^ /, ""); print }'
}
# What the control showed in the window read last: hidden, greyed, held (its prompt's moment),
# not-ready (the guard's moment, or the picker's tiles just changed), gone (a tile) or ready.
drawn() { # control
  local v
  if [[ $1 == windowTile* ]]; then # (the tiles are read one by one: the window's dump leaves them out)
    shows "$1" || { echo hidden; return; }
    is_prop sourcePicker tilesHeld true && { echo not-ready; return; }
    [[ " $(prop sourcePicker goneTiles) " == *" $1 "* ]] && { echo gone; return; }
    echo ready
    return
  fi
  if [[ $1 == *FieldInput ]]; then # Return in a field: its prompt's moment holds it
    # (The window's dump tells nothing of the passcode's field: its view tells.)
    [ "$1" = passcodeFieldInput ] && set -- passcodeView
    mapfile -d '' -t v < <(window_values "$1" visible passcodeView keysHeld)
    [ "${v[0]:-}" = true ] || { echo hidden; return; }
    [ "$1" = passcodeView ] && [ "${v[1]:-}" = true ] && { echo held; return; }
    echo ready
    return
  fi
  mapfile -d '' -t v < <(window_values "$1" visible "$1" enabled "$1" pressable "$1" keysHeld "$1" guardHolds)
  [ "${v[0]:-}" = true ] || { echo hidden; return; }
  { [ "${v[1]:-}" = false ] || [ "${v[2]:-}" = false ]; } && { echo greyed; return; }
  [ "${v[3]:-}" = true ] && { echo held; return; }
  [ "${v[4]:-}" = true ] && { echo not-ready; return; }
  echo ready
}

# One press of the road on <control> (a click on its centre, or the key given as key=NAME on
# whatever has the focus), <pace> s after the last one by the server's stamps (at once where that
# moment is past); sets `acted` (yes when the client's account says the control acted) and appends
# to `faults` what broke the rule. A navigation key (judge "no") is not judged: it only moves the
# ring, and the row waits until it did.
prev_stamp=now prev_ms=0 presses=0 gaps=()
# One presser for every road (click_stamped.py reading its moments), started once: its own start
# costs no press its moment.
mkfifo "$work/presser.in" "$work/presser.out"
/usr/bin/python3 "$src/app/ui/tests/click_stamped.py" 1 lines <"$work/presser.in" >"$work/presser.out" &
pids+=($!)
exec {presser_in}>"$work/presser.in" {presser_out}<"$work/presser.out"
road_press() { # step control [key=NAME [judge]]
  local step=$1 control=$2 how=${3:-1} r before after stamps from to account shown did name pace_ms focus
  pace_ms=$(awk -v s="$pace" 'BEGIN { printf "%d", s * 1000 }')
  acted=no
  if [ "$how" = 1 ]; then
    r=($(rect "$control"))
    [ ${#r[@]} -eq 4 ] || return
    xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2))
  fi
  focus=$(focus_now)
  # The presser is told its moment first, so that nothing the row reads delays the press; what
  # the control shows is read meanwhile, and counts only where it was read before the press.
  echo "$prev_stamp $how $pace_ms" >&"$presser_in"
  [ "$prev_stamp" = now ] || nap_until "$prev_ms" $((pace_ms - 300))
  read_window
  before=$(drawn "$control")
  read -r -t 0 -u "$presser_out" && before=unknown # the press came first
  read -r -t 60 -u "$presser_out" line || fail "$row: the presser did not press"
  stamps=($line)
  from=${stamps[0]:-0} to=${stamps[1]:-0}
  [ "$prev_stamp" = now ] || gaps+=($((to - prev_stamp)))
  prev_stamp=$to prev_ms=$(now_ms)
  presses=$((presses + 1))
  if [ "${4:-yes}" = no ]; then
    soon 5 eval '[ "$(focus_now)" != "$focus" ]' || true
    echo "PRESS $row $step ${how#key=} at $from..$to: the ring from $focus to $(focus_now)" >&2
    return
  fi
  soon 20 handled_since "$from" || faults+="$step: the press at $from was never handled; "
  account=$(accounts "$from" "$to" | tail -n 1)
  name="" shown="" did=""
  # "<control> <shown> <acts|nothing>", and why in brackets where the guard took the press.
  [[ $account =~ ^([^ ]+)\ (.+)\ (acts|nothing)(\ \(.*\))?$ ]] &&
    name=${BASH_REMATCH[1]} shown=${BASH_REMATCH[2]} did=${BASH_REMATCH[3]}
  echo "PRESS $row $step ${how#key=} on $control at $from..$to: REST $before, client: ${account:-none}" >&2
  if [ -z "$account" ]; then
    # Reached no control: only a greyed or hidden one may take a press so.
    [ "$before" = ready ] && faults+="$step: reached nothing while drawn ready; "
    return
  fi
  [ "$name" = "$control" ] || [ "$name" = window ] || faults+="$step: reached $name ($shown $did); "
  case "$shown $did" in
    "ready acts") [ "$name" = "$control" ] && acted=yes ;;
    "ready nothing") faults+="$step: dropped while drawn ready ($account); " ;;
    *" acts") faults+="$step: acted while drawn $shown; " ;;
  esac
  # Greyed or held by REST just before, and by the client's account ready and acting: the window
  # changed between the two (their stamps tell), told so on stderr; "greyed" read while the client
  # tells "ready" is no fault by itself.
  [ "$did" = acts ] && [ "$before" != ready ] && echo "PRESS $row $step: REST read $before just before" >&2
}
# The keys road's way to a control: the key that moves the ring towards it.
chain=(shareButton stopButton pauseResumeButton chooseSourceButton disconnectButton roomViewButton)
chain_index() { local i; for i in "${!chain[@]}"; do [ "${chain[i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
toward() { # control
  local at want
  [[ $1 == windowTile* ]] && { [[ $(focus_now) == screenTile* ]] && echo Down || echo Right; return; }
  at=$(chain_index "$(focus_now)") want=$(chain_index "$1")
  [ "$at" -gt "$want" ] && [ "$want" -ge 0 ] && echo shift+Tab || echo Tab
}
# A step: the person waits until <condition> shows (up to 30 s), then presses <control> at the
# road's pace until the client's account says it acted (up to 40 presses; by keys the ring brought
# onto it first, a key a step).
road_step() { # step control condition [key]
  local n
  wait_until 30 eval "$3" || { faults+="$1: never showed ($(shown_view)); "; return 1; }
  for n in $(seq 40); do
    if [ "$mode" = mouse ]; then
      road_press "$1" "$2"
    elif [ "$(focus_now)" = "$2" ]; then
      road_press "$1" "$2" "key=${4:-Return}"
    else
      road_press "$1" "$2" "key=$(toward "$2")" no
      continue
    fi
    [ "$acted" = yes ] && { steps+=("$1"); return 0; }
    eval "$3" || poll_until 5 eval "$3" || true
  done
  faults+="$1: did not act in 40 presses; "
  return 1
}
focus_now() { prop mainView focusedControl; }
shown_view() { prop mainView shownView | cut -c1-160; }
card() { prop_text sessionStateText text; }
share_named() { [ "$(prop_text sharedSource kind)" = window ] && [ "$(prop_text sharedSource name)" = "Green sheet" ] &&
  [ "$(prop_text sharedSource state)" = sharing ]; }

for pace in "${paces[@]}"; do
  row=$mode-$pace faults="" steps=() prev_stamp=now gaps=() presses=0
  shared=$(room_lines 'SHARED ') unshared=$(room_lines 'UNSHARED ') ended=$(room_lines 'SESSION ENDED ')
  pauses_before=$(pauses) resumes_before=$(resumes) frames_before=$(frames_now)
  paint 0000ff
  activate
  is_state inactive || fail "$row: not at the start"
  # The address typed into its field (clicked first by the pointer), then Connect (or Return).
  if [ "$mode" = mouse ]; then
    click_now baseunitNameField
    field=connectButton
  else
    wait_until 10 eval '[ "$(focus_now)" = baseunitNameFieldInput ]' || check "$row-start-focus" "$(focus_now)"
    field=baseunitNameFieldInput
  fi
  xdotool key --delay 60 ctrl+a BackSpace
  xdotool type --delay 60 127.0.0.1
  road_step connect "$field" 'is_prop connectButton enabled true'
  wait_until 30 passcode_asked || fail "$row: no passcode asked"
  wait_until 10 eval '[ "$(focus_now)" = passcodeFieldInput ]' || check "$row-passcode-focus" "$(focus_now)"
  xdotool type --delay 60 "$passcode"
  prev_stamp=now # the next press <pace> s after the last digit
  [ "$mode" = mouse ] && field=passcodeOkButton || field=passcodeFieldInput
  road_step passcode "$field" 'passcode_asked && is_prop passcodeOkButton enabled true'
  road_step share shareButton 'is_visible shareButton'
  road_step pause pauseResumeButton 'is_visible pauseResumeButton && is_text pauseResumeButton text Pause' space
  resume_shows='is_visible pauseResumeButton && is_text pauseResumeButton text Resume'
  poll_until 30 eval "$resume_shows" && check "$row-card-paused" "$(card)"
  road_step resume pauseResumeButton "$resume_shows" space
  road_step choose chooseSourceButton 'is_visible chooseSourceButton'
  road_step tile "$tile" 'is_visible sourcePicker && shows "$tile"'
  poll_until 30 eval 'is_visible stopButton && share_named' && check "$row-card-window" "$(card)"
  road_step stop stopButton 'is_visible stopButton && share_named'
  road_step disconnect disconnectButton 'is_visible disconnectButton'
  # Stopped a moment ago, the room may not have taken the share back yet: Disconnect asks first.
  poll_until 3 eval 'is_state inactive || is_visible userDialog'
  if is_visible userDialog; then
    check "$row-asked" "$(prop_text userDialog kind)"
    road_step answer userDialogRightButton 'is_visible userDialog'
  fi
  wait_until 30 is_state inactive && check "$row-disconnected" yes || check "$row-disconnected" "no ($(state))"
  shot "$row-end"
  check "$row-steps" "${steps[*]}"
  check "$row-faults" "${faults:-none}"
  # What the room and the card said along the road: the screen, then Green's window; one pause and
  # one resume; the session ended.
  check "$row-room-shared" $(($(room_lines 'SHARED ') - shared))
  check "$row-room-unshared" $(($(room_lines 'UNSHARED ') - unshared))
  for colour in 0000ff 00ff00; do # the screen's, Green's
    check "$row-room-showed-$colour" "$([ "$(frames_showing "$frames_before" 50 50 "$colour")" -gt 0 ] && echo yes || echo no)"
  done
  check "$row-pauses" $(($(pauses) - pauses_before))
  check "$row-resumes" $(($(resumes) - resumes_before))
  poll_until 30 room_more 'SESSION ENDED ' "$ended"
  check "$row-room-ended" $(($(room_lines 'SESSION ENDED ') - ended))
  room_settles "$row"
  check "$row-presses" "$presses"
  check "$row-gaps-ms" "${gaps[*]}"
done
exec {presser_in}>&- # the presser ends with its input

claims_end
