#!/usr/bin/python3
"""Draws the user interface's own pictures (run by hand; the PNG files are kept in the tree):
tray_icon.png, a room display with a signal arc, and hlv_thumbnail.png, the room display window's
picture before the first frame arrives."""
from PIL import Image, ImageDraw

SCALE = 4  # draw large, then scale down for smooth edges


def tray_icon(size=64):
    s = size * SCALE
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    blue = (11, 92, 213, 255)
    # screen
    d.rounded_rectangle([s * 0.08, s * 0.18, s * 0.92, s * 0.72], radius=s * 0.07, fill=blue)
    d.rounded_rectangle([s * 0.15, s * 0.25, s * 0.85, s * 0.65], radius=s * 0.04, fill=(255, 255, 255, 255))
    # stand
    d.rectangle([s * 0.44, s * 0.72, s * 0.56, s * 0.82], fill=blue)
    d.rounded_rectangle([s * 0.28, s * 0.80, s * 0.72, s * 0.88], radius=s * 0.03, fill=blue)
    # wireless arcs inside the screen
    for i, r in enumerate((0.09, 0.17, 0.25)):
        box = [s * (0.5 - r), s * (0.62 - r), s * (0.5 + r), s * (0.62 + r)]
        d.arc(box, start=225, end=315, fill=blue, width=int(s * 0.035))
    d.ellipse([s * 0.47, s * 0.59, s * 0.53, s * 0.65], fill=blue)
    return image.resize((size, size), Image.LANCZOS)


def room_display_placeholder(width=640, height=360):
    s = SCALE // 2
    image = Image.new("RGB", (width * s, height * s), (20, 35, 58))
    d = ImageDraw.Draw(image)
    w, h = width * s, height * s
    grey = (96, 118, 148)
    d.rounded_rectangle([w * 0.36, h * 0.30, w * 0.64, h * 0.62], radius=w * 0.015, outline=grey, width=int(w * 0.008))
    d.rectangle([w * 0.48, h * 0.62, w * 0.52, h * 0.68], fill=grey)
    d.rounded_rectangle([w * 0.43, h * 0.68, w * 0.57, h * 0.70], radius=w * 0.004, fill=grey)
    return image.resize((width, height), Image.LANCZOS)


if __name__ == "__main__":
    tray_icon().save("tray_icon.png", optimize=True)
    room_display_placeholder().save("hlv_thumbnail.png", optimize=True)
