#!/usr/bin/env bash
# Sharing on GNOME, end to end: run by tests/support/gnome/rig.sh inside its private GNOME desktop
# (gnome-shell 43 headless, xdg-desktop-portal-gnome, background #3366cc), the client an X client of
# XWayland, against the Base Unit test peer. GNOME's "Screen Share" dialog is answered as a person
# would, by pointer clicks on its buttons (tests/support/gnome/dialog.py). The room's picture is the
# peer's H.264, decoded with ffmpeg; each check prints one "CHECK <name> <value>" line.
#   screen:  Share -> the dialog, attached to the client's window, the window saying that it waits
#            for it -> Cancel -> the client is ready again, no capture runs, the room is
#            told that nothing is shared; Share -> the dialog again -> the first monitor -> the room
#            shows the desktop's colour; stop, Share again -> no dialog, pictures; the client
#            restarted -> Share needs no dialog, pictures; Pause (the window's button, then its
#            function) with a window painted while paused -> "Sharing is paused", no new picture in
#            the room, the first after Resume the last paint, live again; twice in a row.
#   window:  a yellow window titled "Yellow rig sheet"; Share -> the dialog's "Single Window" page ->
#            that window -> the room shows the yellow window alone; the pointer moved over the
#            still window -> drawn in the room's picture, moved away -> gone from it; the dialog's "Allow remote
#            interaction" left off, and in a second share ("Choose a screen or window") switched on
#            where the dialog offers it: what the room is told and what the person reads; Pause
#            with the shared window painted while paused, as for the screen; Pause, then that
#            window again through the dialog while the screen is shared -> still paused, nothing of
#            it in the room, Resume -> the window.
#
#   monitors: a monitor plugged and taken away while the first is shared; the plugged one shared and
#            taken away (see gnome_e2e_monitors.sh).
#   dialog:  quitting (REST, -X), Disconnect and Stop while the dialog waits for the person (see
#            e2e_dialog.sh).
#   hiccup:  the desktop's portal back end started by the bus: Stop while the dialog waits, then Share
#            again after 0.5, 2 and 5 s (see gnome_e2e_hiccup.sh; the rig with RIG_PORTAL_GNOME=bus).
#
#   close:   the window closed (no tray on GNOME) when ready, while the dialog waits and while sharing
#            (see gnome_e2e_close.sh).
#
#   takeback: the window closed while the room, gone silent, never answers the take-back (see
#            gnome_e2e_takeback.sh; the rig with RIG_NET=1).
#
#   timeout: the dialog left unanswered for its five minutes (see gnome_e2e_timeout.sh).
#   resume:  the room drops the connection while the dialog waits and asks for its passcode again
#            (see gnome_e2e_resume.sh).
#   choice:  a new choice asked for (Choose, a switch) through a drop of the room and the passcode,
#            and through the window closed while the dialog waits; a shared window closed by its
#            program (see gnome_e2e_choice.sh).
#
#   forget:  a window chosen with "Remember this selection" unticked after the screen was kept, then a
#            drop of the room and the passcode, Stop and Share, a restart, a monitor plugged (see
#            gnome_e2e_forget.sh).
#
#   switch:  the window closed while GNOME's dialog waits for a switch, 0.1, 0.3 and 1 s after the
#            press; Keep sharing, and Quit (see gnome_e2e_switch.sh).
#
#   session: PipeWire's session manager (WirePlumber) ended while sharing, then started again (see
#            gnome_e2e_session.sh).
#
#   gnome_e2e.sh <lumaportal> <baseunit_peer> <window peer> <mode: screen, window, monitors, dialog, hiccup, close,
#                takeback, timeout, resume, choice, forget, switch or session>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
client=$1 peer=$2 windowpeer=$3 mode=$4
rig_work=$RIG_WORK
rig_runtime=$XDG_RUNTIME_DIR # the desktop's (its PipeWire): the person's eyes need it, the client gets its own
export QT_QPA_PLATFORM=xcb
e2e_home "$rig_work/home" gnome-e2e-access-code salt-e2e-4321 LARGE 2>/dev/null
export XDG_CURRENT_DESKTOP=GNOME # e2e_home leaves the desktop unnamed; this one is GNOME
# The "resume", "choice" and "forget" modes' room asks for a passcode, and drops the connection on
# command.
peer_more=()
if [ "$mode" = resume ] || [ "$mode" = choice ] || [ "$mode" = forget ]; then
  passcode=4711
  printf '%s' "$passcode" >"$work/passcode"
  : >"$work/commands"
  peer_more=(--passcode-file "$work/passcode" --command-file "$work/commands")
