#!/usr/bin/env bash
# The user interface end to end, by keyboard: inside the network namespace the caller made (only
# loopback up), on a 1920x1080 Xvfb with openbox as the window manager and trayer as the tray,
# against the Base Unit test peer with a passcode. Keys only (xdotool key and type) and what a
# keyboard user types in a terminal: a second start with "-show" shows the window of the client
# started minimised. The one exception is the tray's menu, opened by a right click on its icon
# (trayer gives its icons no keyboard way in) for the Quit with the window hidden or minimised; its
# item is then chosen by keys.
#   an address nobody answers on: "Could not connect" holds the keyboard (Tab stays on OK), Return
#   closes it without connecting again, and once more with Escape; the focus is back in the field;
#   the Base Unit's address: a wrong passcode shows the error and the entry again, the right one
#   reaches "ready to share"; Return shares (the peer records H.264); the picker switches the
#   source; Return stops; Disconnect; About and Settings hold the keyboard, Tab stays inside them,
#   Escape closes each and the focus goes back to the control that opened it; the other window size
#   starts the client again (it shows its window through "-show") and Settings shows the stored
#   size; Ctrl+Q quits. Last, a client started anew: the tray's menu while idle, then its window
#   shown by "-show", a share by keys and the window hidden; a second start with "-X" from the
#   terminal ends the share and the client at once, without the question.
# In each view and overlay Tab walks the whole ring of its controls and Shift+Tab the same in
# reverse ("CHECK ring-<view> ok"). While sharing, the window closed with Alt+F4 (hidden to the
# tray) and then minimised: the tray's Quit shows it with the question holding the keyboard, Escape
# keeps the share; Ctrl+Q asks the same question.
# Each step prints "STEP <name> state=<clientState> <object>=<visible>", each check "CHECK <name>
# <value>". The main views are shot at the window's smallest size (the compact window's 320x440)
# and at 1920x1080 into <shots>/<LARGE|MINI>-<language>-<step>-<size>.png.
# The part: "walk" runs the first client (up to Ctrl+Q), "anew" only the client started anew, in
# the other window size as the walk left it stored, "all" (the default) both, one after the other.
#
#   keyboard_e2e.sh <lumaportal> <baseunit_peer> <work folder> <LARGE|MINI> <en|de|ar> <shots folder> [walk|anew|all]
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 ui=$4 language=$5 shots=$6 part=${7:-all}
case $part in walk | anew | all) ;; *) echo "keyboard_e2e.sh: unknown part $part" >&2; exit 2 ;; esac
if [ "$ui" = LARGE ]; then other=MINI; else other=LARGE; fi
if [ "$part" = anew ]; then stored=$other; else stored=$ui; fi
e2e_home "$3" keyboard-e2e-access-code salt-e2e-0123 "$stored"
locale=()
[ "$language" = de ] && locale=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=)
[ "$language" = ar ] && locale=(env LANG=ar_EG.UTF-8 LC_ALL=ar_EG.UTF-8 LANGUAGE=)
mkdir -p "$shots"
# A leading zero: the client logs counts and durations ("took 4711 ms" on a slow machine), never a
# number with one, so the passcode found in its log is the passcode.
passcode=0471
printf '%s\n' "$passcode" >"$work/passcode"
e2e_xvfb
e2e_openbox
e2e_trayer
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --passcode-file "$work/passcode" --data-plane "$work/received.h264"

