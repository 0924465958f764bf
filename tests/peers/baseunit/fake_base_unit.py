#!/usr/bin/python3
"""An independent fake Base Unit (loopback only, TLS 1.2 on sect283k1 with the test chain).

Usage: fake_base_unit.py <pki dir> '<expected connect fields as JSON>' [passcode file]

Listens on 127.0.0.1 port 0 and prints "PORT <n>". Serves one client: authenticates it with "pa"
when a passcode file is given, else with "null", computing every "pa" value itself with hashlib and
hmac over the bytes it received and sent; then checks the "protocol.connect" request against the
expected fields (a field whose expected value is null must be absent; "time" must be absent) and
accepts it. Prints "OK" or "FAIL <reason>" and exits once the client closes the connection.
The passcode is read from a file and never printed.
"""
import base64
import hashlib
import hmac
import json
import os
import socket
import ssl
import struct
import sys

HEADER = struct.Struct('>HII6x')


class Fail(Exception):
    pass


class Wire:
    """Packets on the TLS connection, with the application bytes of each direction recorded."""

    def __init__(self, conn):
        self.conn = conn
        self.received = bytearray()
        self.sent = bytearray()

    def read_exact(self, n):
        buf = b''
        while len(buf) < n:
            chunk = self.conn.recv(n - len(buf))
            if not chunk:
                raise Fail('connection closed')
            buf += chunk
        self.received.extend(buf)
        return buf

    def request(self, method):
        while True:
            _, j, b = HEADER.unpack(self.read_exact(HEADER.size))
            payload = self.read_exact(j + b) if j + b else b''
            if not j:
                continue  # keep-alive
            message = json.loads(payload[:j].decode('utf-8'))
            if message.get('method') != method:
                raise Fail('expected %s, got %s' % (method, message.get('method')))
            return message

    def send(self, obj):
        text = (json.dumps(obj, separators=(',', ':')) + '\n').encode('utf-8')
        data = HEADER.pack(1, len(text), 0) + text
        self.sent.extend(data)
        self.conn.sendall(data)

    def reply(self, request, result):
        self.send({'jsonrpc': '2.0', 'id': request['id'], 'result': result})


def first_two_lines(data):
    first = data.find(b'\n')
    if first < 0:
        return bytes(data) + b'\n'
    second = data.find(b'\n', first + 1)
    if second < 0:
        return bytes(data[:first]) + b'\n'
    return bytes(data[:second + 1])


def mac(key, data):
    return base64.b64encode(hmac.new(key, data, hashlib.sha256).digest()).decode('ascii')


def authenticate_null(wire, negotiation):
    if 'null' not in negotiation['params']['boxTypes']:
        raise Fail('null not offered')
    wire.reply(negotiation, {'boxType': 'null'})
    verify = wire.request('authentication.authenticationVerify')
    wire.reply(verify, {'type': 'DONE'})


def authenticate_passcode(wire, negotiation, passcode):
    if 'pa' not in negotiation['params']['boxTypes']:
        raise Fail('pa not offered')
    k1 = hashlib.sha256(passcode).digest()
    k2 = hashlib.sha256(k1).digest()
    s = os.urandom(32)
    wire.reply(negotiation, {'boxType': 'pa', 'serverChallenge': base64.b64encode(s).decode('ascii'),
                             'pinType': 'numeric', 'pinLength': len(passcode)})
    perform = wire.request('authentication.authenticationPerform')
    c = base64.b64decode(perform['params']['clientChallenge'])
    if len(c) != 32 or not hmac.compare_digest(perform['params']['messageAuth'], mac(k1, s + c)):
        raise Fail('perform refused')
    wire.reply(perform, {'messageAuth': mac(k1, c + s)})
    verify = wire.request('authentication.authenticationVerify')
    if not hmac.compare_digest(verify['params'].get('clientAuthVerify', ''), mac(k2, first_two_lines(wire.received))):
        raise Fail('verify refused')
    wire.reply(verify, {'serverAuthVerify': mac(k2, bytes(wire.sent)), 'type': 'DONE'})


def check_connect(wire, expected):
    connect = wire.request('protocol.connect')
    params = connect.get('params', {})
    for key, value in expected.items():
        if value is None:
            if key in params:
                raise Fail('unexpected field %s' % key)
        elif params.get(key) != value:
            raise Fail('%s is %r, expected %r' % (key, params.get(key), value))
    if 'time' in params:
        raise Fail('unexpected field time')
    wire.reply(connect, {'sessionID': 'PY-1', 'supportedProtocols': ['1.12'], 'vendor': 'Velto',
                         'productRange': 'Base Unit', 'productName': 'Python Base Unit'})


def main():
    pki, expected = sys.argv[1], json.loads(sys.argv[2])
    passcode = None
    if len(sys.argv) > 3:
        with open(sys.argv[3], 'rb') as f:
            passcode = f.read().strip()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.set_ecdh_curve('sect283k1')
    context.set_ciphers('ECDHE-ECDSA-AES256-GCM-SHA384')
    context.load_cert_chain(os.path.join(pki, 'server.pem'), os.path.join(pki, 'server.key'))
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    try:
        raw, _ = server.accept()
        raw.settimeout(20)
        conn = context.wrap_socket(raw, server_side=True)
        wire = Wire(conn)
        negotiation = wire.request('authentication.authenticationNegotiation')
        if passcode is None:
            authenticate_null(wire, negotiation)
        else:
            authenticate_passcode(wire, negotiation, passcode)
        check_connect(wire, expected)
        print('OK', flush=True)
        try:
            while conn.recv(4096):
                pass
        except (OSError, ssl.SSLError):
            pass
    except (Fail, ValueError, KeyError, OSError, ssl.SSLError) as error:
        print('FAIL %s' % error, flush=True)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
