#!/usr/bin/env bash
# Sharing on a Wayland desktop, end to end: run by tests/support/wayland/rig.sh inside its private
# sway desktop (background #3366cc), the client an X client of XWayland, against the Base Unit test
# peer. The room's picture is the peer's H.264, decoded with ffmpeg; each check prints one
# "CHECK <name> <value>" line.
#   portal:   the room is told at once that it cannot control this desktop (no remote-desktop
#             portal), as is the person; Share -> the window says that this desktop shares whole
#             screens only and, while the dialog waits, that it waits -> Cancel -> the room is told
#             that nothing is shared, no capture runs, the person is told; Share -> the desktop's
#             dialog again -> the room shows the desktop's colour (not black);
#             stop, Share again -> no dialog, the still screen reaches the room; "Switch screen or
#             window" -> the desktop's dialog again (not the picker), still sharing; the same cancelled
#             -> the share goes on as it was; the client restarted
#             -> Share needs no dialog either (the choice kept in the user's settings); the desktop
#             ends the cast -> the share stops with a sentence, the client is ready, and the card
#             keeps the sentence once the notice has gone.
#   noportal: no portal on the desktop -> Share stops with a sentence, nothing black reaches the room.
#   monitors: (the rig's pluggable desktop, RIG_PLUGGABLE=1, its first output animated) the first
#             screen shared; a second monitor plugged, then taken away while sharing -> no word of
#             a screen gone, the room's pictures keep coming, the window still says sharing, the same
#             cast goes on (no new request to the portal); the shared monitor taken away -> the share
#             stops, the person reads that the screen is gone, the room is told, no more pictures;
#             Share again -> the desktop's dialog asks anew (the kept choice's screen is gone), shares.
#
#             Pause (the window's button, then its function) with a window painted while paused ->
#             "Sharing is paused", no new picture in the room, the first after Resume the last paint,
#             live again; twice in a row; Pause, then another screen in the desktop's dialog (painted
#             anew, so that the desktop sends its picture) -> still paused, nothing of it in the
#             room, Resume -> that screen. A screen chosen whose cast never gives a picture -> the
#             share stops with a sentence, the room is told, nothing of that screen reaches it.
#
#   dialog:   quitting (REST, -X, Ctrl+Q), Disconnect and Stop while the portal's chooser waits for
#             the person (see e2e_dialog.sh).
#   hung:     the wlr portal stopped (SIGSTOP) between Stop and Share, right after it answered Start,
#             and while sharing (see wayland_e2e_hung.sh).
#   stream:   (the rig's corner animated, its load helper) PipeWire, xdg-desktop-portal, the session
#             manager stopped while sharing, paused or starting, the portals at nice 19 beside a full
#             load, the chooser open while xdg-desktop-portal stops, PipeWire ending (see
#             wayland_e2e_stream.sh).
#
#   wayland_e2e.sh <lumaportal> <baseunit_peer> <portal|noportal|monitors|dialog|hung|stream> [window peer]
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
client=$1 peer=$2 mode=$3 windowpeer=${4:-}
rig_work=$RIG_WORK
rig_config=$XDG_CONFIG_HOME # the rig's, where its portal finds the dialog's program (the client gets its own)
rig_runtime=$XDG_RUNTIME_DIR # the desktop's (its PipeWire)
export QT_QPA_PLATFORM=xcb
e2e_home "$rig_work/home" wayland-e2e-access-code salt-e2e-8642 LARGE 2>/dev/null
export XDG_CURRENT_DESKTOP=sway # e2e_home leaves the desktop unnamed; this one is sway
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "Wayland Room" --data-plane "$work/received.h264"

