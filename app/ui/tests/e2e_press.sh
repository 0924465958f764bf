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
# A share the row did not mean (or no longer needs) taken back, so that the next row starts ready.
take_back() {
  is_share_state none && return 0
  curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
  wait_until 15 eval 'is_share_state none || is_share_state ended' || true
}
