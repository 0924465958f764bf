#!/usr/bin/python3
"""Wire checks of the discovery tests, inside the test's own network namespace.

  capture IFACE FILE   captures every frame on IFACE until standard input closes, then writes
                       FILE (pcap); prints "ready" once capturing.
  summary FILE...      prints one JSON line per UDP datagram of the pcap files: time, addresses,
                       ports, IP TTL, length, and what dnslib or http.client read in it.

Captured with scapy's sniffer rather than tcpdump: inside a user namespace tcpdump cannot drop to
its own user and refuses to run.
"""
import http.client
import io
import json
import sys
import threading


def capture(iface, path):
    import time
    from scapy.all import AsyncSniffer, wrpcap
    sniffer = AsyncSniffer(iface=iface, store=True)
    sniffer.start()
    # The sniffer's socket is open once its thread runs.
    while not getattr(sniffer, "running", False):
        time.sleep(0.01)
    time.sleep(0.2)
    print("ready", flush=True)
    while sys.stdin.buffer.read(4096):
        pass
    packets = sniffer.stop()
    wrpcap(path, packets)
    print(json.dumps({"event": "written", "frames": len(packets)}), flush=True)


def describe(packet):
    from scapy.all import IP, UDP
    if IP not in packet or UDP not in packet:
        return None
    ip, udp = packet[IP], packet[UDP]
    payload = bytes(udp.payload)
    row = {"t": float(packet.time), "src": ip.src, "dst": ip.dst, "sport": udp.sport, "dport": udp.dport,
           "ttl": ip.ttl, "len": len(payload)}
    if udp.dport == 5353:
        try:
            from dnslib import DNSRecord
            message = DNSRecord.parse(payload)
            row["qr"] = message.header.qr
            row["questions"] = [[str(q.qname), q.qtype, q.qclass] for q in message.questions]
            row["answers"] = len(message.rr)
        except Exception as e:
            row["dns_error"] = str(e)
    elif udp.dport == 1900 or udp.sport == 1900:
        first, _, rest = payload.partition(b"\r\n")
        row["first"] = first.decode("latin-1")
        if first.startswith(b"M-SEARCH"):
            headers = http.client.parse_headers(io.BytesIO(rest))
            row["headers"] = [[k, v] for k, v in headers.items()]
    else:
        row["text"] = payload[:8].decode("latin-1")
    return row


def summary(paths):
    from scapy.all import rdpcap
    for path in paths:
        for packet in rdpcap(path):
            row = describe(packet)
            if row:
                row["file"] = path
                print(json.dumps(row, sort_keys=True))


if __name__ == "__main__":
    if sys.argv[1] == "capture":
        capture(sys.argv[2], sys.argv[3])
    else:
        summary(sys.argv[2:])
