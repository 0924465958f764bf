#!/bin/sh
# Runs avahi-daemon and one avahi-publish inside the avahi namespace of a discovery test. Started
# through nsenter into that namespace's network, mount and PID namespaces, so that the daemon sees
# only veth3, keeps its run-time files on a private tmpfs and dies with the namespace.
#   avahi_namespace.sh WORKDIR NAME TYPE PORT TXT...
# Prints "ready" when the service is established; ends when standard input closes.
set -eu
work=$1; shift
name=$1; type=$2; port=$3; shift 3

# The daemon insists that its run-time folder belongs to its user; in this user namespace only
# root is mapped, so its user becomes root here (private copies, bound in this mount namespace).
sed 's/^avahi:x:[0-9]*:[0-9]*:/avahi:x:0:0:/' /etc/passwd > "$work/passwd"
sed 's/^avahi:x:[0-9]*:/avahi:x:0:/' /etc/group > "$work/group"
mount --bind "$work/passwd" /etc/passwd
mount --bind "$work/group" /etc/group
# Run-time files on a private tmpfs: on /run/avahi-daemon, or on /run where the host has no such
# folder (the daemon never ran there).
if [ -d /run/avahi-daemon ]; then
  mount -t tmpfs tmpfs /run/avahi-daemon
else
  mount -t tmpfs tmpfs /run
  mkdir -p /run/avahi-daemon
fi

cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
cat > "$work/avahi.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=veth3
enable-dbus=yes
ratelimit-interval-usec=0
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
[reflector]
[rlimits]
CONF

rm -f "$work/bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/bus"
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
i=0
while [ ! -S "$work/bus" ]; do
  i=$((i + 1)); [ $i -lt 200 ] || { echo "no bus" >&2; exit 1; }
  sleep 0.05
done
avahi-daemon -f "$work/avahi.conf" --no-drop-root --no-chroot --no-rlimits --no-proc-title >"$work/avahi.log" 2>&1 &
i=0
while ! grep -q "Server startup complete" "$work/avahi.log" 2>/dev/null; do
  i=$((i + 1)); [ $i -lt 400 ] || { echo "avahi-daemon did not start" >&2; cat "$work/avahi.log" >&2; exit 1; }
  sleep 0.05
done
avahi-publish -s "$name" "$type" "$port" "$@" >"$work/publish.log" 2>&1 &
i=0
while ! grep -q "Established" "$work/publish.log" 2>/dev/null; do
  i=$((i + 1)); [ $i -lt 400 ] || { echo "not established" >&2; cat "$work/avahi.log" "$work/publish.log" >&2; exit 1; }
  sleep 0.05
done
echo ready
cat >/dev/null
