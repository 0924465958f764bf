#!/usr/bin/env bash
# The extended desktop switched on and off while a share runs on GNOME, end to end: run by
# tests/support/gnome/rig.sh inside its private GNOME desktop (gnome-shell 43 headless, one virtual
# monitor of 1280x720, XWayland, PipeWire, xdg-desktop-portal-gnome, background #3366cc), the client
# an X client of XWayland, against the Base Unit test peer, over the local REST API only. GNOME's
# "Screen Share" dialog of the first share is answered by pointer clicks (tests/support/gnome/dialog.py).
# A magenta window fills the middle of the first monitor, a green one its bottom right, a cyan one
# waits at its top; the client's window stands at the left.
#   Share (the first monitor) -> ENABLE: the compositor records a second monitor right of the first
#   (XWayland lists it, mutter's display configuration places it at 1280,0, PipeWire carries its
#   stream), the window says so and the room's frames leave the first monitor -> the cyan window is
#   dragged there (xdotool windowmove) and fills the room's middle -> DISABLE: the monitor is gone
#   (its stream ended), the cyan window back on the first monitor, the room shows the first monitor
#   (green), the window says so, the share goes on -> Stop -> Share again does not extend. Then the
#   client, started again with the desktop's PipeWire out of its reach: Share -> ENABLE is refused
#   (the new monitor cannot be read), nothing of it left, the room keeps the first monitor.
# Each check prints "CHECK <name> <value>"; the switch times print as "TIME <name> <seconds>"; the
# room's last frame of each step (and a picture of the first monitor) land in <rig work>/home/shots.
#
#   extended_gnome_e2e.sh <lumaportal> <baseunit_peer> <window peer>
source "$(dirname "$0")/extended_common.sh"
client=$1 peer=$2 windowpeer=$3
rig_work=$RIG_WORK
rig_runtime=$XDG_RUNTIME_DIR # the desktop's: its PipeWire carries the compositor's streams
export QT_QPA_PLATFORM=xcb
e2e_home "$rig_work/home" extended-gnome-access-code salt-gnome-5511 LARGE 2>/dev/null
export XDG_CURRENT_DESKTOP=GNOME # e2e_home leaves the desktop unnamed; this one is GNOME
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "GNOME Room" --data-plane "$work/received.h264"
desktop_colour=(51 102 204)

# monitors (extended_common.sh): what XWayland lists, the compositor's outputs as X sees them.
# The compositor's own view: each logical monitor as "<connector>@x,y <product>", from mutter's
# display configuration.
compositor_monitors() {
  /usr/bin/python3 -c 'import dbus
config = dbus.SessionBus().get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig")
state = config.GetCurrentState(dbus_interface="org.gnome.Mutter.DisplayConfig")
print("; ".join("%s@%d,%d %s" % (m[5][0][0], m[0], m[1], m[5][0][2]) for m in sorted(state[2], key=lambda m: m[0])))'
}
# The desktop's PipeWire: the serials of its nodes (a serial is never given twice, a node id is).
pipewire_serials() {
  PIPEWIRE_RUNTIME_DIR=$rig_runtime pw-dump 2>/dev/null | /usr/bin/python3 -c 'import json, sys
print(" ".join(str(o["info"]["props"].get("object.serial")) for o in json.load(sys.stdin)
               if o["type"].endswith("Node") and (len(sys.argv) < 2 or o["id"] == int(sys.argv[1]))))' "$@"
}
stream_ended() { # serial: no node of the desktop's PipeWire has it
  local serials
  serials=" $(pipewire_serials) "
  [ "$serials" != "  " ] && [[ $serials != *" $1 "* ]]
}
# Pixels of the last frame (scaled to 192x108) within 60 of a colour in each channel.
received() { stat -c %s "$work/received.h264" 2>/dev/null || echo 0; }
grown() { [ "$(received)" -gt "$1" ]; }
# The room's last frame, and the first monitor as the desktop shows it.
shoot() {
  nap 0.8
  [ -s "$work/received.h264" ] &&
    ffmpeg -v quiet -threads 2 -sseof -1 -i "$work/received.h264" -update 1 -y "$work/shots/$1-room.png" 2>/dev/null
  XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" shot "$work/shots/$1-screen.png" \
    >/dev/null 2>&1
  return 0
}
now() { date +%s.%N; }
since() { echo "$(now) $1" | awk '{ printf "%.2f", $1 - $2 }'; }
says() { prop sessionStateText text; }
toast_is() { is_visible toast && [ "$(prop toast kind)" = "$1" ]; }
green_shows() { near 84 86 0 255 0; }
magenta_gone() { [ "$(received)" -gt 0 ] && [ "$(pixels_of 255 0 255)" = 0 ]; }
cyan_home() { local p; p=($(where "$win_cyan")); [ "${p[0]:-9999}" -lt 1280 ]; }
share_start() { curl -s -X PUT --data '"START"' "$rest/share" >/dev/null; }
# A share that runs and whose frames reach the room, showing the first monitor.
share_reaches_room() { # name
  local before
  before=$(received)
  share_start
  wait_until 60 is_state sharing && check "$1-state" sharing || check "$1-state" "$(state)"
  poll_until 30 grown "$before" && poll_until 30 green_shows && check "$1-room" "first monitor" ||
    check "$1-room" "no ($(received) bytes, green sheet's place $(colour_at 84 86))"
}
stop_share() {
  curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
  wait_until 60 is_state "ready to share" || check stopped "no ($(state))"
}
sheet() { # name title x y width height rrggbb: a window of one colour, moved there (mutter places new
  # windows itself)
  windows "$1" plain "$2" "$3" "$4" "$5" "$6" "$7"
  local id
  eval "id=\$win_$1"
  xdotool windowmove "$id" "$3" "$4"
}

