#!/usr/bin/env python3
"""The Base Unit's side of a data pump that relays every channel to a TCP server, for tests.

Frames (both ways): a 4-byte header (16-bit little-endian payload length, channel id, 8-bit
sequence number), the payload, zero padding to a multiple of 4. Channel 0 carries the
channel-control messages: open (52 bytes: version 1, type 0, 2 reserved, 32-bit length 52, id,
40-byte zero-filled name, reserved byte, 16-bit port) and close (12 bytes: version 1, type 1,
2 reserved, 32-bit length 12, id, 3 reserved). A control message with a wrong version, type or
length drops the rest of the received piece, as the client's reader does.

Usage: datapump_relay.py [--port N] [--target HOST]
Listens on 127.0.0.1 (port N, 0 by default; printed as "port N"), serves data-pump clients one
after the other. For every channel a client opens it connects to TARGET (127.0.0.1 by default,
loopback only) at the port of the open message and relays bytes both ways on that channel; when
that server closes, the channel is closed towards the client too. Prints "open <id> <name> <port>"
and "close <id>" as they happen.
"""
import argparse
import socket
import struct
import sys
import threading

MAX_PAYLOAD = 2048


def frame(channel, payload, sequence):
    padding = (4 - len(payload) % 4) % 4
    return struct.pack("<HBB", len(payload), channel, sequence) + payload + bytes(padding)


def close_message(channel_id):
    return struct.pack("<BBHIB", 1, 1, 0, 12, channel_id) + bytes(3)


class Client:
    def __init__(self, sock, target):
        self.sock = sock
        self.target = target
        self.send_lock = threading.Lock()
        self.sequence = 0
        self.channels = {}   # id -> socket towards the target
        self.buffer = bytearray()
        self.control = bytearray()

    def send(self, channel, data):
        with self.send_lock:
            out = bytearray()
            for at in range(0, len(data), MAX_PAYLOAD):
                out += frame(channel, bytes(data[at:at + MAX_PAYLOAD]), self.sequence)
                self.sequence = (self.sequence + 1) % 256
            try:
                self.sock.sendall(bytes(out))
            except OSError:
                pass

    def pump_from_target(self, channel_id, target):
        while True:
            try:
                data = target.recv(65536)
            except OSError:
                data = b""
            if not data:
                break
            self.send(channel_id, data)
        if self.channels.get(channel_id) is target:
            del self.channels[channel_id]
            self.send(0, close_message(channel_id))
            print("close %d" % channel_id, flush=True)
        target.close()

    def on_open(self, channel_id, name, port):
        print("open %d %s %d" % (channel_id, name.decode("utf-8", "replace"), port), flush=True)
        target = socket.create_connection((self.target, port))
        target.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.channels[channel_id] = target
        threading.Thread(target=self.pump_from_target, args=(channel_id, target), daemon=True).start()

    def on_close(self, channel_id):
        target = self.channels.pop(channel_id, None)
        print("close %d" % channel_id, flush=True)
        if target is not None:
            try:
                target.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def on_control(self, piece):
        self.control += piece
        while len(self.control) >= 8:
            version, kind, _, length = struct.unpack_from("<BBHI", self.control, 0)
            if version != 1 or length != {0: 52, 1: 12}.get(kind, 0):
                self.control.clear()
                return
            if len(self.control) < length:
                return
            message = bytes(self.control[:length])
            del self.control[:length]
            if kind == 0:
                port = struct.unpack_from("<H", message, 50)[0]
                try:
                    self.on_open(message[8], message[9:49].split(b"\0")[0], port)
                except OSError:
                    self.send(0, close_message(message[8]))
            else:
                self.on_close(message[8])

    def run(self):
        while True:
            try:
                data = self.sock.recv(65536)
            except OSError:
                data = b""
            if not data:
                break
            self.buffer += data
            while len(self.buffer) >= 4:
                length, channel, _ = struct.unpack_from("<HBB", self.buffer, 0)
                size = 4 + length + (4 - length % 4) % 4
                if len(self.buffer) < size:
                    break
                payload = bytes(self.buffer[4:4 + length])
                del self.buffer[:size]
                if channel == 0:
                    self.on_control(payload)
                elif channel in self.channels:
                    try:
                        self.channels[channel].sendall(payload)
                    except OSError:
                        pass
        for target in list(self.channels.values()):
            target.close()
        self.channels.clear()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--target", default="127.0.0.1")
    args = parser.parse_args()
    if args.target not in ("127.0.0.1", "localhost"):
        print("the relay only reaches loopback", file=sys.stderr)
        return 2
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args.port))
    server.listen(4)
    print("port %d" % server.getsockname()[1], flush=True)
    while True:
        sock, _ = server.accept()
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        Client(sock, args.target).run()
        sock.close()


if __name__ == "__main__":
    sys.exit(main())
