#!/usr/bin/env bash
# A private GNOME desktop for tests: gnome-shell 43 headless on Wayland (one virtual monitor) with
# XWayland, the PipeWire server and its session manager, the desktop portal with GNOME's own portal
# back end (xdg-desktop-portal-gnome: the "Screen Share" dialog), on a private session bus, in
# namespaces of its own (network: loopback only; mount: a private /tmp, /run and account database;
# user: uid 1000 of a nested user namespace, which needs no account of that uid on the machine: the
# rig gives it one of its own, "rig", and sets HOME, USER and the XDG folders).
#
#   rig.sh WORK COMMAND...
#
# runs COMMAND inside that desktop once the shell has started and the portal answers, with
# WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland), DBUS_SESSION_BUS_ADDRESS, the XDG folders and
# RIG_WORK set, and exits with its status. Nobody answers the portal's dialog: COMMAND does, with
# dialog.py (pointer clicks through mutter's RemoteDesktop API, on buttons it finds in a picture of
# the screen). Each dialog that shows adds a line to WORK/dialogs. WORK keeps the logs.
# Environment: RIG_SIZE (WxH, 1280x720), RIG_BACKGROUND (#rrggbb, the desktop's colour, #3366cc).
# RIG_CLOCK_SECONDS=1: the top bar's clock shows the seconds (the shell redraws it every second, as
# a desktop where something else moves while a shared window is still).
# RIG_NET=1: COMMAND may silence loopback TCP ports and let them through again (see stage "mount").
# RIG_PORTAL_GNOME=bus: GNOME's portal back end is started by the session bus when it is first asked
# for, and again after it ended, as on a desktop (default: the rig starts it, and again 0.5 s after it
# ended; see below).
# Where the desktop's own portal hangs while COMMAND runs (see rig_run_watched), one line says so and
# COMMAND runs once more on a fresh desktop (the hung one's files in WORK.hung-desktop).
# Exit 77: a program the rig needs is not installed.
set -u
stage=${RIG_STAGE:-outer}
work=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../rig_common.sh"
rig_uid=1000

case $stage in
outer)
  for program in gnome-shell Xwayland pipewire wireplumber dbus-run-session /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-gnome unshare /usr/bin/python3 gst-launch-1.0; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
  done
  # The dialog's helper: D-Bus, GStreamer's PipeWire source and PNG encoder, OpenCV, NumPy and PIL.
  /usr/bin/python3 -c 'import dbus, gi, cv2, numpy, PIL; gi.require_version("Gst", "1.0"); from gi.repository import Gst
