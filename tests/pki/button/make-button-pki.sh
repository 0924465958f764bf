#!/bin/sh
# Test material of the Button's TLS control link, made fresh into <dir> (nothing is kept in the
# tree): prime256v1 keys, since TLS 1.3 signs with no binary curve.
#   button-ca.pem/.key     the Button test CA
#   button.pem/.key        the Button's certificate (the TLS client of the control link)
#   identity.pem/.key      our side's identity (the TLS server), from the same CA
#   other-ca.pem/.key      another CA, and stranger.pem/.key, a Button certificate from it
# usage: make-button-pki.sh <dir>
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
ca() {
  openssl ecparam -name prime256v1 -genkey -noout -out "$1.key"
  openssl req -x509 -new -key "$1.key" -subj "/CN=$2" -days 3650 -sha256 -out "$1.pem" 2>/dev/null
}
leaf() {
  openssl ecparam -name prime256v1 -genkey -noout -out "$1.key"
  openssl req -new -key "$1.key" -subj "/CN=$2" -out "$1.csr" 2>/dev/null
  openssl x509 -req -in "$1.csr" -CA "$3.pem" -CAkey "$3.key" -CAcreateserial -days 365 -sha256 -out "$1.pem" 2>/dev/null
  rm -f "$1.csr"
}
ca button-ca "Ruz4 Uzeriv Test CA"
ca other-ca "Another Test CA"
leaf button "Ruz4 Uzeriv SN-PY" button-ca
leaf identity "Lumaportal Client" button-ca
leaf stranger "Stranger Button" other-ca
