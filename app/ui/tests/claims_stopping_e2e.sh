#!/usr/bin/env bash
# Quitting, disconnecting and REST's share while the room still has a share the client took back,
# end to end: inside the network namespace the caller made (only loopback up), on a 1920x1080 Xvfb
# with openbox and a tray, the real client against the Base Unit test peer "Test Room" with a
# passcode, the screen repainting 10 times a second. Every row shares the screen and takes it back
# while the room cannot answer yet; the questions before Quit (Ctrl+Q) and Disconnect (the button, or
# the resumed prompt's Cancel) are read whole (kind, title, text, buttons), answered by the keyboard
# and by the pointer; the room's side: its frames, its SHARED/UNSHARED/ENDED WITH SESSION lines, and
# how long after the answer the room ended the session (its own end is what takes the share then).
#  stopping      (argument "stopping")
#    held        the room holds its answer to the take-back ("hold-takeback"): Quit asked (Escape
#                keeps the client), REST's `PUT share "start"` refused with 409 and the room shown
#                nothing new; the room answers: REST's start shares; stopped again with the answer
#                held, Disconnect asked by the keyboard (its Cancel clicked), then clicked and
#                answered by Return.
#    silent-quit, silent-disconnect   the room silent (its traffic dropped, nft) as Stop is clicked:
#                Quit clicked in its question, or Disconnect answered by Return; the room keeps the
#                share until it ends the session.
#  interrupted   (argument "interrupted")
#    resuming-quit, resuming-disconnect   the room silent, Stop clicked, the client notices the loss
#                and resumes with the take-back unsent: both questions read, REST's start refused;
#                Quit answered by Return, or Disconnect clicked in its question.
#    live-resuming-quit, live-resuming-disconnect   without Stop, only the room's control port
#                silent: the session resumed while the share goes on; both questions read; Quit
#                answered by Return, or Disconnect clicked in its question.
#    prompt-quit, prompt-cancel   the room drops the connection, asks for its passcode again, REST's
#                stop at the prompt: Quit clicked in its question; or the prompt's Cancel, asked,
#                Escape goes back to the prompt, its Cancel again and Return disconnects.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_stopping_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> stopping|interrupted
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 mode=$5
passcode=0538
claims_desk "$4" claims-stopping-access-code salt-claims-6317 "$2"

