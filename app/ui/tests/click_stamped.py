#!/usr/bin/python3
"""Clicks a pointer button once where the pointer is (or taps a key: key=NAME, by its keysym name,
Return, space, Tab, shift+Tab), not before the X server's clock reads
AT_MS + DELAY_MS, and prints "<before> <after> <after - AT_MS>": the server's clock just before the
press and just after the release, so that a row judges its click by the stamps the client judges it
by (the click's lie between the two), however late this program ran. AT_MS may be a number as JSON
writes it (1.5e+06), or "-": read as a line from standard input once the program is ready (started
ahead, so that its own start costs the click nothing), or "lines": one press a line read until the
input ends, each line "<moment> [NUMBER|key=NAME [DELAY_MS]]"; a moment "now" is the server's clock
as it is read.

  click_stamped.py NUMBER|key=NAME [AT_MS|-|lines [DELAY_MS]]
"""
import sys
import time

from Xlib import X, XK, Xatom, display
from Xlib.ext import xtest


def server_ms(screen, window, atom):
    """The server's clock: the stamp of a property change on a window of our own."""
    window.change_property(atom, Xatom.STRING, 8, b"")
    screen.flush()
    while True:
        event = screen.next_event()
        if event.type == X.PropertyNotify and event.atom == atom:
            return event.time


def details_of(screen, what):
    """The press and release kinds and the buttons or keys (modifiers first) of a button's number or
    key=NAME."""
    if not what.startswith("key="):
        return X.ButtonPress, X.ButtonRelease, [int(what)]
    details = []
    for name in what[4:].split("+"):  # modifiers first: shift+Tab
        detail = screen.keysym_to_keycode(XK.string_to_keysym({"shift": "Shift_L"}.get(name, name)))
        if not detail:
            sys.exit("click_stamped.py: no key for " + name)
        details.append(detail)
    return X.KeyPress, X.KeyRelease, details


def press_at(screen, window, atom, what, given, delay):
    """One press of `what` not before the server's clock reads `given` + `delay`; its stamps line."""
    press, release, details = details_of(screen, what)
    before = server_ms(screen, window, atom)
    try:
        at = before if given == "now" else int(float(given))
    except ValueError:
        at = 0
    while before < at + delay:
        time.sleep((at + delay - before) / 1000.0)
        before = server_ms(screen, window, atom)
    for detail in details:
        xtest.fake_input(screen, press, detail)
    for detail in reversed(details):
        xtest.fake_input(screen, release, detail)
    after = server_ms(screen, window, atom)
    return "%d %d %d" % (before, after, after - at)


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    delay = int(sys.argv[3]) if len(sys.argv) == 4 else 0
    screen = display.Display()
    details_of(screen, sys.argv[1])  # a key it cannot press ends it before any press
    window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                event_mask=X.PropertyChangeMask)
    atom = screen.intern_atom("_CLICK_STAMPED")
    given = sys.argv[2] if len(sys.argv) >= 3 else "0"
    if given == "-":
        given = sys.stdin.readline().strip()
    if given != "lines":
        print(press_at(screen, window, atom, sys.argv[1], given, delay))
        return
    # Moments read as lines, one press each until the input ends ("<moment> [what [delay]]", what
    # and delay standing in for the arguments'): one program for a whole road, started once.
    for line in sys.stdin:
        words = line.split() or ["0"]  # an empty moment: at once
        what = words[1] if len(words) > 1 else sys.argv[1]
        print(press_at(screen, window, atom, what, words[0], int(words[2]) if len(words) > 2 else delay), flush=True)


if __name__ == "__main__":
    main()
