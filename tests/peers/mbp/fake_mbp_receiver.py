#!/usr/bin/python3
"""A fake older receiver for the MBP client's tests (python3 standard library only).

It listens on 127.0.0.1 for one command connection and one data connection at a time and prints
one JSON object per line on standard output:
  {"event": "ready", "command_port": N, "data_port": M}
  {"event": "greeting", "text": "...", "t": s}        the command channel's 12 greeting bytes
  {"event": "rock", "t": seconds}                      a keep-alive "jtdyunpmYGVW"
  {"event": "cmd", "code": N, "payload": "hex", "t": s}  a message after the "mbpcmd" prefix
  {"event": "garbage", "hex": "..."}                   bytes that fit no message
  {"event": "data_hello"}, {"event": "sender_id", "hex": "..."}, {"event": "frame", ...}
  {"event": "closed", "channel": "command"|"data"}
Standard input takes one JSON object per line:
  {"op": "send", "hex": "..."}           raw bytes on the command connection
  {"op": "send_data", "hex": "..."}      raw bytes on the data connection
  {"op": "roll"}                         "mbpalive" + "ROLL"
  {"op": "auto_roll", "ms": N}           ROLL every N ms (0 stops)
  {"op": "silent", "on": true}           answer nothing and send nothing
  {"op": "answer", "code": N, "hex": "..."}  the answer body for request code N (replaces the default)
  {"op": "no_answer", "code": N}         never answer request code N
  {"op": "close"}                        closes the command and data connections
The answers follow the MBP command protocol: request R is answered with R + 1.
"""
import argparse
import json
import socket
import struct
import sys
import threading
import time

PREFIX = b"mbpcmd\x00\x00"
ALIVE = b"mbpalive"
ROCK = b"jtdyunpmYGVW"
START = time.monotonic()
out_lock = threading.Lock()


def emit(obj):
    with out_lock:
        sys.stdout.write(json.dumps(obj) + "\n")
        sys.stdout.flush()


def now():
    return round(time.monotonic() - START, 3)


# Payload length of each message the client sends, after the code byte; None: computed.
FIXED = {0x80: 0, 0x82: 0, 0x84: 60, 0x86: 1, 0x88: 1, 0x8A: 0, 0x8C: 1, 0x8E: 19, 0x90: 0, 0x92: 128,
         0x94: 1, 0x96: 64, 0x98: 32, 0x9C: 1, 0x9E: 3, 0xA0: 260, 0xA8: 1, 0xAC: 0, 0xAE: 292, 0xB0: 20,
         0xB2: 0, 0xB6: 1, 0xB8: 16, 0xBA: 21, 0xBC: 0, 0xBE: 32,
         0xF2: 4, 0xF3: 7, 0xF6: 8,
         # acknowledgements of notifications: the value byte
         0x87: 1, 0x89: 1, 0x95: 1, 0x97: 1, 0x9B: 1, 0xA3: 1}


def payload_length(code, buf):
    """Bytes after the code byte, or None while more must arrive."""
    if code in FIXED:
        return FIXED[code]
    if code == 0x71:  # refresh acknowledgement: value + 14 bytes
        return 15
    if code == 0xC0:
        if len(buf) < 32:
            return None
        return 32 + struct.unpack(">I", buf[4:8])[0]
    if code == 0xC1:
        if len(buf) < 16:
            return None
        return 16 + struct.unpack(">I", buf[0:4])[0]
    if code == 0xA2:
        if len(buf) < 3:
            return None
        return 7 + struct.unpack("<H", buf[1:3])[0]
    if code == 0xA4:
        if len(buf) < 3:
            return None
        return 3 + struct.unpack("<H", buf[1:3])[0]
    if code == 0xAA:
        if len(buf) < 11:
            return None
        return 11 + struct.unpack("<H", buf[9:11])[0]
    return 0


