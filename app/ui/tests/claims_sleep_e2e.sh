#!/usr/bin/env bash
# What every place says about a share when the computer goes to sleep and wakes, end to end: inside
# the network namespace the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a
# tray, the real client against the Base Unit test peer "Test Room" with a passcode, and a logind
# stand-in on a private system bus that hands out sleep locks and sleeps as a closed lid makes
# logind sleep (PrepareForSleep, then a wait for the delay locks, at most its maximum delay). The
# machine asleep is the client held (SIGSTOP) until the room has noticed, then let go and woken.
#  13-idle    nothing shared: no delay lock taken, the sleep waits for nothing, no place claims a
#             share; held until the room noticed the silence (its session interrupted), woken: the
#             room asks for its passcode again without a share to promise; typed: connected, ready.
#  13-share   the screen shared: the delay lock is held from the start of the share; the sleep: the
#             room has the take-back before the machine sleeps and no frame after it; every place
#             (card, header, tray, REST, controls, toast, quit question) says the share ended
#             because the computer went to sleep; held until the room ended the session, woken: the
#             client knows at once that the room ended it (its window ran on while the machine slept)
#             and connects again as a new session, whose prompt says so; the passcode typed there:
#             connected and ready.
#  13-paused  the same with the share paused; held until the room noticed (within its resume
#             window), woken, the passcode typed: the session resumed, the card still tells the end;
#             Share shares again.
#  13-hidden  the window closed to the tray while sharing, the sleep: a tray notice tells the end;
#             woken at once: connected, the end still told.
# The room's side: frames counted (ffprobe) on the peer's data-plane file, its SHARED lines balanced
# against UNSHARED, TAKEN OFF and ENDED WITH SESSION; the delay locks balanced against their
# release. Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_sleep_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
passcode=0731
claims_desk "$4" claims-sleep-access-code salt-claims-7531 "$2"
# A logind configured to wait up to 30 s for its delay locks (its own default is 5 s): on a busy
# machine the room's answer to the take-back can take longer than that.
logind_max_delay_ms=30000
claims_client_with_logind "$client"

card() { prop_text sessionStateText text; }
# What Quit would ask ("none": it asks nothing and quits), as the window's question reads it.
quit_asks() { # row
  local question
  question=$(prop_text shareStatus quitQuestion)
  check "$1" "${question:-none}"
}
share_held() { # row rrggbb: the root painted, Share; the room shows it; the delay lock is held
  share_screen "$1" "$2"
  poll_until 10 delay_held && check "$1-delay-held" yes || check "$1-delay-held" no
}
# The sleep, and what the window says as the machine sleeps: <row>-taken-back counts the sources the
# room was given back before the machine slept, <row>-delay whether a delay lock is still held; the
# toast the sleep brought, every place, the quit question; then the client is held. Sets $at_sleep
# (the room's frames when the machine slept); <row>-frames-after-sleep counts those that came later.
asleep() { # row
  local unshared
  unshared=$(room_lines 'UNSHARED ')
  logind_sleep "$1"
  check "$1-taken-back" $(($(room_lines 'UNSHARED ') - unshared))
  at_sleep=$(frames_now)
  delay_held && check "$1-delay" held || check "$1-delay" released
  # The screen changes as the lid closes: none of it may reach the room.
  root_paint 808080
  wait_until 10 eval 'is_prop toast kind powerSystemSuspended' || true
  check "$1-toast" "$(toast_shown)"
  # The window took the end in (or never will).
  wait_until 10 eval '! is_state sharing && [[ "$(card)" != "You are sharing"* ]]' || true
  places "$1"
  check "$1-notice" "$(prop_text trayIcon notice)"
  check "$1-window" "$(window_shown)"
  shot "$1"
  quit_asks "$1-quit"
  kill -STOP "$client_pid"
}
# The machine awake: the client let go, then PrepareForSleep(false).
awake() {
  kill -CONT "$client_pid"
  logind_wake
  root_paint 404040 # and as it opens
}
hold_until_room() { # row line: the client held until the room logs one more line beginning so
  local n
  n=$(room_lines "$2")
  poll_until 60 room_more "$2" "$n" && check "$1-room-noticed" yes || check "$1-room-noticed" no
}
# Woken: the room's prompt, every place and the quit question there.
at_prompt() { # row
  wait_until 60 passcode_asked && check "$1-asked" yes || check "$1-asked" no
  places "$1"
  shot "$1"
  quit_asks "$1-quit"
}

