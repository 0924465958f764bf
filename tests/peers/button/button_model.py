#!/usr/bin/python3
"""A Gen2/Gen3 Button as the client's link sees it, for tests: one HID interface of the simulated
link (a SOCK_SEQPACKET socket, one datagram per report, byte 0 the report ID 0) that speaks the
report layer (checksummed data reports, reset handshake), the multiplexed packets and the reliable
ordered channels.

Usage: button_model.py SOCKET --input-length N --output-length N --channels 1,2,3 --bytes N
                       [--seed S] [--drop-every 13] [--repeat-every 29] [--flip-every 31]

Input and output lengths are the client's (report ID included): the model sends input reports and
receives output reports. Once it has received --bytes on every channel and sent --bytes on every
channel, all acknowledged, it prints one JSON line {"ok", "received": {channel: sha256}, "sent":
{...}} and goes on answering until the client hangs up. Impairments apply to the reports the model sends (drop, repeat, flip one payload byte)
and repeats to those it receives."""
import argparse
import hashlib
import json
import os
import select
import socket
import struct
import sys
import time

HEADER = 8
MAX_ID = 65535
WINDOW = 150
ACK_RESERVE = 64


def next_id(i):
    return 1 if i == MAX_ID else i + 1


def now_ms():
    return time.monotonic() * 1000.0


class Channel:
    """One reliable channel: go-back-N sender, in-order receiver."""

    def __init__(self, cid, total, seed, sink=None):
        self.cid = cid
        self.total = total
        self.seed = seed
        self.sink = sink  # called with each payload received in order (button_device.py)
        self.reset()

    def reset(self):
        # sending
        self.produced = bytearray()
        self.produced_total = 0
        self.generator_counter = 0
        self.outstanding = []  # [id, payload bytes, last send ms]
        self.unsent = bytearray()
        self.last_id = 0
        self.resend_from = None  # index into outstanding while going back
        self.acked_bytes = 0
        self.sent_hash = hashlib.sha256()
        self.timeouts = 0
        self.requests = 0
        # receiving
        self.expected = 1
        self.last_in_order = 0
        self.reset_phase = True
        self.reason = 0
        self.reason_time = -1e9
        self.ack_sent = 0
        self.ack_time = 0
        self.received = 0
        self.received_hash = hashlib.sha256()

    def produce(self):
        # Keep up to 256 KiB ready to send; the bytes come from a seeded SHA-256 counter stream.
        while len(self.unsent) < 262144 and self.produced_total < self.total:
            block = hashlib.sha256(b'%d:%d:%d' % (self.seed, self.cid, self.generator_counter)).digest() * 32
            self.generator_counter += 1
            block = block[:self.total - self.produced_total]
            self.unsent += block
            self.sent_hash.update(block)
            self.produced_total += len(block)

    def header(self, length, pid, reason):
        return struct.pack('>BHHHB', self.cid, length, pid, self.last_in_order, reason)

    def take_reason(self):
        r = self.reason
        self.reason = 0
        return r

    def next_packet(self, room, t):
        """A data packet of at most room bytes, or None."""
        if room <= HEADER:
            return None
        if self.resend_from is not None:
            if self.resend_from < len(self.outstanding):
                entry = self.outstanding[self.resend_from]
                if len(entry[1]) + HEADER > room:
                    return None
                self.resend_from += 1
                entry[2] = t
                return self.header(len(entry[1]), entry[0], self.take_reason()) + entry[1]
            self.resend_from = None
        if self.outstanding and t - self.outstanding[0][2] > 300:
            self.resend_from = 0
            self.timeouts += 1
            return self.next_packet(room, t)
        self.produce()
        if not self.unsent or len(self.outstanding) >= WINDOW:
            return None
        if self.last_id == MAX_ID and self.outstanding:
            return None
        n = min(len(self.unsent), room - HEADER)
        payload = bytes(self.unsent[:n])
        del self.unsent[:n]
        self.last_id = next_id(self.last_id)
        self.outstanding.append([self.last_id, payload, t])
        return self.header(n, self.last_id, self.take_reason()) + payload

    def ack_packet(self, t):
        if self.reset_phase:
            return None
        if self.last_in_order == self.ack_sent and t - self.ack_time < 100 and not self.reason:
            return None
        self.ack_sent = self.last_in_order
        self.ack_time = t
        return self.header(0, 0, self.take_reason())

    def on_ack(self, ack, reason):
        if ack:
            index = None
            for i, entry in enumerate(self.outstanding):
                if entry[0] == ack:
                    index = i
                    break
            if index is not None:
                for entry in self.outstanding[:index + 1]:
                    self.acked_bytes += len(entry[1])
                del self.outstanding[:index + 1]
                if self.resend_from is not None:
                    self.resend_from = max(0, self.resend_from - (index + 1))
        # A request may come while an earlier go-back is under way (one of its reports was lost):
        # start again from the oldest unacknowledged packet.
        if 0 < reason < 0x80 and self.outstanding:
            self.resend_from = 0
            self.requests += 1

    def on_packet(self, pid, ack, reason, payload, t):
        if pid == 0:
            self.on_ack(ack, reason)
            return
        if self.reset_phase:
            if pid != 1:
                return
            self.reset_phase = False
        if pid != self.expected:
            ahead = (pid - self.expected) % 65536 <= WINDOW
            if ahead and not self.reason and t - self.reason_time > 200:
                self.reason = 1
                self.reason_time = t
            return
        self.on_ack(ack, reason)
        self.received_hash.update(payload)
        self.received += len(payload)
        if self.sink:
            self.sink(payload)
        self.last_in_order = pid
        self.expected = next_id(pid)

    def done(self):
        return (self.received >= self.total and self.produced_total >= self.total and not self.unsent
                and not self.outstanding)


