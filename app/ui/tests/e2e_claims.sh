# What every place that speaks of the share says, read where a person and a program read it, and
# what the room believes it shows; sourced after e2e_common.sh and e2e_pause.sh, never run. For the
# claims rows (claims_*_e2e.sh): each row prints "CHECK <row>-<what> <value>" lines, and the
# expectation tables (ClaimsEndToEndTest.cpp) hold what each should say.
#   claims_desk, claims_client  the desk (Xvfb, openbox, a tray, the peer "Test Room") and the client
#   places <row>              the card, the header, the tray's tooltip, REST's state and shared source,
#                             the controls shown, what automation reads as selected for sharing
#   shown_at_room             how many sources the room believes it shows (the peer's logs)
#   room_settles <row>        waits until the room shows nothing; room_report: the peer's lines
#   peer_command <line>       a line for the peer's --command-file "$work/commands"
#   connect_room; drop_connection <row>; peer_kill; peer_again   a connection, dropped; the room
#                             gone, and back
#   watch_resume <row> <seconds> <command>   every place sampled while the client resumes
#   fake_logind; lock_screen; unlock_screen   the session's lock through a logind stand-in
#   claims_client_with_logind <program>       the client with the stand-in, connected
#   share_screen <row> <rrggbb>; type_passcode   Share with the root painted; the passcode typed
#   click_share; share_clicked; click_stop <row>  Share clicked (or pressed) and noted; Stop clicked
#                             at a person's pace after it

#   logind_sleep <row>; logind_wake           the machine asleep and awake (at the end, for the sleep rows)
#   repaint_start; repainted_more <n>; repaint_stop   the screen changing 10 times a second
#   room_silent; room_heard                   the room's traffic dropped (nft), and let through again
#   claims_row_begins <row> <rrggbb>          a row's client, connected, sharing the painted screen

