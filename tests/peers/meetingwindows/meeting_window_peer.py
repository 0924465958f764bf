#!/usr/bin/env python3
"""Maps X11 windows the way a meeting application's windows look to the client.

Run it as a copy of the interpreter named after the application ("ms-teams", "atmgr") so that the
windows' _NET_WM_PID leads to that executable. Commands, one per line on standard input:

  map <name> <class> <above:0|1> <x> <y> <width> <height> <title...>
      creates and maps a window with WM_CLASS (<name>, <class>), the title as WM_NAME and
      _NET_WM_NAME, _NET_WM_PID of this process and, with above=1, _NET_WM_STATE_ABOVE;
      answers "window <name> <xid>" once the window manager has taken it on (WM_STATE is set)
  unmap <name>        withdraws the window; answers "unmapped <name>"
  destroy <name>      destroys the window; answers "destroyed <name>"
  quit                ends the peer

Every answer ends with a newline and is flushed at once; "ready" is written first.
"""
import os
import sys
import time

from Xlib import X, Xatom, display


def main():
    d = display.Display()
    screen = d.screen()
    atoms = {name: d.intern_atom(name) for name in
             ("_NET_WM_PID", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "WM_STATE")}
    windows = {}

    def answer(text):
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def managed(window):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if window.get_full_property(atoms["WM_STATE"], X.AnyPropertyType) is not None:
                return True
            time.sleep(0.02)
        return False

    answer("ready")
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command = words[0]
        if command == "map" and len(words) >= 8:
            name, cls, above = words[1], words[2], words[3] == "1"
            x, y, width, height = (int(v) for v in words[4:8])
            title = " ".join(words[8:])
            window = screen.root.create_window(x, y, width, height, 0, screen.root_depth, X.InputOutput,
                                               X.CopyFromParent, background_pixel=screen.white_pixel,
                                               event_mask=X.StructureNotifyMask)
            window.set_wm_class(name, cls)
            window.set_wm_name(title)
            window.change_property(atoms["_NET_WM_NAME"], atoms["UTF8_STRING"], 8, title.encode("utf-8"))
            window.change_property(atoms["_NET_WM_PID"], Xatom.CARDINAL, 32, [os.getpid()])
            window.set_wm_normal_hints(flags=1 | 2, min_width=width, min_height=height)  # USPosition|USSize
            if above:
                window.change_property(atoms["_NET_WM_STATE"], Xatom.ATOM, 32, [atoms["_NET_WM_STATE_ABOVE"]])
            window.map()
            d.sync()
            windows[name] = window
            answer("window %s %d" % (name, window.id) if managed(window) else "unmanaged %s" % name)
        elif command == "unmap" and len(words) == 2 and words[1] in windows:
            windows[words[1]].unmap()
            d.sync()
            answer("unmapped " + words[1])
        elif command == "destroy" and len(words) == 2 and words[1] in windows:
            windows.pop(words[1]).destroy()
            d.sync()
            answer("destroyed " + words[1])
        elif command == "quit":
            break
        else:
            answer("error " + line.strip())
    d.close()


if __name__ == "__main__":
    main()