# Asleep until the room noticed the silence (its session interrupted, within its resume window),
# then woken: the prompt (<row>-woke-*), the passcode typed, <row>-resumed whether the room resumed
# the session.
woken_within_the_resume_window() { # row
  local resumed
  hold_until_room "$1" 'SESSION INTERRUPTED '
  awake
  at_prompt "$1-woke"
  resumed=$(room_lines 'SESSION RESUMED ')
  type_passcode
  wait_until 40 room_more 'SESSION RESUMED ' "$resumed" && check "$1-resumed" yes || check "$1-resumed" no
}

# 13-idle. Nothing shared.
places 13-idle-before
taken=$(delays_taken)
asleep 13-idle
check 13-idle-delays-taken $(($(delays_taken) - taken))
woken_within_the_resume_window 13-idle
wait_until 30 is_text sessionStateText text "Connected and ready to share" || true
places 13-idle-resumed

# 13-share. The screen shared.
share_held 13-share ff0000
places 13-share-live
asleep 13-share
hold_until_room 13-share 'SESSION ENDED '
awake
# The room ended the session while the computer slept (its window runs on while the machine
# sleeps): its first answer to the resuming connection ends the session as the room's end, and the
# client connects again as a new session, whose prompt tells why the passcode is asked again (no
# prompt promises to stay connected); typed there, connected and ready.
at_prompt 13-share-woke
check 13-share-woke-note "$(prop_text passcodeNote text)"
type_passcode
wait_until 60 is_text sessionStateText text "Connected and ready to share" || true
poll_until 5 eval 'is_visible userDialog' || true # a dialog that opens tells it at once
check 13-share-after-dialog "$(dialog_shown)"
places 13-share-after
shot 13-share-after
check 13-share-frames-after-sleep $(($(frames_now) - at_sleep))
is_visible userDialog && click userDialogRightButton
wait_until 30 eval '! is_visible userDialog' || true
room_settles 13-share
is_state inactive && connect_room

# 13-paused. The screen shared and paused.
share_held 13-paused 0000ff
pause_now 13-paused-pause rest
asleep 13-paused
woken_within_the_resume_window 13-paused
wait_until 30 eval '! is_text sessionStateText text "Passcode needed"' || true
places 13-paused-resumed
shot 13-paused-resumed
check 13-paused-frames-after-sleep $(($(frames_now) - at_sleep))
check 13-paused-shown "$(shown_at_room)"
# The person gets the room back with Share.
if offered shareButton; then
  share_held 13-paused-again 00ffff
else
  check room-13-paused-again "no (no Share)"
fi
stop_share 13-paused-again

# 13-hidden. The window closed to the tray while sharing.
share_held 13-hidden 00ff00
wmctrl -c Lumaportal -F
wait_until 10 eval '[ "$(window_shown)" = false ]' || fail "the close button did not hide the window"
asleep 13-hidden
awake
wait_until 10 eval 'is_prop toast kind powerSystemResumed' || true
places 13-hidden-woke
check 13-hidden-woke-notice "$(prop_text trayIcon notice)"
check 13-hidden-frames-after-sleep $(($(frames_now) - at_sleep))
room_settles 13-hidden

e2e_exit_client
room_settles end
room_report end
check end-delays "$(delays_taken) taken, $(delays_released) released"
claims_qml_warnings
echo "DONE"
