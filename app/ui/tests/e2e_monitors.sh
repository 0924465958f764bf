# Monitors plugged and taken away while sharing, on any Wayland desktop: sourced after
# e2e_common.sh and e2e_pause.sh (its frame counts), never run. The caller defines
#   renew            something new for the room to get (a desktop sends pictures of changes only)
#   dialogs          how many times the desktop's dialog showed
# and toast_is, captures_started, captures_stopped. Rows print "CHECK <row>-<what> <value>" lines.
gone_kinds='capturedScreenLost|sharedSourceLost|shareCaptureFailed'
# Every toast shown from then on, one kind a line, as the person would have seen it.
record_toasts() {
  local last=""
  while :; do
    fetch uiObject/toast/visible
    if [[ $body =~ \"visible\":true ]]; then
      fetch uiObject/toast/kind
      [[ $body =~ \"kind\":\"([^\"]*)\" ]] && [ "${BASH_REMATCH[1]}" != "$last" ] &&
        { last=${BASH_REMATCH[1]}; echo "$last" >>"$work/toasts"; }
    else
      last=""
    fi
    nap 0.2
  done
}
start_recording_toasts() {
  : >"$work/toasts"
  (record_toasts) &
  pids+=($!)
}
gone_toasts() { grep -cE "^($gone_kinds)\$" "$work/toasts"; }
monitors() { xrandr --listmonitors 2>/dev/null | sed -n 's/^Monitors: //p'; }
has_monitors() { [ "$(monitors)" = "$1" ]; }
changes() { grep -c 'The desktop configuration has changed - sending signal' "$work/client.log"; }
changed_since() { [ "$(changes)" -gt "$1" ]; }
kept() { grep -c 'the capture goes on with the screen cast it had before' "$work/client.log"; }
kept_since() { [ "$(kept)" -gt "$1" ]; }
casts() { grep -c 'the desktop shares a' "$work/client.log"; }
shares() { grep -c '^SHARED ' "$work/peer.log"; }
unshares() { grep -c '^UNSHARED ' "$work/peer.log"; }
more_renewed() { renew; more; }
# Where a row starts from: the casts and dialogs so far.
monitors_baseline() { first_casts=$(casts) first_dialogs=$(dialogs); }

# One monitor changed while sharing (the command plugs or takes one away): nothing says a screen is
# gone, the room's pictures keep coming, the card says sharing, the room was told of one share and
# took none back, the share goes on with the same cast (none new, no dialog).
monitor_changes_while_sharing() { # row count-after command...
  local row=$1 count=$2 c k
  shift 2
  c=$(changes) k=$(kept)
  "$@" >/dev/null || check "$row-done" no
  poll_until 30 has_monitors "$count" || check "$row-monitors" "$(monitors)"
  wait_until 30 changed_since "$c" || check "$row-client-saw" no
  # The capture is started again for a change of the desktop's screens: with the same cast.
  wait_until 30 kept_since "$k" && check "$row-same-cast" yes || check "$row-same-cast" no
  before=$(frames)
  poll_until 30 more_renewed && check "$row-frames" yes || check "$row-frames" "no ($before)"
  check "$row-state" "$(state)"
  check "$row-card" "$(prop sessionStateText text)"
  check "$row-gone-toasts" "$(gone_toasts)"
  check "$row-room" "$(shares) $(unshares)"
  check "$row-portal-asked" "$(($(casts) - first_casts)) $(($(dialogs) - first_dialogs))"
}

# After the shared monitor was taken away: the share stops, the person reads why, the room is told
# (its UNSHARED lines reach the count), the capture stops. Sets $at_stop (the room's frames then).
shared_monitor_gone() { # unshares-expected
  local expected=$1
  wait_until 30 toast_is sharedSourceLost && check gone-sentence "$(prop toast text)" \
    || check gone-sentence "none ($(tail -n3 "$work/toasts" | tr '\n' ' '))"
  wait_until 30 is_state "ready to share" && check gone-state "ready to share" || check gone-state "$(state)"
  check gone-card "$(prop sessionStateText text)"
  told() { [ "$(unshares)" -ge "$expected" ]; }
  poll_until 30 told && check gone-room-told yes || check gone-room-told "no ($(unshares))"
  check gone-logged "$(grep -c 'the screen cast ended as one of the desktop.s screens went' "$work/client.log")"
  stopped_all() { [ "$(captures_stopped)" -ge "$(captures_started)" ]; }
  poll_until 30 stopped_all && check gone-capture-running no \
    || check gone-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
  check gone-share-again-offered "$(offered shareButton && echo true || echo false)"
  at_stop=$(frames)
}

# Share again after that (the caller answers the dialog where a person must): the desktop's dialog
# asks anew (what it kept is gone), the share runs, pictures come. `share` starts it.
share_again() { # share-command...
  local dialogs_before
  dialogs_before=$(dialogs)
  "$@"
  wait_until 60 is_state sharing && check again-sharing yes || check again-sharing "no ($(state))"
  check again-dialogs "$(($(dialogs) - dialogs_before))"
  before=$at_stop
  poll_until 30 more_renewed && check again-frames yes || check again-frames no
  check again-room "$(shares) $(unshares)"
}
