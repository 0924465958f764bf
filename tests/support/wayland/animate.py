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

# Two style classes in turn (no drawing code: GTK paints the backgrounds itself).
STYLE = b".rig-a { background: #ffcc00; } .rig-b { background: #00cc4c; }"


def main():
    app = Gtk.Application(application_id="org.lumaportal.RigAnimate")
    state = {"tick": 0}

    def activate(application):
        provider = Gtk.CssProvider()
        provider.load_from_data(STYLE)
        window = Gtk.ApplicationWindow(application=application, title="rig-animate")
        window.set_default_size(64, 64)
        Gtk.StyleContext.add_provider_for_display(window.get_display(), provider,
                                                  Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
        box = Gtk.Box()
        box.add_css_class("rig-a")
        window.set_child(box)

        def tick():
            state["tick"] += 1
            box.remove_css_class("rig-a" if state["tick"] % 2 else "rig-b")
            box.add_css_class("rig-b" if state["tick"] % 2 else "rig-a")
            return True

        GLib.timeout_add(200, tick)
        window.present()
        print("animating", flush=True)

    app.connect("activate", activate)
    return app.run([])


if __name__ == "__main__":
    sys.exit(main())
