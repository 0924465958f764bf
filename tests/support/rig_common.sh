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

# The desktop stage's programs, in $pids, ended last started first; then waits for them.
rig_end_started() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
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
