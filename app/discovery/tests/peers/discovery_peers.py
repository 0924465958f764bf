#!/usr/bin/python3
"""Peers of the discovery tests. Each runs inside a network namespace that the test made, prints
"ready" once its sockets are bound, one JSON line per event, and ends when its standard input
closes (so nothing outlives the test).

  mdns     --bind IP --name N --port P [--a IP] [--txt K=V ...] [--upc] [--reply]
           answers PTR questions with SRV, TXT and A records in the answer section (dnslib),
           header 0x8400; --reply answers through dnslib's reply() instead (adds RD/RA bits).
  ssdp     --bind IP --hostname N --location L --server S --serial N [--notify]
           answers M-SEARCH for the Base Unit target (read with http.client.parse_headers),
           then sends one NOTIFY.
  tlpp     --bind IP --ssid S --port P --vendor B --product B [--model M]
           answers "MBPS" with a 128-byte TLPP record.
  listen   --bind IP
           prints every mDNS question, M-SEARCH and MBPS query it hears.
  ask      --bind IP [--rounds N]
           times N one-shot PTR questions from IP to their first SRV answer (benchmark).
  hostile  --table FILE
           sends the rows of a JSON table (see the test) and prints "sent" when done.
"""
import argparse
import http.client
import io
import json
import select
import socket
import struct
import sys
import threading
import time

from dnslib import A, DNSHeader, DNSRecord, QTYPE, RR, SRV, TXT

MDNS_GROUP, MDNS_PORT = "224.0.0.251", 5353
SSDP_GROUP, SSDP_PORT = "239.255.255.250", 1900
OLDER_PORTS = (1047, 1048, 1049)
BASEUNIT_TARGET = "urn:velto-com:baseunit"


def emit(**fields):
    sys.stdout.write(json.dumps(fields, sort_keys=True) + "\n")
    sys.stdout.flush()


def end_with_stdin():
    def watch():
        while sys.stdin.buffer.read(4096):
            pass
        import os
        os._exit(0)
    threading.Thread(target=watch, daemon=True).start()


def group_socket(group, port, interface_ip):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("", port))
    s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                 socket.inet_aton(group) + socket.inet_aton(interface_ip))
    return s


def sender_socket(bind_ip, port=0):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind((bind_ip, port))
    s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(bind_ip))
    s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 255)
    return s


def mdns_answer(service, name, port, address, txt, via_reply, query=None):
    instance = "%s.%s" % (name, service)
    host = "host-%s.local" % address.replace(".", "-")
    if via_reply:
        response = query.reply()
    else:
        response = DNSRecord(DNSHeader(id=0, qr=1, aa=1, ra=0, rd=0))
    response.add_answer(RR(instance, QTYPE.SRV, ttl=120, rdata=SRV(0, 0, port, host)))
    if txt:
        response.add_answer(RR(instance, QTYPE.TXT, ttl=120, rdata=TXT([t.encode() for t in txt])))
    response.add_answer(RR(host, QTYPE.A, ttl=120, rdata=A(address)))
    return response.pack()


def run_mdns(args):
    service = "_reflexia2upc._tcp.local" if args.upc else "_reflexia2s._tcp.local"
    listen = group_socket(MDNS_GROUP, MDNS_PORT, args.bind)
    out = sender_socket(args.bind)
    emit(event="ready")
    while True:
        data, source = listen.recvfrom(9000)
        try:
            query = DNSRecord.parse(data)
        except Exception:
            continue
        if query.header.qr != 0:
            continue
        asked = [str(q.qname).rstrip(".") for q in query.questions if q.qtype == QTYPE.PTR]
        if service not in asked:
            continue
        answer = mdns_answer(service, args.name, args.port, args.a or args.bind, args.txt, args.reply, query)
        out.sendto(answer, (MDNS_GROUP, MDNS_PORT))
        emit(event="answered", to=source[0], bytes=len(answer))


