#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 root, as a company's repository feeds a machine, end to end
# (scripts/package-e2e runs this inside scripts/fresh-root, as root). Each row is checked on its own
# and reported; the script fails when one does:
#   install      the older build in a local apt repository (apt-ftparchive, a [trusted=yes] file:
#                source, a Release file of origin "Company"): apt-get install lumaportal installs it
#                alone from Debian 12's archive and that repository, exit 0, removing nothing;
#   upgrade      a company's edited file (a CA path, DEFAULT_UI, the REST access values), the newer
#                build added to the repository, then DEBIAN_FRONTEND=noninteractive apt-get upgrade
#                -y </dev/null with no --force-conf* option: exit 0, lumaportal unpacked over the
#                older, its Version sorting above the older's and the bare client version, every
#                file of the newer in place (its md5sums), the company's file as it was;
#   debsums      Debian's debsums on that machine, where only the company's file was edited:
#                debsums lumaportal exit 0 (every file of the package checked), debsums -ce
#                lumaportal lists that file alone;
#   unattended   the older build again, the newer published: Debian's unattended-upgrade (not a dry
#                run; the only setting the company's origin, Unattended-Upgrade::Origins-Pattern
#                { "origin=Company"; }) installs the newer, exit 0, the company's file kept byte for
#                byte;
#   depends      every Depends of the package under test is used by a shipped file: a soname one of
#                the programs needs (ELF NEEDED) or opens itself (the x264 and soxr it loads), or
#                the qmldir of a module the shipped QML imports;
#   layout       the programs, the installer key's two files (the company's a conffile holding none
#                of the package's values), the launcher (its icon in the hicolor theme at 48, 64,
#                128, 256 and scalable), no login autostart entry;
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
#                README says (~/.local/share/Velto/Lumaportal App/lumaportal.log, or below the
#                XDG_DATA_HOME the client was given), readable by the user alone (600), also the
#                backup of a rotation at 5000 kB and a file an older version had left readable (644);
#                a backup an older version left readable (lumaportal_1.log, 644, in a 755 home) is
#                600 after the next start, and so are the calendar service's log and backup;
#   reinstall    a reinstall keeps the company's values; remove leaves only the conffile, purge
#                removes it and leaves the users' log files (per-user data);
#   former-name  from a build that shipped the company's file as "Lumaportal Installer.conf" (in
#                STAGE/former), through unattended-upgrade as above: an unedited file is replaced by
#                the template of the new name, an edited one becomes the new one byte for byte; no
#                file of the former name stays, and debsums -ce lists the edited file alone;
#   moved-twice  from that build (and from it with the Version of main's last former-name build, above
#                the first of the new name) moved once, then a configuration tool's file of the
#                former name and two later builds by unattended-upgrade: the company's file byte for
#                byte, the tool's file as it wrote it, nothing moved again;
#   new-name-first  the administrator's file of the new name made before the move: unattended-upgrade
#                leaves the package for dpkg's question, apt-get upgrade -y </dev/null asks it; both
#                answers (keep, install) keep every file (the former one as .dpkg-bak), and the
#                next build by unattended-upgrade changes none;
#   rollback     right after the move and after a later upgrade: apt-get install --allow-downgrades
#                of the former build puts the company's file back at the former name (after a later
#                upgrade dpkg asks, the default answer keeps it), unattended-upgrade moves it forward;
#   rollback-tool  the same where a configuration tool keeps a file of the former name: the build
#                rolled back to reads the company's values (joined into that file) and the tool's,
#                and forward by unattended-upgrade asks nothing and puts both files back byte for
#                byte, also through two later builds (apt-get upgrade -y, unattended-upgrade);
#                debsums; that build's client and the later one's read both;
#   rollback-rewrite  the same, the tool writing its whole file again (its own lines) while that
#                build runs, then forward by unattended-upgrade: the company's file back byte for
#                byte from the package's copy, the tool's last file at the former name, the later
#                client reads the company's CA and salt and the tool's newest access code; purge;
#   rollback-edit  the joined file changed while that build runs, by an administrator (a line
#                added to the company's part: in the company's file after, said once) and by the tool
#                (one value of its part: that part back with the change, nothing kept aside), then
#                forward: the company's file from the copy; the tool's next file counts for the
#                later client; purge after each;
#   split-retry  forward after a rollback beside a tool's file, its last step (the tool's file
#                put back) failing once, then dpkg --configure -a: both files back byte for byte,
#                no copy beside them, nothing said of one; purge;
#   rollback-killed  the rollback beside a tool's file killed at its unpack, then dpkg --configure
#                -a, the reinstall of the installed build and a later one by unattended-upgrade: the
#                company's file at the new name and the tool's at the former each time, nothing
#                joined or kept aside; after the tool's next whole write the client answers the
#                company's REST code; purge;
#   rollback-rotated  the administrator's rotated REST code on the machine rolled back (in the
#                joined file; and where the tool then writes its whole file again with it), then
#                forward by unattended-upgrade: the company's file with the rotated code in its
#                place, said once, nothing kept aside; the later client answers the new code; purge;
#   rollback-full  the forward after a rollback on a full /etc/xdg/Velto (a tmpfs with room for
#                dpkg's unpack and one block more, and for dpkg's alone): it fails saying so,
#                nothing half written left, nothing said of a change or a copy; dpkg --configure -a
#                once there is space: both files back byte for byte; purge;
#   purge        after both names before the move, after a rollback and forward, with a tool's
#                file of the former name: nothing the package or its scripts made stays in
#                /etc/xdg/Velto or /var/lib/lumaportal, the tool's file only where dpkg no longer
#                knew its name; purged while the former name's build runs after a rollback beside
#                a tool's file: nothing in /etc/xdg/Velto, the package's copies of the company's
#                file and the tool's in /var/lib/lumaportal alone (that build has no maintainer
#                scripts), which the next install removes, said;
#   dpkg-new     the company's values left in lumaportal-installer.conf.dpkg-new by two builds that
#                moved the former name with mv_conffile: kept aside as .dpkg-bak, said once, through
#                three upgrades.
# Later builds are the package under test made again with a later Version (control file and
# maintainer scripts). LUMA_PACKAGE_E2E_ROWS="name ..." runs only the rows named and the rows they
# build on (builds_on below; the fleet rows build on none), the others and the self-checks skipped,
# for a row against another build. A failed row's line in the summary says its cause.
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
# STAGE holds the package under test lumaportal_*_amd64.deb, an older build of it in older/, a build
# of the company's file's former name in former/ and baseunit_peer; PKI_DIR is the folder of the test chain the peer was built to read (linked here to
# this clone's tests/pki).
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
  if [ "$mode" = values ]; then
    # What the machine's files give the client: the REST API answers only with an access code they
    # set, and the peer is trusted only with the company's CA.
    step "lumaportal from PATH ($(command -v lumaportal)): the values it reads"
    lumaportal -p "$access_code" -consolelogging >"$run_dir/client.log" 2>&1 &
    client_pid=$!
    pids+=("$client_pid")
    wait_until 120 is_state inactive ||
      fail "the REST API gave no answer to the access code (state '$(state)'): the client did not read the access values"
    echo "   the REST API answers the access code"
    connect_to_peer
    call PUT disconnect
    wait_until 60 is_state inactive || fail "not disconnected (state '$(state)')"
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
    'Installer settings: "/etc/xdg/Velto/lumaportal-installer.conf"'; do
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
# The company's file: the conffile of the package under test (the layout row checks its name), so
# that every row runs on a build of another name too.
store=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)
former_store="/etc/xdg/Velto/Lumaportal Installer.conf"
former_version=$(dpkg-deb --field "$former_deb" Version 2>/dev/null || true)
dpkg-deb --fsys-tarfile "$deb" | tar -xO ".$store" >"$work/new-template"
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
# runs after these. The fleet rows, from former-name on, start from a purge each.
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
  former-name moved-twice new-name-first rollback rollback-tool rollback-rewrite rollback-edit split-retry
  rollback-killed rollback-rotated rollback-full purge dpkg-new)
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
row() { # name function: a row of the package, recorded with its cause when it fails; the script goes on
  local name=$1 cause
  shift
  selected "$name" || { results+=("SKIP $name (not in LUMA_PACKAGE_E2E_ROWS)"); return; }
  step "Row $name"
  : >"$cause_file"
  run_checked "$@"
  if [ "$checked" = 0 ]; then
    results+=("PASS $name")
  else
    cause=$(tail -n 1 "$cause_file")
    results+=("FAIL $name: ${cause:-it exited $checked and said no cause}")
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
[ -f "$store" ] && cat "$work/company-lines" >>"$store"
cp -p "$store" "$work/company-file" 2>/dev/null || true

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
  # Every file of the newer build in place (the company's conffile is the company's).
  dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./md5sums | grep -v " ${store#/}\$" >"$work/newer-md5sums"
  (cd / && md5sum --quiet -c "$work/newer-md5sums") >"$work/md5-check.log" 2>&1 ||
    fail "files of the older build left after the upgrade: $(head -n 5 "$work/md5-check.log" | tr '\n' ' ')"
  changelog=$(zcat /usr/share/doc/lumaportal/changelog.gz | head -n 1)
  cmp -s "$store" "$work/company-file" || fail "the upgrade changed the company's file"
  if ls "$store".dpkg-* 2>/dev/null; then fail "the upgrade left a copy beside the company's file"; fi
  echo "   $older_version -> $package_version (above the older and the bare $client_version); its $(wc -l <"$work/newer-md5sums") files in place (changelog: $changelog); the company's file as it was"
}
row upgrade upgrade_row

