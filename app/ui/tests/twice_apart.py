#!/usr/bin/python3
"""Presses a key or a pointer button twice, GAP ms apart as the X server stamps them, for the
double-press rows of the end-to-end tests. xdotool's --delay sleeps in xdotool between its requests:
on a busy machine that sleep and xdotool's own turn stretch the gap past a double-click interval.
Here all four requests go to the server at once and the server itself delays the second press
(XTEST's delay), so the stamps the client compares are GAP ms apart however late this program runs.

  twice_apart.py key NAME GAP_MS        a key by its keysym name (space, Return)
  twice_apart.py button NUMBER GAP_MS   a pointer button where the pointer is
"""
import sys

from Xlib import X, XK, display
from Xlib.ext import xtest


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("key", "button"):
        sys.exit(__doc__)
    kind, name, gap = sys.argv[1], sys.argv[2], int(sys.argv[3])
    screen = display.Display()
    if kind == "key":
        detail = screen.keysym_to_keycode(XK.string_to_keysym(name))
        if not detail:
            sys.exit("twice_apart.py: no key for " + name)
        press, release = X.KeyPress, X.KeyRelease
    else:
        detail = int(name)
        press, release = X.ButtonPress, X.ButtonRelease
    # `time` is XTEST's delay: the server handles the request that many ms after the one before.
    xtest.fake_input(screen, press, detail)
    xtest.fake_input(screen, release, detail)
    xtest.fake_input(screen, press, detail, time=gap)
    xtest.fake_input(screen, release, detail)
    screen.sync()


if __name__ == "__main__":
    main()
