#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 root, as a company's repository feeds a machine, end to end
# (scripts/package-e2e runs this inside scripts/fresh-root, as root). Each row is checked on its own
# and reported; the script fails when one does:
#   install      the older build in a local apt repository (apt-ftparchive, a [trusted=yes] file:
#                source, a Release file of origin "Company"): apt-get install lumaportal installs it
#                alone from Debian 12's archive and that repository, exit 0, removing nothing;
#   upgrade      a company's drop-in (/etc/xdg/Velto/lumaportal-installer.conf.d/50-company.conf: a CA
#                path, DEFAULT_UI, the REST access values), the newer build added to the repository,
#                then DEBIAN_FRONTEND=noninteractive apt-get upgrade -y </dev/null with no
#                --force-conf* option: exit 0, lumaportal unpacked over the older, its Version
#                sorting above the older's and the bare client version, every file of the newer in
#                place (its md5sums), the drop-in as it was and nothing beside it;
#   debsums      Debian's debsums and dpkg --verify on that machine: debsums lumaportal exit 0 (every
#                file of the package checked), debsums -ce lumaportal and dpkg --verify list nothing;
#   unattended   the older build again, the newer published: Debian's unattended-upgrade (not a dry
#                run; the only setting the company's origin, Unattended-Upgrade::Origins-Pattern
#                { "origin=Company"; }) installs the newer, exit 0, the drop-in kept byte for byte;
#   depends      every Depends of the package under test is used by a shipped file: a soname one of
#                the programs needs (ELF NEEDED) or opens itself (the x264 and soxr it loads), or
#                the qmldir of a module the shipped QML imports;
#   layout       no conffile (dpkg-deb -I, dpkg's record), nothing in /etc but the empty folder of
#                the company's drop-ins, the commented example in /usr/share/doc, the programs, the
#                installer key's own file, the launcher (its icon in the hicolor theme at 48, 64, 128,
#                256 and scalable), no login autostart entry;
#   window       with only the Depends closure and the test tools added, /tmp mounted noexec,
#                nosuid, nodev, an ordinary user in a network namespace with only loopback up and no
#                XDG folder set: the launcher's Exec line starts the window (found with xdotool, its
#                WM_CLASS class the launcher's StartupWMClass, _NET_WM_ICON set, no QML, plugin or
#                platform error logged), lumaportal -X ends it;
#   noexec       the same way with XDG folders of the test's own, lumaportal from PATH reads the
#                company's values (its CA: the peer's certificate is trusted; its REST access code),
#                connects to the Base Unit test peer on 127.0.0.1 and shares, the peer receives
#                pictures; every file it mapped is of its Depends closure or essential;
#   calendar     the same again with the calendar switched on: the client starts the calendar service
#                beside its folder (a private session bus offers the calendar store) and shares;
#   decode       the streams the peer received decode (ffprobe, installed after the runs);
#   logfile      every start wrote the user's log file without an option, at level info, where the
#                packaging/README.md says (~/.local/share/Velto/Lumaportal App/lumaportal.log, or below the
#                XDG_DATA_HOME the client was given), readable by the user alone (600), also the
#                backup of a rotation at 5000 kB and a file an older version had left readable (644);
#                a backup an older version left readable (lumaportal_1.log, 644, in a 755 home) is
#                600 after the next start, and so are the calendar service's log and backup;
#   reinstall    a reinstall and remove keep the company's drop-in; purge leaves it too, naming it
#                in one line, and the users' log files (per-user data);
# then the rows of packaging/tests/field-rows.sh: the upgrades from the builds that shipped the
# company's file as a conffile, in every state they leave, a rollback by the package README's command and
# purge.
# LUMA_PACKAGE_E2E_ROWS="name ..." runs only the rows named and the rows they build on (builds_on
# below; the fleet rows build on none), the others and the self-checks skipped, for a row against
# another build. A failed row's line in the summary says its cause.
# In every run of the client (window, noexec, calendar) nothing is written into /tmp while it runs
# (inotifywait watches the folder from before its start to its end, any file) and nothing in the
# user's home outside the XDG folders it was given (or their defaults).
# The checks of the checkers come last, reported as SELF-CHECK lines, not as rows of the package:
# each checker above is fed a case it must flag (a needless Depends, a mapped file outside the
# closure, a file written into the watched folder, a file outside the XDG folders); "SELF-CHECK ok
# <name>: the checker flagged <what>" when it did.
#
#   packaging/tests/installed-e2e.sh STAGE PKI_DIR
#
# STAGE holds the package under test lumaportal_*_amd64.deb, an older build of it in older/, builds
# of main's ca151fa4 in former/ and of 4a0c0228 in join/ (field-rows.sh) and baseunit_peer; PKI_DIR
# is the folder of the test chain the peer was built to read (linked here to this clone's tests/pki).
set -Eeuo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
step() { printf '\n== %s\n' "$*"; }
# Where a failure's cause goes, for the row's line in the summary (and the outer run's message).
cause_file=/dev/null
fail() {
  echo "installed-e2e: FAILED: $*" >&2
  printf '%s\n' "$*" >"$cause_file" 2>/dev/null || true
  for log in "${run_dir:-/nonexistent}"/client*.log "${run_dir:-/nonexistent}"/peer.log; do
    [ -f "$log" ] || continue
    echo "--- $log (tail, without the state polls) ---" >&2
    grep -v -e 'getClientApplicationState' -e 'mfGetApplicationState' "$log" | tail -n 30 >&2 || true
  done
  exit 1
}
# A command that fails outside a check, where set -e ends the row or the run, says which and where
# (set -E: in functions and subshells too; a shell without -e, as around a row, is quiet).
on_error() { # status command line
  [[ $- == *e* ]] || return 0
  fail "line $3: '$2' exited $1"
}
trap 'on_error $? "$BASH_COMMAND" $LINENO' ERR
wait_until() { # seconds command...: polls every 0.2 s until the command succeeds
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 5; i++)); do "$@" && return 0; sleep 0.2; done
  return 1
}

