#!/usr/bin/python3
"""A Gen2/Gen3 Button as the connection client sees it, for tests: the link of button_model.py (one
HID interface of the simulated link, reset handshake, multiplexed reliable channels) with the
Button's control connection on channel 1 and its network connections on channels 2 and up.

Usage: button_device.py SOCKET --input-length N --output-length N [--target HOST:PORT] [--relay HOST]
                        [--auth ROOT CERT KEY] [--unsupported 44,39] [--refuse] [--silent-network] [--mute]
                        [--config KEY=VALUE ...] [--identity CERT KEY] [--pinned CERT]

A network change request (8, 39 or 44) that switches a channel on connects that channel to
--target, whatever address the request names (tests reach only their own server on the loopback
address); with --relay, a request that names a port (39, 44: channel, on, four address bytes, port
as 16-bit big-endian) connects to that port on HOST instead, as a paired Button relays each channel
to its Base Unit at the port asked (tests: 127.0.0.1 in a network namespace of their own). The model
answers 9 (channel, 1), or 9 (channel, 0) when the connection fails; switched off, the connection is
closed. Numbers in --unsupported are answered with 13. The control requests of the client are
answered as a Button answers them (configuration list, parameter "ssid", serial, MAC address,
version, manufacturing information, LED acknowledgement, certificate chunks 0 1 1 3, pinned
certificate not supported, signatures, HMAC, session key, time synchronisation).
--identity: 47 answers the PEM file CERT in chunks (0, 1 ..., 3) and 46 answers an ECDSA signature
(SHA-1, DER, base64, as the session's boxes verify it) made with the PEM key KEY by
python3-cryptography, instead of the stand-in texts.
--pinned: 59 answers the PEM file CERT in chunks (the Base Unit certificate the client pins) instead
of 13 (not supported).
--pairing-key HEX: the secret the Button shares with its Base Unit: 51 answers the base64
HMAC-SHA256 of the payload under it, 53 the base64 SHA-256 of the key followed by the 64-byte
challenge (server's, then client's), as the Base Unit computes them in the "dca" authentication.
With --auth the control channel speaks the secure Button channel: the model answers the client's
authentication request as button_responder.py does, then opens and seals payload messages.
--refuse: the socket exists but takes no connection (an interface held by another program).
--silent-network: a channel switched on is connected but not reported (the test sends the 9).
--mute: the interface opens but the Button never answers, not even the reset.

Standard output: READY, then one JSON line per event: {"event": "reset"}, {"event": "control",
"command": c, "payload": hex, "sealed": bool}, {"event": "secure", "kind": ..., ...},
{"event": "network", "channel": n, "on": bool}, {"event": "ticks", "origin": s} (the model's tick
clock counts milliseconds since origin on the monotonic clock).
Standard input: "send HEX" (a control message to the client), "netoff N", "close" (hang up).
"""
import argparse
import base64
import hashlib
import hmac
import json
import os
import select
import socket
import struct
import sys
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'libraries', 'cryptutils', 'tests', 'peers'))

import button_model  # noqa: E402

CERTIFICATE_PARTS = [b'-----BEGIN CERTIFICATE-----\n', b'MIIBdevicecertificatebody\n', b'-----END CERTIFICATE-----\n']
HMAC_KEY = b'button-hmac-key'


def emit(**event):
    print(json.dumps(event), flush=True)


def message(command, payload=b''):
    return struct.pack('>BI', command, len(payload)) + payload


