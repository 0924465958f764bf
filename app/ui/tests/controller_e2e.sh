#!/usr/bin/env bash
# The controller's REST answers end to end: inside the network namespace the caller made (only
# loopback up), on a 1920x1080 Xvfb with openbox, against the Base Unit test peer (which prints each
# host-role claim and moderation request). The client connects, the information routes answer from
# the controller, the settings view's moderation switch opens and closes the moderation window, a
# host claim without takeover reaches the peer, a share is paused through the main window's function.
# The tray menu holds "About" and "Quit" when connected, "Quit" only while sharing; the tray's tooltip
# names the state; closing the window while sharing hides it, the share goes on and a tray notice
# says so, a second start shows the window again; the tray's Quit while sharing asks first (Escape
# keeps sharing, Return quits); a second start in German shows the settings view in German.
# Each check prints one "CHECK <name> <value>" line.
#
#   controller_e2e.sh <lumaportal> <baseunit_peer> <work folder> <LARGE|MINI>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 ui=$4
e2e_home "$3" controller-e2e-access-code salt-e2e-8901 "$ui"
e2e_xvfb
e2e_openbox
e2e_trayer
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "Board Room" --data-plane "$work/received.h264"
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging

# The client's windows before a menu opens (the main window, the tray icon: trayer's icon is as tall
# as a one-entry menu), so that the menu is the window that was not there.
menu_baseline=""
note_windows() { menu_baseline=" $(xdotool search --onlyvisible --class lumaportal 2>/dev/null | tr '\n' ' ') "; }
menu_height() { # the height of the client's visible menu window (one not in the baseline), or nothing
  local w
  for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
    [[ $menu_baseline == *" $w "* ]] && continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M_/')"
    if [ "${M_HEIGHT:-0}" -ge 20 ] && [ "${M_HEIGHT:-0}" -lt 400 ] && [ "${M_WIDTH:-0}" -lt 600 ]; then
      echo "$M_HEIGHT"
      return 0
    fi
  done
  return 1
}
# Quit from the tray menu by keyboard: a right click opens it, Up and Return take its last entry.
tray_quit() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$tray" | sed 's/^/T_/')
  eval "$geometry"
  note_windows
  xdotool mousemove $((T_X + 12)) $((T_Y + T_HEIGHT / 2)) click 3
  for _ in $(seq 50); do menu_height >/dev/null && break; nap 0.1; done
  nap 0.3
  xdotool key Up Return
}
tray_menu() { # shot-name: opens the tray menu with a right click, shoots it, prints its height, closes it
  local height="" geometry
  geometry=$(xdotool getwindowgeometry --shell "$tray" | sed 's/^/T_/')
  eval "$geometry"
  note_windows
  xdotool mousemove $((T_X + 12)) $((T_Y + T_HEIGHT / 2)) click 3
  menu_open() { height=$(menu_height); }
  poll_until 20 menu_open
  nap 0.5
  import -window root "$work/shots/$ui-$1.png"
  xdotool key Escape
  menu_closed() { ! menu_height >/dev/null; }
  poll_until 20 menu_closed
  echo "${height:-none}"
}

wait_until 90 is_state inactive || fail "REST never answered"
# What's New opens with the window at the first start of this release.
check whatsnew-first "$(visible aboutView)"
nap 0.5
import -window root "$work/shots/$ui-whatsnew.png"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
check uiVersion "$(whole uiVersion)"
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"
wait_until 10 is_answer hostRole/isPossible true
for route in hostFlow/state hostFlow/layout hostRole/isPossible hostRole/isHost hostRole/hasOtherHost; do
  check "$route" "$(whole "$route")"
done
# The picker's window list as the controller holds it.
check shareableApps "$(get shareableApps | /usr/bin/python3 -c '
import json, sys
print(json.dumps(json.load(sys.stdin), separators=(",", ":")))' 2>&1)"

# The moderation switch of the settings view opens the moderation window; flipped back, it stops.
curl -s -X POST "$rest/uiAction/preferenceView/open" >/dev/null
check moderation-switch "$(visible moderationSwitch)"
curl -s -X POST "$rest/uiAction/moderationSwitch/flip" >/dev/null
moderation_window() { xdotool search --onlyvisible --name "^Moderation - " >/dev/null 2>&1; }
wait_until 30 moderation_window && check moderation-window yes || check moderation-window no
# The window may show before the Base Unit has logged the start it was sent: waited for, then counted.
wait_until 15 peer_has "MODERATION start" || true
check moderation-started "$(grep -c '^MODERATION start' "$work/peer.log")"
nap 0.5
import -window root "$work/shots/$ui-moderation.png"
curl -s -X POST "$rest/uiAction/moderationSwitch/flip" >/dev/null
wait_until 15 peer_has "MODERATION stop" && check moderation-stopped yes || check moderation-stopped no
curl -s -X POST "$rest/uiAction/preferenceView/close" >/dev/null

