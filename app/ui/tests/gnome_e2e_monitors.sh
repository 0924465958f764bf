# Monitors plugged and taken away while sharing on GNOME: sourced by gnome_e2e.sh (mode "monitors")
# once the client is connected. A monitor is plugged as mutter's virtual monitor that
# tests/support/gnome/monitor.py holds (1280x720, right of the first) and taken away when it ends, as
# a cable pulled. The rows (e2e_monitors.sh):
#   1. The first monitor shared.
#   2. A second monitor plugged while sharing, 3. taken away: the share goes on, nothing says a
#      screen is gone.
#   4. The second monitor plugged again and chosen in the desktop's dialog ("Choose a screen or
#      window"), then taken away: the share stops with the sentence that says so, the room is told,
#      no more pictures reach it while the desktop goes on changing.
#   5. Share again: the desktop's dialog asks anew (the kept choice's monitor is gone), the share runs.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_monitors.sh"
# Something new on the first monitor: a small window painted anew. Not the pointer: xdotool moves
# XWayland's alone, which mutter neither draws nor casts (its pointer stays where it was).
windows renew plain "Renew sheet" 1000 60 120 80 808080
renew() { to_peer renew "colour $win_renew $(printf '%06x' $((RANDOM * 256)))"; }

# 1. The first monitor shared.
start_recording_toasts
answer first share
share_start
answered first
wait_until 60 is_state sharing && check monitors-sharing yes || check monitors-sharing "no ($(state))"
before=0
poll_until 30 more_renewed && check monitors-frames yes || check monitors-frames no
monitors_baseline

# 2. A second monitor plugged, 3. taken away again.
monitor_changes_while_sharing plugged 2 plug
monitor_changes_while_sharing unplugged 1 unplug

# 4. The second monitor plugged again and chosen in the dialog, then taken away.
share_stop
c=$(changes)
plug || check gone-plugged no
poll_until 30 has_monitors 2 && wait_until 30 changed_since "$c" || check gone-plugged "no ($(monitors))"
casts_before=$(casts) before=$(frames)
answer second share --monitor 1
click chooseSourceButton
# The pointer off the place where the dialog opens over the window: resting on one of its monitor
# rows, it would shade that row as the dialog's body (the person's pointer moves to the dialog).
xdotool mousemove 220 690
answered second
wait_until 60 is_state sharing && check gone-second-sharing yes || check gone-second-sharing "no ($(state))"
# The room asks for the share before the desktop's cast runs: the cable is pulled once that cast has
# started and its first picture reached the room (sooner, the desktop ends a cast still starting).
cast_more() { [ "$(casts)" -gt "$casts_before" ]; }
poll_until 60 cast_more && poll_until 30 more && check gone-second-frames yes || check gone-second-frames no
unplug
shared_monitor_gone 2 # the first share's stop, then this one
# The desktop goes on changing (the pointer, a window painted twice and seen drawn): nothing of it
# reaches the room.
windows after plain "After the monitor went" 760 380 400 240 ff0000
xdotool windowmove "$win_after" 760 380
paint_spot after
for colour in 00ff00 0000ff; do paint "$colour" || check gone-painted "no ($colour)"; done
renew
check gone-frames-after $(($(frames) - at_stop))

# 5. Share again.
again() { answer again share; share_start; answered again; }
share_again again
share_stop
