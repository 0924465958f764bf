#!/usr/bin/python3
"""Plays the Button's end of the secure USB channel for tests, with python3-cryptography.

respond ROOT CERT KEY STATE [NID]: reads an authentication request (hex) on stdin, checks its
  certificate against ROOT and its ECDSA-SHA1 signature, answers with a signed response on the
  request's curve (or on NID), and prints "response", "payload" (a sealed greeting) and
  "shutdown" lines of hex. The session key and counters go to the STATE file.
open ROOT CERT KEY STATE: reads "payload HEX" and "shutdown HEX" lines and prints "plain HEX",
  "reject", "shutdown ok" or "shutdown bad" for each.
"""
import base64
import hashlib
import json
import struct
import sys

from cryptography import x509
from cryptography.exceptions import InvalidSignature, InvalidTag
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

CURVES = {729: ec.SECT283K1, 715: ec.SECP384R1, 714: ec.SECP256K1}
GREETING = b"hello from the button"


def fail(text):
    print("error " + text)
    sys.exit(2)


def check_certificate(root, cert):
    if cert.issuer != root.subject:
        fail("certificate not issued by the root")
    root.public_key().verify(cert.signature, cert.tbs_certificate_bytes,
                             ec.ECDSA(cert.signature_hash_algorithm))


def sign(key, data):
    return base64.b64encode(key.sign(data, ec.ECDSA(hashes.SHA1())))


def verify(cert, data, signature_text):
    try:
        cert.public_key().verify(base64.b64decode(signature_text), data, ec.ECDSA(hashes.SHA1()))
        return True
    except (InvalidSignature, ValueError):
        return False


def seal(key, counter, plain):
    iv = struct.pack(">I", counter) + key[20:32]
    sealed = AESGCM(key).encrypt(iv, plain, None)
    return struct.pack(">BBH", 0xF0, 4, len(sealed) + 4) + sealed


def open_payload(key, counter, message):
    version, kind, length = struct.unpack(">BBH", message[:4])
    if version != 0xF0 or kind != 4 or length != len(message):
        return None
    iv = struct.pack(">I", counter) + key[20:32]
    try:
        return AESGCM(key).decrypt(iv, message[4:length], None)
    except InvalidTag:
        return None


def shutdown(key):
    header = bytes([0xF0, 3, 0, 4])
    signature = sign(key, header)
    return header + bytes([len(signature)]) + signature


def respond(root, cert_pem, own_key, state_path, forced_nid):
    request = bytes.fromhex(sys.stdin.read().strip())
    version, kind, length, nid, key_length = struct.unpack(">BBHHH", request[:8])
    if version != 0xF0 or kind != 1:
        fail("not a request")
    signature_length = request[length]
    signature_text = request[length + 1:length + 1 + signature_length]
    peer_cert = x509.load_pem_x509_certificate(base64.b64decode(request[8 + key_length:length]))
    check_certificate(root, peer_cert)
    if not verify(peer_cert, request[:length], signature_text):
        fail("request signature")
    if request[8 + 1] != 0x04:
        fail("key marker")
    curve = CURVES[nid]()
    peer_key = ec.EllipticCurvePublicKey.from_encoded_point(curve, request[9:8 + key_length])

    nid = forced_nid or nid
    ephemeral = ec.generate_private_key(CURVES[nid]())
    point = ephemeral.public_key().public_bytes(serialization.Encoding.X962,
                                                serialization.PublicFormat.UncompressedPoint)
    key_field = b"\x04" + point
    cert_text = base64.b64encode(cert_pem)
    signed_length = 8 + len(key_field) + len(cert_text)
    body = struct.pack(">BBHHH", 0xF0, 2, signed_length, nid, len(key_field)) + key_field + cert_text
    signature = sign(own_key, body)
    response = body + bytes([len(signature)]) + signature

    session = b""
    if forced_nid is None:
        session = hashlib.sha256(ephemeral.exchange(ec.ECDH(), peer_key)).digest()
    counter = struct.unpack(">I", session[16:20])[0] if session else 0
    with open(state_path, "w") as state:
        json.dump({"key": session.hex(), "counter": counter,
                   "peer": peer_cert.public_bytes(serialization.Encoding.PEM).decode()}, state)
    print("response " + response.hex())
    if session:
        print("payload " + seal(session, counter, GREETING).hex())
    print("shutdown " + shutdown(own_key).hex())


def open_messages(state_path):
    with open(state_path) as state:
        saved = json.load(state)
    key = bytes.fromhex(saved["key"])
    counter = saved["counter"]
    peer_cert = x509.load_pem_x509_certificate(saved["peer"].encode())
    for line in sys.stdin.read().splitlines():
        kind, _, text = line.partition(" ")
        message = bytes.fromhex(text)
        if kind == "payload":
            plain = open_payload(key, counter, message)
            if plain is None:
                print("reject")
            else:
                counter += 1
                print("plain " + plain.hex())
        elif kind == "shutdown":
            ok = message[:4] == bytes([0xF0, 3, 0, 4]) and len(message) == 5 + message[4]
            print("shutdown ok" if ok and verify(peer_cert, message[:4], message[5:]) else "shutdown bad")


def main():
    mode, root_path, cert_path, key_path, state_path = sys.argv[1:6]
    with open(root_path, "rb") as f:
        root = x509.load_pem_x509_certificate(f.read())
    with open(cert_path, "rb") as f:
        cert_pem = f.read()
    with open(key_path, "rb") as f:
        own_key = serialization.load_pem_private_key(f.read(), password=None)
    if mode == "respond":
        respond(root, cert_pem, own_key, state_path, int(sys.argv[6]) if len(sys.argv) > 6 else None)
    else:
        open_messages(state_path)


if __name__ == "__main__":
    main()
