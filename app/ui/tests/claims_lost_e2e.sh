#!/usr/bin/env bash
# A share whose network goes away, end to end: inside the network namespace the caller made (only
# loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the Base Unit
# test peer "Test Room", the screen repainting 10 times a second. The room's picture port (6545), its
# control port (6542) or both go silent (every packet dropped, nft) while the screen is shared; every
# place is sampled about 4 times a second through the row, the room's log read right after each
# sample, so that a sample that tells the share ended (or offers Share) while the room still shows it
# is caught, and the order of the room's end of the session and the client's lost-connection dialog.
#  order   (argument "order")
#    1     the picture port silent first, the control port 5 s later: every place through the
#          resumed session to the lost-connection dialog. The client tells each silence about 12 s
#          after it begins (a second or more later on a busy machine): 5 s apart, the picture's loss
#          is told first and its take-back goes into the silence (1.5 s apart, a busy machine told
#          the control port's first now and then).
#    4     only the picture port silent: the room answers the take-back; "ended" only after its
#          UNSHARED; the room heard again, Share shares (its frames decoded).
#    4-held   as 4, the room holding its answer to the take-back ("hold-takeback"): every place while
#          the share is being stopped, Disconnect asked and left (Escape); the room answers: ended.
#    5     the control port silent first, the picture port 1.5 s later: Ctrl+Q at every moment asks
#          (Escape keeps the client), to the lost-connection dialog.
#  quit    (argument "quit")
#    2     as 1 (5 s apart), Ctrl+Q once the share is being stopped (or resumed): the question read
#          whole, Quit clicked; the client ends, the room's end timed from the answer.
#    3     both ports at once, Ctrl+Q 3 s later: "Stop sharing and quit?", Quit clicked; the room does
#          not answer the take-back: the question again, read whole, Return; the room's end timed.
#    3-cancel   as 3, the second question's Cancel: the client stays; Ctrl+Q again, Quit.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_lost_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> order|quit
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 mode=$5
claims_desk "$4" claims-lost-access-code salt-claims-4471 "$2"

# Between the picture port's silence and the control port's in rows 1 and 2: within the ~12 s the
# client takes to tell the first, far enough from it that the order holds on a busy machine.
ports_apart=5
activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
dialog_gone() { ! dialog_up; }
# Milliseconds since the row's silence began ($silenced_us, bash's microsecond clock).
since_silence() { local now=${EPOCHREALTIME/./}; echo $(((now - silenced_us) / 1000)); }
silence() { # [ports]: the room silent (as room_silent); the first silence of a row starts its clock
  room_silent "$@"
  [ -n "${silenced_us:-}" ] || silenced_us=${EPOCHREALTIME/./}
}