curl -s -X POST "$rest/hostRole/requestHost?allowedTakeover=no" >/dev/null
wait_until 15 peer_has "CLAIM allowedTakeOver=" || true
check claims "$(grep '^CLAIM ' "$work/peer.log" | tr '\n' ' ')"
wait_until 10 is_answer hostRole/isHost true
check isHost-after-claim "$(whole hostRole/isHost)"

wait_until 20 bash -c "xdotool getwindowgeometry $tray | grep -q 'Geometry: [1-9]'" || fail "no tray geometry"
menu_idle=$(tray_menu tray-menu-connected)
check tray-menu-connected "$menu_idle"
check tooltip-ready "$(prop trayIcon toolTip)"
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 30 is_state sharing || fail "not sharing"
nap 0.5
import -window root "$work/shots/$ui-sharing.png"
# While sharing the tray menu holds "Quit" only: shorter than with "About" and the separator.
menu_sharing=$(tray_menu tray-menu-sharing)
check tray-menu-sharing "$menu_sharing"
[ "$menu_sharing" != none ] && [ "$menu_idle" != none ] && [ "$menu_sharing" -lt "$menu_idle" ] \
  && check tray-menu-shorter-while-sharing yes || check tray-menu-shorter-while-sharing no
check tooltip-sharing "$(prop trayIcon toolTip)"
# The window's close button while sharing: the window hides, the share goes on, the tray says so.
wmctrl -c Lumaportal -F
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Lumaportal\$' >/dev/null 2>&1" || true
check closed-window-visible "$(visible appWindow)"
check closed-state "$(state)"
check closed-notice "$(prop trayIcon notice)"
nap 1
import -window root "$work/shots/$ui-closed-while-sharing.png"
"$client" >/dev/null 2>&1 # a second start shows the window of the running client
wait_until 10 is_visible appWindow && check shown-again yes || check shown-again no
curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=Pause" >/dev/null
wait_until 10 client_has "[ClientCore] mpPauseSharing 1" && check pause-sent yes || check pause-sent no
check paused "$(prop mainView paused)"
check state-after-pause "$(state)"
nap 0.5
import -window root "$work/shots/$ui-paused.png"
curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 30 is_state "ready to share" && check stopped yes || check stopped no
menu_after=$(tray_menu tray-menu-after-sharing)
[ "$menu_after" = "$menu_idle" ] && check tray-menu-after-sharing same || check tray-menu-after-sharing "$menu_after"
check tooltip-after-sharing "$(prop trayIcon toolTip)"

# Quit from the tray while sharing asks first: Escape keeps sharing, Return on "Quit" quits.
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 30 is_state sharing || fail "not sharing again"
tray_quit
wait_until 10 is_visible userDialog && check quit-asks "$(prop userDialog kind)" || check quit-asks no
nap 0.5
import -window root "$work/shots/$ui-quit-while-sharing.png"
xdotool key Escape
wait_until 10 bash -c "curl -s --max-time 5 $rest/uiObject/userDialog/visible | grep -q false" || true
check quit-escape-state "$(state)"
tray_quit
wait_until 10 is_visible userDialog || fail "Quit did not ask again"
xdotool key Return
for _ in $(seq 150); do kill -0 "$client_pid" 2>/dev/null || break; nap 0.1; done
kill -0 "$client_pid" 2>/dev/null && check quit-return-exits no || check quit-return-exits yes
check whatsnew-stored "$(sed -n 's/^WhatsNewVersion=//p' "$work/config/Velto/Lumaportal Client.conf")"
# Started again, in German: the release was shown already; the settings view speaks German.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE= "$client" -p "$code" -consolelogging >"$work/client-again.log" 2>&1 &
client_pid=$!
pids+=($client_pid)
wait_until 90 is_state inactive || fail "REST never answered the second start"
check whatsnew-again "$(visible aboutView)"
check state-german "$(prop stateText text)"
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected in German"
curl -s -X POST "$rest/uiAction/preferenceView/open" >/dev/null
check settings-german "$(prop settingsTitle text)"
nap 1
import -window root "$work/shots/$ui-settings-de.png"
curl -s -X POST "$rest/uiAction/preferenceView/close" >/dev/null
e2e_exit_client
qml_warnings
echo "DONE"
