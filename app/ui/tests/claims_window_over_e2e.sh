#!/usr/bin/env bash
# A share the room ended while its resumed prompt waited, end to end: inside the network namespace
# the caller made (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client
# against the Base Unit test peer "Test Room" with a passcode and its own resume window (15 s),
# reached by its address 127.0.0.1. The room's side: frames decoded on the peer's data-plane file,
# its SHARED lines balanced against UNSHARED and ENDED WITH SESSION, its SESSION lines.
#  over   the room drops the connection during a share (a blink of its network) and asks for its
#         passcode again; Quit is asked at the prompt and its question left open; nobody answers
#         until the room's "SESSION ENDED <n> resume window over". From then on every place (the
#         card, the header, the tray's tooltip, REST's shared source, the prompt's note, the open
#         question) says that the room ended the share and what the passcode does: it connects again
#         without sharing. The question left, the passcode typed: a new session, ready, Share
#         offered, nothing asked of the room; Share then shares anew.
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_window_over_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1
passcode=0472
claims_desk "$4" claims-over-access-code salt-claims-7351 "$2"
claims_client "$client"
connect_room

activate() { xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true; }
now_ms() { date +%s%3N; }
# REST's shared source tells the share the room ended.
told_ended() { is_share_state ended; }

share_screen over-live ff0000
started=$(sessions_started)
peer_command drop
wait_until 60 passcode_asked && check over-asked yes || check over-asked no
prompt_places over-prompt
shot over-prompt
# Quit asked at the prompt (Ctrl+Q): the share waits for the passcode. Left open.
activate
xdotool key ctrl+q
question_parts over-prompt-question
over=$(windows_over)
shared_before=$(room_lines 'SHARED ')
poll_until 40 more_than windows_over "$over" && check over-room-ended yes || check over-room-ended no
ended_ms=$(now_ms)
# Told as soon as the client knows it: the room keeps a lost session as long as the client counts.
if poll_until 20 told_ended; then
  told_ms=$(($(now_ms) - ended_ms))
  [ "$told_ms" -le 5000 ] && check over-told "within 5 s" || check over-told "after $told_ms ms"
else
  check over-told "not within 20 s ($(shared_source))"
fi
wait_until 30 passcode_asked || true
prompt_places over-after
question_parts over-after-question
shot over-after
# The question left (Escape), the passcode typed: what the prompt said.
activate
keys Escape
wait_until 10 eval '! is_visible userDialog' && check over-question-left yes || check over-question-left no
shot over-left
type_passcode
wait_until 60 is_state "ready to share" && check over-ready yes || check over-ready "no ($(state))"
places over-new
check over-new-dialog "$(dialog_shown)"
check over-new-sessions $(($(sessions_started) - started))
check over-new-shared $(($(room_lines 'SHARED ') - shared_before))
check over-new-shown "$(shown_at_room)"
shot over-new
# Share shares anew, and Stop takes it back.
share_screen over-again 00ff00
stop_share over-stopped
claims_end
