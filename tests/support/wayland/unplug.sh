#!/usr/bin/env bash
# Takes an output of the pluggable test desktop away, as a person pulls its cable: the host of
# tests/support/wayland/rig.sh (RIG_PLUGGABLE=1) closes the window that is that output, and the
# desktop's sway destroys the output. Returns once the desktop no longer lists it (up to 30 s).
#   unplug.sh NAME        (e.g. WL-2)
set -u
name=$1
[ -n "${RIG_HOST_SWAYSOCK:-}" ] || { echo "unplug.sh: the desktop is not pluggable (RIG_PLUGGABLE=1)" >&2; exit 2; }
swaymsg -s "$RIG_HOST_SWAYSOCK" "[title=\"^wlroots - $name\$\"] kill" >/dev/null || exit 1
listed() { swaymsg -t get_outputs | grep -q "\"name\": \"$name\""; }
for _ in $(seq 300); do
  listed || exit 0
  read -r -t 0.1 <> <(:) || true
done
echo "unplug.sh: $name is still listed" >&2
exit 1
