"""A fake data-plane server on 127.0.0.1 for the data-plane tests, independent of our C++ code:
Salsa20 from Debian's python3-pycryptodome, VMAC-AES-128 from vmac.py beside this file.

Usage: dataplane_peer.py <encryption key base64> <authentication key base64>
Prints "PORT <n>", accepts one connection, sends the plain accept with four start counters, then:
checks the tag of every message it gets and decrypts it; expects frames 1..3 (data lengths 0, 1000,
70000) and media data 1 from the client, bit-exact, and at least one alive; answers each alive with
one of its own; then sends an acknowledgement of frame 3, frames 10 and 11 (10 and 5000 bytes) and an
alive; when media data 2 arrives it prints "OK ..." and closes. Any fault prints "FAIL ..." (exit 1)."""

import base64
import socket
import struct
import sys

from Cryptodome.Cipher import Salsa20

from vmac import Vmac, self_test

M64 = (1 << 64) - 1
# Start counters from the client's point of view: send cipher, receive cipher, send MAC, receive MAC.
CLIENT_COUNTERS = (M64 - 1, (1 << 32) - 1, 7, 1 << 63)


def pattern(n, seed):
    return bytes(((i * 131 + seed * 17 + (i >> 9)) & 0xFF) for i in range(n))


def frame_header(number, length):
    return struct.pack(">HHHHIII", 0x0102, 0xFFFE, number & 0xFFFF, 7, number, 0xDEADBEEF, length)


def media_header(number):
    return struct.pack(">IBBQI4B", number, 0xAB, 0x01, (0x0102030405060708 + number) & M64, 0xCAFEF00D, 1, 2, 3, 0xFF)


class Fail(Exception):
    pass


class Peer:
    def __init__(self, connection, enc_key, auth_key):
        self.c = connection
        self.enc_key = enc_key
        self.vmac = Vmac(auth_key)
        client_send_c, client_recv_c, client_send_a, client_recv_a = CLIENT_COUNTERS
        self.recv_c, self.send_c = client_send_c, client_recv_c
        self.recv_a, self.send_a = client_send_a, client_recv_a

    def read_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.c.recv(n - len(data))
            if not chunk:
                raise Fail("connection closed after %d of %d bytes" % (len(data), n))
            data += chunk
        return data

    def send_accept(self):
        payload = bytes([1]) + b"".join(v.to_bytes(8, "big") for v in CLIENT_COUNTERS)
        self.c.sendall(struct.pack(">IH", len(payload) + 2, 1) + payload)

    def receive(self):
        prefix = self.read_exact(6)
        length, mtype = struct.unpack(">IH", prefix)
        if length < 18:
            raise Fail("encrypted length %d" % length)
        rest = self.read_exact(length - 2)
        ciphertext, tag = rest[:-16], rest[-16:]
        expected = self.vmac.tag(prefix + ciphertext, self.recv_a.to_bytes(8, "big") + bytes(8))
        if expected != tag:
            raise Fail("tag mismatch on type %d at counter %d" % (mtype, self.recv_a))
        plain = Salsa20.new(key=self.enc_key, nonce=self.recv_c.to_bytes(8, "big")).decrypt(ciphertext)
        self.recv_a = (self.recv_a + 1) & M64
        self.recv_c = (self.recv_c + 1) & M64
        return mtype, plain

    def send(self, mtype, body):
        prefix = struct.pack(">IH", len(body) + 18, mtype)
        ciphertext = Salsa20.new(key=self.enc_key, nonce=self.send_c.to_bytes(8, "big")).encrypt(body)
        tag = self.vmac.tag(prefix + ciphertext, self.send_a.to_bytes(8, "big") + bytes(8))
        self.send_c = (self.send_c + 1) & M64
        self.send_a = (self.send_a + 1) & M64
        self.c.sendall(prefix + ciphertext + tag)


def run(peer):
    expected_frames = {1: 0, 2: 1000, 3: 70000}
    frames = media = alives = 0
    answered = False
    peer.send_accept()
    while True:
        mtype, body = peer.receive()
        if mtype == 5:
            alives += 1
            peer.send(5, b"")
        elif mtype == 50:
            number = struct.unpack(">I", body[8:12])[0]
            if number not in expected_frames:
                raise Fail("unexpected frame %d" % number)
            length = expected_frames.pop(number)
            if body[:20] != frame_header(number, length) or body[20:] != pattern(length, number):
                raise Fail("frame %d differs" % number)
            frames += 1
        elif mtype == 100:
            number = struct.unpack(">I", body[:4])[0]
            if body[:22] != media_header(number) or body[22:] != pattern(100, number):
                raise Fail("media data %d differs" % number)
            media += 1
            if number == 2:
                if not answered:
                    raise Fail("media data 2 before our answer")
                return "OK frames=%d media=%d alives=%d" % (frames, media, alives)
        else:
            raise Fail("unexpected type %d" % mtype)
        if not answered and frames == 3 and media == 1 and alives >= 1:
            peer.send(51, struct.pack(">5I", 3, 0, 0, 0, 0xABCD))
            for number, length in ((10, 10), (11, 5000)):
                peer.send(50, frame_header(number, length) + pattern(length, number))
            peer.send(5, b"")
            answered = True


def main():
    failure = self_test()
    if failure:
        print("FAIL " + failure, flush=True)
        return 1
    enc_key = base64.b64decode(sys.argv[1])
    auth_key = base64.b64decode(sys.argv[2])
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    server.settimeout(20)
    print("PORT %d" % server.getsockname()[1], flush=True)
    connection, _ = server.accept()
    connection.settimeout(20)
    try:
        print(run(Peer(connection, enc_key, auth_key)), flush=True)
        return 0
    except (Fail, OSError) as error:
        print("FAIL %s" % error, flush=True)
        return 1
    finally:
        connection.close()
        server.close()


if __name__ == "__main__":
    sys.exit(main())