fi
# The "takeback" mode's room holds its answers to take-backs on command.
if [ "$mode" = takeback ]; then
  : >"$work/commands"
  peer_more=(--command-file "$work/commands")
fi
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "GNOME Room" --data-plane "$work/received.h264" "${peer_more[@]}"
desktop_colour=(51 102 204)

share_of() { # r g b: the percentage of the last frame's pixels within 40 of that colour per channel
  ffmpeg -v quiet -sseof -3 -i "$work/received.h264" -f rawvideo -pix_fmt rgb24 -update 1 -y "$work/last.rgb" 2>/dev/null
  /usr/bin/python3 -c 'import sys, numpy as n; f = n.fromfile(sys.argv[1], n.uint8).reshape(-1, 3).astype(int)
print(round(100 * (n.abs(f - [int(v) for v in sys.argv[2:5]]).max(axis=1) <= 40).mean()))' "$work/last.rgb" "$@"
}
# How many dialogs the rig's watcher (dialog.py watch) counted. With a mark window (watch_mark), once
# the watcher has caught up: it lags behind the screen on a busy machine (seconds at times, so that a
# dialog shown and answered could be counted after the row had read the count); the mark is painted
# anew and the count read once the watcher saw that paint in its own pictures.
dialogs() {
  if [ -n "${win_mark:-}" ]; then
    # Run in a subshell ($(dialogs)): the marks are numbered from the last one asked for.
    local n=1 colour=e0e0e0 xy last
    last=$(cat "$rig_work/dialogs.mark" 2>/dev/null) && n=$((${last##* } + 1))
    [ $((n % 2)) = 1 ] || colour=202020
    to_peer mark "colour $win_mark $colour"
    xy=($(xwininfo -id "$win_mark" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p'))
    echo "$((xy[0] + xy[2] / 2)) $((xy[1] + xy[3] / 2)) $colour $n" >"$rig_work/dialogs.mark.new"
    mv "$rig_work/dialogs.mark.new" "$rig_work/dialogs.mark"
    poll_until 30 grep -q " $n\$" "$rig_work/dialogs.marked" 2>/dev/null ||
      echo "the rig's dialog watcher did not see mark $n within 30 s" >&2
  fi
  wc -l <"$rig_work/dialogs" | tr -d ' '
}
watch_mark() { windows mark plain "Watch mark" 1160 60 60 40 808080; }
# The pictures the shell dropped for want of a free buffer (named in a failed pause check, e2e_pause.sh).
desktop_drops() { grep -c "Couldn't dequeue a buffer from pipewire stream" "$rig_work/gnome-shell.log"; }
captures_started() { grep -c 'Tolvi capture engine started' "$work/client.log"; }
captures_stopped() { grep -c 'Pending data items released' "$work/client.log"; }
toast_is() { is_visible toast && [ "$(prop toast kind)" = "$1" ]; }
start_client() {
  e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
  e2e_connect
  # The window to the top left: the screen's bottom right shows the desktop alone.
  client_window
  [ -n "$app" ] && xdotool windowmove "$app" 0 40
}
# The room shows this colour in the last frame at x% y% (within 60 per channel), checked as <name>.
room_colour() { # name x% y% r g b
  local name=$1
  shift
  if poll_until 20 near "$@"; then check "$name" yes; else check "$name" "no ($(colour_at "$1" "$2"))"; fi
}
# The "resume", "choice" and "forget" modes' room asks for its passcode: the prompt, its answer, and
# a start that connects through it.
passcode_asked() { is_visible passcodeView; }
submit_passcode() { curl -s -X POST "$rest/uiAction/passcodeView/submitPasscode?str0=$passcode" >/dev/null; }
start_client_with_passcode() {
  e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
  curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
  wait_until 60 passcode_asked || fail "no passcode asked at connect"
  submit_passcode
  wait_until 60 is_state "ready to share" || fail "not connected"
  client_window
  [ -n "$app" ] && xdotool windowmove "$app" 0 40
}
share_start() { curl -s -X PUT "$rest/share" -d '"start"' >/dev/null; }
share_stop() {
  curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
  wait_until 30 is_state "ready to share" || fail "the share did not stop"
}
# Share with the dialog answered in the background (the person clicks while the client waits).
answer() { # name dialog.py arguments...: the pictures of each step in shots/<name>-<step>.png
  local name=$1
  shift
  XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@" --shots "$work/shots/$name" >"$work/person-$name.log" 2>&1 &
  person_pid=$!
  pids+=($person_pid)
}
# The room's pictures from frame <n> on, decoded: "<pictures> <of the yellow window alone> <of the
# screen>" (the window alone: most of the picture yellow, almost none the desktop's colour; the
# screen: a third or more the desktop's colour).
room_pictures() { # n
  timeout 120 ffmpeg -v quiet -threads 2 -i "$work/received.h264" -vf "select=gte(n\,$1)" -vsync 0 -f rawvideo \
    -pix_fmt rgb24 - 2>/dev/null | /usr/bin/python3 -c 'import sys, numpy as n
size = 1280 * 720 * 3
pictures = window = screen = 0
while True:
    data = sys.stdin.buffer.read(size)
    if len(data) < size:
        break
    f = n.frombuffer(data, n.uint8).reshape(-1, 3).astype(int)
    share = lambda c: (n.abs(f - c).max(axis=1) <= 40).mean()
    yellow, desktop = share([255, 255, 0]), share([51, 102, 204])
    pictures += 1
    window += yellow >= 0.4 and desktop <= 0.1
    screen += desktop >= 0.3
print(pictures, window, screen)'
}
last_is_window() { local r; r=($(room_pictures $(($(frames) - 1)))); [ "${r[1]:-0}" = 1 ]; }
# Checks <row>-room: "window" once the room's last picture is the yellow window alone (within 20 s;
# the window, $win_yellow of the window peer "yellow", drawn anew so that it sends a picture), else
# what the room's pictures since <n> show; and <row>-screen-pictures: how many of those showed the
# screen (none, where the room keeps the window or shows nothing before the dialog asks).
room_is_window() { # row n
  local r
  to_peer yellow "title $win_yellow Yellow rig sheet"
  poll_until 20 last_is_window && check "$1-room" window || check "$1-room" "not the window ($(room_pictures "$2"))"
  r=($(room_pictures "$2"))
  check "$1-screen-pictures" "${r[2]:-none}"
}
# A monitor of mutter's, held by monitor.py through a FIFO (closing it takes the monitor away, as a
# cable pulled).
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
answered() { # name: the person's answer ended well
  wait "$person_pid" && check "$1-answered" yes || check "$1-answered" "no ($(tail -n1 "$work/person-$1.log"))"
}

# The spot painted for the pause rows: a window of the window peer (sets spot_x, spot_y: its centre
# in percent of the room's picture, the screen; spot_px: its centre on the screen). A paint is seen
# once the rig's own cast of the monitor shows it: the desktop draws every cast of a frame alike.
paint_spot() { # name [x% y% of the room's picture]
  local xy
  paint_window=$(eval echo "\$win_$1") paint_name=$1
  xy=$(xwininfo -id "$paint_window" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' | tr '\n' ' ')
  xy=($xy)
  spot_px="$((xy[0] + xy[2] / 2)) $((xy[1] + xy[3] / 2))"
  spot_x=${2:-$(((xy[0] + xy[2] / 2) * 100 / 1280))} spot_y=${3:-$(((xy[1] + xy[3] / 2) * 100 / 720))}
}
painted() { [ "$(grep -c "^painted $paint_window $1" "$work/$paint_name.out")" -gt "$2" ]; }
paint() { # rrggbb
  local n
  n=$(grep -c "^painted $paint_window $1" "$work/$paint_name.out")
  to_peer "$paint_name" "colour $paint_window $1"
  poll_until 20 painted "$1" "$n" &&
    XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" sees $spot_px "$1" \
      --seconds 30 >>"$work/person-paints.log" 2>&1
}

mkdir -p "$work/shots"
if [ "$mode" = dialog ]; then
  # Ctrl+Q and the window's Quit cannot be reached while the dialog shows: it is modal to the window.
  desk_quit_roads="rest x"
  person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@"; }
  desk_dialog_shows() {
    answer "$1-shown" wait
    share_start
    answered "$1-shown"
  }
  desk_dialog_gone() {
    person gone --seconds 30 >"$work/person-$1-gone.log" 2>&1 && check "$1-dialog-gone" yes \
      || check "$1-dialog-gone" "no ($(tail -n1 "$work/person-$1-gone.log"))"
  }
  desk_dialog_open() { person gone --seconds 1 >/dev/null 2>&1 && check "$1-dialog-still-open" no || check "$1-dialog-still-open" yes; }
  desk_answer_next() { answer "$1" share; }
  desk_answered() { answered "$1"; }
  desk_room_desktop() { room_colour "room-$1" 95 95 "${desktop_colour[@]}"; }
  desk_back_end_ends() { wc -l <"$rig_work/portal-gnome-ends" | tr -d ' '; }
  watch_mark
  source "$(dirname "$0")/e2e_dialog.sh"
  exit 0
fi
# Modes with a script of their own (gnome_e2e_<mode>.sh).
case $mode in
  resume | timeout | close | takeback | choice | forget | switch | session)
    source "$(dirname "$0")/gnome_e2e_$mode.sh"
    exit 0 ;;
esac
if [ "$mode" = hiccup ]; then
  desk_back_end_ends() { wc -l <"$rig_work/portal-gnome-ends" | tr -d ' '; }
  source "$(dirname "$0")/gnome_e2e_hiccup.sh"
  exit 0
fi
start_client

if [ "$mode" = monitors ]; then
  source "$(dirname "$0")/gnome_e2e_monitors.sh"
  e2e_exit_client
  exit 0
fi

if [ "$mode" = screen ]; then
  # 1. Share, then Cancel in the dialog: while the dialog waits the window says so; after Cancel
  #    the state before it (ready, no capture, the room told), and the dialog was the window's.
  answer waiting wait
  share_start
  answered waiting
  waiting_text="Waiting for the desktop's dialog: choose what to share there."
  wait_until 30 is_prop sessionStateText text "$waiting_text" && check cancel-waiting-text yes \
    || check cancel-waiting-text "no ($(prop sessionStateText text))"
  answer cancel cancel
  answered cancel
  wait_until 30 is_state "ready to share" && check cancel-state "ready to share" || check cancel-state "$(state)"
  stopped_all() { [ "$(captures_stopped)" -ge "$(captures_started)" ]; }
  poll_until 20 stopped_all && check cancel-capture-running no \
    || check cancel-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
  check cancel-room-told "$(grep -c '^UNSHARED ' "$work/peer.log")"
  check cancel-dialogs "$(dialogs)"
  check cancel-parent-unknown "$(grep -c 'Unhandled parent window type\|Failed to associate portal window' "$rig_work/portal-gnome.log")"

  # 2. Share again: the dialog again; the first monitor; the desktop's colour in the room.
  answer first share
  share_start
  answered first
  wait_until 60 is_state sharing && check first-sharing yes || check first-sharing "no ($(state))"
  check first-dialogs "$(dialogs)"
  before=0
  poll_until 30 more && check first-frames yes || check first-frames no
  room_colour room-first 95 95 "${desktop_colour[@]}"

  # 3. Stop, Share again: no dialog, pictures.
  share_stop
  before=$(frames)
  share_start
  wait_until 60 is_state sharing && check second-sharing yes || check second-sharing "no ($(state))"
  check second-dialogs "$(dialogs)"
  for x in 700 900 1100; do xdotool mousemove "$x" 600; nap 0.3; done # something new to send
  poll_until 20 more && check second-frames yes || check second-frames no
  room_colour room-second 95 95 "${desktop_colour[@]}"
  share_stop

  # 4. The client restarted: Share needs no dialog either.
  e2e_exit_client
  check token-kept "$(grep -c '^ScreenCastChoice=' "$XDG_CONFIG_HOME/Velto/Lumaportal Client.conf")"
  mv "$work/client.log" "$work/client-1.log"
  start_client
  before=$(frames)
  share_start
  wait_until 60 is_state sharing && check restart-sharing yes || check restart-sharing "no ($(state))"
  check restart-dialogs "$(dialogs)"
  for x in 700 900 1100; do xdotool mousemove "$x" 600; nap 0.3; done
  poll_until 20 more && check restart-frames yes || check restart-frames no
  room_colour room-restart 95 95 "${desktop_colour[@]}"

  # 5. Pause, with a window painted while paused; twice in a row.
  windows pause plain "Pause sheet" 760 380 400 240 ff0000
  xdotool windowmove "$win_pause" 760 380
  paint_spot pause
  paint ff0000
  poll_until 30 room_last_is ff0000 "$spot_x" "$spot_y" && check pause-room-live yes \
    || check pause-room-live "no ($(colour_at "$spot_x" "$spot_y") at $spot_x% $spot_y%)"
  pause_round pause button ffff00 00ff00 ff00ff 00ffff
  pause_round pause-again rest ff0000 00ffff ff00ff 00ff00
  share_stop
  e2e_exit_client
  exit 0
fi

# window: one yellow window beside the client's, clear of the screen's centre.
windows yellow plain "Yellow rig sheet" 700 300 480 320 ffff00
control_allowed() { grep -c "the room may control keyboard and pointer through the desktop's remote-desktop session" "$work/client.log"; }
offered() { # name: whether the dialog offered "Allow remote interaction"
  grep -q '^remote interaction offered' "$work/person-$1.log" && check "$1-control-offered" yes || check "$1-control-offered" no
}

# 1. "Single Window" -> the yellow window; remote interaction left off.
( wait_until 90 toast_is remoteControlUnavailable && prop toast text >"$work/control-toast" ) &
pids+=($!)
answer window share --window "Yellow rig sheet"
share_start
answered window
offered window
wait_until 60 is_state sharing && check window-sharing yes || check window-sharing "no ($(state))"
before=0
poll_until 30 more && check window-frames yes || check window-frames no
to_peer yellow "title $win_yellow Yellow rig sheet" # the window drawn anew: a new picture
room_colour window-room-centre 50 50 255 255 0
room_colour window-room-bottom 50 95 255 255 0
check window-room-desktop "$(share_of "${desktop_colour[@]}")"
check window-state-text "$(prop sessionStateText text)"
check window-tooltip "$(prop_text trayIcon toolTip)"
check window-source "$(prop_text sharedSource kind):$(prop_text sharedSource name)"
wait_until 30 test -s "$work/control-toast" && check left-off-sentence "$(cat "$work/control-toast")" \
  || check left-off-sentence none
check left-off-room-told "$(grep -c '^CLOSED remotecontrol' "$work/peer.log")"
check left-off-allowed-logged "$(control_allowed)"

# 1a. Pause, with the shared window painted while paused (the room shows it alone: its centre).
paint_spot yellow 50 50
pause_round window-pause button ffff00 00ff00 ff00ff 00ffff

# 2. "Choose a screen or window" -> the dialog again: the first monitor, remote interaction on.
r=($(rect chooseSourceButton))
if [ ${#r[@]} -eq 4 ]; then
  answer allow share --allow-control
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  answered allow
  offered allow
  wait_until 60 is_state sharing && check allow-sharing yes || check allow-sharing "no ($(state))"
  room_colour room-allow 95 95 "${desktop_colour[@]}"
  check allow-allowed-logged "$(control_allowed)"

  # 3. Pause, then the yellow window again through the dialog (the screen's centre is the desktop's):
  #    still paused, nothing of it in the room until Resume.
  switch_to_window() {
    local c
    c=$(grep -c 'the desktop shares a' "$work/client.log")
    answer switch share --window "Yellow rig sheet"
    click chooseSourceButton
    answered switch
    shares_window() { [ "$(grep -c 'the desktop shares a' "$work/client.log")" -gt "$c" ]; }
    poll_until 60 shares_window
  }
  pause_switch window-switch rest switch_to_window ffff00 50 50
else
  check allow-answered "no (the choose button does not show)"
fi
# 4. The pointer (the desktop's own, moved through its remote-desktop API) over the still window: a
#     picture of its own reaches the room with the pointer drawn in (a few pixels changed from the
#     room's picture before); moved off the window, the next picture is the window as before.
#     Last, as no click of the row follows it: XWayland takes the desktop's pointer moves in its own
#     time (under load after the row's next xdotool motion), and the X pointer then goes where the
#     desktop's is (a click lands on mutter's guard window and is lost: the next Pause did nothing).
frame_rgb() { # number file: that frame of the room's picture as RGB bytes
  timeout 60 ffmpeg -v quiet -threads 2 -i "$work/received.h264" -vf "select=eq(n\,$1)" -vsync 0 -frames:v 1 \
    -f rawvideo -pix_fmt rgb24 -y "$2"
}
changed_since() { # frame: how many pixels of the room's last picture differ from it (by more than 60)
  frame_rgb "$1" "$work/then.rgb" && frame_rgb "$(($(frames) - 1))" "$work/now.rgb" &&
    /usr/bin/python3 -c 'import sys, numpy as n
a, b = (n.fromfile(f, n.uint8).reshape(-1, 3).astype(int) for f in sys.argv[1:3])
print(int((n.abs(a - b).max(axis=1) > 60).sum()) if a.shape == b.shape else -1)' "$work/then.rgb" "$work/now.rgb"
}
point() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" point "$@" >>"$work/person-point.log" 2>&1; }
settled() { local n; n=$(frames); nap 1; [ "$(frames)" = "$n" ]; } # no new picture for a second
drawn_since() { [ "$(changed_since "$1")" -gt "$2" ]; }   # frame pixels
undrawn_since() { [ "$(changed_since "$1")" -le "$2" ]; } # frame pixels
poll_until 30 settled
still=$(($(frames) - 1))
g=($(xwininfo -id "$win_yellow" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p'))
point $((g[0] + g[2] / 2)) $((g[1] + g[3] / 2))
poll_until 20 drawn_since "$still" 30
check pointer-over-drawn "$(changed_since "$still")"
timeout 60 ffmpeg -v quiet -i "$work/received.h264" -vf "select=eq(n\,$(($(frames) - 1)))" -vsync 0 -frames:v 1 \
  -y "$work/shots/room-pointer-over.png"
point 1279 719
poll_until 20 undrawn_since "$still" 30 && check pointer-away-undrawn yes \
  || check pointer-away-undrawn "no ($(changed_since "$still") pixels differ)"
share_stop
e2e_exit_client
