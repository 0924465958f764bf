#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 root, end to end (scripts/package-e2e runs this inside
# scripts/fresh-root, as root):
#   1. apt-get installs the .deb with exactly its Depends closure and removes nothing;
#   2. the layout, the installer store (a conffile) and the launcher are in place;
#   3. inside a network namespace with only loopback up, under Xvfb: the launcher's Exec line starts
#      the installed program (a second start ends it); then lumaportal from PATH logs that it runs
#      from its install folder as an installed copy, starts the calendar service beside that folder
#      (a private session bus offers the calendar store), connects to the Base Unit test peer on
#      127.0.0.1, shares, and the stream the peer received decodes;
#   4. a company's values in the installer store survive a reinstall and an upgrade;
#   5. apt-get remove leaves only the conffile, purge removes it.
#
#   packaging/tests/installed-e2e.sh STAGE PKI_DIR
#
# STAGE holds lumaportal_*_amd64.deb and baseunit_peer; PKI_DIR is the folder of the test chain the
# peer was built to read (linked here to this clone's tests/pki).
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
step() { printf '\n== %s\n' "$*"; }
fail() {
  echo "installed-e2e: FAILED: $*" >&2
  for log in "${work:-/nonexistent}"/client*.log "${work:-/nonexistent}"/peer.log; do
    [ -f "$log" ] || continue
    echo "--- $log (tail, without the state polls) ---" >&2
    grep -v -e 'getClientApplicationState' -e 'mfGetApplicationState' "$log" | tail -n 30 >&2 || true
  done
  exit 1
}

