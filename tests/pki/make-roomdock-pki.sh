#!/bin/sh
# Makes the room-dock test pairs from the committed test CA (ca.pem, ca.key), leaving every other
# file here alone (the results are committed; rerun only to replace them). Run from this folder.
#   roomdock.key/.pem             the room dock: prime256v1 (what TLS 1.3 signs with)
#   laptop.key/.pem               the laptop, as the Base Unit signs its request: RSA 2048
#   roomdock-selfsigned.key/.pem  prime256v1, not issued by the CA (the chain check refuses it)
set -eu
days=36500

issue() { # key cert subject serial
    openssl req -new -key "$1" -subj "$3" -out "$2.csr"
    openssl x509 -req -in "$2.csr" -CA ca.pem -CAkey ca.key -set_serial "$4" -days $days -sha256 \
        -extfile /dev/stdin -out "$2" <<X
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth,clientAuth
X
    rm -f "$2.csr"
}

openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out roomdock.key
issue roomdock.key roomdock.pem "/O=Lumaportal Test/CN=Room Dock" 2001
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out laptop.key
issue laptop.key laptop.pem "/O=Lumaportal Test/CN=Lumaportal Laptop" 2002
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out roomdock-selfsigned.key
openssl req -x509 -new -key roomdock-selfsigned.key -sha256 -days $days -subj "/O=Lumaportal Test/CN=Room Dock" \
    -out roomdock-selfsigned.pem
