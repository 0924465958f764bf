# What both test desktops share (sourced by tests/support/gnome/rig.sh and
# tests/support/wayland/rig.sh in each of their stages): the mount stage (run as root of their own
# user and mount namespace) and the desktop stage's waits.

# rig_private_tmp PATH...: a private /tmp over the host's. A checkout, build tree or work folder among
# the PATHs that itself lives under /tmp (a CI clone may) is bound back in from the host's /tmp,
# reached through a descriptor opened before the mount.
rig_private_tmp() {
  local path top kept=" "
  exec 9</tmp
  mount -t tmpfs -o mode=1777 tmpfs /tmp || return 1
  for path in "$@"; do
    case $path in
    /tmp/?*)
      top=${path#/tmp/}
      top=${top%%/*}
      case $kept in *" $top "*) continue ;; esac
      [ -e "/proc/self/fd/9/$top" ] || continue
      # --no-canonicalize: resolved to a name, the descriptor's path would land in the new /tmp.
      mkdir -p "/tmp/$top" && mount --no-canonicalize --bind "/proc/self/fd/9/$top" "/tmp/$top" || return 1
      kept="$kept$top "
      ;;
    esac
  done
  exec 9<&-
}

# rig_account UID NAME SHELL: the desktop's user gets an account "rig" of the rig's own, whatever the
# machine's accounts are: the machine's files with the rig's entries in place of any for its uid (or
# its name), bound over them in this mount namespace. NAME is the account's full name.
rig_account() {
  local uid=$1 name=$2 shell=$3
  mkdir -p /tmp/accounts
  { grep -v -e '^rig:' -e "^[^:]*:[^:]*:$uid:" /etc/passwd; echo "rig:x:$uid:$uid:$name:/tmp/home:$shell"; } \
    >/tmp/accounts/passwd
  { grep -v -e '^rig:' -e "^[^:]*:[^:]*:$uid:" /etc/group; echo "rig:x:$uid:"; } >/tmp/accounts/group
  mount --bind /tmp/accounts/passwd /etc/passwd && mount --bind /tmp/accounts/group /etc/group ||
    { echo "rig: cannot give the desktop's user an account of its own" >&2; return 1; }
}

. "$(dirname "${BASH_SOURCE[0]}")/own_child.sh"

# The desktop stage's programs, in $pids, ended last started first; then waits for them. Only those
# still running as this shell's children: one a test ended (the portal, PipeWire) was reaped, and
# its number may be another test's process by now (the sway rig has no process namespace).
rig_end_started() {
  local i
  # CONT after TERM: one a test stopped (SIGSTOP, a hung service played) ends too.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    own_child "${pids[$i]}" && kill "${pids[$i]}" 2>/dev/null && kill -CONT "${pids[$i]}" 2>/dev/null
  done
  wait 2>/dev/null
}

wait_for() { # seconds what command...: polls until the command succeeds, tells stderr when it did not
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "rig: $what not ready within the deadline" >&2; return 1; }
    read -r -t 0.1 <> <(:) || true
  done
}

on_bus() { # name: the name has an owner on the session bus (asked of the bus: nothing is started)
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:"$1" \
    2>/dev/null | grep -q 'boolean true'
}

# The desktop portal the rig started answers for screen casts on the session bus. Asked only once it
# owns its name: a call to the name before that makes the bus start a second portal from its service
# file (without the rig's environment), and the two race for the name.
portal_ready() {
  on_bus org.freedesktop.portal.Desktop && dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.ScreenCast string:AvailableSourceTypes \
    >/dev/null 2>&1
}

# rig_run_watched WORK NAME=PROGRAM... -- COMMAND...: runs COMMAND (a session of its own) while
# service_watch.py asks the named services of the desktop every few seconds whether they answer the
# bus at all; a hung one (not stopped by the test, not in its own dialog) is told in one line, and
# COMMAND is ended, WORK/desktop-hung marking it for the rig's fresh desktop (rig_again); after a
# COMMAND that failed, once more. Returns COMMAND's status.
rig_run_watched() {
  local work=$1 services=() test_pid watch_pid status
  shift
  while [ "$1" != -- ]; do services+=("$1"); shift; done
  shift
  setsid "$@" &
  test_pid=$!
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/service_watch.py" "$work" "$test_pid" "${services[@]}" &
  watch_pid=$!
  pids+=("$watch_pid")
  wait "$test_pid"
  status=$?
  own_child "$watch_pid" && kill "$watch_pid" 2>/dev/null
  # A test that failed may have failed on the hang before the watch's second ping: asked once more.
  [ "$status" = 0 ] || [ -e "$work/desktop-hung" ] ||
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/service_watch.py" "$work" ended "${services[@]}"
  return $status
}

# rig_again WORK STATUS COMMAND...: after the rig's run in WORK ended with STATUS; where the desktop's
# own service hung (WORK/desktop-hung), the run's files move to WORK.hung-desktop and COMMAND (the
# rig's outer stage) runs once more on a fresh desktop; else exits with STATUS.
rig_again() {
  local work=$1 status=$2
  shift 2
  if [ -e "$work/desktop-hung" ] && [ -z "${RIG_FRESH_DESKTOP:-}" ]; then
    rm -rf "$work.hung-desktop"
    mkdir -p "$work.hung-desktop"
    mv "$work"/* "$work.hung-desktop"/ 2>/dev/null
    RIG_FRESH_DESKTOP=1 exec "$@"
  fi
  exit "$status"
}