class Receiver:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.cmd = None
        self.data = None
        self.silent = False
        self.answers = {}
        self.no_answer = set()
        self.roll_ms = 0
        self.data_port = 0

    def announce(self):
        a = bytearray(128)
        a[0:4] = b"TLMB"
        struct.pack_into(">HHHH", a, 8, 1, self.data_port, 3, 4)
        room = self.args.room.encode("utf-8")[:40]
        a[16:16 + len(room)] = room
        name = self.args.name.encode("utf-8")[:21]
        a[56:56 + len(name)] = name
        a[78] = 0x80
        a[79:88] = b"\x01" * 9
        struct.pack_into(">H", a, 88, self.args.version)
        a[97] = 1 if self.args.builtin_login else 0
        return bytes(a)

    def caps(self):
        c = bytearray(42)
        struct.pack_into(">HH", c, 0, self.args.width, self.args.height)
        c[4] = self.args.bpp
        fmt = self.args.pixel_format.encode("latin-1")[:3]
        c[5:5 + len(fmt)] = fmt
        struct.pack_into(">HH", c, 8, self.args.native_width or self.args.width,
                         self.args.native_height or self.args.height)
        c[12] = 24
        c[13] = self.args.fbf
        c[14] = self.args.abpp
        c[16] = self.args.fbf2
        c[17] = 30
        c[18] = self.args.fbf3
        c[37] = 100
        c[38] = 50
        codecs = bytes(self.args.codecs)
        c[41] = len(codecs)
        return bytes(c) + codecs + b"\x00" + b"\x00" + bytes(256)

    def default_answer(self, code, payload):
        if code == 0x90:
            return self.announce()
        if code in (0x84, 0x92):
            return bytes([self.args.login_answer])
        if code == 0x80:
            return self.caps()
        if code == 0x82:
            return b"\x00\x00"
        if code == 0xB2:
            return bytes.fromhex(self.args.key)
        if code == 0xBA:
            p = bytearray(payload)
            p[6] = 0
            return bytes(p)
        if code == 0xC0:
            body = self.args.forward_reply.encode("utf-8")
            return struct.pack(">I", len(body)) + bytes(12) + body
        if code == 0x98:
            return bytes(32)
        if code == 0x9E:
            return b"\x00\x01"
        if code in (0xAC, 0xBC):
            return struct.pack(">I", 7)
        if code == 0xB8:
            return struct.pack(">I", 9) + bytes(16)
        if code in (0x86, 0x8C):
            return bytes([self.args.play_answer])
        return b"\x01"

    def send_cmd(self, data):
        with self.lock:
            s = self.cmd
        if s is None:
            return
        try:
            s.sendall(data)
        except OSError:
            pass

    def handle_cmd(self, code, payload):
        emit({"event": "cmd", "code": code, "payload": payload.hex(), "t": now()})
        if self.silent or code in self.no_answer or code >= 0xF0 or code & 1:
            return
        if code == 0xC0 and len(payload) > 8 and payload[8]:
            return  # don't-reply
        body = self.answers.get(code)
        if body is None:
            body = self.default_answer(code, payload)
        self.send_cmd(PREFIX + bytes([code + 1]) + body)

    def command_loop(self, conn):
        buf = b""
        greeted = False
        while True:
            try:
                chunk = conn.recv(65536)
            except OSError:
                chunk = b""
            if not chunk:
                emit({"event": "closed", "channel": "command"})
                return
            buf += chunk
            if not greeted:
                if len(buf) < 12:
                    continue
                emit({"event": "greeting", "text": buf[:12].decode("latin-1"), "t": now()})
                buf = buf[12:]
                greeted = True
                conn.sendall(self.args.reply.encode("latin-1")[:12].ljust(12, b"\x00"))
            while buf:
                if buf.startswith(ROCK):
                    emit({"event": "rock", "t": now()})
                    buf = buf[12:]
                    continue
                if len(buf) < 9 and (PREFIX.startswith(buf[:8]) or ROCK.startswith(buf)):
                    break
                if buf.startswith(PREFIX):
                    code = buf[8]
                    rest = buf[9:]
                    n = payload_length(code, rest)
                    if n is None or len(rest) < n:
                        break
                    self.handle_cmd(code, rest[:n])
                    buf = rest[n:]
                    continue
                if ROCK.startswith(buf[:12]) and len(buf) < 12:
                    break
                emit({"event": "garbage", "hex": buf[:1].hex()})
                buf = buf[1:]

    def data_loop(self, conn):
        conn.sendall(b"mbpib" + bytes(7))
        emit({"event": "data_hello"})
        buf = b""
        while True:
            try:
                chunk = conn.recv(1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                emit({"event": "closed", "channel": "data"})
                return
            buf += chunk
            while True:
                if buf.startswith(b"SenderId"):
                    if len(buf) < 32:
                        break
                    emit({"event": "sender_id", "hex": buf[:32].hex()})
                    buf = buf[32:]
                    continue
                if buf.startswith(b"TOLVIIB"):
                    if len(buf) < 46:
                        break
                    n = struct.unpack(">I", buf[34:38])[0]
                    if len(buf) < 88 + n:
                        break
                    msg = buf[:88 + n]
                    buf = buf[88 + n:]
                    self.frame(conn, msg, n)
                    continue
                if buf:
                    emit({"event": "garbage", "channel": "data", "hex": buf[:1].hex()})
                    buf = buf[1:]
                    continue
                break

    def frame(self, conn, msg, n):
        left, top, right, bottom = struct.unpack(">HHHH", msg[14:22])
        raw, check, raw2 = struct.unpack(">III", msg[22:34])
        serial = struct.unpack(">I", msg[46 + n:50 + n])[0]
        emit({"event": "frame", "bpp": msg[7], "codec": msg[8], "left": left, "top": top, "right": right,
              "bottom": bottom, "raw": raw, "check": check, "raw2": raw2, "size": n, "serial": serial,
              "layout": msg[50 + n], "tail": msg[82 + n:].decode("latin-1"),
              "magic": msg[38:42].decode("latin-1"), "version": struct.unpack(">I", msg[42:46])[0]})
        if self.args.frames_to:
            with open(self.args.frames_to, "ab") as f:
                f.write(msg[46:46 + n])
        if not self.silent and self.args.ack_frames:
            try:
                conn.sendall(b"mbpib\x00\x00\x10" + struct.pack(">I", serial))
            except OSError:
                pass

    def serve(self, listener, loop, which):
        while True:
            conn, _ = listener.accept()
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                setattr(self, which, conn)
            emit({"event": "connected", "channel": "command" if which == "cmd" else "data"})
            threading.Thread(target=loop, args=(conn,), daemon=True).start()

    def roller(self):
        while True:
            ms = self.roll_ms
            if ms and not self.silent:
                self.send_cmd(ALIVE + b"ROLL")
                time.sleep(ms / 1000.0)
            else:
                time.sleep(0.02)

    def control(self):
        for line in sys.stdin:
            line = line.strip()
            if not line:
                continue
            op = json.loads(line)
            kind = op.get("op")
            if kind == "send":
                self.send_cmd(bytes.fromhex(op["hex"]))
            elif kind == "send_data":
                with self.lock:
                    d = self.data
                if d is not None:
                    try:
                        d.sendall(bytes.fromhex(op["hex"]))
                    except OSError:
                        pass
            elif kind == "roll":
                self.send_cmd(ALIVE + b"ROLL")
            elif kind == "auto_roll":
                self.roll_ms = int(op.get("ms", 0))
            elif kind == "silent":
                self.silent = bool(op.get("on", True))
            elif kind == "answer":
                self.answers[int(op["code"])] = bytes.fromhex(op["hex"])
            elif kind == "no_answer":
                self.no_answer.add(int(op["code"]))
            elif kind == "close":
                with self.lock:
                    for s in (self.cmd, self.data):
                        if s is not None:
                            try:
                                s.shutdown(socket.SHUT_RDWR)
                            except OSError:
                                pass
            emit({"event": "done", "op": kind})


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--version", type=lambda v: int(v, 0), default=0x123)
    p.add_argument("--builtin-login", type=int, default=1)
    p.add_argument("--room", default="Lumaportal - Room 7")
    p.add_argument("--name", default="LPM-7")
    p.add_argument("--reply", default="etocygouUYSB")
    p.add_argument("--login-answer", type=int, default=1)
    p.add_argument("--play-answer", type=int, default=0x80)
    p.add_argument("--key", default="0a0b0c0d")
    p.add_argument("--forward-reply", default="")
    p.add_argument("--codecs", type=lambda v: [int(x) for x in v.split(",") if x], default=[4, 7])
    p.add_argument("--fbf", type=lambda v: int(v, 0), default=0)
    p.add_argument("--fbf2", type=lambda v: int(v, 0), default=0)
    p.add_argument("--fbf3", type=lambda v: int(v, 0), default=0)
    p.add_argument("--width", type=int, default=1920)
    p.add_argument("--height", type=int, default=1080)
    p.add_argument("--native-width", type=int, default=0)
    p.add_argument("--native-height", type=int, default=0)
    p.add_argument("--bpp", type=int, default=32)
    p.add_argument("--abpp", type=int, default=24)
    p.add_argument("--pixel-format", default="")
    p.add_argument("--ack-frames", type=int, default=1)
    p.add_argument("--frames-to", default="")
    # Fixed ports (inside a test's own network namespace); 0 takes free ones.
    p.add_argument("--command-port", type=int, default=0)
    p.add_argument("--data-port", type=int, default=0)
    args = p.parse_args()

    r = Receiver(args)
    cmd_listener = socket.socket()
    cmd_listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    cmd_listener.bind(("127.0.0.1", args.command_port))
    cmd_listener.listen(4)
    data_listener = socket.socket()
    data_listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    data_listener.bind(("127.0.0.1", args.data_port))
    data_listener.listen(4)
    r.data_port = data_listener.getsockname()[1]
    threading.Thread(target=r.serve, args=(cmd_listener, r.command_loop, "cmd"), daemon=True).start()
    threading.Thread(target=r.serve, args=(data_listener, r.data_loop, "data"), daemon=True).start()
    threading.Thread(target=r.roller, daemon=True).start()
    emit({"event": "ready", "command_port": cmd_listener.getsockname()[1], "data_port": r.data_port})
    r.control()  # returns when standard input closes


if __name__ == "__main__":
    main()