# What is written into a folder while something runs: inotifywait from before to after, any file.
watch_start() { # folder events-file
  inotifywait -m -r -e create -e moved_to -e modify -e attrib --format '%e %w%f' "$1" >"$2" 2>"$2.setup" &
  watch_pid=$!
  wait_until 30 grep -qs 'Watches established' "$2.setup" || fail "inotifywait did not watch $1: $(cat "$2.setup")"
}
watch_stop() { # folder events-file: prints what was written
  # A mark of the watch's own, written last: once it is reported, every earlier event is.
  local mark
  mark=$(mktemp "$1/.watch-end.XXXXXX")
  wait_until 30 grep -qF "$mark" "$2" || fail "inotifywait did not report its mark $mark"
  kill "$watch_pid" 2>/dev/null || true
  wait "$watch_pid" 2>/dev/null || true
  rm -f "$mark"
  grep -vF "$mark" "$2" || true
}
# The entries of a home folder, one a line: path below it, kind, time, size (tab separated).
home_snapshot() { find "$1" -xdev -mindepth 1 -printf '%P\t%y\t%T@\t%s\n' | LC_ALL=C sort; }
# What changed between two snapshots of the folder $1 outside the folders $4... (paths below it):
# new entries and changed files; a folder that was there already, or a new one on the way to an
# allowed folder, is fine.
home_changes_outside() { # home before after allowed...
  local home=$1 before=$2 after=$3 kind path allowed ok
  shift 3
  LC_ALL=C comm -13 "$before" "$after" | while IFS=$'\t' read -r path kind _; do
    if [ "$kind" = d ] && awk -F'\t' -v p="$path" '$1 == p && $2 == "d" { found = 1 } END { exit !found }' "$before"; then
      continue
    fi
    ok=0
    for allowed in "$@"; do
      case $path/ in "$allowed"/*) ok=1 ;; esac
      if [ "$kind" = d ]; then case $allowed/ in "$path"/*) ok=1 ;; esac; fi
    done
    [ "$ok" = 1 ] || echo "$home/$path"
  done
}

# ---------------------------------------------------------------------------------------------
# The client runs: as the ordinary user, inside the network namespace (entered below with --inner).
if [ "${1:-}" = --inner ]; then
  mode=$2 run_dir=$3 access_code=$4 passcode_file=$5 expected_version=$6
  cause_file=$run_dir/cause
  # The self-check of a run's cause: a run that stops at a command that failed.
  [ "$mode" != stops-unchecked ] || false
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
  # The watch of /tmp too, when a failure ended the run before watch_stop: the wait would wait for it.
  cleanup() {
    local i
    [ -z "${watch_pid:-}" ] || stop_pid "$watch_pid"
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_pid "${pids[$i]}"; done
    wait 2>/dev/null || true
  }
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
  # The XDG folders the client was told to use (the variables, else their defaults), below $HOME.
  told_folders() {
    local folder
    for folder in "${XDG_CONFIG_HOME:-$HOME/.config}" "${XDG_DATA_HOME:-$HOME/.local/share}" \
      "${XDG_CACHE_HOME:-$HOME/.cache}" "${XDG_STATE_HOME:-$HOME/.local/state}"; do
      echo "${folder#"$HOME"/}"
    done
  }
  # From just before the client starts: the watch on /tmp and the home folder's entries.
  begin_watching() {
    home_snapshot "$HOME" >"$run_dir/home-before"
    watch_start /tmp "$run_dir/tmp-events"
  }
  # After it ended: nothing written into /tmp, nothing in the home outside the folders it was told.
  end_watching() {
    local written outside
    written=$(watch_stop /tmp "$run_dir/tmp-events")
    [ -z "$written" ] || fail "written into /tmp while the client ran: $(head -n 10 <<<"$written" | tr '\n' ' ')"
    home_snapshot "$HOME" >"$run_dir/home-after"
    mapfile -t folders < <(told_folders)
    outside=$(home_changes_outside "$HOME" "$run_dir/home-before" "$run_dir/home-after" "${folders[@]}")
    [ -z "$outside" ] || fail "written into the home outside the XDG folders (${folders[*]}): $(head -n 10 <<<"$outside" | tr '\n' ' ')"
    echo "   while it ran: nothing written into /tmp (inotifywait on the folder, any file); in the home only below ${folders[*]}"
  }

  echo "   as $(id -un) (uid $(id -u)); TMPDIR=${TMPDIR:-unset}; /tmp: $(findmnt -no OPTIONS /tmp); XDG_DATA_HOME=${XDG_DATA_HOME:-unset}"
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
    begin_watching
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
    end_watching
    clean_log "$run_dir/client-launcher.log"
    echo "   lumaportal -X ended it; its output holds no QML, plugin or platform error"
    exit 0
  fi

  "$STAGE/baseunit_peer" --address 127.0.0.1 --port 6542 --passcode-file "$passcode_file" \
    --data-plane "$run_dir/received.h264" >"$run_dir/peer.log" 2>&1 &
  peer_pid=$!
  pids+=("$peer_pid")
  wait_until 60 grep -q '^PORT 6542' "$run_dir/peer.log" || fail "the peer did not listen on 6542"
  if [ "$mode" = calendar ]; then
    # The calendar store on a private session bus; the calendar switched on for this user.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$run_dir/bus.address" 4>"$run_dir/bus.pid"
    pids+=("$(head -n1 "$run_dir/bus.pid")")
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$run_dir/bus.address")
    user_store="${XDG_CONFIG_HOME:-$HOME/.config}/Velto/Lumaportal Client.conf"
    mkdir -p "$(dirname "$user_store")"
    if grep -q '^\[General\]' "$user_store" 2>/dev/null; then
      sed -i '/^\[General\]/a CalendarIntegration=true' "$user_store"
    else
      printf '[General]\nCalendarIntegration=true\n' >>"$user_store"
    fi
  fi
  # To the peer on 127.0.0.1, its passcode answered: only a client that trusts the company's CA
  # gets to the prompt.
  connect_to_peer() {
    call PUT "connect?name=127.0.0.1&method=LAN"
    prompt() { case "$(get uiObject/passcodeView/visible)" in *true*) return 0 ;; esac; is_state "ready to share"; }
    wait_until 60 prompt || fail "no passcode prompt (state '$(state)'): has the client the company's CA?"
    is_state "ready to share" || call POST "uiAction/passcodeView/submitPasscode?str0=$(cat "$passcode_file")"
    wait_until 60 is_state "ready to share" || fail "not 'ready to share' (state '$(state)')"
    echo "   connected: the company's CA trusts the peer"
  }
  if [ "$mode" = refuses ]; then
    # A code the machine's files do not accept: the client says so and starts without the REST API.
    step "lumaportal from PATH ($(command -v lumaportal)) with a code it must refuse"
    lumaportal -p "$access_code" -consolelogging >"$run_dir/client.log" 2>&1 &
    client_pid=$!
    pids+=("$client_pid")
    refused() { grep -aq 'ERROR: Passed argument is incorrect\.' "$run_dir/client.log" && grep -aq 'Installer settings: ' "$run_dir/client.log"; }
    wait_until 120 refused || fail "the client did not refuse the access code (state '$(state)')"
    [ -z "$(get clientState)" ] || fail "the REST API answers after the code was refused"
    grep -a -m1 -o 'Installer settings: .*' "$run_dir/client.log" >"$run_dir/installer-settings" || true
    echo "   the client refused the code; logged: $(cat "$run_dir/installer-settings")"
    lumaportal -X >"$run_dir/forward.out" 2>&1 || true
    wait_until 30 ended "$client_pid" || stop_pid "$client_pid"
    exit 0
  fi
  if [ "$mode" = values ] || [ "$mode" = answers ]; then
    # What the machine's files give the client: the REST API answers only with an access code they
    # set, and (values) the peer is trusted only with the company's CA.
    step "lumaportal from PATH ($(command -v lumaportal)): the values it reads"
    lumaportal -p "$access_code" -consolelogging >"$run_dir/client.log" 2>&1 &
    client_pid=$!
    pids+=("$client_pid")
    wait_until 120 is_state inactive ||
      fail "the REST API gave no answer to the access code (state '$(state)'): the client did not read the access values"
    echo "   the REST API answers the access code"
    grep -a -m1 -o 'Installer settings: .*' "$run_dir/client.log" >"$run_dir/installer-settings" || true
    echo "   logged: $(cat "$run_dir/installer-settings")"
    if [ "$mode" = values ]; then
      connect_to_peer
      call PUT disconnect
      wait_until 60 is_state inactive || fail "not disconnected (state '$(state)')"
    fi
    call POST exit
    wait_until 30 ended "$client_pid" || fail "the client did not exit"
    exit 0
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
  begin_watching
  lumaportal -p "$access_code" -consolelogging >"$run_dir/client.log" 2>&1 &
  client_pid=$!
  pids+=("$client_pid")
  wait_until 120 is_state inactive || fail "GET clientState never answered 'inactive' (state '$(state)')"
  for line in "App location: $program" "App type: StoreApp DesktopApp (0x03)" \
    "Install folder: /usr/lib/lumaportal/Lumaportal/ (running from it), installed: yes, version: \"$expected_version\", mode: \"perMachine\"" \
    'Installer settings: "/etc/xdg/Velto/lumaportal-installer.conf.d/50-company.conf"'; do
    grep -qF -- "$line" "$run_dir/client.log" || fail "the log lacks: $line"
    echo "   logged: $line"
  done
  curl -s -X POST "$rest/uiAction/aboutView/close" >/dev/null || true
  if [ "$mode" = calendar ]; then
    # Its folder followed by "/..": the calendar service beside the install folder.
    wait_until 60 calendar_running || fail "the client started no /usr/lib/lumaportal/diaryfeed64"
    pids+=("$calendar_pid")
    echo "   the client started the calendar service /usr/lib/lumaportal/diaryfeed64 (pid $calendar_pid)"
  fi
  connect_to_peer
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
  if [ -n "$calendar_pid" ]; then wait_until 30 ended "$calendar_pid" || fail "the calendar service did not end with the client"; fi
  end_watching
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
older_debs=("$STAGE"/older/lumaportal_*_amd64.deb)
older_deb=${older_debs[0]}
former_debs=("$STAGE"/former/lumaportal_*_amd64.deb)
former_deb=${former_debs[0]}
[ -f "$deb" ] || fail "no lumaportal_*_amd64.deb in $STAGE"
[ -f "$older_deb" ] || fail "no older build lumaportal_*_amd64.deb in $STAGE/older"
[ -x "$STAGE/baseunit_peer" ] || fail "no baseunit_peer in $STAGE"
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d /var/tmp/installed-e2e.XXXXXX)
chmod 755 "$work"
cause_file=$work/row-cause
# apt's download sandbox user cannot read the files in this root's /work: apt reads them as root.
apt_get() { apt-get -o DPkg::Lock::Timeout=300 -o APT::Sandbox::User=root "$@"; }
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort; }
package_version=$(dpkg-deb --field "$deb" Version)
older_version=$(dpkg-deb --field "$older_deb" Version)
client_version=$(sed -n 's/.*kApplicationVersion = "\([0-9][0-9.]*\)".*/\1/p' "$here/app/main.cpp")
# The company's settings: a drop-in file of its own, which no package ships. Earlier builds shipped
# the company's file as a conffile (lumaportal-installer.conf, before that its former name); the
# upgrade from one of them carries that file into the folder as 00-carried-over.conf.
dropins=/etc/xdg/Velto/lumaportal-installer.conf.d
store=$dropins/50-company.conf
carried=$dropins/00-carried-over.conf
conffile=/etc/xdg/Velto/lumaportal-installer.conf
former_store="/etc/xdg/Velto/Lumaportal Installer.conf"
former_version=$(dpkg-deb --field "$former_deb" Version 2>/dev/null || true)
package_store="/usr/share/Velto/Lumaportal Installer.conf"
user=lpuser
user_home=/home/$user
# The runs after the first are told XDG folders of their own, none of them a default.
own_xdg=(XDG_CONFIG_HOME="$user_home/xdg/config" XDG_DATA_HOME="$user_home/xdg/data"
  XDG_CACHE_HOME="$user_home/xdg/cache" XDG_STATE_HOME="$user_home/xdg/state")
default_log="$user_home/.local/share/Velto/Lumaportal App/lumaportal.log"
own_log="$user_home/xdg/data/Velto/Lumaportal App/lumaportal.log"
results=()
self_checks=()
# Runs a function in a subshell that stops at its first failing command; its status in $checked.
run_checked() {
  set +e
  (
    set -e
    "$@"
  )
  checked=$?
  set -e
}
# The rows a row builds on (what they installed, ran or wrote): a row named in LUMA_PACKAGE_E2E_ROWS
# runs after these. The fleet rows (field-rows.sh) start from a purge each.
builds_on() {
  case $1 in
    upgrade) echo install ;;
    debsums | unattended | depends | layout | window | noexec | calendar) echo upgrade ;;
    decode) echo noexec ;;
    logfile) echo window noexec calendar ;;
    reinstall) echo layout ;;
  esac
}
all_rows=(install upgrade debsums unattended depends layout window noexec calendar decode logfile reinstall
  dropin-upgrades dropin-trust tool-rewrites field-former field-moved field-joined-forward field-rolled-back field-killed
  field-dpkg-new readme-rollback purge)