# The Share, Stop and Pause/Resume buttons offered (shown, not greyed out), by their texts ("Stop
# Pause"), or "none"; controls_read the same in the window read last (read_window).
controls() { read_window; controls_read; }
controls_read() {
  local shown=() v i
  mapfile -d '' -t v < <(window_values shareButton visible shareButton enabled shareButton pressable shareButton text \
    stopButton visible stopButton enabled stopButton pressable stopButton text \
    pauseResumeButton visible pauseResumeButton enabled pauseResumeButton pressable pauseResumeButton text)
  for i in 0 4 8; do
    [ "${v[i]:-}" = true ] && [ "${v[i + 1]:-}" = true ] && [ "${v[i + 2]:-}" != false ] && shown+=("${v[i + 3]:-}")
  done
  [ ${#shown[@]} -gt 0 ] && echo "${shown[*]}" || echo none
}
# The ids of the screens REST marks "selectedForSharing", or "none".
selected_for_sharing() {
  get sharedDesktop/shareableDesktop | /usr/bin/python3 -c 'import json, sys
try:
    ids = [str(d["id"]) for d in json.load(sys.stdin) or [] if d.get("selectedForSharing")]
except ValueError:
    ids = ["unreadable"]
print(" ".join(ids) if ids else "none")' 2>/dev/null
}
# REST's shared source: "<kind>:<name>:<state>".
shared_source() { echo "$(prop_text sharedSource kind):$(prop_text sharedSource name):$(prop_text sharedSource state)"; }
is_share_state() { [ "$(prop_text sharedSource state)" = "$1" ]; } # REST's sharedSource state
# Every place: what the window says read at one moment (read_window; $window_snapshot stays for the
# caller's further reads), REST's state and selected screens asked after it.
places() { # row
  local v
  read_window
  mapfile -d '' -t v < <(window_values sessionStateText text stateText text trayIcon toolTip \
    sharedSource kind sharedSource name sharedSource state)
  check "$1-card" "${v[0]:-}"
  check "$1-header" "${v[1]:-}"
  check "$1-tooltip" "${v[2]:-}"
  check "$1-state" "$(state)"
  check "$1-source" "${v[3]:-}:${v[4]:-}:${v[5]:-}"
  check "$1-controls" "$(controls_read)"
  check "$1-selected" "$(selected_for_sharing)"
}

# The room's side, read from every log the peer wrote in this run ("$work/peer*.log"; a peer started
# again moves its log aside first). A source stays shown from its SHARED line until an UNSHARED,
# TAKEN OFF or ENDED WITH SESSION line names it; a peer that was killed shows nothing any more
# (its log is "$work/peer-killed-<n>.log").
peer_logs() { ls "$work"/peer.log "$work"/peer-[0-9]*.log 2>/dev/null; }
shown_at_room() {
  local log total=0 n
  for log in $(peer_logs); do
    n=$(awk '/^SHARED /{s[$2]++} /^(UNSHARED|ENDED WITH SESSION) /{id=$1=="ENDED"?$4:$2; if (s[id]>0) s[id]--}
      /^TAKEN OFF /{if (s[$3]>0) s[$3]--} END{t=0; for (i in s) t+=s[i]; print t}' "$log")
    total=$((total + n))
  done
  echo "$total"
}
nothing_shown_at_room() { [ "$(shown_at_room)" = 0 ]; }
room_lines() { # pattern: how many lines of every peer log, killed peers' too, begin with it
  cat "$work"/peer*.log 2>/dev/null | grep -c "^$1"
}
room_more() { [ "$(room_lines "$1")" -gt "$2" ]; } # pattern count-before: more lines begin with it now
room_report() { # row
  check "$1-room" "SHARED $(room_lines 'SHARED ') UNSHARED $(room_lines 'UNSHARED ') TAKEN OFF $(room_lines 'TAKEN OFF ') ENDED WITH SESSION $(room_lines 'ENDED WITH SESSION ')"
}
# Waits (up to 40 s: the room's own end of a session that lost its connection comes after its
# resume window, 15 s) until the room believes it shows nothing; checked as <row>-shown.
room_settles() { # row
  poll_until 40 nothing_shown_at_room
  check "$1-shown" "$(shown_at_room)"
}
# How the room's last session ended ("SESSION ENDED <n> <why>"), or "none"; how many sources the
# client took back (UNSHARED) since the count given.
room_session_end() { # row unshared-before
  local line
  line=$(grep '^SESSION ENDED ' "$work/peer.log" | tail -n1)
  check "$1-room-end" "${line:-none}"
  check "$1-taken-back" $(($(room_lines 'UNSHARED ') - $2))
}
# The question that shows, read whole (question_parts) and shot.
dialog_parts() { question_parts "$1" && shot "$1"; } # row
# Seconds from the answer that quit or disconnected (at bash's $answered) to the room's end of the
# session (one "SESSION ENDED" more than the count given, within 60 s): <row>-room-end-seconds.
room_end_seconds() { # row sessions-ended-before
  if poll_until 60 room_more 'SESSION ENDED ' "$2"; then
    check "$1-room-end-seconds" $((SECONDS - answered))
  else
    check "$1-room-end-seconds" "none within 60 s"
  fi
}
peer_command() { printf '%s\n' "$1" >>"$work/commands"; }

# How many frames the room received (0 before its first).
frames_now() {
  local n=""
  [ -s "$work/received.h264" ] && n=$(frames)
  echo "${n:-0}"
}

# The client shows its passcode view (a first connect, or a resumed session asking again).
passcode_asked() { is_visible passcodeView; }
submit_passcode() { curl -s -X POST "$rest/uiAction/passcodeView/submitPasscode?str0=$passcode" >/dev/null; }
# By keys alone: the room's address typed in the name field and Return, then the passcode typed
# where it is asked (not submitted). Where the focus is not in the field it types into, that is
# checked as <row>-start-focus or <row>-passcode-focus.
address_and_passcode_by_keys() { # row
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  wait_until 10 eval '[ "$(prop mainView focusedControl)" = baseunitNameFieldInput ]' ||
    check "$1-start-focus" "$(prop mainView focusedControl)"
  xdotool key --delay 60 ctrl+a BackSpace
  xdotool type --delay 60 127.0.0.1
  keys_now Return
  wait_until 30 passcode_asked || fail "$1: no passcode asked"
  wait_until 10 eval '[ "$(prop mainView focusedControl)" = passcodeFieldInput ]' ||
    check "$1-passcode-focus" "$(prop mainView focusedControl)"
  xdotool type --delay 60 "$passcode"
}
# Connects over REST to the room on loopback, with its passcode when it has one (over REST).
connect_room() {
  curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
  if [ -n "${passcode:-}" ]; then
    wait_until 60 passcode_asked || fail "no passcode asked at connect"
    submit_passcode
  fi
  wait_until 60 is_state "ready to share" || fail "not connected"
}

# The client held (SIGSTOP) until the Base Unit has closed its control connection, then let go: the
# connection dropped during a share, as on a machine too busy to answer.
control_links() { ss -Htn state established '( sport = :6542 )' | wc -l; }
no_control_link() { [ "$(control_links)" = 0 ]; }
has_control_link() { [ "$(control_links)" -ge 1 ]; }
drop_connection() { # row
  kill -STOP "$client_pid"
  poll_until 40 no_control_link && check "$1-closed" yes || check "$1-closed" no
  kill -CONT "$client_pid"
  poll_until 40 has_control_link && check "$1-reconnected" yes || check "$1-reconnected" no
}

# The dialog that shows, "<kind>: <text>", or "none".
dialog_shown() {
  if [ "$(visible userDialog)" = true ]; then echo "$(prop_text userDialog kind): $(prop_text userDialog text)"
  else echo none; fi
}
window_shown() { visible appWindow; }

# A D-Bus daemon of this run (the session configuration: anyone may own any name); sets $bus_address.
private_bus() { # name
  dbus-daemon --session --nofork --print-address=1 --address="unix:dir=$work/run" >"$work/$1.address" \
    2>"$work/$1.log" &
  pids+=($!)
  poll_until 30 test -s "$work/$1.address" || fail "no private $1: $(cat "$work/$1.log")"
  bus_address=$(head -n1 "$work/$1.address")
}
# A stand-in for logind on a private system bus that the client is pointed at (it asks logind for its
# session and listens there for Lock and Unlock): lock_screen and unlock_screen emit them.
fake_logind() {
  private_bus system-bus
  export DBUS_SYSTEM_BUS_ADDRESS=$bus_address
  mkfifo "$work/logind.in"
  /usr/bin/python3 "$src/app/ui/tests/fake_logind.py" "$DBUS_SYSTEM_BUS_ADDRESS" ${logind_max_delay_ms:-} \
    <"$work/logind.in" >"$work/logind.log" 2>&1 &
  pids+=($!)
  exec {logind_fd}>"$work/logind.in"
  poll_until 30 grep -q '^READY' "$work/logind.log" || fail "the logind stand-in did not start: $(cat "$work/logind.log")"
}
# The client started with the stand-in (it asks logind for its session as it starts), connected.
claims_client_with_logind() { # the client's program
  fake_logind
  claims_client "$1"
  wait_until 30 grep -q '^ASKED ' "$work/logind.log" || fail "the client never asked logind for its session"
  connect_room
}
logind_said() { [ "$(grep -c "^OK $1\$" "$work/logind.log")" -ge "$2" ]; }
logind_do() { # lock|unlock
  local n=$(($(grep -c "^OK $1\$" "$work/logind.log") + 1))
  echo "$1" >&"$logind_fd"
  poll_until 10 logind_said "$1" "$n" || fail "the logind stand-in did not $1"
}
lock_screen() { logind_do lock; }
unlock_screen() { logind_do unlock; }

# Sets $app to the client's main window (titled "Lumaportal"; empty when none shows within 10 s):
# with a tray on the desktop the tray icon is a visible window of the client's class too, so the
# first of its class (e2e_common.sh) may be the icon.
client_window() {
  local w
  app=""
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumaportal ] && { app=$w; return 0; }
    done
    nap 0.1
  done
}

# The rows paint the root and look at the middle of the room's picture (e2e_pause.sh's paint and
# spot), a person's pace; Pause and Resume go through the main window's function, as REST drives it.
root_paint() { xsetroot -solid "#$1"; nap 0.4; }
paint() { root_paint "$1"; }
spot_x=50 spot_y=50
toggle_pause() { curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=$2" >/dev/null; }
# A person's click on Stop, where Share was, comes later than the desktop's double-click interval
# (400 ms) after the Share click: sooner it is the second click of Share, and the share goes on.
# Every road that clicks Share (or presses it) notes when (share_clicked, click_share); click_stop
# waits until a second has passed since then, and fails when no Share was noted since the last Stop:
# a road that did not note its click would click Stop at the machine's pace, not a person's.
share_clicked() { share_clicked_ms=$(date +%s%3N); }
click_share() { click shareButton; share_clicked; }
pointer_pace() { # row
  [ -n "${share_clicked_ms:-}" ] || fail "$1: Stop clicked, but no Share click was noted since the last Stop"
  local left=$((1000 - ($(date +%s%3N) - share_clicked_ms)))
  [ "$left" -le 0 ] || nap "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}
click_stop() { # row
  pointer_pace "$1"
  click stopButton
  share_clicked_ms=
}
# Stop (when it shows), then the room settles; checked as <row>-stop and <row>-shown.
stop_share() { # row
  if offered stopButton; then
    click_stop "$1"
    wait_until 30 eval '! is_state sharing' || true
    check "$1-stop" yes
  else
    check "$1-stop" "no Stop"
  fi
  room_settles "$1"
}

# Ctrl+Q in the client's window, and Quit when it asks (at bash's $answered): <row>-question (the
# question, or "none"), <row>-ended; then the room settles (<row>-after-shown), and <row>-left-to-room counts the sources
# that only the room's own end of the session took back, not the client.
quit_client() { # row
  local ended
  ended=$(room_lines 'ENDED WITH SESSION ')
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  xdotool key ctrl+q
  # Asked, or (wrongly) quit at once: either way the client is to end now.
  poll_until 10 eval 'is_visible userDialog || ended "$client_pid"'
  is_visible userDialog && check "$1-question" "$(prop_text userDialog text)" || check "$1-question" none
  answered=$SECONDS
  is_visible userDialog && click userDialogRightButton
  poll_until 60 ended "$client_pid" && check "$1-ended" yes || check "$1-ended" no
  room_settles "$1-after"
  check "$1-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - ended))
  mv "$work/client.log" "$work/client-$1.log"
}
# The QML warnings of every client this run started (e2e_common.sh's qml_warnings reads the last).
claims_qml_warnings() { cat "$work"/client*.log 2>/dev/null | grep '\[Qt\]' | grep 'qrc:/' | sed 's/^/QML WARNING /'; }
# After Disconnect or a prompt's Cancel: not connected, its question answered where the client asks
# first (a share the room keeps until it ends the session).
wait_disconnected() {
  wait_until 60 eval 'is_state inactive || is_visible userDialog' || return 1
  if is_visible userDialog && [ "$(prop_text userDialog kind)" = disconnectWhileStopping ]; then
    click userDialogRightButton
  fi
  wait_until 60 is_state inactive
}
# Disconnect: the room settles (<row>-shown), <row>-left-to-room as for Quit.
disconnect_client() { # row
  local ended
  ended=$(room_lines 'ENDED WITH SESSION ')
  click disconnectButton
  wait_until 30 is_state inactive || true
  room_settles "$1"
  check "$1-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - ended))
}

# The toast that shows, "<kind>: <text>", or "none".
toast_shown() {
  if [ "$(visible toast)" = true ]; then echo "$(prop_text toast kind): $(prop_text toast text)"
  else echo none; fi
}

# The desk of the claims rows: the home, Xvfb with openbox and a tray (trayer), the root painted
# red, the Base Unit test peer "Test Room" (the room's video in "$work/received.h264", its commands
# from "$work/commands", with a passcode when `passcode` is set) and the client in a session of its
# own (a held process in the script's process group would be sent SIGHUP when that group is left
# without a parent in the session), its About view closed, its window at the top right.
claims_desk() { # work code salt peer-program [peer arguments...]
  e2e_home "$1" "$2" "$3" LARGE
  # A session bus of its own: the client and the tools start none (D-Bus's autolaunch would leave a
  # daemon behind).
  private_bus session-bus
  export DBUS_SESSION_BUS_ADDRESS=$bus_address
  peer_program=$4
  shift 4
  e2e_xvfb
  e2e_openbox
  e2e_trayer
  xsetroot -solid '#ff0000'
  : >"$work/commands"
  peer_args=(--address 127.0.0.1 --port 6542 --room "Test Room" --data-plane "$work/received.h264"
    --command-file "$work/commands" "$@")
  if [ -n "${passcode:-}" ]; then
    printf '%s\n' "$passcode" >"$work/passcode"
    peer_args+=(--passcode-file "$work/passcode")
  fi
  # A session of its own too: the rows hold it (SIGSTOP) as they hold the client.
  e2e_peer setsid "$peer_program" "${peer_args[@]}"
  peer_pid=${pids[-1]}
  peer_runs=1
}
claims_client() { # the client's program
  e2e_client setsid "$1" -p "$code" -enablelogging -debuglogging -consolelogging
  wait_until 60 is_state inactive || fail "REST never answered"
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null # What's New at the first start
  client_to_top_right
}
# The peer ended (kill -KILL: the room gone, nothing of it shown any more) or ended earlier; a peer
# that ends keeps its log as peer-killed-<n>.log, one started again logs anew.
peer_kill() {
  own_child "$peer_pid" && kill -KILL "$peer_pid" 2>/dev/null # one that ended earlier was reaped
  wait "$peer_pid" 2>/dev/null # reaped without the shell's report of the kill
  mv "$work/peer.log" "$work/peer-killed-$peer_runs.log"
}
peer_again() {
  [ -e "$work/peer.log" ] && mv "$work/peer.log" "$work/peer-$peer_runs.log"
  : >"$work/commands"
  e2e_peer setsid "$peer_program" "${peer_args[@]}"
  peer_pid=${pids[-1]}
  peer_runs=$((peer_runs + 1))
}

# Samples every place about 5 times a second while the client is resuming, until the command
# succeeds (within the deadline): <row>-ready-seen names each place of the window and the tray that
# said "ready to share" or offered Share meanwhile (card, header "Connected", tooltip, share), "none"
# when none did; <row>-states the REST states read and <row>-source-states REST's shared-source
# states, <row>-cards the cards, each in order and once; <row>-told whether the command succeeded.
# The session's own log marks the resume: the ready signs count from its first attempt on (before
# it the client has not noticed the loss; its picture's connection may fail first, as a room that
# stops answering while the share starts makes it, and that end is told on the card).
watch_resume() { # row seconds command...
  local row=$1 cap seen=() cards=() states=() sources=() card header tip
  local log_from
  log_from=$(($(wc -l <"$work/client.log") + 1))
  since_watch() { tail -n +"$log_from" "$work/client.log"; }
  cap=$(wait_cap "$2")
  local stop=$((SECONDS + $2))
  shift 2
  while [ $SECONDS -lt $stop ] && [ $SECONDS -lt "$cap" ]; do
    "$@" && break
    card=$(prop_text sessionStateText text)
    if since_watch | grep -q 'Trying to resume'; then
      header=$(prop_text stateText text)
      tip=$(prop_text trayIcon toolTip)
      [ "$card" = "Connected and ready to share" ] && seen+=(card)
      [[ $tip == *"ready to share"* ]] && seen+=(tooltip)
      [ "$header" = "Connected" ] && seen+=(header)
      offered shareButton && seen+=(share)
    fi
    append_changed cards "$card"
    append_changed states "$(state)"
    append_changed sources "$(prop_text sharedSource state)"
    nap 0.2
  done
  "$@" && check "$row-told" yes || check "$row-told" no
  local words
  words=$(printf '%s\n' "${seen[@]}" | sort -u | grep . | tr '\n' ' ' | sed 's/ $//')
  check "$row-ready-seen" "${words:-none}"
  check "$row-cards" "$(joined "${cards[@]}")"
  check "$row-states" "$(joined "${states[@]}")"
  check "$row-source-states" "$(joined "${sources[@]}")"
}
# A value read again and again, appended to the named array when it is not empty and differs from
# the last one there: what a place said, in order and once.
append_changed() { # array value
  local -n values=$1
  [ -n "$2" ] && { [ ${#values[@]} -eq 0 ] || [ "${values[-1]}" != "$2" ]; } && values+=("$2")
  return 0
}
joined() { # values...: "a | b | c", "none" for none
  local out="" v
  for v in "$@"; do out+="${out:+ | }$v"; done
  echo "${out:-none}"
}

# --- Quitting (claims_quit_e2e.sh) ---
# The tray menu opened with a right click on the client's icon; its last entry (Quit) clicked.
tray_menu_windows() { xdotool search --onlyvisible --class lumaportal 2>/dev/null | tr '\n' ' '; }
# The client's visible window that was not there before (the menu), as "x y width height".
tray_menu_shown() { # windows-before
  local w
  menu_rect=""
  for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
    [[ " $1 " == *" $w "* ]] && continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M_/')"
    if [ "${M_HEIGHT:-0}" -ge 20 ] && [ "${M_HEIGHT:-0}" -lt 400 ] && [ "${M_WIDTH:-0}" -lt 600 ]; then
      menu_rect="$M_X $M_Y $M_WIDTH $M_HEIGHT"
      return 0
    fi
  done
  return 1
}
tray_menu_quit() {
  local before r
  eval "$(xdotool getwindowgeometry --shell "$tray" | sed 's/^/T_/')"
  before=$(tray_menu_windows)
  xdotool mousemove $((T_X + 12)) $((T_Y + T_HEIGHT / 2)) click 3
  poll_until 20 tray_menu_shown "$before" || { echo "no tray menu"; return 1; }
  r=($menu_rect)
  # Quit is the last entry: the pointer on it, then the click (a menu takes a click where it shows).
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] - 12))
  xdotool click 1
}
# Asks the client to quit by one road and answers its question (while a share goes) with Quit:
#   keys    Ctrl+Q in the window, Return on the question (its default button)
#   window  Ctrl+Q, the question's Quit clicked
#   tray    the tray menu's Quit, the question's Quit clicked
#   x       a second start with -X (its exit code checked as <row>-second-start)
#   rest    REST's exit
# <row>-question: the question asked, or "none".
quit_by() { # row road
  local row=$1 road=$2 status
  case $road in
    keys | window)
      [ -n "${app:-}" ] || client_window
      xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
      xdotool key ctrl+q ;;
    tray) tray_menu_quit || check "$row-tray-menu" none ;;
    x)
      timeout 60 "$client" -X >"$work/second-$row.log" 2>&1
      status=$?
      check "$row-second-start" "$status" ;;
    rest) curl -s -X POST "$rest/exit" >/dev/null ;;
  esac
  case $road in
    keys | window | tray)
      poll_until 10 eval 'is_visible userDialog || ended "$client_pid"'
      if ! ended "$client_pid" && is_visible userDialog; then
        check "$row-question" "$(prop_text userDialog text)"
        if [ "$road" = keys ]; then
          xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
          keys Return
        else
          click userDialogRightButton
        fi
      else
        check "$row-question" none
      fi ;;
  esac
}
# The client asked to quit ends (within 30 s: a busy machine stretches the exit's steps, but a client
# that goes on runs for good) by its own exit (<row>-exit-logged); a client that did not end is ended
# (TERM, then KILL) so the next row can start. Then the room settles (<row>-shown) and
# <row>-left-to-room counts the sources only the room's own end of a session took back.
quit_ends() { # row ended-with-session-before
  local row=$1
  poll_until 30 ended "$client_pid" && check "$row-ended" yes || {
    check "$row-ended" "no ($(tail -n 1 "$work/client.log" | cut -c1-160))"
    kill -TERM "$client_pid" 2>/dev/null
    poll_until 30 ended "$client_pid" || kill -KILL "$client_pid" 2>/dev/null
    poll_until 30 ended "$client_pid"
  }
  client_has "[ClientCore::mpExit]" && check "$row-exit-logged" yes || check "$row-exit-logged" no
  room_settles "$row"
  check "$row-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - $2))
  mv "$work/client.log" "$work/client-$row.log"
}