# debsums as an inventory runs it, on a machine where nothing but the company's file was edited.
debsums_row() {
  local status=0 checked_files listed
  debsums lumaportal >"$work/debsums.log" 2>&1 || status=$?
  [ "$status" = 0 ] || { head -n 5 "$work/debsums.log"; fail "debsums lumaportal exited $status where only the company's file was edited"; }
  # Every file of its md5sums but the conffile checked, and found OK.
  checked_files=$(grep -c ' OK$' "$work/debsums.log" || true)
  [ "$checked_files" = "$(grep -vc " ${store#/}\$" "/var/lib/dpkg/info/lumaportal.md5sums")" ] ||
    fail "debsums checked $checked_files files, not every file of the package: $(head -n 3 "$work/debsums.log")"
  status=0
  listed=$(debsums -ce lumaportal 2>&1) || status=$?
  [ "$listed" = "$store" ] && [ "$status" = 2 ] ||
    fail "debsums -ce lumaportal (exit $status) lists '$(tr '\n' ' ' <<<"$listed")', not the company's file $store alone"
  echo "   debsums lumaportal: exit 0, its $checked_files files OK; debsums -ce lumaportal: $listed (exit 2: changed)"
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
  # The older build again (a downgrade keeps the company's file: its template is the newer's).
  apt_get install -y --allow-downgrades --no-install-recommends "lumaportal=$older_version" >"$work/downgrade.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/downgrade.log"; fail "the downgrade to $older_version"; }
  [ "$(dpkg-query -W -f='${Version}' lumaportal)" = "$older_version" ] || fail "the older build is not installed again"
  cmp -s "$store" "$work/company-file" || fail "the downgrade changed the company's file"
  echo "   the older $older_version installed again, the company's file edited; the newer $package_version published"
  # The origin unattended-upgrades selects by, where the README says an administrator sees it.
  apt-cache policy | grep -A1 -F " file:$repo " | grep -q '^ *release o=Company,' ||
    fail "apt-cache policy does not list the company's repository with o=Company: $(apt-cache policy | grep -A1 -F "file:$repo" | paste -sd' ')"
  echo "   apt-cache policy: $(apt-cache policy | grep -A1 -F " file:$repo " | sed 's/^ *//' | paste -sd' '); apt-cache policy lumaportal: $(apt-cache policy lumaportal | grep -F "file:$repo" | sed 's/^ *//' | sort -u | paste -sd' ')"
  unattended_upgrade "$package_version" "$work/unattended.log"
  cmp -s "$store" "$work/company-file" || fail "unattended-upgrade changed the company's file"
  if ls "$store".dpkg-* 2>/dev/null; then fail "unattended-upgrade left a copy beside the company's file"; fi
  echo "   $older_version -> $package_version by unattended-upgrade; the company's file byte for byte as it was"
}
row unattended unattended_row
row depends depends_row
self_check depends-flags-a-needless-one self_check_depends

layout_row() {
  [ "$store" = /etc/xdg/Velto/lumaportal-installer.conf ] ||
    fail "the company's file, the package's conffile, is $store, not /etc/xdg/Velto/lumaportal-installer.conf (a name without white space)"
  dpkg -L lumaportal | sort >"$work/files"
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
  apt_get install -y --reinstall --no-install-recommends lumaportal >"$work/reinstall.log" 2>&1 </dev/null ||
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
  for log in "$default_log" "$own_log"; do [ -f "$log" ] || fail "purge took the user's $log"; done
  echo "   reinstall kept the company's lines; remove: nothing of the package but $store; purge: that too, the users' log files stay"
}
row reinstall reinstall_row

# From a build that shipped the company's file as "Lumaportal Installer.conf" (the machine purged by
# the row before), through unattended-upgrade: the maintainer scripts move it.
former_name_row() {
  local edited template="$work/new-template"
  [ -f "$former_deb" ] || fail "no build of the former name in $STAGE/former"
  [ "$(dpkg-deb --ctrl-tarfile "$former_deb" | tar -xO ./conffiles)" = "$former_store" ] ||
    fail "$(basename "$former_deb") does not ship $former_store as its conffile"
  dpkg --compare-versions "$package_version" gt "$former_version" || fail "$package_version does not sort above $former_version"
  publish_former
  publish_newer
  for edited in yes no; do
    apt_get purge -y lumaportal >"$work/former-purge.log" 2>&1 </dev/null || { tail "$work/former-purge.log"; fail "purge"; }
    apt_get install -y --no-install-recommends "lumaportal=$former_version" >"$work/former-install.log" 2>&1 </dev/null ||
      { tail -n 8 "$work/former-install.log"; fail "installing $former_version"; }
    [ -f "$former_store" ] && { [ "$store" = "$former_store" ] || [ ! -e "$store" ]; } ||
      fail "$former_version did not install $former_store alone"
    if [ "$edited" = yes ]; then cat "$work/company-lines" >>"$former_store"; fi
    cp -p "$former_store" "$work/former-file"
    unattended_upgrade "$package_version" "$work/former-unattended-$edited.log"
    if [ -e "$former_store" ] || ls "$former_store".* 2>/dev/null; then fail "a file of the former name stays: $(ls /etc/xdg/Velto | tr '\n' ' ')"; fi
    [ "$(dpkg-query -W -f='${Conffiles}' lumaportal | awk '$NF != "obsolete" && NF { print $1 }')" = "$store" ] ||
      fail "dpkg's conffiles: $(dpkg-query -W -f='${Conffiles}' lumaportal)"
    if [ "$edited" = no ]; then
      cmp -s "$store" "$template" || fail "the unedited file was not replaced by the new template"
      if ls "$store".* 2>/dev/null; then fail "a copy beside $store"; fi
      [ -z "$(debsums -ce lumaportal 2>&1)" ] || fail "debsums -ce lumaportal lists: $(debsums -ce lumaportal 2>&1)"
      echo "   unedited: $former_version -> $package_version, $store the new template; debsums -ce lists nothing"
    else
      cmp -s "$store" "$work/former-file" || fail "the edited file of the former name did not become $store byte for byte"
      while IFS= read -r line; do grep -qxF "$line" "$store" || fail "the move lost $line"; done <"$work/company-lines"
      # The move leaves the new template beside it, until the next upgrade.
      for left in "$store".*; do
        [ -e "$left" ] || continue
        [ "$left" = "$store.dpkg-new" ] && cmp -s "$left" "$template" || fail "beside $store: $left"
      done
      [ "$(debsums -ce lumaportal 2>&1)" = "$store" ] || fail "debsums -ce lumaportal lists: $(debsums -ce lumaportal 2>&1)"
      echo "   edited: $former_version -> $package_version, the company's file moved to $store byte for byte (the new template beside it as .dpkg-new); debsums -ce: $store"
    fi
  done
}
row former-name former_name_row

# What a fleet meets after the move. Each row starts again from a former-name build with the
# company's values in its file, and takes later builds of the package under test from the
# repository: the .deb made again with a later Version (its control file and its maintainer
# scripts, which may name it), as a build of a later source date would be.
later_version() { # days: the package's Version as a build of a source date that many days later
  local stamp=${package_version#*+}
  stamp=${stamp%%~*}
  echo "${package_version%%+*}+$(date -u -d "@$(($(date -u -d "${stamp:0:8} ${stamp:9:2}:${stamp:11:2}:${stamp:13:2}" +%s) + $1 * 86400))" +%Y%m%dT%H%M%SZ)"
}
rebuilt_as() { # deb version [script]: prints the path of that .deb made again with the Version
  # given (and the maintainer script given as its preinst, postinst and postrm)
  local from=$1 version=$2 script=${3:-} tree out folder=$work/rebuilt${3:+-$(basename "${3:-}")}
  out=$folder/$(dpkg-deb --field "$from" Package)_${version}_amd64.deb
  [ -f "$out" ] && { echo "$out"; return; }
  mkdir -p "$folder"
  tree=$(mktemp -d "$folder/tree.XXXXXX")
  dpkg-deb --raw-extract "$from" "$tree"
  if [ -n "$script" ]; then
    for name in preinst postinst postrm; do install -m 755 "$script" "$tree/DEBIAN/$name"; done
  fi
  for name in control preinst postinst postrm; do
    [ ! -f "$tree/DEBIAN/$name" ] || sed -i "s/$(dpkg-deb --field "$from" Version | sed 's/\./\\./g')/$version/g" "$tree/DEBIAN/$name"
  done
  dpkg-deb --root-owner-group -Zxz --build "$tree" "$out" >/dev/null
  rm -rf "$tree"
  echo "$out"
}
publish_later() { # days: a later build in the repository; prints its Version
  local later
  later=$(rebuilt_as "$deb" "$(later_version "$1")")
  mkdir -p "$repo/later"
  cp "$later" "$repo/later/"
  index_repository
  apt_get update -qq >"$work/update-later.log" 2>&1 || { cat "$work/update-later.log"; fail "apt-get update"; }
  dpkg-deb --field "$later" Version
}
# The machine as a former-name build leaves it: that build installed (no later build published),
# the company's values added to its file (kept in $work/former-file).
# The package purged and the company's folder emptied; the repository without later builds.
start_clean() {
  ! mountpoint -q /etc/xdg/Velto || umount /etc/xdg/Velto
  apt_get purge -y lumaportal >"$work/start-purge.log" 2>&1 </dev/null || { tail "$work/start-purge.log"; fail "purge"; }
  rm -rf -- /etc/xdg/Velto "$repo/later"
  index_repository
  apt_get update -qq >"$work/update-start.log" 2>&1 || { cat "$work/update-start.log"; fail "apt-get update"; }
  publish_former
  publish_newer
}
start_from_former() { # deb
  start_clean
  apt_get install -y --no-install-recommends "$1" >"$work/start-install.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/start-install.log"; fail "installing $(basename "$1")"; }
  [ -f "$former_store" ] && [ ! -e "$store" ] || fail "$(basename "$1") did not install $former_store alone"
  cat "$work/company-lines" >>"$former_store"
  cp -p "$former_store" "$work/former-file"
}
# Where the bytes of a file are now, for a failure's message: the files of the folder holding them.
now_in() { # file
  local found=() path
  for path in /etc/xdg/Velto/*; do cmp -s "$path" "$1" && found+=("${path##*/}"); done
  echo "${found[*]:-no file}"
}
# Beside the company's file only the template of the new name, as the move leaves it.
only_template_beside() {
  local left
  for left in "$store".*; do
    [ -e "$left" ] || continue
    [ "$left" = "$store.dpkg-new" ] && cmp -s "$left" "$work/new-template" || fail "beside $store: $left"
  done
}

