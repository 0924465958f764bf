#!/usr/bin/env bash
# A share the room ended while its resumed prompt waited, end to end: inside the network namespace
# the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client
# against the Base Unit test peer "Test Room" with a passcode, reached by its address 127.0.0.1. The
# room's side: frames decoded on the peer's data-plane file, its SHARED lines balanced against
# UNSHARED and ENDED WITH SESSION, its SESSION lines. In both rows the room drops the connection
# during a share (a blink of its network) and asks for its passcode again, and the room's session
# ends before the passcode resumes it; from the moment the client knows it every place (the card,
# the header, the tray's tooltip, REST's shared source, the prompt's note) says that the room ended
# the share and what the passcode does: it connects again without sharing. The passcode typed then:
# a new session, ready, Share offered, nothing asked of the room; Share then shares anew.
#  window  (argument "window") the room keeps a lost session its resume window, 15 s, as the client
#          counts it: Quit is asked at the prompt and its question left open; nobody answers until
#          the room's "SESSION ENDED <n> resume window over". The open question says the end too.
#  word    (argument "word") the room keeps it 5 s only, which the client cannot know: the passcode
#          typed after that, within the client's count, is answered by the room's refusal of the
#          resume, the room's word.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_window_over_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder> window|word
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 mode=$5
passcode=0472
case $mode in
  window) claims_desk "$4" claims-over-access-code salt-claims-7351 "$2" ;;
  word) claims_desk "$4" claims-over-access-code salt-claims-7351 "$2" --resume-window-ms 5000 ;;
  *) fail "unknown mode $mode" ;;
esac
claims_client "$client"
connect_room

activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
now_ms() { date +%s%3N; }
# REST's shared source tells the share the room ended.
told_ended() { is_share_state ended; }
# <row>-told: how soon after the moment given (ms) every place could read the end.
told_since() { # row ms
  local told_ms
  if poll_until 20 told_ended; then
    told_ms=$(($(now_ms) - $2))
    [ "$told_ms" -le 5000 ] && check "$1-told" "within 5 s" || check "$1-told" "after $told_ms ms"
  else
    check "$1-told" "not within 20 s ($(shared_source))"
  fi
}

row=over-$mode
share_screen "$row-live" ff0000
started=$(sessions_started)
shared_before=$(room_lines 'SHARED ')
over=$(windows_over)
peer_command drop
wait_until 60 passcode_asked && check "$row-asked" yes || check "$row-asked" no
prompt_places "$row-prompt"
shot "$row-prompt"
if [ "$mode" = window ]; then
  # Quit asked at the prompt (Ctrl+Q): the share waits for the passcode. Left open.
  activate
  xdotool key ctrl+q
  question_parts "$row-prompt-question"
  poll_until 40 more_than windows_over "$over" && check "$row-room-ended" yes || check "$row-room-ended" no
  # Told as soon as the client knows it: the room keeps a lost session as long as the client counts.
  told_since "$row" "$(now_ms)"
  wait_until 30 passcode_asked || true
  prompt_places "$row-after"
  question_parts "$row-after-question"
  shot "$row-after"
  # The question left (Escape): the prompt is there as it was.
  activate
  keys Escape
  wait_until 10 eval '! is_visible userDialog' && check "$row-question-left" yes || check "$row-question-left" no
  shot "$row-left"
else
  # The room's window over, the client's not: the passcode typed now resumes nothing, and the room
  # says so (its refusal of the resume), which is told at once.
  poll_until 40 more_than windows_over "$over" && check "$row-room-ended" yes || check "$row-room-ended" no
  type_passcode
  told_since "$row" "$(now_ms)"
  grep -q 'UPServer::onConnectRefused' "$work/client.log" && check "$row-refused" yes || check "$row-refused" no
  wait_until 30 passcode_asked && check "$row-asked-again" yes || check "$row-asked-again" no
  prompt_places "$row-after"
  shot "$row-after"
fi
# The passcode typed: what the prompt said.
type_passcode
wait_until 60 is_state "ready to share" && check "$row-ready" yes || check "$row-ready" "no ($(state))"
places "$row-new"
check "$row-new-dialog" "$(dialog_shown)"
check "$row-new-sessions" $(($(sessions_started) - started))
check "$row-new-shared" $(($(room_lines 'SHARED ') - shared_before))
check "$row-new-shown" "$(shown_at_room)"
shot "$row-new"
# Share shares anew, and Stop takes it back.
share_screen "$row-again" 00ff00
stop_share "$row-stopped"
claims_end
