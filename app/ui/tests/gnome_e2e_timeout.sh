# The desktop's dialog left unanswered for its five minutes; sourced by gnome_e2e.sh (mode
# "timeout"), never run. The client withdraws the dialog then and says so as it is ("Nothing was
# chosen in the desktop's dialog for five minutes, …"), never as a desktop that does not let it
# capture; the room is told nothing is shared, the client is ready, and Share asks the dialog again.
# None of that depends on the time's length: the client's five minutes are shortened to 30 s here
# (LUMA_DESKTOP_DIALOG_TIMEOUT_MS; the five minutes themselves are checked in screencast_portal_tests).
room_count() { grep -c "^$1 " "$work/peer.log"; }
dialog_count_above() { [ "$(dialogs)" -gt "$1" ]; }
person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@"; }
capture_toast() { is_visible toast && [ "$(prop toast kind)" = shareCaptureFailed ]; }
# The moment the client waits is read from its own log: from its line that it waits for the person's
# choice to its line that it gave up (however late the row saw the dialog or the toast on a busy
# machine), and the toast's words from the line it writes as it shows it.
export LUMA_DESKTOP_DIALOG_TIMEOUT_MS=30000
start_client
n=$(dialogs) unshared_before=$(room_count UNSHARED)
from=$(told_from)
share_start
poll_until 60 dialog_count_above "$n" && check timeout-dialog-shown yes || check timeout-dialog-shown no
# The epoch milliseconds of the client's first log line since <from> that holds the words.
logged_ms() { # from words
  local at
  at=$(tail -n +"$(($1 + 1))" "$work/client.log" | grep -F -m1 "$2" | cut -f2 | cut -d' ' -f2,3)
  [ -n "$at" ] && date -d "$at" +%s%3N
}
gave_up() { logged_ms "$from" "no answer from the desktop within" >/dev/null; }
# The client's time, and a minute more for a busy machine.
if poll_until 90 gave_up && poll_until 30 was_told shareCaptureFailed "$from"; then
  waited=$(logged_ms "$from" "waiting for the person's choice in the desktop's dialog")
  check timeout-after-s "$((($(logged_ms "$from" "no answer from the desktop within") - ${waited:-0}) / 1000))"
  check timeout-toast "$(toast_told shareCaptureFailed "$from")"
else
  check timeout-toast none
fi
person gone --seconds 30 >"$work/person-timeout-gone.log" 2>&1 && check timeout-dialog-gone yes \
  || check timeout-dialog-gone "no ($(tail -n1 "$work/person-timeout-gone.log"))"
wait_until 30 is_state "ready to share" && check timeout-state "ready to share" || check timeout-state "$(state)"
poll_until 30 eval '[ "$(room_count UNSHARED)" -gt "$unshared_before" ]' && check timeout-room-told yes || check timeout-room-told no
# Share asks again.
n=$(dialogs)
answer timeout-again share
share_start
answered timeout-again
check timeout-again-dialogs "$(($(dialogs) - n))"
wait_until 60 is_state sharing && check timeout-again-sharing yes || check timeout-again-sharing "no ($(state))"
share_stop
e2e_exit_client
