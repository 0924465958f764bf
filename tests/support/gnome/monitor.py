#!/usr/bin/python3
"""Plugs a monitor into the test desktop of rig.sh, as a person plugs a cable: a virtual monitor of
mutter's (its ScreenCast API's RecordVirtual, on the private session bus), there while this program
records it and gone when it ends, as a cable pulled.

  monitor.py WIDTHxHEIGHT       prints "plugged <node>" once the desktop has the monitor, then keeps
                                it until its standard input closes or it is ended (SIGTERM)

Exits 1 when mutter gives no stream within 30 s.
"""
import os
import signal
import sys
import time

import dbus
import gi
from dbus.mainloop.glib import DBusGMainLoop

gi.require_version("Gst", "1.0")
from gi.repository import GLib, Gst  # noqa: E402

MUTTER_SC = "org.gnome.Mutter.ScreenCast"


def main(argv):
    width, height = (int(v) for v in argv[1].split("x"))
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    sc = dbus.Interface(bus.get_object(MUTTER_SC, "/org/gnome/Mutter/ScreenCast"), MUTTER_SC)
    session_path = sc.CreateSession({})
    session = dbus.Interface(bus.get_object(MUTTER_SC, session_path), MUTTER_SC + ".Session")
    stream = session.RecordVirtual({"cursor-mode": dbus.UInt32(0), "is-platform": dbus.Boolean(True)})
    node = {}
    bus.add_signal_receiver(lambda n: node.setdefault("id", int(n)), "PipeWireStreamAdded", MUTTER_SC + ".Stream",
                            path=stream)
    session.Start()
    loop = GLib.MainLoop()
    deadline = time.monotonic() + 30
    context = GLib.MainContext.default()
    while "id" not in node and time.monotonic() < deadline:
        context.iteration(False) or time.sleep(0.02)
    if "id" not in node:
        print("monitor.py: mutter's screen cast gave no PipeWire stream", flush=True)
        return 1
    # A virtual monitor is made once a consumer takes its stream, in the size the consumer asks for.
    Gst.init(None)
    pipeline = Gst.parse_launch(
        "pipewiresrc path=%d always-copy=true ! video/x-raw,width=%d,height=%d,max-framerate=30/1 ! fakesink sync=false"
        % (node["id"], width, height))
    pipeline.set_state(Gst.State.PLAYING)
    print("plugged %d" % node["id"], flush=True)

    def unplug(*_):
        pipeline.set_state(Gst.State.NULL)
        try:
            session.Stop()
        except dbus.DBusException:
            pass
        loop.quit()
        return False

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_HUP | GLib.IO_IN, lambda *_: unplug())
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, unplug)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