class Model:
    def __init__(self, args):
        self.args = args
        self.in_len = args.input_length    # reports the model sends, ID byte included
        self.out_len = args.output_length  # reports the model receives, ID byte included
        self.channels = {c: Channel(c, args.bytes, args.seed) for c in args.channels}
        self.reset_seen = False
        self.sent_reports = 0
        self.received_reports = 0
        self.rotation = 0

    def checksum(self, payload):
        return sum(payload) & 0xFFFFFFFF

    def reset_report(self):
        body = struct.pack('>BBQ', 0xFE, 0, int(time.monotonic() * 1000))
        return bytes([0]) + body + bytes(self.in_len - 1 - len(body))

    def on_report(self, report, conn):
        body = report[1:]
        if not body:
            return
        kind = body[0]
        if kind == 0xFE:
            # The client opens (or reopens) the link: every channel starts again, and the model
            # answers with its own reset report.
            for ch in self.channels.values():
                ch.reset()
            self.reset_seen = True
            self.send(conn, self.reset_report(), impair=False)
            return
        if kind != 0xFF or not self.reset_seen:
            return
        checksum = struct.unpack('>I', body[1:5])[0]
        payload = body[5:]
        if checksum and checksum != self.checksum(payload):
            return
        t = now_ms()
        offset = 0
        while offset + HEADER <= len(payload):
            cid, length, pid, ack, reason = struct.unpack('>BHHHB', payload[offset:offset + HEADER])
            if cid == 0:
                break
            end = offset + HEADER + length
            if end > len(payload):
                break
            ch = self.channels.get(cid)
            if ch:
                ch.on_packet(pid, ack, reason, payload[offset + HEADER:end], t)
            offset = end

    def compose(self):
        if not self.reset_seen:
            return None
        t = now_ms()
        size = self.in_len - 1 - 5
        room = size - ACK_RESERVE
        parts = []
        ids = sorted(self.channels)
        placed = True
        while placed and room > HEADER:
            placed = False
            for k in range(len(ids)):
                ch = self.channels[ids[(self.rotation + k) % len(ids)]]
                packet = ch.next_packet(room, t)
                if packet:
                    parts.append(packet)
                    room -= len(packet)
                    placed = True
            self.rotation += 1
        room += ACK_RESERVE
        for cid in ids:
            packet = self.channels[cid].ack_packet(t)
            if packet and len(packet) <= room:
                parts.append(packet)
                room -= len(packet)
        if not parts:
            return None
        payload = b''.join(parts)
        payload += bytes(size - len(payload))
        return bytes([0, 0xFF]) + struct.pack('>I', self.checksum(payload)) + payload

    def send(self, conn, report, impair=True):
        self.sent_reports += 1
        n = self.sent_reports
        a = self.args
        if impair and a.drop_every and n % a.drop_every == 0:
            return
        copies = 2 if impair and a.repeat_every and n % a.repeat_every == 0 else 1
        if impair and a.flip_every and n % a.flip_every == 0:
            data = bytearray(report)
            data[6 + (n * 7919) % (len(data) - 6)] ^= 0x5A
            report = bytes(data)
        for _ in range(copies):
            conn.send(report)

    def done(self):
        return all(ch.done() for ch in self.channels.values())

    def run(self, conn, report_result):
        """Serves until the client hangs up or the time-out; reports the result once all streams
        are through, and goes on answering (acknowledgements) until then."""
        deadline = time.monotonic() + self.args.timeout
        conn.setblocking(False)
        reported = False
        while time.monotonic() < deadline:
            busy = False
            while True:
                try:
                    report = conn.recv(self.out_len + 16)
                except BlockingIOError:
                    break
                except OSError as error:
                    print('receive failed: %s' % error, file=sys.stderr)
                    return reported
                if not report:
                    print('client hung up', file=sys.stderr)
                    return reported
                busy = True
                self.received_reports += 1
                repeats = 2 if self.args.repeat_every and self.received_reports % self.args.repeat_every == 0 else 1
                for _ in range(repeats):
                    self.on_report(report, conn)
            if not reported and self.done():
                report_result(True)
                reported = True
            for _ in range(4):
                report = self.compose()
                if not report:
                    break
                try:
                    self.send(conn, report)
                except BlockingIOError:
                    break
                except OSError as error:
                    print('send failed: %s' % error, file=sys.stderr)
                    return reported
                busy = True
            if not busy:
                select.select([conn], [], [], 0.005)
        if not reported:
            report_result(False)
        return reported


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('socket')
    parser.add_argument('--input-length', type=int, required=True)
    parser.add_argument('--output-length', type=int, required=True)
    parser.add_argument('--channels', default='1,2,3')
    parser.add_argument('--bytes', type=int, default=1 << 20)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--drop-every', type=int, default=0)
    parser.add_argument('--repeat-every', type=int, default=0)
    parser.add_argument('--flip-every', type=int, default=0)
    parser.add_argument('--timeout', type=float, default=120)
    args = parser.parse_args()
    args.channels = [int(c) for c in args.channels.split(',')]
    if os.path.exists(args.socket):
        os.unlink(args.socket)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    server.bind(args.socket)
    server.listen(1)
    print('READY', flush=True)
    conn, _ = server.accept()
    model = Model(args)

    def report_result(ok):
        result = {
            'ok': ok,
            'received': {str(c): ch.received_hash.hexdigest() for c, ch in model.channels.items()},
            'sent': {str(c): ch.sent_hash.hexdigest() for c, ch in model.channels.items()},
            'receivedBytes': {str(c): ch.received for c, ch in model.channels.items()},
            'reportsSent': model.sent_reports,
            'resends': {str(c): [ch.requests, ch.timeouts] for c, ch in model.channels.items()},
        }
        print(json.dumps(result), flush=True)

    ok = model.run(conn, report_result)
    sys.exit(0 if ok else 1)

if __name__ == '__main__':
    main()