# ---------------------------------------------------------------------------------------------
# The client runs: inside the network namespace (entered below with --inner).
if [ "${1:-}" = --inner ]; then
  work=$2 exec_line=$3 access_code=$4 passcode_file=$5
  program=/usr/lib/lumaportal/Lumaportal/lumaportal
  rest="http://127.0.0.1:4003/v1.0"
  pids=()
  stop_pid() {
    local pid=$1
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  }
  cleanup() { local i; for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_pid "${pids[$i]}"; done; wait 2>/dev/null || true; }
  trap cleanup EXIT
  wait_until() { # seconds command...: polls every 0.2 s until the command succeeds
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 5; i++)); do "$@" && return 0; sleep 0.2; done
    return 1
  }
  get() { curl -s --max-time 5 "$rest/$1" || true; }
  state() { get clientState | sed -n 's/.*"clientState" : "\(.*\)".*/\1/p'; }
  is_state() { [ "$(state)" = "$1" ]; }
  call() { # method path [body]: the route must answer "{}"
    local answer
    answer=$(curl -s --max-time 5 -X "$1" ${3:+--data-binary "$3"} "$rest/$2") || answer=""
    [ "$answer" = "{}" ] || fail "$1 ${2%%\?*} answered '$answer'"
  }
  ended() { ! kill -0 "$1" 2>/dev/null; }

  step "Loopback up in the namespace"
  ip link set lo up
  ip -brief address show | sed 's/^/   /'

  step "Starting Xvfb"
  for attempt in 1 2 3; do
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    wait_until 60 test -s "$work/display" || true
    [ -s "$work/display" ] && break
    stop_pid "$xvfb_pid"
    echo "   Xvfb ended before it was ready (attempt $attempt)"
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  pids+=("$xvfb_pid")
  export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

  step "The launcher's Exec line: $exec_line"
  read -r -a exec_words <<<"$exec_line"
  "${exec_words[@]}" >"$work/client-launcher.log" 2>&1 &
  launcher_pid=$!
  pids+=("$launcher_pid")
  # Up once its single-instance channel listens in the runtime folder: a start after that hands over.
  listening() { [ -n "$(find "$XDG_RUNTIME_DIR" -type s -print -quit 2>/dev/null)" ]; }
  wait_until 120 listening || { ended "$launcher_pid" && fail "the launcher's client ended"; fail "the launcher's client never listened in $XDG_RUNTIME_DIR"; }
  [ "$(readlink "/proc/$launcher_pid/exe")" = "$program" ] || fail "the launcher started $(readlink "/proc/$launcher_pid/exe"), not $program"
  echo "   running: $program (pid $launcher_pid)"

  step "lumaportal -X ends it"
  lumaportal -X >"$work/forward.out" 2>&1 || fail "lumaportal -X failed: $(cat "$work/forward.out")"
  wait_until 30 ended "$launcher_pid" || fail "the client did not end on -X"

  step "Starting the Base Unit test peer on 127.0.0.1:6542"
  "$STAGE/baseunit_peer" --address 127.0.0.1 --port 6542 --passcode-file "$passcode_file" \
    --data-plane "$work/received.h264" >"$work/peer.log" 2>&1 &
  peer_pid=$!
  pids+=("$peer_pid")
  wait_until 60 grep -q '^PORT 6542' "$work/peer.log" || fail "the peer did not listen on 6542"

  step "A session bus offering the desktop's calendar store; the calendar switched on for this user"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus.address" 4>"$work/bus.pid"
  pids+=("$(head -n1 "$work/bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
  user_store="$XDG_CONFIG_HOME/Velto/Lumaportal Client.conf"
  mkdir -p "$(dirname "$user_store")"
  if grep -q '^\[General\]' "$user_store" 2>/dev/null; then
    sed -i '/^\[General\]/a CalendarIntegration=true' "$user_store"
  else
    printf '[General]\nCalendarIntegration=true\n' >>"$user_store"
  fi
  # The calendar service the client starts: found by its executable, which /proc names.
  calendar_pid=""
  calendar_running() {
    local exe
    for exe in /proc/[0-9]*/exe; do
      if [ "$(readlink "$exe" 2>/dev/null)" = /usr/lib/lumaportal/diaryfeed64 ]; then
        calendar_pid=${exe#/proc/}
        calendar_pid=${calendar_pid%/exe}
        return 0
      fi
    done
    return 1
  }

  step "lumaportal from PATH ($(command -v lumaportal)) with the REST API"
  lumaportal -p "$access_code" -consolelogging >"$work/client.log" 2>&1 &
  client_pid=$!
  pids+=("$client_pid")
  wait_until 120 is_state inactive || fail "GET clientState never answered 'inactive' (state '$(state)')"
  for line in "App location: $program" "App type: StoreApp DesktopApp (0x03)" \
    "Install folder: /usr/lib/lumaportal/Lumaportal/ (running from it), installed: yes, version: \"$PACKAGE_VERSION\", mode: \"perMachine\""; do
    grep -qF -- "$line" "$work/client.log" || fail "the log lacks: $line"
    echo "   logged: $line"
  done
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null || true
  # Its folder followed by "/..": the calendar service beside the install folder.
  wait_until 60 calendar_running || fail "the client started no /usr/lib/lumaportal/diaryfeed64"
  pids+=("$calendar_pid")
  echo "   the client started the calendar service /usr/lib/lumaportal/diaryfeed64 (pid $calendar_pid)"
  call PUT "connect?name=127.0.0.1&method=LAN"
  prompt() { case "$(get uiObject/passcodeView/visible)" in *true*) return 0 ;; esac; is_state "ready to share"; }
  wait_until 60 prompt || fail "no passcode prompt (state '$(state)')"
  is_state "ready to share" || call POST "uiAction/passcodeView/submitPasscode?str0=$(cat "$passcode_file")"
  wait_until 60 is_state "ready to share" || fail "not 'ready to share' (state '$(state)')"
  echo "   connected"
  call PUT share '"start"'
  wait_until 60 is_state sharing || fail "not sharing (state '$(state)')"
  # Xvfb's screen does not move: the client sends a picture when it starts and when the screen changes.
  decoded() {
    ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames \
      -of default=noprint_wrappers=1:nokey=1 "$work/received.h264" 2>/dev/null | head -n1
  }
  frames() { [ "$(decoded)" -ge 1 ] 2>/dev/null; }
  wait_until 60 frames || fail "the peer received no decodable frame while sharing"
  echo "   sharing; the peer received $(stat -c %s "$work/received.h264") bytes, $(decoded) frames decode so far"
  call PUT share '"stop"'
  wait_until 60 is_state "ready to share" || fail "the share did not stop (state '$(state)')"
  call PUT disconnect
  wait_until 60 is_state inactive || fail "not disconnected (state '$(state)')"
  call POST exit
  wait_until 30 ended "$client_pid" || fail "the client did not exit"
  stop_pid "$peer_pid"

  step "ffprobe on the received H.264"
  probe=$(ffprobe -v error -select_streams v:0 -count_frames \
    -show_entries stream=codec_name,width,height,nb_read_frames -of default=noprint_wrappers=1 \
    "$work/received.h264") || fail "ffprobe could not read the stream"
  echo "$probe" | sed 's/^/   /'
  grep -qx 'codec_name=h264' <<<"$probe" || fail "not h264"
  [ "$(sed -n 's/^nb_read_frames=//p' <<<"$probe")" -gt 0 ] 2>/dev/null || fail "no decodable frames"
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# In the fresh root, as root.
STAGE=$(realpath "$1")
pki_dir=$2
export STAGE
started=$(date +%s)
debs=("$STAGE"/lumaportal_*_amd64.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no lumaportal_*_amd64.deb in $STAGE"
[ -x "$STAGE/baseunit_peer" ] || fail "no baseunit_peer in $STAGE"
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d /tmp/installed-e2e.XXXXXX)
# apt's download sandbox user cannot read the .deb in this root's /work: apt reads it as root.
apt_get() { apt-get -o DPkg::Lock::Timeout=300 -o APT::Sandbox::User=root "$@"; }
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort; }
package_version=$(dpkg-deb --field "$deb" Version)
export PACKAGE_VERSION=$package_version

