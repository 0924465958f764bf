# What a share says while something under its stream is stopped or gone, against the room's bytes;
# sourced by the desktop scripts (wayland_e2e_stream.sh, gnome_e2e_session.sh), never run. The caller
# sets sharing_card and stalled_card (the card's words with its room's name). The room's share is read
# in its bytes (the peer's H.264 file grows with each picture sent) twice a second.
bytes() { stat -c %s "$work/received.h264" 2>/dev/null || echo 0; }
ms_since() { local now=$EPOCHREALTIME; echo $(((${now/./} - ${1/./}) / 1000)); }
says_sharing() { [ "$(prop_text sessionStateText text)" = "$sharing_card" ] || [ "$(prop shareStatus state)" = sharing ]; }
# Polls for `seconds` (the card, REST's state, the room's bytes, twice a second) while something is
# stopped: sets told_ms (when the stalled card first showed, "none"), said_sharing (polls after that
# which said "sharing"), room_bytes (what the room got after it was told), said_stalled (polls that
# said stalled at all).
watch_stopped() { # seconds since
  local deadline=$((SECONDS + $1)) at=""
  told_ms=none said_sharing=0 said_stalled=0 room_bytes=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    if [ "$(prop_text sessionStateText text)" = "$stalled_card" ] || [ "$(prop shareStatus state)" = stalled ]; then
      said_stalled=$((said_stalled + 1))
      [ -z "$at" ] && { at=$(bytes); told_ms=$(ms_since "$2"); }
    elif [ -n "$at" ] && says_sharing; then
      said_sharing=$((said_sharing + 1))
    fi
    nap 0.5
  done
  [ -n "$at" ] && room_bytes=$(($(bytes) - at))
}
room_grows() { local b=$(bytes); poll_until "$1" eval '[ "$(bytes)" -gt '"$b"' ]'; }
back_sharing() { # row: the card says sharing within 10 s, and the room gets new pictures
  local since=$EPOCHREALTIME
  poll_until 30 eval '[ "$(prop_text sessionStateText text)" = "$sharing_card" ]' \
    && check "$1-back-ms" "$(ms_since "$since")" || check "$1-back-ms" "none ($(prop_text sessionStateText text))"
  room_grows 20 && check "$1-room-again" yes || check "$1-room-again" no
}
stalled_places() { # row
  check "$1-header" "$(prop_text stateText text)"
  check "$1-tray" "$(prop shareStatus trayToolTip)"
  check "$1-rest-state" "$(prop shareStatus state)"
  check "$1-rest-service" "$(prop shareStatus desktopService)"
}
# The room got nothing for this many seconds at the end of the last watch (its bytes did not grow).
room_still_for() { # seconds
  local b=$(bytes)
  ! poll_until "$1" eval '[ "$(bytes)" -gt '"$b"' ]'
}
# WirePlumber, PipeWire's session manager, ended as a crash ends it (SIGKILL) while sharing: PipeWire
# removes the links it made. Then started again as the person's session starts it (the same program
# with the environment it had). Checks <row>-told-ms, -said-sharing, -room-bytes, the places read 12 s
# after the kill (while the room got nothing for 4 s), and after the new start that the share is back
# by itself (-back-ms, -room-again) or still told.
session_manager_killed() { # row pid-file
  local row=$1 pid environ
  pid=$(cat "$2")
  environ=$work/$row-wireplumber.environ
  cp "/proc/$pid/environ" "$environ"
  kill -KILL "$pid"
  watch_stopped 12 "$EPOCHREALTIME"
  check "$row-told-ms" "$told_ms"
  check "$row-said-sharing" "$said_sharing"
  check "$row-room-bytes" "$room_bytes"
  room_still_for 4 && check "$row-room-still" yes || check "$row-room-still" no
  stalled_places "$row"
  says_sharing && check "$row-says-sharing" yes || check "$row-says-sharing" no
  local env=()
  mapfile -d '' -t env <"$environ"
  env -i "${env[@]}" wireplumber >>"$work/$row-wireplumber.log" 2>&1 &
  pids+=($!)
  echo $! >"$2"
  back_sharing "$row"
  check "$row-after-state" "$(prop shareStatus state)"
}
