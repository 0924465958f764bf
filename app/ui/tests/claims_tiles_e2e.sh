#!/usr/bin/env bash
# The picker's tiles stay where the person saw them, end to end: inside the network namespace the
# caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client in
# English against the Base Unit test peer "Test Room" (no passcode), windows of the window peer in
# distinct colours, clicks by XTEST timed on the X server's clock (click_stamped.py), the room's
# SHARED lines and pictures checked. Rows:
#   opening-<gap>   first, no window shared yet: the picker open, the pointer away; a window opens by itself, and <gap> ms after the
#                   tiles changed a click where the first tile stood: that window or nothing, never
#                   the new one
#   closing-<gap>   a new window on top, the picker open, the pointer away; the window of the first
#                   tile closes, and <gap> ms after the tiles changed (the picker's own account of the
#                   moment, else when the row saw it) a click where the second tile stood: it shares
#                   that window or nothing, never the one that came after it
#   hidden          the pointer resting on a green window's tile, the window hidden (unmapped): the tile
#                   stays marked Gone (shot), a click 2.5 s later shares nothing and says why; the
#                   window shown again, a click 2 s later on the tile still shares nothing
# Mode "places <language>" (en, de or ar, mirrored) draws what the person sees and checks where:
#   not-ready       Return on Share: Stop, which took Share's place and its focus, is drawn not
#                   ready for the guard's moment (greyed, its bar; shot taken at once)
#   places          the picker open, Green's window hidden and a new window opened: Green's tile
#                   keeps its place marked Gone, the new tile comes after the others (shots while
#                   the tiles are drawn not ready and once they show ready)
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_tiles_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> [places en|de|ar]
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
source "$(dirname "$0")/e2e_press.sh"
client=$1 windowpeer=$3 mode=${5:-rows} language=${6:-en}
claims_desk "$4" claims-tiles-access-code salt-claims-5527 "$2"