step "apt-get install --no-install-recommends ./$(basename "$deb")"
apt_get update -qq
installed >"$work/before"
(cd "$STAGE" && apt_get install -y --no-install-recommends "./$(basename "$deb")") >"$work/install.log" 2>&1 ||
  { tr '\r' '\n' <"$work/install.log" | grep -a -v '^ *$' | tail -n 30; fail "apt-get install"; }
installed >"$work/after"
summary=$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed, [0-9]+ to remove' "$work/install.log")
echo "   $summary"
grep -q ' 0 to remove' <<<"$summary" || fail "the install removed packages: $summary"
comm -13 "$work/before" "$work/after" >"$work/new"
comm -23 "$work/before" "$work/after" >"$work/gone"
[ ! -s "$work/gone" ] || fail "packages went away: $(tr '\n' ' ' <"$work/gone")"
# The closure of the package's Depends (every alternative and provider apt may have chosen).
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
  --no-enhances lumaportal 2>/dev/null | sed -n 's/^ *|\?\(Pre\)\?Depends: <\?\([^ >:]*\).*/\2/p; s/^\([^ <][^ :]*\).*/\1/p' |
  sort -u >"$work/closure"
outside=$(comm -23 "$work/new" "$work/closure" | grep -vx lumaportal || true)
[ -z "$outside" ] || fail "installed beyond the Depends closure: $outside"
recommends=$(dpkg-deb --field "$deb" Recommends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -v '^$')
for name in $recommends; do
  if grep -qx "$name" "$work/new" && ! grep -qx "$name" "$work/closure"; then fail "a Recommends came in: $name"; fi
done
echo "   $(wc -l <"$work/new") packages newly installed, all inside the Depends closure of $(wc -l <"$work/closure") names; none removed; no Recommends ($(echo $recommends))"
dpkg-query -W -f='${Depends}\n' lumaportal | sed 's/^/   Depends: /'

step "Layout, installer store, launcher"
dpkg -L lumaportal | sort >"$work/files"
if grep -E '^/(home|root)(/|$)' "$work/files"; then fail "the package writes into a home folder"; fi
for path in /usr/lib/lumaportal/Lumaportal/lumaportal /usr/lib/lumaportal/diaryfeed64; do
  [ -x "$path" ] || fail "$path is not an executable"
done
[ "$(readlink -f /usr/bin/lumaportal)" = /usr/lib/lumaportal/Lumaportal/lumaportal ] || fail "/usr/bin/lumaportal is no link to the program"
[ "$(command -v lumaportal)" = /usr/bin/lumaportal ] || fail "lumaportal is not found on PATH"
store="/etc/xdg/Velto/Lumaportal Installer.conf"
[ "$(dpkg-query -W -f='${Conffiles}' lumaportal | awk 'NF { $NF = ""; sub(/ +$/, ""); sub(/^ +/, ""); print }')" = "$store" ] ||
  fail "the installer store is not the package's conffile: $(dpkg-query -W -f='${Conffiles}' lumaportal)"
for line in "TARGETDIR=/usr/lib/lumaportal" "MSIInstallationVersion=$package_version" "MSIInstallationMode=perMachine"; do
  grep -qxF "$line" "$store" || fail "the installer store lacks $line"
done
launcher=/usr/share/applications/com.velto.lumaportal.desktop
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
[ -n "$exec_line" ] || fail "the launcher has no Exec line"
icon=$(sed -n 's/^Icon=//p' "$launcher")
[ -f "/usr/share/icons/hicolor/64x64/apps/$icon.png" ] || fail "the launcher's icon $icon is not in the hicolor theme"
if ldd /usr/lib/lumaportal/Lumaportal/lumaportal /usr/lib/lumaportal/diaryfeed64 | grep 'not found'; then fail "a library is missing"; fi
echo "   $(wc -l <"$work/files") paths; the programs, /usr/bin/lumaportal, the conffile with TARGETDIR, version and mode; Exec=$exec_line, Icon=$icon"

access_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
salt=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
company_lines() {
  printf 'BaseUnitCACertificate=%s\nRoomDockChainCertificate=%s\nWiFiService=off\n' "$here/tests/pki/ca.pem" "$here/tests/pki/ca.pem"
}

step "The tests' own tools (after the record above): xvfb, ffmpeg, curl, iproute2, openssl, a session bus, the calendar store"
apt_get install -y --no-install-recommends xvfb xauth ffmpeg curl iproute2 openssl procps \
  dbus-daemon evolution-data-server >"$work/tools.log" 2>&1 ||
  { tr '\r' '\n' <"$work/tools.log" | grep -a -v '^ *$' | tail -n 20; fail "installing the test tools"; }

