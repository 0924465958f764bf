#!/bin/sh
# Makes the project's test PKI once (the results are committed; rerun only to replace them).
# ECDSA keys on sect283k1, as Base Units use. Run from this folder.
set -eu
days=36500
ec() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:sect283k1 -out "$1"; }

ec ca.key
openssl req -x509 -new -key ca.key -sha256 -days $days -subj "/O=Lumaportal Test/CN=Lumaportal Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" -out ca.pem

issue() { # key cert serial
    openssl req -new -key "$1" -subj "/O=Lumaportal Test/CN=Base Unit" -out "$2.csr"
    openssl x509 -req -in "$2.csr" -CA ca.pem -CAkey ca.key -set_serial "$3" -days $days -sha256 \
        -extfile /dev/stdin -out "$2" <<X
basicConstraints=CA:FALSE
keyUsage=digitalSignature
extendedKeyUsage=serverAuth
X
    rm -f "$2.csr"
}

ec server.key
issue server.key server.pem 1001
issue server.key server-reissued.pem 1002      # same key, new certificate: pinning still matches
ec other.key
issue other.key other.pem 1003                 # chains to the CA, other key: pinning refuses it
ec selfsigned.key
openssl req -x509 -new -key selfsigned.key -sha256 -days $days -subj "/O=Lumaportal Test/CN=Base Unit" \
    -out selfsigned.pem                        # does not chain to the CA
# Nothing here is built into the client: it trusts this CA only where the machine-scope installer
# values "BaseUnitCACertificate" and "RoomDockChainCertificate" name ca.pem (tests, the demo).