card() { prop_text sessionStateText text; }
activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
dialog_gone() { ! is_visible userDialog; }
# A click on a named item where it shows (a client that did something else meanwhile, such as an
# earlier build that disconnected at once, may not show it): <row>-<name> "not shown" otherwise.
# Clicks and Ctrl+Q note their moment in $answered: a client that acts at once, without asking,
# acted then.
click_shown() { # row name
  answered=$SECONDS
  if shows "$2"; then click "$2"; else check "$1-$2" "not shown"; fi
}
ask_quit() { answered=$SECONDS; activate; xdotool key ctrl+q; } # Ctrl+Q in the window
# Left the question (Escape, or its left button clicked): <row>-left says whether the question
# closed, the client still ran and still had the connection, and what REST's shared source said then.
left_question() { # row escape|click
  if ended "$client_pid" || ! is_visible userDialog; then
    check "$1-left" "no question"
    return
  fi
  if [ "$2" = escape ]; then activate; keys Escape; else click userDialogLeftButton; fi
  wait_until 10 dialog_gone && check "$1-left" "closed, $(state), $(prop_text sharedSource state)" \
    || check "$1-left" "still open"
}
# The answer that quits or disconnects (Return, or its right button clicked) at the moment $answered
# (where no question shows, $answered is the moment of what acted without asking).
answer_question() { # return|click
  ended "$client_pid" || ! is_visible userDialog && return
  answered=$SECONDS
  if [ "$1" = return ]; then activate; keys Return; else click userDialogRightButton; fi
}
# What followed the answer: the client ended (quit) or not connected (disconnect), the room's end of
# the session (<row>-room-end-seconds after the answer), the share left to it, the frames since the
# take-back (or since the session was resumed with the share going).
ended_sessions=0
after_answer() { # row quit|disconnect frames-at-take-back
  local row=$1
  if [ "$2" = quit ]; then
    poll_until 30 ended "$client_pid" && check "$row-ended" yes || check "$row-ended" no
  else
    poll_until 30 eval 'ended "$client_pid" || is_state inactive'
    ended "$client_pid" && check "$row-ended" "quit" || check "$row-ended" "$(state)"
    ended "$client_pid" || places "$row-after"
  fi
  room_end_seconds "$row" "$ended_sessions"
  check "$row-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - ended_before))
  check "$row-frames-after-take-back" $(($(frames_now) - $3))
  ended_sessions=$(room_lines 'SESSION ENDED ')
}
# REST's share asked for: <row>-status (HTTP), <row>-body, <row>-new-sources at the room once it
# would have shown one.
rest_start() { # row
  local status sources
  sources=$(room_lines 'SHARED ')
  status=$(curl -s -o "$work/rest-start.body" -w '%{http_code}' -X PUT --data '"start"' "$rest/share")
  check "$1-status" "$status"
  check "$1-body" "$(tr -d '\n\t' <"$work/rest-start.body")"
  check "$1-state" "$(prop_text sharedSource state)"
  # A share asked for is shown within a few seconds: nothing new meanwhile, and still so.
  poll_until 3 room_more 'SHARED ' "$sources"
  check "$1-new-sources" $(($(room_lines 'SHARED ') - sources))
}
row_ends() { # row
  repaint_stop
  [ -e "$work/client.log" ] && ! ended "$client_pid" && e2e_exit_client
  [ -e "$work/client.log" ] && mv "$work/client.log" "$work/client-$1.log"
}
stopping_now() { # row: the share taken back, the room not answering yet
  wait_until 15 is_share_state stopping && check "$1-stopping" yes || check "$1-stopping" "no ($(shared_source))"
}

stopping_rows() {
  # held: the room hears the take-back and holds its answer.
  row=held
  claims_row_begins "$row" ff0000
  hold_takebacks
  click_stop "$row"
  stopping_now "$row"
  at_stop=$(frames_now)
  places "$row-stopping"
  ask_quit
  dialog_parts "$row-quit"
  left_question "$row-quit" escape
  rest_start "$row-rest"
  repainted_more 20
  check "$row-frames-while-stopping" $(($(frames_now) - at_stop))
  client_has "PUT share \"start\" refused (409)" && check "$row-rest-logged" yes || check "$row-rest-logged" no
  answer_takeback
  wait_until 15 offered shareButton || true
  places "$row-answered"
  at_answer=$(frames_now)
  rest_start "$row-again"
  wait_until 30 is_state sharing || true
  # The screen repaints all along: the room gets frames again.
  poll_until 30 eval '[ "$(frames_now)" -gt "$at_answer" ]' && check "room-$row-again" yes \
    || check "room-$row-again" "no frame"
  # Stopped again, the answer held: Disconnect by the keyboard (Tab to it, Return) asks, its Cancel
  # clicked; clicked, it asks again, and Return answers.
  [ -n "${share_clicked_ms:-}" ] || share_clicked # REST shared: Stop at a person's pace after it
  click_stop "$row-again"
  stopping_now "$row-again"
  at_stop=$(frames_now)
  activate
  tab_to disconnectButton && keys Return || check "$row-disconnect-focus" "$(prop mainView focusedControl)"
  dialog_parts "$row-disconnect"
  left_question "$row-disconnect" click
  click_shown "$row-again" disconnectButton
  dialog_parts "$row-again-disconnect"
  answer_question return
  after_answer "$row-again-disconnect" disconnect "$at_stop"
  row_ends "$row"

  # silent-quit, silent-disconnect: the room silent from just before Stop.
  for how in quit disconnect; do
    row=silent-$how
    claims_row_begins "$row" 00ff00
    room_silent
    at_stop=$(frames_when_still)
    click_stop "$row"
    stopping_now "$row"
    if [ "$how" = quit ]; then
      ask_quit
      dialog_parts "$row"
      answer_question click
    else
      click_shown "$row" disconnectButton
      dialog_parts "$row"
      answer_question return
    fi
    after_answer "$row" "$how" "$at_stop"
    room_heard
    row_ends "$row"
  done
}