step "A company's values in the installer store (as an administrator edits it)"
{
  company_lines
  printf 'RestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$salt" "$(sha3 "$access_code")" "$(sha3 "$salt")"
} >>"$store"
echo "   appended: BaseUnitCACertificate, RoomDockChainCertificate, WiFiService, RestAccessSalt, RestAccessCode1"
# The peer reads the test chain from the folder it was built with.
if [ ! -e "$pki_dir" ]; then
  mkdir -p "$(dirname "$pki_dir")"
  ln -s "$here/tests/pki" "$pki_dir"
fi
if ldd "$STAGE/baseunit_peer" | grep 'not found'; then fail "the peer lacks a library"; fi

step "The client, inside a network namespace of its own with only loopback up"
home=$work/home
mkdir -p "$home" "$work/run" "$work/tmp"
chmod 700 "$work/run"
passcode=$(printf '%04d' $((0x$(od -An -N2 -tx1 /dev/urandom | tr -d ' \n') % 10000)))
(umask 077; printf '%s\n' "$passcode" >"$work/passcode")
run_status=0
env HOME="$home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  TMPDIR="$work/tmp" unshare --net -- bash "$0" --inner "$work" "$exec_line" "$access_code" "$work/passcode" || run_status=$?
[ "$run_status" = 0 ] || exit "$run_status"

step "The company's values survive a reinstall and an upgrade"
apt_get install -y --reinstall --no-install-recommends "$deb" >"$work/reinstall.log" 2>&1 || { tail "$work/reinstall.log"; fail "reinstall"; }
company_lines | while IFS= read -r line; do grep -qxF "$line" "$store" || fail "the reinstall lost $line"; done
# A newer version of the same package, its installer store carrying the new version.
next_version=$package_version.1
repack=$work/repack
dpkg-deb --raw-extract "$deb" "$repack"
sed -i "s/^Version: .*/Version: $next_version/" "$repack/DEBIAN/control"
sed -i "s/^MSIInstallationVersion=.*/MSIInstallationVersion=$next_version/" "$repack/$store"
(cd "$repack" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
next_deb=$work/lumaportal_${next_version}_amd64.deb
dpkg-deb --root-owner-group --build "$repack" "$next_deb" >/dev/null
# Both the package's and the company's copy changed: dpkg keeps the company's (what it asks for in a
# terminal), and puts the package's beside it.
apt_get install -y --no-install-recommends -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
  "$next_deb" >"$work/upgrade.log" 2>&1 || { tail "$work/upgrade.log"; fail "upgrade"; }
[ "$(dpkg-query -W -f='${Version}' lumaportal)" = "$next_version" ] || fail "the upgrade did not install $next_version"
company_lines | while IFS= read -r line; do grep -qxF "$line" "$store" || fail "the upgrade lost $line"; done
[ -f "$store.dpkg-dist" ] && grep -qxF "MSIInstallationVersion=$next_version" "$store.dpkg-dist" ||
  fail "the package's new installer store is not beside the company's"
echo "   reinstall and upgrade to $next_version kept the company's lines; the package's new store is $store.dpkg-dist"
rm -f "$store.dpkg-dist"

step "apt-get remove leaves only the conffile; purge removes it"
apt_get remove -y lumaportal >"$work/remove.log" 2>&1 || { tail "$work/remove.log"; fail "remove"; }
[ "$(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal)" = "rc " ] || fail "after remove: $(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal)"
left=()
while IFS= read -r path; do
  [ "$path" = "$store" ] && continue
  if [ -e "$path" ] || [ -L "$path" ]; then [ -d "$path" ] && [ ! -L "$path" ] || left+=("$path"); fi
done <"$work/files"
[ ${#left[@]} = 0 ] || fail "remove left: ${left[*]}"
[ -f "$store" ] || fail "remove took the conffile"
apt_get purge -y lumaportal >"$work/purge.log" 2>&1 || { tail "$work/purge.log"; fail "purge"; }
[ ! -e "$store" ] || fail "purge left $store"
status=$(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal 2>/dev/null || true)
case "$status" in "" | "un "*) ;; *) fail "after purge dpkg still has lumaportal as '$status'" ;; esac
leftdirs=$(while IFS= read -r path; do
  if [ -d "$path" ]; then case $path in /usr/lib/lumaportal* | /usr/share/doc/lumaportal | /etc/xdg/Velto) echo "$path" ;; esac; fi
done <"$work/files")
[ -z "$leftdirs" ] || fail "purge left the package's own folders: $leftdirs"
echo "   remove: nothing of the package but $store; purge: that too"

echo
echo "installed-e2e: OK in $(($(date +%s) - started)) s (package $package_version)"
