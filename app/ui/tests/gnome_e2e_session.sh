# WirePlumber, PipeWire's session manager, ended (SIGKILL) while the screen is shared, as a crash
# ends it; sourced by gnome_e2e.sh (mode "session"), never run. PipeWire removes the links it made,
# the room gets nothing: within 10 s every place says the room shows the last picture, and 12 s after
# the kill none says "sharing" while the room got nothing for 4 s. WirePlumber started again as the
# person's session starts it: the share is back by itself (new pictures at the room) or still told.
# A pattern window moving ten times a second keeps the screen changing, so that a live share sends
# pictures all along.
sharing_card="You are sharing your screen"
stalled_card="The desktop's screen-sharing service is not answering, so GNOME Room shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."
source "$(dirname "$0")/e2e_stall.sh"
windows moving pattern "Moving pattern" 900 420 240 160 animate 10
start_client
answer session-first share
share_start
answered session-first
wait_until 60 is_state sharing || fail "the first share did not start"
room_grows 30 || fail "the room gets no pictures of the moving pattern"
session_manager_killed session "$rig_work/wireplumber.pid"
share_stop
e2e_exit_client
