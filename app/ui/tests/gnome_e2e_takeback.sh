# The take-back the room never answers, with Quit asked by closing the window on GNOME (no tray);
# sourced by gnome_e2e.sh (mode "takeback"), never run. The rig (RIG_NET=1) silences the room's
# ports in its own network namespace (see tests/support/gnome/rig.sh): every packet to or from them
# dropped, as a network that went away.
#   takeback   the screen shared through the desktop's dialog, frames at the room; both of the room's
#              ports silent; the window closed by the window manager (wmctrl -c): "Stop sharing and
#              quit?" read whole, Quit by the keyboard (Return, once the window takes keys); the room
#              does not answer: "Quit Lumaportal?" again by itself within a few seconds, read whole,
#              a picture of the desktop taken; Escape: the window and the client stay, the share
#              "stopping"; the window closed again: the same question at once; its Quit clicked: the
#              client ends, the room ends the session by itself (timed from that answer), no bus
#              connection or PipeWire stream of the client left.
#   held       the screen shared again, the room holding its answer to the take-back; only the
#              picture port silent: the card says the picture no longer reaches the room, the share
#              "stopping"; the window closed: "Quit Lumaportal?" about the last picture left there;
#              its Quit clicked: the client ends, nothing of it left on the bus or PipeWire.
ms_since() { local now=$EPOCHREALTIME; echo $(((${now/./} - ${1/./}) / 1000)); }
room_count() { grep -c "^$1 " "$work/peer.log"; }
close_window() { wmctrl -c Lumaportal -F; }
dialog_up() { is_visible userDialog; }
dialog_gone() { ! is_visible userDialog; }
activate() { [ -n "${app:-}" ] && xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
client_streams() { XDG_RUNTIME_DIR=$rig_runtime pw-dump 2>/dev/null | grep -c '"media.name": "lumaportal capture"'; }
# The rig's network helper: "silent <ports>" or "heard"; the script fails when it refuses.
net_requests=0
net() { # silent <ports> | heard
  [ -n "${RIG_NET_FIFO:-}" ] || fail "the rig has no network helper (RIG_NET=1)"
  net_requests=$((net_requests + 1))
  local n=$net_requests
  echo "$n $*" >"$RIG_NET_FIFO"
  poll_until 10 grep -q "^\(OK\|FAIL\) $n\( \|\$\)" "$rig_work/net.log"
  grep -q "^OK $n\$" "$rig_work/net.log" || fail "the rig's network helper: $(grep "^FAIL $n" "$rig_work/net.log" || echo "no answer to $*")"
}
question() { question_parts "$1"; } # name
desk_shot() { # name: the desktop as the person sees it (the shell's own picture of its monitor)
  XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" shot "$work/shots/$1.png" \
    >>"$work/person-shots.log" 2>&1 || check "$1-shot" "none ($(tail -n1 "$work/person-shots.log"))"
}

peer_command() { printf '%s\n' "$1" >>"$work/commands"; }
played() { [ "$(grep -c "^PLAYED $1\$" "$work/peer.log")" -ge "$2" ]; }

row=takeback
start_client
answer "$row" share
share_start
answered "$row"
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
before=0
poll_until 30 more && check "$row-frames" yes || check "$row-frames" no
room_colour "$row-room" 95 95 "${desktop_colour[@]}"
sessions_before=$(room_count 'ENDED WITH SESSION')

# Both of the room's ports silent; the window closed: the client asks first (a share goes).
net silent "6542, 6545"
close_window
question "$row-first"
check "$row-first-window-visible" "$(prop appWindow visible)"
# Quit by the keyboard, once the window takes keys.
activate
keys Return
quit_at=$EPOCHREALTIME
# The room does not answer the take-back: the question again, by itself.
poll_until 5 eval 'ended "$client_pid" || dialog_gone'
poll_until 15 eval 'ended "$client_pid" || dialog_up'
check "$row-again-after-ms" "$(ms_since "$quit_at")"
if question "$row-again"; then
  desk_shot "$row-again"
  # Escape, after the keys' moment of a question that came by itself: the client stays.
  activate
  keys Escape
  wait_until 10 dialog_gone && check "$row-cancelled" "closed" || check "$row-cancelled" "still open"
  check "$row-cancelled-state" "$(prop_text sharedSource state)"
  check "$row-cancelled-window-visible" "$(prop appWindow visible)"
  # The window closed again: the same question at once; Quit by the pointer.
  closed_at=$EPOCHREALTIME
  close_window
  question "$row-third"
  check "$row-third-after-ms" "$(ms_since "$closed_at")"
  if dialog_up && shows userDialogRightButton; then
    answered_at=$EPOCHREALTIME
    click userDialogRightButton
  fi
fi
pid=$client_pid
if poll_until 30 ended "$pid"; then check "$row-ended" yes; else check "$row-ended" no; fi
# The room ends the session it no longer hears from by itself: timed from the last Quit answered.
if [ -z "${answered_at:-}" ]; then
  check "$row-room-end-seconds" "none (no Quit answered)"
elif poll_until 60 eval '[ "$(room_count "ENDED WITH SESSION")" -gt "$sessions_before" ]'; then
  check "$row-room-end-seconds" $(($(ms_since "$answered_at") / 1000))
else
  check "$row-room-end-seconds" "none within 60 s"
fi
# What the client left on the desktop once it ended by itself (a client that had to be killed is
# told as such: a kill leaves nothing either).
if ended "$pid"; then
  check "$row-bus-connections-left" "$(client_names_on_bus "$pid")"
  poll_until 10 eval '[ "$(client_streams)" = 0 ]'
  check "$row-streams-left" "$(client_streams)"
else
  check "$row-bus-connections-left" "killed ($(client_names_on_bus "$pid") while it ran)"
  check "$row-streams-left" "killed ($(client_streams) while it ran)"
  kill -KILL "$pid" 2>/dev/null
  poll_until 30 ended "$pid"
fi
net heard
mv "$work/client.log" "$work/client-$row.log"

row=held
start_client
n=$(dialogs)
share_start
poll_until 60 eval 'is_state sharing || [ "$(dialogs)" -gt "$n" ]'
if ! is_state sharing; then # the choice was not kept: the person answers again
  answer "$row" share
  answered "$row"
fi
wait_until 60 is_state sharing && check "$row-sharing" yes || check "$row-sharing" "no ($(state))"
before=$(frames)
for x in 700 900 1100; do xdotool mousemove "$x" 600; nap 0.3; done # something new to send
poll_until 30 more && check "$row-frames" yes || check "$row-frames" no
peer_command hold-takeback
wait_until 15 played hold-takeback 1 || fail "the room does not hold its take-back answers"
net silent 6545
# The client finds that its pictures no longer leave and takes the share back; the room holds its
# answer.
poll_until 60 eval '[ "$(prop_text sharedSource state)" = stopping ]'
check "$row-state" "$(prop_text sharedSource state)"
check "$row-card" "$(prop_text sessionStateText text)"
check "$row-share-offered" "$(offered shareButton && echo yes || echo no)"
close_window
question "$row-close"
check "$row-close-window-visible" "$(prop appWindow visible)"
desk_shot "$row-close"
answered_at=
if dialog_up && shows userDialogRightButton; then
  answered_at=$EPOCHREALTIME
  click userDialogRightButton
fi
pid=$client_pid
if poll_until 30 ended "$pid"; then
  check "$row-ended" yes
  check "$row-bus-connections-left" "$(client_names_on_bus "$pid")"
  poll_until 10 eval '[ "$(client_streams)" = 0 ]'
  check "$row-streams-left" "$(client_streams)"
else
  check "$row-ended" no
  kill -KILL "$pid" 2>/dev/null
  poll_until 30 ended "$pid"
fi
net heard
mv "$work/client.log" "$work/client-$row.log"
