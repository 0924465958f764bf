#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 root, end to end (scripts/package-e2e runs this inside
# scripts/fresh-root, as root). Each row is checked on its own and reported; the script fails when
# one does:
#   closure      apt-get installs the .deb alone, which pulls exactly its Depends closure (every new
#                package reached from lumaportal through Depends) and removes nothing; the check
#                is shown to fail once the test's own tools are in;
#   layout       the programs, the installer key's two files (the company's a conffile holding none
#                of the package's values), the launcher (its icon in the hicolor theme at 48, 64,
#                128, 256 and scalable), no login autostart entry;
#   window       with only the Depends closure and Xvfb, xdotool, x11-utils added, /tmp mounted
#                noexec, nosuid, nodev, an ordinary user in a network namespace with only loopback
#                up: the launcher's Exec line starts the window (found with xdotool, its WM_CLASS
#                class the launcher's StartupWMClass, _NET_WM_ICON set, no QML, plugin or platform
#                error logged), lumaportal -X ends it;
#   noexec       the same way, lumaportal from PATH connects to the Base Unit test peer on 127.0.0.1
#                and shares, the peer receives pictures; no library written into /tmp;
#   upgrade      a company's edited file (a CA path, DEFAULT_UI, the REST access values), then
#                DEBIAN_FRONTEND=noninteractive apt-get install -y ./next.deb </dev/null with no
#                --force-conf* option: exit 0, version N+1, the company's file as it was;
#   upgraded     the upgraded client (as the user, /tmp still noexec) reports N+1 as installed, reads
#                the company's values (its CA: the peer's certificate is trusted; its REST access
#                code), starts the calendar service beside its folder (a private session bus offers
#                the calendar store), shares;
#   decode       the streams the peer received decode (ffprobe, installed after the runs);
#   reinstall    a reinstall keeps the company's values; remove leaves only the conffile, purge
#                removes it.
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
  for log in "${run_dir:-/nonexistent}"/client*.log "${run_dir:-/nonexistent}"/peer.log; do
    [ -f "$log" ] || continue
    echo "--- $log (tail, without the state polls) ---" >&2
    grep -v -e 'getClientApplicationState' -e 'mfGetApplicationState' "$log" | tail -n 30 >&2 || true
  done
  exit 1
}
wait_until() { # seconds command...: polls every 0.2 s until the command succeeds
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 5; i++)); do "$@" && return 0; sleep 0.2; done
  return 1
}

