#!/usr/bin/env bash
# The still-window benchmark on GNOME: does every change of a still window (or screen) reach the
# room, beside the reference consumer (gst-launch-1.0 pipewiresrc ! videoconvert ! x264enc
# speed-preset=ultrafast tune=zerolatency, on a portal session of its own, cursor hidden) in the same
# run. Each row runs gnome_steps.sh in private GNOME desktops (tests/support/gnome/rig.sh,
# gnome-shell 43 headless, 1280x720) pinned to the given cores, idle and beside `stress-ng --cpu 4`
# on the same cores; the shell logs each picture it could not hand over (MUTTER_DEBUG=screen-cast),
# counted per consumer. Needs root (the rig's namespaces) and the build's programs.
#
#   gnome_steps_run.sh <build> [steps 120] [cores 8-11] [rows: "window screen"] [lumaportal]
#                      [desktops at once, 1] [conditions: "idle load"]
#
# Prints one line per desktop, row, condition and consumer: shown / missed of the steps, the missed
# steps, the pictures received, the shell's drops of that consumer's stream; then the sums of each
# row and condition. Target: 0 missed of >= 120 under load.
set -u
build=$(cd "$1" && pwd)
steps=${2:-120}
cores=${3:-8-11}
rows=${4:-window screen}
client=$(realpath "${5:-$build/app/lumaportal}")
desktops=${6:-1}
conditions=${7:-idle load}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
drops() { # log node...: the shell's "Couldn't dequeue" lines for those nodes
  local n=0 node
  for node in "${@:2}"; do n=$((n + $(grep -c "Couldn't dequeue a buffer from pipewire stream (node id $node)" "$1"))); done
  echo "$n"
}
echo "still-window steps: $steps a desktop, $desktops at once, cores $cores, client $client," \
  "$(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg)"
for row in $rows; do
  for condition in $conditions; do
    stress=
    if [ "$condition" = load ]; then
      taskset -c "$cores" stress-ng --cpu 4 --quiet &
      stress=$!
    fi
    runs=()
    for d in $(seq "$desktops"); do
      work=$build/rig/gnome-steps-$row-$condition-$d
      rm -rf "$work"
      mkdir -p "$work"
      RIG_MUTTER_DEBUG=screen-cast taskset -c "$cores" bash "$src/tests/support/gnome/rig.sh" "$work" \
        bash "$here/gnome_steps.sh" "$client" "$build/tests/peers/baseunit/baseunit_peer" \
        "$build/app/content_source/content_source_window_peer" "$row" "$steps" >"$work/run.log" 2>&1 &
      runs+=($!)
    done
    for run in "${runs[@]}"; do wait "$run"; done
    [ -n "$stress" ] && kill "$stress" && wait "$stress" 2>/dev/null
    declare -A total=()
    for d in $(seq "$desktops"); do
      work=$build/rig/gnome-steps-$row-$condition-$d
      if ! grep -q '^RESULT' "$work/run.log"; then
        echo "$row $condition #$d: no result ($(grep '^FAIL' "$work/run.log" | head -n1); logs in $work)"
        continue
      fi
      for who in client reference; do
        nodes=$(sed -n "s/^NODES $who //p" "$work/run.log")
        read -r shown missed of <<<"$(sed -n "s/^RESULT $who shown \([0-9]*\) missed \([0-9]*\) of \([0-9]*\)/\1 \2 \3/p" "$work/run.log")"
        dropped=$(drops "$work/gnome-shell.log" $nodes)
        echo "$row $condition #$d $who: shown $shown, missed $missed of $of" \
          "(steps $(sed -n "s/^RESULT $who missed-steps //p" "$work/run.log")); $(sed -n "s/^RESULT $who pictures //p" "$work/run.log")" \
          "pictures; shell drops $dropped"
        total[$who-shown]=$((${total[$who-shown]:-0} + shown))
        total[$who-missed]=$((${total[$who-missed]:-0} + missed))
        total[$who-of]=$((${total[$who-of]:-0} + of))
        total[$who-drops]=$((${total[$who-drops]:-0} + dropped))
      done
    done
    for who in client reference; do
      echo "SUM $row $condition $who: shown ${total[$who-shown]:-0}, missed ${total[$who-missed]:-0} of ${total[$who-of]:-0}; shell drops ${total[$who-drops]:-0}"
    done
    unset total
  done
done