is_hidden() { [ "$(visible "$1")" = "false" ]; }
# The controls that have the focus, for a failure's message.
where() {
  local name found=""
  for name in baseunitNameField connectButton aboutButton shareButton stopButton pauseResumeButton \
    chooseSourceButton disconnectButton sourcePickerCancelButton desktopGrid windowGrid sourceGrid \
    userDialogRightButton aboutCloseButton aboutSettingsButton settingsCloseButton; do
    [ "$(get "uiObject/$name/activeFocus" | sed -n 's/.*"activeFocus":\(true\|false\).*/\1/p')" = true ] \
      && found="$found $name"
  done
  echo "focus:${found:- none}"
}
main_window() { xdotool search --onlyvisible --name '^Lumaportal$' 2>/dev/null | head -n1; }
# The control with the keyboard, by name: a text field by its own, a tile by its grid's.
focus_name() {
  local name
  name=$(prop mainView focusedControl)
  name=${name%Input}
  case $name in screenTile* | windowTile*) name=tiles ;; esac
  echo "$name"
}
# The controls a key visits from the one with the focus until it is back there (at most 16).
walk() { # key
  local start now seen n
  start=$(focus_name) seen=$start
  for n in $(seq 16); do
    keys "$1"
    nap 0.25
    now=$(focus_name)
    [ "$now" = "$start" ] && { echo "$seen"; return; }
    seen="$seen $now"
  done
  echo "$seen (never back)"
}
# name control...: from the control with the focus, Tab walks the ring of controls given in order
# and Shift+Tab in reverse, each back to the start; "CHECK ring-<name> ok", else what it walked.
ring() {
  local name=$1 start at i n forward backward got_forward got_backward
  shift
  local ring=("$@")
  start=$(focus_name) at=-1 n=${#ring[@]}
  for i in "${!ring[@]}"; do [ "${ring[$i]}" = "$start" ] && at=$i; done
  [ "$at" -ge 0 ] || { check "ring-$name" "focus on '$start', outside: ${ring[*]}"; return; }
  forward="" backward="$start"
  for ((i = 0; i < n; i++)); do forward="$forward ${ring[$(((at + i) % n))]}"; done
  for ((i = n - 1; i > 0; i--)); do backward="$backward ${ring[$(((at + i) % n))]}"; done
  got_forward=$(walk Tab) got_backward=$(walk shift+Tab)
  if [ "$got_forward" = "${forward# }" ] && [ "$got_backward" = "$backward" ]; then
    check "ring-$name" ok
  else
    check "ring-$name" "Tab: $got_forward / Shift+Tab: $got_backward / wanted: ${forward# }"
  fi
}
# The names of the controls that show, in the order given.
shown_of() { local n; for n in "$@"; do is_visible "$n" && printf '%s ' "$n"; done; }
# name: the window at its smallest size and at 1920x1080, then back as it was.
shoot() {
  local win w h min_w min_h
  win=$(main_window)
  [ -n "$win" ] || { import -window root "$shots/$ui-$language-$1-screen.png"; return; }
  eval "$(xdotool getwindowgeometry --shell "$win" | sed 's/^/G_/')"
  min_w=$(prop appWindow minimumWidth) min_h=$(prop appWindow minimumHeight)
  xdotool windowsize "$win" "${min_w:-320}" "${min_h:-440}"
  nap 0.8
  import -window "$win" "$shots/$ui-$language-$1-${min_w}x${min_h}.png"
  xdotool windowmove "$win" 0 0 windowsize "$win" 1920 1080
  nap 0.8
  import -window root "$shots/$ui-$language-$1-1920x1080.png"
  xdotool windowsize "$win" "$G_WIDTH" "$G_HEIGHT" windowmove "$win" "$G_X" "$G_Y"
  nap 0.5
}
step() { # name object: shoots the settled view, reports
  nap 0.5
  shoot "$1"
  echo "STEP $1 state=$(state) $2=$(visible "$2")"
}
# A dialog's kind and where the keyboard is while it shows.
dialog_report() { # check-name
  check "$1-kind" "$(prop userDialog kind)"
  check "$1-focus" "$(prop userDialogRightButton activeFocus)"
  keys Tab
  nap 0.3
  check "$1-focus-after-tab" "$(prop userDialogRightButton activeFocus)"
  check "$1-field-after-tab" "$(prop baseunitNameField activeFocus)"
}
# An address typed into the name field and sent with Return, as a user does who sees the text
# before pressing the key. Keys reach the client only once its window holds the X input focus,
# which openbox gives a shown window a moment later on a busy machine, and a busy client takes the
# typed keys a while later still: the address is typed once the window is active, and again (at most
# three times) while the field does not hold it; Return is pressed again while the client has not
# begun to connect (a Return it took connects, and a connect shows the passcode view or a dialog).
window_active() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = Lumaportal ]; }
holds_address() { is_prop baseunitNameField text "$1"; }
connect_begun() { ! is_state inactive || is_visible passcodeView || is_visible userDialog; }
enter_address() { # address
  local n
  poll_until 30 window_active || fail "the window has no input focus to type $1 into ($(where))"
  for n in 1 2 3; do
    keys ctrl+a
    xdotool type --delay 60 "$1"
    poll_until 10 holds_address "$1" && break
    echo "the name field holds '$(prop baseunitNameField text)', not $1: typed again ($(where))"
  done
  holds_address "$1" || fail "the name field does not hold $1 but '$(prop baseunitNameField text)' ($(where))"
  for n in 1 2 3; do
    keys Return
    poll_until 10 connect_begun && return 0
    echo "no connect after Return $n: pressed again ($(where))"
  done
}
# Nothing connects again after the dialog closed: the state stays inactive for 2 s.
stays_inactive() {
  local _
  for _ in $(seq 10); do
    [ "$(state)" = inactive ] && [ "$(visible userDialog)" = false ] || return 1
    nap 0.2
  done
}

