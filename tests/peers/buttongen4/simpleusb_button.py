#!/usr/bin/env python3
"""A Ruz4 Uzeriv's SimpleUSB server on the simulated HID link, with its data pump or its TLS control side.

Listens on a SOCK_SEQPACKET socket (one datagram per 65-byte report, report ID 0) and serves one
SimpleUSB link (version 1.1, 12-byte little-endian headers, window of its own): connection reply,
in-order delivery with a reorder buffer, acknowledgements (a quarter window, and an ACK every
100 ms when nothing else went out), resend requests for the first missing id (again every 10 ms),
answers to the client's resend requests from its send window, keep-alive.

Checks every unit: 65 bytes with report ID 0, a payload size inside the packet, a known type; a
data unit seen again must carry the same bytes under the same packetId (a resent unit keeps its
id). With --faults it loses every 17th unit it receives and every 17th data unit it sends first,
and swaps neighbours on both ways.

Modes:
  pump <bytes>    sends <bytes> bytes of its pattern and reads as many; the verdict holds the
                  SHA-256 of what arrived, then the link stays up until the client disconnects.
  control <tls>   a TLS client (ssl, MemoryBIO over the stream; <tls> is 1.2 or 1.3) with --ca,
                  --cert, --key; after the handshake it answers Gen4 getters 6 (LED state 3),
                  4 and 10 (certificate bytes) and setter 0.
  silent          answers the handshake, then nothing at all.
  idle            keeps the link up (ACKs) and sends nothing.
  unplug          answers the handshake and closes its socket 300 ms later.
  mute            never answers.

Writes the verdict file at the end: "ok" or the problems, then "sha256 <hex>", "received <n>",
"acks <n>", "units <n>".

With --hang-after N (control) it stops answering after N messages and unplugs 500 ms later.

usage: simpleusb_button.py <socket> <ready file> <verdict file> <mode> [arg] [--window N] [--faults]
                           [--ca F --cert F --key F] [--hang-after N]
"""
import hashlib
import os
import select
import socket
import ssl
import struct
import sys
import time

REPORT = 65
PACKET = 64
ROOM = PACKET - 12
MASK = 0xFFFFFFFF


def in_window(x, start, size):
    return ((x - start) & MASK) < size


def pattern(n):
    out = bytearray(n)
    for i in range(0, n, 4096):
        block = hashlib.sha256(struct.pack("<I", i)).digest() * 128
        out[i:i + 4096] = block[:min(4096, n - i)]
    return bytes(out)


