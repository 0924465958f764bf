# Monitors plugged and taken away while sharing on the Wayland desktop: sourced by wayland_e2e.sh
# (mode "monitors") once the client is connected, inside the rig's pluggable desktop (RIG_PLUGGABLE=1:
# outputs WL-1, WL-2, ..., `swaymsg create_output` plugs one, tests/support/wayland/unplug.sh takes
# one away) with its first output animated (RIG_ANIMATE=1: the room has pictures to get while the
# screen is shared). Each row checks what the person reads and what the room gets:
#   1. WL-1 shared (the only output).
#   2. WL-2 plugged while sharing, 3. WL-2 taken away: no toast of a screen gone, pictures keep
#      coming, the card says sharing, the room was told of one share and took none back, and the
#      share goes on with the same cast (no new request to the portal, no dialog).
#   4. WL-3 plugged, then the shared WL-1 taken away: the share stops, the person reads "The shared
#      screen is gone. Sharing has stopped.", the room is told (UNSHARED), the capture stops and no
#      more pictures reach the room while the desktop goes on painting.
#   5. Share again: the desktop's dialog asks (the kept choice's screen is gone), the share runs.
gone_kinds='capturedScreenLost|sharedSourceLost|shareCaptureFailed'
# Every toast shown from the first share on, one kind a line, as the person would have seen it.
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
: >"$work/toasts"
gone_toasts() { grep -cE "^($gone_kinds)\$" "$work/toasts"; }
monitors() { xrandr --listmonitors 2>/dev/null | sed -n 's/^Monitors: //p'; }
has_monitors() { [ "$(monitors)" = "$1" ]; }
changes() { grep -c 'The desktop configuration has changed - sending signal' "$work/client.log"; }
changed_since() { [ "$(changes)" -gt "$1" ]; }
kept() { grep -c 'the capture goes on with the screen cast it had before' "$work/client.log"; }
kept_since() { [ "$(kept)" -gt "$1" ]; }
portal_sessions() { grep -c 'dbus: create session method invoked' "$rig_work/portal-wlr.log"; }

# 1. The first output shared.
( record_toasts ) &
pids+=($!)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check monitors-sharing yes || check monitors-sharing "no ($(state))"
before=0
poll_until 30 more && check monitors-frames yes || check monitors-frames no
sessions=$(portal_sessions) first_dialogs=$(dialogs)

# One monitor changed while sharing (what plugs or takes it away: a command), checked as <row>-*.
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
  poll_until 30 more && check "$row-frames" yes || check "$row-frames" "no ($before)"
  check "$row-state" "$(state)"
  check "$row-card" "$(prop sessionStateText text)"
  check "$row-gone-toasts" "$(gone_toasts)"
  check "$row-room" "$(shares) $(unshares)"
  check "$row-portal-asked" "$(($(portal_sessions) - sessions)) $(($(dialogs) - first_dialogs))"
}

# 2. A second monitor plugged (orange), 3. taken away again.
plug_orange() { swaymsg create_output && swaymsg output WL-2 bg '#ff8000' solid_color; }
monitor_changes_while_sharing plugged 2 plug_orange
monitor_changes_while_sharing unplugged 1 "$src/tests/support/wayland/unplug.sh" WL-2

# 4. Another monitor plugged, then the shared one taken away.
c=$(changes)
swaymsg create_output >/dev/null
poll_until 30 has_monitors 2 && wait_until 30 changed_since "$c" || check gone-plugged no
started=$(captures_started)
"$src/tests/support/wayland/unplug.sh" WL-1 || check gone-unplugged no
wait_until 30 toast_is sharedSourceLost && check gone-sentence "$(prop toast text)" \
  || check gone-sentence "none ($(tail -n3 "$work/toasts" | tr '\n' ' '))"
wait_until 30 is_state "ready to share" && check gone-state "ready to share" || check gone-state "$(state)"
check gone-card "$(prop sessionStateText text)"
poll_until 30 peer_has "UNSHARED " && check gone-room-told "$(unshares)" || check gone-room-told 0
check gone-logged "$(grep -c 'the screen cast ended as one of the desktop.s screens went' "$work/client.log")"
stopped_all() { [ "$(captures_stopped)" -ge "$(captures_started)" ]; }
poll_until 30 stopped_all && check gone-capture-running no \
  || check gone-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
# The desktop goes on painting (the animated corner moved to WL-3, a window painted twice): nothing
# of it reaches the room.
at_stop=$(frames)
windows after plain "After the screen went" 200 200 300 200 ff0000
for colour in 00ff00 0000ff; do
  n=$(grep -c "^painted $win_after $colour" "$work/after.out")
  to_peer after "colour $win_after $colour"
  poll_until 20 eval '[ "$(grep -c "^painted $win_after $colour" "$work/after.out")" -gt "$n" ]' \
    || check gone-painted "no ($colour)"
done
check gone-frames-after $(($(frames) - at_stop))
check gone-share-again-offered "$(visible shareButton)"

# 5. Share again: the desktop's dialog asks anew (what it kept is gone), the share runs.
dialogs_before=$(dialogs)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check again-sharing yes || check again-sharing "no ($(state))"
check again-dialogs "$(($(dialogs) - dialogs_before))"
before=$at_stop
to_peer after "colour $win_after ffff00" # something new for the room
poll_until 30 more && check again-frames yes || check again-frames no
check again-room "$(shares) $(unshares)"
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the last share did not stop"
