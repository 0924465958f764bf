# Monitors plugged and taken away while sharing on the Wayland desktop: sourced by wayland_e2e.sh
# (mode "monitors") once the client is connected, inside the rig's pluggable desktop (RIG_PLUGGABLE=1:
# outputs WL-1, WL-2, ..., `swaymsg create_output` plugs one, tests/support/wayland/unplug.sh takes
# one away) with its first output animated (RIG_ANIMATE=1). The rows (e2e_monitors.sh):
#   1. WL-1 shared (the only output).
#   2. WL-2 plugged while sharing, 3. WL-2 taken away: the share goes on, nothing says a screen is gone.
#   4. WL-3 plugged, then the shared WL-1 taken away: the share stops with the sentence that says so,
#      the room is told, no more pictures reach it while the desktop goes on painting.
#   5. Share again: the desktop's dialog asks anew (the kept choice's screen is gone), the share runs.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_monitors.sh"
renew() { [ -z "${win_after:-}" ] || to_peer after "colour $win_after $(printf '%06x' $((RANDOM * 256)))"; }

# 1. The first output shared.
start_recording_toasts
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check monitors-sharing yes || check monitors-sharing "no ($(state))"
before=0
poll_until 30 more && check monitors-frames yes || check monitors-frames no
monitors_baseline

# 2. A second monitor plugged (orange), 3. taken away again.
plug_orange() { swaymsg create_output && swaymsg output WL-2 bg '#ff8000' solid_color; }
monitor_changes_while_sharing plugged 2 plug_orange
monitor_changes_while_sharing unplugged 1 "$src/tests/support/wayland/unplug.sh" WL-2

# 4. Another monitor plugged, then the shared one taken away.
c=$(changes)
swaymsg create_output >/dev/null
poll_until 30 has_monitors 2 && wait_until 30 changed_since "$c" || check gone-plugged no
"$src/tests/support/wayland/unplug.sh" WL-1 || check gone-unplugged no
shared_monitor_gone 1
# The desktop goes on painting (the animated corner moved to WL-3, a window painted twice): nothing
# of it reaches the room.
windows after plain "After the screen went" 200 200 300 200 ff0000
for colour in 00ff00 0000ff; do
  n=$(grep -c "^painted $win_after $colour" "$work/after.out")
  to_peer after "colour $win_after $colour"
  poll_until 20 eval '[ "$(grep -c "^painted $win_after $colour" "$work/after.out")" -gt "$n" ]' \
    || check gone-painted "no ($colour)"
done
check gone-frames-after $(($(frames) - at_stop))

# 5. Share again.
share_again curl -s -X PUT "$rest/share" -d '"start"' -o /dev/null
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the last share did not stop"
