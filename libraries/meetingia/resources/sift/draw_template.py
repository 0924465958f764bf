#!/usr/bin/python3
"""Draws the stand-in template of the Teams meeting toolbar: near-white marks (a clock, a camera,
a microphone, a raised hand, a share arrow, a menu, a call button and a few text strokes) on a
dark bar, 522 x 46 RGBA. Deterministic: the same picture on every run.

    /usr/bin/python3 draw_template.py templates/s1920x1080x125-c100-template.png
"""
import sys

from PIL import Image, ImageDraw

W, H = 522, 46
BAR = (41, 41, 48, 255)
INK = (244, 244, 246, 255)
SOFT = (214, 214, 222, 255)


def draw(path):
    image = Image.new("RGBA", (W, H), BAR)
    d = ImageDraw.Draw(image)
    # Meeting time: a clock face and digits made of strokes.
    d.ellipse((8, 12, 30, 34), outline=INK, width=2)
    d.line((19, 16, 19, 23, 25, 27), fill=INK, width=2)
    x = 38
    for digit in ("0", "1", ":", "2", "7"):
        if digit == ":":
            d.rectangle((x, 18, x + 2, 20), fill=INK)
            d.rectangle((x, 26, x + 2, 28), fill=INK)
            x += 7
            continue
        if digit == "0":
            d.rectangle((x, 15, x + 9, 31), outline=INK, width=2)
        elif digit == "1":
            d.line((x + 2, 18, x + 5, 15, x + 5, 31), fill=INK, width=2)
        elif digit == "2":
            d.line((x, 15, x + 9, 15, x + 9, 23, x, 23, x, 31, x + 9, 31), fill=INK, width=2)
        elif digit == "7":
            d.line((x, 15, x + 9, 15, x + 3, 31), fill=INK, width=2)
        x += 14
    # Camera: body and lens wedge.
    d.rounded_rectangle((130, 14, 152, 32), radius=4, outline=INK, width=2)
    d.polygon([(154, 20), (164, 14), (164, 32), (154, 26)], outline=INK, fill=SOFT)
    # Microphone: capsule, cradle and stand.
    d.rounded_rectangle((190, 10, 200, 26), radius=5, outline=INK, width=2)
    d.arc((184, 16, 206, 34), 0, 180, fill=INK, width=2)
    d.line((195, 34, 195, 38), fill=INK, width=2)
    d.line((189, 38, 201, 38), fill=INK, width=2)
    # Raised hand: palm and four fingers of different lengths.
    d.rounded_rectangle((232, 22, 250, 38), radius=5, outline=INK, width=2)
    for i, top in enumerate((12, 9, 10, 14)):
        d.line((235 + i * 4, 24, 235 + i * 4, top), fill=INK, width=2)
    d.line((232, 30, 226, 22), fill=INK, width=2)
    # Share: a screen with an arrow leaving it.
    d.rectangle((276, 12, 302, 32), outline=INK, width=2)
    d.line((289, 28, 289, 17), fill=INK, width=2)
    d.polygon([(283, 20), (289, 14), (295, 20)], fill=INK)
    d.line((284, 36, 294, 36), fill=INK, width=2)
    # More: three dots and a bar menu.
    for i in range(3):
        d.ellipse((322 + i * 8, 21, 326 + i * 8, 25), fill=INK)
    for i, length in enumerate((16, 11, 16)):
        d.line((356, 15 + i * 7, 356 + length, 15 + i * 7), fill=SOFT, width=2)
    # People: two heads and shoulders.
    d.ellipse((392, 12, 402, 22), outline=INK, width=2)
    d.arc((387, 24, 407, 44), 180, 360, fill=INK, width=2)
    d.ellipse((406, 16, 414, 24), outline=SOFT, width=2)
    # Leave: a red-free call button drawn as a light pill with a receiver cut out.
    d.rounded_rectangle((440, 9, 512, 37), radius=12, fill=INK)
    d.arc((458, 16, 494, 40), 200, 340, fill=BAR, width=4)
    d.line((462, 22, 466, 28), fill=BAR, width=3)
    d.line((490, 22, 486, 28), fill=BAR, width=3)
    image.save(path, optimize=True)


if __name__ == "__main__":
    draw(sys.argv[1] if len(sys.argv) > 1 else "templates/s1920x1080x125-c100-template.png")
