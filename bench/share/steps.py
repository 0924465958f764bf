#!/usr/bin/python3
"""The still-window steps of steps_run.sh: the colours painted, and which of them reached a room.

  steps.py colours N                  N colours (rrggbb, one a line): 64 far apart (each channel 00,
                                      55, aa or ff), no two of any three in a row alike, none near
                                      the rig's desktop (#3366cc)
  steps.py count FILE X Y STEPS       the H.264 FILE's pictures at X% Y% (a 16x16 spot's mean; "auto
                                      auto": the middle of the first picture's part that is not
                                      black), each
                                      step of STEPS (one colour a line, in the order painted) shown
                                      or missed; prints "shown S missed M of N" and "missed-steps
                                      k,..." (1-based)

A step is missed when no picture between the one that showed the step before and the first that
shows the step after shows its colour (within 40 of each channel): the room's last picture before
the next step never showed it.
"""
import random
import subprocess
import sys

TOLERANCE = 40


def colours(n):
    levels = (0x00, 0x55, 0xAA, 0xFF)
    palette = [(r, g, b) for r in levels for g in levels for b in levels
               if max(abs(r - 0x33), abs(g - 0x66), abs(b - 0xCC)) > 2 * TOLERANCE]
    chosen = random.Random(32)
    out = []
    while len(out) < n:
        c = chosen.choice(palette)
        if c not in out[-2:]:
            out.append(c)
    return ["%02x%02x%02x" % c for c in out]


def pictures(path, x, y):
    raw = subprocess.run(
        ["ffmpeg", "-v", "quiet", "-threads", "2", "-i", path, "-vf",
         "crop=16:16:iw*%s/100-8:ih*%s/100-8,scale=1:1" % (x, y), "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        stdout=subprocess.PIPE, check=False).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def near(picture, colour):
    want = (int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16))
    return all(abs(a - b) <= TOLERANCE for a, b in zip(picture, want))


def middle(path):
    """The middle of the first picture's part that is not black, in percent."""
    size = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0", path],
                          stdout=subprocess.PIPE, check=False).stdout.decode().split(",")
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["ffmpeg", "-v", "quiet", "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray",
                          "-"], stdout=subprocess.PIPE, check=False).stdout
    xs = [i % width for i in range(len(raw)) if raw[i] > 24]
    ys = [i // width for i in range(len(raw)) if raw[i] > 24]
    return (100 * (min(xs) + max(xs)) / 2 / width, 100 * (min(ys) + max(ys)) / 2 / height)


def count(path, x, y, steps_path):
    steps = [line.strip() for line in open(steps_path) if line.strip()]
    if x == "auto":
        x, y = ("%.1f" % v for v in middle(path))
        print("spot %s %s" % (x, y))
    seen = pictures(path, x, y)
    at, missed = 0, []
    for k, colour in enumerate(steps):
        following = steps[k + 1] if k + 1 < len(steps) else None
        j, found = at, False
        while j < len(seen):
            if near(seen[j], colour):
                found = True
                break
            if following and following != colour and near(seen[j], following):
                break
            j += 1
        if found:
            at = j
        else:
            missed.append(k + 1)
    print("pictures %d" % len(seen))
    print("shown %d missed %d of %d" % (len(steps) - len(missed), len(missed), len(steps)))
    print("missed-steps %s" % (",".join(map(str, missed)) or "none"))


def main(argv):
    if len(argv) == 3 and argv[1] == "colours":
        print("\n".join(colours(int(argv[2]))))
    elif len(argv) == 6 and argv[1] == "count":
        count(argv[2], argv[3], argv[4], argv[5])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
