# The window closed while GNOME's dialog waits for a switch ("Switch screen or window" while sharing);
# sourced by gnome_e2e.sh (mode "switch"), never run. The yellow window is shared, then:
#   switch-0.1, switch-0.3, switch-1  the window closed that long after the press that starts
#                  GNOME's dialog: the question comes once that dialog has gone (before: under it,
#                  within about 0.4 s, where GNOME's Share then switched the room), it offers to keep
#                  the share going ("Keep sharing"; before, from about 1 s on, the close had stopped
#                  the share and offered "Choose again"), and its Keep sharing, clicked where it
#                  shows, keeps the window at the room.
#   switch-quit    the same, then Quit: the client ends, the room is told, and a click where GNOME's
#                  Share stood (if it still shows) sends nothing.
close_window() { wmctrl -c Lumaportal -F; }
person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@"; }
shot() { person shot "$work/shots/$1.png" >/dev/null 2>&1; }
room_count() { grep -c "^$1 " "$work/peer.log"; }
click_at() { # item: a click by pointer where it shows
  local r
  r=($(rect "$1"))
  [ ${#r[@]} -eq 4 ] && xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
}
# "Switch screen or window", then the window closed <delay> s after the press started GNOME's
# dialog (at 0.1 and 0.3 s it may not show yet: the client is told of it only a moment later); the
# question as it shows: <row>-question, -kind, -title, -buttons, -dialog-gone (GNOME's, by then), and
# <row>-dialog-shown, whether the person saw GNOME's dialog at all.
close_while_switching() { # row delay
  local row=$1 log=$work/person-$1-shown.log seer
  person wait --seconds 20 >"$log" 2>&1 &
  seer=$!
  pids+=($seer)
  poll_until 30 grep -q '^watching' "$log"
  click chooseSourceButton
  nap "$2"
  close_window
  poll_until 15 is_visible userDialog && check "$row-question" "$(prop_text userDialog text)" \
    || check "$row-question" none
  wait "$seer" && check "$row-dialog-shown" yes || check "$row-dialog-shown" no
  person gone --seconds 5 >"$work/person-$row-gone.log" 2>&1 && check "$row-dialog-gone" yes \
    || check "$row-dialog-gone" "no ($(tail -n1 "$work/person-$row-gone.log"))"
  shot "$row-question"
  check "$row-kind" "$(prop userDialog kind)"
  check "$row-title" "$(prop_text userDialog title)"
  check "$row-buttons" "$(prop_text userDialog leftText) / $(prop_text userDialog rightText)"
}

start_client
windows yellow plain "Yellow rig sheet" 700 300 480 320 ffff00
answer switch-share share --window "Yellow rig sheet"
share_start
answered switch-share
wait_until 60 is_state sharing && check switch-sharing yes || check switch-sharing "no ($(state))"
before=0
poll_until 30 more
room_is_window switch 0

for delay in 0.1 0.3 1; do
  row=switch-$delay f=$(frames) d=$(dialogs)
  close_while_switching "$row" "$delay"
  click_at userDialogLeftButton
  poll_until 10 eval '! is_visible userDialog' && check "$row-answered" yes || check "$row-answered" no
  check "$row-state" "$(state)"
  check "$row-window-visible" "$(prop appWindow visible)"
  room_is_window "$row" "$f"
  check "$row-dialogs" "$(($(dialogs) - d))"
done

row=switch-quit
pid=$client_pid unshared=$(room_count UNSHARED)
close_while_switching "$row" 0.3
click_at userDialogRightButton
if poll_until 30 ended "$pid"; then check "$row-ended" yes; else check "$row-ended" no; kill -KILL "$pid"; fi
poll_until 30 eval '[ "$(room_count UNSHARED)" -gt "$unshared" ]' && check "$row-room-told" yes \
  || check "$row-room-told" no
f=$(frames)
person share --seconds 3 >"$work/person-$row-share.log" 2>&1 && check "$row-gnome-share" clicked \
  || check "$row-gnome-share" none
nap 2
check "$row-frames-after" "$(($(frames) - f))"