if [ "$part" != anew ]; then
e2e_client "${locale[@]}" "$client" -minimized -p "$code" -enablelogging -debuglogging -consolelogging
wait_until 90 is_state inactive || fail "REST never answered"
echo "tray icon window: $tray"
wait_until 20 bash -c "xdotool getwindowgeometry $tray | grep -q 'Geometry: [1-9]'" || fail "no tray geometry"
nap 1
echo "STEP 00-minimized state=$(state) appWindow=$(visible appWindow)"
[ "$(visible appWindow)" = "false" ] || fail "the window shows before the second start"
check tooltip-inactive "$(prop trayIcon toolTip)"
eval "$(xdotool getwindowgeometry --shell "$tray")"
echo "tray geometry: $X,$Y ${WIDTH}x$HEIGHT"
xdotool mousemove 1900 1060 # out of the way: keys only, the tray's menu for its Quit aside
# A keyboard user shows the window from a terminal: the second start hands "-show" to the running
# client and ends at once.
"${locale[@]}" "$client" -show >"$work/second-start.log" 2>&1
check show-start-exit "$?"
wait_until 10 is_visible appWindow || fail "the second start's -show showed no window"
wait_until 10 focused baseunitNameField || fail "the name field has no focus"
step 01-window appWindow

# The empty list is no Tab stop: from the field (Connect is off without text) Tab reaches About,
# and from About the field again.
keys Tab
nap 0.3
check empty-list-tab-about "$(prop aboutButton activeFocus)"
check empty-list-tab-list "$(prop baseunitList activeFocus)"
keys Tab
nap 0.3
check empty-list-tab-back "$(prop baseunitNameField activeFocus)"
ring idle aboutButton baseunitNameField
check tray-shortcuts "$(prop trayIcon menuShortcuts)"

# Nobody answers on 127.0.0.2: the dialog holds the keyboard; Return closes it, then Escape.
xdotool type --delay 60 "127.0.0.2"
keys Return
wait_until 40 is_visible userDialog || fail "no dialog after a failed connect"
step 02-could-not-connect userDialog
ring error-dialog userDialogRightButton
dialog_report failed-return
keys Return
wait_until 10 is_hidden userDialog || fail "Return did not close the dialog"
stays_inactive && check return-connects-again no || check return-connects-again yes
check focus-after-return "$(prop baseunitNameField activeFocus)"
keys Return
wait_until 40 is_visible userDialog || fail "no dialog after the second failed connect"
dialog_report failed-escape
keys Escape
wait_until 10 is_hidden userDialog || fail "Escape did not close the dialog"
stays_inactive && check escape-connects-again no || check escape-connects-again yes
check focus-after-escape "$(prop baseunitNameField activeFocus)"

enter_address 127.0.0.1
wait_until 30 is_visible passcodeView || fail "no passcode entry"
step 03-passcode passcodeView
ring passcode aboutButton passcodeField passcodeCancelButton # Connect waits for the digits

xdotool type --delay 60 "0000"
keys Return
wait_until 30 is_visible passcodeError || fail "no passcode error"
wait_until 30 is_visible passcodeView || fail "no second passcode entry"
step 04-wrong-passcode passcodeError

xdotool type --delay 60 "$passcode"
keys Return
wait_until 30 is_state "ready to share" || fail "not ready after the right passcode"
wait_until 10 is_visible readyView || fail "no ready view"
step 05-ready readyView
check ready-focus "$(prop shareButton activeFocus)"
# shellcheck disable=SC2046
ring ready aboutButton $(shown_of claimHostButton shareButton chooseSourceButton roomViewButton disconnectButton)
check tooltip-ready "$(prop trayIcon toolTip)"

