#!/usr/bin/python3
"""Clicks a pointer button once where the pointer is, not before the X server's clock reads
AT_MS + DELAY_MS, and prints "<before> <after> <after - AT_MS>": the server's clock just before the
press and just after the release, so that a row judges its click by the stamps the client judges it
by (the click's lie between the two), however late this program ran. AT_MS may be a number as JSON
writes it (1.5e+06), or "-": read as a line from standard input once the program is ready (started
ahead, so that its own start costs the click nothing); a line "now" is the server's clock as it is
read.

  click_stamped.py NUMBER [AT_MS [DELAY_MS]]
"""
import sys
import time

from Xlib import X, Xatom, display
from Xlib.ext import xtest


def server_ms(screen, window, atom):
    """The server's clock: the stamp of a property change on a window of our own."""
    window.change_property(atom, Xatom.STRING, 8, b"")
    screen.flush()
    while True:
        event = screen.next_event()
        if event.type == X.PropertyNotify and event.atom == atom:
            return event.time


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    button = int(sys.argv[1])
    delay = int(sys.argv[3]) if len(sys.argv) == 4 else 0
    screen = display.Display()
    window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                event_mask=X.PropertyChangeMask)
    atom = screen.intern_atom("_CLICK_STAMPED")
    given = sys.argv[2] if len(sys.argv) >= 3 else "0"
    if given == "-":
        given = sys.stdin.readline().strip()
    before = server_ms(screen, window, atom)
    try:
        at = before if given == "now" else int(float(given))
    except ValueError:
        at = 0
    while before < at + delay:
        time.sleep((at + delay - before) / 1000.0)
        before = server_ms(screen, window, atom)
    xtest.fake_input(screen, X.ButtonPress, button)
    xtest.fake_input(screen, X.ButtonRelease, button)
    after = server_ms(screen, window, atom)
    print(before, after, after - at)


if __name__ == "__main__":
    main()
