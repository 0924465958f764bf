#!/usr/bin/python3
"""The reference consumer of a desktop's screen cast, on a ScreenCast portal session of its own:
asks the portal for a monitor or a window (the desktop's dialog, answered by someone else), then runs

  gst-launch-1.0 -e pipewiresrc fd=<remote> path=<node> ! videoconvert
    ! x264enc speed-preset=ultrafast tune=zerolatency ! video/x-h264,stream-format=byte-stream
    ! filesink location=OUT

while the session lives, until SIGTERM (then the pipeline is ended with an end of stream, so the file
is complete). Prints "STARTED <node>" once the pipeline runs; exits 1 with a line when the portal
refuses.

  portal_reference.py OUT [--cursor-mode 1|2|4]   (1 hidden, the default; 2 drawn in; 4 beside)
"""
import argparse
import os
import signal
import subprocess
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"


class Session:
    def __init__(self, bus):
        self.bus = bus
        self.cast = dbus.Interface(bus.get_object(PORTAL, PATH), "org.freedesktop.portal.ScreenCast")
        self.sender = bus.get_unique_name()[1:].replace(".", "_")
        self.tokens = 0

    def request(self, method, *args, options=None):
        """Calls a method answered by a Request's Response; its results, or exits on a refusal."""
        self.tokens += 1
        token = "lumaref%d" % self.tokens
        path = "%s/request/%s/%s" % (PATH, self.sender, token)
        answer = {}
        loop = GLib.MainLoop()

        def responded(code, results):
            answer.update(code=int(code), results=results)
            loop.quit()

        match = self.bus.add_signal_receiver(responded, "Response", "org.freedesktop.portal.Request", path=path)
        opts = dict(options or {})
        opts["handle_token"] = token
        getattr(self.cast, method)(*args, opts)
        GLib.timeout_add_seconds(300, loop.quit)
        loop.run()
        match.remove()
        if answer.get("code") != 0:
            print("the portal refused %s (%s)" % (method, answer.get("code", "no answer")), flush=True)
            sys.exit(1)
        return answer["results"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--cursor-mode", type=int, default=1)
    args = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    session = Session(dbus.SessionBus())
    handle = session.request("CreateSession", options={"session_handle_token": "lumaref"})["session_handle"]
    # The share's own source types: GNOME's dialog then shows the pages the rig's person answers.
    session.request("SelectSources", dbus.ObjectPath(handle),
                    options={"types": dbus.UInt32(3), "multiple": False, "cursor_mode": dbus.UInt32(args.cursor_mode)})
    streams = session.request("Start", dbus.ObjectPath(handle), "")["streams"]
    node = int(streams[0][0])
    fd = session.cast.OpenPipeWireRemote(dbus.ObjectPath(handle), {}).take()
    os.set_inheritable(fd, True)
    pipeline = subprocess.Popen(
        ["gst-launch-1.0", "-e", "-q", "pipewiresrc", "fd=%d" % fd, "path=%d" % node, "!", "videoconvert", "!",
         "x264enc", "speed-preset=ultrafast", "tune=zerolatency", "!", "video/x-h264,stream-format=byte-stream", "!",
         "filesink", "location=" + args.out],
        pass_fds=(fd,))
    os.close(fd)
    print("STARTED %d" % node, flush=True)
    # The session ends with this process's bus connection: it waits for the pipeline.
    signal.signal(signal.SIGTERM, lambda *_: pipeline.send_signal(signal.SIGINT))
    while pipeline.poll() is None:
        try:
            pipeline.wait()
        except InterruptedError:
            pass
    sys.exit(pipeline.returncode)


if __name__ == "__main__":
    main()
