#!/usr/bin/python3
"""A stand-in of the desktop's ScreenCast portal (org.freedesktop.portal.ScreenCast) on a private
session bus of its own (a dbus-daemon it starts with the session configuration), for tests. It offers screens and windows,
"chooses" without a person and hands over a PipeWire node the test made, as a real portal would:
CreateSession, SelectSources, Start (each answered by a Response signal of its request object),
OpenPipeWireRemote (a socket connected to the PipeWire server), Session.Close.

It is also the desktop's RemoteDesktop portal (org.freedesktop.portal.RemoteDesktop, keyboard and
pointer), unless told to be absent: a session made by its CreateSession takes SelectDevices, then
ScreenCast's SelectSources, then its own Start, which grants the devices (or none, when told to
refuse) beside the stream; every Notify* call is recorded with its arguments.

Prints "ADDRESS <bus address>", then one line per call it answered ("SELECT types=3 cursor_mode=2
persist_mode=2 restore_token=", "START", "OPEN", "CLOSE"; for remote desktop "RDSESSION",
"DEVICES types=3 persist_mode=2 restore_token=", "RDSTART devices=3", and "NOTIFY <method> <arguments
after session and options, space separated>", e.g. "NOTIFY NotifyPointerButton 272 1"). Ends on
SIGTERM.

usage: screencast_portal.py --node N --remote PIPEWIRE_SOCKET --size WxH [--source-type 2]
                            [--start-response CODE]   1: the person cancelled the dialog
                            [--remote-desktop offered|absent|refuse]
"""
import argparse
import signal
import socket
import subprocess
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SCREENCAST = "org.freedesktop.portal.ScreenCast"
REMOTEDESKTOP = "org.freedesktop.portal.RemoteDesktop"


def say(text):
    print(text, flush=True)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass


class Session(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        say("CLOSE")
        self.remove_from_connection()

    @dbus.service.signal("org.freedesktop.portal.Session", signature="")
    def Closed(self):
        pass


def text(value):
    if isinstance(value, dbus.Double):
        return "%g" % float(value)
    return str(value)


class RemoteDesktop(dbus.service.Object):
    """The RemoteDesktop interface; its CreateSession and Start share their names with ScreenCast's,
    so they live in this base class (dbus-python finds a method by name and interface along the
    class hierarchy)."""

    @dbus.service.method(REMOTEDESKTOP, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self._need_remote_desktop()
        say("RDSESSION")
        path = self._session(sender, options)
        self.remote_sessions.add(path)
        return self._answer(sender, options, 0, {"session_handle": dbus.String(path)})

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender=None):
        self._need_remote_desktop()
        say("DEVICES types=%s persist_mode=%s restore_token=%s" % (
            int(options.get("types", 0)), int(options.get("persist_mode", 0)), str(options.get("restore_token", ""))))
        return self._answer(sender, options, 0, {})

    @dbus.service.method(REMOTEDESKTOP, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender=None):
        self._need_remote_desktop()
        devices = 0 if self.args.remote_desktop == "refuse" else 3
        say("RDSTART devices=%d" % devices)
        self.granted[str(session)] = devices
        results = self._started()
        results["devices"] = dbus.UInt32(devices)
        results["restore_token"] = dbus.String("stand-in-control-choice")
        return self._answer(sender, options, 0, results)

    def _notify(self, method, session, arguments):
        if self.granted.get(str(session), 0) == 0:
            raise dbus.exceptions.DBusException("no devices granted", name="org.freedesktop.DBus.Error.AccessDenied")
        say("NOTIFY %s %s" % (method, " ".join(text(a) for a in arguments)))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}udd", out_signature="")
    def NotifyPointerMotionAbsolute(self, session, options, stream, x, y):
        self._notify("NotifyPointerMotionAbsolute", session, (stream, x, y))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}dd", out_signature="")
    def NotifyPointerMotion(self, session, options, dx, dy):
        self._notify("NotifyPointerMotion", session, (dx, dy))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}iu", out_signature="")
    def NotifyPointerButton(self, session, options, button, state):
        self._notify("NotifyPointerButton", session, (button, state))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}dd", out_signature="")
    def NotifyPointerAxis(self, session, options, dx, dy):
        self._notify("NotifyPointerAxis", session, (dx, dy))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}ui", out_signature="")
    def NotifyPointerAxisDiscrete(self, session, options, axis, steps):
        self._notify("NotifyPointerAxisDiscrete", session, (axis, steps))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeycode(self, session, options, keycode, state):
        self._notify("NotifyKeyboardKeycode", session, (keycode, state))

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        self._notify("NotifyKeyboardKeysym", session, (keysym, state))


