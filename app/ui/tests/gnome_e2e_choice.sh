# A new choice asked for stays asked for until the person makes it; sourced by gnome_e2e.sh (mode
# "choice"), never run. The room asks for a passcode and drops the connection on command. The screen
# is shared once and kept ("Remember this selection", as GNOME's dialog offers it), then:
#   choice-drop    Stop, "Choose a screen or window", the room drops the connection while the dialog
#                  waits, the passcode: the dialog again before any picture reaches the room (before,
#                  no dialog: the kept screen went to the room), the window chosen there is shared.
#   choice-switch  the same while that window is shared (a switch): the dialog again, nothing
#                  reaches the room until the person chose (the screen).
#   choice-close   Stop, Choose, the window closed while the dialog waits: the start is given up, the
#                  dialog closes, the question shows in the window, in sight (a screenshot); a click
#                  where the dialog's Share was sends nothing; "Choose again" brings the dialog back.
#   choice-window  a shared window closed by its own program: the window's end is told; that window
#                  was kept, and the note under Share no longer promises it; Share asks in the dialog.
#   choice-close-keys  Choose, the window closed while the dialog waits, Return: the client ends.
peer_command() { printf '%s\n' "$1" >>"$work/commands"; }
dialog_count_above() { [ "$(dialogs)" -gt "$1" ]; }
chosen() { grep -c 'chooseThroughDesktop. the desktop.s dialog chooses' "$work/client.log"; }
# Choose clicked, and within 60 s the dialog shows: <row>-dialog-shown; where it does not, whether
# the client took the click at all and where the X pointer was.
choose_shows_dialog() { # row
  local n c
  n=$(dialogs) c=$(chosen)
  click chooseSourceButton
  poll_until 60 dialog_count_above "$n" && check "$1-dialog-shown" yes \
    || check "$1-dialog-shown" "no (Choose taken $(($(chosen) - c)) times; the X pointer $(xdotool getmouselocation 2>&1); chooseSourceButton at $(rect chooseSourceButton))"
}
person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@"; }
close_window() { wmctrl -c Lumaportal -F; }
point() { person point "$@" >>"$work/person-point.log" 2>&1; }
shot() { person shot "$work/shots/$1.png" >/dev/null 2>&1; }
# The room's pictures since <count>: none (0) or how many.
frames_since() { echo $(($(frames) - $1)); }
# Choose, the dialog shows; the room drops the connection; the passcode asked, entered: the dialog
# again (how many frames reached the room meanwhile), then the person's choice.
drop_while_choosing() { # row dialog.py-arguments...
  local row=$1 n f
  shift
  choose_shows_dialog "$row"
  peer_command drop
  wait_until 60 passcode_asked && check "$row-passcode-asked" yes || check "$row-passcode-asked" no
  check "$row-card" "$(prop_text sessionStateText text)"
  person gone --seconds 10 >/dev/null 2>&1 || true
  n=$(dialogs) f=$(frames)
  submit_passcode
  poll_until 20 dialog_count_above "$n" && check "$row-dialog-again" yes || check "$row-dialog-again" "no ($(state))"
  check "$row-frames-before-choice" "$(frames_since "$f")"
  answer "$row" share "$@"
  answered "$row"
  wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
  # Pictures of the choice since the passcode.
  before=$f
  poll_until 30 more && check "$row-frames" yes || check "$row-frames" no
}

start_client_with_passcode
windows yellow plain "Yellow rig sheet" 700 300 480 320 ffff00

# The screen shared and kept.
answer kept share
share_start
answered kept
wait_until 60 is_state sharing && check kept-sharing yes || check kept-sharing "no ($(state))"
share_stop

row=choice-drop
drop_while_choosing "$row" --window "Yellow rig sheet"
to_peer yellow "title $win_yellow Yellow rig sheet" # drawn anew: a new picture
room_colour "$row-room-window" 50 50 255 255 0

row=choice-switch
drop_while_choosing "$row"
room_colour "$row-room-screen" 95 95 "${desktop_colour[@]}"
share_stop

row=choice-close
choose_shows_dialog "$row"
shot "$row-dialog"
f=$(frames)
close_window
poll_until 10 is_visible userDialog && check "$row-question" "$(prop_text userDialog text)" \
  || check "$row-question" none
check "$row-kind" "$(prop userDialog kind)"
check "$row-buttons" "$(prop_text userDialog leftText) / $(prop_text userDialog rightText)"
person gone --seconds 10 >"$work/person-$row-gone.log" 2>&1 && check "$row-dialog-gone" yes \
  || check "$row-dialog-gone" "no ($(tail -n1 "$work/person-$row-gone.log"))"
check "$row-window-visible" "$(prop appWindow visible)"
shot "$row-question"
# The person clicks where GNOME's Share stands, if it still does: nothing reaches the room.
person share --seconds 3 >"$work/person-$row-share.log" 2>&1 && check "$row-gnome-share" clicked \
  || check "$row-gnome-share" "none"
nap 2
check "$row-frames-after-close" "$(frames_since "$f")"
# "Choose again" (by pointer, where it shows): the dialog again, the choice shares.
n=$(dialogs)
answer "$row-again" share
if is_visible userDialog; then
  r=($(rect userDialogLeftButton))
  if [ ${#r[@]} -eq 4 ]; then xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  else curl -s -X POST "$rest/uiAction/userDialog/leftBtnClicked" >/dev/null; fi
fi
answered "$row-again"
check "$row-dialog-again" "$(($(dialogs) - n))"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
share_stop

row=choice-window
answer "$row" share --window "Yellow rig sheet"
click chooseSourceButton
answered "$row"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
to_peer yellow "close $win_yellow"
wait_until 30 is_visible toast && check "$row-sentence" "$(prop toast text)" || check "$row-sentence" none
wait_until 30 is_state "ready to share" && check "$row-state" "ready to share" || check "$row-state" "$(state)"
poll_until 10 is_text shareStatus shareNote ""
check "$row-note" "$(prop_text shareStatus shareNote)"
check "$row-note-shown" "$(prop_text shareNoteText text)"
answer "$row-share" cancel
share_start
answered "$row-share"
wait_until 30 is_state "ready to share" && check "$row-share-state" "ready to share" || check "$row-share-state" "$(state)"

# Choose, the window closed while the dialog waits, the question answered by the keyboard (Return:
# Quit has the focus): the client ends, nothing reached the room.
row=choice-close-keys
f=$(frames) pid=$client_pid
choose_shows_dialog "$row"
close_window
poll_until 10 is_visible userDialog && check "$row-question" "$(prop_text userDialog text)" \
  || check "$row-question" none
check "$row-focus" "$(prop mainView focusedControl)"
keys Return
if poll_until 30 ended "$pid"; then check "$row-ended" yes; else check "$row-ended" no; kill -KILL "$pid"; fi
person gone --seconds 10 >/dev/null 2>&1 && check "$row-dialog-gone" yes || check "$row-dialog-gone" no
check "$row-frames" "$(frames_since "$f")"
