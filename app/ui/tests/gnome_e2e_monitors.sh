# Monitors plugged and taken away while sharing on GNOME: sourced by gnome_e2e.sh (mode "monitors")
# once the client is connected. A monitor is plugged as mutter's virtual monitor that
# tests/support/gnome/monitor.py holds (1280x720, right of the first) and taken away when it ends, as
# a cable pulled. Each row checks what the person reads and what the room gets:
#   1. The first monitor shared.
#   2. A second monitor plugged while sharing, 3. taken away: no toast of a screen gone, pictures
#      keep coming, the card says sharing, the room was told of one share and took none back, and
#      the share goes on with the same cast (no new cast, no dialog).
#   4. The second monitor plugged again and chosen in the desktop's dialog ("Choose a screen or
#      window"), then taken away: the share stops, the person reads "The shared screen is gone.
#      Sharing has stopped.", the room is told (UNSHARED), the capture stops and no more pictures
#      reach the room while the desktop goes on changing.
#   5. Share again: the desktop's dialog asks anew (the kept choice's monitor is gone), the share runs.
gone_kinds='capturedScreenLost|sharedSourceLost|shareCaptureFailed'
record_toasts() { # every toast shown, one kind a line, as the person would have seen it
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
casts() { grep -c 'the desktop shares a' "$work/client.log"; }
shares() { grep -c '^SHARED ' "$work/peer.log"; }
unshares() { grep -c '^UNSHARED ' "$work/peer.log"; }
wiggle() { local x; for x in 700 900 1100; do xdotool mousemove "$x" 600; nap 0.3; done; } # something new to send
more_after_wiggles() { wiggle; more; }
# A monitor of mutter's, held by monitor.py through a FIFO (closing it takes the monitor away).
plug() {
  rm -f "$work/monitor.in"
  mkfifo "$work/monitor.in"
  XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/monitor.py" 1280x720 \
    <"$work/monitor.in" >"$work/monitor.out" 2>&1 &
  pids+=($!)
  exec {monitor_fd}>"$work/monitor.in"
  poll_until 30 grep -q '^plugged' "$work/monitor.out"
}
unplug() { exec {monitor_fd}>&-; }

# 1. The first monitor shared.
( record_toasts ) &
pids+=($!)
answer first share
share_start
answered first
wait_until 60 is_state sharing && check monitors-sharing yes || check monitors-sharing "no ($(state))"
before=0
poll_until 30 more_after_wiggles && check monitors-frames yes || check monitors-frames no
first_casts=$(casts) first_dialogs=$(dialogs)

# One monitor changed while sharing (plug or unplug), checked as <row>-*.
monitor_changes_while_sharing() { # row count-after plug|unplug
  local row=$1 count=$2 c k
  c=$(changes) k=$(kept)
  "$3" || check "$row-done" no
  poll_until 30 has_monitors "$count" || check "$row-monitors" "$(monitors)"
  wait_until 30 changed_since "$c" || check "$row-client-saw" no
  # The capture is started again for a change of the desktop's screens: with the same cast.
  wait_until 30 kept_since "$k" && check "$row-same-cast" yes || check "$row-same-cast" no
  before=$(frames)
  poll_until 30 more_after_wiggles && check "$row-frames" yes || check "$row-frames" "no ($before)"
  check "$row-state" "$(state)"
  check "$row-card" "$(prop sessionStateText text)"
  check "$row-gone-toasts" "$(gone_toasts)"
  check "$row-room" "$(shares) $(unshares)"
  check "$row-portal-asked" "$(($(casts) - first_casts)) $(($(dialogs) - first_dialogs))"
}

# 2. A second monitor plugged, 3. taken away again.
monitor_changes_while_sharing plugged 2 plug
monitor_changes_while_sharing unplugged 1 unplug

# 4. The second monitor plugged again and chosen in the dialog, then taken away.
share_stop
c=$(changes)
plug || check gone-plugged no
poll_until 30 has_monitors 2 && wait_until 30 changed_since "$c" || check gone-plugged "no ($(monitors))"
answer second share --monitor 1
click chooseSourceButton
answered second
wait_until 60 is_state sharing && check gone-second-sharing yes || check gone-second-sharing "no ($(state))"
unplug
wait_until 30 toast_is sharedSourceLost && check gone-sentence "$(prop toast text)" \
  || check gone-sentence "none ($(tail -n3 "$work/toasts" | tr '\n' ' '))"
wait_until 30 is_state "ready to share" && check gone-state "ready to share" || check gone-state "$(state)"
check gone-card "$(prop sessionStateText text)"
told_twice() { [ "$(unshares)" -ge 2 ]; } # the first share's stop, then this one
poll_until 30 told_twice && check gone-room-told yes || check gone-room-told "no ($(unshares))"
check gone-logged "$(grep -c 'the screen cast ended as one of the desktop.s screens went' "$work/client.log")"
stopped_all() { [ "$(captures_stopped)" -ge "$(captures_started)" ]; }
poll_until 30 stopped_all && check gone-capture-running no \
  || check gone-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
# The desktop goes on changing (the pointer, a window painted twice and seen drawn): nothing of it
# reaches the room.
at_stop=$(frames)
windows after plain "After the monitor went" 760 380 400 240 ff0000
xdotool windowmove "$win_after" 760 380
paint_spot after
for colour in 00ff00 0000ff; do paint "$colour" || check gone-painted "no ($colour)"; done
wiggle
check gone-frames-after $(($(frames) - at_stop))

# 5. Share again: the desktop's dialog asks anew (what it kept is gone), the share runs.
dialogs_before=$(dialogs)
answer again share
share_start
answered again
wait_until 60 is_state sharing && check again-sharing yes || check again-sharing "no ($(state))"
check again-dialogs "$(($(dialogs) - dialogs_before))"
before=$at_stop
poll_until 30 more_after_wiggles && check again-frames yes || check again-frames no
check again-room "$(shares) $(unshares)"
share_stop
