# What the window says of a running share follows what its stream does; sourced by wayland_e2e.sh
# (mode "stream": the rig's corner animated, so that the room gets pictures all along, and its load
# helper) with the client connected. The room's share is read in its bytes (the peer's H.264 file
# grows with each picture sent) twice a second. Each check prints one "CHECK <row>-<what> <value>".
#   pipewire: PipeWire stopped (SIGSTOP) 12 s while sharing -> within 10 s card, header, tray and
#             REST say the room shows the last picture ("stalled"), and from then on nothing says
#             "sharing" while the room gets nothing; PipeWire runs on -> "sharing", new pictures.
#   portal:   xdg-desktop-portal stopped 10 s while the pictures flow -> nothing says stalled, the
#             room gets pictures all along (it carries none).
#   paused:   the share paused, the wlr portal stopped -> REST's desktopService says "silent" (the
#             card says paused); it runs on -> "answering"; Resume -> sharing.
#   session:  Stop, the session manager (WirePlumber) stopped, Share (the kept choice) -> within
#             10 s stalled; it runs on -> "sharing", new pictures.
#   wireplumber: the session manager ended (SIGKILL) while sharing, PipeWire removing the links it
#             made -> within 10 s every place says stalled, 12 s after the kill none says "sharing"
#             while the room got nothing for 4 s; started again -> "sharing", new pictures.
#   load:     the wlr portal and xdg-desktop-portal at nice 19 on one processor beside 12 busy
#             processes of the desktop's session: Shares of the kept choice (3; STREAM_LOAD_SHARES)
#             each share, never told "not answering" nor "Waiting for the desktop's dialog" (no
#             dialog shows).
#   chooser:  Choose, the wlr chooser waits for the person, xdg-desktop-portal stopped 8 s -> the
#             start waits (the card still says the dialog waits); the person picks, the portal runs
#             on -> the pick shares.
#   crash:    PipeWire ends (SIGKILL) while sharing -> the share stops, and once the notice has gone
#             the card and REST's endedText still say why.
#   restart:  PipeWire and its session manager started again, as a person's session does, then Share
#             (the kept choice: no dialog can show; the wlr portal kept its dead PipeWire connection)
#             -> within 15 s the window says what holds: not answering, or sharing with pictures at
#             the room; never the dialog, never "Starting to share" past that.
pipewire_pid=$(cat "$rig_work/pipewire.pid")
wireplumber_pid=$(cat "$rig_work/wireplumber.pid")
portal_pid=$(cat "$rig_work/portal.pid")
wlr_pid=$(cat "$rig_work/portal-wlr.pid")
share_start() { curl -s -X PUT "$rest/share" -d '"start"' >/dev/null; }
share_stop() {
  curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
  wait_until 30 is_state "ready to share" || fail "the share did not stop"
}
sharing_card="You are sharing your screen"
stalled_card="The desktop's screen-sharing service is not answering, so Wayland Room shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."
waiting_card="Waiting for the desktop's dialog: choose what to share there."
source "$(dirname "$0")/e2e_stall.sh"

share_start
wait_until 60 is_state sharing || fail "the first share did not start"
room_grows 30 || fail "the room gets no pictures of the animated corner"

# pipewire: every place read while it is still stopped.
row=pipewire
kill -STOP "$pipewire_pid"
watch_stopped 12 "$EPOCHREALTIME"
stalled_places "$row"
shot stream-pipewire
check "$row-told-ms" "$told_ms"
check "$row-said-sharing" "$said_sharing"
check "$row-room-bytes" "$room_bytes"
kill -CONT "$pipewire_pid"
back_sharing "$row"

# portal
row=portal
kill -STOP "$portal_pid"
before=$(bytes)
watch_stopped 10 "$EPOCHREALTIME"
check "$row-said-stalled" "$said_stalled"
[ "$(bytes)" -gt "$before" ] && check "$row-room" yes || check "$row-room" no
kill -CONT "$portal_pid"
check "$row-state" "$(prop shareStatus state)"

# paused
row=paused
curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=Pause" >/dev/null
wait_until 30 is_prop shareStatus state paused || fail "the share did not pause"
kill -STOP "$wlr_pid"
poll_until 20 is_prop shareStatus desktopService silent
check "$row-rest-service" "$(prop shareStatus desktopService)"
check "$row-card" "$(prop_text sessionStateText text)"
kill -CONT "$wlr_pid"
poll_until 20 is_prop shareStatus desktopService answering
check "$row-rest-service-after" "$(prop shareStatus desktopService)"
curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=Resume" >/dev/null
wait_until 30 is_prop shareStatus state sharing && check "$row-resumed" sharing || check "$row-resumed" "$(prop shareStatus state)"

# session
row=session
share_stop
kill -STOP "$wireplumber_pid"
asked=$EPOCHREALTIME
share_start
watch_stopped 12 "$asked"
check "$row-told-ms" "$told_ms"
check "$row-said-sharing" "$said_sharing"
check "$row-room-bytes" "$room_bytes"
stalled_places "$row"
kill -CONT "$wireplumber_pid"
back_sharing "$row"

