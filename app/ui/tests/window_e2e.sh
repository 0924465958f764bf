#!/usr/bin/env bash
# The window road end to end, by mouse: inside the network namespace the caller made (only loopback
# up), on a 1920x1080 Xvfb with openbox and a tray whose root is painted yellow, against the Base Unit test peer.
# Windows of one colour each come from the window peer: "Magenta sheet" from the start, "Cyan sheet"
# and "Gray sheet" later. The client's window sits at the top right, so the screen's centre shows
# the yellow root. xdotool clicks the picker's tiles where the client says they are
# (uiObject/<tile>/screenRect); the peer's H.264 is decoded with ffmpeg and the centre of its last
# frame tells what the room sees:
#   pick the magenta window (magenta) -> switch to the screen (yellow) -> a window opened while the
#   picker is open shows in it and is switched to (cyan) -> a window closed while the picker is open
#   leaves it -> a window gone when it is picked (its tile marked gone under the resting pointer): a
#   message, the cyan share goes on (live) -> stop -> from ready, a window gone when it is picked: a
#   message, nothing asked of the room -> Share shares the screen.
# Every place that names the share names what the room shows, while the magenta window is shared,
# after its title changed and while the screen is shared: the card, the tray's tooltip, the quit
# question (Ctrl+Q) also while paused, the tray's notice after the window's close button, and what
# automation reads of the shared source.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   window_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> <LARGE|MINI>
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 windowpeer=$3 ui=$5
e2e_window_desk "$4" window-e2e-access-code salt-e2e-4567 "$ui" "Window Room" "$peer"
# A tray: the close button hides the window to it (without one, closing the window quits).
e2e_trayer

shoot() { nap 0.8; import -window root "$work/shots/$ui-$1.png"; }

# Each place that names the share, checked as <prefix>-<place>; the window is back at the top right
# afterwards (shown again by a second start, after its close button hid it).
names_of_share() {
  local p=$1
  check "$p-card" "$(prop_text sessionStateText text)"
  check "$p-tooltip" "$(prop_text trayIcon toolTip)"
  check "$p-source" "$(prop_text sharedSource kind):$(prop_text sharedSource name)"
  quit_question "$p-quit"
  shoot "$p-quit"
  curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=Pause" >/dev/null
  wait_until 10 is_prop mainView paused true || fail "not paused ($p)"
  quit_question "$p-quit-paused"
  shoot "$p-quit-paused"
  curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=Resume" >/dev/null
  wait_until 10 is_prop mainView paused false || fail "not resumed ($p)"
  wmctrl -c Lumaportal -F
  wait_until 10 bash -c "curl -s --max-time 5 $rest/uiObject/appWindow/visible | grep -q false" \
    || fail "the close button did not hide the window ($p)"
  check "$p-notice" "$(prop_text trayIcon notice)"
  "$client" >/dev/null 2>&1 # a second start shows the window of the running client
  wait_until 10 is_visible appWindow || fail "the window did not show again ($p)"
  client_to_top_right
  nap 0.5
}

windows magenta plain "Magenta sheet" 60 90 520 380 ff00ff
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 30 is_state inactive || fail "REST never answered"
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
client_to_top_right
# The desktop ties the window to its launcher: WM_CLASS's class is the launcher's StartupWMClass,
# and the window carries the launcher's icon.
check wm-class "$(xprop -id "$app" WM_CLASS | sed 's/^WM_CLASS(STRING) = //')"
check wm-icon "$(xprop -id "$app" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' && echo yes || echo no)"
nap 0.5

curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"

# 1. Pick the magenta window.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker"
check picker-screen-listed "$(poll_until 10 shows screenTile1 && echo yes || echo no)"
wait_until 15 shows "windowTile$win_magenta" || fail "the magenta window is not in the picker"
check picker-empty-text "$(visible sourcePickerEmpty)"
shoot 01-picker
click "windowTile$win_magenta"
wait_until 30 is_state sharing && check window-shared yes || check window-shared "no ($(state))"
room_shows magenta 255 0 255
check sharing-text "$(prop sessionStateText text)"
shoot 02-sharing-window
names_of_share window
# The shared window's new title: every place follows it, the room still shows the window.
to_peer magenta "title $win_magenta Quarterly Figures"
poll_until 15 is_text sessionStateText text "You are sharing a window: Quarterly Figures" || true
names_of_share retitled
room_shows retitled 255 0 255
shoot 02-retitled

# 2. Switch to the screen.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker while sharing"
wait_until 10 shows screenTile1 || fail "no screen in the picker while sharing"
check picker-empty-text-sharing "$(visible sourcePickerEmpty)"
shoot 03-picker-sharing
click screenTile1
room_shows screen 255 255 0
check state-after-screen "$(state)"
names_of_share screen
room_shows screen-still 255 255 0

