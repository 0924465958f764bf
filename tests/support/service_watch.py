#!/usr/bin/python3
"""Watches the test desktop's own services while a test runs in it (sourced by the rigs, see
rig_common.sh's rig_watch_services): every few seconds each named service is asked whether it
answers the session bus at all (org.freedesktop.DBus.Peer.Ping, which any live service answers at
once; a name without owner is left alone and never started by the question). A service that answers
no ping twice in a row is hung, unless the test itself stopped it (a stopped process, SIGSTOP), it
waits for a child of its own (the wlr portal runs its chooser, the person's dialog, and answers
nothing meanwhile), or it works (a thread of it runs or waits for a processor, or ran meanwhile: the
wlr portal at nice 19 beside a test's full load answers nothing for seconds). Then one line on stderr names it, WORK/desktop-hung says so to the rig, and the
test's process group is ended: the rig gives the test a fresh desktop once.

With TEST_PID "ended" (the test failed, perhaps as the client told the hang within seconds, before
a second ping): each service is pinged once more, and one that does not answer is told the same way.

usage: service_watch.py WORK TEST_PID|ended NAME=PROGRAM...
"""
import os
import signal
import sys
import time

import dbus
import dbus.lowlevel

EVERY_S = 3.0
PING_S = 2.0


def process_state(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return ""


def has_children(pid):
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, task)) as children:
                if children.read().strip():
                    return True
    except OSError:
        pass
    return False


def threads(pid):
    """(a thread runs or waits for a processor, or for the disk; the time its threads ran, ns)"""
    working, ran = False, 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/stat" % (pid, task)) as stat:
                working = working or stat.read().rsplit(")", 1)[1].split()[0] in ("R", "D")
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as schedule:
                ran += int(schedule.read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
    return working, ran


def wait_channel(pid):
    try:
        with open("/proc/%d/wchan" % pid) as wchan:
            return wchan.read().strip() or "?"
    except OSError:
        return "?"


def silent(bus, name):
    """The pid of the name's owner when it answers no ping in time and neither the test nor its own
    dialog holds it; else None."""
    try:
        if not bus.name_has_owner(name):
            return None
        pid = int(bus.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "GetConnectionUnixProcessID", "s", (name,)))
    except dbus.exceptions.DBusException:
        return None
    message = dbus.lowlevel.MethodCallMessage(name, "/", "org.freedesktop.DBus.Peer", "Ping")
    message.set_auto_start(False)
    working, ran = threads(pid)
    try:
        bus.send_message_with_reply_and_block(message, PING_S)  # seconds
        return None
    except dbus.exceptions.DBusException as error:
        if error.get_dbus_name() not in ("org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.Timeout"):
            return None
    working_after, ran_after = threads(pid)
    if process_state(pid) == "T" or has_children(pid) or working or working_after or ran_after - ran >= 2000000:
        return None
    return pid


def main():
    work = sys.argv[1]
    test_pid = 0 if sys.argv[2] == "ended" else int(sys.argv[2])
    services = [argument.split("=", 1) for argument in sys.argv[3:]]
    bus = dbus.SessionBus()
    misses = {}
    while not test_pid or (os.path.exists("/proc/%d" % test_pid) and process_state(test_pid) not in ("Z", "")):
        started = time.monotonic()
        for name, program in services:
            pid = silent(bus, name)
            misses[name] = misses.get(name, 0) + 1 if pid else 0
            if misses[name] < (1 if not test_pid else 2):
                continue
            again = ("it hung on the fresh desktop too: the test ends" if os.environ.get("RIG_FRESH_DESKTOP")
                     else "the test runs again on a fresh desktop (this one's files in %s.hung-desktop)" % work)
            how = "twice, %g s apart" % EVERY_S if test_pid else "as the test ended"
            sys.stderr.write("rig: the desktop's own %s (%s, pid %d) stopped answering the session bus (no "
                             "reply to Peer.Ping %s; waiting in %s), a hang of the desktop, not of the test; %s\n"
                             % (program, name, pid, how, wait_channel(pid), again))
            sys.stderr.flush()
            open(os.path.join(work, "desktop-hung"), "w").write(program + "\n")
            try:
                if test_pid:
                    os.killpg(test_pid, signal.SIGTERM)
            except OSError:
                pass
            return
        if not test_pid:
            return
        time.sleep(max(0.0, EVERY_S - (time.monotonic() - started)))


if __name__ == "__main__":
    main()
