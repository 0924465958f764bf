#!/usr/bin/python3
"""Fake Base Unit for the "pa" authentication (loopback only).

Listens on 127.0.0.1 port 0 and prints "PORT <n>". Serves one client: answers the negotiation with
box type "pa", checks the perform request and answers it, checks the verify request and answers it,
computing every value with hashlib and hmac over the raw bytes it received and sent on its socket,
headers included (the first two lines of what it received, all it sent). Prints "VERIFIED" or
"REFUSED <step>" and exits 0.
"""
import base64
import hashlib
import hmac
import json
import os
import socket
import struct
import sys

HEADER = struct.Struct('>HII6x')


def read_exact(conn, n, received):
    buf = b''
    while len(buf) < n:
        chunk = conn.recv(n - len(buf))
        if not chunk:
            raise EOFError()
        buf += chunk
    received.extend(buf)
    return buf


def read_packet(conn, received):
    _, j, b = HEADER.unpack(read_exact(conn, 16, received))
    payload = read_exact(conn, j + b, received)
    return json.loads(payload[:j].decode('utf-8'))


def send_packet(conn, obj, sent):
    text = (json.dumps(obj, separators=(',', ':')) + '\n').encode('utf-8')
    data = HEADER.pack(1, len(text), 0) + text
    sent.extend(data)
    conn.sendall(data)


def reply(conn, request, result, sent):
    send_packet(conn, {'jsonrpc': '2.0', 'id': request['id'], 'result': result}, sent)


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


def main():
    passcode = sys.argv[1].encode('utf-8')
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    conn, _ = server.accept()
    conn.settimeout(20)
    received, sent = bytearray(), bytearray()
    k1 = hashlib.sha256(passcode).digest()
    k2 = hashlib.sha256(k1).digest()

    negotiation = read_packet(conn, received)
    if 'pa' not in negotiation['params']['boxTypes']:
        print('REFUSED negotiation')
        return
    s = os.urandom(32)
    reply(conn, negotiation, {'boxType': 'pa', 'serverChallenge': base64.b64encode(s).decode('ascii'),
                              'pinType': 'numeric', 'pinLength': len(passcode)}, sent)

    perform = read_packet(conn, received)
    c = base64.b64decode(perform['params']['clientChallenge'])
    if len(c) != 32 or not hmac.compare_digest(perform['params']['messageAuth'], mac(k1, s + c)):
        print('REFUSED perform')
        send_packet(conn, {'jsonrpc': '2.0', 'method': 'authentication.authenticationFailedNotification',
                           'params': {'code': 5003, 'message': 'Undefined authentication error'}}, sent)
        conn.recv(1)
        return
    reply(conn, perform, {'messageAuth': mac(k1, c + s)}, sent)

    verify = read_packet(conn, received)
    if not hmac.compare_digest(verify['params'].get('clientAuthVerify', ''), mac(k2, first_two_lines(received))):
        print('REFUSED verify')
        return
    reply(conn, verify, {'serverAuthVerify': mac(k2, bytes(sent)), 'type': 'DONE'}, sent)
    print('VERIFIED', flush=True)
    try:
        conn.recv(1)
    except OSError:
        pass


if __name__ == '__main__':
    main()