keys Return
wait_until 30 is_state sharing || fail "Return did not share"
wait_until 10 is_visible sharingView || fail "no sharing view"
step 06-sharing sharingView
check tooltip-sharing "$(prop trayIcon toolTip)"
check stop-text "$(prop stopButton text)"
check tray-quit-text "$(prop trayIcon menu)"
# Frames reach the peer before the share stops.
wait_until 60 test -s "$work/received.h264" || fail "the peer received no frames"
ring sharing stopButton pauseResumeButton chooseSourceButton disconnectButton

# Quit from the tray with the window hidden (Alt+F4) and then minimised: the window shows with the
# question holding the keyboard (Tab walks its two buttons, Escape keeps the share); Ctrl+Q asks too.
client_windows() { xdotool search --onlyvisible --class lumaportal 2>/dev/null | sort; }
# The client's open popup menu, the tray's: its window type says so (the tray's notice is a tooltip,
# and a menu of one line is no taller than the icon, so neither a new window nor its size tells).
tray_menu_open() {
  local w
  for w in $(client_windows); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && return 0
  done
  return 1
}
tray_menu_closed() { ! tray_menu_open; }
# A right click on the tray's icon until its menu shows: a click the client takes before its icon is
# ready for it (or loses while busy) opens nothing. No click while a menu shows: it would close it.
open_tray_menu() { # seconds: sets $clicks
  local deadline=$((SECONDS + $1))
  clicks=0
  while ! tray_menu_open; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    xdotool mousemove $((X + 12)) $((Y + HEIGHT / 2)) click 3
    clicks=$((clicks + 1))
    poll_until 4 tray_menu_open && return 0
  done
}
asked_or_menu_closed() { is_visible userDialog || tray_menu_closed; }
tray_quit() { # how: the tray's menu (only "Quit" while sharing), chosen by keys
  open_tray_menu 40 || fail "no tray menu ($1) after $clicks clicks"
  echo "tray menu ($1) after $clicks click(s)"
  # Keys the menu takes once it holds the keyboard: sent again while it shows without asking.
  local _
  for _ in 1 2 3 4 5; do
    keys Down Return
    poll_until 4 asked_or_menu_closed && break
  done
  xdotool mousemove 1900 1060
  wait_until 20 is_visible userDialog || fail "no question after the tray's Quit ($1)"
  wait_until 10 is_visible appWindow || fail "no window after the tray's Quit ($1)"
  poll_until 10 bash -c '[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = Lumaportal ]'
  nap 0.5
  check "$1-kind" "$(prop userDialog kind)"
  check "$1-focus" "$(focus_name)"
  ring "$1" userDialogRightButton userDialogLeftButton
  keys Escape
  wait_until 10 is_hidden userDialog || fail "Escape did not close the question ($1)"
  nap 0.3
  check "$1-after" "$(state) $(focus_name)"
}
keys alt+F4
wait_until 10 is_hidden appWindow || fail "Alt+F4 did not hide the window"
tray_quit hidden-quit
import -window root "$shots/$ui-$language-06-after-hidden-quit.png"
xdotool windowminimize "$(main_window)"
wait_until 10 bash -c '[ -z "$(xdotool search --onlyvisible --name "^Lumaportal\$" 2>/dev/null)" ]' \
  || fail "the window did not minimise"
tray_quit minimized-quit
keys ctrl+q
wait_until 10 is_visible userDialog || fail "Ctrl+Q did not ask"
nap 0.3
import -window root "$shots/$ui-$language-06-ctrl-q-question.png"
check ctrl-q-kind "$(prop userDialog kind)"
check ctrl-q-focus "$(focus_name)"
keys Escape
wait_until 10 is_hidden userDialog || fail "Escape did not close the Ctrl+Q question"
check ctrl-q-after "$(state) $(focus_name)"

# The picker by keyboard: it holds the focus, Return takes the first source, Escape leaves it.
tab_to chooseSourceButton || fail "Tab never reached the source button ($(where))"
keys Return
wait_until 20 is_visible sourcePicker || fail "no picker ($(where))"
step 07-picker sourcePicker
check picker-main-focus "$(prop stopButton activeFocus)"
keys Return
nap 2
[ "$(visible sourcePicker)" = true ] && keys Escape
wait_until 10 is_hidden sourcePicker || fail "the picker stays"
check state-after-switch "$(state)"
nap 2