away() { xdotool mousemove 960 1060; } # off the client's window
# A property of the picker read once (an older client that has none answers at once).
picker_says() { fetch "uiObject/sourcePicker/$1"; [[ $body =~ \"$1\":\"?([^\",}]*)\"? ]] && echo "${BASH_REMATCH[1]}"; }
# The windows' tiles in reading order: "<xid> <x> <y> <w> <h>" a line each.
window_tiles() {
  local name xid r
  for name in "${names[@]}"; do
    eval "xid=\${win_$name:-}"
    [ -n "$xid" ] || continue
    r=$(rect "windowTile$xid")
    [ -n "$r" ] && echo "$xid $r"
  done | sort -k3,3n -k2,2n
}
name_of() { local name xid; for name in "${names[@]}"; do eval "xid=\${win_$name:-}"; [ "$xid" = "$1" ] && echo "$name"; done; }
colour_of() { eval "echo \$colour_$1"; }
open_picker() {
  click chooseSourceButton
  wait_until 10 is_visible sourcePicker || fail "$row: no picker"
  away
  # Every window listed, and the picker past its opening (an older client says nothing of it).
  wait_until 15 eval '[ "$(window_tiles | wc -l)" -ge "${#names[@]}" ]' || echo "$row: not every window listed" >&2
  poll_until 3 eval '[ "$(picker_says filled)" = true ]' || true
  keys_settled
}
# The clicker (clicker_start <gap>) told the moment the tiles changed (the picker's stamp of it, or
# "now"): it clicks <gap> ms after it at x y.
click_after_change() { # x y
  local at
  at=$(picker_says changedAt)
  [[ $at =~ ^[0-9.e+]+$ ]] || at=now
  xdotool mousemove "$1" "$2"
  clicker_go "$at"
}
# What a row's click shared: "nothing", "the aimed window", or "another window (<colour>)".
judge_share() { # before aimed-name
  local rgb
  if [ "$(new_shares_within 3 "$1")" = none ]; then
    echo nothing
    return
  fi
  rgb=$(hex_rgb "$(colour_of "$2")")
  if poll_until 15 near 50 50 $rgb; then echo "the aimed window"; else echo "another window ($(colour_at 50 50))"; fi
}
row_ends() {
  [ "$(visible sourcePicker)" = true ] && keys_now Escape
  take_back
  wait_until 10 eval '! is_visible sourcePicker' || true
  room_settles "$row"
}

names=()
add_window() { # name x y rrggbb
  windows "$1" plain "${1^} sheet" "$2" "$3" 300 220 "$4"
  names+=("$1")
  eval "colour_$1=$4"
}
add_window magenta 40 560 ff00ff
add_window blue 380 560 0000ff
add_window green 720 560 00ff00
client_in_language_connected "$language"
activate
# The screen at once (a moment too short for shot's settling): the root's pixels read in one
# request, turned into a picture afterwards.
shot_now() {
  /usr/bin/python3 -c 'from Xlib import X, display
d = display.Display(); r = d.screen().root; g = r.get_geometry()
open("'"$work/shots/$1.raw"'", "wb").write(r.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xffffffff).data)
print(g.width, g.height)' >"$work/shots/$1.size" &&
    convert -size "$(tr ' ' x <"$work/shots/$1.size")" -depth 8 "bgra:$work/shots/$1.raw" -alpha off "$work/shots/$1.png"
  rm -f "$work/shots/$1.raw" "$work/shots/$1.size"
}

if [ "$mode" = places ]; then
  row=not-ready
  paint 0000ff
  tab_to shareButton || fail "$row: Tab does not reach Share"
  keys_settled
  /usr/bin/python3 "$src/app/ui/tests/keys_timed.py" Return
  soon_held() { local i; for i in $(seq 40); do [ "$(prop stopButton guardHolds)" = true ] && return 0; done; return 1; }
  soon_held && held=yes || held=no
  shot_now "$language-$row"
  echo "$row: Stop drawn not ready when read: $held" >&2
  check "$row-focus" "$(prop mainView focusedControl)"
  wait_until 30 is_share_state sharing || true
  poll_until 5 eval '[ "$(prop stopButton guardHolds)" = false ]'
  check "$row-ready-after" "$(prop stopButton guardHolds)"
  take_back
  room_settles "$row"

  row=places
  open_picker
  r=($(rect "windowTile$win_green"))
  [ ${#r[@]} = 4 ] || fail "$row: Green is not in the picker"
  xdotool windowunmap "$win_green"
  marked() { [[ " $(picker_says goneTiles) " == *" windowTile$win_green "* ]]; }
  poll_until 5 marked && check "$row-marked" yes || check "$row-marked" no
  keys_settled
  windows cyan plain "Cyan sheet" 60 300 300 220 00ffff
  poll_until 10 shows "windowTile$win_cyan" || true
  shot_now "$language-$row-held"
  check "$row-green-place" "$([ "$(rect "windowTile$win_green")" = "${r[*]}" ] && echo kept || echo moved)"
  # The new tile comes after every other: on a lower row, or further along the last one (to the
  # left where the window is mirrored).
  c=($(rect "windowTile$win_cyan"))
  after=yes
  for name in magenta blue green; do
    eval "o=(\$(rect windowTile\$win_$name))"
    [ ${#o[@]} = 4 ] || continue
    if [ "${c[1]}" -lt "${o[1]}" ]; then after=no
    elif [ "${c[1]}" = "${o[1]}" ]; then
      if [ "$language" = ar ]; then [ "${c[0]}" -lt "${o[0]}" ] || after=no
      else [ "${c[0]}" -gt "${o[0]}" ] || after=no; fi
    fi
  done
  check "$row-new-after-the-others" "$after"
  keys_settled
  shot "$language-$row"
  row_ends
  claims_end
  exit 0
fi

# opening-<gap>: a window opens by itself while the picker is open; a click where the first tile stood.
# First, while no window was shared yet: the list puts the window shared last first.
colours=(ff8000 8000ff 808080)
n=0
for gap in 200 300 600; do
  row=opening-$gap
  open_picker
  tiles=()
  mapfile -t tiles < <(window_tiles)
  first=(${tiles[0]})
  aimed=$(name_of "${first[0]}")
  [ -n "$aimed" ] || fail "$row: the first tile is no window of the row"
  aimed_at="${first[1]} ${first[2]} ${first[3]} ${first[4]}"
  echo "$row: aiming at $aimed" >&2
  before=$(shares_now) count=$(window_tiles | wc -l)
  clicker_start "$gap"
  add_window "new$gap" $((40 + 60 * n)) $((300 + 30 * n)) "${colours[$n]}"
  n=$((n + 1))
  eval "new_xid=\$win_new$gap"
  xdotool windowraise "$new_xid" # on top of the others, as a window that opens by itself comes
  changed() { shows "windowTile$new_xid"; }
  poll_until 10 changed && check "$row-changed" yes || check "$row-changed" no
  place=$(rect "windowTile${first[0]}")
  check "$row-aimed-place" "$([ "$place" = "$aimed_at" ] && echo kept || echo "moved ($place, was $aimed_at)")"
  click_after_change $((first[1] + first[3] / 2)) $((first[2] + first[4] / 2))
  echo "$row: clicked $late ms after the tiles changed" >&2
  check "$row-shared" "$(judge_share "$before" "$aimed")"
  row_ends
  # The screen shared once, by its tile, and taken back: no window is the one shared last, so the
  # next row's list again puts the newest window first.
  row=$row-screen
  open_picker
  screen=""
  for id in 0 1 2 3; do shows "screenTile$id" && { screen=screenTile$id; break; }; done
  [ -n "$screen" ] || fail "$row: no screen in the picker"
  click "$screen"
  wait_until 30 is_share_state sharing || true
  row_ends
done

# closing-<gap>: a new window on top; the first tile's window closes, a click where the second stood.
colours=(ffff00 00ffff ffffff)
n=0
for gap in 200 300 600; do
  row=closing-$gap
  add_window "top$gap" $((40 + 60 * n)) $((90 + 40 * n)) "${colours[$n]}"
  n=$((n + 1))
  open_picker
  tiles=()
  mapfile -t tiles < <(window_tiles)
  first=(${tiles[0]}) second=(${tiles[1]})
  aimed=$(name_of "${second[0]}") closing=$(name_of "${first[0]}")
  echo "$row: closing $closing, aiming at $aimed" >&2
  [ -n "$closing" ] && [ -n "$aimed" ] || fail "$row: the first tiles are no windows of the row"
  aimed_at="${second[1]} ${second[2]} ${second[3]} ${second[4]}"
  before=$(shares_now)
  clicker_start "$gap"
  to_peer "$closing" "close ${first[0]}"
  changed() { [ "$(rect "windowTile${second[0]}")" != "$aimed_at" ] || [[ " $(picker_says goneTiles) " == *" windowTile${first[0]} "* ]]; }
  poll_until 10 changed && check "$row-changed" yes || check "$row-changed" no
  place=$(rect "windowTile${second[0]}")
  check "$row-aimed-place" "$([ "$place" = "$aimed_at" ] && echo kept || echo "moved ($place, was $aimed_at)")"
  click_after_change $((second[1] + second[3] / 2)) $((second[2] + second[4] / 2))
  echo "$row: clicked $late ms after the tiles changed" >&2
  check "$row-shared" "$(judge_share "$before" "$aimed")"
  kept=()
  for name in "${names[@]}"; do [ "$name" = "$closing" ] || kept+=("$name"); done
  names=("${kept[@]}")
  row_ends
done

# hidden: the pointer resting on Green's tile, Green's window unmapped (a window of its own: the
# rows above may have closed the first Green).
row=hidden
add_window green2 720 300 00ff00
win_green=$win_green2
open_picker
r=($(rect "windowTile$win_green"))
[ ${#r[@]} = 4 ] || fail "$row: Green is not in the picker"
xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2))
keys_settled
before=$(shares_now)
curl -s -X POST "$rest/uiAction/toast/hide" >/dev/null
xdotool windowunmap "$win_green"
hidden_at=$(now_ms)
marked() { [[ " $(picker_says goneTiles) " == *" windowTile$win_green "* ]]; }
poll_until 5 marked && check "$row-marked" yes || check "$row-marked" no
check "$row-still-under-pointer" "$([ "$(rect "windowTile$win_green")" = "${r[*]}" ] && echo yes || echo no)"
shot "en-$row-gone-tile"
nap_until "$hidden_at" 2500
xdotool click 1
check "$row-shared" "$(new_shares_within 3 "$before")"
check "$row-toast" "$(prop_text toast kind)"
check "$row-toast-text" "$(prop_text toast text)"
# Shown again while the picker is open: the tile the person saw gone stays so.
curl -s -X POST "$rest/uiAction/toast/hide" >/dev/null
xdotool windowmap "$win_green"
shown_at=$(now_ms)
nap_until "$shown_at" 2000
before=$(shares_now)
xdotool click 1
check "$row-shown-again-shared" "$(new_shares_within 3 "$before")"
row_ends

claims_end
