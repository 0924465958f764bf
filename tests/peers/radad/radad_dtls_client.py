#!/usr/bin/python3
"""A room dock's audio client for end-to-end tests: socat's DTLS client carries RaDAd packets.

Starts `socat -b 502 STDIO OPENSSL-DTLS-CLIENT:<host>:<port>,cert=..,key=..,cafile=..,commonname=..`
(bound to --bind when given), writes one profile-5 packet of a continuous sine every 10 ms for
--audio seconds (each packet one write, so one DTLS record), then keeps the connection open
without sending for --linger seconds, and collects what the engine sends back, cut into packets
by their RaDAd headers. Prints one JSON answer:

  {"start": CLOCK_MONOTONIC seconds (comparable between peers), "audio_end": s,
   "received": [[seconds since start, size], ...],
   "microphone": {"count": n, "left": {...}, "right": {...}} or null, "socat": "<its standard error>"}

The microphone figures decode the packets longer than 16 bytes (after the first 50) through
radad_peer.analyse.
"""
import argparse
import json
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import radad_peer  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, required=True)
    parser.add_argument('--cert', required=True)
    parser.add_argument('--key', required=True)
    parser.add_argument('--ca', required=True)
    parser.add_argument('--commonname', required=True)
    parser.add_argument('--bind', default='')
    parser.add_argument('--delay', type=float, default=0.0)
    parser.add_argument('--audio', type=float, default=3.0)
    parser.add_argument('--linger', type=float, default=1.0)
    parser.add_argument('--frequency', type=float, default=1000.0)
    args = parser.parse_args()

    time.sleep(args.delay)
    count = int(args.audio * 100) + 1
    packets = [bytes.fromhex(p) for p in radad_peer.sine_packets(
        {'profile': 5, 'frequency': args.frequency, 'amplitude': 0.5, 'count': count})['packets']]

    address = 'OPENSSL-DTLS-CLIENT:%s:%d,cert=%s,key=%s,cafile=%s,commonname=%s' % (
        args.host, args.port, args.cert, args.key, args.ca, args.commonname)
    if args.bind:
        address += ',bind=' + args.bind
    socat = subprocess.Popen(['socat', '-b', '502', 'STDIO', address], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0)
    start = time.monotonic()
    received = []
    stream = bytearray()
    microphone = []
    errors = []

    def reader():
        while True:
            chunk = socat.stdout.read(4096)
            if not chunk:
                return
            now = time.monotonic() - start
            stream.extend(chunk)
            while len(stream) >= 16:
                length = stream[14] | (stream[15] << 8)
                if len(stream) < 16 + length:
                    break
                packet = bytes(stream[:16 + length])
                del stream[:16 + length]
                received.append([round(now, 4), len(packet)])
                if len(packet) > 16:
                    microphone.append(packet.hex())

    def error_reader():
        errors.append(socat.stderr.read().decode(errors='replace'))

    threads = [threading.Thread(target=reader), threading.Thread(target=error_reader)]
    for t in threads:
        t.start()
    try:
        for n, packet in enumerate(packets):
            deadline = start + n * 0.010
            pause = deadline - time.monotonic()
            if pause > 0:
                time.sleep(pause)
            socat.stdin.write(packet)
        audio_end = time.monotonic() - start
        time.sleep(args.linger)
    except BrokenPipeError:
        audio_end = time.monotonic() - start
    try:
        socat.stdin.close()
    except BrokenPipeError:
        pass
    try:
        socat.wait(timeout=3)
    except subprocess.TimeoutExpired:
        socat.kill()
        socat.wait()
    for t in threads:
        t.join()

    figures = None
    if len(microphone) > 60:
        analysed = radad_peer.analyse({'packets': microphone, 'skip': 50, 'rate': 48000})
        figures = {'count': len(microphone), 'left': analysed['left'], 'right': analysed['right'],
                   'sizes': analysed['sizes']}
    json.dump({'start': round(start, 4), 'audio_end': round(audio_end, 4), 'received': received, 'microphone': figures,
               'socat': ''.join(errors)[-2000:]}, sys.stdout)


if __name__ == '__main__':
    main()