Gst.init(None); assert all(Gst.ElementFactory.find(e) for e in ("pipewiresrc", "videoconvert", "appsink", "pngenc"))' \
    2>/dev/null || { echo "SKIP: a python module or GStreamer element of tests/support/gnome/dialog.py is not installed"; exit 77; }
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  # Root of a user namespace of its own (any user may start the rig) with a network, a mount (a
  # private /tmp) and a process namespace, then uid 1000 of a nested user namespace for the desktop
  # itself. Whatever is left when the rig ends, or when it is ended, ends with its process namespace.
  # A container that hides parts of /proc lets no new /proc be mounted: there the rig does without.
  pid_namespace=(--pid --fork --kill-child)
  unshare --user --map-root-user --mount --pid --fork --mount-proc true 2>/dev/null || pid_namespace=()
  # Waited for (not exec'ed): a desktop whose own service hung gives the test a fresh one, once.
  unshare --user --map-root-user --net --mount "${pid_namespace[@]}" --propagation private \
    env RIG_STAGE=mount RIG_PID_NAMESPACE=${#pid_namespace[@]} bash "$0" "$work" "$@" &
  rig=$!
  trap 'kill -TERM "$rig" 2>/dev/null; wait "$rig"; exit 143' TERM
  wait "$rig"
  rig_again "$work" $? bash "$0" "$work" "$@"
  ;;
mount)
  if [ "$RIG_PID_NAMESPACE" != 0 ]; then mount -t proc proc /proc || exit 1; fi
  rig_private_tmp "$here" "$work" "$PWD" "${1:-}" || exit 1
  # XWayland's socket folder: mutter makes it only as root (the desktop runs as uid 1000).
  mkdir -m 1777 /tmp/.X11-unix
  # A private /run too: the shell takes the machine's login manager when /run/systemd shows one, and
  # nothing of the machine's services is wanted in the desktop.
  mount -t tmpfs -o mode=755 tmpfs /run || exit 1
  # The desktop's user has an account of the rig's own: the session bus refuses every connection of
  # a user the password database does not know.
  rig_account $rig_uid rig /bin/bash || exit 1
  ip link set lo up
  # RIG_NET=1: the desktop's own user cannot change the rig's network (it is not root of the user
  # namespace that owns it), so a helper here, root of that namespace, drops the loopback traffic of
  # the TCP ports a command asks for and lets it through again: the command writes "<n> silent
  # <port>[, <port>...]" or "<n> heard" to RIG_NET_FIFO (WORK/net.fifo) and waits for "OK <n>" (or
  # "FAIL <n> <why>") in WORK/net.log. The helper refuses to run where any link beside loopback
  # shows; it ends with the rig.
  if [ "${RIG_NET:-0}" = 1 ]; then
    rm -f "$work/net.fifo"
    mkfifo "$work/net.fifo" || exit 1
    : >"$work/net.log"
    rig_pid=$$
    (
      exec {net_fd}<>"$work/net.fifo"
      # A read that times out as a request comes keeps what it read of it: the rest of the line
      # follows in the next read (dropping it lost the request's number).
      line=
      while kill -0 "$rig_pid" 2>/dev/null; do
        part=
        IFS= read -r -t 1 -u "$net_fd" part
        got=$?
        line+=$part
        [ "$got" = 0 ] || continue
        read -r n what ports <<<"$line"
        line=
        if [ -n "$(ip -o link show | grep -v ': lo:')" ]; then
          echo "FAIL $n a link beside loopback shows"
        elif [ "$what" = silent ] && [[ $ports =~ ^[0-9]+(,\ ?[0-9]+)*$ ]]; then
          nft delete table inet rig_silent 2>/dev/null
          printf 'table inet rig_silent {\n chain out {\n  type filter hook output priority 0; policy accept;\n  tcp dport { %s } drop\n  tcp sport { %s } drop\n }\n}\n' \
            "$ports" "$ports" | nft -f - 2>&1 && echo "OK $n" || echo "FAIL $n nft refused the rule"
        elif [ "$what" = heard ]; then
          nft delete table inet rig_silent 2>&1 && echo "OK $n" || echo "FAIL $n nothing was silent"
        else
          echo "FAIL $n unknown request: $what $ports"
        fi
      done >>"$work/net.log"
    ) &
    export RIG_NET_FIFO=$work/net.fifo
  fi
  exec unshare --user --map-user=$rig_uid --map-group=$rig_uid env RIG_STAGE=bus bash "$0" "$work" "$@"
  ;;
bus)
  # The folders and the user's names before the bus: services the bus starts inherit them and write
  # nowhere else.
  export HOME=/tmp/home USER=rig LOGNAME=rig XDG_RUNTIME_DIR=/tmp/run XDG_CONFIG_HOME=/tmp/home/.config \
    XDG_DATA_HOME=/tmp/home/.local/share XDG_CACHE_HOME=/tmp/home/.cache XDG_STATE_HOME=/tmp/home/.local/state \
    TMPDIR=/tmp
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/glib-2.0/settings" \
    "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome
  # A system bus of its own (started with the desktop), on which no service answers: the shell
  # asks it for the login manager, power and network, and does without them.
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/tmp/system_bus_socket
  # The desktop's settings in a file of the private home (no settings service): the screen never
  # blanks or locks while a test waits.
  export GSETTINGS_BACKEND=keyfile
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY SESSION_MANAGER
  # The session bus starts only the services the desktop needs (the permission store keeps the
  # portal's restore data; the accessibility bus serves GTK and the shell), not the calendar, key
  # ring or document stores the desktop would otherwise start.
  mkdir -p /tmp/services
  for service in org.freedesktop.impl.portal.PermissionStore org.a11y.Bus; do
    ln -s "/usr/share/dbus-1/services/$service.service" /tmp/services/
  done
  cat >/tmp/session-bus.conf <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>/tmp/services</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
  exec dbus-run-session --config-file=/tmp/session-bus.conf -- env RIG_STAGE=desktop bash "$0" "$work" "$@"
  ;;
