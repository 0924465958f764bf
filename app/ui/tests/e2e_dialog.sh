# Quitting, disconnecting and stopping while the desktop's dialog waits for the person; sourced by
# gnome_e2e.sh and wayland_e2e.sh (mode "dialog"), never run. Each row starts the client, connects,
# asks for a share and leaves the dialog open, then asks by one road; it prints how long that took
# (from the request to the end of the client's process, or to the room's "UNSHARED"), whether the
# dialog went, and what the room and the window say after.
#   quit-rest     REST's exit.
#   quit-x        a second start with -X.
#   quit-keys     Ctrl+Q in the client's window (where the dialog is not modal to it).
#   quit-starting REST's exit right after Share, the choice kept by then sparing the dialog: the portal
#                 answers and the cast links its stream meanwhile.
#   disconnect    REST's disconnect: the client stays, the room is told nothing is shared.
#   stop          REST's share "stop": the client stays connected and ready; Share again then asks
#                 the dialog anew, which is answered this time: the room gets the desktop's pictures.
# The desktop's script provides: start_client, share_start, share_stop, dialogs (how many showed),
#   desk_quit_roads      the quit roads a person has there ("rest x" or "rest x keys")
#   desk_dialog_shows    <row>: the next dialog stays open; after the share is asked, waits until it shows
#   desk_dialog_gone     <row>: checks <row>-dialog-gone
#   desk_dialog_open     <row>: checks <row>-dialog-still-open (a client that did not end)
#   desk_answer_next     <row>: the next dialog is answered with the first screen
#   desk_answered        <row>: that answer was given
#   desk_room_desktop    <row>: checks <row>-room (the room shows the desktop's colour)
#   desk_back_end_ends   how often the desktop's portal back end ended so far
# Each check prints one "CHECK <row>-<what> <value>" line.
ms_since() { # $EPOCHREALTIME at the start: milliseconds since
  local now=$EPOCHREALTIME
  echo $(((${now/./} - ${1/./}) / 1000))
}
room_count() { grep -c "^$1 " "$work/peer.log"; }
# The sources the room still believes shown (SHARED less UNSHARED, TAKEN OFF and ENDED WITH SESSION).
room_shown() {
  echo $(($(room_count SHARED) - $(room_count UNSHARED) - $(grep -c '^TAKEN OFF ' "$work/peer.log") -
    $(grep -c '^ENDED WITH SESSION ' "$work/peer.log")))
}
waiting_text="Waiting for the desktop's dialog: choose what to share there."

# Share with the dialog left open: the window says it waits for it.
dialog_waits() { # row
  desk_dialog_shows "$1"
  wait_until 30 is_prop sessionStateText text "$waiting_text" && check "$1-waiting-text" yes \
    || check "$1-waiting-text" "no ($(prop sessionStateText text))"
  unshared_before=$(room_count UNSHARED) ends_before=$(desk_back_end_ends)
}
# After the road: the dialog went, the desktop's back end ended with it or not, the room shows nothing.
dialog_went() { # row
  desk_dialog_gone "$1"
  check "$1-portal-back-end-ended" "$(($(desk_back_end_ends) - ends_before))"
  poll_until 30 eval '[ "$(room_shown)" = 0 ]'
  check "$1-room-shown" "$(room_shown)"
  check "$1-room-told" "$(($(room_count UNSHARED) - unshared_before))"
}
room_told() { [ "$(room_count UNSHARED)" -gt "$unshared_before" ]; }
# The client's streams on the desktop's PipeWire (its capture's node).
client_streams() { XDG_RUNTIME_DIR=$rig_runtime pw-dump 2>/dev/null | grep -c '"media.name": "lumaportal capture"'; }
# The client asked to end did so by itself (how long it took, from `asked`), else it is killed after
# `still` checked what still shows; either way no connection of its process stays on the bus.
client_ended() { # row pid asked still
  if poll_until 30 ended "$2"; then
    check "$1-ended" yes
    check "$1-exit-ms" "$(ms_since "$3")"
  else
    check "$1-ended" "no ($(tail -n 1 "$work/client.log" | cut -c1-160))"
    "$4" "$1"
    kill -KILL "$2" 2>/dev/null
    poll_until 30 ended "$2"
  fi
  check "$1-bus-connections-left" "$(client_names_on_bus "$2")"
}

for road in $desk_quit_roads; do
  row=quit-$road
  start_client
  dialog_waits "$row"
  pid=$client_pid
  case $road in
    rest)
      asked=$EPOCHREALTIME
      curl -s -X POST "$rest/exit" >/dev/null ;;
    x)
      asked=$EPOCHREALTIME
      timeout 60 "$client" -X >"$work/second-$row.log" 2>&1
      check "$row-second-start" "$?" ;;
    keys)
      [ -n "${app:-}" ] || client_window
      xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
      asked=$EPOCHREALTIME
      xdotool key ctrl+q
      # Asked first where the client says a share is on: answered at once, timed from the answer.
      poll_until 10 eval 'is_visible userDialog || ended "$pid"'
      if ! ended "$pid" && is_visible userDialog; then
        check "$row-question" "$(prop_text userDialog text)"
        asked=$EPOCHREALTIME
        xdotool key Return
      else
        check "$row-question" none
      fi ;;
  esac
  client_ended "$row" "$pid" "$asked" desk_dialog_open
  dialog_went "$row"
  mv "$work/client.log" "$work/client-$row.log"
done

# Disconnect: the dialog closes, the room is told nothing is shared, the client is not connected.
row=disconnect
start_client
dialog_waits "$row"
asked=$EPOCHREALTIME
curl -s -X PUT "$rest/disconnect" >/dev/null
poll_until 30 room_told && check "$row-told-ms" "$(ms_since "$asked")" || check "$row-told-ms" none
wait_until 30 is_state inactive && check "$row-state" inactive || check "$row-state" "$(state)"
dialog_went "$row"
check "$row-header" "$(prop_text stateText text)"
e2e_exit_client
mv "$work/client.log" "$work/client-$row.log"

# Stop: the dialog closes, the room is told, the client is ready to share again; Share then asks
# the dialog anew, and the room gets pictures.
row=stop
start_client
dialog_waits "$row"
asked=$EPOCHREALTIME
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
poll_until 30 room_told && check "$row-told-ms" "$(ms_since "$asked")" || check "$row-told-ms" none
wait_until 30 is_state "ready to share" && check "$row-state" "ready to share" || check "$row-state" "$(state)"
dialog_went "$row"
check "$row-card" "$(prop_text sessionStateText text)"
dialogs_before=$(dialogs)
desk_answer_next again
share_start
desk_answered again
wait_until 60 is_state sharing && check again-sharing yes || check again-sharing "no ($(state))"
check again-dialogs "$(($(dialogs) - dialogs_before))"
before=0
poll_until 30 more && check again-frames yes || check again-frames no
desk_room_desktop again
check again-pipewire-streams "$(client_streams)"
share_stop
e2e_exit_client

# The choice is kept now: Share and the client asked to end at once, while the portal answers and
# the cast links its stream.
row=quit-starting
start_client
pid=$client_pid
share_start
asked=$EPOCHREALTIME
curl -s -X POST "$rest/exit" >/dev/null
client_ended "$row" "$pid" "$asked" :
check "$row-pipewire-streams-left" "$(client_streams)"
poll_until 30 eval '[ "$(room_shown)" = 0 ]'
check "$row-room-shown" "$(room_shown)"
check "$row-dialogs" "$(($(dialogs) - dialogs_before - 1))"
