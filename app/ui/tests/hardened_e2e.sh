#!/usr/bin/env bash
# The package's program on a hardened machine, end to end: inside the network and mount namespaces the
# caller made (only loopback up), the temporary folder ($TMPDIR) a tmpfs mounted noexec,nosuid,nodev,
# on a 1920x1080 Xvfb with openbox whose root is painted yellow, against the Base Unit test peer.
# The client (built with its helper libraries from the system's library path) starts, connects and
# shares the screen; the room's stream decodes and shows the yellow root. It maps Debian's own x264
# and soxr and leaves nothing in the temporary folder. Its log, from the clean start and through the
# share, holds no Error or Warning line of a Windows driver or API that a Linux back end replaces,
# and names the Linux choices instead. Each check prints one "CHECK <name> <value>" line; a machine
# where the tmpfs cannot be mounted prints "SKIP <reason>" and stops.
#
#   hardened_e2e.sh <lumaportal_system_libraries> <baseunit_peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2
e2e_home "$3" hardened-e2e-access-code salt-e2e-1357 LARGE
if ! mount -t tmpfs -o noexec,nosuid,nodev,mode=0700 tmpfs "$TMPDIR" 2>"$work/mount.log"; then
  echo "SKIP cannot mount a noexec tmpfs on the temporary folder: $(cat "$work/mount.log")"
  exit 0
fi
# The folder refuses to run what is in it, as a hardened machine's /tmp does.
cp /bin/true "$TMPDIR/probe"
if "$TMPDIR/probe" 2>/dev/null; then check noexec no; else check noexec yes; fi
rm -f "$TMPDIR/probe"

e2e_xvfb
e2e_openbox
xsetroot -solid '#ffff00'
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "Hardened Room" --data-plane "$work/received.h264"
e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
client_to_top_right # the screen's centre shows the root
check started "$(client_has "Starting event loop." && echo yes || echo no)"
check helper-libraries "$(grep -o '\[HelperDllUnpacker\] Helper libraries from .*' "$work/client.log" | head -n1)"
# What the loader mapped: the distribution's files, nothing from the temporary folder.
maps=$(cat "/proc/$client_pid/maps")
check maps-x264 "$(grep -o '/[^ ]*libx264\.so\.164$' <<<"$maps" | sort -u | sed 's|^/usr||' | head -n1)"
check maps-soxr "$(grep -o '/[^ ]*libsoxr\.so\.0[.0-9]*$' <<<"$maps" | sort -u | sed 's|^/usr||; s|\.so\.0[.0-9]*$|.so.0|' | head -n1)"
check maps-tmp "$(grep -c -F " $TMPDIR/" <<<"$maps")"

e2e_connect
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 60 is_state sharing && check shared yes || check shared "no ($(state))"
room_shows screen 255 255 0
curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 30 is_state "ready to share" || true
e2e_exit_client
probe=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,nb_read_frames \
  -of default=noprint_wrappers=1 "$work/received.h264" 2>&1)
echo "PROBE $(echo $probe)"
# Nothing written into the temporary folder: no per-run folder, no library.
check tmp-left "$(find "$TMPDIR" -mindepth 1 | wc -l)"
find "$TMPDIR" -mindepth 1 | sed 's/^/TMP LEFT /'

# Error and Warning lines of the Windows drivers and APIs the Linux back ends stand in for, and the
# Info lines that name the Linux choice instead.
windows='ExtendedDesktopDriver|Ext Desktop Driver|IDDCx|WDDM|WindowsSessionDevices|UIAutomationHelper|CoCreateInstance|createWindowsTeamsAccessibility'
grep -E "^(Error|Warning)" "$work/client.log" | grep -E "$windows" | sed 's/^/WINDOWS LINE /'
check windows-lines "$(grep -E "^(Error|Warning)" "$work/client.log" | grep -cE "$windows")"
check choice-extended-desktop "$(grep -c '^Info.*EDSDesktop - Ext Desktop Driver: none' "$work/client.log")"
check choice-ui-automation "$(grep -c '^Info.*\[ui_automation::factory::createAccessibility\] No UI Automation on this system' "$work/client.log")"
check choice-room-dock-bus "$(grep -c '^Info.*\[WindowsSessionDevices\] No room-dock bus driver on Linux' "$work/client.log")"
qml_warnings
echo "DONE"
