#!/usr/bin/python3
"""Draws the moderation window's own pictures (run by hand here; the PNG files are kept in the tree):
the grid handle's arrows (plain and active), the "+" of a display that takes a dropped source, and
a tile's trash and full-screen buttons."""
from PIL import Image, ImageDraw

SCALE = 4
WHITE = (255, 255, 255, 255)
BLUE = (19, 117, 211, 255)


def canvas(size):
    s = size * SCALE
    return s, Image.new("RGBA", (s, s), (0, 0, 0, 0))


def arrow(up, colour, size=48):
    s, image = canvas(size)
    d = ImageDraw.Draw(image)
    w = int(s * 0.09)
    top, bottom = s * 0.35, s * 0.65
    if up:
        d.line([(s * 0.22, bottom), (s * 0.5, top), (s * 0.78, bottom)], fill=colour, width=w, joint="curve")
    else:
        d.line([(s * 0.22, top), (s * 0.5, bottom), (s * 0.78, top)], fill=colour, width=w, joint="curve")
    return image.resize((size, size), Image.LANCZOS)


def plus(size=96):
    s, image = canvas(size)
    d = ImageDraw.Draw(image)
    d.ellipse([s * 0.04, s * 0.04, s * 0.96, s * 0.96], outline=WHITE, width=int(s * 0.05))
    w = s * 0.05
    d.rectangle([s * 0.5 - w, s * 0.25, s * 0.5 + w, s * 0.75], fill=WHITE)
    d.rectangle([s * 0.25, s * 0.5 - w, s * 0.75, s * 0.5 + w], fill=WHITE)
    return image.resize((size, size), Image.LANCZOS)


def trash(size=48):
    s, image = canvas(size)
    d = ImageDraw.Draw(image)
    d.rounded_rectangle([s * 0.02, s * 0.02, s * 0.98, s * 0.98], radius=s * 0.18, fill=(33, 33, 33, 200),
                        outline=WHITE, width=int(s * 0.04))
    d.rectangle([s * 0.28, s * 0.26, s * 0.72, s * 0.32], fill=WHITE)
    d.rectangle([s * 0.42, s * 0.2, s * 0.58, s * 0.26], fill=WHITE)
    d.polygon([(s * 0.32, s * 0.36), (s * 0.68, s * 0.36), (s * 0.64, s * 0.8), (s * 0.36, s * 0.8)], fill=WHITE)
    return image.resize((size, size), Image.LANCZOS)


def fullscreen(size=48):
    s, image = canvas(size)
    d = ImageDraw.Draw(image)
    d.rounded_rectangle([s * 0.02, s * 0.02, s * 0.98, s * 0.98], radius=s * 0.18, fill=(33, 33, 33, 200),
                        outline=WHITE, width=int(s * 0.04))
    w = int(s * 0.07)
    a, b, c = s * 0.22, s * 0.42, s * 0.78
    for (x, y, dx, dy) in ((a, a, 1, 1), (c, a, -1, 1), (a, c, 1, -1), (c, c, -1, -1)):
        d.line([(x, y + dy * (b - a)), (x, y), (x + dx * (b - a), y)], fill=WHITE, width=w, joint="curve")
    return image.resize((size, size), Image.LANCZOS)


if __name__ == "__main__":
    arrow(True, WHITE).save("up.png")
    arrow(False, WHITE).save("down.png")
    arrow(True, BLUE).save("up_active.png")
    arrow(False, BLUE).save("down_active.png")
    plus().save("plus_icon.png")
    trash().save("trash-icon_border.png")
    fullscreen().save("fullscreen.png")
