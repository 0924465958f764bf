#!/usr/bin/env bash
# One run of the still-window steps (see gnome_steps_run.sh), inside tests/support/gnome/rig.sh: the
# client shares through GNOME's "Screen Share" dialog (the window "Steps sheet" alone, or the first
# monitor) to the Base Unit test peer, and the reference consumer (portal_reference.py) casts the
# same choice on a portal session of its own; the window is then repainted with a new colour every
# 1.5 s, the pointer resting over it away from its centre. Both H.264 files are then read at the
# window's centre (gnome_steps.py count). Prints "RESULT <client|reference> ..." lines and the
# desktop's stream nodes of each ("NODES client ...", "NODES reference ...").
#
#   gnome_steps.sh <lumaportal> <baseunit_peer> <window peer> <window|screen> <steps>
# STEPS_POINTER=off rests the pointer off the window; STEPS_REFERENCE_CURSOR=4|2 asks the reference
# for the pointer beside the pictures or drawn in (default 1, hidden).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/ui/tests/e2e_common.sh"
client=$1 peer=$2 windowpeer=$3 mode=$4 steps=$5
rig_work=$RIG_WORK
rig_runtime=$XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=xcb
e2e_home "$rig_work/home" gnome-steps-access-code salt-steps-4321 LARGE 2>/dev/null
export XDG_CURRENT_DESKTOP=GNOME
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "GNOME Room" --data-plane "$work/received.h264"
e2e_start_client "$client" -p "$code" -enablelogging -consolelogging
e2e_connect
client_window
[ -n "$app" ] && xdotool windowmove "$app" 0 40
windows sheet plain "Steps sheet" 700 300 480 320 808080

person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@" >>"$work/person.log" 2>&1; }
if [ "$mode" = window ]; then choice=(share --window "Steps sheet"); else choice=(share); fi
person "${choice[@]}" &
answer=$!
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait "$answer" || fail "the person did not answer the client's dialog"
wait_until 60 is_state sharing || fail "the client does not share ($(state))"
person "${choice[@]}" &
answer=$!
/usr/bin/python3 "$here/portal_reference.py" "$work/reference.h264" --cursor-mode "${STEPS_REFERENCE_CURSOR:-1}" >"$work/reference.log" 2>&1 &
reference=$!
pids+=($reference)
wait "$answer" || fail "the person did not answer the reference's dialog"
poll_until 60 grep -q '^STARTED' "$work/reference.log" || fail "the reference did not start ($(tail -n1 "$work/reference.log"))"

# Where the window's centre lies in each picture, in percent (a window's: the middle of what is not
# black, as the reference's picture of a window is the monitor's size with the window at its top left).
if [ "$mode" = window ]; then
  spot=(auto auto)
else
  g=($(xwininfo -id "$win_sheet" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p'))
  spot=($(((g[0] + g[2] / 2) * 100 / 1280)) $(((g[1] + g[3] / 2) * 100 / 720)))
fi
g=($(xwininfo -id "$win_sheet" | sed -n 's/.*Absolute upper-left [XY]: *//p'))
# Over the window, clear of its centre; STEPS_POINTER=off: on the screen's far corner, off the window.
if [ "${STEPS_POINTER:-over}" = off ]; then person point 1279 719; else person point $((g[0] + 40)) $((g[1] + 40)); fi

/usr/bin/python3 "$here/gnome_steps.py" colours "$steps" >"$work/steps"
nap 3
start=$(date +%s%N)
k=0
while read -r colour; do
  to_peer sheet "colour $win_sheet $colour"
  k=$((k + 1))
  wait_ns=$((start + k * 1500000000 - $(date +%s%N)))
  [ "$wait_ns" -gt 0 ] && nap "$(printf '%d.%09d' $((wait_ns / 1000000000)) $((wait_ns % 1000000000)))"
done <"$work/steps"
nap 3
kill -TERM "$reference"
wait "$reference"
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share"
e2e_exit_client
echo "NODES client $(sed -n 's/.*\[PipeWireStream\] node \([0-9]*\): [0-9]*x[0-9]* .*/\1/p' "$work/client.log" | sort -u | tr '\n' ' ')"
echo "NODES reference $(sed -n 's/^STARTED //p' "$work/reference.log")"
for who in client reference; do
  file=$work/received.h264
  [ "$who" = reference ] && file=$work/reference.h264
  /usr/bin/python3 "$here/gnome_steps.py" count "$file" "${spot[0]}" "${spot[1]}" "$work/steps" | sed "s/^/RESULT $who /"
done
# The room's last picture (the pointer over the window), for a person to look at.
last=$(($(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 \
  "$work/received.h264") - 1))
ffmpeg -v quiet -i "$work/received.h264" -vf "select=eq(n\,$last)" -vsync 0 -frames:v 1 -y "$rig_work/room-last.png"