tab_to stopButton || fail "Tab never reached Stop"
keys Return
wait_until 30 is_state "ready to share" || fail "Return did not stop"
step 08-stopped readyView

tab_to disconnectButton || fail "Tab never reached Disconnect"
keys Return
wait_until 30 is_state inactive || fail "Disconnect did not disconnect"
wait_until 10 is_visible connectView || fail "no connect view"
check focus-after-disconnect "$(prop baseunitNameField activeFocus)"
check tooltip-after-disconnect "$(prop trayIcon toolTip)"

# About and Settings: each holds the keyboard and closes with Escape.
tab_to aboutButton || fail "Tab never reached About"
keys Return
wait_until 10 is_visible aboutView || fail "no About"
step 09-about aboutView
check about-focus "$(prop aboutCloseButton activeFocus)"
ring about aboutSettingsButton aboutCloseButton
keys Tab
nap 0.3
check about-tab "$(prop aboutSettingsButton activeFocus)"
keys Tab
nap 0.3
check about-tab-back "$(prop aboutCloseButton activeFocus)"
tab_to aboutSettingsButton
keys Return
wait_until 10 is_visible preferenceView || fail "no Settings"
step 10-settings preferenceView
check settings-focus "$(prop settingsCloseButton activeFocus)"
# shellcheck disable=SC2046
ring settings $(shown_of usageStatisticsSwitch autoConnectionSwitch calendarAccountsSwitch moderationSwitch \
  layoutSideBySide layoutPictureInPicture uiVariantLarge uiVariantMini settingsCloseButton)
outside=0
for _ in $(seq 10); do
  keys Tab
  nap 0.2
  for name in aboutCloseButton aboutSettingsButton baseunitNameField aboutButton; do
    focused "$name" && outside=$((outside + 1))
  done
done
check settings-tab-outside "$outside"
tab_to settingsCloseButton
keys Escape
wait_until 10 is_hidden preferenceView || fail "Escape did not close Settings"
check settings-escape-focus "$(prop aboutSettingsButton activeFocus)"
keys Escape
wait_until 10 is_hidden aboutView || fail "Escape did not close About"
check about-escape-focus "$(prop aboutButton activeFocus)"
step 11-closed connectView

# The other window size: the client starts again in it and shows its window.
if [ "$ui" = LARGE ]; then button=uiVariantMini; else button=uiVariantLarge; fi
tab_to aboutButton || fail "Tab never reached About for the window size"
keys Return
wait_until 10 is_visible aboutView || fail "no About for the window size"
tab_to aboutSettingsButton
keys Return
wait_until 10 is_visible preferenceView || fail "no Settings for the window size"
tab_to "$button" || fail "Tab never reached $button"
old_pid=$client_pid
keys Return
for _ in $(seq 100); do kill -0 "$old_pid" 2>/dev/null || break; nap 0.1; done
kill -0 "$old_pid" 2>/dev/null && check restarted no
new_pid=""
for _ in $(seq 150); do
  win=$(main_window)
  [ -n "$win" ] && new_pid=$(xdotool getwindowpid "$win" 2>/dev/null)
  [ -n "$new_pid" ] && [ "$new_pid" != "$old_pid" ] && break
  new_pid=""
  nap 0.2
done
[ -n "$new_pid" ] || fail "no window after the restart"
client_pid=$new_pid
pids+=($client_pid)
check restarted yes
check stored-version "$(sed -n 's/^UIVersion=//p' "$work/config/Velto/Lumaportal Client.conf")"
wait_until 30 is_state inactive || fail "REST never answered after the restart"
check version-after-restart "$(whole uiVersion)"
wait_until 10 is_visible appWindow || fail "the restarted window does not show"
nap 1
# The first shown window of this release opens What's New (About) with the focus on Close.
if is_visible aboutView; then
  wait_until 10 focused aboutCloseButton || true
  check focus-after-restart "$(prop aboutCloseButton activeFocus)"
else
  wait_until 10 focused baseunitNameField || true
  check focus-after-restart "$(prop baseunitNameField activeFocus)"
  tab_to aboutButton || fail "Tab never reached About after the restart"
  keys Return
  wait_until 10 is_visible aboutView || fail "no About after the restart"
