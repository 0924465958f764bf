#!/usr/bin/python3
"""Echo peer on 127.0.0.1 (port 0) for one connection: plain, or with "--tls CERT KEY" a TLS 1.2
server on sect283k1 with the given chain. Prints "FIRST <hex>" (the first byte the client sent,
before any TLS), then "ECHOED <n>" when the client has closed. With a fourth argument "garbage"
the TLS peer follows its first echo with raw bytes that are no TLS record."""
import os
import socket
import ssl
import sys

server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(1)
print("PORT %d" % server.getsockname()[1], flush=True)
server.settimeout(20)
conn, _ = server.accept()
conn.settimeout(20)
first = conn.recv(1, socket.MSG_PEEK)
print("FIRST " + first.hex(), flush=True)
garbage = len(sys.argv) > 4 and sys.argv[4] == "garbage"
if len(sys.argv) > 3 and sys.argv[1] == "--tls":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.set_ciphers("ECDHE-ECDSA-AES256-GCM-SHA384")
    context.set_ecdh_curve("sect283k1")
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    conn = context.wrap_socket(conn, server_side=True)
    print("HANDSHAKE " + conn.version() + " " + conn.cipher()[0], flush=True)
total = 0
try:
    while True:
        chunk = conn.recv(65536)
        if not chunk:
            break
        conn.sendall(chunk)
        total += len(chunk)
        if garbage:
            os.write(conn.fileno(), b"this is no TLS record")
            print("GARBAGE", flush=True)
            garbage = False
except (ssl.SSLError, ConnectionError, socket.timeout) as error:
    print("ERROR %s" % error, flush=True)
print("ECHOED %d" % total, flush=True)
