# The room drops the connection while the desktop's dialog waits; sourced by gnome_e2e.sh (mode
# "resume"), never run. The room asks for its passcode again at the resume. The capture's stop
# withdraws the dialog meanwhile (and GNOME's back end ends with it): the card at the passcode says
# the dialog asks again (before: "Enter it to go on sharing." as if the share waited); the passcode
# entered, the dialog comes again (asked again while the bus starts the back end anew), and the
# person's choice there shares.
peer_command() { printf '%s\n' "$1" >>"$work/commands"; }
dialog_count_above() { [ "$(dialogs)" -gt "$1" ]; }
person() { XDG_RUNTIME_DIR=$rig_runtime /usr/bin/python3 "$src/tests/support/gnome/dialog.py" "$@"; }
told() { grep -c '\[UIController::onContentSourceEvent\] the shared source is' "$work/client.log"; }
start_client_with_passcode
n=$(dialogs)
share_start
poll_until 60 dialog_count_above "$n" && check resume-dialog-shown yes || check resume-dialog-shown no
peer_command drop
wait_until 60 passcode_asked && check resume-passcode-asked yes || check resume-passcode-asked no
check resume-card "$(prop_text sessionStateText text)"
person gone --seconds 5 >/dev/null 2>&1 && check resume-dialog-while-asked gone || check resume-dialog-while-asked open
n=$(dialogs)
# The person enters the passcode, then answers the dialog that comes again.
answer resume-again share
submit_passcode
answered resume-again
check resume-dialog-again "$(($(dialogs) - n))"
wait_until 60 is_state sharing && check resume-sharing yes || check resume-sharing "no ($(state))"
before=0
poll_until 30 more && check resume-frames yes || check resume-frames no
check resume-told "$(told)"
share_stop
e2e_exit_client
