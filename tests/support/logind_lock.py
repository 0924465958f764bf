"""What a logind stand-in hands out for Inhibit: the read end of a new pipe, as logind does. Shared
by the stand-ins of platform/power/tests and app/ui/tests (imported with this folder on sys.path);
needs a GLib main loop."""
import os

import dbus
from gi.repository import GLib


def lock_descriptor(on_released):
    """The lock's descriptor for the reply; on_released() runs once every copy of it is closed."""
    read_end, write_end = os.pipe()

    def closed(fd, cond):
        os.close(fd)
        on_released()
        return False

    GLib.io_add_watch(write_end, GLib.IO_ERR | GLib.IO_HUP, closed)
    fd = dbus.types.UnixFd(read_end)  # a copy: ours is closed now, the reply's goes to the caller
    os.close(read_end)
    return fd
