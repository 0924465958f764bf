#!/usr/bin/env bash
# The extended desktop end to end on a real X server that can grow (the caller started Xorg with the
# dummy video driver, 1920x1080, and exported DISPLAY), inside the network namespace the caller made,
# with openbox, against the Base Unit test peer. The root is yellow; a magenta window fills the
# middle of the first monitor, a cyan one waits at its top left. Over the local REST API only:
#   virtualDesktopSupported -> ENABLE -> share: the screen grows to 3840x1080 and VIRTUAL-0 joins at
#   +1920+0 -> the cyan window is dragged onto it (xdotool windowmove) -> the centre of the peer's
#   last decoded frame is cyan, cyan fills a good part of it, and no magenta shows anywhere in it -> stop: one monitor, 1920x1080,
#   the cyan window back on the first monitor, the magenta one where it was -> share again (extended)
#   -> the client is killed -> its next start undoes the extension.
# With "refused" (the caller's Xorg claims it can grow but its video memory holds no 3840x1080
# screen): ENABLE -> share: the driver is installed, extending is refused when the share starts, the
# user reads one sentence, the log has one line with the reason, the screen is shared instead and
# nothing is left half-done (the screen 1920x1080, one monitor, no restore mark) -> Stop -> share
# again: the screen, with no second refusal (the refusal switched the extended desktop off).
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   extended_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> [refused]
source "$(dirname "$0")/extended_common.sh"
client=$1 peer=$2 windowpeer=$3
display=$DISPLAY
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
e2e_home "$4" extended-e2e-access-code salt-e2e-8812 LARGE
export DISPLAY=$display QT_QPA_PLATFORM=xcb
extended_desktop_start "$peer"
shoot() { nap 0.8; import -window root "$work/shots/$1.png"; }

windows magenta plain "Magenta sheet" 560 290 800 500 ff00ff
windows cyan plain "Cyan sheet" 40 60 800 500 00ffff
e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
client_window
[ -n "$app" ] && xdotool windowminimize "$app"
check supported "$(whole sharedDesktop/virtualDesktopSupported)"
check size-before "$(screen_size)"

if [ "${5:-}" = refused ]; then
  toast_is() { is_visible toast && [ "$(prop toast kind)" = "$1" ]; }
  e2e_connect
  curl -s -X PUT --data '"ENABLE"' "$rest/extendedDesktop" >/dev/null
  curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
  wait_until 60 toast_is extendedDesktopRefused && check refused-sentence "$(prop toast text)" || check refused-sentence none
  shoot 01-refused
  wait_until 60 is_state sharing
  check refused-state "$(state)"
  check refused-log "$(grep -c 'Extended desktop refused when sharing: ' "$work/client.log")"
  check refused-reason "$(grep -o 'Extended desktop refused when sharing: .*' "$work/client.log" | head -n1)"
  check refused-size "$(screen_size)"
  check refused-monitors "$(monitors)"
  check refused-mark "$(xprop -root VIRTUAL_MONITORS_RESTORE | grep -c '=')"
  poll_until 30 near 50 50 255 0 255 && check refused-room screen || check refused-room "none ($(colour_at 50 50))"
  curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
  wait_until 60 is_state "ready to share" || check stopped "no ($(state))"
  sent=$(stat -c %s "$work/received.h264")
  curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
  wait_until 60 is_state sharing && check again-state sharing || check again-state "$(state)"
  grown() { [ "$(stat -c %s "$work/received.h264")" -gt "$sent" ]; }
  poll_until 30 grown && check again-room frames || check again-room none
  check again-log "$(grep -c 'Extended desktop refused' "$work/client.log")"
  check again-size "$(screen_size)"
  check again-monitors "$(monitors)"
  e2e_exit_client
  echo DONE
  exit 0
fi

e2e_connect
curl -s -X PUT --data '"ENABLE"' "$rest/extendedDesktop" >/dev/null
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 60 is_state sharing && check shared yes || check shared "no ($(state))"
poll_until 30 is_size 3840x1080
check size-extended "$(screen_size)"
check monitors-extended "$(monitors)"
check virtual-monitor "$(xrandr --listmonitors | grep -o 'VIRTUAL-0 1920/[0-9]*x1080/[0-9]*+1920+0')"

# Dragged onto the new monitor: its middle is the room's middle.
xdotool windowmove "$win_cyan" 2480 290
poll_until 30 near 50 50 0 255 255 && check room-cyan yes || check room-cyan "no ($(colour_at 50 50))"
check room-magenta-pixels "$(pixels_of 255 0 255)"
cyan_pixels=$(pixels_of 0 255 255)
check room-cyan-pixels "$([ "$cyan_pixels" -gt 2000 ] && echo many || echo "$cyan_pixels")"
check frame-size "$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$work/received.h264")"
shoot 01-extended
before=$(where "$win_magenta")

curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 60 is_state "ready to share" || check stopped "no ($(state))"
poll_until 30 is_size 1920x1080
check size-after-stop "$(screen_size)"
check monitors-after-stop "$(monitors)"
cyan_home() { local p; p=($(where "$win_cyan")); [ "${p[0]:-9999}" -lt 1920 ]; }
poll_until 15 cyan_home
check cyan-back "$(cyan_home && echo yes || echo "no ($(where "$win_cyan"))")"
check magenta-stayed "$([ "$(where "$win_magenta")" = "$before" ] && echo yes || echo "no ($before -> $(where "$win_magenta"))")"
shoot 02-restored

# Killed while extended: the grown screen stays until the next start undoes it.
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 60 is_state sharing || fail "no second share"
poll_until 30 is_size 3840x1080
check size-extended-again "$(screen_size)"
kill -9 "$client_pid"
poll_until 30 ended "$client_pid"
nap 1
check size-after-kill "$(screen_size)"
check monitors-after-kill "$(monitors)"
mv "$work/client.log" "$work/client-killed.log"
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 60 is_state inactive || fail "the second start did not answer"
check size-after-restart "$(screen_size)"
check monitors-after-restart "$(monitors)"
check recovered "$(grep -c 'Virtual display: undone what an earlier client left' "$work/client.log")"
check installed-line "$(grep -o 'Virtual display driver: X11 RandR installed (RandR 1.5[^)]*)' "$work/client.log" | head -n1)"
e2e_exit_client
echo DONE
