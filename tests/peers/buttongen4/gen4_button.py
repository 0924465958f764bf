#!/usr/bin/env python3
"""A Gen4 Button's control side over a connected stream socket (inherited as a file descriptor).

It answers the client's getters and setters from the wire format alone: 20-byte little-endian
headers (protocol version, class, flags, packet counter, payload size), getter requests (class 0)
answered by class 1 (type, status, data), setter requests (class 2) answered by class 3. It
speaks the protocol version given on the command line: before 1.5 it does not know getter 11
(status 4) and sends the shorter manufacturing record of its version; before 1.6 a client must
not ask it for getter 10.

It creates "<verdict file>.ready" once it serves. Checks, reported when the client closes the
stream, in a verdict file ("ok" or the differences, then the getter types asked in order, one line
"types: ..."):
- every message carries version 1.6 and the client's counters run 0, 1, 2 ...;
- the request data of each type has its size (getter 1: 5004 bytes, 2 and 3: 104, ...), and a
  length word inside its room;
- the peripheral-state blob holds keys 1 and 2 as booleans "1".

usage: gen4_button.py <fd> <version major.minor> <verdict file>
"""
import socket
import struct
import sys

CLIENT_VERSION = 0x00010006


def frame(version, cls, counter, payload):
    return struct.pack("<IIIII", version, cls, 0, counter, len(payload)) + payload


def read_exact(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def blob(entries):
    body = b""
    for key, kind, value in entries:
        padded = (len(value) + 3) & ~3
        body += struct.pack("<HHHH", 8 + padded, key, kind, len(value)) + value + bytes(padded - len(value))
    return struct.pack("<HH", 4 + len(body), len(entries)) + body


def parse_blob(data):
    length, count = struct.unpack_from("<HH", data, 0)
    entries, offset = {}, 4
    for _ in range(count):
        size, key, kind, vlen = struct.unpack_from("<HHHH", data, offset)
        entries[key] = (kind, data[offset + 8:offset + 8 + vlen])
        offset += size
    return entries


def text(value, size):
    raw = value.encode()[:size]
    return raw + bytes(size - len(raw))


def manufacturing_record(minor):
    record = (text("SN-PY", 32) + text("00:11:22:33:44:66", 32) + text("py-uuid", 48) + text("4.1.7", 100)
              + text("iso-4.1.7", 100) + text("R9861500", 32) + text("4.0.0", 100) + bytes(4)
              + struct.pack("<IIII", 7, 3, 9, 10) + text("eight", 100) + text("nine", 100))
    assert len(record) == 664
    if minor <= 2:
        return record[:444]
    if minor == 3:
        return record[:456]
    if minor == 4:
        return record[:464]
    return record


def main():
    fd, version_text, verdict_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    major, minor = (int(part) for part in version_text.split("."))
    version = (major << 16) | minor
    conn = socket.socket(fileno=fd)
    problems, types, expected_counter = [], [], 0
    # Serving from here on: the client's reply time-out may start now (a busy machine can take
    # seconds to start python).
    open(verdict_path + ".ready", "w").close()

    def reply(cls, counter, kind, status, data=b""):
        conn.sendall(frame(version, cls, counter, struct.pack("<II", kind, status) + data))

    while True:
        header = read_exact(conn, 20)
        if header is None:
            break
        proto, cls, _flags, counter, size = struct.unpack("<IIIII", header)
        payload = read_exact(conn, size)
        if payload is None:
            problems.append("message cut short")
            break
        if proto != CLIENT_VERSION:
            problems.append("version %#x" % proto)
        if counter != expected_counter:
            problems.append("counter %d, expected %d" % (counter, expected_counter))
        expected_counter = counter + 1
        kind = struct.unpack_from("<I", payload, 0)[0]
        data = payload[4:]
        if cls == 0:
            types.append(kind)
            if kind in (1, 2, 3):
                room = 5000 if kind == 1 else 100
                if len(data) != room + 4:
                    problems.append("getter %d with %d data bytes" % (kind, len(data)))
                    reply(1, counter, kind, 3)
                    continue
                length = struct.unpack_from("<I", data, room)[0]
                if length > room:
                    problems.append("getter %d length word %d" % (kind, length))
                result = bytes((length + i) & 0xFF for i in range(32))
                reply(1, counter, kind, 0, result + bytes(100 - len(result)) + struct.pack("<I", len(result)))
            elif kind == 4:
                cert = b"\xc1" * 900
                reply(1, counter, kind, 0, cert + bytes(980 - len(cert)) + struct.pack("<I", len(cert)))
            elif kind == 10:
                if (major, minor) < (1, 6):
                    problems.append("getter 10 asked of a %s Button" % version_text)
                    reply(1, counter, kind, 4)
                else:
                    cert = b"\xc2" * 1200
                    reply(1, counter, kind, 0, struct.pack("<I", len(cert)) + cert + bytes(1536 - len(cert)))
            elif kind == 5:
                reply(1, counter, kind, 0, manufacturing_record(minor if major == 1 else 6))
            elif kind == 6:
                reply(1, counter, kind, 0, struct.pack("<I", 3))
            elif kind == 8:
                reply(1, counter, kind, 0, b"\x01")
            elif kind == 11:
                if (major, minor) < (1, 5):
                    reply(1, counter, kind, 4)
                else:
                    reply(1, counter, kind, 0, blob([(1, 0, b"SN-PY2\0"), (28, 0, b"2 GEN4.1\0")]))
            elif kind == 14:
                reply(1, counter, kind, 0, blob([(1, 0, b"Py Room\0"), (2, 0, b"Py Floor\0"), (3, 4, b"1\0")]))
            else:
                reply(1, counter, kind, 4)
        elif cls == 2:
            if kind == 0:
                if len(data) != 4:
                    problems.append("client state with %d bytes" % len(data))
                reply(3, counter, kind, 0)
            elif kind == 8:
                entries = parse_blob(data)
                if entries.get(1) != (4, b"1\0") or entries.get(2) != (4, b"1\0"):
                    problems.append("peripheral state %r" % entries)
                reply(3, counter, kind, 0)
            else:
                reply(3, counter, kind, 4)
        else:
            problems.append("class %d" % cls)
    with open(verdict_path, "w") as out:
        out.write(("ok" if not problems else "; ".join(problems)) + "\n")
        out.write("types: " + ",".join(str(t) for t in types) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
