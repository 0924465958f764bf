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
Properties are read with Get or GetAll.

Prints "ADDRESS <bus address>", then one line per call it answered ("SELECT types=3 cursor_mode=4
persist_mode=2 restore_token=", "START", "OPEN", "CLOSE"; for remote desktop "RDSESSION",
"DEVICES types=3 persist_mode=2 restore_token=", "RDSTART devices=3", and "NOTIFY <method> <arguments
after session and options, space separated>", e.g. "NOTIFY NotifyPointerButton 272 1"). Ends on
SIGTERM.

A restore token is handed out only where the portal can keep a choice (persist_mode asked, on
ScreenCast from version 4, on RemoteDesktop from version 2; persist_mode asked of an older one is
refused, as is any persist_mode in SelectSources of a remote-desktop session). The person's dialog
"shows" at Start unless a restore token it handed out comes back (and tokens are not refused);
with --detail, START and RDSTART lines end with " parent=<parent window> dialog=<0|1>", and a
shown dialog answers after --dialog-ms; with --hold-dialog it never does ("DIALOG OPEN"): only the
request's Close ends it ("REQUEST CLOSE"). With --unanswered the portal never replies to that step's
call ("UNANSWERED <step>"), as a portal that hangs. With --busy-at the portal works --busy-ms on each call of
that step before it answers ("BUSY <step>"), its one loop answering nothing meanwhile, not even the
bus's ping (as the wlr portal's while it does Start's work on a loaded laptop); "response": after it
replied to Start, before that request's Response (as the wlr portal spinning on a PipeWire
connection that died, once it took Start). A client that leaves the bus after asking
something is told as "GONE <its unique name>" (the real portal then closes what it had).

usage: screencast_portal.py --node N --remote PIPEWIRE_SOCKET --size WxH [--source-type 2]
                            [--start-response CODE]   1: the person cancelled the dialog
                            [--remote-desktop offered|absent|refuse]
                            [--screencast-version 4] [--remote-desktop-version 2]
                            [--source-types 3]       what AvailableSourceTypes offers
                            [--cancel-at session|devices|sources|start] [--cancel-from N]
                                                     the person cancels at that step, from its Nth call on
                            [--refuse-tokens] [--dialog-ms MS] [--detail]
                            [--forget-choice]        the person does not let the dialog keep the choice
                                                     ("Remember this selection" unticked): no token
                            [--hold-dialog] [--unanswered session|start]
                            [--busy-at session|start|response] [--busy-ms 8000]
                            [--fail-sessions N]      the first N CreateSession calls fail ("FAILED SESSION"),
                                                     as GNOME's back end that the bus started again
                            [--refuse-with ERROR]    every CreateSession fails with that error ("REFUSED"),
                                                     as a desktop whose policy allows no cast
                            [--refuse-token-with ERROR]  SelectSources and SelectDevices given a restore
                                                     token fail with that error ("REFUSED TOKEN"), as
                                                     xdg-desktop-portal given one that is not a UUID