sheet magenta "Magenta sheet" 520 150 700 300 ff00ff
sheet green "Green sheet" 900 510 340 150 00ff00
sheet cyan "Cyan sheet" 460 40 300 100 00ffff
# The user's PipeWire is the desktop's: the compositor's streams live there (the client's runtime
# folder is its own, for its settings and locks).
PIPEWIRE_RUNTIME_DIR=$rig_runtime e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 60 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
client_window
[ -n "$app" ] || fail "no client window"
xdotool windowmove "$app" 0 40
check supported "$(whole sharedDesktop/virtualDesktopSupported)"
check monitors-before "$(monitors)"
check compositor-before "$(compositor_monitors)"

curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 60 is_state "ready to share" || fail "not connected"
# The first share asks the desktop: the person picks the first monitor in GNOME's dialog.
XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" share --shots "$work/shots/dialog" \
  >"$work/person.log" 2>&1 &
person=$!
pids+=($person)
share_reaches_room first
wait "$person" && check first-answered yes || check first-answered "no ($(tail -n1 "$work/person.log"))"
check first-centre "$(near 50 50 255 0 255 && echo magenta || colour_at 50 50)"
check first-says "$(says)"
shoot 01-sharing-screen

# Switched on while sharing: the compositor records a second monitor, the share moves to it (the
# magenta sheet of the first monitor leaves the room's picture), the window says what the room shows.
t=$(now)
curl -s -X PUT --data '"ENABLE"' "$rest/extendedDesktop" >/dev/null
poll_until 30 is_monitors 2 && echo "TIME enable-monitor $(since "$t")"
poll_until 30 magenta_gone && echo "TIME enable-room $(since "$t")"
check on-state "$(state)"
check on-monitors "$(monitors)"
check on-virtual-monitor "$(xrandr --listmonitors | grep -o ' 1280/[0-9]*x720/[0-9]*+1280+0 ')"
check on-compositor "$(compositor_monitors)"
node=$(sed -n 's/.*Virtual display: VIRTUAL-0 recorded by the compositor as PipeWire node \([0-9]*\) .*/\1/p' "$work/client.log" | head -n1)
serial=$(pipewire_serials "${node:-0}")
check on-stream "$([ -n "$serial" ] && echo "node $node" || echo "none (node ${node:-unnamed})")"
poll_until 15 is_prop sessionStateText text "You are sharing the extended desktop, the screen to the right of yours"
check on-says "$(says)"
check on-room-magenta-pixels "$(pixels_of 255 0 255)"
check on-room-green-pixels "$(pixels_of 0 255 0)"
# Its middle at the new monitor's middle (1920,360): the sheet's 100 rows start below its title bar.
xdotool windowmove "$win_cyan" 1770 300
cyan_away() { local p; p=($(where "$win_cyan")); [ "${p[0]:-0}" -ge 1280 ]; }
poll_until 15 cyan_away
check on-cyan-away "$(cyan_away && echo yes || echo "no ($(where "$win_cyan"))")"
poll_until 30 near 50 50 0 255 255 && check on-room-cyan yes || check on-room-cyan "no ($(colour_at 50 50))"
shoot 02-extended