esac

# Stage "desktop": inside the private bus.
pids=()
shell=
cleanup() {
  # gnome-shell 43 ends on SIGKILL only: on SIGTERM it spun a core for minutes here.
  [ -n "$shell" ] && kill -KILL "$shell" 2>/dev/null
  rig_end_started
}
trap cleanup EXIT
trap 'exit 143' TERM
cat >/tmp/system-bus.conf <<CONF
<busconfig>
  <type>system</type>
  <listen>unix:path=/tmp/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
dbus-daemon --config-file=/tmp/system-bus.conf --nofork --nopidfile >"$work/system-bus.log" 2>&1 &
pids+=($!)
wait_for 30 "the system bus" test -S /tmp/system_bus_socket || exit 1
size=${RIG_SIZE:-1280x720}
background=${RIG_BACKGROUND:-#3366cc}
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<SETTINGS
[org/gnome/desktop/session]
idle-delay=uint32 0

[org/gnome/desktop/screensaver]
lock-enabled=false
idle-activation-enabled=false

[org/gnome/desktop/background]
picture-options='none'
picture-uri=''
picture-uri-dark=''
primary-color='$background'
color-shading-type='solid'

[org/gnome/desktop/interface]
enable-animations=false
clock-show-seconds=$([ "${RIG_CLOCK_SECONDS:-0}" = 1 ] && echo true || echo false)

[org/gnome/shell]
welcome-dialog-last-shown-version='999'
SETTINGS
# The user's session without the overview it opens with (windows would show as thumbnails), the
# welcome tour and the calendar's events (which start the calendar store). The shell reads session
# modes from the system's data folders only: the rig's comes first in the shell's XDG_DATA_DIRS.
mkdir -p /tmp/shell-data/gnome-shell/modes "$XDG_DATA_HOME/gnome-shell"
printf '{ "parentMode": "user", "hasOverview": false, "showWelcomeDialog": false, "showCalendarEvents": false }\n' \
  >/tmp/shell-data/gnome-shell/modes/rig.json
# Shown once: the notice that the screen cannot lock without GNOME's display manager.
: >"$XDG_DATA_HOME/gnome-shell/lock-warning-shown"
export RIG_WORK=$work

# No Bluetooth in the desktop: its monitor would take the login manager, which the desktop has not.
mkdir -p "$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d"
echo 'bluez_monitor.enabled = false' >"$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d/80-rig.lua"
pipewire >"$work/pipewire.log" 2>&1 &
pids+=($!)
wait_for 30 "pipewire" test -S "$XDG_RUNTIME_DIR/pipewire-0" || exit 1
wireplumber >"$work/wireplumber.log" 2>&1 &
pids+=($!)
echo $! >"$work/wireplumber.pid" # tests end it (SIGKILL) as a crash does

# RIG_MUTTER_DEBUG (e.g. screen-cast: the shell logs a picture it drops for want of a free buffer).
XDG_DATA_DIRS=/tmp/shell-data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share} \
  ${RIG_MUTTER_DEBUG:+env MUTTER_DEBUG=$RIG_MUTTER_DEBUG} gnome-shell --headless --wayland --virtual-monitor "$size" --mode=rig \
    >"$work/gnome-shell.log" 2>&1 &
shell=$!
shell_started() {
  kill -0 "$shell" 2>/dev/null || { cat "$work/gnome-shell.log" >&2; exit 1; }
  grep -q "GNOME Shell started" "$work/gnome-shell.log" && ls "$XDG_RUNTIME_DIR"/wayland-? >/dev/null 2>&1
}
wait_for 120 "gnome-shell" shell_started || { tail -30 "$work/gnome-shell.log" >&2; exit 1; }
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -n1)")
# XWayland: the first free display of the private /tmp, its key in mutter's file of the runtime folder.
export WAYLAND_DISPLAY DISPLAY=:0
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
export XAUTHORITY
xwayland_ready() { xdpyinfo >/dev/null 2>&1; }
wait_for 60 "XWayland" xwayland_ready || { tail -30 "$work/gnome-shell.log" >&2; exit 1; }

