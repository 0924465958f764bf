# Helpers of the press rows (claims_press_e2e.sh, claims_held_e2e.sh, claims_tiles_e2e.sh), sourced
# after e2e_claims.sh.
activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
now_ms() { date +%s%3N; }
nap_until() { # from-ms after-ms
  local left=$(($1 + $2 - $(now_ms)))
  [ "$left" -le 0 ] || nap "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}
shares_now() { room_lines 'SHARED '; }
# No new room line of <pattern> within <seconds>: "none", else how many.
new_lines_within() { # seconds pattern before
  poll_until "$1" room_more "$2" "$3"
  local n=$(($(room_lines "$2") - $3))
  [ "$n" = 0 ] && echo none || echo "$n"
}
new_shares_within() { new_lines_within "$1" 'SHARED ' "$2"; } # seconds before
# Polled as fast as REST answers (no nap): when the window shows a change, within a few ms.
soon() { # seconds command...
  local stop=$((SECONDS + $1))
  shift
  while [ $SECONDS -lt "$stop" ]; do "$@" && return 0; done
  "$@"
}
# A share the row did not mean (or no longer needs) taken back, so that the next row starts ready.
take_back() {
  is_share_state none && return 0
  curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
  wait_until 15 eval 'is_share_state none || is_share_state ended' || true
}
# A click by click_stamped.py, started ahead so that its own start costs the click nothing: told a
# moment on the X server's clock (a number as JSON writes it, or "now"), it clicks <delay> ms after
# it where the pointer rests (or taps the key given as key=NAME).
clicker_start() { # delay-ms [key=NAME]
  rm -f "$work/click.in"
  mkfifo "$work/click.in"
  /usr/bin/python3 "$src/app/ui/tests/click_stamped.py" "${2:-1}" - "$1" <"$work/click.in" >"$work/click.out" &
  clicker=$!
  exec {clicker_fd}>"$work/click.in"
}
# Tells the moment and waits for the click; sets `late`: at most how many ms after the moment the
# click came ("?" where unknown).
clicker_go() { # moment
  local stamps
  trap '' PIPE # a clicker that ended already costs the row no signal
  echo "$1" >&"$clicker_fd" 2>/dev/null
  exec {clicker_fd}>&-
  trap - PIPE
  wait "$clicker"
  stamps=($(cat "$work/click.out"))
  late=${stamps[2]:-?}
}
# The client started in a language of the rows (en, de, ar), its REST ready, What's New closed, the
# window at the top right, connected to the room.
client_in_language_connected() { # language
  local locale=()
  [ "$1" = de ] && locale=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=)
  [ "$1" = ar ] && locale=(env LANG=ar_EG.UTF-8 LC_ALL=ar_EG.UTF-8 LANGUAGE=)
  e2e_client setsid "${locale[@]}" "$client" -p "$code" -enablelogging -debuglogging -consolelogging
  wait_until 60 is_state inactive || fail "REST never answered"
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
  client_to_top_right
  connect_room
}