# ---------------------------------------------------------------------------------------------
# The client runs: as the ordinary user, inside the network namespace (entered below with --inner).
if [ "${1:-}" = --inner ]; then
  mode=$2 run_dir=$3 access_code=$4 passcode_file=$5 expected_version=$6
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
  get() { curl -s --max-time 5 "$rest/$1" || true; }
  state() { get clientState | sed -n 's/.*"clientState" : "\(.*\)".*/\1/p'; }
  is_state() { [ "$(state)" = "$1" ]; }
  call() { # method path [body]: the route must answer "{}"
    local answer
    answer=$(curl -s --max-time 5 -X "$1" ${3:+--data-binary "$3"} "$rest/$2") || answer=""
    [ "$answer" = "{}" ] || fail "$1 ${2%%\?*} answered '$answer'"
  }
  ended() { ! kill -0 "$1" 2>/dev/null; }
  # What the Qt libraries and the QML engine say when a module, a plugin or the platform is missing.
  clean_log() {
    local errors
    errors=$(grep -a -E -i "is not installed|module \"[^\"]+\" (plugin|version)|qrc:/[^ ]*:[0-9]+:|QQmlApplicationEngine failed|qt\.qpa\.|platform plugin|Cannot load library|Could not load|plugin cannot be loaded|failed to map segment" "$1" || true)
    [ -z "$errors" ] || fail "$1 logs an error of the QML engine, a plugin or the platform: $(head -n 5 <<<"$errors")"
  }
  # The pictures the peer received: H.264 slices (NAL types 1 and 5) in its Annex B stream.
  slices() {
    od -An -tx1 -v "$1" 2>/dev/null | tr -s ' \n' ' ' | grep -o ' 00 00 01 \(01\|21\|41\|61\|25\|45\|65\)' | wc -l
  }
  has_slices() { [ "$(slices "$run_dir/received.h264")" -ge 1 ]; }

  echo "   as $(id -un) (uid $(id -u)); TMPDIR=${TMPDIR:-unset}; /tmp: $(findmnt -no OPTIONS /tmp)"
  for attempt in 1 2 3; do
    exec 3>"$run_dir/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$run_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    wait_until 60 test -s "$run_dir/display" || true
    [ -s "$run_dir/display" ] && break
    stop_pid "$xvfb_pid"
    echo "   Xvfb ended before it was ready (attempt $attempt)"
  done
  [ -s "$run_dir/display" ] || fail "Xvfb did not start: $(cat "$run_dir/xvfb.log")"
  pids+=("$xvfb_pid")
  export DISPLAY=":$(head -n1 "$run_dir/display")" QT_QPA_PLATFORM=xcb

  if [ "$mode" = window ]; then
    launcher=/usr/share/applications/com.velto.lumaportal.desktop
    exec_line=$(sed -n 's/^Exec=//p' "$launcher")
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$launcher")
    step "The launcher's Exec line: $exec_line"
    read -r -a exec_words <<<"$exec_line"
    "${exec_words[@]}" >"$run_dir/client-launcher.log" 2>&1 &
    launcher_pid=$!
    pids+=("$launcher_pid")
    window() { xdotool search --onlyvisible --pid "$launcher_pid" 2>/dev/null | head -n1; }
    shown() { [ -n "$(window)" ]; }
    wait_until 120 shown || { ended "$launcher_pid" && fail "the launcher's client ended"; fail "the launcher's client showed no window"; }
    [ "$(readlink "/proc/$launcher_pid/exe")" = "$program" ] || fail "the launcher started $(readlink "/proc/$launcher_pid/exe"), not $program"
    id=$(window)
    properties=$(xprop -id "$id" WM_CLASS)
    icon_property=$(xprop -id "$id" _NET_WM_ICON | head -n1 | cut -c1-120)
    class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$properties")
    echo "   window $id of pid $launcher_pid: $properties"
    [ -n "$wm_class" ] && [ "$class" = "$wm_class" ] ||
      fail "the window's WM_CLASS class '$class' is not the launcher's StartupWMClass '$wm_class'"
    [ "$(xdotool search --onlyvisible --class "^$wm_class\$" | head -n1)" = "$id" ] || fail "xdotool finds no window of class $wm_class"
    grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$icon_property" || fail "the window sets no _NET_WM_ICON: $icon_property"
    echo "   WM_CLASS class \"$class\" = StartupWMClass; _NET_WM_ICON set"
    lumaportal -X >"$run_dir/forward.out" 2>&1 || fail "lumaportal -X failed: $(cat "$run_dir/forward.out")"
    wait_until 30 ended "$launcher_pid" || fail "the client did not end on -X"
    clean_log "$run_dir/client-launcher.log"
    echo "   lumaportal -X ended it; its log holds no QML, plugin or platform error"
    exit 0
  fi

  "$STAGE/baseunit_peer" --address 127.0.0.1 --port 6542 --passcode-file "$passcode_file" \
    --data-plane "$run_dir/received.h264" >"$run_dir/peer.log" 2>&1 &
  peer_pid=$!
  pids+=("$peer_pid")
  wait_until 60 grep -q '^PORT 6542' "$run_dir/peer.log" || fail "the peer did not listen on 6542"
  if [ "$mode" = upgraded ]; then
    # The calendar store on a private session bus; the calendar switched on for this user.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$run_dir/bus.address" 4>"$run_dir/bus.pid"
    pids+=("$(head -n1 "$run_dir/bus.pid")")
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$run_dir/bus.address")
    user_store="$HOME/.config/Velto/Lumaportal Client.conf"
    mkdir -p "$(dirname "$user_store")"
    if grep -q '^\[General\]' "$user_store" 2>/dev/null; then
      sed -i '/^\[General\]/a CalendarIntegration=true' "$user_store"
    else
      printf '[General]\nCalendarIntegration=true\n' >>"$user_store"
    fi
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
  lumaportal -p "$access_code" -consolelogging >"$run_dir/client.log" 2>&1 &
  client_pid=$!
  pids+=("$client_pid")
  wait_until 120 is_state inactive || fail "GET clientState never answered 'inactive' (state '$(state)')"
  for line in "App location: $program" "App type: StoreApp DesktopApp (0x03)" \
    "Install folder: /usr/lib/lumaportal/Lumaportal/ (running from it), installed: yes, version: \"$expected_version\", mode: \"perMachine\""; do
    grep -qF -- "$line" "$run_dir/client.log" || fail "the log lacks: $line"
    echo "   logged: $line"
  done
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null || true
  if [ "$mode" = upgraded ]; then
    # Its folder followed by "/..": the calendar service beside the install folder.
    wait_until 60 calendar_running || fail "the client started no /usr/lib/lumaportal/diaryfeed64"
    pids+=("$calendar_pid")
    echo "   the client started the calendar service /usr/lib/lumaportal/diaryfeed64 (pid $calendar_pid)"
  fi
  call PUT "connect?name=127.0.0.1&method=LAN"
  prompt() { case "$(get uiObject/passcodeView/visible)" in *true*) return 0 ;; esac; is_state "ready to share"; }
  wait_until 60 prompt || fail "no passcode prompt (state '$(state)')"
  is_state "ready to share" || call POST "uiAction/passcodeView/submitPasscode?str0=$(cat "$passcode_file")"
  wait_until 60 is_state "ready to share" || fail "not 'ready to share' (state '$(state)')"
  echo "   connected: the company's CA trusts the peer"
  call PUT share '"start"'
  wait_until 60 is_state sharing || fail "not sharing (state '$(state)')"
  # Xvfb's screen does not move: the client sends a picture when it starts and when the screen changes.
  wait_until 60 has_slices || fail "the peer received no picture while sharing"
  # What the sharing client has loaded (its encoder and resampler among it).
  awk '$6 ~ /^\// { print $6 }' "/proc/$client_pid/maps" | sort -u >"$run_dir/mapped"
  echo "   sharing; the peer received $(stat -c %s "$run_dir/received.h264") bytes, $(slices "$run_dir/received.h264") slices so far"
  call PUT share '"stop"'
  wait_until 60 is_state "ready to share" || fail "the share did not stop (state '$(state)')"
  call PUT disconnect
  wait_until 60 is_state inactive || fail "not disconnected (state '$(state)')"
  call POST exit
  wait_until 30 ended "$client_pid" || fail "the client did not exit"
  clean_log "$run_dir/client.log"
  echo "   its log holds no QML, plugin or platform error"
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
work=$(mktemp -d /var/tmp/installed-e2e.XXXXXX)
chmod 755 "$work"
# apt's download sandbox user cannot read the .deb in this root's /work: apt reads it as root.
apt_get() { apt-get -o DPkg::Lock::Timeout=300 -o APT::Sandbox::User=root "$@"; }
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort; }
package_version=$(dpkg-deb --field "$deb" Version)
next_version=$package_version.1
store="/etc/xdg/Velto/Lumaportal Installer.conf"
package_store="/usr/share/Velto/Lumaportal Installer.conf"
results=()
row() { # name function: runs the row in a subshell (which stops at its first failing command),
  # records its outcome and goes on
  local name=$1 status
  shift
  step "Row $name"
  set +e
  (
    set -e
    "$@"
  )
  status=$?
  set -e
  if [ "$status" = 0 ]; then results+=("PASS $name"); else results+=("FAIL $name"); fi
}