# The move happens once: a file of the former name that a tool writes after it stays where it is
# (the client reads it second), and the company's file stays byte for byte through the upgrades
# after. From the former name's build, and from that build with the Version of the last build of
# main that shipped the former name (04.32.00.0013+20261229T184559Z, above the first one of the new
# name, 04.32.00.0013+20261229T164858Z): which name a build ships is no matter of its Version.
moved_twice_row() {
  local from version days tool_file="$work/tool-file"
  for from in "$former_deb" "$(rebuilt_as "$former_deb" 04.32.00.0013+20261229T184559Z)"; do
    start_from_former "$from"
    unattended_upgrade "$package_version" "$work/twice-0.log"
    cmp -s "$store" "$work/former-file" || fail "the move from $(dpkg-deb --field "$from" Version) did not keep the company's file byte for byte"
    [ ! -e "$former_store" ] || fail "the move left $former_store"
    echo "   $(dpkg-deb --field "$from" Version) -> $package_version moved the company's file; dpkg --verify: $(dpkg --verify lumaportal | sed 's/  */ /g' | paste -sd';')"
    printf '; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\n' >"$former_store"
    cp -p "$former_store" "$tool_file"
    for days in 1 2; do
      version=$(publish_later "$days")
      unattended_upgrade "$version" "$work/twice-$days.log"
      if grep -q 'renamed from' "$work/twice-$days.log"; then fail "the upgrade to $version moved the former name again: $(grep -m1 'renamed from' "$work/twice-$days.log")"; fi
      cmp -s "$store" "$work/former-file" || fail "the upgrade to $version put another file over the company's (now $(now_in "$work/former-file")): $store now begins '$(head -c 60 "$store" | tr '\n' ' ')'"
      cmp -s "$former_store" "$tool_file" || fail "the upgrade to $version changed the tool's $former_store"
      only_template_beside
      echo "   then $version by unattended-upgrade with a tool's $former_store present: the company's file byte for byte, the tool's file as it wrote it"
    done
  done
}
row moved-twice moved_twice_row