# Switched off while sharing: the monitor goes at once (its stream ended), the cyan sheet comes home,
# the room shows the first monitor again while the share goes on.
t=$(now)
off_from=$(told_from)
curl -s -X PUT --data '"DISABLE"' "$rest/extendedDesktop" >/dev/null
poll_until 30 is_monitors 1 && echo "TIME disable-monitor $(since "$t")"
poll_until 30 green_shows && echo "TIME disable-room $(since "$t")"
check off-state "$(state)"
check off-monitors "$(monitors)"
check off-compositor "$(compositor_monitors)"
if [ -n "$serial" ]; then
  poll_until 15 stream_ended "$serial" && check off-stream-ended yes || check off-stream-ended "no (serial $serial: $(pipewire_serials))"
else
  check off-stream-ended "no (no stream was seen)"
fi
switched_off_checks 84 86

stop_share
# The extended desktop goes with the share, a moment after the state says so.
poll_until 30 is_monitors 1 || true
check stop-monitors "$(monitors)"
# Nothing half-done: the next share (the choice kept, no dialog) shows the first monitor and does
# not extend.
share_reaches_room next
check next-monitors "$(monitors)"
check next-compositor "$(compositor_monitors)"
check next-says "$(says)"
stop_share
check dialogs "$(wc -l <"$rig_work/dialogs" | tr -d ' ')"
check added-lines "$(grep -c 'Virtual display: VIRTUAL-0 recorded by the compositor' "$work/client.log")"
check lost-reports "$(grep -c 'The captured screen is lost' "$work/client.log")"
qml_warnings
check qml-warnings "$(qml_warnings | wc -l)"
e2e_exit_client
mv "$work/client.log" "$work/client-first.log"

# The client started again with the desktop's PipeWire out of its reach (a folder where none
# listens): the screen is still shared (the portal hands over a PipeWire connection of its own, the
# choice kept), but the compositor's virtual monitor cannot be read. ENABLE while sharing counts as
# refused: one sentence, the screen cast recording it stopped (mutter lists the first monitor only),
# the share going on with the first monitor, its frames still reaching the room.
mkdir -p "$rig_work/no-pipewire"
PIPEWIRE_RUNTIME_DIR=$rig_work/no-pipewire e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 60 is_state inactive || fail "REST never answered (PipeWire out of reach)"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 60 is_state "ready to share" || fail "not connected (PipeWire out of reach)"
share_reaches_room unread
curl -s -X PUT --data '"ENABLE"' "$rest/extendedDesktop" >/dev/null
wait_until 30 toast_is extendedDesktopRefused && check unread-on-sentence "$(prop toast text)" || check unread-on-sentence none
only_first() { [ "$(compositor_monitors)" = "Meta-0@0,0 MetaVirtualMonitor" ] && is_monitors 1; }
poll_until 30 only_first
check unread-on-state "$(state)"
check unread-on-monitors "$(monitors)"
check unread-on-compositor "$(compositor_monitors)"
before=$(received)
poll_until 30 grown "$before" && poll_until 30 green_shows && check unread-on-room "first monitor" ||
  check unread-on-room "no ($(received) bytes, green sheet's place $(colour_at 84 86))"
check unread-on-says "$(says)"
check unread-on-recorded "$(grep -c 'Virtual display: VIRTUAL-0 recorded by the compositor' "$work/client.log")"
check unread-on-why "$(grep -c "Virtual display: VIRTUAL-0 not added: the virtual monitor's picture cannot be read over PipeWire" "$work/client.log")"
check unread-on-refusals "$(grep -c 'Extended desktop refused while sharing: ' "$work/client.log")"
check unread-on-reason "$(grep -o 'Extended desktop refused while sharing: .*' "$work/client.log" | head -n1)"
check unread-on-shown "$(grep -c 'The share shows the extended desktop' "$work/client.log")"
shoot 04-unread-refused
stop_share
check unread-dialogs "$(wc -l <"$rig_work/dialogs" | tr -d ' ')"
e2e_exit_client
echo DONE
