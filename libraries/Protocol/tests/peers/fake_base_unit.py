#!/usr/bin/python3
"""A fake Base Unit for the client road of the protocol tests (loopback only).

Usage: fake_base_unit.py '<expected protocol.connect params as JSON>'

Listens on 127.0.0.1 port 0 and prints "PORT <n>". For one client it answers:
negotiation {"boxTypes":["null"]} with "boxType":"null"; verify {"type":"DONE"} with {"type":"DONE"};
the first "protocol.connect" (params must equal the expected ones exactly) with error 5001; the second
with success. Then it stays silent, counts the client's keep-alive packets (00 01 and 14 zero bytes)
and waits for the client to close the connection. Prints "OK keepalives=<n>" and exits 0, or prints
"FAIL <reason>" and exits 1.
"""
import json
import socket
import struct
import sys

HEADER = struct.Struct('>HII6x')
KEEPALIVE = b'\x00\x01' + b'\x00' * 14


class Fail(Exception):
    pass


def read_exact(conn, n):
    buf = b''
    while len(buf) < n:
        chunk = conn.recv(n - len(buf))
        if not chunk:
            return None
        buf += chunk
    return buf


def read_packet(conn):
    header = read_exact(conn, HEADER.size)
    if header is None:
        return None, None
    _, jlen, blen = HEADER.unpack(header)
    payload = read_exact(conn, jlen + blen) if jlen + blen else b''
    if payload is None:
        raise Fail('truncated packet')
    return header, payload[:jlen]


def read_request(conn, method):
    while True:
        header, text = read_packet(conn)
        if header is None:
            raise Fail('closed while waiting for ' + method)
        if not text:
            continue  # keep-alive
        message = json.loads(text.decode('utf-8'))
        if message.get('method') != method or 'id' not in message:
            raise Fail('expected %s, got %r' % (method, message))
        return message


def send(conn, obj):
    data = json.dumps(obj, separators=(',', ':'), sort_keys=True).encode('utf-8') + b'\n'
    conn.sendall(HEADER.pack(1, len(data), 0) + data)


def expect_params(message, expected):
    if message.get('params') != expected:
        raise Fail('params %r, expected %r' % (message.get('params'), expected))


def run(conn, expected_connect):
    negotiation = read_request(conn, 'authentication.authenticationNegotiation')
    expect_params(negotiation, {'boxTypes': ['null']})
    send(conn, {'jsonrpc': '2.0', 'id': negotiation['id'], 'result': {'boxType': 'null'}})
    verify = read_request(conn, 'authentication.authenticationVerify')
    expect_params(verify, {'type': 'DONE'})
    send(conn, {'jsonrpc': '2.0', 'id': verify['id'], 'result': {'type': 'DONE'}})
    first = read_request(conn, 'protocol.connect')
    expect_params(first, expected_connect)
    send(conn, {'jsonrpc': '2.0', 'id': first['id'], 'error': {'code': 5001, 'message': 'User is locked'}})
    second = read_request(conn, 'protocol.connect')
    expect_params(second, expected_connect)
    send(conn, {'jsonrpc': '2.0', 'id': second['id'],
                'result': {'sessionID': 'SID-1', 'supportedProtocols': ['1.12'], 'vendor': 'Fake'}})
    keepalives = 0
    while True:
        header, text = read_packet(conn)
        if header is None:
            return keepalives
        if header + text != KEEPALIVE:
            raise Fail('unexpected packet after connect: %r' % (header + text))
        keepalives += 1


def main():
    expected_connect = json.loads(sys.argv[1])
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    conn, _ = server.accept()
    conn.settimeout(30)
    try:
        keepalives = run(conn, expected_connect)
    except (Fail, ValueError, socket.timeout) as error:
        print('FAIL %s' % error)
        return 1
    print('OK keepalives=%d' % keepalives)
    return 0


if __name__ == '__main__':
    sys.exit(main())
