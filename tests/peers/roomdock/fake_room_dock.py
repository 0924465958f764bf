#!/usr/bin/python3
"""A room dock for tests: the camera link or the speakerphone control link, on loopback.

The laptop dials the room dock, but the laptop is the TLS server: this peer accepts the TCP
connection and then runs TLS as the client, presenting the room-dock certificate and checking the
laptop's against the test CA.

  fake_room_dock.py camera --port-file F [--port P] [--pki DIR] [--plain] [--sessions N]
        [--bad-tls-first] [--status W ...] [--frame FILE|SIZE|big:TOTAL ...] [--after-status W ...]
      Per session: reads the client's first message (Version, 20 bytes) and, in the first session,
      the next 20 bytes (Start); answers Version 2.3, the --status messages (wire values), the
      frames cut into 1024-byte UVC transfers, then the --after-status messages. Between sessions
      it drops the connection (with --drop-after N, once it has read N more bytes) and accepts the
      next one. --bad-tls-first presents the self-signed
      pair in the first session (the laptop refuses it) and reads nothing there.
  fake_room_dock.py speakerphone --port 1235 --ready-file F [--pki DIR] --behaviour B
      B: ok (read the version, answer version 3.3, read 5 + 4 bytes, send a mic mute of 1 and a
         HID report),
         notls (accept TCP, never speak TLS), early (mic active before any version),
         selfsigned (present the self-signed pair).
Writes one JSON report on standard output when the client has closed the link (or after 60 s).
"""
import argparse
import json
import os
import socket
import ssl
import struct
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PKI = os.path.join(HERE, '..', '..', 'pki')


def context(pki, selfsigned=False):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    ctx.check_hostname = False
    ctx.verify_mode = ssl.CERT_REQUIRED
    name = 'roomdock-selfsigned' if selfsigned else 'roomdock'
    ctx.load_cert_chain(os.path.join(pki, name + '.pem'), os.path.join(pki, name + '.key'))
    ctx.load_verify_locations(os.path.join(pki, 'ca.pem'))
    return ctx


def read_exactly(conn, n, deadline):
    data = b''
    while len(data) < n:
        conn.settimeout(max(0.1, deadline - time.time()))
        piece = conn.recv(n - len(data))
        if not piece:
            break
        data += piece
    return data


def wait_for_close(conn, seconds=60):
    deadline = time.time() + seconds
    extra = b''
    try:
        while time.time() < deadline:
            conn.settimeout(max(0.1, deadline - time.time()))
            piece = conn.recv(4096)
            if not piece:
                break
            extra += piece
    except (OSError, ssl.SSLError):
        pass
    return extra


def listener(port, port_file):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', port))
    server.listen(4)
    server.settimeout(60)
    if port_file:
        tmp = port_file + '.tmp'
        with open(tmp, 'w') as f:
            f.write(str(server.getsockname()[1]))
        os.rename(tmp, port_file)
    return server


# ---- camera ----

def camera_message(kind, body=b''):
    return struct.pack('<I', (4 + len(body)) | kind << 24) + body


def transfers(data, counter):
    out = b''
    for at in range(0, len(data), 1012):
        last = at + 1012 >= len(data)
        flags = 0x8C | (counter & 1) | (0x02 if last else 0)
        out += bytes([12, flags]) + struct.pack('<I', counter * 66) + bytes(6) + data[at:at + 1012]
    return out


def frame_bytes(spec, counter):
    if spec.startswith('big:'):
        total = int(spec[4:])
        return camera_message(0, struct.pack('<I', total)) + bytes(total)
    if spec.isdigit():
        data = bytes((i * 31 + counter) & 0xFF for i in range(int(spec)))
    else:
        with open(spec, 'rb') as f:
            data = f.read()
    body = transfers(data, counter)
    return camera_message(0, struct.pack('<I', len(body))) + body


