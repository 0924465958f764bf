# The desktop's screen-sharing service hangs: the wlr portal stopped (SIGSTOP; its name stays on the
# bus and nothing of it answers, as when it blocks in its Wayland read); sourced by wayland_e2e.sh
# (mode "hung") with the client connected. Each check prints one "CHECK <row>-<what> <value>" line.
#   before:  a share, Stop, the portal stopped, Share -> within 10 s the card says what the desktop's
#            service does not do, that the room shows nothing and what to do; Share is offered again,
#            REST's shareStatus says it ("unanswered"), the room shows nothing; never "sharing"
#            meanwhile. The portal runs on (SIGCONT) -> within 10 s the card tells that start in the
#            past tense, REST's shareStatus says the service answers; Share shares.
#   during:  the portal stopped right after it answered Start (the cast's first picture) -> within
#            10 s card, header, tray and REST's shareStatus say the room shows the last picture
#            ("stalled"), no new picture reaches the room; Stop acts at once; SIGCONT, Share shares;
#            stopped again while sharing, told again, then it runs on -> the share comes back by
#            itself ("sharing", new pictures); stopped again, told -> Disconnect ends the share and the
#            session at once (connected again, Share shares); stopped again, told -> Quit ends the
#            client at once.
wlr_pid=$(cat "$rig_work/portal-wlr.pid")
portal_stop() { kill -STOP "$wlr_pid"; }
portal_cont() { kill -CONT "$wlr_pid"; }
share_start() { curl -s -X PUT "$rest/share" -d '"start"' >/dev/null; }
sharing_card="You are sharing your screen"
stalled_card="The desktop's screen-sharing service is not answering, so Wayland Room shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."
unanswered_card="The desktop's screen-sharing service is not answering, so Wayland Room shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."
answers_again_card="The desktop's screen-sharing service did not answer, so Wayland Room showed nothing from this computer. It answers again: Share to try again."
said_sharing=0
# Polls (5 times a second, up to `seconds`) until the card is `card`; meanwhile notes whether any
# place said "sharing" (said_sharing). Prints the milliseconds since `since`, or "none".
told_within() { # seconds since card
  local deadline=$((SECONDS + $1)) c
  said_sharing=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    c=$(prop_text sessionStateText text)
    [ "$c" = "$3" ] && { ms_since "$2"; return 0; }
    { [ "$c" = "$sharing_card" ] || [ "$(prop shareStatus state)" = sharing ]; } && said_sharing=1
    nap 0.2
  done
  echo none
}
ms_since() { local now=$EPOCHREALTIME; echo $(((${now/./} - ${1/./}) / 1000)); }
room_count() { grep -c "^$1 " "$work/peer.log"; }
room_shown() {
  echo $(($(room_count SHARED) - $(room_count UNSHARED) - $(grep -c '^TAKEN OFF ' "$work/peer.log") -
    $(grep -c '^ENDED WITH SESSION ' "$work/peer.log")))
}
stalled_places() { # row: what every place says while the service is silent
  check "$1-header" "$(prop_text stateText text)"
  check "$1-tray" "$(prop shareStatus trayToolTip)"
  check "$1-rest-state" "$(prop shareStatus state)"
  check "$1-rest-service" "$(prop shareStatus desktopService)"
}
shares_again() { # row: Share with the portal running again shares, and pictures come
  share_start
  wait_until 60 is_state sharing && check "$1-sharing" yes || check "$1-sharing" "no ($(state))"
  before=$(frames)
  curl -s -X POST "$rest/uiAction/aboutView/open" >/dev/null
  nap 1
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
  poll_until 20 more && check "$1-frames" yes || check "$1-frames" no
}
casts() { grep -c 'the desktop shares a screen' "$work/client.log"; }
casts_more() { [ "$(casts)" -gt "$1" ]; }