# The passcode rows (claims_passcode_e2e.sh, claims_window_over_e2e.sh): every place, and what the
# prompt and the window say besides: the prompt's note about the session and its error line, the
# dialog and the toast, and the question Quit would ask (read, not asked: with none Quit would end
# the client).
prompt_places() { # row
  local v
  places "$1" # the window read once for all of them
  mapfile -d '' -t v < <(window_values passcodeNote text passcodeError text userDialog visible userDialog kind \
    userDialog text toast visible toast kind toast text shareStatus quitQuestion)
  check "$1-note" "${v[0]:-}"
  check "$1-error" "${v[1]:-}"
  [ "${v[2]:-}" = true ] && check "$1-dialog" "${v[3]:-}: ${v[4]:-}" || check "$1-dialog" none
  [ "${v[5]:-}" = true ] && check "$1-toast" "${v[6]:-}: ${v[7]:-}" || check "$1-toast" none
  check "$1-quit" "${v[8]:-}"
}
# The room's sessions started, and those it ended as its resume window was over.
sessions_started() { room_lines 'SESSION STARTED '; }
windows_over() { room_lines 'SESSION ENDED [0-9]* resume window over'; }
more_than() { [ "$("$1")" -gt "$2" ]; } # counter count

# The blackholed room, the resumed sessions, the passcode and the sleep rows:
# Share with the root painted (the room shows that colour, checked as room-<row>), and the passcode
# typed in the window when the room asks for it again.
share_screen() { # row rrggbb
  paint "$2"
  click_share
  wait_until 30 is_state sharing && check "$1-sharing" yes || check "$1-sharing" "no ($(state))"
  local rgb
  rgb=$(hex_rgb "$2")
  room_shows "$1" $rgb
}
type_passcode() {
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  click passcodeField
  xdotool type --delay 60 "$passcode"
  keys Return
  wait_until 30 eval '! passcode_asked' || true
}

