#!/usr/bin/env python3
"""Writes a Ruz4 Uzeriv event report as a key-value blob, in hex on standard output.

Reads one JSON object on standard input:
  {"type": 1, "count": 2, "properties": [["Message", "disk full"], ["Code", null]]}
"type" and "count" are 32-bit number entries under keys 1 and 2 (left out when null or absent);
property i is a text entry under key 10 + 2i (name) and 11 + 2i (value), either left out when null.

Blob: 16-bit little-endian length (header included) and entry count, then the entries: entry size
(8 + the value length rounded up to 4), key, value type (0 text, 1 32-bit number as terminated
decimal text), value length, the value (text with its terminating zero) and zero padding.
"""
import json
import struct
import sys

TEXT, UINT32 = 0, 1


def entry(key, kind, value):
    size = 8 + (len(value) + 3) // 4 * 4
    return struct.pack("<HHHH", size, key, kind, len(value)) + value + bytes(size - 8 - len(value))


def event_report(description):
    entries = []
    for key, name in ((1, "type"), (2, "count")):
        if description.get(name) is not None:
            entries.append(entry(key, UINT32, b"%d\0" % description[name]))
    for i, (name, value) in enumerate(description.get("properties", [])):
        if name is not None:
            entries.append(entry(10 + 2 * i, TEXT, name.encode() + b"\0"))
        if value is not None:
            entries.append(entry(11 + 2 * i, TEXT, value.encode() + b"\0"))
    body = b"".join(entries)
    return struct.pack("<HH", 4 + len(body), len(entries)) + body


if __name__ == "__main__":
    print(event_report(json.load(sys.stdin)).hex())
