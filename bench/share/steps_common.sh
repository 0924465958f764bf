# What the still-window steps share on every desktop (see steps_run.sh); sourced by gnome_steps.sh and
# sway_steps.sh inside their desktop's rig, never run. Its arguments are theirs:
#   <lumaportal> <baseunit_peer> <window peer> <window|screen> <steps> <reference cursor modes>
# Each prints "RESULT <consumer> ..." lines (steps_count) and "DROPS <consumer> N", the pictures the
# desktop logged it could not hand to that consumer's stream.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../app/ui/tests/e2e_common.sh"
client=$1 peer=$2 windowpeer=$3 mode=$4 steps=$5 reference_cursors=$6
rig_work=$RIG_WORK
rig_runtime=$XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=xcb

# steps_desk <room> [XDG_CURRENT_DESKTOP]: the client's home, the Base Unit test peer (the room's
# pictures in $work/received.h264), the client connected to it with its window at the top left, and
# the window "Steps sheet" (grey, 480x320, asked for at 700,300 of the 1280x720 desktop: GNOME puts it
# there, sway in the middle) in $win_sheet.
steps_desk() {
  e2e_home "$rig_work/home" steps-access-code salt-steps-4321 LARGE 2>/dev/null
  [ -n "${2:-}" ] && export XDG_CURRENT_DESKTOP=$2
  e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "$1" --data-plane "$work/received.h264"
  e2e_start_client "$client" -p "$code" -enablelogging -consolelogging
  e2e_connect
  client_window
  [ -n "$app" ] && xdotool windowmove "$app" 0 40
  windows sheet plain "Steps sheet" 700 300 480 320 808080
  # STEPS_NEIGHBOUR_HZ: a small window beside the sheet redraws that many times a second (something
  # else the desktop draws, faster than its clock).
  [ -n "${STEPS_NEIGHBOUR_HZ:-}" ] && windows neighbour pattern "Steps neighbour" 460 600 200 80 animate "$STEPS_NEIGHBOUR_HZ"
  return 0
}

# steps_reference <file> <cursor mode>: the reference consumer on a portal session of its own, its
# pictures in that file, in $reference; its dialog is the caller's to answer.
# steps_reference_started waits for its cast.
steps_reference() {
  /usr/bin/python3 "$here/portal_reference.py" "$1" --cursor-mode "$2" >"$work/reference.log" 2>&1 &
  reference=$!
  pids+=($reference)
}
steps_reference_started() {
  poll_until 60 grep -q '^STARTED' "$work/reference.log" || fail "the reference did not start ($(tail -n1 "$work/reference.log"))"
}

# Where the sheet's centre lies on the screen, in percent of the 1280x720 desktop (sets $spot).
steps_screen_spot() {
  local g
  g=($(xwininfo -id "$win_sheet" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p'))
  spot=($(((g[0] + g[2] / 2) * 100 / 1280)) $(((g[1] + g[3] / 2) * 100 / 720)))
}
# Where the pointer rests: over the sheet, clear of its centre ("x y" on the desktop); with
# STEPS_POINTER=off on the screen's far corner, off the sheet (as a person who clicked elsewhere).
steps_pointer_spot() {
  local g
  if [ "${STEPS_POINTER:-over}" = off ]; then echo 1279 719; return; fi
  g=($(xwininfo -id "$win_sheet" | sed -n 's/.*Absolute upper-left [XY]: *//p'))
  echo $((g[0] + 40)) $((g[1] + 40))
}

# The steps themselves, once the consumers cast: a new colour every 1.5 s (STEPS_DWELL, in seconds:
# how long each colour stays; the same colours each time), with 3 s of stillness before and after.
steps_paint() {
  local start k=0 colour wait_ns dwell_ns
  dwell_ns=$(awk -v s="${STEPS_DWELL:-1.5}" 'BEGIN { printf "%d", s * 1000000000 }')
  [ -s "$work/steps" ] || /usr/bin/python3 "$here/steps.py" colours "$steps" >"$work/steps"
  nap 3
  steps_cpu_mark
  start=$(date +%s%N)
  while read -r colour; do
    to_peer sheet "colour $win_sheet $colour"
    k=$((k + 1))
    wait_ns=$((start + k * dwell_ns - $(date +%s%N)))
    [ "$wait_ns" -gt 0 ] && nap "$(printf '%d.%09d' $((wait_ns / 1000000000)) $((wait_ns % 1000000000)))"
  done <"$work/steps"
  steps_cpu_told
  # STEPS_STILL (seconds): the window then stays still that long, what it costs told apart.
  if [ "${STEPS_STILL:-0}" -gt 0 ]; then
    steps_cpu_mark
    nap "$STEPS_STILL"
    echo "STILL $(steps_cpu_told)"
  fi
  nap 3
}
# What the client and the desktop's shell spent while the steps were painted (CPU-s, as
# "CPU client S shell S over T s").
steps_cpu() { # pid: its user + system CPU time in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}
steps_cpu_mark() {
  shell_pid=$(pgrep -x gnome-shell | head -n1)
  cpu_at=$(date +%s%N) cpu_client=$(steps_cpu "$client_pid") cpu_shell=$([ -n "$shell_pid" ] && steps_cpu "$shell_pid" || echo 0)
}
steps_cpu_told() {
  local hz
  hz=$(getconf CLK_TCK)
  echo "CPU client $(awk -v a="$cpu_client" -v b="$(steps_cpu "$client_pid")" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz }')" \
    "shell $(awk -v a="$cpu_shell" -v b="$([ -n "$shell_pid" ] && steps_cpu "$shell_pid" || echo 0)" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz }')" \
    "over $(awk -v a="$cpu_at" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }') s"
}
steps_reference_end() {
  kill -TERM "$reference"
  wait "$reference"
}
# The share stops and the client ends; prints the client stream's counts from its log ("STREAM ...").
steps_client_end() {
  curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
  wait_until 30 is_state "ready to share"
  e2e_exit_client
  cp "$work/client.log" "$rig_work/client.log"
  grep -o '\[PipeWireStream\] node [0-9]*: [0-9]* buffers produced.*' "$work/client.log" | sed 's/^\[PipeWireStream\] /STREAM /'
}
# steps_count <who> <H.264 file>: which steps the file showed at $spot ("RESULT <who> ..." lines).
steps_count() {
  /usr/bin/python3 "$here/steps.py" count "$2" "${spot[0]}" "${spot[1]}" "$work/steps" | sed "s/^/RESULT $1 /"
}
# The room's last picture, for a person to look at: $rig_work/room-last.png.
steps_room_last() {
  local last
  last=$(($(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 \
    "$work/received.h264") - 1))
  ffmpeg -v quiet -i "$work/received.h264" -vf "select=eq(n\,$last)" -vsync 0 -frames:v 1 -y "$rig_work/room-last.png"
}