# --- Sleep and wake (claims_sleep_e2e.sh) ---
# The stand-in's lines that begin so; the delay locks on sleep taken and released so far.
logind_lines() { grep -c "^$1" "$work/logind.log"; }
delays_taken() { logind_lines 'INHIBIT sleep delay'; }
delays_released() { logind_lines 'RELEASED sleep delay'; }
delay_held() { [ "$(delays_taken)" -gt "$(delays_released)" ]; }
logind_more() { [ "$(logind_lines "$1")" -ge "$2" ]; }
# The sleep a closed lid starts: the stand-in announces it and sleeps once the delay locks are
# released (at most its maximum delay): <row>-slept says how. The client itself is held afterwards
# (SIGSTOP) by the row, once it has read what the window says as the machine sleeps.
logind_sleep() { # row
  sleep_begins
  poll_until 90 has_slept || fail "the logind stand-in never slept ($1)"
  check "$1-slept" "$(slept_how)"
}
logind_wake() { logind_do wake; }
# The same sleep begun (PrepareForSleep(true)) without waiting: has_slept once the stand-in slept,
# slept_how then says how.
sleep_begins() {
  sleeps_before=$(logind_lines 'SLEPT ')
  echo sleep >&"$logind_fd"
}
has_slept() { logind_more 'SLEPT ' $((sleeps_before + 1)); }
slept_how() { grep '^SLEPT ' "$work/logind.log" | sed -n "$((sleeps_before + 1))p" | cut -d' ' -f2-; }
# logind's maximum delay for the sleeps that follow.
logind_max_delay() { logind_do "delay $1"; } # milliseconds