def camera(args):
    server = listener(args.port, args.port_file)
    report = {'sessions': []}
    for session in range(args.sessions):
        conn, _ = server.accept()
        record = {}
        report['sessions'].append(record)
        try:
            if not args.plain:
                bad = args.bad_tls_first and session == 0
                conn = context(args.pki, selfsigned=bad).wrap_socket(conn, server_side=False)
                if bad:
                    record['refused'] = wait_for_close(conn, 10).hex()
                    conn.close()
                    continue
            deadline = time.time() + 30
            record['first'] = read_exactly(conn, 20, deadline).hex()
            if session == 0:
                record['second'] = read_exactly(conn, 20, deadline).hex()
            out = camera_message(5, struct.pack('<IIII', 2, 3, 0, 0))
            out += b''.join(camera_message(8, struct.pack('<I', w)) for w in args.status)
            for counter, spec in enumerate(args.frame):
                out += frame_bytes(spec, counter)
            out += b''.join(camera_message(8, struct.pack('<I', w)) for w in args.after_status)
            conn.sendall(out)
            if session + 1 < args.sessions:
                # The laptop is to dial again; with --drop-after it first shows that it has taken
                # in what was sent (a command of that many bytes), so that nothing is in flight.
                if args.drop_after:
                    record['beforeDrop'] = read_exactly(conn, args.drop_after, time.time() + 30).hex()
                conn.close()
                continue
            record['rest'] = wait_for_close(conn).hex()
        except (OSError, ssl.SSLError) as e:
            record['error'] = str(e)
        conn.close()
    return report


# ---- speakerphone ----

SPEAKERPHONE_VERSION = struct.pack('<IIIII', 20, 3, 3, 0, 0)


def speakerphone(args):
    server = listener(args.port, args.ready_file)
    report = {}
    conn, _ = server.accept()
    try:
        if args.behaviour == 'notls':
            report['rest'] = wait_for_close(conn).hex()
            return report
        conn = context(args.pki, selfsigned=args.behaviour == 'selfsigned').wrap_socket(conn, server_side=False)
        deadline = time.time() + 30
        if args.behaviour == 'early':
            conn.sendall(bytes([5, 0, 0, 3, 1]))
        elif args.behaviour == 'ok':
            report['version'] = read_exactly(conn, 20, deadline).hex()
            conn.sendall(SPEAKERPHONE_VERSION)
            report['micActive'] = read_exactly(conn, 5, deadline).hex()
            report['takeover'] = read_exactly(conn, 4, deadline).hex()
            conn.sendall(bytes([5, 0, 0, 1, 1]) + struct.pack('<III', 12 | 2 << 24, 3, 1))
        report['rest'] = wait_for_close(conn).hex()
    except (OSError, ssl.SSLError) as e:
        report['error'] = str(e)
    conn.close()
    return report


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest='link', required=True)
    cam = sub.add_parser('camera')
    cam.add_argument('--port', type=int, default=0)
    cam.add_argument('--port-file')
    cam.add_argument('--pki', default=DEFAULT_PKI)
    cam.add_argument('--plain', action='store_true')
    cam.add_argument('--sessions', type=int, default=1)
    cam.add_argument('--bad-tls-first', action='store_true')
    cam.add_argument('--drop-after', type=int, default=0)
    cam.add_argument('--status', type=int, action='append', default=[])
    cam.add_argument('--frame', action='append', default=[])
    cam.add_argument('--after-status', type=int, action='append', default=[])
    sp = sub.add_parser('speakerphone')
    sp.add_argument('--port', type=int, default=1235)
    sp.add_argument('--ready-file')
    sp.add_argument('--pki', default=DEFAULT_PKI)
    sp.add_argument('--behaviour', choices=['ok', 'notls', 'early', 'selfsigned'], default='ok')
    args = parser.parse_args()
    report = camera(args) if args.link == 'camera' else speakerphone(args)
    json.dump(report, sys.stdout)
    sys.stdout.write('\n')


if __name__ == '__main__':
    main()