# A file of the new name made before the move (the administrator wrote it ahead of the roll-out):
# dpkg asks about it, as about any conffile the administrator changed (unattended-upgrades leaves
# the package for the administrator; apt-get upgrade -y </dev/null stops at the question), and
# whatever the answer, the file of the former name is no longer put over it: kept aside as
# .dpkg-bak, byte for byte. Answered "keep" and "install the package maintainer's version".
new_name_first_row() {
  local answer status lines admin_file="$work/admin-file" version uu_log=/var/log/unattended-upgrades/unattended-upgrades.log
  for answer in keep install; do
    start_from_former "$former_deb"
    printf '; written by the administrator before the roll-out\n[General]\nDEFAULT_UI=MINI\nBaseUnitCACertificate=%s\n' "$here/tests/pki/ca.pem" >"$store"
    cp -p "$store" "$admin_file"
    status=0
    lines=$(cat "$uu_log" 2>/dev/null | wc -l)
    unattended-upgrade >"$work/first-unattended.log" 2>&1 </dev/null || status=$?
    tail -n +"$((lines + 1))" "$uu_log" >>"$work/first-unattended.log" 2>/dev/null || true
    grep -q 'lumaportal has conffile prompt' "$work/first-unattended.log" ||
      fail "unattended-upgrade (exit $status) did not leave the package for the administrator's question"
    [ "$(dpkg-query -W -f='${Version}' lumaportal)" = "$former_version" ] || fail "unattended-upgrade upgraded over the administrator's file"
    status=0
    DEBIAN_FRONTEND=noninteractive apt_get upgrade -y </dev/null >"$work/first-upgrade.log" 2>&1 || status=$?
    grep -qF "Configuration file '$store'" "$work/first-upgrade.log" || fail "apt-get upgrade (exit $status) asked no question about $store"
    dpkg --configure -a "--force-conf$([ "$answer" = keep ] && echo old || echo new)" >"$work/first-configure.log" 2>&1 ||
      { tail -n 8 "$work/first-configure.log"; fail "dpkg --configure -a answering $answer"; }
    [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $package_version" ] ||
      fail "after the answer: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
    if [ "$answer" = keep ]; then
      cmp -s "$store" "$admin_file" || fail "the administrator kept $store, and it now begins '$(head -c 60 "$store" | tr '\n' ' ')' (the administrator's file: $(now_in "$admin_file"); the company's: $(now_in "$work/former-file"))"
    else
      cmp -s "$store" "$work/new-template" && cmp -s "$store.dpkg-old" "$admin_file" ||
        fail "answered install: $store is not the template, or the administrator's file is not $store.dpkg-old"
    fi
    [ ! -e "$former_store" ] && cmp -s "$former_store.dpkg-bak" "$work/former-file" ||
      fail "the company's file of the former name is not kept aside as $former_store.dpkg-bak: $(ls /etc/xdg/Velto | paste -sd' ')"
    cp -p "$store" "$work/answered-file"
    version=$(publish_later 1)
    unattended_upgrade "$version" "$work/after-answer.log"
    cmp -s "$store" "$work/answered-file" || fail "the upgrade to $version changed $store"
    echo "   answered $answer: $store $([ "$answer" = keep ] && echo "the administrator's" || echo "the template, the administrator's file $store.dpkg-old"), the former file $former_store.dpkg-bak; $version by unattended-upgrade after: the same"
  done
}
row new-name-first new_name_first_row

# A rollback to the former name's build and forward again: the company's file goes back to the
# former name, the one that build reads, and the next upgrade moves it once more, also unattended.
# Right after the move dpkg remembers the former name, and the downgrade asks nothing; after a
# later upgrade it does not, and dpkg asks about the file it finds there (the default keeps it).
rollback_row() {
  local when status version downgrade=(install -y --allow-downgrades --no-install-recommends "lumaportal=$former_version")
  for when in after-the-move after-a-later-upgrade; do
    start_from_former "$former_deb"
    unattended_upgrade "$package_version" "$work/rollback-move.log"
    version=$package_version
    if [ "$when" = after-a-later-upgrade ]; then
      version=$(publish_later 1)
      unattended_upgrade "$version" "$work/rollback-later.log"
    fi
    cmp -s "$store" "$work/former-file" || fail "$version does not hold the company's file"
    status=0
    apt_get "${downgrade[@]}" >"$work/rollback.log" 2>&1 </dev/null || status=$?
    if [ "$when" = after-the-move ]; then
      [ "$status" = 0 ] || { tail -n 12 "$work/rollback.log"; fail "apt-get ${downgrade[*]} exited $status"; }
    else
      grep -qF "Configuration file '$former_store'" "$work/rollback.log" ||
        { tail -n 12 "$work/rollback.log"; fail "apt-get ${downgrade[*]} (exit $status) asked no question about $former_store"; }
      apt_get -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${downgrade[@]}" >"$work/rollback-answered.log" 2>&1 </dev/null ||
        { tail -n 12 "$work/rollback-answered.log"; fail "the downgrade answered with the default"; }
    fi
    [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $former_version" ] ||
      fail "after the downgrade: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
    cmp -s "$former_store" "$work/former-file" ||
      fail "after the downgrade to $former_version the company's file is not at $former_store, the name it reads, but $(now_in "$work/former-file") (the folder: $(ls /etc/xdg/Velto | paste -sd' '))"
    [ ! -e "$store" ] || fail "after the downgrade $store stays (no client of $former_version reads it)"
    unattended_upgrade "$version" "$work/rollback-forward.log"
    cmp -s "$store" "$work/former-file" || fail "forward again to $version: $store is not the company's file"
    [ ! -e "$former_store" ] || fail "forward again left $former_store"
    only_template_beside
    echo "   $when: $version -> $former_version (exit $status at first) put the company's file back at $former_store; forward again by unattended-upgrade moved it to $store byte for byte"
  done
}
row rollback rollback_row

# Runs a command with /tmp mounted noexec, nosuid, nodev, as on a hardened machine; /tmp as it was
# after (apt and debconf run scripts from it), also where the command ends the row.
with_noexec_tmp() {
  noexec_tmp
  "$@"
  mount -o remount,exec,suid,dev /tmp
  trap - EXIT
}
# A configuration tool's file of the former name: one value of the company's file of its own (a
# salt, which must lose), and a second REST access code over the company's salt (which must count).
tool_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
tool_salt=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
write_tool_file() { # copy [access-code [line...]]: writes the tool's file at the former name (its
  # access code $tool_code or the one given, and the lines given) and a copy. The tool writes its
  # own salt each time, as a tool writes what it was configured with.
  {
    printf '; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\nRestAccessSalt=%s\nRestAccessCode2=%s%s\n' \
      "$tool_salt" "$(sha3 "${2:-$tool_code}")" "$(sha3 "$salt")"
    [ $# -le 2 ] || printf '%s\n' "${@:3}"
  } >"$former_store"
  cp -p "$former_store" "$1"
}
# Purges the package; what is left in the company's folder must be a file of the former name
# another tool wrote, and that only where dpkg no longer knew the name (it removes a file of a name
# it still records, an obsolete conffile of the package, with the package's conffiles); nothing of
# the maintainer scripts' in /var/lib/lumaportal.
purge_and_check() { # tool-file or ""
  local knew=no left
  if dpkg-query -W -f='${Conffiles}\n' lumaportal | grep -qF " $former_store "; then knew=yes; fi
  apt_get purge -y lumaportal >"$work/purge-check.log" 2>&1 </dev/null || { tail "$work/purge-check.log"; fail "purge"; }
  [ ! -e /var/lib/lumaportal ] || fail "purge left /var/lib/lumaportal: $(find /var/lib/lumaportal | paste -sd'|')"
  left=$(find /etc/xdg/Velto -mindepth 1 2>/dev/null | sort | paste -sd'|' || true)
  if [ -n "$1" ] && [ "$knew" = no ]; then
    [ "$left" = "$former_store" ] && cmp -s "$former_store" "$1" ||
      fail "purge left in /etc/xdg/Velto: ${left:-nothing}, not the tool's $former_store alone, as it wrote it"
    echo "   purge: the tool's $former_store stays (dpkg no longer knew the name), nothing else in /etc/xdg/Velto"
  else
    [ -z "$left" ] || fail "purge left in /etc/xdg/Velto: $left"
    [ ! -e /etc/xdg/Velto ] || fail "purge left the empty folder /etc/xdg/Velto"
    echo "   purge: nothing left of /etc/xdg/Velto$([ -z "$1" ] || echo " (dpkg still knew $former_store, an obsolete conffile of the package, and removed the tool's file with it)")"
  fi
}
# The company's file and the tool's after an upgrade: each byte for byte at its name, only the
# template beside the first, nothing moved, joined or kept aside again.
both_kept() { # version log tool-file
  cmp -s "$store" "$work/former-file" ||
    fail "after the upgrade to $1 $store is not the company's file (that is now $(now_in "$work/former-file"))"
  cmp -s "$former_store" "$3" || fail "the upgrade to $1 changed the tool's $former_store (its bytes are now $(now_in "$3"))"
  only_template_beside
  if grep -E 'renamed from|Joining|Keeping|Moving your changes|no client reads' "$2"; then fail "the upgrade to $1 moved a file or kept one aside (above)"; fi
  [ ! -e /var/lib/lumaportal ] || fail "the upgrade to $1 left /var/lib/lumaportal: $(find /var/lib/lumaportal | paste -sd'|')"
}

# After a rollback beside a tool's file: the file of the former name, the one that build reads,
# holds every line of the company's file and of the tool's.
joined_values_check() { # tool-file
  local line
  while IFS= read -r line; do
    grep -qxF "$line" "$former_store" ||
      fail "after the rollback $former_store, the one file $former_version reads, lacks the company's $line (the company's bytes are in $(now_in "$work/former-file"))"
  done <"$work/company-lines"
  while IFS= read -r line; do
    grep -qxF "$line" "$former_store" || fail "after the rollback $former_store lacks the tool's $line (the tool's bytes are in $(now_in "$1"))"
  done <"$1"
}
# A rollback to the former name's build where a configuration tool keeps a file of the former name
# (written after the move, read second, never moved), and forward again. The build rolled back to
# reads that name only: the tool's file then holds the company's values too (its own bytes, a line
# with the lengths and md5s of both, the company's bytes), no file of the new name is left, and
# that build's client reads the company's CA and salt and the tool's access code. Forward again by
# unattended-upgrade: no conffile prompt, both files back byte for byte; two later builds, by
# apt-get upgrade -y </dev/null and by unattended-upgrade, keep them; debsums is clean; the client
# reads both again, /tmp noexec. Right after the move, and after a later upgrade (dpkg still knows
# the former name there: the tool's file was there at every upgrade, and the rollback asks nothing).
rollback_tool_row() {
  local when version status n tool_file=$work/rollback-tool-file
  for when in after-the-move after-a-later-upgrade; do
    start_from_former "$former_deb"
    unattended_upgrade "$package_version" "$work/rbt-move.log"
    write_tool_file "$tool_file"
    version=$package_version
    if [ "$when" = after-a-later-upgrade ]; then
      version=$(publish_later 1)
      unattended_upgrade "$version" "$work/rbt-later.log"
    fi
    status=0
    apt_get install -y --allow-downgrades --no-install-recommends "lumaportal=$former_version" >"$work/rbt-rollback.log" 2>&1 </dev/null || status=$?
    [ "$status" = 0 ] || { tail -n 12 "$work/rbt-rollback.log"; fail "the rollback $version -> $former_version exited $status"; }
    [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $former_version" ] ||
      fail "after the rollback: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
    joined_values_check "$tool_file"
    [ ! -e "$store" ] || fail "after the rollback $store stays: $former_version does not read it, and unattended-upgrade takes it for a conffile prompt going forward"
    echo "   $when: $version -> $former_version: $former_store holds the tool's and the company's values ($(wc -c <"$former_store") bytes), no $store"
    if [ "$when" = after-the-move ]; then
      with_noexec_tmp run_inner values-former values "$former_version" "$tool_code"
      echo "   $former_version's client read the company's CA and salt and the tool's access code"
    fi
    version=$(publish_later 2)
    unattended_upgrade "$version" "$work/rbt-forward.log"
    both_kept "$version" "$work/rbt-forward.log" "$tool_file"
    echo "   forward by unattended-upgrade to $version, no prompt: $store the company's, $former_store the tool's, byte for byte"
    [ "$when" = after-the-move ] || continue
    for n in 3 4; do
      version=$(publish_later "$n")
      if [ "$n" = 3 ]; then
        status=0
        DEBIAN_FRONTEND=noninteractive apt_get upgrade -y </dev/null >"$work/rbt-$n.log" 2>&1 || status=$?
        [ "$status" = 0 ] || { tr '\r' '\n' <"$work/rbt-$n.log" | grep -a -v '^ *$' | tail -n 8; fail "apt-get upgrade -y </dev/null to $version exited $status"; }
        [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $version" ] ||
          fail "after apt-get upgrade: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal), not $version"
      else
        unattended_upgrade "$version" "$work/rbt-$n.log"
      fi
      both_kept "$version" "$work/rbt-$n.log" "$tool_file"
      echo "   then $version by $([ "$n" = 3 ] && echo "apt-get upgrade -y </dev/null" || echo unattended-upgrade): both files as they were"
    done
    debsums lumaportal >"$work/rbt-debsums.log" 2>&1 || { head -n 5 "$work/rbt-debsums.log"; fail "debsums lumaportal failed after the rollback and forward"; }
    with_noexec_tmp run_inner values-forward values "$version" "$tool_code"
    echo "   debsums lumaportal clean; $version's client (/tmp noexec) read the company's CA and salt and the tool's access code"
  done
}
row rollback-tool rollback_tool_row

# From the former name's build, moved by unattended-upgrade, a tool's file of the former name
# written, then the rollback to that build (it joins the company's values into the tool's file).
roll_back_beside_tool() { # log tool-file
  local status=0
  start_from_former "$former_deb"
  unattended_upgrade "$package_version" "$1.move"
  write_tool_file "$2"
  apt_get install -y --allow-downgrades --no-install-recommends "lumaportal=$former_version" >"$1" 2>&1 </dev/null || status=$?
  [ "$status" = 0 ] || { tail -n 12 "$1"; fail "the rollback $package_version -> $former_version exited $status"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $former_version" ] ||
    fail "after the rollback: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  joined_values_check "$2"
}
# The company's file back at the new name byte for byte after a forward, its values found there.
company_back() { # version
  cmp -s "$store" "$work/former-file" ||
    fail "after the forward to $1 $store is not the company's file from before the rollback (the company's bytes are in $(now_in "$work/former-file"); the company's RestAccessSalt in: $(grep -rlF "RestAccessSalt=$salt" /etc/xdg/Velto | paste -sd'|'))"
}

# The tool rewrites its whole file while the former name's build runs (its own lines only, as such
# tools do on every run: the company's values are gone from that file), then forward by
# unattended-upgrade: the company's file back at the new name byte for byte from the package's
# copy, the tool's file at the former name as it last wrote it, said nothing of a file kept
# aside; the later client reads the company's CA and salt and the tool's newest access code. Purge.
rollback_rewrite_row() {
  local version code debsums_status debsums_ce_status tool_file=$work/rewrite-tool-file
  roll_back_beside_tool "$work/rewrite-rollback.log" "$work/rewrite-tool-before"
  code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  write_tool_file "$tool_file" "$code"
  if grep -qF "RestAccessSalt=$salt" "$former_store"; then fail "the tool's rewritten file holds the company's salt"; fi
  echo "   rolled back to $former_version beside the tool's file, which the tool then wrote again with its own lines only"
  # What an inventory sees on the machine rolled back, as the README says it: that build's
  # conffile name holds a space, which debsums splits: it checks the changed file as one of the
  # package's others.
  debsums lumaportal >"$work/rewrite-debsums.log" 2>&1 || debsums_status=$?
  debsums -ce lumaportal >"$work/rewrite-debsums-ce.log" 2>&1 || debsums_ce_status=$?
  [ "${debsums_status:-0}" = 2 ] && [ "$(grep -v ' OK$' "$work/rewrite-debsums.log" | sed 's/  */ /g')" = "$former_store FAILED" ] ||
    fail "on $former_version debsums lumaportal (exit ${debsums_status:-0}) reported: $(grep -v ' OK$' "$work/rewrite-debsums.log" | paste -sd';')"
  [ "${debsums_ce_status:-0}" = 0 ] && [ ! -s "$work/rewrite-debsums-ce.log" ] ||
    fail "on $former_version debsums -ce lumaportal (exit ${debsums_ce_status:-0}) listed: $(paste -sd';' "$work/rewrite-debsums-ce.log")"
  [ "$(dpkg --verify lumaportal 2>&1 | sed 's/  */ /g')" = "??5?????? c $former_store" ] ||
    fail "on $former_version dpkg --verify lumaportal: $(dpkg --verify lumaportal 2>&1 | paste -sd';')"
  echo "   on $former_version: debsums lumaportal exit 2, $(grep -c ' OK$' "$work/rewrite-debsums.log") files OK and $former_store FAILED; debsums -ce lumaportal: nothing, exit 0; dpkg --verify: ??5?????? c $former_store"
  version=$(publish_later 1)
  unattended_upgrade "$version" "$work/rewrite-forward.log"
  company_back "$version"
  cmp -s "$former_store" "$tool_file" || fail "the forward to $version changed the tool's $former_store (its last bytes are now in $(now_in "$tool_file"))"
  both_kept "$version" "$work/rewrite-forward.log" "$tool_file"
  echo "   forward by unattended-upgrade to $version: $store the company's from before the rollback, $former_store the tool's last file, byte for byte"
  with_noexec_tmp run_inner values-rewrite values "$version" "$code"
  echo "   $version's client read the company's CA and salt and the tool's newest access code"
  purge_and_check "$tool_file"
}
row rollback-rewrite rollback_rewrite_row

# The joined file edited while the former name's build runs, then forward by unattended-upgrade:
# by an administrator, in the company's part (a line added below the package's comment): the
# company's file from the package's copy with that line, said once, the tool's part back at the
# former name, nothing kept aside; by the tool, one value of its own
# part changed in place (its access code): its part back at the former name with that change, the
# company's file from the copy, nothing kept aside or said. Then the tool writes its file again and
# the later client takes its new access code (the company's file, read first, sets none). Purge
# after each.
rollback_edit_row() {
  local who version code said tool_file=$work/edit-tool-file
  for who in administrator tool; do
    roll_back_beside_tool "$work/edit-rollback-$who.log" "$tool_file"
    if [ "$who" = administrator ]; then
      echo "ProductUsageAnalyticsDisable=true" >>"$former_store"
      cp -p "$former_store" "$work/edit-joined"
    else
      code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
      sed -i "s/^RestAccessCode2=.*/RestAccessCode2=$(sha3 "$code")$(sha3 "$salt")/" "$former_store"
      sed -i "s/^RestAccessCode2=.*/RestAccessCode2=$(sha3 "$code")$(sha3 "$salt")/" "$tool_file"
    fi
    echo "   rolled back to $former_version; the $who changed the joined $former_store"
    version=$(publish_later 1)
    unattended_upgrade "$version" "$work/edit-forward-$who.log"
    if [ "$who" = administrator ]; then
      { cat "$work/former-file"; echo "ProductUsageAnalyticsDisable=true"; } >"$work/edit-company"
      cmp -s "$store" "$work/edit-company" ||
        fail "after the forward to $version $store is not the company's file with the administrator's line (those bytes are in $(now_in "$work/edit-company"); the company's from before the rollback in $(now_in "$work/former-file"))"
    else
      company_back "$version"
    fi
    cmp -s "$former_store" "$tool_file" ||
      fail "after the forward to $version $former_store is not the tool's part of the joined file$([ "$who" = tool ] && echo ", with its change") (those bytes are in $(now_in "$tool_file"); $former_store begins '$(head -c 60 "$former_store" 2>/dev/null | tr '\n' ' ')')"
    said=$(grep -c "no client reads" "$work/edit-forward-$who.log" || true)
    if [ "$who" = administrator ]; then
      [ "$said" = 0 ] || fail "the forward said $said times that a file is kept aside, where the administrator added a line"
      [ "$(grep -c 'ProductUsageAnalyticsDisable' "$work/edit-forward-$who.log")" = 1 ] ||
        fail "the forward did not say once that the administrator's line is kept in $store"
      only_template_beside
      [ ! -e /var/lib/lumaportal ] || fail "the forward to $version left /var/lib/lumaportal: $(find /var/lib/lumaportal | paste -sd'|')"
      echo "   forward to $version: $store the company's with the administrator's line, $former_store the tool's, nothing kept aside; said: $(grep -m1 'ProductUsageAnalyticsDisable' "$work/edit-forward-$who.log" | sed 's|/etc/xdg/Velto/||g')"
    else
      [ "$said" = 0 ] || fail "the forward said $said times that a file is kept aside where only the tool changed its part"
      both_kept "$version" "$work/edit-forward-$who.log" "$tool_file"
      echo "   forward to $version: $store the company's, $former_store the tool's part with its change, nothing kept aside"
      # The tool writes its file again; the later client takes its new code.
      code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
      write_tool_file "$tool_file" "$code"
      with_noexec_tmp run_inner values-edit values "$version" "$code"
      echo "   the tool wrote its file again: $version's client read the company's CA and salt and the tool's new access code"
    fi
    purge_and_check "$tool_file"
  done
}
row rollback-edit rollback_edit_row

# The forward's last step, the put-back of the tool's file, fails once (mv onto the former name,
# from a folder first on the maintainer scripts' PATH): the upgrade fails, the package half configured; then dpkg
# --configure -a: the company's file and the tool's each back byte for byte, nothing kept aside,
# nothing said of a file kept aside or made by an administrator. Purge.
split_retry_row() {
  local status version fail_dir=$work/fail-once tool_file=$work/retry-tool-file
  roll_back_beside_tool "$work/retry-rollback.log" "$tool_file"
  mkdir -p "$fail_dir"
  cat >"$fail_dir/mv" <<SCRIPT
#!/bin/sh
# Fails once where the last argument is the former name, while $fail_dir/armed is there.
for last; do :; done
if [ "\$last" = "$former_store" ] && rm "$fail_dir/armed" 2>/dev/null; then
  echo "mv: an injected failure of the move onto \$last" >&2
  exit 1
fi
exec /bin/mv "\$@"
SCRIPT
  chmod 755 "$fail_dir/mv"
  : >"$fail_dir/armed"
  version=$(publish_later 1)
  status=0
  # apt runs dpkg with the PATH of DPkg::Path (its default without the folder in front).
  DEBIAN_FRONTEND=noninteractive apt_get -o DPkg::Path="$fail_dir:/usr/sbin:/usr/bin:/sbin:/bin" upgrade -y </dev/null >"$work/retry-upgrade.log" 2>&1 || status=$?
  grep -q 'an injected failure of the move onto' "$work/retry-upgrade.log" && [ ! -e "$fail_dir/armed" ] ||
    { tail -n 12 "$work/retry-upgrade.log"; fail "the put-back of the tool's file did not fail (apt-get upgrade exit $status)"; }
  [ "$status" != 0 ] && [ "$(dpkg-query -W -f='${db:Status-Abbrev}' lumaportal)" = "iF " ] ||
    fail "after the failed step: apt-get upgrade exit $status, lumaportal $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  echo "   forward to $version with the put-back of $former_store failing once: apt-get upgrade exit $status, lumaportal half configured"
  dpkg --configure -a >"$work/retry-configure.log" 2>&1 </dev/null || { tail -n 12 "$work/retry-configure.log"; fail "dpkg --configure -a"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $version" ] ||
    fail "after dpkg --configure -a: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  company_back "$version"
  both_kept "$version" "$work/retry-configure.log" "$tool_file"
  if grep -E 'merge into|made during the rollback|administrator' "$work/retry-configure.log"; then fail "dpkg --configure -a said so (above)"; fi
  echo "   dpkg --configure -a: $store the company's, $former_store the tool's, byte for byte; no copy beside them, nothing said of one"
  purge_and_check "$tool_file"
}
row split-retry split_retry_row

# The rollback beside a tool's file killed at its unpack (the former build's files unpacked, its
# conffile as .dpkg-new beside the joined name, dpkg killed before the postrm: a power cut, an OOM
# kill, a dropped ssh session), from a dpkg-deb first on dpkg's PATH that streams the former
# build's files and then kills the dpkg that runs it. Then what an administrator does: dpkg
# --configure -a, the reinstall of the installed build (apt-get install --reinstall), then the next
# build by unattended-upgrade: each time the company's file at the new name byte for byte (dpkg
# --verify misses nothing), the tool's at the former name, nothing joined, moved or kept aside;
# after the tool writes its whole file again, the client still answers the company's REST code and
# trusts its CA. Purge.
rollback_killed_row() {
  local status version kill_dir=$work/kill-at-unpack tool_file=$work/killed-tool-file code
  start_from_former "$former_deb"
  unattended_upgrade "$package_version" "$work/killed-move.log"
  write_tool_file "$tool_file"
  mkdir -p "$kill_dir"
  cat >"$kill_dir/dpkg-deb" <<SCRIPT
#!/bin/sh
# While $kill_dir/armed is there: the files of the build of Version $former_version streamed to the
# dpkg that unpacks them, then, once its conffile is unpacked, that dpkg killed.
for last; do :; done
case " \$* " in *" --fsys-tarfile "*) ;; *) exec /usr/bin/dpkg-deb "\$@" ;; esac
if [ -e "$kill_dir/armed" ] && [ "\$(/usr/bin/dpkg-deb --field "\$last" Version)" = "$former_version" ]; then
  rm -f "$kill_dir/armed"
  /usr/bin/dpkg-deb "\$@"
  for _ in \$(seq 300); do [ -e "$former_store.dpkg-new" ] && break; sleep 0.2; done
  echo "dpkg-deb: killing the dpkg that unpacks $former_version (pid \$PPID)" >&2
  kill -KILL "\$PPID"
  exit 0
fi
exec /usr/bin/dpkg-deb "\$@"
SCRIPT
  chmod 755 "$kill_dir/dpkg-deb"
  : >"$kill_dir/armed"
  status=0
  apt_get -o DPkg::Path="$kill_dir:/usr/sbin:/usr/bin:/sbin:/bin" install -y --allow-downgrades --no-install-recommends \
    "lumaportal=$former_version" >"$work/killed-rollback.log" 2>&1 </dev/null || status=$?
  grep -q 'killing the dpkg that unpacks' "$work/killed-rollback.log" && [ "$status" != 0 ] ||
    { tail -n 12 "$work/killed-rollback.log"; fail "the rollback's dpkg was not killed at its unpack (apt-get exit $status)"; }
  [ -e "$former_store.dpkg-new" ] || fail "the killed rollback left no $former_store.dpkg-new"
  echo "   the rollback to $former_version killed at its unpack (apt-get exit $status): lumaportal $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal); in /etc/xdg/Velto: $(ls -A /etc/xdg/Velto | paste -sd'|')"
  status=0
  dpkg --configure -a >"$work/killed-configure.log" 2>&1 </dev/null || status=$?
  echo "   dpkg --configure -a: exit $status, lumaportal $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  apt_get install -y --reinstall --no-install-recommends "lumaportal=$package_version" >"$work/killed-reinstall.log" 2>&1 </dev/null ||
    { tail -n 12 "$work/killed-reinstall.log"; fail "apt-get install --reinstall lumaportal=$package_version"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $package_version" ] ||
    fail "after the reinstall: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  if dpkg --verify lumaportal 2>&1 | grep -F "missing" | grep -F "$store"; then fail "after the reinstall dpkg --verify misses the company's file"; fi
  both_kept "$package_version" "$work/killed-reinstall.log" "$tool_file"
  echo "   apt-get install --reinstall lumaportal=$package_version: $store the company's, $former_store the tool's, byte for byte; dpkg --verify: $(dpkg --verify lumaportal | sed 's/  */ /g' | paste -sd';')"
  version=$(publish_later 1)
  unattended_upgrade "$version" "$work/killed-forward.log"
  both_kept "$version" "$work/killed-forward.log" "$tool_file"
  if dpkg --verify lumaportal 2>&1 | grep -F "missing" | grep -F "$store"; then fail "after the upgrade to $version dpkg --verify misses the company's file"; fi
  echo "   then $version by unattended-upgrade: both files as they were"
  code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  write_tool_file "$tool_file" "$code"
  with_noexec_tmp run_inner values-killed values "$version" "$access_code"
  echo "   the tool wrote its whole file again: $version's client answered the company's REST code and trusted its CA"
  purge_and_check "$tool_file"
}
row rollback-killed rollback_killed_row

# The administrator rotates the company's REST access code on the machine rolled back beside a
# tool's file (in the joined file, the one file that build reads), then forward by
# unattended-upgrade: the company's file byte for byte as before with that one line rotated, the
# tool's file back, said once what was kept; the later client answers the new code. The same where
# the tool then writes its whole file again (its own lines and the rotated code it was given): the
# company's file with the rotated code in its place, the tool's as it wrote it. Purge after each.
rollback_rotated_row() {
  local how version new_code new_line tool_file=$work/rotated-tool-file
  for how in joined-file tool-rewrite; do
    roll_back_beside_tool "$work/rotated-rollback-$how.log" "$tool_file"
    new_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    new_line="RestAccessCode1=$(sha3 "$new_code")$(sha3 "$salt")"
    sed -i "s/^RestAccessCode1=.*/$new_line/" "$former_store"
    if [ "$how" = tool-rewrite ]; then write_tool_file "$tool_file" "$tool_code" "$new_line"; fi
    echo "   rolled back to $former_version; the administrator rotated the REST code in $former_store$([ "$how" = joined-file ] || echo ", then the tool wrote its whole file again with it")"
    version=$(publish_later 1)
    unattended_upgrade "$version" "$work/rotated-forward-$how.log"
    sed "s/^RestAccessCode1=.*/$new_line/" "$work/former-file" >"$work/rotated-company"
    cmp -s "$store" "$work/rotated-company" ||
      fail "after the forward to $version $store is not the company's file with the rotated code (the rotated code is in: $(grep -rlF "$new_line" /etc/xdg/Velto | paste -sd'|'); the company's from before the rollback in: $(now_in "$work/former-file"))"
    if [ "$how" = joined-file ]; then
      cmp -s "$former_store" "$tool_file" || fail "after the forward to $version $former_store is not the tool's part (its bytes are in $(now_in "$tool_file"))"
    else
      cmp -s "$former_store" "$tool_file" || fail "the forward to $version changed the tool's $former_store"
    fi
    [ "$(grep -c 'RestAccessCode1' "$work/rotated-forward-$how.log")" = 1 ] ||
      fail "the forward did not say once that the rotated RestAccessCode1 was kept: $(grep -E 'Keeping|no client reads' "$work/rotated-forward-$how.log" | paste -sd'|')"
    if grep -q 'no client reads' "$work/rotated-forward-$how.log"; then fail "the forward kept a file aside: $(grep 'no client reads' "$work/rotated-forward-$how.log")"; fi
    only_template_beside
    [ ! -e /var/lib/lumaportal ] || fail "the forward to $version left /var/lib/lumaportal"
    echo "   forward to $version by unattended-upgrade: $store the company's with the rotated code in its place, $former_store the tool's; said: $(grep -m1 'RestAccessCode1' "$work/rotated-forward-$how.log" | sed 's|/etc/xdg/Velto/||g')"
    with_noexec_tmp run_inner values-rotated-$how values "$version" "$new_code"
    echo "   $version's client answered the rotated code"
    purge_and_check "$tool_file"
  done
}
row rollback-rotated rollback_rotated_row

# The forward after a rollback beside a tool's file on a full /etc: /etc/xdg/Velto a tmpfs with
# room for dpkg's unpack and one more block (the postinst's first file fits, its second does not)
# and with room for dpkg's unpack alone. The upgrade fails, saying which file it could not write
# and why; nothing half written is left in the folder, nothing is said of a change made during the
# rollback or a file kept aside. Space made (the filler removed), dpkg --configure -a: both files
# back byte for byte. Purge.
velto_off_tmpfs() { # the folder's files back onto the root's folder, the tmpfs gone
  mountpoint -q /etc/xdg/Velto || return 0
  rm -rf "$work/velto-now"
  cp -a /etc/xdg/Velto "$work/velto-now"
  umount /etc/xdg/Velto
  rm -rf /etc/xdg/Velto
  cp -a "$work/velto-now" /etc/xdg/Velto
}
rollback_full_row() {
  local room status version left tool_file=$work/full-tool-file
  trap velto_off_tmpfs EXIT
  for room in 2 1; do
    roll_back_beside_tool "$work/full-rollback-$room.log" "$tool_file"
    rm -rf "$work/velto-before"
    cp -a /etc/xdg/Velto "$work/velto-before"
    mount -t tmpfs -o size=256k,mode=755 tmpfs /etc/xdg/Velto
    cp -a "$work/velto-before/." /etc/xdg/Velto/
    # One block for dpkg's unpack of the new name's template, and $room - 1 more.
    fallocate -l $((($(stat -f -c %a /etc/xdg/Velto) - room) * $(stat -f -c %S /etc/xdg/Velto))) /etc/xdg/Velto/.filler
    [ "$(stat -f -c %a /etc/xdg/Velto)" = "$room" ] || fail "the tmpfs has $(stat -f -c %a /etc/xdg/Velto) blocks free, not $room"
    version=$(publish_later 1)
    status=0
    DEBIAN_FRONTEND=noninteractive apt_get upgrade -y </dev/null >"$work/full-forward-$room.log" 2>&1 || status=$?
    [ "$status" != 0 ] || fail "the forward to $version on a full /etc/xdg/Velto ($room blocks free) did not fail"
    grep -q 'No space left on device' "$work/full-forward-$room.log" ||
      { tail -n 12 "$work/full-forward-$room.log"; fail "the failed forward did not say that the disk is full"; }
    if grep -E 'were changed during the rollback|no client reads|made during the rollback|Keeping the' "$work/full-forward-$room.log"; then
      fail "the failed forward on a full disk said so (above)"
    fi
    left=$(find /etc/xdg/Velto -name '*.dpkg-tmp' -o -name '*.dpkg-bak*' | paste -sd'|')
    [ -z "$left" ] || fail "the failed forward left $left"
    echo "   forward to $version with $room blocks free in /etc/xdg/Velto: apt-get upgrade exit $status, lumaportal $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal); said: $(grep -m1 -e 'could not write' -e 'No space left' "$work/full-forward-$room.log" | sed 's|/etc/xdg/Velto/||g')"
    rm -f /etc/xdg/Velto/.filler
    dpkg --configure -a >"$work/full-configure-$room.log" 2>&1 </dev/null || { tail -n 12 "$work/full-configure-$room.log"; fail "dpkg --configure -a after the space was made"; }
    [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $version" ] ||
      fail "after dpkg --configure -a: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
    velto_off_tmpfs
    company_back "$version"
    both_kept "$version" "$work/full-configure-$room.log" "$tool_file"
    echo "   space made, dpkg --configure -a: $store the company's, $former_store the tool's, byte for byte; nothing beside them"
    purge_and_check "$tool_file"
  done
  trap - EXIT
}
row rollback-full rollback_full_row

# Purge leaves nothing in /etc/xdg/Velto that the package or its scripts made, after the ways a
# fleet gets there: both names before the move (the administrator's file kept; the former one had
# been kept as .dpkg-bak), a rollback and forward after a later upgrade (dpkg's question on the
# rollback left the former template as .dpkg-dist) with a tool's file written after dpkg forgot the
# former name (it stays), and a tool's file there since the move (dpkg removes it: it still records
# the name).
purge_row() {
  local status version left tool_file=$work/purge-tool-file
  start_from_former "$former_deb"
  printf '; written by the administrator before the roll-out\n[General]\nDEFAULT_UI=MINI\n' >"$store"
  status=0
  DEBIAN_FRONTEND=noninteractive apt_get upgrade -y </dev/null >"$work/purge-both.log" 2>&1 || status=$?
  dpkg --configure -a --force-confold >"$work/purge-both-configure.log" 2>&1 ||
    { tail -n 8 "$work/purge-both-configure.log"; fail "dpkg --configure -a --force-confold"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $package_version" ] ||
    fail "both names, after the answer: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
  echo "   both names, the administrator's file kept (apt-get upgrade exit $status at the question); in /etc/xdg/Velto: $(ls -A /etc/xdg/Velto | paste -sd'|')"
  purge_and_check ""

  start_from_former "$former_deb"
  unattended_upgrade "$package_version" "$work/purge-rb-move.log"
  version=$(publish_later 1)
  unattended_upgrade "$version" "$work/purge-rb-later.log"
  apt_get -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold install -y --allow-downgrades \
    --no-install-recommends "lumaportal=$former_version" >"$work/purge-rb.log" 2>&1 </dev/null ||
    { tail -n 12 "$work/purge-rb.log"; fail "the rollback to $former_version"; }
  unattended_upgrade "$(publish_later 2)" "$work/purge-rb-forward.log"
  unattended_upgrade "$(publish_later 3)" "$work/purge-rb-after.log"
  write_tool_file "$tool_file"
  echo "   rollback after a later upgrade and forward, a later upgrade, then a tool's $former_store; in /etc/xdg/Velto: $(ls -A /etc/xdg/Velto | paste -sd'|')"
  purge_and_check "$tool_file"

  start_from_former "$former_deb"
  unattended_upgrade "$package_version" "$work/purge-tool-move.log"
  write_tool_file "$tool_file"
  unattended_upgrade "$(publish_later 1)" "$work/purge-tool-later.log"
  echo "   moved, a tool's $former_store since, a later upgrade; in /etc/xdg/Velto: $(ls -A /etc/xdg/Velto | paste -sd'|')"
  purge_and_check "$tool_file"

  # Purged while the former name's build runs after a rollback beside a tool's file: that build has
  # no maintainer scripts; dpkg removes its conffile, the joined file, and what it records beside
  # it. Nothing of the new name is left (the rollback left none, nor its template), only the
  # package's copy of the company's file in /var/lib/lumaportal, which the README names.
  roll_back_beside_tool "$work/purge-former-rollback.log" "$tool_file"
  apt_get purge -y lumaportal >"$work/purge-former.log" 2>&1 </dev/null || { tail "$work/purge-former.log"; fail "purge of $former_version"; }
  left=$(find /etc/xdg/Velto -mindepth 1 2>/dev/null | sort | paste -sd'|' || true)
  [ -z "$left" ] && [ ! -e /etc/xdg/Velto ] || fail "purge of $former_version after a rollback beside a tool's file left in /etc/xdg/Velto: ${left:-the empty folder}"
  [ "$(find /var/lib/lumaportal -mindepth 1 2>/dev/null | sort | paste -sd'|')" = "/var/lib/lumaportal/company-before-rollback.conf|/var/lib/lumaportal/tool-before-rollback.conf" ] &&
    cmp -s /var/lib/lumaportal/company-before-rollback.conf "$work/former-file" && cmp -s /var/lib/lumaportal/tool-before-rollback.conf "$tool_file" ||
    fail "purge of $former_version: /var/lib/lumaportal holds '$(find /var/lib/lumaportal -mindepth 1 2>/dev/null | paste -sd'|')', not the company's file and the tool's from before the rollback alone"
  # The next install does not bring the purged company's values back: it removes those copies.
  apt_get install -y --no-install-recommends "lumaportal=$package_version" >"$work/purge-former-install.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/purge-former-install.log"; fail "installing $package_version after the purge"; }
  cmp -s "$store" "$work/new-template" || fail "the install after the purge of $former_version did not install the template at $store"
  [ ! -e /var/lib/lumaportal ] || fail "the install after the purge of $former_version left /var/lib/lumaportal: $(find /var/lib/lumaportal | paste -sd'|')"
  grep -q 'left by a purge' "$work/purge-former-install.log" || fail "the install after the purge did not say that it removed /var/lib/lumaportal"
  echo "   purged while $former_version ran after a rollback beside a tool's file: nothing left in /etc/xdg/Velto, in /var/lib/lumaportal the package's copies of the company's file and the tool's, which the next install removes (said), its template at $store"
  purge_and_check ""
}
row purge purge_row

# A machine that took two builds which moved the former name with dpkg-maintscript-helper
# mv_conffile (main's ca09a6dd and a later one of the same day), the first from the former name's
# build, the second with a tool's file of the former name there: the second moved the tool's file
# over the company's and left the company's values in
# lumaportal-installer.conf.dpkg-new alone. The upgrade to the package under test (by
# unattended-upgrade) keeps that file aside as .dpkg-bak, byte for byte, said once in its log; two
# later builds (apt-get upgrade -y </dev/null, unattended-upgrade) say nothing more and keep it;
# debsums is clean.
dpkg_new_row() {
  local script=$work/mv-conffile-script x1 x2 version status n said tool_file=$work/dpkg-new-tool-file logs=()
  git -C "$here" show ca09a6dd:packaging/move-conffile.sh.in >"$work/mv-conffile.in" 2>/dev/null ||
    fail "no ca09a6dd:packaging/move-conffile.sh.in in $here (a clone with its history)"
  grep -q 'dpkg-maintscript-helper mv_conffile' "$work/mv-conffile.in" || fail "ca09a6dd's maintainer script is no mv_conffile"
  x1=$(later_version -2)
  x2=$(later_version -1)
  for version in "$x1" "$x2"; do
    sed -e "s|@LUMA_FORMER_CONFFILE@|$former_store|g; s|@LUMA_CONFFILE@|$store|g; s|@LUMA_PACKAGE_VERSION@|$version|g" \
      "$work/mv-conffile.in" >"$script-$version"
  done
  start_from_former "$former_deb"
  apt_get install -y --no-install-recommends "$(rebuilt_as "$deb" "$x1" "$script-$x1")" >"$work/dpkg-new-x1.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/dpkg-new-x1.log"; fail "installing $x1 (ca09a6dd's maintainer script)"; }
  cmp -s "$store" "$work/former-file" || fail "$x1 did not move the company's file of the former name"
  cp -p "$store" "$work/dpkg-new-company"
  write_tool_file "$tool_file"
  apt_get install -y --no-install-recommends "$(rebuilt_as "$deb" "$x2" "$script-$x2")" >"$work/dpkg-new-x2.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/dpkg-new-x2.log"; fail "installing $x2 (ca09a6dd's maintainer script)"; }
  cmp -s "$store.dpkg-new" "$work/dpkg-new-company" && cmp -s "$store" "$tool_file" ||
    fail "$x2 did not leave the machine as ca09a6dd's builds did (the company's values in $store.dpkg-new alone): $(ls -A /etc/xdg/Velto | paste -sd'|')"
  echo "   $former_version, $x1 (moved the company's file), then $x2 with a tool's $former_store: $store the tool's, the company's values in $store.dpkg-new alone"
  for n in 0 1 2; do
    if [ "$n" = 0 ]; then
      version=$package_version
      unattended_upgrade "$version" "$work/dpkg-new-$n.log"
    elif [ "$n" = 1 ]; then
      version=$(publish_later "$n")
      status=0
      DEBIAN_FRONTEND=noninteractive apt_get upgrade -y </dev/null >"$work/dpkg-new-$n.log" 2>&1 || status=$?
      [ "$status" = 0 ] && [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $version" ] ||
        { tail -n 8 "$work/dpkg-new-$n.log"; fail "apt-get upgrade -y </dev/null to $version: exit $status, $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"; }
    else
      version=$(publish_later "$n")
      unattended_upgrade "$version" "$work/dpkg-new-$n.log"
    fi
    logs+=("$work/dpkg-new-$n.log")
    cmp -s "$store.dpkg-bak" "$work/dpkg-new-company" ||
      fail "after the upgrade to $version the company's values are not kept as $store.dpkg-bak (they are in $(now_in "$work/dpkg-new-company")): $(ls -A /etc/xdg/Velto | paste -sd'|')"
    cmp -s "$store" "$tool_file" || fail "the upgrade to $version changed $store"
  done
  said=$(cat "${logs[@]}" | grep -c "Keeping $store.dpkg-new, which holds values no template" || true)
  [ "$said" = 1 ] || fail "the upgrades said $said times that $store.dpkg-new is kept aside, not once"
  debsums lumaportal >"$work/dpkg-new-debsums.log" 2>&1 || { head -n 5 "$work/dpkg-new-debsums.log"; fail "debsums lumaportal failed"; }
  echo "   $package_version by unattended-upgrade kept the company's values as $store.dpkg-bak, said once; two later builds kept it; debsums lumaportal clean"
}
row dpkg-new dpkg_new_row


echo
printf '   %s\n' "${results[@]}"
printf '   %s\n' "${self_checks[@]}"
if printf '%s\n' "${results[@]}" "${self_checks[@]}" | grep -q -e '^FAIL' -e '^SELF-CHECK FAILED'; then
  echo "installed-e2e: FAILED after $(($(date +%s) - started)) s (package $package_version over $older_version)"
  exit 1
fi
echo "installed-e2e: OK in $(($(date +%s) - started)) s (package $package_version over $older_version)"