class Secure:
    """The Button's end of the secure channel (button_responder.py's formats)."""

    def __init__(self, root_path, cert_path, key_path):
        import button_responder as r
        from cryptography import x509
        from cryptography.hazmat.primitives import serialization
        self.r = r
        with open(root_path, 'rb') as f:
            self.root = x509.load_pem_x509_certificate(f.read())
        with open(cert_path, 'rb') as f:
            self.cert_pem = f.read()
        with open(key_path, 'rb') as f:
            self.own_key = serialization.load_pem_private_key(f.read(), password=None)
        self.session = None
        self.send_counter = 0
        self.receive_counter = 0
        self.peer_cert = None

    def answer_request(self, request):
        from cryptography import x509
        from cryptography.hazmat.primitives import serialization
        from cryptography.hazmat.primitives.asymmetric import ec
        import base64
        r = self.r
        version, kind, length, nid, key_length = struct.unpack('>BBHHH', request[:8])
        signature_length = request[length]
        signature_text = request[length + 1:length + 1 + signature_length]
        peer_cert = x509.load_pem_x509_certificate(base64.b64decode(request[8 + key_length:length]))
        try:
            r.check_certificate(self.root, peer_cert)
        except Exception:
            return None
        if not r.verify(peer_cert, request[:length], signature_text):
            return None
        curve = r.CURVES[nid]()
        peer_key = ec.EllipticCurvePublicKey.from_encoded_point(curve, request[9:8 + key_length])
        ephemeral = ec.generate_private_key(r.CURVES[nid]())
        point = ephemeral.public_key().public_bytes(serialization.Encoding.X962,
                                                    serialization.PublicFormat.UncompressedPoint)
        key_field = b'\x04' + point
        cert_text = base64.b64encode(self.cert_pem)
        signed_length = 8 + len(key_field) + len(cert_text)
        body = struct.pack('>BBHHH', 0xF0, 2, signed_length, nid, len(key_field)) + key_field + cert_text
        signature = r.sign(self.own_key, body)
        self.session = hashlib.sha256(ephemeral.exchange(ec.ECDH(), peer_key)).digest()
        self.send_counter = self.receive_counter = struct.unpack('>I', self.session[16:20])[0]
        self.peer_cert = peer_cert
        return body + bytes([len(signature)]) + signature

    def open(self, sealed):
        plain = self.r.open_payload(self.session, self.receive_counter, sealed)
        if plain is not None:
            self.receive_counter += 1
        return plain

    def seal(self, plain):
        out = b''
        for at in range(0, len(plain), 4076):
            out += self.r.seal(self.session, self.send_counter, plain[at:at + 4076])
            self.send_counter += 1
        return out

    def check_shutdown(self, data):
        return (data[:4] == bytes([0xF0, 3, 0, 4]) and len(data) == 5 + data[4]
                and self.r.verify(self.peer_cert, data[:4], data[5:]))


