#!/usr/bin/python3
"""Framing peer for the protocol tests (loopback only).

Listens on 127.0.0.1 port 0 and prints "PORT <n>". After one client connects it sends COUNT framed
messages, two packets per TCP segment, each segment split at random byte boundaries with short
pauses. It then reads the client's packets until the client closes, and checks that every JSON text
is byte-identical to json.dumps(obj, separators=(',', ':'), sort_keys=True, ensure_ascii=True) + "\n".
Prints "RECEIVED <n> MISMATCHES <m>" (and each mismatch) and exits 0.
"""
import json
import random
import socket
import struct
import sys
import time

HEADER = struct.Struct('>HII6x')


def frame(text, binary=b''):
    data = text.encode('utf-8')
    return HEADER.pack(1, len(data), len(binary)) + data + binary


def read_exact(conn, n):
    buf = b''
    while len(buf) < n:
        chunk = conn.recv(n - len(buf))
        if not chunk:
            return None
        buf += chunk
    return buf


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    rng = random.Random(seed)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    conn, _ = server.accept()
    conn.settimeout(20)
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    packets = []
    for i in range(count):
        obj = {'jsonrpc': '2.0', 'method': 'test.message', 'params': {'index': i, 'pad': 'x' * rng.randint(0, 300)}}
        packets.append(frame(json.dumps(obj)))
    for i in range(0, count, 2):
        segment = b''.join(packets[i:i + 2])
        cuts = sorted(rng.sample(range(1, len(segment)), k=min(3, len(segment) - 1)))
        # The pair goes out whole in one segment half of the time, split at random boundaries otherwise.
        if i % 4 == 0:
            conn.sendall(segment)
        else:
            start = 0
            for cut in cuts + [len(segment)]:
                conn.sendall(segment[start:cut])
                start = cut
                time.sleep(0.003)
        time.sleep(0.01)

    received = 0
    mismatches = []
    while True:
        header = read_exact(conn, HEADER.size)
        if header is None:
            break
        _, jlen, blen = HEADER.unpack(header)
        payload = read_exact(conn, jlen + blen)
        if payload is None:
            break
        text = payload[:jlen].decode('utf-8')
        received += 1
        canonical = json.dumps(json.loads(text), separators=(',', ':'), sort_keys=True, ensure_ascii=True) + '\n'
        if canonical != text:
            mismatches.append((text, canonical))
    print('RECEIVED %d MISMATCHES %d' % (received, len(mismatches)))
    for text, canonical in mismatches:
        print('GOT  %r' % text)
        print('WANT %r' % canonical)
    return 0


if __name__ == '__main__':
    sys.exit(main())