# --- A share asked for and answered (claims_asked_e2e.sh) ---
# The code the room refuses every later share with (0 accepts; the peer's --refuse-share-file), written
# whole at once; returns once the live session took it (the code must differ from the one in force).
refusing_more() { [ "$(room_lines "REFUSING $1\$")" -gt "$2" ]; }
refuse_with() { # code
  local n
  n=$(room_lines "REFUSING $1\$")
  echo "$1" >"$work/refusal.new" && mv "$work/refusal.new" "$work/refusal"
  wait_until 15 refusing_more "$1" "$n" || fail "the peer did not take the code $1"
}
# The given processes' threads onto one processor (the first this script may use), as on a small busy
# machine where they take turns; and back onto every one the script may use.
one_processor() { # pid...
  local cpu pid
  cpu=$(taskset -cp $$ | sed 's/.*: //; s/[,-].*//')
  for pid in "$@"; do taskset -a -cp "$cpu" "$pid" >/dev/null 2>&1 || true; done
}
every_processor() { # pid...
  local cpus pid
  cpus=$(taskset -cp $$ | sed 's/.*: //')
  for pid in "$@"; do taskset -a -cp "$cpus" "$pid" >/dev/null 2>&1 || true; done
}
# The client's REST request threads at the lowest priority (SCHED_IDLE), or back at the normal one:
# with the client and the room on one processor, the thread that carries a request goes on only once
# neither has anything left to do. They are made by the thread that accepts the connections (the one
# waiting in accept4), whose policy they inherit. Prints how many threads it changed.
rest_threads() { # pid idle|normal
  local t nr calls="" n=0
  case $(uname -m) in x86_64) calls="288 43" ;; aarch64) calls="242 202" ;; esac
  for t in /proc/"$1"/task/*; do
    nr=$(cut -d' ' -f1 "$t/syscall" 2>/dev/null)
    [[ -n $nr && " $calls " == *" $nr "* ]] || continue
    if [ "$2" = idle ]; then chrt -i -p 0 "${t##*/}"; else chrt -o -p 0 "${t##*/}"; fi >/dev/null 2>&1 && n=$((n + 1))
  done
  echo "$n"
}
# The end of a claims script: the client quits, the room settles, its report, the stream's codec, the
# QML warnings, DONE; claims_room_end the same once the client has ended.
claims_end() {
  e2e_exit_client
  claims_room_end
}
claims_room_end() {
  room_settles end
  room_report end
  echo "PROBE $(timeout 60 ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of default=noprint_wrappers=1 "$work/received.h264")"
  claims_qml_warnings
  echo "DONE"
}

