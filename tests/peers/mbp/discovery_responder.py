#!/usr/bin/python3
"""A receiver answering the older UDP discovery, for tests inside their own network namespace.

A raw UDP socket sees every datagram delivered on this machine with its destination address, so
the responder hears the client's "MBPS" requests although the client holds the ports. For each
request it prints {"event": "request", "dst": "a.b.c.d", "port": N, "src": "..."}. To the first
request it answers with a 128-byte "TLMB" description twice from --address and once from
127.0.0.1, all to the requesting port, and prints {"event": "answered", ...}.
It prints {"event": "ready"} first and ends when standard input closes.
"""
import argparse
import json
import socket
import struct
import sys
import threading


def emit(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def description(version):
    a = bytearray(128)
    a[0:4] = b"TLMB"
    struct.pack_into(">HHHH", a, 8, 1, 2, 3, 4)
    a[16:22] = b"Room 9"
    a[56:61] = b"LPM-9"
    struct.pack_into(">H", a, 88, version)
    return bytes(a)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--address", required=True)
    p.add_argument("--version", type=lambda v: int(v, 0), default=0x123)
    args = p.parse_args()

    raw = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_UDP)
    answered = False

    def listen():
        nonlocal answered
        while True:
            packet = raw.recv(65536)
            ihl = (packet[0] & 15) * 4
            src = socket.inet_ntoa(packet[12:16])
            dst = socket.inet_ntoa(packet[16:20])
            _, dport = struct.unpack(">HH", packet[ihl:ihl + 4])
            body = packet[ihl + 8:]
            if body != b"MBPS":
                continue
            emit({"event": "request", "dst": dst, "port": dport, "src": src})
            if answered:
                continue
            answered = True
            reply = description(args.version)
            for source, target in ((args.address, args.address), (args.address, args.address),
                                   ("127.0.0.1", "127.0.0.1")):
                s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                s.bind((source, 0))
                s.sendto(reply, (target, dport))
                s.close()
            emit({"event": "answered", "port": dport})

    threading.Thread(target=listen, daemon=True).start()
    emit({"event": "ready"})
    for _ in sys.stdin:
        pass


if __name__ == "__main__":
    main()
