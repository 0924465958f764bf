#!/usr/bin/env python3
"""The HID side of a Gen4 Button on the simulated link.

Listens on two SOCK_SEQPACKET sockets, the data-pump interface (usage 0x82) and the control
interface (usage 0x83), one datagram per 65-byte report with report ID 0. On the control interface
it expects, in order: a report carrying 3 bytes, then the two reports of a 100-byte send. It checks
each datagram, answers with two reports of its own, waits for the client's "ack" report and then
hangs up (an unplug). Prints "ok" when every datagram was as expected, else what differed, and
exits 0 only on "ok".

usage: hid_peer.py <pump socket> <control socket> <ready file>
"""
import select
import socket
import sys

REPORT = 65


def listen(path):
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    sock.bind(path)
    sock.listen(2)
    return sock


def receive(conn, timeout=10.0):
    ready, _, _ = select.select([conn], [], [], timeout)
    if not ready:
        raise RuntimeError("no report within %.0f s" % timeout)
    return conn.recv(4096)


def main():
    pump_path, control_path, ready_path = sys.argv[1:4]
    pump = listen(pump_path)
    control = listen(control_path)
    with open(ready_path, "w") as ready:
        ready.write("ready\n")
    conn, _ = control.accept()
    problems = []

    def expect(what, wanted):
        got = receive(conn)
        if got != wanted:
            problems.append("%s: got %r" % (what, got))

    payload = bytes(range(1, 101))
    expect("3 bytes", b"\0" + payload[:3] + bytes(REPORT - 4))
    expect("100 bytes, first report", b"\0" + payload[:64])
    expect("100 bytes, second report", b"\0" + payload[64:100] + bytes(28))
    conn.send(b"\0hello")
    conn.send(b"\0" + bytes(range(64)))
    expect("ack", b"\0ack" + bytes(REPORT - 4))
    conn.close()
    pump.close()
    control.close()
    print("ok" if not problems else "; ".join(problems))
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