# --- The room's answer to a take-back (claims_takeback_e2e.sh, claims_sleep_*_e2e.sh,
# claims_focus_e2e.sh, claims_stopping_e2e.sh) ---
# The room told to hold its answers to later take-backs ("hold-takeback"), and to send the oldest
# held one ("answer-takeback"); each returns once the live session played it.
played() { [ "$(room_lines "PLAYED $1\$")" -ge "$2" ]; }
holds=0 answers=0
hold_takebacks() {
  holds=$((holds + 1))
  peer_command hold-takeback
  wait_until 15 played hold-takeback "$holds" || fail "the room does not hold its take-back answers"
}
answer_takeback() {
  answers=$((answers + 1))
  peer_command answer-takeback
  wait_until 15 played answer-takeback "$answers" || fail "the room did not answer the take-back"
}
# The screen repainted 10 times a second (two greys in turn), as a screen with a clock or a video
# on it: a share that goes on sends the room frames all along. Each paint is a line of
# "$work/repaints"; the rows count frames at the room until so many more paints, never for a time.
repaint_start() {
  (
    while :; do
      for grey in 606060 a0a0a0; do
        xsetroot -solid "#$grey"
        echo "$grey" >>"$work/repaints"
        nap 0.1
      done
    done
  ) &
  repainter=$!
  pids+=($repainter)
}
repaint_stop() {
  kill "$repainter" 2>/dev/null
  wait "$repainter" 2>/dev/null
}
repaints() { if [ -s "$work/repaints" ]; then wc -l <"$work/repaints"; else echo 0; fi; }
repainted_more() { # paints: waits until the screen was painted that many more times
  local until=$(($(repaints) + $1))
  poll_until 60 eval '[ "$(repaints)" -ge '"$until"' ]' || fail "the screen was not repainted"
}
# The room silent: every packet to or from its control and picture ports (6542, 6545; or the ports
# given) dropped, as a room whose network went away without closing anything; room_heard lets them
# through again. Only inside the namespace the caller made, which has no other interface than loopback.
# A row's start: a new client ($client), connected, the screen shared and repainting; the room's
# ended sessions counted before it (ended_before, sessions_before).
claims_row_begins() { # row rrggbb
  ended_before=$(room_lines 'ENDED WITH SESSION ')
  sessions_before=$(room_lines 'SESSION ENDED ')
  claims_client "$client"
  connect_room
  share_screen "$1" "$2"
  repaint_start
}
room_silent() { # [ports, "6542" or "6542, 6545"]
  local ports=${1:-6542, 6545}
  [ -z "$(ip -o link show | grep -v ': lo:')" ] || fail "room_silent outside a namespace of loopback alone"
  nft -f - <<RULES || fail "nft could not drop the room's traffic"
table inet claims_room_silent {
  chain out {
    type filter hook output priority 0; policy accept;
    tcp dport { $ports } drop
    tcp sport { $ports } drop
  }
}
RULES
}
room_heard() { nft delete table inet claims_room_silent; }
# The room's frames once its data-plane file has stopped growing (for a silent room: once it has
# written what reached it before), as frames_now counts them.
frames_when_still() {
  local size=-1 now i
  for ((i = 0; i < 100; i++)); do
    now=$(stat -c %s "$work/received.h264" 2>/dev/null || echo 0)
    [ "$now" = "$size" ] && break
    size=$now
    nap 0.3
  done
  frames_now
}
