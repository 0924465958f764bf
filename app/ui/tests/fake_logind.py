#!/usr/bin/python3
"""A logind stand-in on a private bus (its address the first argument), driven line by line on stdin.

It owns org.freedesktop.login1: GetSessionByPID gives every process the one session
/org/freedesktop/login1/session/c1, and the commands "lock" and "unlock" emit that session's Lock and
Unlock signals (what logind sends when the screen is locked and unlocked). Every handled line is
answered with "OK <line>", "READY" once the name is owned, "ASKED <pid>" for each GetSessionByPID.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(sys.argv[1])
loop = GLib.MainLoop()
SESSION = "/org/freedesktop/login1/session/c1"


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


class Manager(dbus.service.Object):
    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        say("ASKED %d" % pid)
        return dbus.ObjectPath(SESSION)


class Session(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.login1.Session", signature="")
    def Lock(self):
        pass

    @dbus.service.signal("org.freedesktop.login1.Session", signature="")
    def Unlock(self):
        pass


name = dbus.service.BusName("org.freedesktop.login1", bus)
manager = Manager(bus, "/org/freedesktop/login1")
session = Session(bus, SESSION)


def on_line(source, cond):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    word = line.strip()
    if word == "lock":
        session.Lock()
    elif word == "unlock":
        session.Unlock()
    elif word:
        say("UNKNOWN " + word)
        return True
    else:
        return True
    say("OK " + word)
    return True


GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_line)
say("READY")
loop.run()