"""
import argparse
import signal
import socket
import subprocess
import sys
import time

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
    def __init__(self, bus, path, on_close):
        super().__init__(bus, path)
        self.on_close = on_close

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        say("REQUEST CLOSE")
        self.on_close()
        self.remove_from_connection()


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
        if self._cancelled("session"):
            return self._answer(sender, options, 1, {})
        path = self._session(sender, options)
        self.remote_sessions.add(path)
        return self._answer(sender, options, 0, {"session_handle": dbus.String(path)})

    @dbus.service.method(REMOTEDESKTOP, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender=None):
        self._need_remote_desktop()
        if "persist_mode" in options and self.args.remote_desktop_version < 2:
            raise dbus.exceptions.DBusException("persist_mode needs RemoteDesktop version 2",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        self._refuse_token(options)
        say("DEVICES types=%s persist_mode=%s restore_token=%s" % (
            int(options.get("types", 0)), int(options.get("persist_mode", 0)), str(options.get("restore_token", ""))))
        self.persist[str(session)] = int(options.get("persist_mode", 0))
        self.token_in[str(session)] = str(options.get("restore_token", ""))
        if self._cancelled("devices"):
            return self._answer(sender, options, 1, {})
        return self._answer(sender, options, 0, {})

    @dbus.service.method(REMOTEDESKTOP, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender=None):
        self._need_remote_desktop()
        devices = 0 if self.args.remote_desktop == "refuse" else 3
        dialog = self._dialog(session, "stand-in-control-choice")
        say("RDSTART devices=%d%s" % (devices, self._detail(parent, dialog)))
        if self._cancelled("start"):
            return self._answer(sender, options, 1, {}, dialog)
        self.granted[str(session)] = devices
        results = self._started()
        results["devices"] = dbus.UInt32(devices)
        if self.persist.get(str(session), 0):
            results["restore_token"] = dbus.String("stand-in-control-choice")
        return self._answer(sender, options, 0, results, dialog)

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
        self.persist = {}   # session: persist_mode asked
        self.token_in = {}  # session: restore_token given
        self.calls = {}     # step: how often it was called
        self.senders = set()  # clients that asked something
        self.held_replies = []
        bus.add_signal_receiver(self._peer_changed, "NameOwnerChanged", "org.freedesktop.DBus",
                                "org.freedesktop.DBus", "/org/freedesktop/DBus")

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

    def _cancelled(self, step):
        self.calls[step] = self.calls.get(step, 0) + 1
        return self.args.cancel_at == step and self.calls[step] >= self.args.cancel_from

    def _dialog(self, session, handed_out):
        """Whether the person would see the dialog at this Start."""
        return self.args.refuse_tokens or self.token_in.get(str(session), "") != handed_out

    def _detail(self, parent, dialog):
        if not self.args.detail:
            return ""
        return " parent=%s dialog=%d" % (str(parent), 1 if dialog else 0)

    def _answer(self, sender, options, code, results, dialog=False, busy=None):
        token = str(options.get("handle_token", "t"))
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)
        timer = []

        def closed():
            if timer:
                GLib.source_remove(timer.pop())
        request = Request(self.bus, path, closed)
        self.senders.add(str(sender))
        if dialog and self.args.hold_dialog:
            say("DIALOG OPEN")  # the person never answers: only a Close ends it
            return dbus.ObjectPath(path)

        def respond():
            timer.clear()
            if busy:
                self._busy(busy)
            request.Response(dbus.UInt32(code), results)
            request.remove_from_connection()
            return False
        # After the method's reply: the caller listens on the path it computed beforehand.
        timer.append(GLib.timeout_add(self.args.dialog_ms if dialog else 20, respond))
        return dbus.ObjectPath(path)

    def _refuse_token(self, options):
        if self.args.refuse_token_with and str(options.get("restore_token", "")):
            say("REFUSED TOKEN")
            raise dbus.exceptions.DBusException("Restore token is not a valid UUID string",
                                                name=self.args.refuse_token_with)

    def _busy(self, step):
        if self.args.busy_at != step:
            return
        say("BUSY %s" % step)
        until = time.monotonic() + self.args.busy_ms / 1000
        while time.monotonic() < until:
            pass

    def _unanswered(self, step, reply):
        """The portal never replies to this step's call (a portal that hangs)."""
        if self.args.unanswered != step:
            return False
        say("UNANSWERED " + step)
        self.held_replies.append(reply)  # kept: a reply object dropped would answer with an error
        return True

    def _peer_changed(self, name, old, new):
        # As the real portal: what a client that left the bus had is closed.
        if old and not new and old in self.senders:
            self.senders.discard(old)
            say("GONE " + old)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._properties(interface)

    def _properties(self, interface):
        if interface == REMOTEDESKTOP and self.args.remote_desktop != "absent":
            return dbus.Dictionary({"AvailableDeviceTypes": dbus.UInt32(7),
                                    "version": dbus.UInt32(self.args.remote_desktop_version)}, signature="sv")
        if interface != SCREENCAST:
            raise dbus.exceptions.DBusException("no such interface", name="org.freedesktop.DBus.Error.InvalidArgs")
        values = {"AvailableSourceTypes": dbus.UInt32(self.args.source_types),
                  "version": dbus.UInt32(self.args.screencast_version)}
        if self.args.screencast_version >= 2:
            values["AvailableCursorModes"] = dbus.UInt32(self.args.cursor_modes)
        return dbus.Dictionary(values, signature="sv")

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = self._properties(interface)
        if name not in values:
            raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.InvalidArgs")
        return values[name]

    @dbus.service.method(SCREENCAST, in_signature="a{sv}", out_signature="o", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def CreateSession(self, options, sender=None, reply=None, error=None):
        self.senders.add(str(sender))
        self._busy("session")
        if self._unanswered("session", reply):
            return
        self.calls["create"] = self.calls.get("create", 0) + 1
        if self.args.refuse_with:
            say("REFUSED")
            error(dbus.exceptions.DBusException("screen casts are not allowed", name=self.args.refuse_with))
            return
        if self.calls["create"] <= self.args.fail_sessions:
            # As xdg-desktop-portal while GNOME's back end, started again by the bus, is not serving yet.
            say("FAILED SESSION")
            error(dbus.exceptions.DBusException(
                "No such interface “org.freedesktop.impl.portal.ScreenCast” on object at path "
                "/org/freedesktop/portal/desktop", name="org.freedesktop.DBus.Error.UnknownMethod"))
            return
        reply(self._create_session(options, sender))

    def _create_session(self, options, sender):
        if self._cancelled("session"):
            return self._answer(sender, options, 1, {})
        path = self._session(sender, options)
        return self._answer(sender, options, 0, {"session_handle": dbus.String(path)})

    @dbus.service.method(SCREENCAST, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectSources(self, session, options, sender=None):
        if str(session) in self.remote_sessions and "persist_mode" in options:
            # As the real portal: a remote-desktop session keeps its choice through SelectDevices.
            raise dbus.exceptions.DBusException("Remote desktop sessions cannot persist",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        if "persist_mode" in options and self.args.screencast_version < 4:
            raise dbus.exceptions.DBusException("persist_mode needs ScreenCast version 4",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        self._refuse_token(options)
        say("SELECT types=%s cursor_mode=%s persist_mode=%s restore_token=%s" % (
            int(options.get("types", 0)), int(options.get("cursor_mode", 0)), int(options.get("persist_mode", 0)),
            str(options.get("restore_token", ""))))
        if str(session) not in self.remote_sessions:
            self.persist[str(session)] = int(options.get("persist_mode", 0))
            self.token_in[str(session)] = str(options.get("restore_token", ""))
        if self._cancelled("sources"):
            return self._answer(sender, options, 1, {})
        return self._answer(sender, options, 0, {})

    @dbus.service.method(SCREENCAST, in_signature="osa{sv}", out_signature="o", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def Start(self, session, parent, options, sender=None, reply=None, error=None):
        self._busy("start")
        if self._unanswered("start", reply):
            return
        try:
            reply(self._start(session, parent, options, sender))
        except dbus.exceptions.DBusException as failure:
            error(failure)

    def _start(self, session, parent, options, sender):
        dialog = self._dialog(session, "stand-in-choice")
        say("START" + self._detail(parent, dialog))
        if str(session) in self.remote_sessions:
            raise dbus.exceptions.DBusException("a remote-desktop session is started by RemoteDesktop.Start",
                                                name="org.freedesktop.DBus.Error.AccessDenied")
        if self.args.start_response != 0:
            return self._answer(sender, options, self.args.start_response, {}, dialog)
        if self._cancelled("start"):
            return self._answer(sender, options, 1, {}, dialog)
        results = self._started()
        if self.persist.get(str(session), 0) and not (self.args.forget_choice and dialog):
            results["restore_token"] = dbus.String("stand-in-choice")
        return self._answer(sender, options, 0, results, dialog, busy="response")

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
    parser.add_argument("--screencast-version", type=int, default=4)
    parser.add_argument("--remote-desktop-version", type=int, default=2)
    parser.add_argument("--source-types", type=int, default=3)
    # 1 hidden, 2 drawn in, 4 beside the pictures: GNOME offers all three, sway the first two.
    parser.add_argument("--cursor-modes", type=int, default=7)
    parser.add_argument("--cancel-at", choices=("session", "devices", "sources", "start"))
    parser.add_argument("--cancel-from", type=int, default=1)
    parser.add_argument("--refuse-tokens", action="store_true")
    parser.add_argument("--forget-choice", action="store_true")
    parser.add_argument("--dialog-ms", type=int, default=20)
    parser.add_argument("--hold-dialog", action="store_true")
    parser.add_argument("--unanswered", choices=("session", "start"))
    parser.add_argument("--busy-at", choices=("session", "start", "response"))
    parser.add_argument("--busy-ms", type=int, default=8000)
    parser.add_argument("--detail", action="store_true")
    parser.add_argument("--fail-sessions", type=int, default=0)
    parser.add_argument("--refuse-with")
    parser.add_argument("--refuse-token-with")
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
