#!/usr/bin/python3
"""A logind stand-in on a private bus (its address the first argument), driven line by line on stdin.

It owns org.freedesktop.login1: GetSessionByPID gives every process the one session
/org/freedesktop/login1/session/c1, and the commands "lock" and "unlock" emit that session's Lock and
Unlock signals (what logind sends when the screen is locked and unlocked). Every handled line is
answered with "OK <line>", "READY" once the name is owned, "ASKED <pid>" for each GetSessionByPID.

Inhibit(what, who, why, mode) hands out the read end of a pipe, as logind does, and prints
"INHIBIT <what> <mode>"; "RELEASED <what> <mode>" once every copy of that descriptor is closed.
"sleep" is the sleep that a closed lid starts: PrepareForSleep(true), then, as logind does, a wait
for every delay lock on sleep to be released, at most the maximum delay (the second argument, in
milliseconds; logind's own default is 5000), then "SLEPT <how>": "nothing to wait for", "after the
delay was released", or "at the maximum delay, <n> held". Block locks do not hold such a sleep back.
"wake" is the machine back: PrepareForSleep(false). "delay <ms>" sets the maximum delay of the sleeps
that follow (answered "OK delay <ms>"): one run can wait long for a room that answers late and short
for one that stays silent.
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
settings = {"max_delay_ms": int(sys.argv[2]) if len(sys.argv) > 2 else 5000}
loop = GLib.MainLoop()
SESSION = "/org/freedesktop/login1/session/c1"


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


locks = []  # every lock handed out and still held: {"what", "mode"}
sleeping = {}  # the sleep waiting for delay locks: {"timeout": source id}


def delays_held():
    return sum(1 for lock in locks if lock["mode"] == "delay" and "sleep" in lock["what"].split(":"))


def slept(how):
    if sleeping.get("timeout"):
        GLib.source_remove(sleeping["timeout"])
    sleeping.clear()
    say("SLEPT " + how)
    say("OK sleep")


def released(lock):
    locks.remove(lock)
    say("RELEASED %s %s" % (lock["what"], lock["mode"]))
    if sleeping and delays_held() == 0:
        slept("after the delay was released")


def timed_out():
    sleeping["timeout"] = None
    slept("at the maximum delay, %d held" % delays_held())
    return False


class Manager(dbus.service.Object):
    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        say("ASKED %d" % pid)
        return dbus.ObjectPath(SESSION)

    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="ssss", out_signature="h")
    def Inhibit(self, what, who, why, mode):
        lock = {"what": str(what), "mode": str(mode)}
        locks.append(lock)
        fd = lock_descriptor(lambda: released(lock))
        say("INHIBIT %s %s" % (what, mode))
        return fd

    @dbus.service.signal("org.freedesktop.login1.Manager", signature="b")
    def PrepareForSleep(self, start):
        pass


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
    words = word.split()
    if word == "lock":
        session.Lock()
    elif word == "unlock":
        session.Unlock()
    elif word == "sleep" and not sleeping:
        manager.PrepareForSleep(True)
        if delays_held() == 0:
            slept("nothing to wait for")
        else:
            sleeping["timeout"] = GLib.timeout_add(settings["max_delay_ms"], timed_out)
        return True  # "OK sleep" follows "SLEPT"
    elif word == "wake":
        manager.PrepareForSleep(False)
    elif len(words) == 2 and words[0] == "delay" and words[1].isdigit():
        settings["max_delay_ms"] = int(words[1])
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
