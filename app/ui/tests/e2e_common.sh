# The set-up every end-to-end script of the window shares; sourced, never run. The caller made a
# network namespace of its own (only loopback comes up). Each script:
#   source "$(dirname "$0")/e2e_common.sh"
#   e2e_home <work> <REST access code> <salt> <LARGE|MINI>   a private home with both setting stores
#   e2e_xvfb; e2e_openbox; e2e_trayer                        the desktop (1920x1080)
#   e2e_peer <peer arguments>...                             the Base Unit test peer on 127.0.0.1:6542
#   e2e_client <program> <arguments>...                      the client; its output in <work>/client.log
#   e2e_window_desk <work> <code> <salt> <ui> <room> <peer>  the window road's set-up in one: home,
#                                                            Xvfb, openbox, the root yellow, and the
#                                                            peer, its video in <work>/received.h264
# and then asks the client over the local REST API with the helpers below. Every process started
# here is ended when the script exits, also when the script is ended by SIGTERM (the test program
# that ran it ended). Every wait ends on its condition; its deadline is long enough for a busy
# machine, where starting a program alone can take tens of seconds.
set -u
rest=http://127.0.0.1:4003/v1.0
# Every REST action ends within a minute (a caller's own --max-time comes later and wins): a client
# that stopped answering fails the check, not the run.
curl() { command curl --max-time 60 "$@"; }
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
pids=()
source "$src/tests/support/own_child.sh"
e2e_cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    # A process held (SIGSTOP) takes the signal only once it runs again.
    own_child "${pids[$i]}" && kill "${pids[$i]}" 2>/dev/null && kill -CONT "${pids[$i]}" 2>/dev/null
  done
  wait 2>/dev/null
}
trap e2e_cleanup EXIT
trap 'exit 143' TERM
fail() { echo "FAIL $*"; exit 1; }
check() { echo "CHECK $1 $2"; }
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }

# work code salt ui: the folders, the installer store (REST access code, the test CA for the Base Unit
# and the room dock) and the user store (UIVersion); exports the environment that points there.
# Scripts append further deployment values to "$installer_store".
e2e_home() {
  work=$1
  code=$2
  ip link set lo up
  mkdir -p "$work/run" "$work/config/Velto" "$work/data" "$work/etc/Velto" "$work/tmp" "$work/shots"
  chmod 700 "$work/run"
  installer_store="$work/etc/Velto/Lumaportal Installer.conf"
  {
    printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$3" "$(sha3 "$2")" "$(sha3 "$3")"
    printf 'BaseUnitCACertificate=%s\nRoomDockChainCertificate=%s\n' "$src/tests/pki/ca.pem" "$src/tests/pki/ca.pem"
  } >"$installer_store"
  printf '[General]\nUIVersion=%s\n' "$4" >"$work/config/Velto/Lumaportal Client.conf"
  export HOME="$work" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/etc" \
    XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
}

# Xvfb servers starting side by side can spoil each other's compiled keymap ("XKB: Failed to
# compile keymap") and end at once: such a start (or one not ready within a minute) is made again,
# up to three times.
e2e_xvfb() {
  local attempt xvfb
  for attempt in 1 2 3; do
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    poll_until 60 xvfb_settled "$xvfb"
    test -s "$work/display" && kill -0 "$xvfb" 2>/dev/null && break
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    echo "Xvfb ended before it was ready (attempt $attempt): $(cat "$work/xvfb.log")" >&2
  done
  pids+=($xvfb)
  test -s "$work/display" && kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
}

# openbox names itself the window manager (what wmctrl -m reads) before it has loaded its theme
# (fonts: seconds on a new machine whose font caches are cold) and set up its desktops; a window
# mapped in between stays unmapped for good, its map request lost. So the desktop is ready once the
# root window carries what openbox sets last: its theme, the work area and the (empty) client list.
openbox_ready() {
  quietly wmctrl -m && [ "$(xprop -root _OB_THEME _NET_WORKAREA _NET_CLIENT_LIST 2>/dev/null | grep -c '^_[A-Z_]*(')" = 3 ]
}
e2e_openbox() {
  openbox >"$work/openbox.log" 2>&1 &
  local openbox=$!
  pids+=($openbox)
  poll_until 120 started "$openbox" "$work/openbox.log" openbox_ready ||
    fail "openbox did not start: $(xprop -root 2>&1 | grep -c .) root properties; openbox.log: $(cat "$work/openbox.log")"
}

