#!/usr/bin/env bash
# A private Wayland desktop for tests: sway (headless, software rendering) with XWayland, the PipeWire
# server and its session manager, the desktop portal and the wlr screen-cast portal, on a private
# session bus, in namespaces of its own (network: loopback only; mount: a private /tmp; user: uid
# 1000, because sway refuses to run as root, with an account "rig" of its own whatever accounts the
# machine has).
#
#   rig.sh WORK SHIM COMMAND...
#
# runs COMMAND inside that desktop once the portal answers, with WAYLAND_DISPLAY, DISPLAY (XWayland),
# DBUS_SESSION_BUS_ADDRESS, the XDG folders and RIG_WORK set, and exits with its status. The portal's
# dialog is a chooser that takes the first output and adds a line to WORK/dialogs each time. WORK keeps the logs; SHIM is the test-only screen-copy format shim preloaded into the wlr portal
# (see screencopy_format_shim.c); while WORK/no-pictures exists the portal gets no picture from the
# desktop (a cast that never starts); once WORK/lose-picture exists, the portal loses its next copy. Environment: RIG_BACKGROUND (#rrggbb, the desktop's colour),
# RIG_SIZE (WxH, 1280x720), RIG_ANIMATE=1 starts an animating native Wayland client in a corner,
# RIG_LOAD=1 loads a processor for a test: once WORK/load holds "CPU PROCESSES SECONDS", that many
# busy processes run pinned to that CPU for that long (or until WORK/load holds "stop"), in the
# desktop's own session (the kernel shares a processor between sessions first, so a service of the
# desktop at nice 19 feels them only so),
# RIG_PORTALS=0 leaves the portals out (nothing on the bus answers for them), RIG_PLUGGABLE=1 gives the
# desktop outputs that can be taken away as a cable is pulled (see below).
# The desktop's first output is named in RIG_OUTPUT: HEADLESS-1, or WL-1 where pluggable. There
# `swaymsg create_output` plugs another (WL-2, WL-3, ...) and `unplug.sh NAME` beside this script takes
# one away: sway then runs nested on a sway of its own (the host, RIG_HOST_SWAYSOCK), each output a
# window of the host's, and an output goes when the host closes its window. (The headless outputs of
# sway 1.7 can be neither unplugged nor disabled.)
# The desktop has no input device, so no pointer shows: `pointer.py` beside this script plugs one in.
# Where the desktop's own portal hangs while COMMAND runs (see rig_run_watched), one line says so and
# COMMAND runs once more on a fresh desktop (the hung one's files in WORK.hung-desktop).
# Exit 77: a program the rig needs is not installed.
set -u
stage=${RIG_STAGE:-outer}
work=$1
shim=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../rig_common.sh"

case $stage in
outer)
  for program in sway Xwayland pipewire wireplumber dbus-run-session /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-wlr unshare; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
  done
  mkdir -p "$work"
  # Root of a user namespace of its own (any user may start the rig) with a network and a mount
  # namespace (a private /tmp), then uid 1000 of a nested user namespace for the desktop itself.
  # Waited for (not exec'ed): a desktop whose own service hung gives the test a fresh one, once.
  unshare --user --map-root-user --net --mount --propagation private env RIG_STAGE=mount bash "$0" "$work" "$shim" "$@" &
  rig=$!
  trap 'kill -TERM "$rig" 2>/dev/null; wait "$rig"; exit 143' TERM
  wait "$rig"
  rig_again "$work" $? bash "$0" "$work" "$shim" "$@"
  ;;
mount)
  rig_private_tmp "$here" "$work" "$shim" "$PWD" "${1:-}" || exit 1
  # LD_PRELOAD splits its list at spaces and colons: a shim in a checkout whose path has one is
  # preloaded from a copy in the private /tmp.
  case $shim in
  *[[:space:]:]*) cp "$shim" /tmp/screencopy_format_shim.so && shim=/tmp/screencopy_format_shim.so || exit 1 ;;
  esac
  # The desktop's user needs an account: XWayland lets in only the user its passwd entry names
  # (si:localuser), without one no X client gets in (sway's own included).
  uid=1000
  rig_account $uid "Wayland test rig" /bin/sh || exit 1
  ip link set lo up
  exec unshare --user --map-user=$uid --map-group=$uid env RIG_STAGE=bus bash "$0" "$work" "$shim" "$@"
  ;;
