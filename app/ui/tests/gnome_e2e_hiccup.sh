# GNOME's portal back end left to the session bus (the rig's RIG_PORTAL_GNOME=bus), as on a desktop;
# sourced by gnome_e2e.sh (mode "hiccup"), never run. xdg-desktop-portal-gnome 43 ends whenever a
# session is closed while its dialog shows (the client's Stop does that); the bus starts it again at
# the next request, and that request meets a back end that is not serving yet. Each row: Stop while
# the dialog waits, then Share again <pause> s after the Stop (0.5, 2, 5, each twice), as a person who changed
# their mind does: the dialog shows again, nothing is told (no refusal, no failure), the window says
# it waits for the dialog. Then Choose over REST, greyed out for the person, is refused; the dialog
# is answered: the room gets the desktop's pictures, and no second dialog comes.
ms_since() { # $EPOCHREALTIME at the start: milliseconds since
  local now=$EPOCHREALTIME
  echo $(((${now/./} - ${1/./}) / 1000))
}
told() { grep -c '\[UIController::onContentSourceEvent\] the shared source is' "$work/client.log"; }
asked_again() { grep -c "\[ScreenCast::start\] the desktop's side failed" "$work/client.log"; }
dialog_count_above() { [ "$(dialogs)" -gt "$1" ]; }
waiting_text="Waiting for the desktop's dialog: choose what to share there."
start_client
n=$(dialogs)
share_start
poll_until 60 dialog_count_above "$n" && check hiccup-first-dialog yes || check hiccup-first-dialog no
# Twice each: the back end's new start fails its first request now and then, not always.
pauses=(0.5 2 5 0.5 2 5)
for i in "${!pauses[@]}"; do
  pause=${pauses[$i]} row=hiccup-$((i + 1))
  check "$row-pause" "$pause"
  ends_before=$(desk_back_end_ends) told_before=$(told) again_before=$(asked_again) n=$(dialogs)
  stopped=$EPOCHREALTIME
  curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
  wait_until 30 is_state "ready to share" && check "$row-stopped" yes || check "$row-stopped" "no ($(state))"
  # The person's own pause (the sequence's input, not a wait for the client): Share again that long
  # after the Stop.
  nap "$(/usr/bin/python3 -c 'import sys, time; print(max(0.0, float(sys.argv[1]) - (time.time() - float(sys.argv[2]))))' "$pause" "$stopped")"
  check "$row-share-after-ms" "$(ms_since "$stopped")"
  share_start
  if poll_until 60 dialog_count_above "$n"; then check "$row-dialog" yes; else check "$row-dialog" no; fi
  wait_until 30 is_prop sessionStateText text "$waiting_text" && check "$row-waiting-text" yes \
    || check "$row-waiting-text" "no ($(prop_text sessionStateText text))"
  check "$row-told" "$(($(told) - told_before))"
  # A toast about the share's capture (the desktop's refusal, a failure); others (that this desktop
  # offers no control) may show.
  if is_visible toast && [ "$(prop toast kind)" = shareCaptureFailed ]; then
    check "$row-capture-toast" "$(prop_text toast text)"
  else
    check "$row-capture-toast" none
  fi
  check "$row-back-end-ended" "$(($(desk_back_end_ends) - ends_before))"
  check "$row-asked-again" "$(($(asked_again) - again_before))"
done
# Choose over REST while the dialog waits, greyed out for the person: refused (before, it opened a
# second dialog once the first was answered, the first cast running unseen).
check choose-pressable "$(prop chooseSourceButton pressable)"
refused_before=$(grep -c 'chooseSourceButton is greyed out: its click is refused' "$work/client.log")
curl -s -X POST "$rest/uiAction/chooseSourceButton/clicked" >/dev/null
choose_refused() { [ "$(grep -c 'chooseSourceButton is greyed out: its click is refused' "$work/client.log")" -gt "$refused_before" ]; }
poll_until 10 choose_refused && check choose-refused yes || check choose-refused no
shown_before=$(dialogs)
# The dialog of the last Share answered: the share reaches the room.
answer hiccup-answer share
answered hiccup-answer
wait_until 60 is_state sharing && check hiccup-sharing yes || check hiccup-sharing "no ($(state))"
before=0
poll_until 30 more && check hiccup-frames yes || check hiccup-frames no
room_colour hiccup-room 95 95 "${desktop_colour[@]}"
check hiccup-told "$(told)"
# By now (the room showing the desktop) a second dialog would have shown.
check choose-dialogs-after-answer "$(($(dialogs) - shown_before))"
share_stop
e2e_exit_client