# Sets $tray to the tray's window: the first of trayer's windows that shows (its map state, asked of
# each window by class; a search that an X error spoils, such as a window gone meanwhile, is asked
# again). On a busy two-core machine starting trayer alone can take tens of seconds.
tray_found() {
  local w
  tray=""
  for w in $(xdotool search --class trayer 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' && { tray=$w; return 0; }
  done
  return 1
}
# What trayer left on the screen, for a failure's message.
trayer_windows() {
  local w
  for w in $(xdotool search --class trayer 2>/dev/null); do
    printf '%s %s; ' "$w" "$(xwininfo -id "$w" 2>/dev/null | sed -n 's/.*Map State: //p')"
  done
}
e2e_trayer() {
  trayer --edge top --align right --widthtype request --height 32 --SetDockType true --transparent false \
    --tint 0x203040 >"$work/trayer.log" 2>&1 &
  local trayer=$!
  pids+=($trayer)
  tray=""
  poll_until 120 started "$trayer" "$work/trayer.log" tray_found ||
    fail "trayer did not start: its windows: $(trayer_windows) trayer.log: $(cat "$work/trayer.log") openbox.log: $(cat "$work/openbox.log")"
}

# work code salt ui room peer: the home, the desktop with the root painted yellow, and the Base Unit
# test peer (program `peer`) named `room`, the video it receives in "$work/received.h264".
e2e_window_desk() {
  e2e_home "$1" "$2" "$3" "$4"
  e2e_xvfb
  e2e_openbox
  xsetroot -solid '#ffff00'
  e2e_peer "$6" --address 127.0.0.1 --port 6542 --room "$5" --data-plane "$work/received.h264"
}

e2e_peer() {
  "$@" >"$work/peer.log" 2>&1 &
  local peer=$!
  pids+=($peer)
  poll_until 60 started "$peer" "$work/peer.log" grep -q "^PORT 6542" "$work/peer.log" || fail "the peer did not listen"
}

# Sets $client_pid.
e2e_client() {
  "$@" >"$work/client.log" 2>&1 &
  client_pid=$!
  pids+=($client_pid)
}

# Starts the client (the arguments: its program and options) and closes the About view it opens
# with; the script fails when its REST API does not answer within 60 s.
e2e_start_client() {
  e2e_client "$@"
  wait_until 60 is_state inactive || fail "REST never answered"
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null
}

# Connects to the test peer on loopback over REST; the script fails (with the sentence given, or "not
# connected") when the client is not ready to share within 60 s.
e2e_connect() { # [failure]
  curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
  wait_until 60 is_state "ready to share" || fail "${1:-not connected}"
}

# Ends the client through REST and waits up to 60 s for it to end (a client started next needs the
# REST port and the single-instance lock this one holds); the script fails when it does not end.
e2e_exit_client() {
  curl -s -X POST "$rest/exit" >/dev/null
  poll_until 60 ended "$client_pid" || fail "the client did not exit"
}

# The polls below run hundreds of times a run, so they start no program: starting curl costs tens
# of milliseconds of CPU, which on a two-core machine added up to more than the client's own. A GET
# goes over bash's /dev/tcp (the server answers with Content-Length and closes); the actions and the
# checks of what the REST API itself answers keep using curl.
rest_address=${rest#http://}
rest_address=${rest_address%%/*}
rest_base=/${rest#http://*/}
# fetch route: the answer's body in $body (empty when nothing answered within 5 s).
fetch() {
  local LC_ALL=C line length=0 fd
  body=""
  { exec {fd}<>"/dev/tcp/${rest_address%:*}/${rest_address#*:}"; } 2>/dev/null || return 0
  printf 'GET %s/%s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' "$rest_base" "$1" "$rest_address" >&"$fd"
  while IFS= read -r -t 5 -u "$fd" line; do
    line=${line%$'\r'}
    [ -z "$line" ] && break
    case ${line,,} in content-length:*) length=${line#*:} length=${length//[!0-9]/} ;; esac
  done
  [ "${length:-0}" -gt 0 ] && IFS= read -r -d '' -N "$length" -t 5 -u "$fd" body
  exec {fd}>&-
  return 0
}
get() { fetch "$1"; printf '%s' "$body"; }
# nap seconds: a sleep without a program (a read that times out on a pipe nobody writes to).
exec {nap_fd}<> <(:)
nap() { read -r -t "$1" -u "$nap_fd" _ || true; }
# A busy client may not answer a poll at once: each query asks again for up to 15 s (75 times, and
# for no more than 30 s of the clock when a client that does not answer makes each ask wait 5 s).
answer() { # route sed-expression
  local value="" i stop=$((SECONDS + 30))
  for ((i = 0; i < 75 && SECONDS < stop; i++)); do
    value=$(get "$1" | sed -n "$2")
    [ -n "$value" ] && break
    nap 0.2
  done
  echo "$value"
}
# The same with a bash regular expression whose first group is the value.
answer_match() { # route regex
  local i stop=$((SECONDS + 30))
  for ((i = 0; i < 75 && SECONDS < stop; i++)); do
    fetch "$1"
    [[ $body =~ $2 ]] && { echo "${BASH_REMATCH[1]}"; return 0; }
    nap 0.2
  done
  echo ""
}
whole() { answer_match "$1" '(.+)' | tr -d '[:space:]'; }
state() { answer_match clientState '"clientState" : "(.*)"'; }
# A property of a named QML object: booleans and numbers bare, texts without their quotes.
prop() { answer_match "uiObject/$1/$2" "\"$2\":\"?([^\"]*)\"?}"; }
visible() { answer_match "uiObject/$1/visible" '"visible":(true|false)'; }
# The same as prop for any text, quotes and other JSON escapes in it undone; "" where the window
# lacks the object or the property, or no client answers. Asked again while the client answers only
# that the query did not run (busy with another one, as a sampler beside the row makes it).
prop_text() {
  local i stop=$((SECONDS + 30))
  for ((i = 0; i < 75 && SECONDS < stop; i++)); do
    fetch "uiObject/$1/$2"
    is_query_error "$body" || break
    nap 0.2
  done
  local value=${body#\{\"$2\":}
  if [ "$value" != "$body" ] && [[ $value == *\} ]] && json_plain "${value%\}}"; then
    return 0
  fi
  printf '%s' "$body" | /usr/bin/python3 -c 'import json, sys
value = json.load(sys.stdin).get(sys.argv[1], "")
print(value if isinstance(value, str) else json.dumps(value))' "$2" 2>/dev/null
}
# A JSON value as prop_text prints it, without a program: a string's text (the client's compact JSON
# escapes only quotes, backslashes and control characters), true, false, null or a whole number;
# returns 1 for anything else (a \u escape, a fraction, a list), which python then reads.
json_plain() { # value
  local s=$1
  if [[ $s =~ ^(true|false|null|-?[0-9]+)$ ]]; then
    printf '%s\n' "$s"
    return 0
  fi
  [[ ${#s} -ge 2 && $s == \"*\" && $s != *\\u* ]] || return 1
  s=${s:1:${#s}-2}
  s=${s//\\\\/$'\x01'}
  s=${s//\\\"/\"}
  s=${s//\\\//\/}
  s=${s//\\n/$'\n'}
  s=${s//\\t/$'\t'}
  s=${s//\\r/$'\r'}
  s=${s//\\b/$'\b'}
  s=${s//\\f/$'\f'}
  s=${s//$'\x01'/\\}
  printf '%s\n' "$s"
}
# An answer that tells the query did not run (busy with another, timed out, failed), not that the
# window lacks the object.
is_query_error() { [[ $1 == '{"Error":"'* ]] && [[ $1 != '{"Error":"NOT FOUND OBJECT"}'* ]]; }
# Many properties read at one moment: read_window takes the whole window at once (REST's
# uiObject/root/all, asked again while no answer or a query error comes, as answer does) into
# $window_snapshot; window_values prints the
# given objects' properties from it, each as prop_text gives it, one after another each ended by a
# NUL (read them with mapfile -d ''). A named object is found as the client finds it for uiObject.
read_window() {
  local i stop=$((SECONDS + 30))
  window_snapshot=""
  for ((i = 0; i < 75 && SECONDS < stop; i++)); do
    fetch uiObject/root/all
    [ -n "$body" ] && ! is_query_error "$body" && { window_snapshot=$body; return 0; }
    nap 0.2
  done
  return 1
}
window_values() { # object property [object property...]
  printf '%s' "$window_snapshot" | /usr/bin/python3 -c 'import json, sys
def find(unit, name):
    for key, value in unit.items():
        if key == name:
            return value if isinstance(value, dict) else {}
        if isinstance(value, dict):
            found = find(value, name)
            if found is not None:
                return found
    return None
try:
    root = json.load(sys.stdin)
except ValueError:
    root = {}
names = sys.argv[1:]
for name, prop in zip(names[0::2], names[1::2]):
    value = (find(root, name) or {}).get(prop, "") if isinstance(root, dict) else ""
    sys.stdout.write((value if isinstance(value, str) else json.dumps(value)) + "\0")' "$@" 2>/dev/null
}
is_text() { [ "$(prop_text "$1" "$2")" = "$3" ]; }
# A wait's polls end at twice its deadline whatever their count: a step that is slow on a busy
# machine (an ffmpeg decode, a query asked again) stretches a wait to that and no further, and a
# starved script whose naps overrun still gets its count of polls within it.
wait_cap() { echo $((SECONDS + 2 * $1 + 1)); }
poll_until() { # seconds command...: polls the command (5 times a second) until it succeeds, for at
  # least that many seconds of the clock and at least that many times five polls (within wait_cap)
  local seconds=$1 deadline=$((SECONDS + $1)) cap i
  cap=$(wait_cap "$1")
  shift
  for ((i = 0; i < seconds * 5 && SECONDS < cap; i++)); do
    "$@" && return 0
    nap 0.2
  done
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    nap 0.2
  done
  "$@"
}
quietly() { "$@" >/dev/null 2>&1; }
xvfb_settled() { # pid: Xvfb wrote its display number, or ended
  test -s "$work/display" || ! kill -0 "$1" 2>/dev/null
}
ended() { ! kill -0 "$1" 2>/dev/null; }
started() { # pid log command...: the command succeeds; the script fails at once, with the log, when
  # the process ended before
  local pid=$1 log=$2
  shift 2
  "$@" && return 0
  kill -0 "$pid" 2>/dev/null || fail "$(basename "$log" .log) ended before it was ready: $(cat "$log")"
  return 1
}
wait_until() { # seconds command...: the same, and the script fails at once when the client ended
  local seconds=$1 cap i
  cap=$(wait_cap "$1")
  shift
  for ((i = 0; i < seconds * 5 && SECONDS < cap; i++)); do
    "$@" && return 0
    kill -0 "$client_pid" 2>/dev/null || fail "client ended"
    nap 0.2
  done
  return 1
}
is_state() { [ "$(state)" = "$1" ]; }
is_visible() { [ "$(visible "$1")" = "true" ]; }
# Shown and not greyed out: a control the person can press (Stop and Pause stay in their places,
# greyed out, while a share starts or its session is resumed).
offered() { is_visible "$1" && is_prop "$1" enabled true && ! is_prop "$1" pressable false; }
is_prop() { [ "$(prop "$1" "$2")" = "$3" ]; }
is_answer() { [ "$(whole "$1")" = "$2" ]; }
# What the window told at its foot (a toast, gone after a few seconds): the words of the last one of
# that kind since line <from> of the client's log (its own line for each, written as it shows it),
# "" when none; a row reads it however long after it showed. told_from marks where to look from.
toast_told() { # kind [from-line]
  tail -n +"$((${2:-0} + 1))" "$work/client.log" 2>/dev/null |
    sed -n "s/.*\[ShareStatus\] told at the foot of the window ($1): //p" | tail -n1
}
was_told() { [ -n "$(toast_told "$@")" ]; } # kind [from-line]
told_from() { wc -l <"$work/client.log"; }
peer_has() { grep -qF -- "$1" "$work/peer.log"; }
client_has() { grep -qF -- "$1" "$work/client.log"; }
# The keyboard: keys sent to the window that has it; a named control's focus; Tab until it has it.
# keys presses them at a person's pace: for a moment after a prompt came by itself (a notice, the
# resumed session's passcode prompt, the rating window) its buttons show they take no key
# (mainView's keysWaiting), so the keys wait for it (up to 5 s past that moment; at once where no
# client answers). keys_now presses them at once, as a person who did not read the change would.
# A row whose keys must land inside that moment on any machine lengthens it for its client
# (LUMA_KEY_HOLD_MS, exported before the client starts); key_hold_s is the moment in whole seconds.
key_hold_s() {
  local ms=${LUMA_KEY_HOLD_MS:-1500}
  [ "$ms" -gt 1500 ] 2>/dev/null || ms=1500
  echo $(((ms + 999) / 1000))
}
keys_settled() { poll_until $(($(key_hold_s) + 5)) eval '! is_prop mainView keysWaiting true' || true; }
keys() {
  keys_settled
  keys_now "$@"
}
keys_now() { xdotool key --delay 80 "$@"; }
focused() { [ "$(prop "$1" activeFocus)" = "true" ]; }
# name: Tab (at most 12 times) until the named control has the focus.
tab_to() {
  local n
  keys_settled # the keys that follow may be raw xdotool ones
  for n in $(seq 12); do
    focused "$1" && return 0
    keys Tab
    # A busy client takes a while for the key: the next Tab waits up to a second for this one.
    poll_until 1 focused "$1" && return 0
  done
  focused "$1"
}
shot() { nap 0.8; import -window root "$work/shots/$1.png"; } # name: the screen once it settled
# The question that shows, read at one moment: <name>-kind, -title, -text, -buttons ("<left> /
# <right>"). Where the client ended or no question shows within 10 s, <name>-kind is "none",
# <name>-instead says what it did instead, and it returns 1.
question_parts() { # name
  if ! poll_until 10 eval 'ended "$client_pid" || is_visible userDialog'; then
    check "$1-kind" none
    check "$1-instead" "$(state), $(prop_text sharedSource state)"
    return 1
  fi
  if ended "$client_pid"; then
    check "$1-kind" none
    check "$1-instead" ended
    return 1
  fi
  local v left=none
  read_window
  mapfile -d '' -t v < <(window_values userDialog kind userDialogTitle text userDialogText text \
    userDialogLeftButton visible userDialogLeftButton text userDialogRightButton text)
  check "$1-kind" "${v[0]:-}"
  check "$1-title" "${v[1]:-}"
  check "$1-text" "${v[2]:-}"
  [ "${v[3]:-}" = true ] && left=${v[4]:-}
  check "$1-buttons" "$left / ${v[5]:-}"
}
client_names_on_bus() { # pid: the session bus's connections of that process
  local name n=0
  for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames 2>/dev/null | sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null | grep -qw "uint32 $1" && n=$((n + 1))
  done
  echo "$n"
}
qml_warnings() { grep '\[Qt\]' "$work/client.log" | grep 'qrc:/' | sed 's/^/QML WARNING /'; }
# How often a secret (digits) stands as a word of its own in the client's log. Process and thread ids
# ("[pid:tid]", "thread N") and a TLS channel's byte counts ("In N: Out N") are numbers the log prints
# anyway and are left out: on a busy machine a process id can equal the secret.
secret_in_log() { # secret: how many lines of the client's log carry it; each such line on stderr
  local lines
  lines=$(sed -E 's/\[[0-9]+:[0-9]+\]//g; s/thread [0-9]+//g; s/In [0-9]+: Out [0-9]+//g' "$work/client.log" | grep -w -- "$1" || true)
  [ -n "$lines" ] && printf 'SECRET IN LINE: %s\n' "$lines" >&2
  printf '%s\n' "$lines" | grep -c -- "$1"
}

# The window peer's windows and the room's picture, for the scripts that use them: they set
# $windowpeer (the window peer program) and the peer's --data-plane file "$work/received.h264".
# windows <name> <peer arguments>...: a window peer fed through a FIFO (closing it ends the peer);
# sets win_<name> to the XID of its (first) window and fd_<name> to the FIFO's descriptor.
windows() {
  local name=$1 fd id
  shift
  mkfifo "$work/$name.in"
  "$windowpeer" "$@" <"$work/$name.in" >"$work/$name.out" 2>&1 &
  pids+=($!)
  exec {fd}>"$work/$name.in"
  eval "fd_$name=$fd"
  for _ in $(seq 100); do grep -q '^ready' "$work/$name.out" && break; nap 0.1; done
  id=$(sed -n 's/^window .* \([0-9]*\)$/\1/p' "$work/$name.out" | head -n1)
  [ -n "$id" ] || fail "window peer $name did not start"
  eval "win_$name=$id"
  for _ in $(seq 100); do xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && break; nap 0.1; done
}
# to_peer <name> <command>: one command line to that window peer ("close <xid>", "elude <xid>").
to_peer() { local fd; eval "fd=\$fd_$1"; echo "$2" >&"$fd"; }
# Where a named item of the client shows: "x y width height", nothing when it does not show.
rect() {
  get "uiObject/$1/screenRect" | sed -n 's/.*"height":\([0-9]*\),"width":\([0-9]*\),"x":\(-\{0,1\}[0-9]*\),"y":\(-\{0,1\}[0-9]*\).*/\3 \4 \2 \1/p'
}
shows() { [ -n "$(rect "$1")" ]; }
# click presses at a person's pace as keys does: a control that came by itself (its hold shows) or
# a view that a press changed a moment ago takes no click (mainView's keysWaiting), so the click
# waits for it (up to 5 s); click_now clicks at once.
click() { # a left click on the centre of a named item
  keys_settled
  click_now "$1"
}
click_now() {
  local r
  r=($(rect "$1"))
  [ ${#r[@]} -eq 4 ] || fail "$1 does not show"
  xdotool mousemove $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)) click 1
}
# The colour of the last frame the peer received at a point given in percent of its width and
# height (the centre without), as "r g b"; nothing where it could not be decoded within 30 s. Only
# the last stream is decoded, from its parameter set on (each share begins one): the whole file of
# a row's shares, on two busy cores, took longer than that, and the frame reached then was an old one.
colour_at() {
  local x=${1:-50} y=${2:-50} from rgb
  from=$(/usr/bin/python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(max(d.rfind(b"\0\0\1\x67"), 0))' \
    "$work/received.h264" 2>/dev/null) || from=0
  rgb=$(
    set -o pipefail
    tail -c +"$((from + 1))" "$work/received.h264" 2>/dev/null | timeout 30 ffmpeg -v quiet -threads 2 -f h264 -i - \
      -vf "crop=16:16:iw*$x/100-8:ih*$y/100-8,scale=1:1" -f rawvideo -pix_fmt rgb24 - 2>/dev/null | tail -c 3 | od -An -tu1
  ) && echo "$rgb" | tr -s ' ' | sed 's/^ //'
  return 0
}
near() { # x% y% r g b: the last frame within 60 of that colour in each channel there
  local c
  c=($(colour_at "$1" "$2"))
  [ ${#c[@]} -eq 3 ] || return 1
  local want=("${@:3}") i
  for i in 0 1 2; do
    [ $((c[i] - want[i])) -le 60 ] && [ $((want[i] - c[i])) -le 60 ] || return 1
  done
}
room_shows() { # name r g b [x% y%]: waits up to 30 s for the room to show that colour (at the centre),
  # checked as room-<name>
  local name=$1 x=${5:-50} y=${6:-50}
  if poll_until 30 near "$x" "$y" "$2" "$3" "$4"; then check "room-$name" yes
  else check "room-$name" "no ($(colour_at "$x" "$y"))"; fi
}
# The quit question asked by Ctrl+Q in the client's window, its text checked as <name>; Escape keeps
# sharing.
quit_question() {
  [ -n "${app:-}" ] || client_window
  xdotool windowactivate --sync "$app" >/dev/null 2>&1 || true
  xdotool key ctrl+q
  wait_until 10 is_visible userDialog && check "$1" "$(prop_text userDialog text)" || check "$1" none
  xdotool key Escape
  wait_until 10 eval '! is_visible userDialog' || fail "Escape did not close the quit question ($1)"
}
# Sets $app to the client's first visible window that is not its tray icon (empty when none shows
# within 10 s).
client_window() {
  app=""
  local w WIDTH HEIGHT
  for _ in $(seq 100); do
    # Not the tray's icon (a small window of the client's class too, where a tray shows it).
    for w in $(xdotool search --onlyvisible --class lumaportal 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
      [ "${WIDTH:-0}" -ge 100 ] && [ "${HEIGHT:-0}" -ge 100 ] && { app=$w; break; }
    done
    [ -n "$app" ] && break
    nap 0.1
  done
}

# The client's window to the top right (sets $app and $A_X, $A_Y, $A_WIDTH, $A_HEIGHT), clear of the
# screen's centre and of the colour windows.
client_to_top_right() {
  client_window
  [ -n "$app" ] || fail "no client window"
  eval "$(xdotool getwindowgeometry --shell "$app" | sed 's/^/A_/')"
  xdotool windowmove "$app" $((1920 - A_WIDTH - 20)) 40
}
