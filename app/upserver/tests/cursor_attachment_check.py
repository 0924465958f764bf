#!/usr/bin/python3
"""Checks a pointer-shape attachment as the Base Unit receives it.

Usage: cursor_attachment_check.py ATTACHMENT OUTDIR SIZE_COLOR SIZE_AND SIZE_XOR

Splits the attachment into its colour, AND and XOR parts by the three announced sizes (which must
add up to the whole), checks that each non-empty part is one PNG stream (signature, chunk CRCs with
zlib.crc32, IHDR first, IEND last and nothing after it), writes the parts as OUTDIR/color.png,
OUTDIR/and.png, OUTDIR/xor.png and prints one line per part: "<name> <width> <height>".
Exits 1 with a message on the first fault.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(text):
    print(text, file=sys.stderr)
    sys.exit(1)


def check_png(name, data):
    if not data.startswith(SIGNATURE):
        fail(f"{name}: no PNG signature")
    pos = len(SIGNATURE)
    chunks = []
    while pos < len(data):
        if pos + 12 > len(data):
            fail(f"{name}: truncated chunk at {pos}")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            fail(f"{name}: chunk {kind!r} runs past the part")
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            fail(f"{name}: bad CRC in chunk {kind!r}")
        chunks.append((kind, body))
        pos += 12 + length
        if kind == b"IEND":
            break
    if pos != len(data):
        fail(f"{name}: {len(data) - pos} bytes after IEND")
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        fail(f"{name}: IHDR must come first and IEND last")
    width, height = struct.unpack(">II", chunks[0][1][:8])
    return width, height


def main():
    if len(sys.argv) != 6:
        fail(__doc__)
    attachment = open(sys.argv[1], "rb").read()
    outdir = sys.argv[2]
    sizes = [int(v) for v in sys.argv[3:6]]
    if sum(sizes) != len(attachment):
        fail(f"sizes {sizes} do not add up to {len(attachment)} bytes")
    pos = 0
    for name, size in zip(("color", "and", "xor"), sizes):
        part = attachment[pos:pos + size]
        pos += size
        if not part:
            print(f"{name} empty")
            continue
        width, height = check_png(name, part)
        with open(f"{outdir}/{name}.png", "wb") as out:
            out.write(part)
        print(f"{name} {width} {height}")


if __name__ == "__main__":
    main()