# GNOME's portal back end is started here (not by the bus, unless RIG_PORTAL_GNOME=bus) with XWayland's display, so that it can
# attach its dialog to an X client's window ("x11:<xid>"). On a desktop the bus starts it again once
# it ended; here the rig does: xdg-desktop-portal-gnome 43 ends by SIGSEGV whenever a client's
# screen-cast session is closed while its dialog shows (by the client, or by the portal as the
# client leaves the bus). Each end adds a line to $work/portal-gnome-ends ("ended <status>").
: >"$work/portal-gnome-ends"
keep_portal_gnome() {
  local child=
  trap '[ -n "$child" ] && kill "$child" 2>/dev/null; exit 0' TERM
  while :; do
    /usr/libexec/xdg-desktop-portal-gnome -v >>"$work/portal-gnome.log" 2>&1 &
    child=$!
    wait "$child"
    echo "ended $?" >>"$work/portal-gnome-ends"
    read -r -t 0.5 <> <(:) || true # one that cannot start at all is not started again at once
  done
}
if [ "${RIG_PORTAL_GNOME:-rig}" = bus ]; then
  # Started by the bus, with the desktop's display in the bus's environment for what it starts. The
  # service runs the back end as its own child and notes its end, as the rig's loop does.
  cat >/tmp/portal-gnome-by-bus.sh <<SCRIPT
#!/bin/bash
/usr/libexec/xdg-desktop-portal-gnome -v >>"$work/portal-gnome.log" 2>&1
echo "ended \$?" >>"$work/portal-gnome-ends"
SCRIPT
  cat >/tmp/services/org.freedesktop.impl.portal.desktop.gnome.service <<SERVICE
[D-BUS Service]
Name=org.freedesktop.impl.portal.desktop.gnome
Exec=/bin/bash /tmp/portal-gnome-by-bus.sh
SERVICE
  dbus-send --session --type=method_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.ReloadConfig
  dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_DATA_DIRS GSETTINGS_BACKEND || exit 1
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.StartServiceByName \
    string:org.freedesktop.impl.portal.desktop.gnome uint32:0 >/dev/null || { cat "$work/portal-gnome.log" >&2; exit 1; }
else
  keep_portal_gnome &
  pids+=($!)
fi
wait_for 60 "xdg-desktop-portal-gnome" on_bus org.freedesktop.impl.portal.desktop.gnome || { cat "$work/portal-gnome.log" >&2; exit 1; }
/usr/libexec/xdg-desktop-portal -v >"$work/portal.log" 2>&1 &
pids+=($!)
wait_for 60 "the ScreenCast portal" portal_ready || { cat "$work/portal.log" >&2; exit 1; }
# Every "Screen Share" dialog that shows adds a line to $work/dialogs (and its picture to
# $work/shots/dialog-watch-<n>.png).
mkdir -p "$work/shots"
[ "${RIG_WATCH:-1}" = 0 ] || /usr/bin/python3 "$here/dialog.py" watch "$work/dialogs" --shots "$work/shots/dialog" >"$work/watch.log" 2>&1 &
pids+=($!)
watcher=$!
watching() {
  kill -0 "$watcher" 2>/dev/null || { cat "$work/watch.log" >&2; exit 1; }
  [ "${RIG_WATCH:-1}" = 0 ] || test -e "$work/dialogs"
}
wait_for 60 "the dialog watcher" watching || exit 1
# The portal's own services are watched while the test runs (see rig_run_watched): a hung one is
# told in one line and the test gets a fresh desktop once.
rig_run_watched "$work" org.freedesktop.impl.portal.desktop.gnome=xdg-desktop-portal-gnome \
  org.freedesktop.portal.Desktop=xdg-desktop-portal -- "$@"
