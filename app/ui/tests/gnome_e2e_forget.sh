# A choice the person did not let GNOME keep, after one that was kept; sourced by gnome_e2e.sh (mode
# "forget"), never run. The room asks for a passcode and drops the connection on command. The
# screen is shared once with "Remember this selection" ticked (the dialog's default), then a window
# is chosen with it unticked; from then on the room gets that window or GNOME's dialog asks, never
# the screen kept before (before: every start that took the kept choice took the whole screen):
#   forget-kept     the screen shared and kept; under Share the window says what Share will send.
#   forget-window   Stop, "Choose a screen or window", the yellow window with "Remember" unticked:
#                   the room shows it, nothing is kept (the user's settings hold no choice).
#   forget-drop     the room drops the connection, asks for the passcode; entered: the room shows the
#                   window again, without the dialog (the share's cast went on meanwhile).
#   forget-again    Stop, then Share: GNOME's dialog asks (the window unticked again), never the screen.
#   forget-restart  the client quit and started again, Share: the dialog asks again.
#   forget-closed, forget-monitor  a shared green window closed by its program (the share ends),
#                   then the yellow window chosen and a monitor plugged and taken away while it is
#                   shared: the room keeps the yellow window (before: the whole screen, unasked).
#   forget-refused  the record "screen abc" in the user's settings (a hand edit: a token the desktop
#                   refuses, not being a UUID), the client started anew, Share: GNOME's dialog within
#                   12 s, never "not answering"; the choice made there is kept in its place.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_monitors.sh" # monitors, changes
peer_command() { printf '%s\n' "$1" >>"$work/commands"; }
dialog_count_above() { [ "$(dialogs)" -gt "$1" ]; }
choice_record() { grep -c '^ScreenCast' "$XDG_CONFIG_HOME/Velto/Lumaportal Client.conf" 2>/dev/null; }
# Share (or Choose) with the dialog answered, if it comes, by the yellow window, "Remember" unticked:
# <row>-dialog says whether it came (the person waits 20 s for it).
share_window_forgotten() { # row command
  local row=$1 n
  n=$(dialogs) before=$(frames)
  answer "$row" share --window "Yellow rig sheet" --forget --seconds 20
  "$2"
  wait "$person_pid" && check "$row-dialog" yes || check "$row-dialog" "no ($(($(dialogs) - n)) shown)"
  wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
  poll_until 30 more
  room_is_window "$row" "$before"
}
choose() { click chooseSourceButton; }
ms_since() { local now=$EPOCHREALTIME; echo $(((${now/./} - ${1/./}) / 1000)); }
share_note() { prop_text shareStatus shareNote; }

start_client_with_passcode
windows yellow plain "Yellow rig sheet" 700 300 480 320 ffff00

row=forget-kept
answer "$row" share
share_start
answered "$row"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
room_colour "$row-room-screen" 95 95 "${desktop_colour[@]}"
share_stop
check "$row-record" "$(choice_record)"
wait_until 10 is_text shareStatus shareNote "Shares your screen, as chosen before" || true
check "$row-note" "$(share_note)"
check "$row-note-shown" "$(prop_text shareNoteText text)"
XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" shot "$work/shots/$row-note.png" \
  >/dev/null 2>&1

row=forget-window
share_window_forgotten "$row" choose
check "$row-record" "$(choice_record)"

row=forget-drop
n=$(dialogs) f=$(frames)
peer_command drop
wait_until 60 passcode_asked && check "$row-passcode-asked" yes || check "$row-passcode-asked" no
check "$row-card" "$(prop_text sessionStateText text)"
submit_passcode
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
before=$f
poll_until 30 more && check "$row-frames" yes || check "$row-frames" no
room_is_window "$row" "$f"
check "$row-dialogs" "$(($(dialogs) - n))"

row=forget-again
share_stop
check "$row-note" "$(share_note)"
share_window_forgotten "$row" share_start

row=forget-restart
share_stop
e2e_exit_client
check "$row-record" "$(choice_record)"
mv "$work/client.log" "$work/client-1.log"
start_client_with_passcode
check "$row-note" "$(share_note)"
share_window_forgotten "$row" share_start

# A shared window closed by its program, then the yellow window shared and a monitor plugged and
# taken away.
row=forget-closed
windows green plain "Green rig sheet" 460 360 400 240 00ff00 # beside the client's window, clear of its controls
share_stop
answer "$row" share --window "Green rig sheet" --forget
choose
answered "$row"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
to_peer green "close $win_green"
wait_until 30 is_state "ready to share" && check "$row-state" "ready to share" || check "$row-state" "$(state)"
row=forget-monitor
share_window_forgotten "$row" choose
casts_before=$(grep -c 'the desktop shares a' "$work/client.log")
for step in plugged unplugged; do
  c=$(changes) f=$(frames)
  if [ "$step" = plugged ]; then plug; count=2; else unplug; count=1; fi
  poll_until 30 has_monitors "$count" || check "$row-$step-monitors" "$(monitors)"
  wait_until 30 changed_since "$c" || check "$row-$step-client-saw" no
  # The capture started again for the change has had its time to take a cast (a second), then the
  # room's picture is looked at for a few seconds: the window all along.
  nap 3
  room_is_window "$row-$step" "$f"
  check "$row-$step-state" "$(state)"
done
check "$row-new-casts" "$(($(grep -c 'the desktop shares a' "$work/client.log") - casts_before))"
share_stop
e2e_exit_client

row=forget-refused
conf="$XDG_CONFIG_HOME/Velto/Lumaportal Client.conf"
/usr/bin/python3 - "$conf" <<'PY'
import sys
path = sys.argv[1]
lines = [l for l in open(path).read().splitlines() if not l.startswith("ScreenCast")]
if "[General]" not in lines:
    lines.insert(0, "[General]")
lines.insert(lines.index("[General]") + 1, "ScreenCastChoice=screen abc")
open(path, "w").write("\n".join(lines) + "\n")
PY
check "$row-record" "$(grep -c '^ScreenCastChoice=screen abc$' "$conf")"
mv "$work/client.log" "$work/client-2.log"
start_client_with_passcode
answer "$row" share --seconds 30
poll_until 30 grep -q '^watching' "$work/person-$row.log" || check "$row-person-watching" no
asked=$EPOCHREALTIME
share_start
dialog_ms=none said_unanswered=0
deadline=$((SECONDS + 12))
while [ "$SECONDS" -lt "$deadline" ]; do
  case $(prop_text sessionStateText text) in *"not answering"*) said_unanswered=$((said_unanswered + 1)) ;; esac
  grep -q '^dialog shown' "$work/person-$row.log" && { dialog_ms=$(ms_since "$asked"); break; }
  nap 0.2
done
check "$row-dialog-ms" "$dialog_ms"
answered "$row"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
case $(prop_text sessionStateText text) in *"not answering"*) said_unanswered=$((said_unanswered + 1)) ;; esac
check "$row-said-unanswered" "$said_unanswered"
room_colour "$row-room-screen" 95 95 "${desktop_colour[@]}"
share_stop
check "$row-record-after" "$(grep -c '^ScreenCastChoice=screen ' "$conf") $(grep -c '^ScreenCastChoice=screen abc$' "$conf")"
e2e_exit_client