def read_search(data):
    """An M-SEARCH as an HTTP request: first line, then headers read by http.client."""
    head, _, _ = data.partition(b"\r\n")
    headers = http.client.parse_headers(io.BytesIO(data[len(head) + 2:]))
    return head.decode("latin-1"), headers


def run_ssdp(args):
    listen = group_socket(SSDP_GROUP, SSDP_PORT, args.bind)
    out = sender_socket(args.bind)
    emit(event="ready")
    notified = False
    common = ("SERVER: %s\r\nLOCATION: %s\r\nHOSTNAME: %s\r\nSERIALNUMBER: %s\r\n"
              % (args.server, args.location, args.hostname, args.serial))
    while True:
        data, source = listen.recvfrom(9000)
        if not data.startswith(b"M-SEARCH"):
            continue
        first, headers = read_search(data)
        emit(event="search", source=source[0], bytes=len(data), first=first,
             headers=[[k, v] for k, v in headers.items()])
        if headers.get("ST") != BASEUNIT_TARGET:
            continue
        answer = ("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nEXT:\r\nST: %s\r\n"
                  "USN: uuid:room-b::%s\r\n%s\r\n" % (BASEUNIT_TARGET, BASEUNIT_TARGET, common))
        out.sendto(answer.encode(), source)
        emit(event="answered", to=source[0], port=source[1])
        if args.notify and not notified:
            notify = ("NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nNT: %s\r\nNTS: ssdp:alive\r\n"
                      "USN: uuid:room-b::%s\r\n%s\r\n" % (BASEUNIT_TARGET, BASEUNIT_TARGET, common))
            out.sendto(notify.encode(), (SSDP_GROUP, SSDP_PORT))
            notified = True
            emit(event="notified")


def tlpp_record(ssid, port, vendor, product, model=""):
    record = bytearray(128)
    record[0:4] = b"TLPP"
    record[4:8] = bytes([192, 0, 2, 1])  # never used: the source address counts
    record[8:10] = struct.pack(">H", port)
    record[16:16 + len(ssid)] = ssid.encode()
    record[98:98 + len(model)] = model.encode()
    record[118] = product
    record[119] = vendor
    return bytes(record)


def run_tlpp(args):
    sockets = []
    for port in OLDER_PORTS:
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        s.bind(("", port))
        sockets.append(s)
    out = sender_socket(args.bind)
    record = tlpp_record(args.ssid, args.port, args.vendor, args.product, args.model)
    emit(event="ready")
    while True:
        readable, _, _ = select.select(sockets, [], [])
        for s in readable:
            data, source = s.recvfrom(2048)
            if data == b"MBPS" and source[0] != args.bind:
                out.sendto(record, source)
                emit(event="answered", to=source[0], port=source[1])


SO_TIMESTAMP = 29  # Linux: kernel receive time (wall clock) with every datagram


def receive_stamped(s):
    """A datagram, its source and the wall-clock time the kernel received it."""
    data, ancillary, _, source = s.recvmsg(9000, socket.CMSG_SPACE(16))
    stamp = time.time()
    for level, kind, value in ancillary:
        if level == socket.SOL_SOCKET and kind == SO_TIMESTAMP and len(value) >= 16:
            seconds, micros = struct.unpack("qq", value[:16])
            stamp = seconds + micros / 1e6
    return data, source, stamp


def run_listen(args):
    mdns = group_socket(MDNS_GROUP, MDNS_PORT, args.bind)
    ssdp = group_socket(SSDP_GROUP, SSDP_PORT, args.bind)
    ports = {}
    for port in OLDER_PORTS:
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind(("", port))
        ports[s] = port
    everything = [mdns, ssdp] + list(ports)
    for s in everything:
        s.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMP, 1)
    emit(event="ready")
    while True:
        readable, _, _ = select.select(everything, [], [])
        for s in readable:
            data, source, stamp = receive_stamped(s)
            if s is mdns:
                try:
                    message = DNSRecord.parse(data)
                except Exception:
                    continue
                if message.header.qr == 0:
                    names = [str(q.qname).rstrip(".") for q in message.questions]
                    emit(event="query", kind="mdns", t=stamp, source=source[0], target=",".join(names))
            elif s is ssdp:
                if data.startswith(b"M-SEARCH"):
                    _, headers = read_search(data)
                    emit(event="query", kind="ssdp", t=stamp, source=source[0], target=headers.get("ST", ""))
            else:
                emit(event="query", kind="older", t=stamp, source=source[0],
                     target="%s:%d" % (data.decode("latin-1"), ports[s]))