interrupted_rows() {
  # resuming-quit, resuming-disconnect: the room silent, Stop, the loss noticed: the session is
  # resumed with the take-back unsent. live-resuming-quit, live-resuming-disconnect: the room's
  # control connection silent while the share goes on, the client notices the loss and resumes with
  # the share going; the room keeps the share's last picture until it ends the session. (With the
  # picture's connection silent too, the share may end about a second after the client noticed the
  # loss, its picture's connection given up first: the phase would not hold while the questions are
  # read.) Both questions read; Quit answered by Return, or Disconnect clicked in its question.
  for row in resuming-quit resuming-disconnect live-resuming-quit live-resuming-disconnect; do
    how=${row##*-}
    if [ "${row%%-*}" = live ]; then
      claims_row_begins "$row" 00ffff
      room_silent 6542
    else
      claims_row_begins "$row" ffff00
      room_silent
      at_stop=$(frames_when_still)
      click_stop "$row"
    fi
    wait_until 40 is_share_state resuming && check "$row-resuming" yes || check "$row-resuming" "no ($(shared_source))"
    [ "${row%%-*}" = live ] && at_stop=$(frames_when_still) # the frames stop as the session is resumed
    check "$row-card" "$(card)"
    if [ "$how" = quit ]; then
      [ "$row" = resuming-quit ] && rest_start "$row-rest"
      click_shown "$row" disconnectButton
      dialog_parts "$row-disconnect"
      left_question "$row-disconnect" escape
      ask_quit
      dialog_parts "$row"
      answer_question return
    else
      ask_quit
      dialog_parts "$row-quit"
      left_question "$row-quit" click
      click_shown "$row" disconnectButton
      dialog_parts "$row"
      answer_question click
    fi
    after_answer "$row" "$how" "$at_stop"
    room_heard
    row_ends "$row"
  done

  # prompt-quit, prompt-cancel: the room asks for its passcode again, REST's stop at the prompt.
  for how in quit cancel; do
    row=prompt-$how
    claims_row_begins "$row" ff00ff
    peer_command drop
    wait_until 60 passcode_asked && check "$row-asked" yes || check "$row-asked" no
    at_stop=$(frames_now)
    curl -s -X PUT --data '"stop"' "$rest/share" >/dev/null
    wait_until 10 is_text passcodeNote text "Test Room asks for its passcode again. Enter it to stop your share there." \
      && check "$row-note" yes || check "$row-note" "$(prop_text passcodeNote text)"
    if [ "$how" = quit ]; then
      ask_quit
      dialog_parts "$row"
      answer_question click
      after_answer "$row" quit "$at_stop"
    else
      click_shown "$row" passcodeCancelButton
      dialog_parts "$row"
      left_question "$row" escape
      passcode_asked && check "$row-prompt-kept" yes || check "$row-prompt-kept" no
      if passcode_asked; then
        activate
        keys Escape # the prompt's Cancel
      fi
      wait_until 10 is_visible userDialog && check "$row-asked-again" yes || check "$row-asked-again" no
      answer_question return
      after_answer "$row" disconnect "$at_stop"
    fi
    row_ends "$row"
  done
}

case $mode in
  stopping) stopping_rows ;;
  interrupted) interrupted_rows ;;
  *) fail "unknown mode $mode" ;;
esac
claims_room_end