class Device:
    def __init__(self, args):
        self.args = args
        self.target = args.target.rsplit(':', 1) if args.target else None
        self.identity = None
        if args.identity:
            from cryptography.hazmat.primitives import serialization
            with open(args.identity[0], 'rb') as f:
                certificate = f.read()
            with open(args.identity[1], 'rb') as f:
                key = serialization.load_pem_private_key(f.read(), password=None)
            self.identity = (certificate, key)
        self.pinned = None
        self.pairing_key = bytes.fromhex(args.pairing_key) if args.pairing_key else None
        if args.pinned:
            with open(args.pinned, 'rb') as f:
                self.pinned = f.read()
        self.unsupported = {int(c) for c in args.unsupported.split(',') if c}
        model_args = types.SimpleNamespace(input_length=args.input_length, output_length=args.output_length,
                                           channels=[1], bytes=0, seed=0, drop_every=0, repeat_every=0,
                                           flip_every=0, timeout=args.timeout)
        self.model = button_model.Model(model_args)
        self.model.channels[1].sink = self.on_control_bytes
        self.control_in = b''
        self.secure_in = b''
        self.secure = Secure(*args.auth) if args.auth else None
        self.sockets = {}   # channel -> socket
        self.pending = {}   # channel -> bytes waiting for the socket
        self.draining = set()  # channels whose peer hung up: reported off once the client has all
        self.stdin_buffer = b''
        self.origin = time.monotonic()
        emit(event='ticks', origin=self.origin)

    # -------------------------------------------------------------- towards the client

    def send_control(self, data):
        if self.secure:
            if self.secure.session is None:
                return
            data = self.secure.seal(data)
        self.model.channels[1].unsent += data

    # -------------------------------------------------------------- control channel

    def on_control_bytes(self, data):
        if not self.secure:
            self.control_in += data
            self.parse_control(False)
            return
        self.secure_in += data
        while len(self.secure_in) >= 4:
            version, kind, length = struct.unpack('>BBH', self.secure_in[:4])
            if kind in (1, 2, 3):
                if len(self.secure_in) <= length:
                    return
                total = length + 1 + self.secure_in[length]
            else:
                total = length
            if len(self.secure_in) < total or total < 4:
                return
            msg, self.secure_in = self.secure_in[:total], self.secure_in[total:]
            if kind == 1:
                response = self.secure.answer_request(msg)
                emit(event='secure', kind='auth_req', ok=response is not None)
                if response:
                    self.model.channels[1].unsent += response
            elif kind == 4:
                plain = self.secure.open(msg) if self.secure.session else None
                emit(event='secure', kind='payload', ok=plain is not None, plain=len(plain or b''))
                if plain is not None:
                    self.control_in += plain
                    self.parse_control(True)
            elif kind == 3:
                emit(event='secure', kind='shutdown', ok=bool(self.secure.session and self.secure.check_shutdown(msg)))
            elif kind == 5:
                emit(event='secure', kind='error', text=msg[4:].decode('latin-1'))
            else:
                emit(event='secure', kind='unknown', type=kind)

    def parse_control(self, sealed):
        while len(self.control_in) >= 5:
            command, length = struct.unpack('>BI', self.control_in[:5])
            if len(self.control_in) < 5 + length:
                return
            payload = self.control_in[5:5 + length]
            self.control_in = self.control_in[5 + length:]
            emit(event='control', command=command, payload=payload.hex(), sealed=sealed)
            self.answer(command, payload)

    def answer(self, command, p):
        if command in self.unsupported:
            self.send_control(message(13, bytes([command])))
            return
        if command in (8, 39, 44) and len(p) >= 2:
            port = struct.unpack('>H', p[6:8])[0] if command != 8 and len(p) >= 8 else None
            self.network(p[0], p[1] != 0, port)
        elif command == 12:
            count = struct.unpack('>H', p[:2])[0]
            at, names = 2, []
            for _ in range(count):
                n = struct.unpack('>H', p[at:at + 2])[0]
                names.append(p[at + 2:at + 2 + n])
                at += 2 + n
            values = {b'network.baseIP': b'10.0.0.5', b'pairingdevice.version': b'3.1',
                      b'application.protocol': b'classic'}
            for entry in self.args.config:
                key, _, value = entry.partition('=')
                values[key.encode()] = None if value == '-' else value.encode()
            names = [name for name in names if values.get(name, b'') is not None]
            body = b'\x01' + struct.pack('>H', len(names))
            for name in names:
                value = values.get(name, b'')
                body += struct.pack('>H', len(name)) + name + struct.pack('>H', len(value)) + value
            self.send_control(message(12, body))
        elif command == 15:
            name = b'ssid' if b'ssid' in p else b''
            self.send_control(message(14, name.ljust(64, b'\0') + b'RoomNet'.ljust(128, b'\0')))
        elif command == 26:
            self.send_control(message(26, b'SN-0042\n\0'))
        elif command == 28:
            self.send_control(message(28, b'00:11:22:33:44:55'))
        elif command == 29:
            self.send_control(message(29, b'3.1.4\n'))
        elif command == 24 and p:
            self.send_control(message(24, bytes([p[0]]) + b'item-%d\n' % p[0]))
        elif command == 21:
            self.send_control(message(21, b'\x01'))
        elif command == 47:
            self.send_chunks(47, [self.identity[0]] if self.identity else CERTIFICATE_PARTS)
        elif command == 59:
            if self.pinned:
                self.send_chunks(59, [self.pinned])
            else:
                self.send_control(message(13, b'\x3b'))
        elif command == 46:
            self.send_control(message(46, b'\x00' + self.signature(p)))
        elif command == 51:
            if self.pairing_key is None:
                self.send_control(message(51, b'\x00' + hmac.new(HMAC_KEY, p, hashlib.sha256).digest()))
            else:
                mac = hmac.new(self.pairing_key, p, hashlib.sha256).digest()
                self.send_control(message(51, b'\x00' + base64.b64encode(mac)))
        elif command == 53:
            if self.pairing_key is None:
                self.send_control(message(53, b'\x00' + hashlib.sha256(b'key:' + p).digest()))
            else:
                key = hashlib.sha256(self.pairing_key + p).digest()
                self.send_control(message(53, b'\x00' + base64.b64encode(key)))
        elif command == 32 and len(p) == 60:
            self.send_control(message(32, self.time_block(p)))

    def send_chunks(self, command, parts):
        """A certificate transfer: the first chunk 0, the next ones 1 (at most 200 bytes each), then 3."""
        chunks = []
        for part in parts:
            chunks += [part[at:at + 200] for at in range(0, len(part), 200)]
        for index, chunk in enumerate(chunks):
            self.send_control(message(command, bytes([0 if index == 0 else 1]) + chunk))
        self.send_control(message(command, b'\x03'))

    def signature(self, data):
        if not self.identity:
            return b'SIG:' + hashlib.sha256(data).digest()
        from cryptography.hazmat.primitives import hashes
        from cryptography.hazmat.primitives.asymmetric import ec
        return base64.b64encode(self.identity[1].sign(data, ec.ECDSA(hashes.SHA1())))

    def time_block(self, block):
        now = time.monotonic()
        ticks = int((now - self.origin) * 1000) & 0xFFFFFFFF

        def stamp(t):
            s = int(t)
            return struct.pack('<II', s, int((t - s) * 1e9))
        b = bytearray(block)
        b[8:16] = stamp(now)
        b[16:24] = stamp(time.monotonic())
        b[32:40] = stamp(now)
        b[40:60] = struct.pack('<IIIII', ticks, 1000, 1000, 0, 0)
        return bytes(b)

    # -------------------------------------------------------------- network channels

    def network(self, channel, on, port=None):
        self.close_channel(channel, report=False)
        if not on:
            return
        ch = button_model.Channel(channel, 0, 0, sink=lambda data, c=channel: self.to_socket(c, data))
        self.model.channels[channel] = ch
        if self.args.relay and port:
            target = (self.args.relay, port)
        elif self.target:
            target = (self.target[0], int(self.target[1]))
        else:
            target = None
        try:
            if target is None:
                raise OSError('no target for channel %d' % channel)
            s = socket.create_connection(target, timeout=5)
            s.setblocking(False)
            self.sockets[channel] = s
            self.pending[channel] = b''
        except OSError:
            emit(event='network', channel=channel, on=False)
            self.send_control(message(9, bytes([channel, 0])))
            return
        emit(event='network', channel=channel, on=True, port=target[1])
        if not self.args.silent_network:
            self.send_control(message(9, bytes([channel, 1])))

    def close_channel(self, channel, report):
        self.draining.discard(channel)
        s = self.sockets.pop(channel, None)
        self.pending.pop(channel, None)
        if s:
            s.close()
            if report:
                emit(event='network', channel=channel, on=False)
                self.send_control(message(9, bytes([channel, 0])))

    def to_socket(self, channel, data):
        if channel in self.pending:
            self.pending[channel] += data

    def report_drained(self):
        """A connection the peer closed is reported off (9) only after the client has acknowledged
        every byte that came before the close, as a relay passes a TCP close after the data: the
        report travels on the control channel and would otherwise overtake the last data."""
        for channel in list(self.draining):
            ch = self.model.channels.get(channel)
            if ch is None or (not ch.unsent and not ch.outstanding):
                self.draining.discard(channel)
                emit(event='network', channel=channel, on=False)
                self.send_control(message(9, bytes([channel, 0])))

    def pump_sockets(self):
        self.report_drained()
        busy = False
        for channel, s in list(self.sockets.items()):
            ch = self.model.channels.get(channel)
            if self.pending.get(channel):
                try:
                    n = s.send(self.pending[channel])
                    self.pending[channel] = self.pending[channel][n:]
                    busy = True
                except (BlockingIOError, InterruptedError):
                    pass
                except OSError:
                    self.close_channel(channel, report=True)
                    continue
            if ch is not None and len(ch.unsent) < 262144:
                try:
                    data = s.recv(65536)
                except (BlockingIOError, InterruptedError):
                    continue
                except OSError:
                    data = b''
                if not data:
                    self.close_channel(channel, report=False)
                    self.draining.add(channel)
                    continue
                ch.unsent += data
                busy = True
        return busy

    # -------------------------------------------------------------- main loop

    def command(self, line):
        verb, _, rest = line.strip().partition(' ')
        if verb == 'send':
            self.send_control(bytes.fromhex(rest))
        elif verb == 'netoff':
            self.close_channel(int(rest), report=True)
        elif verb == 'close':
            return False
        return True

    def run(self, conn):
        conn.setblocking(False)
        deadline = time.monotonic() + self.args.timeout
        stdin_open = True
        while time.monotonic() < deadline:
            busy = False
            while True:
                try:
                    report = conn.recv(self.args.output_length + 16)
                except BlockingIOError:
                    break
                except OSError:
                    return
                if not report:
                    return
                busy = True
                if len(report) > 1 and report[1] == 0xFE:
                    emit(event='reset')
                self.model.on_report(report, conn)
            busy = self.pump_sockets() or busy
            for _ in range(4):
                report = self.model.compose()
                if not report:
                    break
                try:
                    self.model.send(conn, report, impair=False)
                except BlockingIOError:
                    break
                except OSError:
                    return
                busy = True
            if stdin_open and select.select([sys.stdin], [], [], 0)[0]:
                # Read what is there (not readline: its buffer hides further lines from select).
                data = os.read(sys.stdin.fileno(), 65536)
                if not data:
                    stdin_open = False
                self.stdin_buffer += data
                while b'\n' in self.stdin_buffer:
                    line, _, self.stdin_buffer = self.stdin_buffer.partition(b'\n')
                    if not self.command(line.decode()):
                        return
            if not busy:
                waiting = [conn] + list(self.sockets.values()) + ([sys.stdin] if stdin_open else [])
                select.select(waiting, [], [], 0.005)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('socket')
    parser.add_argument('--input-length', type=int, required=True)
    parser.add_argument('--output-length', type=int, required=True)
    parser.add_argument('--target')
    parser.add_argument('--relay', metavar='HOST')
    parser.add_argument('--identity', nargs=2, metavar=('CERT', 'KEY'))
    parser.add_argument('--pinned', metavar='CERT')
    parser.add_argument('--pairing-key', metavar='HEX')
    parser.add_argument('--auth', nargs=3, metavar=('ROOT', 'CERT', 'KEY'))
    parser.add_argument('--unsupported', default='')
    parser.add_argument('--config', action='append', default=[],
                        help='KEY=VALUE: the configuration answer\'s value of KEY ("-": KEY left out)')
    parser.add_argument('--refuse', action='store_true')
    parser.add_argument('--silent-network', action='store_true')
    parser.add_argument('--mute', action='store_true')
    parser.add_argument('--timeout', type=float, default=120)
    args = parser.parse_args()
    if os.path.exists(args.socket):
        os.unlink(args.socket)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    server.bind(args.socket)
    if args.refuse:
        # Bound but not listening: every connect is refused.
        print('READY', flush=True)
        sys.stdin.read()
        return
    server.listen(1)
    print('READY', flush=True)
    conn, _ = server.accept()
    if args.mute:
        # Takes every report and answers none, not even the reset.
        while conn.recv(65536):
            pass
        return
    Device(args).run(conn)
    conn.close()


if __name__ == '__main__':
    main()