def run_hostile(args):
    with open(args.table) as f:
        rows = json.load(f)
    emit(event="ready")
    for row in rows:
        payload = bytes.fromhex(row["hex"]) if "hex" in row else row["text"].encode("latin-1")
        out = sender_socket(row["source"], MDNS_PORT if row["kind"] == "mdns" else 0)
        if row["kind"] == "mdns":
            out.sendto(payload, (MDNS_GROUP, MDNS_PORT))
        elif row["kind"] == "ssdp":
            out.sendto(payload, (SSDP_GROUP, SSDP_PORT))
        else:
            out.sendto(payload, (row["to"], 1047))
        out.close()
        time.sleep(0.005)  # keeps the rows in order on the wire; the test waits for outcomes
    emit(event="sent", rows=len(rows))
    threading.Event().wait()  # until standard input closes


def run_ask(args):
    """The independent mDNS figure: a minimal client asking once per round, timed in-process from
    the send of the PTR question to the first answer carrying an SRV record."""
    query = DNSRecord.question("_reflexia2s._tcp.local", "PTR")
    query.header.id = 0
    query.header.rd = 0
    for round_ in range(args.rounds):
        s = group_socket(MDNS_GROUP, MDNS_PORT, args.bind)
        s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(args.bind))
        s.settimeout(5)
        start = time.perf_counter()
        s.sendto(query.pack(), (MDNS_GROUP, MDNS_PORT))
        latency = None
        try:
            while latency is None:
                data, source = s.recvfrom(9000)
                if source[0] == args.bind:
                    continue
                message = DNSRecord.parse(data)
                if message.header.qr == 1 and any(rr.rtype == QTYPE.SRV for rr in message.rr):
                    latency = (time.perf_counter() - start) * 1000
        except socket.timeout:
            pass
        s.close()
        emit(event="asked", round=round_, ms=latency)
    emit(event="done")
    threading.Event().wait()


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("mdns")
    p.add_argument("--bind", required=True)
    p.add_argument("--name", required=True)
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--a")
    p.add_argument("--txt", nargs="*", default=[])
    p.add_argument("--upc", action="store_true")
    p.add_argument("--reply", action="store_true")
    p = sub.add_parser("ssdp")
    p.add_argument("--bind", required=True)
    p.add_argument("--hostname", required=True)
    p.add_argument("--location", required=True)
    p.add_argument("--server", required=True)
    p.add_argument("--serial", required=True)
    p.add_argument("--notify", action="store_true")
    p = sub.add_parser("tlpp")
    p.add_argument("--bind", required=True)
    p.add_argument("--ssid", required=True)
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--vendor", type=int, required=True)
    p.add_argument("--product", type=int, required=True)
    p.add_argument("--model", default="")
    p = sub.add_parser("listen")
    p.add_argument("--bind", required=True)
    p = sub.add_parser("ask")
    p.add_argument("--bind", required=True)
    p.add_argument("--rounds", type=int, default=20)
    p = sub.add_parser("hostile")
    p.add_argument("--table", required=True)
    args = parser.parse_args()
    end_with_stdin()
    {"mdns": run_mdns, "ssdp": run_ssdp, "tlpp": run_tlpp, "listen": run_listen, "hostile": run_hostile,
     "ask": run_ask}[args.command](args)


if __name__ == "__main__":
    main()
