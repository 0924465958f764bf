#!/usr/bin/env bash
# One run of the still-window steps on sway (see steps_run.sh), inside tests/support/wayland/rig.sh:
# the client shares the screen (the wlr portal offers outputs only; the rig's chooser takes the
# first) to the Base Unit test peer while the window "Steps sheet" is repainted with a new colour
# every 1.5 s, the desktop's pointer (tests/support/wayland/pointer.py: the headless desktop has
# none of its own) resting over it away from its centre; then, the share stopped, the reference
# consumer (portal_reference.py) casts the screen on a portal session of its own through the same
# steps, once for each cursor mode given. One consumer at a time: the wlr portal's casts of an
# output share one damage record in sway (the portal is one client of the compositor), so a change
# reaches only the cast that asks first. The portal's drops are its "out of buffers" lines while
# each consumer cast. The row "together" casts the client and the reference at once, as on GNOME,
# their drops counted together.
#
#   sway_steps.sh <lumaportal> <baseunit_peer> <window peer> <screen|together> <steps> <reference cursor modes, "2 1">
source "$(dirname "$0")/steps_common.sh"
case $mode in screen | together) ;; *) fail "the wlr portal shares outputs only: no $mode row" ;; esac
steps_desk "Sway Room" sway # as a sway session names its desktop (the client lends the portal's buffers there)

mkfifo "$work/pointer.in"
XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/wayland/pointer.py" 1280 720 \
  <"$work/pointer.in" >"$work/pointer.log" 2>&1 &
pids+=($!)
exec {pointer_fd}>"$work/pointer.in"
poll_until 30 grep -q '^ready' "$work/pointer.log" || fail "no pointer ($(tail -n1 "$work/pointer.log"))"
steps_screen_spot
pointer_at=$(steps_pointer_spot)
echo "$pointer_at" >&"$pointer_fd"
poll_until 10 grep -q '^moved' "$work/pointer.log" || fail "the pointer did not move"

portal_log=$rig_work/portal-wlr.log
drops() { grep -c 'pipewire: out of buffers' "$portal_log"; }
ended() { grep -c 'xdpw: destroying cast instance' "$portal_log"; }
# The portal ends a consumer's cast only with the picture it was waiting for, which takes the next
# change: left alone, the next consumer's first step. The pointer is nudged until that cast ended,
# then put back (a change that no cast takes).
cast_gone() { # the count of casts ended before this one started
  local x y i
  read -r x y <<<"$pointer_at"
  for ((i = 1; i <= 60; i++)); do
    [ "$(ended)" -gt "$1" ] && break
    echo "$((x + i % 2)) $y" >&"$pointer_fd"
    nap 0.5
  done
  echo "$x $y" >&"$pointer_fd"
  [ "$(ended)" -gt "$1" ] || fail "the portal did not end a cast"
  nap 1
}

if [ "$mode" = together ]; then
  # Both at once, as on GNOME (the first cursor mode given): what a second cast of the screen does.
  cursor=${reference_cursors%% *}
  curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
  wait_until 60 is_state sharing || fail "the client does not share ($(state))"
  before=$(drops)
  steps_reference "$work/reference-$cursor.h264" "$cursor"
  steps_reference_started
  steps_paint
  steps_reference_end
  steps_client_end
  echo "DROPS client $(($(drops) - before))"
  echo "DROPS reference-cursor-$cursor $(($(drops) - before))"
  steps_count client "$work/received.h264"
  steps_count "reference-cursor-$cursor" "$work/reference-$cursor.h264"
  steps_room_last
  exit 0
fi
before=$(drops) casts=$(ended)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing || fail "the client does not share ($(state))"
steps_paint
echo "DROPS client $(($(drops) - before))"
steps_client_end
cast_gone "$casts"
for cursor in $reference_cursors; do
  before=$(drops) casts=$(ended)
  steps_reference "$work/reference-$cursor.h264" "$cursor"
  steps_reference_started
  steps_paint
  steps_reference_end
  echo "DROPS reference-cursor-$cursor $(($(drops) - before))"
  cast_gone "$casts"
done
steps_count client "$work/received.h264"
for cursor in $reference_cursors; do steps_count "reference-cursor-$cursor" "$work/reference-$cursor.h264"; done
steps_room_last
