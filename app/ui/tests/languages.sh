#!/usr/bin/env bash
# The language of the window follows the system's: inside the network namespace the caller made,
# the client starts on the offscreen platform once per LANG value and prints
# "LANG <value> <state text of the header>" and "ALIGN <value> <alignment of the product's name>"
# read over the local REST API.
#
#   languages.sh <lumaportal> <work folder> <LANG value>...
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/support/own_child.sh"
trap 'own_child "$pid" && kill $pid 2>/dev/null; exit 143' TERM
pid=""
client=$1 work=$2
shift 2
ip link set lo up
mkdir -p "$work/run" "$work/etc/Velto" "$work/tmp" && chmod 700 "$work/run"
code=languages-access-code salt=salt-languages-01
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$salt" "$(sha3 "$code")" "$(sha3 "$salt")" \
  >"$work/etc/Velto/Lumaportal Installer.conf"
rest=http://127.0.0.1:4003/v1.0
for lang in "$@"; do
  home="$work/home-$lang"
  mkdir -p "$home"
  HOME="$home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$home/config" XDG_CONFIG_DIRS="$work/etc" \
    XDG_DATA_HOME="$home/data" TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    LANG="$lang" LC_ALL="$lang" LANGUAGE= "$client" -p "$code" -enablelogging -consolelogging >"$work/client-$lang.log" 2>&1 &
  pid=$!
  # A busy machine can take tens of seconds to start the client: up to 90 s for its answer, and
  # none sooner than the client ended.
  text=""
  deadline=$((SECONDS + 90))
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 $pid 2>/dev/null; do
    text=$(curl -s --max-time 5 "$rest/uiObject/stateText/text" | sed -n 's/.*"text":"\([^"]*\)".*/\1/p')
    [ -n "$text" ] && break
    sleep 0.2
  done
  echo "LANG $lang $text"
  # The product's name keeps to the start of the line: left (1), or right (2) when the window is
  # laid out from right to left.
  align=$(curl -s --max-time 5 "$rest/uiObject/productTitle/effectiveHorizontalAlignment" \
    | sed -n 's/.*"effectiveHorizontalAlignment":\([0-9]*\).*/\1/p')
  echo "ALIGN $lang $align"
  curl -s -X POST "$rest/exit" >/dev/null
  deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 $pid 2>/dev/null; do sleep 0.2; done
  own_child $pid && kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
done
