#!/usr/bin/env python3
"""A native Wayland client for the test desktop: a small square in the top-left corner whose colour
changes five times a second, so that the compositor has something to send (screen casts carry only
changes)."""
import os
import sys

os.environ.setdefault("GDK_BACKEND", "wayland")
os.environ.setdefault("GSK_RENDERER", "cairo")
import gi  # noqa: E402

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk  # noqa: E402

colours = [(1.0, 0.8, 0.0), (0.0, 0.8, 0.3)]


def main():
    app = Gtk.Application(application_id="org.lumaportal.RigAnimate")
    state = {"tick": 0}

    def draw(area, cr, width, height, _data=None):
        cr.set_source_rgb(*colours[state["tick"] % 2])
        cr.paint()

    def activate(application):
        window = Gtk.ApplicationWindow(application=application, title="rig-animate")
        window.set_default_size(64, 64)
        area = Gtk.DrawingArea()
        area.set_draw_func(draw, None)
        window.set_child(area)

        def tick():
            state["tick"] += 1
            area.queue_draw()
            return True

        GLib.timeout_add(200, tick)
        window.present()
        print("animating", flush=True)

    app.connect("activate", activate)
    return app.run([])


if __name__ == "__main__":
    sys.exit(main())
