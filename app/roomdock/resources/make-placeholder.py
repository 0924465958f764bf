#!/usr/bin/python3
"""Draws the camera placeholder: a light-grey line drawing on white of the meeting-room set-up (a
camera bar on a display that shows a wireless symbol, a laptop and a USB button in front), without
text, as a 1280x720 baseline JPEG padded with a comment segment to exactly 33 265 bytes.

  make-placeholder.py <out.jpg>        (needs ffmpeg; the result is committed)
"""
import math
import os
import subprocess
import sys
import tempfile

W, H = 1280, 720
SIZE = 33265
GREY = 196
pixels = bytearray([255]) * (W * H)


def dot(x, y):
    if 0 <= x < W and 0 <= y < H:
        pixels[y * W + x] = GREY


def line(x0, y0, x1, y1, width=4):
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        for dx in range(-width // 2, width - width // 2):
            for dy in range(-width // 2, width - width // 2):
                dot(int(round(x)) + dx, int(round(y)) + dy)


def polygon(points, width=4):
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        line(x0, y0, x1, y1, width)


def arc(cx, cy, r, start, end, width=4):
    for i in range(int(abs(end - start) * r) + 1):
        a = math.radians(start + (end - start) * i / max(1, abs(end - start) * r))
        for w in range(width):
            dot(int(round(cx + (r + w) * math.cos(a))), int(round(cy - (r + w) * math.sin(a))))


# The display on its stand, the camera bar on top of it.
polygon([(340, 150), (940, 150), (940, 490), (340, 490)])
polygon([(356, 166), (924, 166), (924, 474), (356, 474)], 2)
line(640, 490, 640, 560)
polygon([(560, 560), (720, 560), (720, 572), (560, 572)])
polygon([(520, 112), (760, 112), (760, 146), (520, 146)])
arc(640, 129, 9, 0, 360, 3)
# The wireless symbol on the screen: a dot and three arcs opening upwards.
arc(640, 380, 6, 0, 360, 6)
for r in (40, 75, 110):
    arc(640, 380, r, 45, 135, 6)
# The laptop in front, left.
polygon([(190, 470), (430, 470), (430, 610), (190, 610)])
polygon([(160, 610), (460, 610), (490, 650), (130, 650)])
for x in range(200, 430, 40):
    line(x, 622, x - 6, 640, 2)
# The USB button in front, right, with its cable.
arc(930, 610, 48, 0, 360, 5)
arc(930, 610, 28, 0, 360, 3)
line(930, 562, 930, 520, 3)
polygon([(910, 490), (950, 490), (950, 520), (910, 520)])

with tempfile.TemporaryDirectory() as tmp:
    pgm = os.path.join(tmp, 'in.pgm')
    with open(pgm, 'wb') as f:
        f.write(b'P5 %d %d 255\n' % (W, H) + bytes(pixels))
    for quality in range(2, 32):
        jpg = os.path.join(tmp, 'out.jpg')
        subprocess.run(['ffmpeg', '-loglevel', 'error', '-y', '-i', pgm, '-pix_fmt', 'yuvj420p', '-q:v', str(quality),
                        '-frames:v', '1', jpg], check=True)
        data = open(jpg, 'rb').read()
        if len(data) + 4 <= SIZE:
            break
    else:
        raise SystemExit('the drawing does not fit in %d bytes' % SIZE)
# A comment segment right after the start-of-image marker takes up the rest.
pad = SIZE - len(data)
assert data[:2] == b'\xff\xd8' and 4 <= pad <= 65537
comment = b'\xff\xfe' + (pad - 2).to_bytes(2, 'big') + bytes(pad - 4)
out = data[:2] + comment + data[2:]
assert len(out) == SIZE
with open(sys.argv[1], 'wb') as f:
    f.write(out)
print('quality %d, %d bytes of picture, %d of padding' % (quality, len(data), pad))
