#!/usr/bin/env bash
# The still-window benchmark: does every change of a still window (or screen) reach the room, beside
# the reference consumer (gst-launch-1.0 pipewiresrc ! videoconvert ! x264enc speed-preset=ultrafast
# tune=zerolatency, on a portal session of its own) in the same run. Each row runs the desktop's step
# script in private desktops pinned to the given cores, idle and beside `stress-ng --cpu 4` on the
# same cores:
#   gnome: gnome_steps.sh in tests/support/gnome/rig.sh (gnome-shell 43 headless, 1280x720), the
#          client and the reference at once; the shell logs each picture it could not hand over
#          (MUTTER_DEBUG=screen-cast). Rows: window, screen.
#   sway:  sway_steps.sh in tests/support/wayland/rig.sh (sway headless, 1280x720, the wlr portal),
#          the client, then the reference (two casts of one output would share its changes); the
#          portal logs each picture it had no free buffer for ("out of buffers"). Row: screen (the
#          portal offers outputs only); "together": the client and the reference at once.
# Needs root (the rig's namespaces) and the build's programs.
#
#   steps_run.sh <gnome|sway> <build> [steps 120] [cores 8-11] [rows: gnome "window screen", sway
#                "screen"] [lumaportal] [desktops at once, 1] [conditions: "idle load"]
#                [the reference's cursor modes: GNOME one, 1 (hidden); sway one after another, "2 1"
#                (drawn in as the client's, then hidden)]
#
# STEPS_DWELL (seconds, 1.5): how long each colour stays before the next one is painted; STEPS_STILL
# (seconds, 0): how long the window then stays still, its CPU told apart. RIG_CLOCK_SECONDS=1: GNOME's
# clock shows the seconds (something else the desktop draws every second); STEPS_NEIGHBOUR_HZ=10: a
# small window beside the sheet redraws ten times a second.
#
# Prints one line per desktop, row, condition and consumer: shown / missed of the steps, the missed
# steps, the pictures received, the desktop's drops; the client stream's counts; then the sums of
# each row and condition. Target: 0 missed of >= 120 under load.
set -u
desktop=$1
build=$(cd "$2" && pwd)
steps=${3:-120}
cores=${4:-8-11}
client=$(realpath "${6:-$build/app/lumaportal}")
desktops=${7:-1}
conditions=${8:-idle load}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
case $desktop in
gnome) rows=${5:-window screen} cursors=${9:-1} rig=(env RIG_MUTTER_DEBUG=screen-cast bash "$src/tests/support/gnome/rig.sh") ;;
sway) rows=${5:-screen} cursors=${9:-2 1} rig=(bash "$src/tests/support/wayland/rig.sh") ;;
*)
  echo "steps_run.sh: no desktop \"$desktop\" (gnome or sway)" >&2
  exit 2
  ;;
esac
echo "still-window steps on $desktop: $steps a desktop, ${STEPS_DWELL:-1.5} s each, $desktops at once, cores $cores, client $client," \
  "reference cursor modes $cursors, $(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg)"
for row in $rows; do
  for condition in $conditions; do
    stress=
    if [ "$condition" = load ]; then
      stress-ng --cpu 4 --taskset "$cores" --quiet &
      stress=$!
    fi
    runs=()
    for d in $(seq "$desktops"); do
      work=$build/rig/$desktop-steps-$row-$condition-$d
      rm -rf "$work"
      mkdir -p "$work"
      shim=()
      [ "$desktop" = sway ] && shim=("$build/platform/screencast/libscreencopy_format_shim.so")
      taskset -c "$cores" "${rig[@]}" "$work" "${shim[@]}" bash "$here/${desktop}_steps.sh" "$client" \
        "$build/tests/peers/baseunit/baseunit_peer" "$build/app/content_source/content_source_window_peer" \
        "$row" "$steps" "$cursors" >"$work/run.log" 2>&1 &
      runs+=($!)
    done
    for run in "${runs[@]}"; do wait "$run"; done
    [ -n "$stress" ] && kill "$stress" && wait "$stress" 2>/dev/null
    declare -A total=() whos=()
    for d in $(seq "$desktops"); do
      work=$build/rig/$desktop-steps-$row-$condition-$d
      if ! grep -q '^RESULT' "$work/run.log"; then
        echo "$row $condition #$d: no result ($(grep '^FAIL' "$work/run.log" | head -n1); logs in $work)"
        continue
      fi
      for who in $(sed -n 's/^RESULT \([a-z0-9-]*\) shown .*/\1/p' "$work/run.log"); do
        read -r shown missed of <<<"$(sed -n "s/^RESULT $who shown \([0-9]*\) missed \([0-9]*\) of \([0-9]*\)/\1 \2 \3/p" "$work/run.log")"
        dropped=$(sed -n "s/^DROPS $who //p" "$work/run.log")
        whos[$who]=1
        echo "$row $condition #$d $who: shown $shown, missed $missed of $of" \
          "(steps $(sed -n "s/^RESULT $who missed-steps //p" "$work/run.log")); $(sed -n "s/^RESULT $who pictures //p" "$work/run.log")" \
          "pictures; desktop drops $dropped"
        total[$who-shown]=$((${total[$who-shown]:-0} + shown))
        total[$who-missed]=$((${total[$who-missed]:-0} + missed))
        total[$who-of]=$((${total[$who-of]:-0} + of))
        total[$who-drops]=$((${total[$who-drops]:-0} + dropped))
      done
      sed -n "s/^STREAM /$row $condition #$d client stream: /p; s/^CPU /$row $condition #$d CPU-s while painted: /p
        s/^STILL CPU /$row $condition #$d CPU-s while still after: /p" "$work/run.log"
    done
    for who in $(printf '%s\n' "${!whos[@]}" | sort); do
      echo "SUM $row $condition $who: shown ${total[$who-shown]:-0}, missed ${total[$who-missed]:-0} of ${total[$who-of]:-0}; desktop drops ${total[$who-drops]:-0}"
    done
    unset total whos
  done
done