# 3. A window that opens while the picker is open shows in it (the pointer away from the tiles,
# as when the user opened it); it is switched to.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker the third time"
xdotool mousemove 960 1060
windows cyan plain "Cyan sheet" 980 640 420 300 00ffff
wait_until 15 shows "windowTile$win_cyan" && check picker-refresh-new yes || check picker-refresh-new no
shoot 04-picker-refreshed
click "windowTile$win_cyan"
room_shows cyan 0 255 255
check state-after-cyan "$(state)"

# 4. A window that closes while the picker is open keeps its tile in its place, marked gone.
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker the fourth time"
xdotool mousemove 960 1060
wait_until 10 shows "windowTile$win_magenta" || fail "the magenta window is not listed"
magenta_at=$(rect "windowTile$win_magenta")
to_peer magenta "close $win_magenta"
gone() { [[ " $(prop_text sourcePicker goneTiles) " == *" $1 "* ]] && [ "$(rect "$1")" = "$magenta_at" ]; }
wait_until 15 gone "windowTile$win_magenta" && check picker-refresh-gone yes || check picker-refresh-gone no

# 5. A window that is gone when it is picked: a message, the cyan share goes on. The pointer rests
# on its tile first: nothing in the picker moves under the pointer.
windows gray plain "Gray sheet" 100 700 300 200 808080
wait_until 15 shows "windowTile$win_gray" || fail "the gray window is not listed"
gray_tile=($(rect "windowTile$win_gray"))
xdotool mousemove $((gray_tile[0] + gray_tile[2] / 2)) $((gray_tile[1] + gray_tile[3] / 2))
nap 0.5
to_peer gray "close $win_gray"
for _ in $(seq 50); do xwininfo -id "$win_gray" >/dev/null 2>&1 || break; nap 0.1; done
nap 2
check gone-tile-still-under-pointer "$(shows "windowTile$win_gray" && echo yes || echo no)"
check gone-tile-marked "$([[ " $(prop_text sourcePicker goneTiles) " == *" windowTile$win_gray "* ]] && echo yes || echo no)"
xdotool click 1
wait_until 15 is_visible toast && check uncapturable-message "$(prop toast text)" || check uncapturable-message none
shoot 05-uncapturable
check state-after-uncapturable "$(state)"
room_shows still-cyan 0 255 255
# The cyan share is live, not a picture that stopped: the window made narrow, its sides turn black.
room_shows cyan-wide 0 255 255 25 50
xdotool windowsize "$win_cyan" 240 600
room_shows cyan-narrowed 0 0 0 25 50
check sharing-text-after-uncapturable "$(prop sessionStateText text)"

# 6. Stop.
click stopButton
wait_until 30 is_state "ready to share" && check stopped yes || check stopped no

# 7. From ready to share, a window gone when it is picked: the message, nothing is asked of the room,
# and Share then shares the screen.
windows gray2 plain "Second gray" 100 700 300 200 606060
click chooseSourceButton
wait_until 10 is_visible sourcePicker || fail "no picker when ready again"
wait_until 15 shows "windowTile$win_gray2" || fail "the second gray window is not listed"
tile=($(rect "windowTile$win_gray2"))
xdotool mousemove $((tile[0] + tile[2] / 2)) $((tile[1] + tile[3] / 2))
nap 0.5
to_peer gray2 "close $win_gray2"
for _ in $(seq 50); do xwininfo -id "$win_gray2" >/dev/null 2>&1 || break; nap 0.1; done
nap 2
curl -s -X POST "$rest/uiAction/toast/hide" >/dev/null # the earlier notice out of the way
shared_before=$(grep -c '^SHARED ' "$work/peer.log")
xdotool click 1
wait_until 15 is_prop toast kind sourceClosed && check uncapturable-ready-message "$(prop toast text)" \
  || check uncapturable-ready-message none
asked_since() { [ "$(grep -c '^SHARED ' "$work/peer.log")" -gt "$shared_before" ]; }
poll_until 3 asked_since # (none is the answer: no new SHARED within 3 s)
check uncapturable-ready-asked "$(($(grep -c '^SHARED ' "$work/peer.log") - shared_before))"
shoot 06-uncapturable-ready
poll_until 5 is_state sharing && check state-after-uncapturable-ready sharing \
  || check state-after-uncapturable-ready "$(state)"
click shareButton
wait_until 30 is_state sharing && check shared-again yes || check shared-again no
# The room's last picture was the cyan window: yellow is the screen shared anew.
room_shows shared-again 255 255 0
check sharing-text-screen "$(prop sessionStateText text)"
shoot 07-shared-again
click stopButton
wait_until 30 is_state "ready to share" || true

e2e_exit_client
probe=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,nb_read_frames \
  -of default=noprint_wrappers=1 "$work/received.h264" 2>&1)
echo "PROBE $(echo $probe)"
echo "ENGINE STARTS $(grep -c 'WindowCapture::doOpen\]$' "$work/client.log")"
qml_warnings
echo "DONE"
