#!/usr/bin/env bash
# The controller's REST answers end to end: inside the network namespace the caller made (only
# loopback up), on a 1920x1080 Xvfb with openbox, against the Base Unit test peer (which prints each
# host-role claim and moderation request). The client connects, the information routes answer from
# the controller, the settings view's moderation switch opens and closes the moderation window, a
# host claim without takeover reaches the peer, a share is paused through the main window's function.
# The tray menu holds "About" and "Quit" when connected, "Quit" only while sharing; a second start in
# German shows the settings view in German.
# Each check prints one "CHECK <name> <value>" line.
#
#   controller_e2e.sh <lumaportal> <baseunit_peer> <work folder> <LARGE|MINI>
set -u
client=$1 peer=$2 work=$3 ui=$4
rest=http://127.0.0.1:4003/v1.0
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
fail() { echo "FAIL $*"; exit 1; }
check() { echo "CHECK $1 $2"; }

ip link set lo up
mkdir -p "$work/run" "$work/config/Velto" "$work/data" "$work/etc/Velto" "$work/tmp" "$work/shots"
chmod 700 "$work/run"
code=controller-e2e-access-code salt=salt-e2e-8901
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
src=$(cd "$(dirname "$0")/../../.." && pwd)
{
  printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$salt" "$(sha3 "$code")" "$(sha3 "$salt")"
  printf 'BaseUnitCACertificate=%s\nRoomDockChainCertificate=%s\n' "$src/tests/pki/ca.pem" "$src/tests/pki/ca.pem"
} >"$work/etc/Velto/Lumaportal Installer.conf"
printf '[General]\nUIVersion=%s\n' "$ui" >"$work/config/Velto/Lumaportal Client.conf"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/etc" \
  XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge top --align right --widthtype request --height 32 --SetDockType true --transparent false \
  --tint 0x203040 >"$work/trayer.log" 2>&1 &
pids+=($!)
tray=""
for _ in $(seq 100); do tray=$(xdotool search --onlyvisible --class trayer 2>/dev/null | head -n1); [ -n "$tray" ] && break; sleep 0.1; done
[ -n "$tray" ] || fail "trayer did not start"

"$peer" --address 127.0.0.1 --port 6542 --room "Board Room" --data-plane "$work/received.h264" >"$work/peer.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "^PORT 6542" "$work/peer.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^PORT 6542' "$work/peer.log" || fail "the peer did not listen"

"$client" -p "$code" -enablelogging -debuglogging -consolelogging >"$work/client.log" 2>&1 &
client_pid=$!
pids+=($client_pid)

get() { curl -s --max-time 5 "$rest/$1"; }
answer() { # route sed-expression: asks again for up to 15 s
  local value=""
  for _ in $(seq 75); do
    value=$(get "$1" | sed -n "$2")
    [ -n "$value" ] && break
    sleep 0.2
  done
  echo "$value"
}
whole() { answer "$1" 'p' | tr -d '[:space:]'; }
state() { answer clientState 's/.*"clientState" : "\(.*\)".*/\1/p'; }
wait_until() { # seconds command...
  local seconds=$1; shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; kill -0 "$client_pid" 2>/dev/null || fail "client ended"; sleep 0.2; done
  return 1
}
is_state() { [ "$(state)" = "$1" ]; }
peer_has() { grep -qF -- "$1" "$work/peer.log"; }
client_has() { grep -qF -- "$1" "$work/client.log"; }
is_answer() { [ "$(whole "$1")" = "$2" ]; }
menu_height() { # the height of the client's visible menu window (taller than the tray icon), or nothing
  local w
  for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M_/')"
    if [ "${M_HEIGHT:-0}" -ge 20 ] && [ "${M_HEIGHT:-0}" -lt 400 ] && [ "${M_WIDTH:-0}" -lt 600 ]; then
      echo "$M_HEIGHT"
      return 0
    fi
  done
  return 1
}
tray_menu() { # shot-name: opens the tray menu with a right click, shoots it, prints its height, closes it
  local height="" geometry
  geometry=$(xdotool getwindowgeometry --shell "$tray" | sed 's/^/T_/')
  eval "$geometry"
  xdotool mousemove $((T_X + 12)) $((T_Y + T_HEIGHT / 2)) click 3
  for _ in $(seq 50); do height=$(menu_height) && break; sleep 0.1; done
  sleep 0.5
  import -window root "$work/shots/$ui-$1.png"
  xdotool key Escape
  for _ in $(seq 50); do menu_height >/dev/null || break; sleep 0.1; done
  echo "${height:-none}"
}

