#!/usr/bin/env bash
# The room-dock peripheral panel end to end with an internal build (the panel is rolled out to
# internal builds only): inside the network namespace the caller made, on a 1920x1080 Xvfb with
# openbox, against the Base Unit test peer, which plays the room dock's reports from a script file.
# The peer reports a camera, speaker and microphone named by 19 characters and the room dock in use
# while no laptop holds the room: the panel shows them in use (no host's) and the name cut to 18
# characters and "..."; the microphone reported muted shows muted. "Claim host" pressed in the
# panel (keyboard: Tab onto it, Space) reaches the peer, whose OK colours them green; the
# speaker muted is red; another laptop claiming the host role makes all grey, and "uiAction/
# claimHostButton/clicked" over REST sends the button's claim again; started again in German,
# the panel speaks German. Each check prints one
# "CHECK <name> <value>" line; a shot of the screen at each step goes to <work>/shots.
#
#   peripheral_e2e.sh <lumaportal_internal> <baseunit_peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2
e2e_home "$3" peripheral-e2e-access-code salt-e2e-6789 LARGE
e2e_xvfb
e2e_openbox
: >"$work/dock"
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "Board Room" --room-dock-script "$work/dock"
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging

play() { # one line of the room dock's script, then waits until the peer played it
  echo "$1" >>"$work/dock"
  wait_until 15 peer_has "PLAYED $1" || fail "the peer did not play: $1"
}
colours() { echo "$(prop peripheralPanel cameraColor)/$(prop peripheralPanel speakerColor)/$(prop peripheralPanel microphoneColor)"; }
are_colours() { [ "$(colours)" = "$1" ]; }

wait_until 90 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"
# The room dock's start is answered with the room's state then: the reports below come after it.
wait_until 60 client_has "[UPRoomDockProtocolHandler::startRoomDockReplyEvent]" || fail "the room dock was not started"
check panel-before "$(prop peripheralPanel visible)"

play "peripherals Conference Camera X"
play "status camera speaker microphone"
wait_until 10 are_colours inUse/inUse/inUse
check panel "$(prop peripheralPanel visible)"
check name "$(prop peripheralModelName text)"
check colours-in-use "$(colours)"
check claim-offered "$(prop claimHostButton visible)"
shot 1-in-use
# The room reports the microphone muted, no laptop holding the room: muted, nobody's host.
play "status camera speaker microphone microphone-muted"
wait_until 10 are_colours inUse/inUse/muted
check colours-muted-no-host "$(colours)"
check microphone-muted-no-host "$(prop peripheralPanel microphoneStateText)"
check other-host-muted "$(whole hostRole/hasOtherHost)"
check claim-offered-muted "$(prop claimHostButton visible)"
shot 1-muted-no-host
play "status camera speaker microphone"
wait_until 10 are_colours inUse/inUse/inUse || fail "the microphone stayed muted"

# Tab from the main window's first control ("Share") on to "Claim host", one control at a time
# (About sits between Disconnect and the room devices).
curl -s -X POST "$rest/uiAction/appWindow/showMainWindow" >/dev/null
wait_until 15 is_prop shareButton activeFocus true || fail "Share has no focus"
for next in chooseSourceButton disconnectButton aboutButton claimHostButton; do
  xdotool key Tab
  wait_until 15 is_prop "$next" activeFocus true || break
done
check claim-focused "$(prop claimHostButton activeFocus)"
xdotool key space
wait_until 15 peer_has "CLAIM allowedTakeOver=" || true
check claims "$(grep '^CLAIM ' "$work/peer.log" | tr '\n' ' ')"
wait_until 10 are_colours green/green/green
check colours-host "$(colours)"
check claim-offered-as-host "$(prop claimHostButton visible)"
check focus-after-claim "$(prop mainView focusedControl)"
shot 2-green

play "status camera speaker microphone speaker-muted"
wait_until 10 are_colours green/red/green
check colours-muted "$(colours)"
shot 3-muted

play "claimed"
wait_until 10 are_colours grey/grey/grey
check colours-claimed "$(colours)"
check microphone-claimed "$(prop peripheralPanel microphoneStateText)"
check other-host-claimed "$(whole hostRole/hasOtherHost)"
shot 4-claimed

# "Claim host" through the local REST API (the object sits deep in the window): the button's claim.
curl -s -X POST "$rest/uiAction/claimHostButton/clicked" >/dev/null
claims_are() { [ "$(grep -c '^CLAIM ' "$work/peer.log")" -ge "$1" ]; }
wait_until 15 claims_are 2 || true
check claims-rest "$(grep '^CLAIM ' "$work/peer.log" | tail -n +2 | tr '\n' ' ')"

e2e_exit_client
qml_warnings

# Started again in German: the panel of a new session (new lines, the room dock still in use).
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE= "$client" -p "$code" -consolelogging >"$work/client-de.log" 2>&1 &
client_pid=$!
pids+=($client_pid)
wait_until 90 is_state inactive || fail "REST never answered the German start"
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected in German"
echo "peripherals Raumkamera" >>"$work/dock"
echo "status camera speaker microphone" >>"$work/dock"
is_name() { [ "$(prop peripheralModelName text)" = "$1" ]; }
wait_until 15 is_name Raumkamera
wait_until 10 are_colours inUse/inUse/inUse
check name-german "$(prop peripheralModelName text)"
check claim-german "$(prop claimHostButton text)"
check colours-german "$(colours)"
shot 5-in-use-de
e2e_exit_client
echo "DONE"
