#!/usr/bin/python3
"""Accepts one TCP connection on 127.0.0.1 (port 0), reads until the client closes or goes quiet
for the given seconds, and prints what it read as "HEX <hex>"."""
import socket
import sys

quiet = float(sys.argv[1]) if len(sys.argv) > 1 else 3.0
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(1)
print("PORT %d" % server.getsockname()[1], flush=True)
server.settimeout(20)
conn, _ = server.accept()
conn.settimeout(quiet)
data = b""
try:
    while True:
        chunk = conn.recv(65536)
        if not chunk:
            break
        data += chunk
except socket.timeout:
    pass
print("HEX " + data.hex(), flush=True)
conn.close()