class Portal(RemoteDesktop):
    def __init__(self, bus, args):
        super().__init__(bus, PATH)
        self.bus = bus
        self.args = args
        self.sessions = []
        self.remote_sessions = set()
        self.granted = {}

    def _need_remote_desktop(self):
        if self.args.remote_desktop == "absent":
            raise dbus.exceptions.DBusException("no such interface", name="org.freedesktop.DBus.Error.UnknownMethod")

    def _session(self, sender, options):
        path = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"), options.get("session_handle_token", "s"))
        self.sessions.append(Session(self.bus, path))
        return path

    def _started(self):
        width, height = (int(v) for v in self.args.size.split("x"))
        stream = dbus.Struct((dbus.UInt32(self.args.node), dbus.Dictionary({
            "source_type": dbus.UInt32(self.args.source_type),
            "size": dbus.Struct((dbus.Int32(width), dbus.Int32(height)), signature="ii"),
        }, signature="sv")), signature="ua{sv}")
        return {"streams": dbus.Array([stream], signature="(ua{sv})")}

    def _answer(self, sender, options, code, results):
        token = str(options.get("handle_token", "t"))
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path)
        # After the method's reply: the caller listens on the path it computed beforehand.
        GLib.timeout_add(20, lambda: (request.Response(dbus.UInt32(code), results),
                                      request.remove_from_connection(), False)[-1])
        return dbus.ObjectPath(path)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = {"AvailableSourceTypes": dbus.UInt32(3), "AvailableCursorModes": dbus.UInt32(7),
                  "version": dbus.UInt32(4)}
        if interface == REMOTEDESKTOP and self.args.remote_desktop != "absent":
            values = {"AvailableDeviceTypes": dbus.UInt32(7), "version": dbus.UInt32(2)}
        elif interface != SCREENCAST:
            values = {}
        if name not in values:
            raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.InvalidArgs")
        return values[name]

    @dbus.service.method(SCREENCAST, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        path = self._session(sender, options)
        return self._answer(sender, options, 0, {"session_handle": dbus.String(path)})

    @dbus.service.method(SCREENCAST, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectSources(self, session, options, sender=None):
        if str(session) in self.remote_sessions and "persist_mode" in options:
            # As the real portal: a remote-desktop session keeps its choice through SelectDevices.
            raise dbus.exceptions.DBusException("Remote desktop sessions cannot persist",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        say("SELECT types=%s cursor_mode=%s persist_mode=%s restore_token=%s" % (
            int(options.get("types", 0)), int(options.get("cursor_mode", 0)), int(options.get("persist_mode", 0)),
            str(options.get("restore_token", ""))))
        return self._answer(sender, options, 0, {})

    @dbus.service.method(SCREENCAST, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender=None):
        say("START")
        if str(session) in self.remote_sessions:
            raise dbus.exceptions.DBusException("a remote-desktop session is started by RemoteDesktop.Start",
                                                name="org.freedesktop.DBus.Error.AccessDenied")
        if self.args.start_response != 0:
            return self._answer(sender, options, self.args.start_response, {})
        results = self._started()
        results["restore_token"] = dbus.String("stand-in-choice")
        return self._answer(sender, options, 0, results)

    @dbus.service.method(SCREENCAST, in_signature="oa{sv}", out_signature="h")
    def OpenPipeWireRemote(self, session, options):
        say("OPEN")
        remote = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        remote.connect(self.args.remote)
        fd = dbus.types.UnixFd(remote)
        remote.close()
        return fd


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--node", type=int, required=True)
    parser.add_argument("--remote", required=True)
    parser.add_argument("--size", required=True)
    parser.add_argument("--source-type", type=int, default=2)
    parser.add_argument("--start-response", type=int, default=0)
    parser.add_argument("--remote-desktop", choices=("offered", "absent", "refuse"), default="offered")
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    # dbusmock's bus helpers would do, but importing dbusmock replaces dbus-python's method lookup
    # for every object of the process: the bus is started here.
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, text=True)
    address = daemon.stdout.readline().strip()
    bus = dbus.bus.BusConnection(address)
    name = dbus.service.BusName(NAME, bus)
    portal = Portal(bus, args)
    loop = GLib.MainLoop()

    def stop(*_):
        loop.quit()
        return False

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
    say("ADDRESS " + address)
    try:
        loop.run()
    finally:
        del name, portal
        daemon.terminate()
        daemon.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