class Link:
    def __init__(self, conn, window, faults):
        self.conn = conn
        self.window = window
        self.faults = faults
        self.connected = False
        self.local = 0
        self.last_in_order = 0
        self.remote_acked = 0
        self.sent = {}          # id -> unit bytes (without report id), unacknowledged
        self.early = {}         # id -> payload
        self.seen = {}          # id -> payload of data units received, to compare resent ones
        self.received = bytearray()
        self.problems = []
        self.last_ack_sent = 0
        self.sent_something = False
        self.resend_for = None
        self.resend_at = 0.0
        self.acks = 0
        self.units = 0
        self.incoming_index = 0
        self.outgoing_index = 0
        self.held_in = None
        self.held_out = None
        self.disconnected = False
        self.alive = True

    def problem(self, text):
        if len(self.problems) < 20:
            self.problems.append(text)

    # -- carrier
    def raw_send(self, unit):
        try:
            self.conn.send(b"\0" + unit + bytes(PACKET - len(unit)))
        except OSError:
            self.alive = False

    def send_unit(self, kind, packet_id, payload=b"", first_data=False):
        unit = struct.pack("<IIBBH", packet_id & MASK, self.last_in_order, ord(kind), 0, len(payload)) + payload
        self.last_ack_sent = self.last_in_order
        self.sent_something = True
        if kind == "d":
            self.sent[packet_id & MASK] = payload
        if first_data and self.faults:
            self.outgoing_index += 1
            if self.outgoing_index % 17 == 0:
                return
            if self.outgoing_index % 11 == 5 and self.held_out is None:
                self.held_out = unit
                return
        self.raw_send(unit)
        if self.held_out is not None and unit is not self.held_out:
            held, self.held_out = self.held_out, None
            self.raw_send(held)

    def flush_held(self):
        if self.held_out is not None:
            held, self.held_out = self.held_out, None
            self.raw_send(held)
        if self.held_in is not None:
            held, self.held_in = self.held_in, None
            self.handle(held)

    def send_ack(self):
        self.send_unit("a", self.local)

    # -- receive
    def receive(self, datagram):
        self.units += 1
        if len(datagram) != REPORT or datagram[0] != 0:
            self.problem("unit of %d bytes, report id %d" % (len(datagram), datagram[0] if datagram else -1))
            return
        unit = datagram[1:]
        if self.faults:
            self.incoming_index += 1
            if self.incoming_index % 17 == 0:
                return
            if self.incoming_index % 13 == 7 and self.held_in is None:
                self.held_in = unit
                return
        self.handle(unit)
        if self.held_in is not None:
            held, self.held_in = self.held_in, None
            self.handle(held)

    def handle(self, unit):
        packet_id, acked, kind, _reserved, size = struct.unpack_from("<IIBBH", unit)
        kind = chr(kind)
        if size > ROOM:
            self.problem("payload size %d" % size)
            return
        payload = unit[12:12 + size]
        if kind not in "cCdarD":
            self.problem("type %r" % kind)
            return
        if kind == "c":
            if size < 8 or payload[4] != 1:
                self.problem("connection request %r" % payload)
            self.local = acked
            self.last_in_order = packet_id
            self.remote_acked = acked
            self.sent.clear()
            self.early.clear()
            self.connected = True
            self.send_unit("C", self.local, bytes([1, 1, 1]))
            return
        if not self.connected:
            return
        if in_window(acked, (self.remote_acked + 1) & MASK, (self.local - self.remote_acked) & MASK):
            for i in range((acked - self.remote_acked) & MASK):
                self.sent.pop((self.remote_acked + 1 + i) & MASK, None)
            self.remote_acked = acked
        if kind == "d":
            if packet_id in self.seen and self.seen[packet_id] != payload:
                self.problem("data %d resent with other bytes" % packet_id)
            self.seen[packet_id] = payload
            if len(self.seen) > 4096:
                self.seen.pop(next(iter(self.seen)))
            if packet_id == (self.last_in_order + 1) & MASK:
                self.deliver(packet_id, payload)
                nxt = (packet_id + 1) & MASK
                while nxt in self.early:
                    self.deliver(nxt, self.early.pop(nxt))
                    nxt = (nxt + 1) & MASK
                if self.early:
                    self.ask((self.last_in_order + 1) & MASK)
                elif self.resend_for is not None and not in_window(self.resend_for, (self.last_in_order + 1) & MASK, self.window):
                    self.resend_for = None
            elif in_window(packet_id, (self.last_in_order + 2) & MASK, self.window):
                if not self.early:
                    self.ask((self.last_in_order + 1) & MASK)
                self.early[packet_id] = payload
        elif kind == "a":
            self.acks += 1
            if packet_id != self.last_in_order and in_window(packet_id, (self.last_in_order + 1) & MASK, self.window):
                self.ask((self.last_in_order + 1) & MASK)
        elif kind == "r":
            if size != 8:
                self.problem("resend request of %d bytes" % size)
                return
            first, last = struct.unpack("<II", payload)
            if first != last:
                self.problem("resend range %d-%d" % (first, last))
            if first in self.sent:
                self.send_unit("d", first, self.sent[first])
        elif kind == "D":
            self.connected = False
            self.disconnected = True

    def deliver(self, packet_id, payload):
        self.last_in_order = packet_id
        self.received += payload
        if self.resend_for == packet_id:
            self.resend_for = None
        if ((self.last_in_order - self.last_ack_sent) & MASK) > self.window * 25 // 100:
            self.send_ack()

    def ask(self, packet_id):
        if self.resend_for == packet_id:
            return
        self.resend_for = packet_id
        self.resend_at = time.monotonic() + 0.01
        self.send_unit("r", self.local, struct.pack("<II", packet_id, packet_id))

    def retry(self):
        if self.resend_for is not None and time.monotonic() >= self.resend_at:
            if in_window(self.resend_for, (self.last_in_order + 1) & MASK, self.window):
                self.resend_at = time.monotonic() + 0.01
                self.send_unit("r", self.local, struct.pack("<II", self.resend_for, self.resend_for))
            else:
                self.resend_for = None

    # -- send
    def room(self):
        return self.window - len(self.sent)

    def send_data(self, chunk):
        self.local = (self.local + 1) & MASK
        self.send_unit("d", self.local, chunk, first_data=True)


