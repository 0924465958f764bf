# The client's window closed on GNOME, which shows no tray icons (nowhere to bring a hidden window
# back from); sourced by gnome_e2e.sh (mode "close"), never run. The window manager's close request
# (wmctrl -c, as the title bar's close button sends it) quits as Quit does, asking first where a share
# goes or starts; the question's Cancel keeps the window and the share. Before, the window hid to a
# tray that is not there: the client ran on unseen, a share or the desktop's dialog with it, and the
# hidden window said "Waiting for the desktop's dialog" for five minutes.
#   close-ready    connected, nothing shared: the client ends by itself.
#   close-waiting  Share, the desktop's dialog waiting: the client ends, or asks first and ends on
#                  Quit; the dialog goes, the room is told nothing is shared.
#   close-sharing  sharing: "Stop sharing and quit?" in the window that stays shown; its Cancel keeps
#                  the share; closed again and Quit: the client ends, the room is told.
ms_since() { local now=$EPOCHREALTIME; echo $(((${now/./} - ${1/./}) / 1000)); }
room_count() { grep -c "^$1 " "$work/peer.log"; }
close_window() { wmctrl -c Lumaportal -F; }
window_visible() { [ "$(prop appWindow visible)" = true ]; }
dialog_count_above() { [ "$(dialogs)" -gt "$1" ]; }
person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@"; }
# After the close: the client ended by itself, or it asked (the question's text) and Quit ends it.
ends_after_close() { # row
  local pid=$client_pid
  poll_until 10 eval 'ended "$pid" || is_visible userDialog'
  if ! ended "$pid" && is_visible userDialog; then
    check "$1-question" "$(prop_text userDialog text)"
    check "$1-window-visible" "$(prop appWindow visible)"
    # Its Quit, which carries the question's kind.
    curl -s -X POST "$rest/uiAction/userDialog/rightBtnClicked?str0=$(prop userDialog kind)" >/dev/null
  else
    check "$1-question" none
  fi
  if poll_until 30 ended "$pid"; then check "$1-ended" yes; else check "$1-ended" "no (window visible: $(prop appWindow visible))"; kill -KILL "$pid"; fi
}

row=close-ready
start_client
close_window
ends_after_close "$row"
mv "$work/client.log" "$work/client-$row.log"

row=close-waiting
start_client
n=$(dialogs) unshared_before=$(room_count UNSHARED)
share_start
poll_until 60 dialog_count_above "$n" && check "$row-dialog-shown" yes || check "$row-dialog-shown" no
close_window
ends_after_close "$row"
person gone --seconds 30 >"$work/person-$row-gone.log" 2>&1 && check "$row-dialog-gone" yes \
  || check "$row-dialog-gone" "no ($(tail -n1 "$work/person-$row-gone.log"))"
told() { [ "$(room_count UNSHARED)" -gt "$unshared_before" ] || [ "$(room_count 'ENDED WITH SESSION')" -gt 0 ]; }
poll_until 30 told && check "$row-room-told" yes || check "$row-room-told" no
mv "$work/client.log" "$work/client-$row.log"

row=close-sharing
start_client
answer "$row" share
share_start
answered "$row"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
close_window
poll_until 10 is_visible userDialog && check "$row-question" "$(prop_text userDialog text)" || check "$row-question" none
check "$row-window-visible" "$(prop appWindow visible)"
curl -s -X POST "$rest/uiAction/userDialog/leftBtnClicked" >/dev/null
poll_until 10 eval '! is_visible userDialog'
check "$row-kept-state" "$(state)"
check "$row-kept-window-visible" "$(prop appWindow visible)"
unshared_before=$(room_count UNSHARED)
close_window
ends_after_close "$row-again"
poll_until 30 eval '[ "$(room_count UNSHARED)" -gt "$unshared_before" ]' && check "$row-room-told" yes || check "$row-room-told" no
