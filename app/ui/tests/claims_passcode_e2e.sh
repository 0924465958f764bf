#!/usr/bin/env bash
# A resumed session's passcode prompt, end to end: inside the network namespace the caller made
# (only loopback up), on a 1920x1080 Xvfb with openbox and a tray, the real client against the Base
# Unit test peer "Test Room" with a passcode, reached by its address 127.0.0.1 (the room's own name
# is known to no resolver here). The room's side: frames decoded on the peer's data-plane file, its
# SHARED lines balanced against UNSHARED, TAKEN OFF and ENDED WITH SESSION, its SESSION lines. Every
# place: the card, the header, the tray's tooltip, REST's state, shared source and selected screens,
# the controls shown, the quit question, the prompt's own words and the dialogs.
#  wrong    the connection dropped during a share (the client held until the room closed it); at the
#           resumed prompt a wrong passcode (by the keyboard alone): told as wrong, asked again, no
#           dialog; then the right one: the room's session resumes, its share goes on (frames after).
#  late     the room drops the connection during a share (a blink of its network); the resumed
#           prompt promises the share while the room keeps the session, and is left past the room's
#           "SESSION ENDED <n> resume window over": from then on no place promises it, the prompt says
#           that the room ended the session and the share, and the passcode typed (by the pointer)
#           connects as a new session: ready, Share offered, Share shares.
#  outage   the same late prompt after the address was out for about 13 s (the client held until the
#           room closed the connection, as on a laptop whose network stalls).
# Each check prints one "CHECK <name> <value>" line; shots land in <work>/shots.
#
#   claims_passcode_e2e.sh <lumaportal> <baseunit_peer> <window peer> <work folder>
source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/e2e_pause.sh"
source "$(dirname "$0")/e2e_claims.sh"
client=$1 windowpeer=$3
# A leading zero: the client logs counts and durations, never a number with one.
passcode=0815
claims_desk "$4" claims-passcode-access-code salt-claims-2468 "$2"
claims_client "$client"
connect_room

# The passcode where the prompt asks for it: by the keyboard alone (the prompt has the focus when
# it opens), or by the pointer (a click in the field, then on Connect).
type_passcode() { # keyboard|pointer code
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  if [ "$1" = pointer ]; then
    click passcodeField
    xdotool type --delay 60 "$2"
    click passcodeOkButton
  else
    xdotool type --delay 60 "$2"
    keys Return
  fi
  wait_until 30 eval '! passcode_asked' || true
}
# A connection ready to share for what follows, whatever the last row left (a client that failed it
# may show a dialog, a prompt, or still be connecting).
ready_again() {
  is_state "ready to share" && return 0
  is_visible userDialog && click userDialogRightButton
  if passcode_asked; then click passcodeCancelButton
  elif shows cancelConnectButton; then click cancelConnectButton
  elif shows disconnectButton; then click disconnectButton; fi
  wait_disconnected || fail "not disconnected ($(state))"
  is_visible userDialog && click userDialogRightButton
  connect_room
}
# The room's picture, once more: the root painted, the room shows it.
room_goes_on() { # row rrggbb
  paint "$2"
  room_shows "$1" $(hex_rgb "$2")
}

# wrong: a wrong passcode at the resumed prompt, then the right one.
share_screen wrong-live ff0000
drop_connection wrong
wait_until 60 passcode_asked && check wrong-asked yes || check wrong-asked no
prompt_places wrong-prompt
resumed_before=$(room_lines "SESSION RESUMED ")
type_passcode keyboard 9999
asked_again() { passcode_asked && [ -n "$(prop_text passcodeError text)" ]; }
wait_until 60 asked_again && check wrong-asked-again yes || check wrong-asked-again no
prompt_places wrong-again
shot wrong-again
type_passcode keyboard "$passcode"
resumed_more() { [ "$(room_lines "SESSION RESUMED ")" -gt "$resumed_before" ]; }
wait_until 40 resumed_more && check wrong-resumed yes || check wrong-resumed no
wait_until 30 is_state sharing || true
room_goes_on wrong-resumed-live 00ff00
places wrong-resumed
check wrong-resumed-dialog "$(dialog_shown)"
check wrong-sessions "$(sessions_started)"
shot wrong-resumed
stop_share wrong-stopped
check wrong-balance "SHARED $(room_lines 'SHARED ') UNSHARED $(room_lines 'UNSHARED ')"
ready_again

# The late prompt: after the room's blink (late) or a stall of about 13 s (outage), left until the
# room's resume window is over, then answered.
late_prompt() { # row how-the-passcode-is-typed
  local row=$1 started over
  started=$(sessions_started)
  wait_until 60 passcode_asked && check "$row-asked" yes || check "$row-asked" no
  prompt_places "$row-prompt"
  shot "$row-prompt"
  over=$(windows_over)
  poll_until 40 more_than windows_over "$over" && check "$row-room-ended" yes || check "$row-room-ended" no
  # The client leaves the resumed prompt: the room's session is over.
  wait_until 30 eval '[ "$(prop_text sharedSource state)" != passcode ]' || true
  wait_until 30 passcode_asked || true
  prompt_places "$row-after"
  shot "$row-after"
  type_passcode "$2" "$passcode"
  wait_until 60 is_state "ready to share" && check "$row-ready" yes || check "$row-ready" "no ($(state))"
  places "$row-new"
  check "$row-new-dialog" "$(dialog_shown)"
  check "$row-new-toast" "$(toast_shown)"
  check "$row-new-sessions" $(($(sessions_started) - started))
  shot "$row-new"
  ready_again
}

# late: the room drops the connection; the passcode typed by the pointer.
share_screen late-live 0000ff
peer_command drop
late_prompt late pointer
share_screen late-again ff00ff
room_goes_on late-again-live 00ff00
stop_share late-stopped

# outage: the client held until the room closed the connection (about 13 s); by the keyboard.
share_screen outage-live 00ffff
drop_connection outage
late_prompt outage keyboard
share_screen outage-again ffff00
room_goes_on outage-again-live ff8000
stop_share outage-stopped

claims_end
