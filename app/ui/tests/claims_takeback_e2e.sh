#!/usr/bin/env bash
# A share taken back while its session waits for the room's passcode again, end to end: inside the
# network namespace the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray,
# the real client against the Base Unit test peer "Test Room" with a passcode, and a logind stand-in
# on a private system bus (sleep locks, the sleep, the screen's lock). Each row shares the screen, the
# room drops the connection (a blink of its network), the client resumes and the room asks for its
# passcode again; at that prompt the share is taken back:
#   sleep  PrepareForSleep(true), the machine asleep a second (the client held), woken
#   lock   the screen locked, then unlocked
#   stop   REST's `PUT share "stop"`
# and the passcode is typed within the room's resume window: the room gets the take-back (UNSHARED)
# and no frame after the passcode, while the screen repaints 10 times a second; every place tells
# how the share ended; Share then adds one source at the room, and Stop takes it back.
#   quit   REST's stop at the prompt, then Ctrl+Q there: Quit asks its question, since the room
#          still holds the share; Quit ends the client.
# The room's side: frames counted (ffprobe) on the peer's data-plane file, its SHARED lines balanced
# against UNSHARED and ENDED WITH SESSION. Each check prints one "CHECK <name> <value>" line; shots
# land in <work>/shots.
#
#   claims_takeback_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
passcode=0472
claims_desk "$4" claims-takeback-access-code salt-claims-4725 "$2"
# A sleep at the prompt waits for a take-back that the room can hear only once the passcode is in:
# logind's maximum delay ends that wait, here 3 s, well within the room's 15 s resume window.
logind_max_delay_ms=3000
claims_client_with_logind "$client"

card() { prop_text sessionStateText text; }
# The screen shared, then the connection dropped by the room: the room asks for its passcode again.
at_resumed_prompt() { # row rrggbb
  share_screen "$1-live" "$2"
  peer_command drop
  wait_until 60 passcode_asked && check "$1-asked" yes || check "$1-asked" no
}
share_stop_over_rest() { curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null; }
take_back() { # row how
  case $2 in
    sleep)
      logind_sleep "$1"
      # The moment of the machine asleep, not a wait for a condition.
      kill -STOP "$client_pid"
      nap 1
      kill -CONT "$client_pid"
      logind_wake ;;
    lock) lock_screen && unlock_screen ;;
    stop) share_stop_over_rest ;;
  esac
}
# What the window says right after the take-back, read in few steps (the room's resume window runs),
# and whether the prompt still takes the passcode then. The take-back reaches the window a moment
# after REST's answer or logind's signal: the card is read once it no longer tells the share going on
# (at most 10 s; a card that never changes is what the check then reads).
card_past_going() { [[ "$(card)" != *"to go on sharing." ]]; }
prompt_after_take_back() { # row
  poll_until 10 card_past_going || true
  check "$1-prompt-card" "$(card)"
  check "$1-prompt-note" "$(prop_text passcodeNote text)"
  check "$1-prompt-quit" "$(prop_text shareStatus quitQuestion)"
  passcode_asked && check "$1-prompt-shown" yes || check "$1-prompt-shown" no
}
# The share's end told, once the session is back: no prompt, nothing says it is still stopping.
end_told() { ! passcode_asked && [[ "$(card)" != "Stopping your share"* ]] && ! is_state connecting; }

# A take-back at the prompt, the passcode typed; what the room got after it; Share and Stop again.
take_back_at_prompt() { # row how rrggbb-live rrggbb-again
  local row=$1 unshared resumed at_passcode at_end sources
  at_resumed_prompt "$row" "$3"
  repaint_start
  take_back "$row" "$2"
  prompt_after_take_back "$row"
  unshared=$(room_lines 'UNSHARED ')
  resumed=$(room_lines 'SESSION RESUMED ')
  at_passcode=$(frames_now)
  # A prompt that went away comes back at the latest with the room's end of the session (a new
  # session's prompt): typed there, the rows below tell what the room was left with.
  wait_until 30 passcode_asked || true
  type_passcode
  wait_until 40 room_more 'SESSION RESUMED ' "$resumed" && check "$row-resumed" yes || check "$row-resumed" no
  wait_until 30 room_more 'UNSHARED ' "$unshared" && check "$row-taken-back" yes || check "$row-taken-back" no
  wait_until 30 end_told || true
  at_end=$(frames_now)
  repainted_more 30
  check "$row-frames-after-passcode" $(($(frames_now) - at_passcode))
  check "$row-frames-after-end" $(($(frames_now) - at_end))
  repaint_stop
  places "$row-ended"
  check "$row-ended-quit" "$(prop_text shareStatus quitQuestion)"
  shot "$row-ended"
  sources=$(room_lines 'SHARED ')
  share_screen "$row-again" "$4"
  check "$row-again-new-sources" $(($(room_lines 'SHARED ') - sources))
  check "$row-again-room-holds" "$(shown_at_room)"
  stop_share "$row-again"
}

take_back_at_prompt sleep sleep ff0000 00ff00
take_back_at_prompt lock lock 0000ff ffff00
take_back_at_prompt stop stop ff00ff 00ffff

# quit: REST's stop at the prompt, then Ctrl+Q: the question, Quit; the room keeps the share until
# its own end of the session (the take-back could not reach it without the passcode).
at_resumed_prompt quit ff8000
share_stop_over_rest
prompt_after_take_back quit
quit_client quit

claims_room_end
