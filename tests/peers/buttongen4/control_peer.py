#!/usr/bin/env python3
"""The control-message side of a Gen4 Button over a byte stream (a UNIX stream socket).

Reads four notifications from the client and checks their 20-byte little-endian header (version
0x00010006, class 4, flags 1 only for types 0 and 1, packet counter 0 except the error report's,
payload size) and data; then sends back a button event one byte per write, and a status change, a
log message and an event report (a key-value blob) in one write. Prints "ok" or what differed.

usage: control_peer.py <socket path> <ready file>
"""
import socket
import struct
import sys

VERSION = 0x00010006


def header(cls, counter, payload, flags=0):
    return struct.pack("<IIIII", VERSION, cls, flags, counter, len(payload)) + payload


def read_exact(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            raise RuntimeError("stream ended")
        data += chunk
    return data


def read_message(conn):
    version, cls, flags, counter, size = struct.unpack("<IIIII", read_exact(conn, 20))
    return version, cls, flags, counter, read_exact(conn, size)


def main():
    path, ready_path = sys.argv[1:3]
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    with open(ready_path, "w") as ready:
        ready.write("ready\n")
    conn, _ = server.accept()
    conn.settimeout(20)
    problems = []
    text = lambda t: t.encode().ljust(200, b"\0")
    expected = {
        0: (1, 0, struct.pack("<III", 0, 2, 3)),
        1: (1, 41, struct.pack("<II", 1, 2) + text("Invalid payload size")),
        2: (0, 0, struct.pack("<II", 2, 1) + text("hello")),
        3: (0, 0, struct.pack("<III", 3, 7, 1)),
    }
    seen = set()
    for _ in range(4):
        version, cls, flags, counter, payload = read_message(conn)
        kind = struct.unpack_from("<I", payload)[0]
        seen.add(kind)
        want = expected.get(kind)
        if version != VERSION or cls != 4 or want is None or (flags, counter, payload) != want:
            problems.append("type %d: version %x class %d flags %d counter %d payload %r" %
                            (kind, version, cls, flags, counter, payload[:12]))
    if seen != set(expected):
        problems.append("types seen %r" % sorted(seen))

    button = header(4, 0, struct.pack("<III", 0, 5, 6), flags=1)
    for i in range(len(button)):
        conn.sendall(button[i:i + 1])
    blob_value = b"dock\0"
    entry = struct.pack("<HHHH", 8 + 8, 1, 0, len(blob_value)) + blob_value + b"\0" * 3
    blob = struct.pack("<HH", 4 + len(entry), 1) + entry
    several = (header(4, 0, struct.pack("<III", 3, 9, 0)) +
               header(4, 0, struct.pack("<II", 2, 4) + text("from the button")) +
               header(4, 0, struct.pack("<I", 4) + blob))
    conn.sendall(several)
    # The client closes when it has seen all four.
    conn.settimeout(20)
    try:
        while conn.recv(4096):
            pass
    except socket.timeout:
        problems.append("the client did not close")
    conn.close()
    server.close()
    print("ok" if not problems else "; ".join(problems))
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