# wireplumber
session_manager_killed wireplumber "$rig_work/wireplumber.pid"
wireplumber_pid=$(cat "$rig_work/wireplumber.pid")

# load
row=load
share_stop
cpu=$(/usr/bin/python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
for p in "$wlr_pid" "$portal_pid"; do
  for t in /proc/"$p"/task/*; do renice -n 19 -p "${t##*/}" >/dev/null; done
  taskset -a -p -c "$cpu" "$p" >/dev/null
done
echo "$cpu 12 $((100 * ${STREAM_LOAD_SHARES:-3}))" >"$rig_work/load"
poll_until 30 grep -q 'dispatching hogs' "$rig_work/load.log" 2>/dev/null || fail "the load did not start"
given_up=0 waited=0 shared=0
for i in $(seq "${STREAM_LOAD_SHARES:-3}"); do
  asked=$EPOCHREALTIME
  share_start
  deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    c=$(prop_text sessionStateText text)
    [ "$c" = "$waiting_card" ] && waited=$((waited + 1))
    case $c in *"not answering"*) given_up=$((given_up + 1)); break ;; esac
    [ "$(state)" = sharing ] && { shared=$((shared + 1)); break; }
    nap 0.2
  done
  echo "load share $i: $(state) after $(ms_since "$asked") ms" # for the log: how long each took
  room_grows 60 || check "$row-room-$i" no
  share_stop
done
echo stop >"$rig_work/load"
check "$row-shared" "$shared"
check "$row-given-up" "$given_up"
check "$row-said-waiting" "$waited"
for p in "$wlr_pid" "$portal_pid"; do taskset -a -p -c "$(/usr/bin/python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0)))))')" "$p" >/dev/null; done

# chooser
row=chooser
person_chooses
r=($(rect chooseSourceButton))
[ ${#r[@]} -eq 4 ] || fail "Choose does not show"
xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
wait_until 60 dialog_open || fail "the chooser never opened"
kill -STOP "$portal_pid"
given_up=0
for _ in $(seq 40); do
  case $(prop_text sessionStateText text) in *"not answering"*) given_up=1 ;; esac
  nap 0.2
done
check "$row-given-up" "$given_up"
check "$row-card" "$(prop_text sessionStateText text)"
answer_dialog pick
wait_until 30 dialog_done
nap 1
kill -CONT "$portal_pid"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
room_grows 30 && check "$row-room" yes || check "$row-room" no
chooser_at_once

# crash
row=crash
kill -KILL "$pipewire_pid"
wait_until 30 toast_is shareCaptureFailed && sentence=$(prop toast text) || sentence=none
check "$row-sentence" "$sentence"
wait_until 30 is_state "ready to share" || check "$row-state" "$(state)"
poll_until 20 eval '! is_visible toast'
check "$row-card" "$(prop_text sessionStateText text)"
check "$row-rest-ended" "$(prop_text shareStatus endedText)"
shot stream-crash

# restart: started again in the desktop's own environment, as its session would.
row=restart
env XDG_RUNTIME_DIR="$rig_runtime" XDG_CONFIG_HOME="$rig_config" pipewire >"$rig_work/pipewire-again.log" 2>&1 &
pipewire_again=$!
pipewire_up() { XDG_RUNTIME_DIR=$rig_runtime timeout 5 pw-cli info 0 >/dev/null 2>&1; }
poll_until 30 pipewire_up || check "$row-pipewire-up" no
env XDG_RUNTIME_DIR="$rig_runtime" XDG_CONFIG_HOME="$rig_config" wireplumber >"$rig_work/wireplumber-again.log" 2>&1 &
wireplumber_again=$!
session_up() { XDG_RUNTIME_DIR=$rig_runtime timeout 5 pw-cli ls Client 2>/dev/null | grep -qi wireplumber; }
poll_until 30 session_up || check "$row-session-up" no
unanswered_card="The desktop's screen-sharing service is not answering, so Wayland Room shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."
asked=$EPOCHREALTIME
share_start
told=none told_ms=none said_waiting=0
deadline=$((SECONDS + 15))
while [ "$SECONDS" -lt "$deadline" ]; do
  c=$(prop_text sessionStateText text)
  [ "$c" = "$waiting_card" ] && said_waiting=$((said_waiting + 1))
  if [ "$told" = none ]; then
    if [ "$c" = "$unanswered_card" ]; then told=unanswered told_ms=$(ms_since "$asked")
    elif [ "$(state)" = sharing ]; then told=sharing told_ms=$(ms_since "$asked"); fi
  fi
  nap 0.2
done
check "$row-told" "$told"
check "$row-told-ms" "$told_ms"
check "$row-said-waiting" "$said_waiting"
check "$row-card" "$(prop_text sessionStateText text)"
check "$row-rest-service" "$(prop shareStatus desktopService)"
if [ "$told" = sharing ]; then room_grows 20 && check "$row-room" yes || check "$row-room" no; fi
shot stream-restart
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
kill -TERM "$wireplumber_again" "$pipewire_again" 2>/dev/null
