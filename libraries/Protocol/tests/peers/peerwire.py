"""Wire helpers shared by the python3 fake Base Units: the 16-byte packet header, exact reads,
one JSON message with its attachment (keep-alives skipped, duplicate keys refused) and sending."""
import json
import struct

HEADER = struct.Struct('>HII6x')


class Fail(Exception):
    pass


def no_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise Fail('duplicate key %r' % key)
        seen[key] = value
    return seen


def read_exact(conn, n):
    buf = b''
    while len(buf) < n:
        chunk = conn.recv(n - len(buf))
        if not chunk:
            raise Fail('connection closed')
        buf += chunk
    return buf


def read_framed(conn):
    """The next JSON message, its attachment and the header's attachment length; keep-alives are
    skipped and every message must carry "jsonrpc":"2.0"."""
    while True:
        _, jlen, blen = HEADER.unpack(read_exact(conn, HEADER.size))
        payload = read_exact(conn, jlen + blen) if jlen + blen else b''
        if not jlen:
            continue
        message = json.loads(payload[:jlen].decode('utf-8'), object_pairs_hook=no_duplicates)
        if message.get('jsonrpc') != '2.0':
            raise Fail('bad jsonrpc member in %r' % message)
        return message, payload[jlen:], blen


def send(conn, obj, attachment=b''):
    obj = dict(obj, jsonrpc='2.0')
    data = json.dumps(obj, separators=(',', ':')).encode('utf-8') + b'\n'
    conn.sendall(HEADER.pack(1, len(data), len(attachment)) + data + attachment)