fi
tab_to aboutSettingsButton
keys Return
wait_until 10 is_visible preferenceView || fail "no Settings after the restart"
step 12-restarted preferenceView
check stored-shown "$(prop "$button" primary)"
keys Escape Escape
wait_until 10 is_hidden aboutView || fail "Escape did not close About after the restart"

# Ctrl+Q quits at once when nothing is shared.
keys ctrl+q
poll_until 30 ended "$client_pid" && check ctrl-q-quits yes || { check ctrl-q-quits no; e2e_exit_client; }
kill -0 "$client_pid" 2>/dev/null && fail "the client did not exit"
probe=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,nb_read_frames \
  -of default=noprint_wrappers=1 "$work/received.h264" 2>&1)
echo "PROBE $(echo $probe)"
fi

if [ "$part" != walk ]; then
# A client started anew, minimised. The tray's menu while idle ("About", "Quit"): a right click on
# the icon opens it (the icon shows once the client has started), Escape closes it.
"${locale[@]}" "$client" -minimized -p "$code" -enablelogging -debuglogging -consolelogging >>"$work/client.log" 2>&1 &
client_pid=$!
pids+=($client_pid)
wait_until 90 is_state inactive || fail "REST never answered for the client started anew"
if [ "$part" = anew ]; then # the tray's place, once the client's icon shows in it
  echo "tray icon window: $tray"
  wait_until 20 bash -c "xdotool getwindowgeometry $tray | grep -q 'Geometry: [1-9]'" || fail "no tray geometry"
  nap 1
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  echo "tray geometry: $X,$Y ${WIDTH}x$HEIGHT"
  xdotool mousemove 1900 1060
fi
menu_shown() { # a visible window of the client taller than the tray icon: the menu
  local w
  for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M_/')"
    [ "${M_HEIGHT:-0}" -ge 40 ] && [ "${M_HEIGHT:-0}" -lt 400 ] && return 0
  done
  return 1
}
menu=""
for _ in $(seq 10); do
  xdotool mousemove $((X + 12)) $((Y + HEIGHT / 2)) click 3
  poll_until 3 menu_shown && menu=1 && break
done
nap 0.5
import -window root "$shots/$ui-$language-13-tray-menu.png"
echo "STEP 13-tray-menu menu=${menu:+shown}"
keys Escape
xdotool mousemove 1900 1060
menu_gone() { ! menu_shown; }
poll_until 10 menu_gone || true

# Shown by a second start with "-show", connected and shared by keys, the window hidden (Alt+F4):
# a second start with "-X" from the terminal ends the share and the client without asking.
"${locale[@]}" "$client" -show >"$work/second-start.log" 2>&1
wait_until 10 is_visible appWindow || fail "the second -show showed no window"
nap 1
if is_visible aboutView; then # What's New, should this release not count as shown yet
  keys Escape
  wait_until 10 is_hidden aboutView || fail "Escape did not close What's New"
fi
wait_until 10 focused baseunitNameField || fail "the name field has no focus in the client started anew"
enter_address 127.0.0.1
wait_until 30 is_visible passcodeView || fail "no passcode entry in the client started anew"
xdotool type --delay 60 "$passcode"
keys Return
wait_until 30 is_state "ready to share" || fail "the client started anew is not ready"
wait_until 10 focused shareButton || fail "Share has no focus in the client started anew"
keys Return
wait_until 30 is_state sharing || fail "the client started anew does not share"
keys alt+F4
wait_until 10 is_hidden appWindow || fail "Alt+F4 did not hide the window of the client started anew"
echo "STEP 14-hidden-sharing state=$(state) appWindow=$(visible appWindow)"
"${locale[@]}" "$client" -X >"$work/second-start.log" 2>&1
check x-start-exit "$?"
asked=no
for _ in $(seq 150); do
  ended "$client_pid" && break
  [ "$(visible userDialog)" = true ] && asked=yes
  nap 0.2
done
ended "$client_pid" && check x-quits yes || { check x-quits no; e2e_exit_client; }
check x-asked "$asked"
check x-exit-command "$(grep -c '\[ClientCore::mpExitFromCommand\]' "$work/client.log")"
fi
secret_in_log "$passcode" | sed 's/^/PASSCODE IN LOG /'
grep -c "$code" "$work/client.log" | sed 's/^/ACCESS CODE IN LOG /'
qml_warnings
echo "DONE"