class Control:
    """The TLS client and the Gen4 control side over the link's byte stream."""

    def __init__(self, link, version, ca, cert, key):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.verify_mode = ssl.CERT_REQUIRED
        context.load_verify_locations(ca)
        context.load_cert_chain(cert, key)
        tls = ssl.TLSVersion.TLSv1_3 if version == "1.3" else ssl.TLSVersion.TLSv1_2
        context.minimum_version = tls
        context.maximum_version = tls
        self.incoming = ssl.MemoryBIO()
        self.outgoing = ssl.MemoryBIO()
        self.tls = context.wrap_bio(self.incoming, self.outgoing, server_side=False)
        self.link = link
        self.handshake_done = False
        self.failed = None
        self.plain = bytearray()
        self.out = bytearray()
        self.version_seen = None
        self.answered = []

    def feed(self, data):
        self.incoming.write(data)
        self.step()

    def step(self):
        if self.failed:
            return
        try:
            if not self.handshake_done:
                self.tls.do_handshake()
                self.handshake_done = True
                self.version_seen = self.tls.version()
            while True:
                chunk = self.tls.read(65536)
                if not chunk:
                    break
                self.plain += chunk
        except ssl.SSLWantReadError:
            pass
        except (ssl.SSLError, ssl.SSLEOFError) as error:
            self.failed = str(error)
        self.answer()
        self.out += self.outgoing.read()

    def answer(self):
        while len(self.plain) >= 20:
            version, cls, _flags, counter, size = struct.unpack_from("<IIIII", self.plain)
            if len(self.plain) < 20 + size:
                break
            payload = bytes(self.plain[20:20 + size])
            del self.plain[:20 + size]
            kind = struct.unpack_from("<I", payload)[0]
            self.answered.append((cls, kind))
            if cls == 0:
                if kind == 6:
                    body = struct.pack("<II", kind, 0) + struct.pack("<I", 3)
                elif kind == 4:
                    cert = b"\xc1" * 900
                    body = struct.pack("<II", kind, 0) + cert + bytes(980 - len(cert)) + struct.pack("<I", len(cert))
                elif kind == 10:
                    cert = b"\xc2" * 1200
                    body = struct.pack("<II", kind, 0) + struct.pack("<I", len(cert)) + cert + bytes(1536 - len(cert))
                else:
                    body = struct.pack("<II", kind, 4)
                self.write(struct.pack("<IIIII", 0x00010006, 1, 0, counter, len(body)) + body)
            elif cls == 2:
                body = struct.pack("<II", kind, 0 if kind == 0 else 4)
                self.write(struct.pack("<IIIII", 0x00010006, 3, 0, counter, len(body)) + body)

    def write(self, data):
        self.tls.write(data)