# before: the portal stopped between Stop and the next Share.
row=before
share_start
wait_until 60 is_state sharing || fail "the first share did not start"
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the first share did not stop"
portal_stop
asked=$EPOCHREALTIME
share_start
check "$row-told-ms" "$(told_within 30 "$asked" "$unanswered_card")"
check "$row-said-sharing" "$said_sharing"
shot hung-before
check "$row-header" "$(prop_text stateText text)"
check "$row-rest-service" "$(prop shareStatus desktopService)"
check "$row-can-share" "$(prop shareStatus canShare)"
check "$row-state" "$(state)"
poll_until 10 eval '[ "$(room_shown)" = 0 ]'
check "$row-room-shown" "$(room_shown)"
portal_cont
resumed=$EPOCHREALTIME
check "$row-back-card-ms" "$(told_within 30 "$resumed" "$answers_again_card")"
shot hung-before-back
check "$row-back-rest-service" "$(prop shareStatus desktopService)"
shares_again "$row-again"

# during: the portal stopped right after it answered Start.
row=during
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
wait_until 30 is_state "ready to share" || fail "the share did not stop"
casts_before=$(casts)
share_start
poll_until 60 casts_more "$casts_before" || fail "the portal never answered Start"
portal_stop
stopped=$EPOCHREALTIME
check "$row-told-ms" "$(told_within 30 "$stopped" "$stalled_card")"
stalled_places "$row"
shot hung-during
before=$(frames)
curl -s -X POST "$rest/uiAction/aboutView/open" >/dev/null
nap 1
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
nap 2
check "$row-room-new-pictures" "$(($(frames) - before))"
asked=$EPOCHREALTIME
curl -s -X PUT "$rest/share" -d '"stop"' >/dev/null
poll_until 30 eval '[ "$(room_shown)" = 0 ]' && check "$row-stop-ms" "$(ms_since "$asked")" || check "$row-stop-ms" none
wait_until 30 is_state "ready to share" && check "$row-stop-state" "ready to share" || check "$row-stop-state" "$(state)"
check "$row-stop-card" "$(prop_text sessionStateText text)"
portal_cont
shares_again "$row-again"

# back: stopped while sharing, then running on: the share comes back by itself.
row=back
portal_stop
stopped=$EPOCHREALTIME
check "$row-told-ms" "$(told_within 30 "$stopped" "$stalled_card")"
portal_cont
resumed=$EPOCHREALTIME
check "$row-back-ms" "$(told_within 30 "$resumed" "$sharing_card")"
check "$row-rest-state" "$(prop shareStatus state)"
before=$(frames)
curl -s -X POST "$rest/uiAction/aboutView/open" >/dev/null
nap 1
curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
poll_until 20 more && check "$row-frames" yes || check "$row-frames" no

# disconnect: stopped while sharing, told, then Disconnect ends the share and the session at once;
# connected again with the portal running on, Share shares.
row=disconnect
portal_stop
stopped=$EPOCHREALTIME
check "$row-told-ms" "$(told_within 30 "$stopped" "$stalled_card")"
asked=$EPOCHREALTIME
curl -s -X PUT "$rest/disconnect" >/dev/null
poll_until 30 eval '[ "$(room_shown)" = 0 ]' && check "$row-room-ms" "$(ms_since "$asked")" || check "$row-room-ms" none
wait_until 30 is_state inactive && check "$row-state-ms" "$(ms_since "$asked")" || check "$row-state-ms" "none ($(state))"
portal_cont
e2e_connect "not connected again after Disconnect"
shares_again "$row-again"

# quit: stopped while sharing, told, then REST's exit ends the client at once.
row=quit
portal_stop
stopped=$EPOCHREALTIME
check "$row-told-ms" "$(told_within 30 "$stopped" "$stalled_card")"
pid=$client_pid
asked=$EPOCHREALTIME
curl -s -X POST "$rest/exit" >/dev/null
if poll_until 30 ended "$pid"; then check "$row-exit-ms" "$(ms_since "$asked")"; else check "$row-exit-ms" none; kill -KILL "$pid" 2>/dev/null; fi
portal_cont
poll_until 10 eval '[ "$(room_shown)" = 0 ]'
check "$row-room-shown" "$(room_shown)"