bus)
  # The folders before the bus: services the bus starts inherit them and write nowhere else.
  export HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/run XDG_CONFIG_HOME=/tmp/home/.config \
    XDG_DATA_HOME=/tmp/home/.local/share XDG_CACHE_HOME=/tmp/home/.cache XDG_STATE_HOME=/tmp/home/.local/state \
    TMPDIR=/tmp
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/xdg-desktop-portal-wlr" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=sway USER=rig LOGNAME=rig
  # No X cookie of the caller's: XWayland admits the rig's user by its account.
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY
  if [ "${RIG_PORTALS:-1}" = 0 ]; then
    # A desktop without portals: the bus finds no service to start (its service folders come from
    # XDG_DATA_DIRS), the desktop itself keeps the usual folders.
    mkdir -p /tmp/no-services
    exec env XDG_DATA_DIRS=/tmp/no-services dbus-run-session -- \
      env RIG_STAGE=desktop XDG_DATA_DIRS=/usr/local/share:/usr/share bash "$0" "$work" "$shim" "$@"
  fi
  exec dbus-run-session -- env RIG_STAGE=desktop bash "$0" "$work" "$shim" "$@"
  ;;
esac

# Stage "desktop": inside the private bus.
pids=()
cleanup() {
  rig_end_started
}
trap cleanup EXIT
trap 'exit 143' TERM
size=${RIG_SIZE:-1280x720}
background=${RIG_BACKGROUND:-#3366cc}
export WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
wayland_ready() { ls "$XDG_RUNTIME_DIR"/wayland-* >/dev/null 2>&1; }
if [ "${RIG_PLUGGABLE:-0}" = 1 ]; then
  # The host: one output large enough that every window of the desktop's outputs lies on it (the
  # host sends its frames only to windows it shows), each floating at the size its output asks for.
  cat >"$XDG_CONFIG_HOME/host.conf" <<CONF
output HEADLESS-1 resolution 2816x1664
xwayland disable
default_border none
for_window [app_id=".*"] floating enable
CONF
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 sway -c "$XDG_CONFIG_HOME/host.conf" >"$work/host-sway.log" 2>&1 &
  pids+=($!)
  wait_for 60 "the host's sway" wayland_ready || { cat "$work/host-sway.log" >&2; exit 1; }
  host_display=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -n1)")
  export RIG_HOST_SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
  export RIG_OUTPUT=WL-1
else
  export RIG_OUTPUT=HEADLESS-1
fi
cat >"$XDG_CONFIG_HOME/sway.conf" <<CONF
output $RIG_OUTPUT resolution $size
output $RIG_OUTPUT bg $background solid_color
xwayland enable
default_border none
focus_follows_mouse no
# Every window floats at its own size: the desktop's colour stays visible around them.
for_window [app_id=".*"] floating enable
for_window [class=".*"] floating enable
for_window [title="rig-animate"] floating enable, resize set 64 64, move position 0 0
CONF
# The desktop's dialog: a chooser that picks the first output for the person and counts how often it
# was asked (one line per dialog in $work/dialogs).
: >"$work/dialogs"
cat >"$XDG_CONFIG_HOME/chooser.sh" <<CHOOSER
#!/bin/sh
read -r first
echo dialog >>"$work/dialogs"
echo "\${first:-$RIG_OUTPUT}"
CHOOSER
chmod +x "$XDG_CONFIG_HOME/chooser.sh"
printf '[screencast]\nchooser_type=dmenu\nchooser_cmd=%s\n' "$XDG_CONFIG_HOME/chooser.sh" \
  >"$XDG_CONFIG_HOME/xdg-desktop-portal-wlr/config"
export RIG_WORK=$work

if [ "${RIG_PLUGGABLE:-0}" = 1 ]; then
  WAYLAND_DISPLAY=$host_display WLR_BACKENDS=wayland WLR_WL_OUTPUTS=1 sway -c "$XDG_CONFIG_HOME/sway.conf" \
    >"$work/sway.log" 2>&1 &