rows_to_run=""
if [ -n "${LUMA_PACKAGE_E2E_ROWS:-}" ]; then
  pending=$LUMA_PACKAGE_E2E_ROWS
  while [ -n "${pending// /}" ]; do
    read -r name pending <<<"$pending"
    case " ${all_rows[*]} " in *" $name "*) ;; *) fail "LUMA_PACKAGE_E2E_ROWS names no row '$name' (the rows: ${all_rows[*]})" ;; esac
    case " $rows_to_run " in *" $name "*) continue ;; esac
    rows_to_run="$rows_to_run $name"
    pending="$pending $(builds_on "$name")"
  done
  echo "   LUMA_PACKAGE_E2E_ROWS=\"$LUMA_PACKAGE_E2E_ROWS\": runs$rows_to_run"
fi
selected() { case " ${rows_to_run:-$1} " in *" $1 "*) return 0 ;; esac; return 1; }
row() { # name function: a row of the package, recorded with its cause (and time) when it fails; the
  # script goes on
  local name=$1 cause row_started
  shift
  selected "$name" || { results+=("SKIP $name (not in LUMA_PACKAGE_E2E_ROWS)"); return; }
  step "Row $name"
  : >"$cause_file"
  row_started=$(date +%s)
  run_checked "$@"
  if [ "$checked" = 0 ]; then
    results+=("PASS $name ($(($(date +%s) - row_started)) s)")
  else
    cause=$(tail -n 1 "$cause_file")
    results+=("FAIL $name: ${cause:-it exited $checked and said no cause} ($(($(date +%s) - row_started)) s)")
  fi
}
self_check() { # name function: a checker must flag the case the function makes (flagged() says what)
  local name=$1 what
  shift
  [ -z "${LUMA_PACKAGE_E2E_ROWS:-}" ] || return 0 # the checkers of rows that may not run
  step "Self-check $name"
  rm -f "$work/self-check.flagged"
  run_checked "$@"
  what=$(cat "$work/self-check.flagged" 2>/dev/null || true)
  if [ "$checked" = 0 ] && [ -n "$what" ]; then
    self_checks+=("SELF-CHECK ok $name: the checker flagged $what")
  else
    self_checks+=("SELF-CHECK FAILED $name: the checker did not flag the case it was fed")
  fi
}
# What a checker flagged, in a self-check: its message without the failure's prefix, kept for the
# summary and shown (a passing log holds no "FAILED" line of a self-check).
flagged() { # text
  local what=${1#installed-e2e: FAILED: }
  printf '%s\n' "$what" >"$work/self-check.flagged"
  echo "   the checker flagged $what"
}

# The installed alternative of one Depends entry (or the installed provider of a virtual package).
installed_alternative() { # entry
  local alternative choice
  for alternative in $(sed 's/([^)]*)//g; s/|/ /g; s/:any//g' <<<"$1"); do
    if grep -qx "$alternative" "$work/installed-now"; then echo "$alternative"; return 0; fi
    choice=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
      awk -v v="$alternative" '$1 ~ /^.i/ { for (i = 3; i <= NF; i++) { p = $i; gsub(/[(),]/, "", p); if (p == v) { print $2; exit } } }')
    [ -n "$choice" ] && { echo "$choice"; return 0; }
  done
  return 1
}
# The installed packages reached from lumaportal through Depends and Pre-Depends.
depends_closure() {
  local queue=(lumaportal) seen=" " name field choice
  installed >"$work/installed-now"
  while [ ${#queue[@]} -gt 0 ]; do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    case $seen in *" $name "*) continue ;; esac
    seen="$seen$name "
    echo "$name"
    field=$(dpkg-query -W -f='${Pre-Depends},${Depends}' "$name" 2>/dev/null || true)
    while IFS= read -r dependency; do
      choice=$(installed_alternative "$dependency" || true)
      [ -n "$choice" ] && queue+=("$choice")
    done < <(tr ',' '\n' <<<"$field" | sed 's/^ *//; /^$/d')
  done
}

step "The repository's tool: apt-utils (apt-ftparchive)"
apt_get update -qq
apt_get install -y --no-install-recommends apt-utils >"$work/apt-utils.log" 2>&1 ||
  { tail -n 20 "$work/apt-utils.log"; fail "installing apt-utils"; }
# A company's repository on this machine: the older build first, the newer added later.
repo=$work/repo
mkdir -p "$repo/older"
cp "$older_deb" "$repo/older/"
# Its Release file names the company as the origin, which unattended-upgrades selects by.
index_repository() {
  (cd "$repo" && apt-ftparchive packages . >Packages 2>"$work/ftparchive.log" &&
    apt-ftparchive -o APT::FTPArchive::Release::Origin=Company -o APT::FTPArchive::Release::Label=Company \
      release . >"$work/Release" 2>>"$work/ftparchive.log" && mv -f "$work/Release" Release) ||
    fail "apt-ftparchive: $(cat "$work/ftparchive.log")"
}
index_repository
echo "deb [trusted=yes] file:$repo ./" >/etc/apt/sources.list.d/company-repository.list
apt_get update -qq >"$work/update.log" 2>&1 || { cat "$work/update.log"; fail "apt-get update with the repository"; }
installed >"$work/before"
echo "   $repo: $(basename "$older_deb"); apt-cache policy: $(apt-cache policy lumaportal | sed -n 's/^ *Candidate: //p')"

install_row() {
  apt_get install -y --no-install-recommends lumaportal >"$work/install.log" 2>&1 ||
    { tr '\r' '\n' <"$work/install.log" | grep -a -v '^ *$' | tail -n 30; fail "apt-get install lumaportal"; }
  summary=$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed, [0-9]+ to remove' "$work/install.log")
  echo "   $summary"
  grep -q ' 0 to remove' <<<"$summary" || fail "the install removed packages: $summary"
  gone=$(comm -23 "$work/before" <(installed))
  [ -z "$gone" ] || fail "packages went away: $(tr '\n' ' ' <<<"$gone")"
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $older_version" ] ||
    fail "installed: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal), not $older_version"
  depends_closure | sort -u >"$work/closure"
  echo "   lumaportal $older_version from the repository; $(comm -13 "$work/before" <(installed) | wc -l) packages newly installed, $(wc -l <"$work/closure") in its Depends closure"
}
row install install_row

step "The tests' tools: Xvfb, xdotool, x11-utils, curl, iproute2, openssl, inotify-tools, binutils; Debian's unattended-upgrades and debsums"
apt_get install -y --no-install-recommends xvfb xdotool x11-utils curl iproute2 openssl procps mount passwd \
  inotify-tools binutils unattended-upgrades debsums >"$work/tools.log" 2>&1 </dev/null ||
  { tr '\r' '\n' <"$work/tools.log" | grep -a -v '^ *$' | tail -n 20; fail "installing the test tools"; }

# The shipped ELF files, the sonames they need (NEEDED) and the ones they name beside those (the
# libraries the program opens itself); the qmldir files of the modules the shipped QML imports.
shipped_uses() {
  local file
  : >"$work/needed"
  : >"$work/named"
  dpkg -L lumaportal | while IFS= read -r file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' \n')" = '177ELF' ] || continue
    readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1 '"${file##*/}"'/p' >>"$work/needed"
    grep -aoE 'lib[A-Za-z0-9_+-]+(\.[A-Za-z0-9_+-]+)*\.so(\.[0-9]+)+' "$file" | sort -u | sed "s|\$| ${file##*/}|" >>"$work/named"
  done
  sort -u -o "$work/needed" "$work/needed"
  sort -u -o "$work/named" "$work/named"
  bash "$here/packaging/qml-imports.sh" "$here" >"$work/qml-imports"
}
# Fails naming each entry of the Depends field $1 that no shipped file uses; prints the use of each.
each_depends_used() { # depends-field
  local entry package files use needless=()
  installed >"$work/installed-now"
  while IFS= read -r entry; do
    package=$(installed_alternative "$entry") || { needless+=("$entry (not installed)"); continue; }
    dpkg -L "$package" >"$work/files-of-package"
    files=$(sed 's|.*/||' "$work/files-of-package" | sort -u)
    use=$(awk 'NR == FNR { shipped[$1] = 1; next } ($1 in shipped) { print "NEEDED " $1 " by " $2; exit }' <(echo "$files") "$work/needed")
    [ -n "$use" ] || use=$(awk 'NR == FNR { shipped[$1] = 1; next } ($1 in shipped) { print "opened " $1 " by " $2; exit }' <(echo "$files") "$work/named")
    [ -n "$use" ] || use=$(awk 'NR == FNR { shipped[$1] = 1; next } ($3 in shipped) { print "QML import " $1 " " $2; exit }' "$work/files-of-package" "$work/qml-imports")
    if [ -n "$use" ]; then echo "   $package: $use"; else needless+=("$entry"); fi
  done < <(tr ',' '\n' <<<"$1" | sed 's/^ *//; /^$/d')
  [ ${#needless[@]} = 0 ] || fail "Depends that no shipped file uses: ${needless[*]}"
}
depends_row() {
  shipped_uses
  each_depends_used "$(dpkg-query -W -f='${Depends}' lumaportal)" >"$work/depends.out"
  echo "   $(grep -c ' NEEDED ' "$work/depends.out") by a soname the programs need (ELF NEEDED), $(grep -c ' opened ' "$work/depends.out") by one the program opens itself, $(grep -c ' QML import ' "$work/depends.out") by a QML import:"
  grep -e ' opened ' -e ' QML import ' "$work/depends.out" || true
  echo "   every one of the $(wc -l <"$work/depends.out") Depends is used by a shipped file"
}

# The checks of the checkers, each fed a case it must flag.
self_check_depends() { # a Depends no shipped file uses: x11-utils (a test tool)
  shipped_uses
  if (each_depends_used "$(dpkg-query -W -f='${Depends}' lumaportal), x11-utils") >"$work/self-depends.log" 2>&1; then
    fail "a Depends on x11-utils passed the check"
  fi
  grep -q 'Depends that no shipped file uses: .*x11-utils$' "$work/self-depends.log" || fail "the check flagged: $(tail -n 1 "$work/self-depends.log")"
  flagged "$(tail -n 1 "$work/self-depends.log")"
}
self_check_loaded() { # a mapped file of a package outside the closure: Xvfb's program
  { cat "$work/share/mapped" 2>/dev/null || true; echo /usr/lib/x86_64-linux-gnu/libx264.so.164; echo /usr/lib/x86_64-linux-gnu/libsoxr.so.0; echo /usr/bin/Xvfb; } >"$work/self-mapped"
  if (loaded_from_depends "$work/self-mapped") >"$work/self-loaded.log" 2>&1; then fail "Xvfb's program passed as loaded from the Depends"; fi
  grep -q 'outside its Depends closure: .*xvfb' "$work/self-loaded.log" || fail "the check said: $(tail -n 1 "$work/self-loaded.log")"
  flagged "$(tail -n 1 "$work/self-loaded.log")"
}
self_check_watch() { # a file written into /tmp while the watch runs
  watch_start /tmp "$work/self-events"
  echo x >/tmp/self-check-file
  written=$(watch_stop /tmp "$work/self-events")
  rm -f /tmp/self-check-file
  grep -q '/tmp/self-check-file$' <<<"$written" || fail "the watch did not see /tmp/self-check-file: $written"
  flagged "a file written into /tmp: $(head -n 1 <<<"$written")"
}
self_check_home() { # a file outside the XDG folders, one inside, a new folder on the way to one
  local home=$work/self-home
  mkdir -p "$home/.config"
  home_snapshot "$home" >"$work/self-home-before"
  mkdir -p "$home/xdg/data/Velto" "$home/.config/Velto"
  echo x >"$home/xdg/data/Velto/lumaportal.log"
  echo x >"$home/.config/Velto/Lumaportal Client.conf"
  echo x >"$home/.stray file"
  home_snapshot "$home" >"$work/self-home-after"
  outside=$(home_changes_outside "$home" "$work/self-home-before" "$work/self-home-after" xdg/data xdg/config)
  [ "$outside" = "$home/.config/Velto
$home/.config/Velto/Lumaportal Client.conf
$home/.stray file" ] || fail "the check found outside xdg/data and xdg/config: $outside"
  flagged "written outside xdg/data and xdg/config: $(tr '\n' ' ' <<<"$outside")"
}

# The company's values, as an administrator edits the file: the test CA, DEFAULT_UI, the REST access.
access_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
salt=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
{
  printf 'BaseUnitCACertificate=%s\nRoomDockChainCertificate=%s\nWiFiService=off\nDEFAULT_UI=LARGE\n' "$here/tests/pki/ca.pem" "$here/tests/pki/ca.pem"
  printf 'RestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$salt" "$(sha3 "$access_code")" "$(sha3 "$salt")"
} >"$work/company-lines"
# The administrator's drop-in, written once the older build is installed.
if selected install; then
  mkdir -p "$dropins"
  { echo "; the company's settings"; echo "[General]"; cat "$work/company-lines"; } >"$store"
  cp -p "$store" "$work/company-file"
fi
# Nothing in the company's folder but the administrator's drop-in (and the folder of those).
only_company_dropin() { # when
  local found
  found=$(find /etc/xdg/Velto -mindepth 1 ! -path "$dropins" | sort | paste -sd'|')
  [ "$found" = "$store" ] || fail "$1 the company's folder holds '$found', not $store alone"
  cmp -s "$store" "$work/company-file" || fail "$1 $store is not the company's drop-in as it was"
}

# The newer build reaches the repository; the machine upgrades as a fleet's does, unattended.
# The package under test and the former name's build in the repository, once; every row that
# upgrades to one of them publishes it itself (a row may run alone).
publish() { # folder deb
  [ ! -f "$repo/$1/$(basename "$2")" ] || return 0
  mkdir -p "$repo/$1"
  cp "$2" "$repo/$1/"
  index_repository
  apt_get update -qq >"$work/update-$1.log" 2>&1 || { cat "$work/update-$1.log"; fail "apt-get update after publishing $(basename "$2")"; }
}
publish_newer() { publish newer "$deb"; }
publish_former() {
  [ -f "$former_deb" ] || fail "no build of the former name in $STAGE/former"
  publish former "$former_deb"
}
upgrade_row() {
  [ -s "$work/company-file" ] || fail "no company file to keep"
  publish_newer
  echo "   the repository: $(grep -c '^Package: lumaportal$' "$repo/Packages") builds ($(sed -n 's/^Version: //p' "$repo/Packages" | tr '\n' ' '))"
  status=0
  DEBIAN_FRONTEND=noninteractive apt_get upgrade -y </dev/null >"$work/upgrade.log" 2>&1 || status=$?
  summary=$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/upgrade.log" || true)
  echo "   apt-get upgrade -y </dev/null, no --force-conf*: exit $status; $summary"
  [ "$status" = 0 ] || { tr '\r' '\n' <"$work/upgrade.log" | grep -a -v '^ *$' | tail -n 8; fail "the unattended upgrade exited $status"; }
  grep -qF "Unpacking lumaportal ($package_version) over ($older_version)" "$work/upgrade.log" ||
    fail "apt-get upgrade did not install the newer build over the older ($older_version -> $package_version): $summary"
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $package_version" ] ||
    fail "after the upgrade: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  dpkg --compare-versions "$package_version" gt "$older_version" || fail "$package_version does not sort above $older_version"
  dpkg --compare-versions "$package_version" gt "$client_version" || fail "$package_version does not sort above the bare client version $client_version"
  # Every file of the newer build in place.
  dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./md5sums >"$work/newer-md5sums"
  (cd / && md5sum --quiet -c "$work/newer-md5sums") >"$work/md5-check.log" 2>&1 ||
    fail "files of the older build left after the upgrade: $(head -n 5 "$work/md5-check.log" | tr '\n' ' ')"
  changelog=$(zcat /usr/share/doc/lumaportal/changelog.gz | head -n 1)
  only_company_dropin "after the upgrade"
  echo "   $older_version -> $package_version (above the older and the bare $client_version); its $(wc -l <"$work/newer-md5sums") files in place (changelog: $changelog); the company's drop-in as it was, nothing beside it"
}
row upgrade upgrade_row

# debsums and dpkg --verify as an inventory runs them, on a machine with the company's drop-in: the
# package has no conffile, so nothing of it is changed.
debsums_row() {
  local status=0 checked_files listed
  debsums lumaportal >"$work/debsums.log" 2>&1 || status=$?
  [ "$status" = 0 ] || { head -n 5 "$work/debsums.log"; fail "debsums lumaportal exited $status beside the company's drop-in"; }
  # Every file of its md5sums checked, and found OK.
  checked_files=$(grep -c ' OK$' "$work/debsums.log" || true)
  [ "$checked_files" = "$(grep -c . "/var/lib/dpkg/info/lumaportal.md5sums")" ] ||
    fail "debsums checked $checked_files files, not every file of the package: $(head -n 3 "$work/debsums.log")"
  status=0
  listed=$(debsums -ce lumaportal 2>&1) || status=$?
  [ -z "$listed" ] && [ "$status" = 0 ] ||
    fail "debsums -ce lumaportal (exit $status) lists '$(tr '\n' ' ' <<<"$listed")', not nothing"
  [ -z "$(dpkg --verify lumaportal 2>&1)" ] || fail "dpkg --verify lumaportal: $(dpkg --verify lumaportal 2>&1 | paste -sd';')"
  echo "   debsums lumaportal: exit 0, its $checked_files files OK; debsums -ce lumaportal and dpkg --verify lumaportal: nothing"
}
row debsums debsums_row

# unattended-upgrades as a fleet runs it: the company's origin is the one it takes builds from (the
# Debian origins cleared, so that the row upgrades nothing else), no other setting, no option.
cat >/etc/apt/apt.conf.d/51company-repository <<'CONF'
#clear Unattended-Upgrade::Origins-Pattern;
Unattended-Upgrade::Origins-Pattern { "origin=Company"; };
CONF
# Runs unattended-upgrade (not a dry run) and checks that it installed the version $1, exit 0.
# Its log: its output, then what it added to its own log and to the log of dpkg's output (the
# maintainer scripts' lines).
unattended_upgrade() { # version log
  local version=$1 log=$2 status=0 uu_log=/var/log/unattended-upgrades/unattended-upgrades.log before dpkg_before
  local dpkg_log=/var/log/unattended-upgrades/unattended-upgrades-dpkg.log
  before=0 dpkg_before=0
  [ ! -f "$uu_log" ] || before=$(wc -l <"$uu_log")
  [ ! -f "$dpkg_log" ] || dpkg_before=$(wc -l <"$dpkg_log")
  unattended-upgrade >"$log" 2>&1 </dev/null || status=$?
  tail -n +"$((before + 1))" "$uu_log" >>"$log" 2>/dev/null || true
  tail -n +"$((dpkg_before + 1))" "$dpkg_log" >>"$log" 2>/dev/null || true
  echo "   unattended-upgrade: exit $status; $(grep -m1 -o -e 'Packages that will be upgraded: .*' -e 'No packages found that can be upgraded unattended[^.]*' "$log" || echo "no summary")"
  [ "$status" = 0 ] || { tail -n 8 "$log"; fail "unattended-upgrade exited $status"; }
  if grep -q 'has conffile prompt' "$log"; then fail "$(grep -m1 'has conffile prompt' "$log" | sed 's/^.*: //')"; fi
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $version" ] ||
    { tail -n 8 "$log"; fail "after unattended-upgrade: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal), not $version"; }
}
unattended_row() {
  # The older build again (its Version is the older's; the drop-in is no file of either).
  apt_get install -y --allow-downgrades --no-install-recommends "lumaportal=$older_version" >"$work/downgrade.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/downgrade.log"; fail "the downgrade to $older_version"; }
  [ "$(dpkg-query -W -f='${Version}' lumaportal)" = "$older_version" ] || fail "the older build is not installed again"
  only_company_dropin "after the downgrade"
  echo "   the older $older_version installed again, the company's drop-in there; the newer $package_version published"
  # The origin unattended-upgrades selects by, where packaging/README.md says an administrator sees it.
  apt-cache policy | grep -A1 -F " file:$repo " | grep -q '^ *release o=Company,' ||
    fail "apt-cache policy does not list the company's repository with o=Company: $(apt-cache policy | grep -A1 -F "file:$repo" | paste -sd' ')"
  echo "   apt-cache policy: $(apt-cache policy | grep -A1 -F " file:$repo " | sed 's/^ *//' | paste -sd' '); apt-cache policy lumaportal: $(apt-cache policy lumaportal | grep -F "file:$repo" | sed 's/^ *//' | sort -u | paste -sd' ')"
  unattended_upgrade "$package_version" "$work/unattended.log"
  only_company_dropin "after unattended-upgrade"
  echo "   $older_version -> $package_version by unattended-upgrade; the company's drop-in byte for byte as it was"
}
row unattended unattended_row
row depends depends_row
self_check depends-flags-a-needless-one self_check_depends

layout_row() {
  local example=/usr/share/doc/lumaportal/examples/50-company.conf
  # No conffile: the .deb has none (dpkg-deb -I), dpkg records none, nothing of the package in /etc
  # but the empty folder of the company's drop-ins.
  if dpkg-deb -I "$deb" conffiles >"$work/deb-conffiles" 2>/dev/null; then fail "$(basename "$deb") has conffiles: $(paste -sd' ' "$work/deb-conffiles")"; fi
  [ -z "$(dpkg-query -W -f='${Conffiles}' lumaportal)" ] || fail "dpkg records conffiles of lumaportal: $(dpkg-query -W -f='${Conffiles}' lumaportal)"
  dpkg -L lumaportal | sort >"$work/files"
  [ "$(grep '^/etc/' "$work/files" | paste -sd' ')" = "/etc/xdg /etc/xdg/Velto $dropins" ] ||
    fail "the package's paths in /etc: $(grep '^/etc/' "$work/files" | paste -sd' '), not the folder $dropins alone"
  [ -f "$example" ] || fail "no example of a company's drop-in at $example"
  if grep -v -e '^;' -e '^\[General\]$' -e '^$' "$example"; then fail "the example $example sets a value (above)"; fi
  if grep -E '^/etc/xdg/autostart' "$work/files"; then fail "the package ships a login autostart entry"; fi
  for path in /usr/lib/lumaportal/Lumaportal/lumaportal /usr/lib/lumaportal/diaryfeed64; do
    [ -x "$path" ] || fail "$path is not an executable"
  done
  [ "$(readlink -f /usr/bin/lumaportal)" = /usr/lib/lumaportal/Lumaportal/lumaportal ] || fail "/usr/bin/lumaportal is no link to the program"
  [ "$(command -v lumaportal)" = /usr/bin/lumaportal ] || fail "lumaportal is not found on PATH"
  for line in "TARGETDIR=/usr/lib/lumaportal" "MSIInstallationVersion=$package_version" "MSIInstallationMode=perMachine"; do
    grep -qxF "$line" "$package_store" || fail "$package_store lacks $line"
  done
  launcher=/usr/share/applications/com.velto.lumaportal.desktop
  icon=$(sed -n 's/^Icon=//p' "$launcher")
  for size in 48x48 64x64 128x128 256x256; do
    [ "$(od -An -N3 -j1 -c "/usr/share/icons/hicolor/$size/apps/$icon.png" 2>/dev/null | tr -d ' ')" = PNG ] ||
      fail "the launcher's icon $icon is not in the hicolor theme at $size"
  done
  grep -q '<svg' "/usr/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable $icon.svg"
  if ldd /usr/lib/lumaportal/Lumaportal/lumaportal /usr/lib/lumaportal/diaryfeed64 | grep 'not found'; then fail "a library is missing"; fi
  echo "   $(wc -l <"$work/files") paths; no conffile; the programs, /usr/bin/lumaportal, $package_store, the empty $dropins and the commented $example; Icon=$icon at 48, 64, 128, 256 and scalable"
}
row layout layout_row

# The peer reads the test chain from the folder it was built with.
if [ ! -e "$pki_dir" ]; then
  mkdir -p "$(dirname "$pki_dir")"
  ln -s "$here/tests/pki" "$pki_dir"
fi
# Its libraries are the package's Depends, installed by the install row.
if selected install && ldd "$STAGE/baseunit_peer" | grep 'not found'; then fail "the peer lacks a library"; fi

# An ordinary user; /tmp (its temporary folder) mounted noexec, nosuid, nodev as on a hardened machine.
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
uid=$(id -u "$user")
# A backup of the log that an older version left readable by everyone, in a home others may read.
chmod 755 "$user_home"
default_backup="${default_log%.log}_1.log"
mkdir -p "$(dirname "$default_backup")"
echo "an older version's backup of the log" >"$default_backup"
chown -R "$user:" "$user_home/.local"
chmod 644 "$default_backup"
cp -p "$default_backup" "$work/default-backup"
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
# mode expected_version [VAR=value...]: the client's run as the user, in a network namespace with
# only loopback up, with the environment a desktop session gives it (and the variables given).
run_inner() { # run-name mode expected_version access-code [VAR=value...]
  local run_dir=$work/$1 mode=$2 version=$3 code=$4
  shift 4
  mkdir -p "$run_dir"
  chown "$user:" "$run_dir"
  rm -f "$run_dir/cause"
  env -i PATH=/usr/bin:/bin HOME="$user_home" USER="$user" LOGNAME="$user" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="/run/user/$uid" STAGE="$STAGE" "$@" \
    unshare --net -- bash -c 'ip link set lo up && exec setpriv --reuid="$0" --regid="$0" --init-groups -- "$@"' "$user" \
    bash "$0" --inner "$mode" "$run_dir" "$code" "$work/passcode" "$version" ||
    fail "the $mode run as $user: $(tail -n 1 "$run_dir/cause" 2>/dev/null || echo "it ended without a cause")"
}
run_client() { run_inner "$1" "$1" "$2" "$access_code" "${@:3}"; }

window_row() {
  noexec_tmp
  run_client window "$package_version"
}
noexec_row() {
  noexec_tmp
  run_client share "$package_version" "${own_xdg[@]}"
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
    sort -u - "$work/closure" >"$work/allowed"
  outside=$(comm -23 <(tr ', ' '\n\n' <<<"$owners" | sed '/^$/d' | sort -u) "$work/allowed")
  [ -z "$outside" ] || fail "the client loaded files of packages outside its Depends closure: $(tr '\n' ' ' <<<"$outside")"
  echo "   the sharing client mapped $(grep -c . "$1") files of $(wc -l <<<"$owners") packages, all in the Depends closure or essential (libx264-164 and libsoxr0 among them)"
}
# A row and a run of the client that stop at a failing command (no check of their own) say which.
self_check_cause() {
  local cause
  stops_unchecked() { true; false; }
  run_checked stops_unchecked 2>"$work/self-cause-row.log"
  cause=$(tail -n 1 "$cause_file")
  [[ $checked != 0 && $cause =~ ^line\ [0-9]+:\ \'false\'\ exited\ 1$ ]] || fail "a row that stopped at 'false' said: '$cause'"
  if (run_inner self-check-cause stops-unchecked "$package_version" "$access_code") >"$work/self-cause.log" 2>&1; then
    fail "a run of the client that stopped at a failing command passed"
  fi
  grep -q "FAILED: the stops-unchecked run as $user: line [0-9]*: 'false' exited 1$" "$work/self-cause.log" ||
    fail "the run's failure said: $(tail -n 1 "$work/self-cause.log")"
  flagged "a row's and a run's stop at 'false': '$cause'; '$(grep -m1 -o "the stops-unchecked run as .*" "$work/self-cause.log")'"
}
self_check a-stopped-row-and-run-say-why self_check_cause
self_check home-flags-a-file-outside-the-xdg-folders self_check_home
self_check tmp-watch-sees-a-written-file self_check_watch
row window window_row
row noexec noexec_row
self_check loaded-flags-a-file-outside-the-closure self_check_loaded

step "The calendar store and ffmpeg (after the client's first runs: ffmpeg brings x264 of its own)"
apt_get install -y --no-install-recommends ffmpeg dbus-daemon evolution-data-server >"$work/tools2.log" 2>&1 </dev/null ||
  { tr '\r' '\n' <"$work/tools2.log" | grep -a -v '^ *$' | tail -n 5; echo "   apt-get failed (above)"; }
# The log as an older version may have left it: readable by everyone, and past the 5000 kB the
# client keeps (the next line it writes rotates it).
if [ -f "$own_log" ]; then
  head -c 5120000 /dev/zero | tr '\0' 'x' >>"$own_log"
  echo >>"$own_log"
  chmod 644 "$own_log"
fi
# The calendar service's log and backup as an older version left them, readable by everyone.
calendar_dir=$user_home/xdg/data/Velto/"Lumaportal App"
if [ -d "$calendar_dir" ]; then
  for name in calendar.log calendar_1.log; do
    echo "an older version's $name" >"$calendar_dir/$name"
    chown "$user:" "$calendar_dir/$name"
    chmod 644 "$calendar_dir/$name"
  done
fi
calendar_row() {
  noexec_tmp
  run_client calendar "$package_version" "${own_xdg[@]}"
}
row calendar calendar_row

decode_row() {
  local file probe any=0
  for file in "$work"/share/received.h264 "$work"/calendar/received.h264; do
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

# The log of one start: its banner at level info, no debug line, readable by the user alone.
check_log() { # file starts
  local file=$1 starts=$2
  [ -f "$file" ] || fail "no log file $file"
  [ "$(stat -c %a "$file")" = 600 ] || fail "$file is $(stat -c %a "$file"), not 600"
  [ "$(grep -c 'Lumaportal Client started\.' "$file")" = "$starts" ] || fail "$file holds $(grep -c 'Lumaportal Client started\.' "$file") starts, not $starts"
  grep -q "VERSION: $client_version" "$file" || fail "$file lacks VERSION: $client_version"
  grep -q '^Info' "$file" || fail "$file holds no Info line"
  if grep -q '^Debug' "$file"; then fail "$file holds Debug lines: not at level info"; fi
}
logfile_row() {
  # The window's run: no option, no XDG folder set.
  check_log "$default_log" 1
  echo "   $default_log: 600, the window's start at level info ($(stat -c %s "$default_log") bytes)"
  # The runs with XDG folders of their own: the calendar's first line rotated the 5000 kB log.
  backup="${own_log%.log}_1.log"
  check_log "$own_log" 1
  head -n 1 "$own_log" | grep -qx '====== Start of New Log ======' || fail "$own_log was not rotated: $(head -c 80 "$own_log")"
  [ -f "$backup" ] || fail "no backup $backup after the rotation"
  [ "$(stat -c %a "$backup")" = 600 ] || fail "$backup is $(stat -c %a "$backup"), not 600"
  tail -n 1 "$backup" | grep -q 'Status:.Maximum file size reached (5000 kB)\.' || fail "$backup does not end at the 5000 kB limit: $(tail -n 1 "$backup" | cut -c1-80)"
  grep -q 'Lumaportal Client started\.' "$backup" || fail "$backup lacks the earlier start"
  echo "   $own_log: 600 (it was 644), rotated at 5000 kB into ${backup##*/} (600)"
  # An older version's backup, 644 in a 755 home: private after the next start, which did not rotate.
  [ "$(stat -c %a "$user_home")" = 755 ] || fail "the home is $(stat -c %a "$user_home"), not the 755 others may read"
  [ "$(stat -c %a "$default_backup")" = 600 ] || fail "$default_backup, an older version's backup, is $(stat -c %a "$default_backup") after the start, not 600"
  cmp -s "$default_backup" "$work/default-backup" || fail "the start changed the older backup $default_backup"
  echo "   $default_backup: 600 after the window's start (it was 644, in a 755 home), its lines kept"
  for name in calendar.log calendar_1.log; do
    [ -f "$calendar_dir/$name" ] || fail "no $calendar_dir/$name"
    head -n 1 "$calendar_dir/$name" | grep -qx "an older version's $name" || fail "$calendar_dir/$name lost the older version's lines"
  done
  for calendar_log in "$calendar_dir"/calendar*.log; do
    [ "$(stat -c %a "$calendar_log")" = 600 ] || fail "$calendar_log is $(stat -c %a "$calendar_log"), not 600"
    echo "   $calendar_log: 600 (it was 644)"
  done
}
row logfile logfile_row

reinstall_row() {
  local kept
  apt_get install -y --reinstall --no-install-recommends lumaportal >"$work/reinstall.log" 2>&1 </dev/null ||
    { tail "$work/reinstall.log"; fail "reinstall"; }
  only_company_dropin "after the reinstall"
  apt_get remove -y lumaportal >"$work/remove.log" 2>&1 || { tail "$work/remove.log"; fail "remove"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal)" = "rc " ] || fail "after remove: $(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal)"
  left=()
  while IFS= read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then [ -d "$path" ] && [ ! -L "$path" ] || left+=("$path"); fi
  done <"$work/files"
  [ ${#left[@]} = 0 ] || fail "remove left: ${left[*]}"
  only_company_dropin "after remove"
  apt_get purge -y lumaportal >"$work/purge.log" 2>&1 || { tail "$work/purge.log"; fail "purge"; }
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal 2>/dev/null || true)
  case "$status" in "" | "un "*) ;; *) fail "after purge dpkg still has lumaportal as '$status'" ;; esac
  # Purge leaves the administrator's drop-in and names it.
  only_company_dropin "after purge"
  kept=$(tr '\r' '\n' <"$work/purge.log" | grep -F "purge leaves in /etc/xdg/Velto" || true)
  [ "$kept" = "lumaportal: purge leaves in /etc/xdg/Velto what is not the package's (an administrator's or a tool's files): \"$store\"" ] ||
    fail "purge did not name what it leaves in one line: '$kept'"
  leftdirs=$(while IFS= read -r path; do
    if [ -d "$path" ]; then case $path in /usr/lib/lumaportal* | /usr/share/doc/lumaportal | /usr/share/Velto) echo "$path" ;; esac; fi
  done <"$work/files")
  [ -z "$leftdirs" ] || fail "purge left the package's own folders: $leftdirs"
  for log in "$default_log" "$own_log"; do [ -f "$log" ] || fail "purge took the user's $log"; done
  echo "   reinstall and remove kept the company's drop-in; purge left it, saying so ($kept), and the users' log files"
}
row reinstall reinstall_row

# What a fleet's machines meet on their way here, from the builds that shipped a conffile.
# shellcheck source=packaging/tests/field-rows.sh
. "$here/packaging/tests/field-rows.sh"


echo
printf '   %s\n' "${results[@]}"
printf '   %s\n' "${self_checks[@]}"
if printf '%s\n' "${results[@]}" "${self_checks[@]}" | grep -q -e '^FAIL' -e '^SELF-CHECK FAILED'; then
  echo "installed-e2e: FAILED after $(($(date +%s) - started)) s (package $package_version over $older_version)"
  exit 1
fi
echo "installed-e2e: OK in $(($(date +%s) - started)) s (package $package_version over $older_version)"