def main():
    args = sys.argv[1:]
    window = 40
    faults = False
    hang_after = None
    hung_at = None
    files = {}
    positional = []
    i = 0
    while i < len(args):
        if args[i] == "--window":
            window = int(args[i + 1])
            i += 2
        elif args[i] == "--hang-after":
            hang_after = int(args[i + 1])
            i += 2
        elif args[i] == "--faults":
            faults = True
            i += 1
        elif args[i] in ("--ca", "--cert", "--key"):
            files[args[i][2:]] = args[i + 1]
            i += 2
        else:
            positional.append(args[i])
            i += 1
    path, ready_path, verdict_path, mode = positional[:4]
    extra = positional[4] if len(positional) > 4 else None
    server = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    if os.path.exists(path):
        os.unlink(path)
    server.bind(path)
    server.listen(1)
    with open(ready_path + ".tmp", "w") as ready:
        ready.write("ready\n")
    os.rename(ready_path + ".tmp", ready_path)
    server.settimeout(60)
    conn, _ = server.accept()
    conn.setblocking(False)
    link = Link(conn, window, faults)
    to_send = pattern(int(extra)) if mode == "pump" else b""
    to_receive = int(extra) if mode == "pump" else 0
    offset = 0
    control = None
    next_tick = time.monotonic() + 0.1
    connected_at = None
    while link.alive:
        if mode == "unplug" and link.connected:
            connected_at = connected_at or time.monotonic()
            if time.monotonic() - connected_at > 0.3:
                break
        if mode == "silent" and link.connected:
            ready, _, _ = select.select([conn], [], [], 0.1)
            try:
                if ready and not conn.recv(4096):
                    break
            except BlockingIOError:
                pass
            except OSError:
                break
            continue
        timeout = max(0.0, min(next_tick, link.resend_at if link.resend_for is not None else next_tick) - time.monotonic())
        ready, _, _ = select.select([conn], [], [], min(timeout, 0.01) if link.held_out or link.held_in else timeout)
        if ready:
            for _ in range(256):
                try:
                    datagram = conn.recv(4096)
                except BlockingIOError:
                    break
                except OSError:
                    link.alive = False
                    break
                if not datagram:
                    link.alive = False
                    break
                if mode == "mute":
                    continue
                silent_now = mode == "silent" and link.connected
                if silent_now:
                    continue
                before = len(link.received)
                link.receive(datagram)
                if control and len(link.received) > before:
                    control.feed(bytes(link.received[before:]))
                    del link.received[:]
        if not ready:
            link.flush_held()
        if mode == "control" and link.connected and control is None:
            control = Control(link, extra, files["ca"], files["cert"], files["key"])
            control.step()
        if control and hang_after is not None and len(control.answered) >= hang_after:
            control.write = lambda data: None
            hung_at = hung_at or time.monotonic()
            if time.monotonic() - hung_at > 0.5:
                break
        if control and control.out:
            while control.out and link.room() > 0:
                chunk, control.out = bytes(control.out[:ROOM]), control.out[ROOM:]
                link.send_data(chunk)
        if mode == "pump" and link.connected:
            while offset < len(to_send) and link.room() > 0:
                link.send_data(to_send[offset:offset + ROOM])
                offset += ROOM
        link.retry()
        now = time.monotonic()
        if now >= next_tick:
            next_tick = now + 0.1
            if link.connected and mode != "mute":
                if not link.sent_something:
                    link.send_ack()
                link.sent_something = False
        if link.disconnected and (mode != "pump" or len(link.received) >= to_receive):
            break
    problems = list(link.problems)
    if mode == "pump" and len(link.received) != to_receive:
        problems.append("received %d of %d bytes" % (len(link.received), to_receive))
    if control:
        if control.failed:
            problems.append("tls: " + control.failed)
        problems.append("tls version %s" % control.version_seen)
        problems.append("answered %s" % ",".join("%d.%d" % a for a in control.answered))
    with open(verdict_path, "w") as out:
        out.write(("ok" if not link.problems else "; ".join(problems)) + "\n")
        out.write("details " + "; ".join(problems) + "\n")
        out.write("sha256 %s\n" % hashlib.sha256(link.received).hexdigest())
        out.write("sent %s\n" % hashlib.sha256(to_send).hexdigest())
        out.write("received %d\nacks %d\nunits %d\n" % (len(link.received), link.acks, link.units))
    return 0


if __name__ == "__main__":
    sys.exit(main())