else
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 sway -c "$XDG_CONFIG_HOME/sway.conf" >"$work/sway.log" 2>&1 &
fi
pids+=($!)
# The desktop's own display: the first besides the host's.
desktop_ready() { [ "$(ls "$XDG_RUNTIME_DIR"/wayland-? 2>/dev/null | wc -l)" -gt "${RIG_PLUGGABLE:-0}" ]; }
wait_for 60 "sway" desktop_ready || { cat "$work/sway.log" >&2; exit 1; }
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | grep -v "/${host_display:-none}\$" | head -n1)")
export WAYLAND_DISPLAY
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | grep -v "^${RIG_HOST_SWAYSOCK:-none}\$" | head -n1)
# XWayland starts with the first X client; its display number is the first free one of the private /tmp.
export DISPLAY=:0
xwayland_ready() { xdpyinfo >/dev/null 2>&1; }
wait_for 60 "XWayland" xwayland_ready || { cat "$work/sway.log" >&2; exit 1; }

pipewire >"$work/pipewire.log" 2>&1 &
pids+=($!)
echo $! >"$work/pipewire.pid" # tests stop it (SIGSTOP) to play a PipeWire that hangs
wait_for 30 "pipewire" test -S "$XDG_RUNTIME_DIR/pipewire-0" || exit 1
wireplumber >"$work/wireplumber.log" 2>&1 &
pids+=($!)
echo $! >"$work/wireplumber.pid"

if [ "${RIG_PORTALS:-1}" = 0 ]; then
  if [ "${RIG_ANIMATE:-0}" = 1 ]; then
    /usr/bin/python3 "$here/animate.py" >"$work/animate.log" 2>&1 &
    pids+=($!)
  fi
  "$@"
  exit $?
fi
# The wlr portal is started here (not by the bus) so that the shim reaches it alone; it logs each
# picture it hands to its stream (TRACE), which tests read to know that a paint went out. While
# WORK/no-pictures exists it gets no picture from the desktop, and WORK/lose-picture loses one (see the shim).
RIG_NO_PICTURES=$work/no-pictures RIG_LOSE_PICTURE=$work/lose-picture LD_PRELOAD=$shim /usr/libexec/xdg-desktop-portal-wlr -l TRACE >"$work/portal-wlr.log" 2>&1 &
pids+=($!)
echo $! >"$work/portal-wlr.pid" # a test ends it to play a desktop that ends the cast
# Only the wlr back end: the portal would otherwise start GNOME's and GTK's for the interfaces wlr lacks
# (installed for the GNOME rig), which end at once without their desktop.
mkdir -p "$work/portals"
cp /usr/share/xdg-desktop-portal/portals/wlr.portal "$work/portals/"
XDG_DESKTOP_PORTAL_DIR=$work/portals /usr/libexec/xdg-desktop-portal -v >"$work/portal.log" 2>&1 &
pids+=($!)
echo $! >"$work/portal.pid"
wait_for 60 "the ScreenCast portal" portal_ready || { cat "$work/portal.log" >&2; exit 1; }

if [ "${RIG_ANIMATE:-0}" = 1 ]; then
  /usr/bin/python3 "$here/animate.py" >"$work/animate.log" 2>&1 &
  pids+=($!)
fi
if [ "${RIG_LOAD:-0}" = 1 ]; then
  (
    trap 'kill $(jobs -p) 2>/dev/null; exit 0' TERM
    while :; do
      if [ -s "$work/load" ]; then
        read -r cpu count seconds <"$work/load"
        rm -f "$work/load"
        if [ "$cpu" = stop ]; then
          kill $(jobs -p) 2>/dev/null
        else
          stress-ng --cpu "$count" --taskset "$cpu" --timeout "$seconds" >"$work/load.log" 2>&1 &
        fi
      fi
      read -r -t 0.2 <> <(:) || true
    done
  ) &
  pids+=($!)
fi
# The portal's own services are watched while the test runs: the wlr portal at times blocks for
# minutes in its Wayland read (its main loop reads the socket in the Start handler and then waits on
# it again), and then answers nothing; the rig says so and the test gets a fresh desktop once.
rig_run_watched "$work" org.freedesktop.impl.portal.desktop.wlr=xdg-desktop-portal-wlr \
  org.freedesktop.portal.Desktop=xdg-desktop-portal -- "$@"