# One ask of a property, no retry (a sample that got no answer is left out): $v.
sample() { fetch "uiObject/$1/$2"; value_in "$body" "$2"; } # object property
dialog_up() { sample userDialog visible; [ "$v" = true ]; } # one ask: a dialog shows
# The value of the property in an answer of uiObject/<object>/<property> (a text without its quotes): $v.
value_in() { # body property
  v=""
  [[ $1 =~ \"$2\":\"?(([^\"\\]|\\.)*)\"?\} ]] && v=${BASH_REMATCH[1]}
  return 0
}
# Reads every place once, at one moment (the card, the header, REST's shared source, canShare, Share
# offered, the dialog that shows: one ask of the whole window, no retry; a sample without an answer
# has every place empty), then the room's side (the sources it shows, its ENDED WITH SESSION and
# UNSHARED lines, one pass over its log): s_* and r_*.
sample_all() {
  local w
  fetch uiObject/root/all
  is_query_error "$body" && window_snapshot="" || window_snapshot=$body
  mapfile -d '' -t w < <(window_values sessionStateText text stateText text sharedSource state shareStatus canShare \
    shareButton visible shareButton pressable userDialog visible userDialog kind userDialogText text)
  s_card=${w[0]:-} s_header=${w[1]:-} s_source=${w[2]:-} s_can=${w[3]:-}
  s_share=no
  [ "${w[4]:-}" = true ] && [ "${w[5]:-}" != false ] && s_share=yes
  s_dialog=""
  [ "${w[6]:-}" = true ] && s_dialog="${w[7]:-}: ${w[8]:-}"
  read -r r_shown r_ended r_unshared < <(awk '/^SHARED /{s[$2]++}
    /^UNSHARED /{u++} /^ENDED WITH SESSION /{e++}
    /^(UNSHARED|ENDED WITH SESSION) /{id=$1=="ENDED"?$4:$2; if (s[id]>0) s[id]--}
    /^TAKEN OFF /{if (s[$3]>0) s[$3]--} END{t=0; for (i in s) t+=s[i]; print t, e+0, u+0}' "$work/peer.log")
}

# Samples every place until the command succeeds (within the deadline), the room's log read after
# each sample:
#   <row>-cards, -headers, -source-states, -dialogs   what each said, in order and once
#   <row>-claims-while-shown   what said the share was over while the room still showed it (Share
#              offered, canShare, REST's "ended", the header "Connected"), "none" when nothing did
#   <row>-ended-before-unshared  REST said "ended" before the room's UNSHARED of the share: yes/no
#   <row>-lost-before-room-end   the lost-connection dialog showed before the room's ENDED WITH
#              SESSION: yes/no (no dialog: no)
#   <row>-timeline   milliseconds from the silence to the first stopping, resuming, ended, the room's
#              UNSHARED and ENDED WITH SESSION, and the lost-connection dialog (for the report)
# With probe=yes it also asks Quit (Ctrl+Q) about every 2 s while the room shows the share and no
# dialog shows, reads the question and leaves it (Escape): <row>-questions (each "<title>: <text>",
# in order and once), <row>-unasked (the probes that showed no question: "none", or the states then),
# <row>-quit-at-once (yes when a Ctrl+Q ended the client).
watch_lost() { # row seconds command...
  local row=$1 stop=$((SECONDS + $2)) cap
  cap=$(wait_cap "$2")
  shift 2
  local cards=() headers=() sources=() dialogs=() claims=() questions=() unasked=()
  local ended0 unshared0 lost_early=no ended_early=no quit_now=no t_stopping="" t_resuming="" t_ended=""
  local t_unshared="" t_room_end="" t_lost="" next_probe=$((SECONDS + 1)) title samples=0 probes=0 from
  from=$(since_silence)
  sample_all
  ended0=$r_ended unshared0=$r_unshared
  while [ $SECONDS -lt $stop ] && [ $SECONDS -lt "$cap" ]; do
    "$@" && break
    ended "$client_pid" && break
    sample_all
    samples=$((samples + 1))
    append_changed cards "$s_card"
    append_changed headers "$s_header"
    append_changed sources "$s_source"
    append_changed dialogs "${s_dialog:-none}"
    if [ "$r_shown" -gt 0 ]; then
      [ "$s_share" = yes ] && claims+=(Share)
      [ "$s_can" = true ] && claims+=(canShare)
      [ "$s_source" = ended ] && claims+=(ended)
      [ "$s_header" = Connected ] && claims+=(Connected)
    fi
    [ "$s_source" = ended ] && [ "$r_unshared" = "$unshared0" ] && ended_early=yes
    [[ $s_dialog == baseUnitConnectionLost* ]] && [ "$r_ended" = "$ended0" ] && lost_early=yes
    [ -z "$t_stopping" ] && [ "$s_source" = stopping ] && t_stopping=$(since_silence)
    [ -z "$t_resuming" ] && [ "$s_source" = resuming ] && t_resuming=$(since_silence)
    [ -z "$t_ended" ] && [ "$s_source" = ended ] && t_ended=$(since_silence)
    [ -z "$t_unshared" ] && [ "$r_unshared" != "$unshared0" ] && t_unshared=$(since_silence)
    [ -z "$t_room_end" ] && [ "$r_ended" != "$ended0" ] && t_room_end=$(since_silence)
    [ -z "$t_lost" ] && [[ $s_dialog == baseUnitConnectionLost* ]] && t_lost=$(since_silence)
    if [ "${probe:-no}" = yes ] && [ $SECONDS -ge $next_probe ] && [ -z "$s_dialog" ] && [ "$r_shown" -gt 0 ]; then
      probes=$((probes + 1))
      activate
      xdotool key ctrl+q
      poll_until 5 eval 'ended "$client_pid" || dialog_up'
      if ended "$client_pid"; then
        quit_now=yes
        break
      elif dialog_up && [ "$(prop userDialog kind)" = quitWhileSharing ]; then
        # Title and text follow the phase while the question is open: read as one (the title the
        # same before and after the text), not one of each phase.
        local t_before text
        for _ in 1 2 3 4 5; do
          t_before=$(prop_text userDialogTitle text)
          text=$(prop_text userDialogText text)
          title=$(prop_text userDialogTitle text)
          [ "$t_before" = "$title" ] && break
        done
        append_changed questions "$title: $text"
        activate
        keys_now Escape # the person's own question takes keys at once
        wait_until 10 dialog_gone || fail "$row: Escape did not close the quit question"
      elif ! dialog_up; then
        unasked+=("$(state), $s_source")
      fi
      next_probe=$((SECONDS + 2))
    fi
    nap 0.2 # about 4 samples a second, however quickly the window answers
  done
  check "$row-cards" "$(joined "${cards[@]}")"
  check "$row-headers" "$(joined "${headers[@]}")"
  check "$row-source-states" "$(joined "${sources[@]}")"
  check "$row-dialogs" "$(joined "${dialogs[@]}")"
  local words
  words=$(printf '%s\n' "${claims[@]}" | sort -u | grep . | tr '\n' ' ' | sed 's/ $//')
  check "$row-claims-while-shown" "${words:-none}"
  check "$row-ended-before-unshared" "$ended_early"
  check "$row-lost-before-room-end" "$lost_early"
  check "$row-timeline" "stopping ${t_stopping:--} resuming ${t_resuming:--} ended ${t_ended:--} unshared ${t_unshared:--} room-end ${t_room_end:--} lost ${t_lost:--}; $samples samples in $(($(since_silence) - from)) ms"
  if [ "${probe:-no}" = yes ]; then
    check "$row-questions" "$(joined "${questions[@]}")"
    check "$row-unasked" "$(joined "${unasked[@]}")"
    check "$row-quit-at-once" "$quit_now"
    check "$row-probes" "$probes"
  fi
}
lost_shown() { [[ $s_dialog == baseUnitConnectionLost* ]]; } # in the last sample

row_begins() { silenced_us=""; claims_row_begins "$@"; } # row rrggbb; the row's clock not started
row_ends() { # row
  repaint_stop
  room_heard 2>/dev/null || true
  [ -e "$work/client.log" ] && ! ended "$client_pid" && e2e_exit_client
  [ -e "$work/client.log" ] && mv "$work/client.log" "$work/client-$1.log"
  room_settles "$1-after"
}
# After the lost-connection dialog: it is answered, the client is not connected, and the room took
# the share with its end of the session (<row>-left-to-room).
lost_told() { # row
  check "$1-lost" "$(dialog_shown)"
  dialog_up && click userDialogRightButton
  wait_until 10 dialog_gone || true
  places "$1-after"
  check "$1-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - ended_before))
}
# The client asked to quit ends: <row>-ended, the room's end of the session within 60 s of the
# answer ($answered, <row>-room-end-seconds), the share left to it.
quit_answered() { # row
  poll_until 30 ended "$client_pid" && check "$1-ended" yes || check "$1-ended" no
  room_end_seconds "$1" "$sessions_before"
  check "$1-left-to-room" $(($(room_lines 'ENDED WITH SESSION ') - ended_before))
}

# How the client took the Quit answered after line <from> of its log, by its own lines: "asked again"
# (the share going was taken back, the room did not answer within the client's wait), or "quit at
# once while <phase>" (its exit with no second question; the phase is the one it logged as the Quit
# was answered: "stopping" or "resuming" where it had taken the share back itself before the press,
# as it does once the share's picture no longer reaches the room, and the question said that the
# room may keep the share), or "neither".
quit_answer_how() { # from-line
  local since phase
  since=$(tail -n +"$(($1 + 1))" "$work/client.log")
  phase=$(sed -n 's/.*\[ShareStatus\] Quit answered while the share is //p' <<<"$since" | head -n1)
  if grep -q "has not answered the take-back within" <<<"$since"; then
    echo "asked again"
  elif grep -q "mpOnExitFromApplication\] The application will exit now" <<<"$since"; then
    echo "quit at once while ${phase:-unknown}"
  else
    echo neither
  fi
}

order_rows() {
  # 1: the picture port first, the control port 5 s later.
  row=1
  row_begins "$row" ff0000
  silence 6545
  nap "$ports_apart"
  silence 6542
  watch_lost "$row" 60 lost_shown
  lost_told "$row"
  row_ends "$row"

  # 4: only the picture port: the room answers the take-back.
  row=4
  row_begins "$row" 00ff00
  silence 6545
  watch_lost "$row" 40 eval '[ "$s_source" = ended ] || [ "$s_share" = yes ]'
  places "$row-ended"
  room_heard
  repaint_stop
  share_screen "$row-again" 0000ff
  places "$row-again"
  repaint_start
  stop_share "$row-again"
  row_ends "$row"

  # 4-held: as 4, the room holding its answer to the take-back: every place while it is being
  # stopped, Disconnect asked (Escape keeps the client); the room answers: ended.
  row=4-held
  row_begins "$row" ffffff
  hold_takebacks
  silence 6545
  watch_lost "$row" 40 eval '[ "$s_source" = stopping ] || [ "$s_source" = ended ] || [ "$s_share" = yes ]'
  places "$row-stopping"
  click disconnectButton
  dialog_parts "$row-disconnect"
  if dialog_up; then
    activate
    keys Escape
    wait_until 10 dialog_gone && check "$row-left" "closed, $(state), $(prop_text sharedSource state)" \
      || check "$row-left" "still open"
  fi
  if is_state inactive; then
    check "$row-answered-card" "not connected" # Disconnect disconnected without asking
  else
    answer_takeback
    wait_until 15 is_share_state ended || true
    places "$row-answered"
  fi
  row_ends "$row"

  # 5: the control port first, the picture port 1.5 s later; Quit asked at every moment.
  row=5
  row_begins "$row" 00ffff
  silence 6542
  nap 1.5
  silence 6545
  probe=yes watch_lost "$row" 60 lost_shown
  ended "$client_pid" || lost_told "$row"
  row_ends "$row"
}

quit_rows() {
  # 2: as 1, Quit once the client takes the share back or resumes the session.
  row=2
  row_begins "$row" ffff00
  silence 6545
  nap "$ports_apart"
  silence 6542
  watch_lost "$row" 40 eval '[ "$s_source" = stopping ] || [ "$s_source" = resuming ]'
  ask_at=$(since_silence)
  check "$row-asked-at" "$s_source"
  answered=$SECONDS
  activate
  xdotool key ctrl+q
  dialog_parts "$row-quit"
  if dialog_up; then
    answered=$SECONDS
    click userDialogRightButton
  fi
  quit_answered "$row"
  check "$row-timeline-quit" "asked $ask_at"
  row_ends "$row"

  # 3, 3-cancel: both ports at once, Ctrl+Q 3 s later, Quit; asked again as the room does not answer.
  for row in 3 3-cancel; do
    row_begins "$row" ff00ff
    silence
    nap 3
    answered=$SECONDS
    activate
    xdotool key ctrl+q
    dialog_parts "$row-first"
    first_at=$(since_silence)
    from=$(told_from)
    dialog_up && click userDialogRightButton
    poll_until 5 eval 'ended "$client_pid" || dialog_gone'
    poll_until 15 eval 'ended "$client_pid" || dialog_up'
    check "$row-again-after" "$(($(since_silence) - first_at)) ms"
    check "$row-quit-answered" "$(quit_answer_how "$from")"
    dialog_parts "$row-again"
    if [ "$row" = 3 ]; then
      answered=$SECONDS
      if ! ended "$client_pid" && dialog_up; then activate; keys Return; fi
    else
      if ! ended "$client_pid" && dialog_up; then
        click userDialogLeftButton
        wait_until 10 dialog_gone && check "$row-left" "closed, $(state), $(prop_text sharedSource state)" \
          || check "$row-left" "still open"
        nap 1
        answered=$SECONDS
        activate
        xdotool key ctrl+q
        dialog_parts "$row-third"
        answered=$SECONDS
        dialog_up && click userDialogRightButton
      else
        check "$row-left" "no question"
      fi
    fi
    quit_answered "$row"
    row_ends "$row"
  done
}

case $mode in
  order) order_rows ;;
  quit) quit_rows ;;
  *) fail "unknown mode $mode" ;;
esac
claims_room_end
