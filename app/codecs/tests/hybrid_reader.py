#!/usr/bin/python3
"""Independent reader of the hybrid codec's frames, written from the stream layout alone.

    hybrid_reader.py [--compressed] --out DIR FRAME...

Applies the frames in order to one canvas (black, of the first header's size; a header of another
size starts a new black canvas) and writes, for frame i, DIR/canvas-i.rgb (raw RGB, row by row) and
DIR/blocks-i.json: a list of [type, x, y, width, height] per block record in stream order.
Frame layout (big-endian): u32 time stamp, u16 width, u16 height, then records:
  0: u16 x, u16 y, u16 w, u16 h, u8 colour count (0 = 256), u32 colours 0xFFRRGGBB,
     u16 span count, spans of (u8 index, u8 run length) in row-major pixel order;
  1 / 2: u32 length L, u16 x, u16 y, L bytes of a JPEG / PNG file;
  any other byte: skipped by itself.
With --compressed a frame is a u32 uncompressed length followed by a zlib stream.
"""
import io
import json
import os
import struct
import sys
import zlib

from PIL import Image


def read_frame(data, canvas):
    stamp, width, height = struct.unpack_from(">IHH", data, 0)
    if canvas is None or canvas.size != (width, height):
        canvas = Image.new("RGB", (width, height), (0, 0, 0))
    blocks = []
    at = 8
    while at < len(data):
        kind = data[at]
        at += 1
        if kind == 0:
            x, y, w, h, n = struct.unpack_from(">HHHHB", data, at)
            at += 9
            n = n or 256
            table = []
            for i in range(n):
                (argb,) = struct.unpack_from(">I", data, at + 4 * i)
                table.append(bytes(((argb >> 16) & 255, (argb >> 8) & 255, argb & 255)))
            at += 4 * n
            (spans,) = struct.unpack_from(">H", data, at)
            at += 2
            pixels = bytearray()
            for i in range(spans):
                index, run = data[at + 2 * i], data[at + 2 * i + 1]
                pixels += table[index] * run
            at += 2 * spans
            if len(pixels) != w * h * 3:
                raise ValueError("run lengths of the block at %d,%d do not cover %dx%d" % (x, y, w, h))
            canvas.paste(Image.frombytes("RGB", (w, h), bytes(pixels)), (x, y))
            blocks.append([0, x, y, w, h])
        elif kind in (1, 2):
            length, x, y = struct.unpack_from(">IHH", data, at)
            at += 8
            picture = data[at:at + length]
            at += length
            if length == 0:
                blocks.append([kind, x, y, 0, 0])
                continue
            image = Image.open(io.BytesIO(picture))
            expected = "JPEG" if kind == 1 else "PNG"
            if image.format != expected:
                raise ValueError("a type %d block holds %s" % (kind, image.format))
            image = image.convert("RGB")
            canvas.paste(image, (x, y))
            blocks.append([kind, x, y, image.size[0], image.size[1]])
        # other type bytes are skipped by themselves
    return canvas, stamp, blocks


def main(argv):
    compressed = "--compressed" in argv
    args = [a for a in argv if a != "--compressed"]
    out = args[args.index("--out") + 1]
    frames = [a for i, a in enumerate(args) if i > args.index("--out") + 1]
    canvas = None
    summary = []
    for i, name in enumerate(frames):
        with open(name, "rb") as f:
            data = f.read()
        if compressed:
            (size,) = struct.unpack_from(">I", data, 0)
            data = zlib.decompress(data[4:])
            if len(data) != size:
                raise ValueError("frame %d: %d bytes announced, %d uncompressed" % (i, size, len(data)))
        canvas, stamp, blocks = read_frame(data, canvas)
        with open(os.path.join(out, "canvas-%d.rgb" % i), "wb") as f:
            f.write(canvas.tobytes())
        with open(os.path.join(out, "blocks-%d.json" % i), "w") as f:
            json.dump(blocks, f)
        summary.append({"stamp": stamp, "size": list(canvas.size), "blocks": len(blocks)})
    json.dump(summary, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
