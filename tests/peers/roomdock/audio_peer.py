#!/usr/bin/python3
"""The room dock's audio end for tests, behind dtls_relay: plain UDP on loopback.

  audio_peer.py --port-file F [--tone HZ] [--silent-after S] [--duration S] [--stop-file G]

Writes its UDP port to F, records every datagram that arrives (the laptop's RaDAd packets, relayed)
and, with --tone, sends one profile-5 RaDAd packet of 480 stereo frames of a sine of that frequency
(amplitude 0.5) every 10 ms to the address the relay last sent from, with running sequence numbers,
until --silent-after seconds have passed (then it sends nothing more). Ends after --duration
seconds or when G exists; prints {"received": [hex, ...], "sent": n} on standard output.
"""
import argparse
import json
import math
import os
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'radad'))
import radad_peer  # noqa: E402


def tone_packets(frequency, count):
    packets = []
    states = [[0, 0], [0, 0]]
    for n in range(count):
        block = [0.5 * math.sin(2 * math.pi * frequency * (n * 480 + i) / 48000.0) for i in range(480)]
        answer = radad_peer.encode_packet({'profile': 5, 'in0': block, 'in1': block, 'sequence': n,
                                           'gain': 0, 'states': states})
        states = answer['states']
        packets.append(bytes.fromhex(answer['packet']))
    return packets


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--port-file', required=True)
    parser.add_argument('--tone', type=float, default=0)
    parser.add_argument('--silent-after', type=float, default=1e9)
    parser.add_argument('--duration', type=float, default=60)
    parser.add_argument('--stop-file')
    args = parser.parse_args()

    # One second of tone, repeated (the sine has a whole number of periods per second).
    packets = tone_packets(args.tone, 100) if args.tone else []
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(('127.0.0.1', 0))
    sock.setblocking(False)
    tmp = args.port_file + '.tmp'
    with open(tmp, 'w') as f:
        f.write(str(sock.getsockname()[1]))
    os.rename(tmp, args.port_file)

    received = []
    relay = None
    sent = 0
    start = time.monotonic()
    next_send = start
    while time.monotonic() - start < args.duration:
        if args.stop_file and os.path.exists(args.stop_file):
            break
        try:
            while True:
                data, relay = sock.recvfrom(65536)
                received.append(data.hex())
        except BlockingIOError:
            pass
        now = time.monotonic()
        if packets and relay and now - start < args.silent_after and now >= next_send:
            packet = bytearray(packets[sent % len(packets)])
            packet[6:8] = (sent & 0xFFFF).to_bytes(2, 'little')
            sock.sendto(bytes(packet), relay)
            sent += 1
            next_send += 0.010
            if now - next_send > 0.1:
                next_send = now
        time.sleep(0.002)
    json.dump({'received': received, 'sent': sent}, sys.stdout)
    sys.stdout.write('\n')


if __name__ == '__main__':
    main()
