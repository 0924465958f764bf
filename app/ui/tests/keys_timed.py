#!/usr/bin/python3
"""Presses keys one after another with the gaps between them kept by the X server itself, for the
press rows of the end-to-end tests: each key NAME[:HOLD_MS] goes down, and up HOLD_MS later (80 ms
when none is named: a tap); a number between two keys is the gap in ms from the one's press to the
other's (at least the first one's hold). All requests go to the server at once with XTEST's delays, so the server stamps the
events those ms apart however late this program runs, and a key held long enough is repeated by the
server as a key a person holds down.

  keys_timed.py Return:1500            Return held down 1.5 s
  keys_timed.py Return 200 Tab 200 space   three taps, each pressed 200 ms after the one before
"""
import sys

from Xlib import X, XK, display
from Xlib.ext import xtest


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    screen = display.Display()
    gap = held = 0
    for arg in args:
        if arg.isdigit():
            gap = int(arg)
            continue
        name, _, hold = arg.partition(":")
        detail = screen.keysym_to_keycode(XK.string_to_keysym(name))
        if not detail:
            sys.exit("keys_timed.py: no key for " + name)
        # `time` is XTEST's delay: the server handles the request that many ms after the one before.
        xtest.fake_input(screen, X.KeyPress, detail, time=max(0, gap - held))
        held = int(hold) if hold else 80
        xtest.fake_input(screen, X.KeyRelease, detail, time=held)
        gap = 0
    screen.sync()


if __name__ == "__main__":
    main()
