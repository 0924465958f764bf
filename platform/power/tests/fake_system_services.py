#!/usr/bin/python3
"""Fake logind and UPower on a private bus, driven line by line on stdin.

Commands: "sleep true|false" (PrepareForSleep), "battery true|false" (OnBattery),
"lid true|false" (LidIsClosed), "both B L" (one change carrying both), "quit".
Every handled line is answered with "OK <line>"; "READY" once the names are owned.
Inhibit(what, who, why, mode) hands out the read end of a pipe and prints
"INHIBIT <what> <mode>"; "CLOSED" is printed when the client closes the descriptor.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tests/support"))
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
from logind_lock import lock_descriptor

DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(sys.argv[1])
loop = GLib.MainLoop()


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


class Login(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.login1.Manager", signature="b")
    def PrepareForSleep(self, start):
        pass

    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="ssss", out_signature="h")
    def Inhibit(self, what, who, why, mode):
        fd = lock_descriptor(lambda: say("CLOSED"))
        say("INHIBIT %s %s" % (what, mode))
        return fd


class UPower(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.DBus.Properties", signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


login_name = dbus.service.BusName("org.freedesktop.login1", bus)
upower_name = dbus.service.BusName("org.freedesktop.UPower", bus)
login = Login(bus, "/org/freedesktop/login1")
upower = UPower(bus, "/org/freedesktop/UPower")


def flag(text):
    return dbus.Boolean(text == "true")


def on_line(source, cond):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if not words:
        return True
    if words[0] == "quit":
        loop.quit()
        return False
    if words[0] == "sleep":
        login.PrepareForSleep(flag(words[1]))
    elif words[0] == "battery":
        upower.PropertiesChanged("org.freedesktop.UPower", {"OnBattery": flag(words[1])}, [])
    elif words[0] == "lid":
        upower.PropertiesChanged("org.freedesktop.UPower", {"LidIsClosed": flag(words[1])}, [])
    elif words[0] == "both":
        upower.PropertiesChanged("org.freedesktop.UPower",
                                 {"OnBattery": flag(words[1]), "LidIsClosed": flag(words[2])}, [])
    elif words[0] == "other":
        upower.PropertiesChanged("org.freedesktop.UPower.Device", {"OnBattery": flag(words[1])}, [])
    say("OK " + line.strip())
    return True


GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_line)
say("READY")
loop.run()
