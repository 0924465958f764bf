#!/usr/bin/env python3
"""The Base Unit's side of a data pump over TCP, for tests (loopback only).

Frames: a 4-byte header (16-bit little-endian payload length, channel id, 8-bit sequence number),
the payload, zero padding to a multiple of 4. Channel 0 carries the channel-control messages:
open (52 bytes: version 1, type 0, 2 reserved, 32-bit length 52, id, 40-byte zero-filled name,
reserved byte, 16-bit port) and close (12 bytes: version 1, type 1, 2 reserved, 32-bit length 12,
id, 3 reserved).

Listens on 127.0.0.1 (port 0, printed as "port N"), serves one client: every byte it receives on a
channel the client opened it sends back on that channel, in frames of random payload sizes, and
writes its outgoing stream to the socket cut at random points. After the client's first control
message it announces a channel of its own (id 200, "peer", port 4242). When the client closes the
connection it prints every control message it received ("control <hex>") and, per channel, the
bytes it received ("channel <id> <count>"), then exits.
"""
import random
import socket
import struct
import sys

PEER_CHANNEL = (200, b"peer", 4242)


def frame(channel, payload, sequence):
    padding = (4 - len(payload) % 4) % 4
    return struct.pack("<HBB", len(payload), channel, sequence) + payload + bytes(padding)


def open_message(channel_id, name, port):
    return struct.pack("<BBHIB", 1, 0, 0, 52, channel_id) + name[:39].ljust(40, b"\0") + b"\0" + struct.pack("<H", port)


class Peer:
    def __init__(self, sock):
        self.sock = sock
        self.rng = random.Random(49)
        self.buffer = bytearray()   # received, not yet taken apart
        self.control = bytearray()  # channel-0 bytes not yet a whole message
        self.messages = []
        self.channels = {0: b"control"}
        self.received = {}
        self.sequence = 0
        self.announced = False

    def write(self, data):
        at = 0
        while at < len(data):
            n = self.rng.randint(1, 9000)
            self.sock.sendall(data[at:at + n])
            at += n

    def send(self, channel, data):
        out = bytearray()
        at = 0
        while at < len(data):
            n = self.rng.randint(1, 3000)
            out += frame(channel, bytes(data[at:at + n]), self.sequence)
            self.sequence = (self.sequence + 1) % 256
            at += n
        self.write(bytes(out))

    def on_control(self, data):
        self.control += data
        while len(self.control) >= 8:
            version, kind, _, length = struct.unpack_from("<BBHI", self.control, 0)
            expected = {0: 52, 1: 12}.get(kind, 0)
            if version != 1 or length != expected:
                raise ValueError("bad control message " + bytes(self.control[:8]).hex())
            if len(self.control) < length:
                return
            message = bytes(self.control[:length])
            del self.control[:length]
            self.messages.append(message)
            if kind == 0:
                self.channels[message[8]] = message[9:49].split(b"\0")[0]
            else:
                self.channels.pop(message[8], None)
            if not self.announced:
                self.announced = True
                channel_id, name, port = PEER_CHANNEL
                self.send(0, open_message(channel_id, name, port))

    def take_frames(self):
        while len(self.buffer) >= 4:
            length, channel, _ = struct.unpack_from("<HBB", self.buffer, 0)
            size = 4 + length + (4 - length % 4) % 4
            if len(self.buffer) < size:
                return
            payload = bytes(self.buffer[4:4 + length])
            del self.buffer[:size]
            if channel == 0:
                self.on_control(payload)
                continue
            self.received[channel] = self.received.get(channel, 0) + len(payload)
            if channel in self.channels:
                self.send(channel, payload)

    def run(self):
        while True:
            data = self.sock.recv(65536)
            if not data:
                break
            self.buffer += data
            self.take_frames()
        for message in self.messages:
            print("control " + message.hex())
        for channel in sorted(self.received):
            print("channel %d %d" % (channel, self.received[channel]))
        print("leftover %d" % (len(self.buffer) + len(self.control)))


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    server.settimeout(120)
    print("port %d" % server.getsockname()[1], flush=True)
    sock, _ = server.accept()
    sock.settimeout(120)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    Peer(sock).run()
    sock.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