# The installed packages reached from lumaportal through Depends and Pre-Depends, each dependency
# taken by the alternative (or the provider of a virtual package) that is installed.
depends_closure() {
  local queue=(lumaportal) seen=" " name field alternative choice
  while [ ${#queue[@]} -gt 0 ]; do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    case $seen in *" $name "*) continue ;; esac
    seen="$seen$name "
    echo "$name"
    field=$(dpkg-query -W -f='${Pre-Depends},${Depends}' "$name" 2>/dev/null || true)
    while IFS= read -r dependency; do
      choice=""
      for alternative in $(sed 's/([^)]*)//g; s/|/ /g; s/:any//g' <<<"$dependency"); do
        if grep -qx "$alternative" "$work/installed-now"; then choice=$alternative; break; fi
        choice=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
          awk -v v="$alternative" '$1 ~ /^.i/ { for (i = 3; i <= NF; i++) { p = $i; gsub(/[(),]/, "", p); if (p == v) { print $2; exit } } }')
        [ -n "$choice" ] && break
      done
      [ -n "$choice" ] && queue+=("$choice")
    done < <(tr ',' '\n' <<<"$field" | sed 's/^ *//; /^$/d')
  done
}
# The packages installed since $work/before that the Depends closure does not reach.
beyond_closure() {
  installed >"$work/installed-now"
  comm -13 "$work/before" "$work/installed-now" >"$work/new"
  depends_closure | sort -u >"$work/closure"
  comm -23 "$work/new" "$work/closure"
}

closure_row() {
  (cd "$STAGE" && apt_get install -y --no-install-recommends "./$(basename "$deb")") >"$work/install.log" 2>&1 ||
    { tr '\r' '\n' <"$work/install.log" | grep -a -v '^ *$' | tail -n 30; fail "apt-get install"; }
  summary=$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed, [0-9]+ to remove' "$work/install.log")
  echo "   $summary"
  grep -q ' 0 to remove' <<<"$summary" || fail "the install removed packages: $summary"
  outside=$(beyond_closure)
  gone=$(comm -23 "$work/before" "$work/installed-now")
  [ -z "$gone" ] || fail "packages went away: $(tr '\n' ' ' <<<"$gone")"
  [ -z "$outside" ] || fail "installed beyond the Depends closure: $(tr '\n' ' ' <<<"$outside")"
  cp "$work/closure" "$work/closure-before-tools"
  echo "   $(wc -l <"$work/new") packages newly installed: exactly the Depends closure's new ones"
  dpkg-query -W -f='${Depends}\n' lumaportal | sed 's/^/   Depends: /'
}

layout_row() {
  dpkg -L lumaportal | sort >"$work/files"
  if grep -E '^/(home|root)(/|$)' "$work/files"; then fail "the package writes into a home folder"; fi
  if grep -E '^/etc/xdg/autostart' "$work/files"; then fail "the package ships a login autostart entry"; fi
  for path in /usr/lib/lumaportal/Lumaportal/lumaportal /usr/lib/lumaportal/diaryfeed64; do
    [ -x "$path" ] || fail "$path is not an executable"
  done
  [ "$(readlink -f /usr/bin/lumaportal)" = /usr/lib/lumaportal/Lumaportal/lumaportal ] || fail "/usr/bin/lumaportal is no link to the program"
  [ "$(command -v lumaportal)" = /usr/bin/lumaportal ] || fail "lumaportal is not found on PATH"
  [ "$(dpkg-query -W -f='${Conffiles}' lumaportal | awk 'NF { $NF = ""; sub(/ +$/, ""); sub(/^ +/, ""); print }')" = "$store" ] ||
    fail "the company's installer file is not the package's conffile: $(dpkg-query -W -f='${Conffiles}' lumaportal)"
  for line in "TARGETDIR=/usr/lib/lumaportal" "MSIInstallationVersion=$package_version" "MSIInstallationMode=perMachine"; do
    grep -qxF "$line" "$package_store" || fail "$package_store lacks $line"
  done
  if grep -E '^(TARGETDIR|MSIInstallation[A-Za-z]*)=' "$store"; then fail "the company's file $store holds the package's values"; fi
  launcher=/usr/share/applications/com.velto.lumaportal.desktop
  icon=$(sed -n 's/^Icon=//p' "$launcher")
  for size in 48x48 64x64 128x128 256x256; do
    [ "$(od -An -N3 -j1 -c "/usr/share/icons/hicolor/$size/apps/$icon.png" 2>/dev/null | tr -d ' ')" = PNG ] ||
      fail "the launcher's icon $icon is not in the hicolor theme at $size"
  done
  grep -q '<svg' "/usr/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable $icon.svg"
  if ldd /usr/lib/lumaportal/Lumaportal/lumaportal /usr/lib/lumaportal/diaryfeed64 | grep 'not found'; then fail "a library is missing"; fi
  echo "   $(wc -l <"$work/files") paths; the programs, /usr/bin/lumaportal, $package_store, the conffile without the package's values; Icon=$icon at 48, 64, 128, 256 and scalable"
}

apt_get update -qq
installed >"$work/before"
row closure closure_row
row layout layout_row

step "The tests' tools for the client's runs: Xvfb, xdotool, x11-utils, curl, iproute2, openssl"
apt_get install -y --no-install-recommends xvfb xdotool x11-utils curl iproute2 openssl procps mount passwd \
  >"$work/tools.log" 2>&1 || { tr '\r' '\n' <"$work/tools.log" | grep -a -v '^ *$' | tail -n 20; fail "installing the test tools"; }
closure_can_fail_row() {
  outside=$(beyond_closure)
  grep -qx xvfb <<<"$outside" || fail "the closure check does not see xvfb, installed after the package"
  echo "   the closure check now finds $(wc -l <<<"$outside") packages beyond it (xvfb among them)"
}
row closure-can-fail closure_can_fail_row

# The company's values, as an administrator edits the file: the test CA, DEFAULT_UI, the REST access.
access_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
salt=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
{
  printf 'BaseUnitCACertificate=%s\nRoomDockChainCertificate=%s\nWiFiService=off\nDEFAULT_UI=LARGE\n' "$here/tests/pki/ca.pem" "$here/tests/pki/ca.pem"
  printf 'RestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$salt" "$(sha3 "$access_code")" "$(sha3 "$salt")"
} >"$work/company-lines"
[ -f "$store" ] && cat "$work/company-lines" >>"$store"
cp -p "$store" "$work/company-file" 2>/dev/null || true
# The peer reads the test chain from the folder it was built with.
if [ ! -e "$pki_dir" ]; then
  mkdir -p "$(dirname "$pki_dir")"
  ln -s "$here/tests/pki" "$pki_dir"
fi
if ldd "$STAGE/baseunit_peer" | grep 'not found'; then fail "the peer lacks a library"; fi

# An ordinary user; /tmp (its temporary folder) mounted noexec, nosuid, nodev as on a hardened machine.
user=lpuser
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
uid=$(id -u "$user")
mkdir -p "/run/user/$uid" /tmp/.X11-unix
chown "$user:" "/run/user/$uid"
chmod 700 "/run/user/$uid"
chmod 1777 /tmp/.X11-unix
# Only around the client's runs: debconf runs the maintainer scripts it extracts from /tmp.
noexec_tmp() {
  mount -o remount,noexec,nosuid,nodev /tmp
  trap 'mount -o remount,exec,suid,dev /tmp' EXIT
  findmnt -no OPTIONS /tmp | grep -q noexec || fail "/tmp is not noexec"
  cp /bin/true /tmp/true-copy
  if /tmp/true-copy 2>/dev/null; then fail "a program in /tmp still runs"; fi
  rm -f /tmp/true-copy
}
passcode=$(printf '%04d' $((0x$(od -An -N2 -tx1 /dev/urandom | tr -d ' \n') % 10000)))
printf '%s\n' "$passcode" >"$work/passcode"
chown "$user:" "$work/passcode"
chmod 600 "$work/passcode"
# mode expected_version: the client's run as the user, in a network namespace with only loopback up.
run_client() {
  local run_dir=$work/$1
  mkdir -p "$run_dir"
  chown "$user:" "$run_dir"
  env -i PATH=/usr/bin:/bin HOME="/home/$user" USER="$user" LOGNAME="$user" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="/run/user/$uid" STAGE="$STAGE" \
    unshare --net -- bash -c 'ip link set lo up && exec setpriv --reuid="$0" --regid="$0" --init-groups -- "$@"' "$user" \
    bash "$0" --inner "$1" "$run_dir" "$access_code" "$work/passcode" "$2"
}

no_library_in_tmp() {
  libraries=$(find /tmp -name '*.so*' 2>/dev/null || true)
  [ -z "$libraries" ] || fail "libraries written into /tmp: $libraries"
  echo "   nothing like a library written into /tmp"
}
window_row() {
  noexec_tmp
  run_client window "$package_version" || fail "the window's run as $user"
  no_library_in_tmp
}
noexec_row() {
  noexec_tmp
  run_client share "$package_version" || fail "the client's run as $user"
  no_library_in_tmp
  loaded_from_depends "$work/share/mapped"
}
# The files a sharing client mapped: each one of a package of its Depends closure or an essential
# one (so the Depends are what it loads), the system's x264 and soxr among them, nothing from /tmp.
loaded_from_depends() {
  local owners outside
  if grep '^/tmp/' "$1"; then fail "the client mapped files from /tmp"; fi
  # dpkg records the libraries of /usr/lib under /lib for some packages (the merged /usr).
  owners=$(grep -E '^/(usr|lib|opt)/' "$1" | while IFS= read -r path; do
    dpkg-query -S "$path" 2>/dev/null || dpkg-query -S "${path#/usr}" 2>/dev/null || echo "(none): $path"
  done | sed 's/: \/.*//; s/:[a-z0-9]*$//' | sort -u)
  for library in libx264.so.164:libx264-164 libsoxr.so.0:libsoxr0; do
    file=$(grep -m1 "/${library%%:*}" "$1" || true)
    [ -n "$file" ] || fail "the sharing client has not loaded ${library%%:*}"
    grep -qx "${library#*:}" <<<"$owners" || fail "$file is not of ${library#*:}"
  done
  # Essential packages need no Depends (the locale data of libc-bin, for one).
  dpkg-query -W -f='${Essential} ${Package}\n' | awk '$1 == "yes" { print $2 }' |
    sort -u - "$work/closure-before-tools" >"$work/allowed"
  outside=$(comm -23 <(tr ', ' '\n\n' <<<"$owners" | sed '/^$/d' | sort -u) "$work/allowed")
  [ -z "$outside" ] || fail "the client loaded files of packages outside its Depends closure: $(tr '\n' ' ' <<<"$outside")"
  echo "   the sharing client mapped $(grep -c . "$1") files of $(wc -l <<<"$owners") packages, all in the Depends closure or essential (libx264-164 and libsoxr0 among them)"
}
row window window_row
row noexec noexec_row

# A newer version of the same package: its own part of the installer key carries the new version,
# the company's template is the same.
repack=$work/repack
dpkg-deb --raw-extract "$deb" "$repack"
sed -i "s/^Version: .*/Version: $next_version/" "$repack/DEBIAN/control"
for file in "$repack/$package_store" "$repack/$store"; do
  [ ! -f "$file" ] || sed -i "s/^MSIInstallationVersion=.*/MSIInstallationVersion=$next_version/" "$file"
done
(cd "$repack" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
dpkg-deb --root-owner-group --build "$repack" "$work/next.deb" >/dev/null
upgrade_row() {
  [ -s "$work/company-file" ] || fail "no company file to keep"
  status=0
  (cd "$work" && DEBIAN_FRONTEND=noninteractive apt_get install -y ./next.deb </dev/null) >"$work/upgrade.log" 2>&1 || status=$?
  [ "$status" = 0 ] || { tr '\r' '\n' <"$work/upgrade.log" | grep -a -v '^ *$' | tail -n 8; fail "the unattended upgrade exited $status"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $next_version" ] ||
    fail "after the upgrade: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  cmp -s "$store" "$work/company-file" || fail "the upgrade changed the company's file"
  if ls "$store".dpkg-* 2>/dev/null; then fail "the upgrade left a copy beside the company's file"; fi
  echo "   apt-get install ./next.deb </dev/null, no --force-conf*: exit 0, $next_version installed, the company's file as it was"
}
row upgrade upgrade_row

step "The calendar store and ffmpeg (after the client's first run: ffmpeg brings x264 of its own)"
# Its failure is the rows' below (a failed upgrade leaves lumaportal unconfigured: apt then fails too).
apt_get install -y --no-install-recommends ffmpeg dbus-daemon evolution-data-server >"$work/tools2.log" 2>&1 </dev/null ||
  { tr '\r' '\n' <"$work/tools2.log" | grep -a -v '^ *$' | tail -n 5; echo "   apt-get failed (above)"; }
upgraded_row() {
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $next_version" ] || fail "version $next_version is not installed"
  noexec_tmp
  run_client upgraded "$next_version" || fail "the upgraded client's run as $user"
}
row upgraded upgraded_row

decode_row() {
  local file probe any=0
  for file in "$work"/share/received.h264 "$work"/upgraded/received.h264; do
    [ -s "$file" ] || continue
    any=1
    probe=$(ffprobe -v error -select_streams v:0 -count_frames \
      -show_entries stream=codec_name,width,height,nb_read_frames -of default=noprint_wrappers=1 "$file") ||
      fail "ffprobe could not read $file"
    echo "   $file: $(tr '\n' ' ' <<<"$probe")"
    grep -qx 'codec_name=h264' <<<"$probe" || fail "$file is not h264"
    [ "$(sed -n 's/^nb_read_frames=//p' <<<"$probe")" -gt 0 ] 2>/dev/null || fail "no decodable frames in $file"
  done
  [ "$any" = 1 ] || fail "the peer received no stream"
}
row decode decode_row

reinstall_row() {
  apt_get install -y --reinstall --no-install-recommends "$work/next.deb" >"$work/reinstall.log" 2>&1 </dev/null ||
    { tail "$work/reinstall.log"; fail "reinstall"; }
  while IFS= read -r line; do grep -qxF "$line" "$store" || fail "the reinstall lost $line"; done <"$work/company-lines"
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
    if [ -d "$path" ]; then case $path in /usr/lib/lumaportal* | /usr/share/doc/lumaportal | /usr/share/Velto | /etc/xdg/Velto) echo "$path" ;; esac; fi
  done <"$work/files")
  [ -z "$leftdirs" ] || fail "purge left the package's own folders: $leftdirs"
  echo "   reinstall kept the company's lines; remove: nothing of the package but $store; purge: that too"
}
row reinstall reinstall_row

echo
printf '   %s\n' "${results[@]}"
if printf '%s\n' "${results[@]}" | grep -q '^FAIL'; then
  echo "installed-e2e: FAILED rows after $(($(date +%s) - started)) s (package $package_version)"
  exit 1
fi
echo "installed-e2e: OK in $(($(date +%s) - started)) s (package $package_version, upgraded to $next_version)"