wait_until 30 is_state inactive || fail "REST never answered"
# What's New opens with the window at the first start of this release.
check whatsnew-first "$(answer uiObject/aboutView/visible 's/.*"visible":\(true\|false\).*/\1/p')"
sleep 0.5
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
check moderation-switch "$(answer uiObject/moderationSwitch/visible 's/.*"visible":\(true\|false\).*/\1/p')"
curl -s -X POST "$rest/uiAction/moderationSwitch/flip" >/dev/null
moderation_window() { xdotool search --onlyvisible --name "^Moderation - " >/dev/null 2>&1; }
wait_until 30 moderation_window && check moderation-window yes || check moderation-window no
check moderation-started "$(grep -c '^MODERATION start' "$work/peer.log")"
sleep 0.5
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
curl -s -X PUT --data '"START"' "$rest/share" >/dev/null
wait_until 30 is_state sharing || fail "not sharing"
sleep 0.5
import -window root "$work/shots/$ui-sharing.png"
# While sharing the tray menu holds "Quit" only: shorter than with "About" and the separator.
menu_sharing=$(tray_menu tray-menu-sharing)
check tray-menu-sharing "$menu_sharing"
[ "$menu_sharing" != none ] && [ "$menu_idle" != none ] && [ "$menu_sharing" -lt "$menu_idle" ] \
  && check tray-menu-shorter-while-sharing yes || check tray-menu-shorter-while-sharing no
curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=Pause" >/dev/null
wait_until 10 client_has "[ClientCore] mpPauseSharing 1" && check pause-sent yes || check pause-sent no
check paused "$(answer uiObject/mainView/paused 's/.*"paused":\(true\|false\).*/\1/p')"
check state-after-pause "$(state)"
sleep 0.5
import -window root "$work/shots/$ui-paused.png"
curl -s -X PUT --data '"STOP"' "$rest/share" >/dev/null
wait_until 30 is_state "ready to share" && check stopped yes || check stopped no
menu_after=$(tray_menu tray-menu-after-sharing)
[ "$menu_after" = "$menu_idle" ] && check tray-menu-after-sharing same || check tray-menu-after-sharing "$menu_after"

curl -s -X POST "$rest/exit" >/dev/null
for _ in $(seq 100); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.1; done
check whatsnew-stored "$(sed -n 's/^WhatsNewVersion=//p' "$work/config/Velto/Lumaportal Client.conf")"
# Started again, in German: the release was shown already; the settings view speaks German.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE= "$client" -p "$code" -consolelogging >"$work/client-again.log" 2>&1 &
client_pid=$!
pids+=($client_pid)
wait_until 30 is_state inactive || fail "REST never answered the second start"
check whatsnew-again "$(answer uiObject/aboutView/visible 's/.*"visible":\(true\|false\).*/\1/p')"
check state-german "$(answer uiObject/stateText/text 's/.*"text":"\([^"]*\)".*/\1/p')"
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected in German"
curl -s -X POST "$rest/uiAction/preferenceView/open" >/dev/null
check settings-german "$(answer uiObject/settingsTitle/text 's/.*"text":"\([^"]*\)".*/\1/p')"
sleep 1
import -window root "$work/shots/$ui-settings-de.png"
curl -s -X POST "$rest/uiAction/preferenceView/close" >/dev/null
curl -s -X POST "$rest/exit" >/dev/null
for _ in $(seq 100); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.1; done
grep '\[Qt\]' "$work/client.log" | grep 'qrc:/' | sed 's/^/QML WARNING /'
echo "DONE"
