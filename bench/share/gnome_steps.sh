#!/usr/bin/env bash
# One run of the still-window steps on GNOME (see steps_run.sh), inside tests/support/gnome/rig.sh:
# the client shares through GNOME's "Screen Share" dialog (the window "Steps sheet" alone, or the
# first monitor, chosen by the rig's person) to the Base Unit test peer, and the reference consumer
# (portal_reference.py, in the cursor mode given) casts the same choice on a portal session of its
# own at the same time; the window is then repainted with a new colour every 1.5 s, the pointer
# resting over it away from its centre. The shell's drops are its "Couldn't dequeue" lines for each
# consumer's stream nodes.
#
#   gnome_steps.sh <lumaportal> <baseunit_peer> <window peer> <window|screen> <steps> <reference cursor mode>
source "$(dirname "$0")/steps_common.sh"
steps_desk "GNOME Room" GNOME

person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@" >>"$work/person.log" 2>&1; }
if [ "$mode" = window ]; then choice=(share --window "Steps sheet"); else choice=(share); fi
person "${choice[@]}" &
answer=$!
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait "$answer" || fail "the person did not answer the client's dialog"
wait_until 60 is_state sharing || fail "the client does not share ($(state))"
person "${choice[@]}" &
answer=$!
steps_reference "$work/reference.h264" "$reference_cursors"
wait "$answer" || fail "the person did not answer the reference's dialog"
steps_reference_started

# A window's centre: the middle of what is not black, as the reference's picture of a window is the
# monitor's size with the window at its top left.
if [ "$mode" = window ]; then spot=(auto auto); else steps_screen_spot; fi
person point $(steps_pointer_spot)
steps_paint
steps_reference_end
steps_client_end
drops() { # node...
  local n=0 node
  for node in "$@"; do
    n=$((n + $(grep -c "Couldn't dequeue a buffer from pipewire stream (node id $node)" "$rig_work/gnome-shell.log")))
  done
  echo "$n"
}
echo "DROPS client $(drops $(sed -n 's/.*\[PipeWireStream\] node \([0-9]*\): [0-9]*x[0-9]* .*/\1/p' "$work/client.log" | sort -u))"
echo "DROPS reference $(drops $(sed -n 's/^STARTED //p' "$work/reference.log"))"
steps_count client "$work/received.h264"
steps_count reference "$work/reference.h264"
steps_room_last