colour_at() { # x% y%: "r g b" of the last frame the peer received there
  ffmpeg -v quiet -threads 2 -i "$work/received.h264" -vf "crop=16:16:iw*$1/100-8:ih*$2/100-8,scale=1:1" \
    -f rawvideo -pix_fmt rgb24 - 2>/dev/null | tail -c 3 | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
near() { # x% y% r g b
  local c want=("${@:3}") i
  c=($(colour_at "$1" "$2"))
  [ ${#c[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    [ $((c[i] - want[i])) -le 40 ] && [ $((want[i] - c[i])) -le 40 ] || return 1
  done
}
# The bottom-right corner: the desktop's own colour, clear of every window.
room_shows_desktop() { # check-name
  if poll_until 20 near 95 95 51 102 204; then check "$1" yes; else check "$1" "no ($(colour_at 95 95))"; fi
}
dialogs() { wc -l <"$rig_work/dialogs" | tr -d ' '; }
start_client() {
  e2e_start_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging
  e2e_connect
}
toast_is() { is_visible toast && [ "$(prop toast kind)" = "$1" ]; }

# The room is told at once, as the session is set up, that this desktop gives no control (the wlr
# portal has no remote-desktop portal): its notice is watched for from the client's start (polled
# without wait_until, which needs the client's process id, not known in this subshell yet).
if [ "$mode" = portal ]; then
  ( poll_until 90 toast_is remoteControlUnavailable && prop toast text >"$work/control-toast" ) &
  pids+=($!)
fi
if [ "$mode" != dialog ]; then
  start_client
  check capture-choice "$(grep -o '\[make_screen\] [^.]*' "$work/client.log" | head -n1 | sed 's/ /_/g')"
fi

if [ "$mode" = noportal ]; then
  curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
  wait_until 60 toast_is shareCaptureFailed && check sentence "$(prop toast text)" || check sentence none
  wait_until 30 is_state "ready to share" && check state-after "ready to share" || check state-after "$(state)"
  check log-reason "$(grep -q "no ScreenCast portal answers" "$work/client.log" && echo yes || echo no)"
  n=$(frames)
  if [ "${n:-0}" -gt 0 ] 2>/dev/null && near 50 50 0 0 0; then check room-black yes; else check room-black no; fi
  e2e_exit_client
  exit 0
fi

# The desktop's dialog as a person answers it, when asked: it waits (the window is photographed while
# it does) until the script answers "pick" (the first output) or "cancel" (no output: the wlr portal
# ends the start as cancelled), or "pick <output>". Without that, the rig's own chooser picks at once.
chooser=$rig_config/chooser.sh
cp "$chooser" "$work/chooser-at-once.sh"
person_chooses() {
  cat >"$chooser" <<CHOOSER
#!/bin/sh
read -r first
echo dialog >>"$rig_work/dialogs"
: >"$work/dialog-open"
i=0
while [ ! -s "$work/dialog-answer" ] && [ \$i -lt 600 ]; do sleep 0.1; i=\$((i + 1)); done
answer=\$(cat "$work/dialog-answer" 2>/dev/null)
rm -f "$work/dialog-open" "$work/dialog-answer"
[ "\${answer%% *}" = pick ] || exit 1
[ "\$answer" = pick ] && echo "\${first:-HEADLESS-1}" || echo "\${answer#pick }"
CHOOSER
}
chooser_at_once() { cp "$work/chooser-at-once.sh" "$chooser"; }
answer_dialog() { echo "$1" >"$work/dialog-answer"; }
dialog_open() { [ -e "$work/dialog-open" ]; }
dialog_done() { [ ! -e "$work/dialog-open" ] && [ ! -e "$work/dialog-answer" ]; }
mkdir -p "$work/shots"
shot() { # name: the client's window as the person sees it
  local id
  id=$(xdotool search --onlyvisible --name '^Lumaportal' 2>/dev/null | head -n1)
  [ -n "$id" ] && import -window "$id" "$work/shots/$1.png" 2>/dev/null && check "shot-$1" "$work/shots/$1.png"
}
rect() {
  get "uiObject/$1/screenRect" | sed -n 's/.*"height":\([0-9]*\),"width":\([0-9]*\),"x":\(-\{0,1\}[0-9]*\),"y":\(-\{0,1\}[0-9]*\).*/\3 \4 \2 \1/p'
}
shares() { grep -c '^SHARED ' "$work/peer.log"; }
casts() { grep -c 'the desktop shares a screen' "$work/client.log"; }
casts_started() { [ "$(casts)" -ge "$1" ]; }
unshares() { grep -c '^UNSHARED ' "$work/peer.log"; }
captures_started() { grep -c 'Tolvi capture engine started' "$work/client.log"; }
captures_stopped() { grep -c 'Pending data items released' "$work/client.log"; }
waiting_text="Waiting for the desktop's dialog: choose what to share there."

if [ "$mode" = dialog ]; then
  desk_quit_roads="rest x keys"
  share_start() { curl -s -X PUT "$rest/share" -d '"start"' >/dev/null; }
  share_stop() {
    curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
    wait_until 30 is_state "ready to share" || fail "the share did not stop"
  }
  desk_dialog_shows() {
    person_chooses
    share_start
    poll_until 30 dialog_open && check "$1-shown-answered" yes || check "$1-shown-answered" no
  }
  # The wlr portal runs its chooser to its end (nothing closes it): told, then the person answers it
  # (Cancel), and the portal serves the next share.
  desk_dialog_gone() {
    dialog_open && check "$1-dialog-gone" "no (the portal's chooser runs on)" || check "$1-dialog-gone" yes
    answer_dialog cancel
    poll_until 30 dialog_done
  }
  desk_dialog_open() { dialog_open && check "$1-dialog-still-open" yes || check "$1-dialog-still-open" no; }
  desk_answer_next() { chooser_at_once; }
  desk_answered() { :; }
  desk_room_desktop() { room_shows_desktop "room-$1"; }
  desk_back_end_ends() { kill -0 "$(cat "$rig_work/portal-wlr.pid")" 2>/dev/null && echo 0 || echo 1; }
  source "$(dirname "$0")/e2e_dialog.sh"
  exit 0
fi

if [ "$mode" = hung ]; then
  source "$(dirname "$0")/wayland_e2e_hung.sh"
  exit 0
fi

if [ "$mode" = stream ]; then
  source "$(dirname "$0")/wayland_e2e_stream.sh"
  exit 0
fi

if [ "$mode" = monitors ]; then
  source "$(dirname "$0")/wayland_e2e_monitors.sh"
  e2e_exit_client
  exit 0
fi

# 0. The first share, cancelled in the desktop's dialog: while the dialog waits the window says so
#    (the log once); after Cancel the room is told that nothing is shared, no capture runs, the
#    person reads why, and the next Share asks the desktop again (1).
check screens-only-before "$(visible screensOnlyText)"
person_chooses
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 dialog_open || fail "the desktop's dialog never opened"
wait_until 30 is_prop sessionStateText text "$waiting_text" && check cancel-waiting-text yes \
  || check cancel-waiting-text "no ($(prop sessionStateText text))"
shot first-dialog-waits
check cancel-room-asked-before-picture "$(shares)"
answer_dialog cancel
wait_until 30 dialog_done || fail "the dialog was not answered"
wait_until 30 toast_is shareCaptureFailed && check cancel-sentence "$(prop toast text)" || check cancel-sentence none
wait_until 30 is_state "ready to share" && check cancel-state "ready to share" || check cancel-state "$(state)"
shot first-dialog-cancelled
poll_until 20 peer_has "UNSHARED " && check cancel-room-told "$(unshares)" || check cancel-room-told 0
stopped_all() { [ "$(captures_stopped)" -ge "$(captures_started)" ]; }
poll_until 20 stopped_all && check cancel-capture-running no \
  || check cancel-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
check cancel-waiting-logged "$(grep -c "waiting for the person's choice in the desktop's dialog" "$work/client.log")"
# The dialog's parent is the client's own X11 window, as the portal names it.
own=$(xdotool search --onlyvisible --name '^Lumaportal' 2>/dev/null | head -n1)
told=$(grep -o "the desktop's dialog belongs to x11:[0-9a-f]*" "$work/client.log" | tail -n1 | sed 's/.*x11://')
[ -n "$own" ] && [ -n "$told" ] && [ $((16#$told)) -eq "$own" ] && check dialog-parent own-window \
  || check dialog-parent "other (told ${told:-none}, window ${own:-none})"
check cancel-state-text "$(prop sessionStateText text)"

# 0b. "Choose a screen or window" from ready, cancelled in the dialog: the same.
r=($(rect chooseSourceButton))
if [ ${#r[@]} -eq 4 ]; then
  unshares_before=$(unshares)
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  wait_until 60 dialog_open || fail "the desktop's dialog never opened for Choose"
  answer_dialog cancel
  wait_until 30 dialog_done || fail "the dialog of Choose was not answered"
  wait_until 30 is_state "ready to share" && check choose-cancel-state "ready to share" \
    || check choose-cancel-state "$(state)"
  told_again() { [ "$(unshares)" -gt "$unshares_before" ]; }
  poll_until 20 told_again && check choose-cancel-room-told yes || check choose-cancel-room-told no
  poll_until 20 stopped_all && check choose-cancel-capture-running no \
    || check choose-cancel-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
else
  check choose-cancel-state "no (the button does not show)"
fi
chooser_at_once

# 1. The first share: one dialog, the desktop's colour in the room; before the dialog the window
#    says that this desktop shares whole screens only (the wlr portal offers no windows), and keeps
#    saying it.
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check first-sharing yes || check first-sharing "no ($(state))"
room_shows_desktop room-first
check dialogs-first "$(dialogs)"
check kind-logged "$(grep -c 'the desktop shares a screen' "$work/client.log")"
check state-text "$(prop sessionStateText text)"
check name-logged "$(grep -c 'the shared screen is named' "$work/client.log")"
check screens-only-text "$(prop screensOnlyText text)"

# 1b. The desktop has no remote-desktop portal (the wlr portal offers none): the room is told (its
#     remote-control module closed) before any share, the person reads one sentence, the log says
#     why; the share goes on.
wait_until 30 peer_has "CLOSED remotecontrol" && check control-room-told yes || check control-room-told no
wait_until 30 test -s "$work/control-toast" && check control-sentence "$(cat "$work/control-toast")" || check control-sentence none
check control-log "$(grep -c 'control from the room is not available on this desktop (no RemoteDesktop portal' "$work/client.log")"
check state-after-control "$(state)"

# 2. Stop and share again: no dialog; the still screen reaches the room anew.
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the share did not stop"
before=$(frames)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check second-sharing yes || check second-sharing "no ($(state))"
poll_until 20 more && check second-frames yes || check second-frames no
room_shows_desktop room-second
check dialogs-second "$(dialogs)"

# 2b. "Switch screen or window" asks the desktop's dialog again (not the picker), the share goes on.
r=($(rect chooseSourceButton))
if [ ${#r[@]} -eq 4 ]; then
  dialogs_before_choose=$(dialogs) casts_before_choose=$(casts)
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  asked_again() { [ "$(dialogs)" -gt "$dialogs_before_choose" ]; }
  poll_until 30 asked_again && check choose-asks-desktop yes || check choose-asks-desktop "no ($(dialogs))"
  check picker-after-choose "$(visible sourcePicker)"
  check state-after-choose "$(state)"
else
  check choose-asks-desktop "no (the button does not show)"
fi

# 2c. "Switch screen or window" cancelled in the desktop's dialog while sharing: the share goes on
#     with what it showed (the state before the dialog), pictures keep coming.
r=($(rect chooseSourceButton))
if [ ${#r[@]} -eq 4 ]; then
  poll_until 30 casts_started "$((casts_before_choose + 1))" # the choice of 2b shared before the next is asked
  person_chooses
  shares_before=$(shares) unshares_before=$(unshares)
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  wait_until 60 dialog_open || fail "the desktop's dialog never opened for the switch"
  wait_until 30 is_prop sessionStateText text "$waiting_text" && check switch-waiting-text yes \
    || check switch-waiting-text "no ($(prop sessionStateText text))"
  shot switch-dialog-waits
  answer_dialog cancel
  wait_until 30 dialog_done || fail "the switch's dialog was not answered"
  kept() { grep -q 'the new choice was cancelled in the desktop' "$work/client.log"; }
  poll_until 30 kept && check switch-cancel-keeps yes || check switch-cancel-keeps no
  before=$(frames)
  # Something changes on the still screen (the client's About page opens and closes): the
  # compositor sends pictures only of changes.
  curl -s -X POST "$rest/uiAction/aboutView/open" >/dev/null
  nap 1
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
  poll_until 20 more && check switch-cancel-frames yes || check switch-cancel-frames no
  check switch-cancel-state "$(state)"
  check switch-cancel-room "$(( $(shares) - shares_before )) $(( $(unshares) - unshares_before ))"
  shot switch-dialog-cancelled
  chooser_at_once
else
  check switch-waiting-text "no (the button does not show)"
fi
dialogs_before_restart=$(dialogs)

# 3. A restarted client shares without the dialog: the kept choice is in the user's settings (also
#    with a second screen plugged meanwhile).
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the second share did not stop"
e2e_exit_client
check token-kept "$(grep -c '^ScreenCastChoice=' "$XDG_CONFIG_HOME/Velto/Lumaportal Client.conf")"
mv "$work/client.log" "$work/client-1.log"
# A second screen of the same size (orange, no window on it), for 3b.
swaymsg create_output >/dev/null
swaymsg output HEADLESS-2 resolution 1280x720 bg '#ff8000' solid_color >/dev/null
start_client
before=$(frames)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check third-sharing yes || check third-sharing "no ($(state))"
check dialogs-after-restart "$(( $(dialogs) - dialogs_before_restart ))"
check screens-only-logged "$(grep -c 'this desktop shares whole screens only' "$work/client-1.log")"
poll_until 20 more && check third-frames yes || check third-frames no
room_shows_desktop room-after-restart

# 3b. Pause. A window of the window peer is the spot painted; a paint is at the desktop once its
#     portal has handed a picture to the stream since the peer painted and, while paused, once the
#     paused share saw a new picture since (see paint).
windows pause plain "Pause sheet" 40 400 400 240 ff0000
swaymsg "[title=\"Pause sheet\"] move position 40 400" >/dev/null
eval "$(xdotool getwindowgeometry --shell "$win_pause" | sed 's/^/P_/')"
spot_x=$(((P_X + P_WIDTH / 2) * 100 / 1280)) spot_y=$(((P_Y + P_HEIGHT / 2) * 100 / 720))
sent() { grep -c 'pipewire: enqueueing buffer' "$rig_work/portal-wlr.log"; }
painted() { [ "$(grep -c "^painted $win_pause $1" "$work/pause.out")" -gt "$2" ]; }
sent_since() { [ "$(sent)" -gt "$1" ]; }
# While paused, a paint counts once the paused share saw it, so that Resume finds it at the desktop.
# The portal's buffer after the X server has a paint may still hold the screen as it was, and the
# headless sway draws an X window's paint only with its next frame: on an otherwise still screen
# that frame may not come for many seconds (XWayland waits for the frame before it hands the paint
# over). So the paint waits until the desktop is still (no new picture held back for 300 ms: the
# window's own Pause has settled), and then, until a new picture is held back (which can only be
# the paint's), has sway draw a frame once a second with nothing changed (its background set again).
held() { grep -c 'paused: a new picture held back' "$work/client.log"; }
held_since() { [ "$(held)" -gt "$1" ]; }
held_still() {
  local t
  t=$(grep 'paused: a new picture held back' "$work/client.log" | tail -n1 | cut -f2 | cut -d' ' -f2-)
  [ -z "$t" ] || [ $(($(date +%s%3N) - $(date -d "$t" +%s%3N))) -ge 300 ]
}
paint_held() { # count-before
  local i
  for i in $(seq 20); do
    poll_until 1 held_since "$1" && return 0
    swaymsg output HEADLESS-1 bg '#3366cc' solid_color >/dev/null
  done
  return 1
}
paint() { # rrggbb
  local n=$(grep -c "^painted $win_pause $1" "$work/pause.out") s=$(sent) h paused=false
  [ "$(pauses)" -gt "$(resumes)" ] && paused=true # the grabber's own word
  [ "$paused" != true ] || poll_until 20 held_still
  h=$(held)
  to_peer pause "colour $win_pause $1"
  poll_until 20 painted "$1" "$n" || return 1
  if [ "$paused" = true ]; then paint_held "$h"; else poll_until 20 sent_since "$s"; fi
}
paint ff0000
poll_until 30 room_last_is ff0000 "$spot_x" "$spot_y" && check pause-room-live yes \
  || check pause-room-live "no ($(colour_at "$spot_x" "$spot_y") at $spot_x% $spot_y%)"
pause_round pause button ffff00 00ff00 ff00ff 00ffff
pause_round pause-again rest ff0000 00ffff ff00ff 00ff00
# A screen chosen in the desktop's dialog: once the new cast runs, `then` (a command) follows.
switch_to() { # output then...
  local r c=$(casts) output=$1
  shift
  r=($(rect chooseSourceButton))
  [ ${#r[@]} -eq 4 ] || return 1
  person_chooses
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
  wait_until 60 dialog_open || return 1
  answer_dialog "pick $output"
  wait_until 30 dialog_done && poll_until 30 casts_started "$((c + 1))" && "$@"
  local ok=$?
  chooser_at_once
  return $ok
}
# The desktop sends a picture of a screen only when something on it changes: nothing does on the
# orange second screen, so its background is set anew (two shades of orange in turn) until the new
# cast's first picture came.
first_pictures() { grep -c ': the first picture came' "$work/client.log"; }
more_first_pictures() { [ "$(first_pictures)" -gt "$1" ]; }
second_repainted() { # first-pictures-before
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    more_first_pictures "$1" && return 0
    swaymsg output HEADLESS-2 bg "#$([ $((i % 2)) = 1 ] && echo f87800 || echo ff8000)" solid_color >/dev/null
    poll_until 1 more_first_pictures "$1" && return 0
  done
  check second-repainted no
  return 1
}
# Pause, then the desktop's second screen (plugged before the restart) through the dialog.
switch_to_second() { switch_to HEADLESS-2 second_repainted "$(first_pictures)"; }
pause_switch pause-switch button switch_to_second ff8000 50 50

# 3c. A screen chosen while sharing whose cast never gives a picture (the desktop withholds every
#     picture, as for a screen that never changes): the share stops with the sentence that the screen
#     cannot be captured, the room is told, and no picture of that screen reaches the room.
: >"$rig_work/no-pictures"
frames_at=$(frames) unshares_before=$(unshares)
switch_to HEADLESS-1 true || check no-picture-switched no
wait_until 60 toast_is shareCaptureFailed && check no-picture-sentence "$(prop toast text)" \
  || check no-picture-sentence "none ($(state))"
wait_until 30 is_state "ready to share" && check no-picture-state "ready to share" || check no-picture-state "$(state)"
check no-picture-card "$(prop sessionStateText text)"
told_again() { [ "$(unshares)" -gt "$unshares_before" ]; }
poll_until 30 told_again && check no-picture-room-told yes || check no-picture-room-told no
poll_until 30 stopped_all && check no-picture-capture-running no \
  || check no-picture-capture-running "yes ($(captures_started) started, $(captures_stopped) stopped)"
# The first screen's corner is the desktop's blue, the second screen is orange all over.
check no-picture-frames-shown "$(frames_showing "$frames_at" 95 95 3366cc)"
shot no-picture
rm -f "$rig_work/no-pictures"
# Shared again for 4, the sentence out of the way.
curl -s -X POST "$rest/uiAction/toast/hide" >/dev/null
before=$(frames)
curl -s -X PUT "$rest/share" -d '"start"' >/dev/null
wait_until 60 is_state sharing && check no-picture-shared-again yes || check no-picture-shared-again "no ($(state))"
poll_until 30 more && check no-picture-again-frames yes || check no-picture-again-frames no

# 4. The desktop ends the cast (its screen-cast portal goes): a sentence, the client ready.
kill "$(cat "$rig_work/portal-wlr.pid")"
wait_until 30 toast_is shareCaptureFailed && check ended-sentence "$(prop toast text)" || check ended-sentence none
wait_until 30 is_state "ready to share" && check state-after-end "ready to share" || check state-after-end "$(state)"
poll_until 20 eval '! is_visible toast'
check ended-card "$(prop_text sessionStateText text)"
e2e_exit_client
