#!/usr/bin/env bash
# The installer hand-over end to end: inside the network namespace the caller made (only loopback
# up), on an Xvfb, the real client asks (through the main window's "installUpdate") for installers on
# an https server on loopback (python3's standard library; its CA trusted through the deployment
# value "DownloadCaCertificate"), each with a detached ".p7s". Refused addresses leave the client
# running; the one signed by the pinned publisher ends the client, which starts the installer with an
# argument list: the installer writes its own /proc/<pid>/cmdline.
# Each check prints one "CHECK <name> <value>" line.
#
#   installer_e2e.sh <lumaportal> <work folder>
source "$(dirname "$0")/e2e_common.sh"
client=$1
e2e_home "$2" installer-e2e-access-code salt-e2e-2345 LARGE
mkdir -p "$work/www/setup" "$work/Downloads" "$work/pki"
export XDG_DOWNLOAD_DIR="$work/Downloads"
pki=$work/pki
ossl() { openssl "$@" >/dev/null 2>&1 || fail "openssl $1"; }
ossl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$pki/ca.key" -out "$pki/ca.pem" \
  -days 2 -subj "/O=Velto test/CN=Download CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign"
ossl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$pki/server.key" -out "$pki/server.csr" \
  -subj "/O=Velto test/CN=localhost" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"
ossl x509 -req -in "$pki/server.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca.key" -CAcreateserial -out "$pki/server.pem" \
  -days 2 -copy_extensions copyall
for signer in publisher other; do
  ossl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$pki/$signer.key" \
    -out "$pki/$signer.pem" -days 2 -subj "/O=Velto test/CN=$signer"
done
# The installer: records the command line it was started with (NUL-separated) beside the client's home.
installer() { # name signer ("" leaves it unsigned)
  printf '#!/bin/sh\ncat /proc/$$/cmdline > "$HOME/installer.cmdline"\n' >"$work/www/$1"
  [ -n "$2" ] && ossl cms -sign -binary -outform DER -in "$work/www/$1" -signer "$pki/$2.pem" -inkey "$pki/$2.key" \
    -out "$work/www/$1.p7s"
  return 0
}
installer setup-signed.run publisher
installer setup-other.run other
installer setup-unsigned.run ""

printf 'DownloadCaCertificate=%s\nPublisherCertificate=%s\n' "$pki/ca.pem" "$pki/publisher.pem" >>"$installer_store"

cat >"$work/serve.py" <<'PY'
import functools, http.server, ssl, sys
root, cert, key = sys.argv[1:4]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=root)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
PY
/usr/bin/python3 "$work/serve.py" "$work/www" "$pki/server.pem" "$pki/server.key" >"$work/server.log" 2>&1 &
pids+=($!)
poll_until 60 grep -q '^PORT ' "$work/server.log"
port=$(sed -n 's/^PORT //p' "$work/server.log")
[ -n "$port" ] || fail "the file server did not start"

e2e_xvfb
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging

answers() { [ "$(state)" = inactive ]; }
more() { [ "$(grep -cF -- "$expected" "$work/client.log")" -gt "$before" ]; }
install() { curl -s -X POST "$rest/uiAction/appWindow/installUpdate?var0=$1" >/dev/null; }

poll_until 90 answers || fail "REST never answered"
# Refused: each ends in its log line, the client answers on and nothing was started.
refused() { # name address log-line
  expected=$3 before=$(grep -cF -- "$3" "$work/client.log")
  install "$2"
  if poll_until 15 more && answers && [ ! -e "$work/installer.cmdline" ]; then check "refused-$1" ok; else check "refused-$1" no; fi
}
https=https://127.0.0.1:$port
refused other-signer "$https/setup-other.run" "is not signed by the publisher; nothing is started"
refused unsigned "$https/setup-unsigned.run" "signature could not be fetched; nothing is started"
refused http "http://127.0.0.1:$port/setup-signed.run" "Only an https address is fetched"
refused folder "$https/setup/" "The address names no file"
check running-after-refusals "$(kill -0 "$client_pid" 2>/dev/null && echo yes || echo no)"

install "$https/setup-signed.run"
ended() { ! kill -0 "$client_pid" 2>/dev/null; }
poll_until 30 ended && check client-ended yes || check client-ended no
ran() { [ -s "$work/installer.cmdline" ]; }
poll_until 15 ran || true
check installer-cmdline "$(tr '\0' ' ' <"$work/installer.cmdline" 2>/dev/null)"
check installer-mode "$(stat -c %a "$work/Downloads/setup-signed.run" 2>/dev/null)"
check restart-line "$(grep -c "Restart app by command: $work/Downloads/setup-signed.run" "$work/client.log")"
echo "DONE"
