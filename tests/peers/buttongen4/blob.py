#!/usr/bin/env python3
"""Key-value blobs of the Gen4 Button, built and parsed on their own.

build: reads entries "key type value" (value: text, a decimal number, a boolean 0/1, or hex bytes
for type 3), one per line on standard input, and prints the blob in hex.
parse: reads a blob in hex on standard input and prints "key type valuelength value-hex" per entry,
checking sizes and padding; exits 1 on a malformed blob.
"""
import struct
import sys


def entry(key, kind, value):
    padded = (len(value) + 3) & ~3
    return struct.pack("<HHHH", 8 + padded, key, kind, len(value)) + value + bytes(padded - len(value))


def build(lines):
    entries = []
    for line in lines:
        key, kind, value = line.split(" ", 2)
        key, kind = int(key), int(kind)
        if kind == 3:
            raw = bytes.fromhex(value)
        elif kind in (1, 2):
            raw = str(int(value)).encode() + b"\0"
        elif kind == 4:
            raw = (b"1" if value == "1" else b"0") + b"\0"
        else:
            raw = value.encode() + b"\0"
        entries.append(entry(key, kind, raw))
    body = b"".join(entries)
    return struct.pack("<HH", 4 + len(body), len(entries)) + body


def parse(blob):
    length, count = struct.unpack_from("<HH", blob, 0)
    if length > len(blob):
        raise ValueError("length beyond the bytes")
    offset, out = 4, []
    for _ in range(count):
        size, key, kind, vlen = struct.unpack_from("<HHHH", blob, offset)
        if size < 8 + vlen or size % 4 or offset + size > length:
            raise ValueError("bad entry at %d" % offset)
        value = blob[offset + 8:offset + 8 + vlen]
        if any(blob[offset + 8 + vlen:offset + size]):
            raise ValueError("padding not zero at %d" % offset)
        out.append("%d %d %d %s" % (key, kind, vlen, value.hex()))
        offset += size
    if offset != length:
        raise ValueError("length does not match the entries")
    return out


def main():
    if sys.argv[1] == "build":
        print(build([l for l in sys.stdin.read().split("\n") if l]).hex())
        return 0
    try:
        print("\n".join(parse(bytes.fromhex(sys.stdin.read().strip()))))
    except (ValueError, struct.error) as error:
        print(error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
