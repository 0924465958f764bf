#!/usr/bin/python3
"""Plays the person at GNOME's "Screen Share" dialog (xdg-desktop-portal-gnome) in the test desktop of
rig.sh: sees the screen through mutter's own ScreenCast API and clicks through its RemoteDesktop API
(the dialog takes no keyboard input there), on the private session bus. The dialog and its buttons
are found in the picture (dialog_picture.py), never at fixed places.

  dialog.py shot FILE           a picture of the screen (PNG)
  dialog.py wait                waits for the dialog (prints "watching" once it sees the screen,
                                "dialog shown" as soon as the dialog shows)
  dialog.py share [--window TITLE] [--monitor N] [--allow-control] [--forget]
                                waits for the dialog, chooses the first monitor (the Nth, from 0, with
                                --monitor; or, on the "Single Window" page, the window of that
                                title), sets "Allow remote
                                interaction" (off unless --allow-control) when the dialog has it,
                                unticks "Remember this selection" with --forget (else leaves it
                                ticked, as the dialog opens), clicks "Share" and waits until the
                                dialog has gone
  dialog.py cancel              waits for the dialog, clicks "Cancel", waits until it has gone
  dialog.py gone                waits until no dialog shows (one that showed has gone)
  dialog.py watch FILE          adds a line to FILE for each dialog that shows, until ended; a mark
                                asked for in FILE.mark ("X Y RRGGBB N") is copied to FILE.marked
                                once a picture looked at since shows that colour there: the count
                                then holds every picture before it (the watcher lags behind the
                                screen on a busy machine, seconds at times)
  dialog.py sees X Y RRGGBB     waits until the screen shows that colour (within 40 per channel) at
                                that point: the desktop has drawn a paint (and sent it to every cast)
  dialog.py point X Y           moves the pointer there (the desktop's own pointer, which X clients'
                                XTest motion does not move) and leaves it there

Options: --seconds N (how long to wait for the dialog and for each of its answers, 60), --shots
PREFIX (pictures PREFIX-<step>.png of each step, for a person to look at). Prints one line per step;
exits 1 when a step does not happen within the deadline.
"""
import argparse
import os
import signal
import sys
import time

import dbus
import gi
from dbus.mainloop.glib import DBusGMainLoop

gi.require_version("Gst", "1.0")
from gi.repository import GLib, Gst  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialog_picture  # noqa: E402
import numpy as np  # noqa: E402

MUTTER_RD = "org.gnome.Mutter.RemoteDesktop"
MUTTER_SC = "org.gnome.Mutter.ScreenCast"
BTN_LEFT = 0x110


def pump(condition, seconds):
    """Runs the main context until condition() holds or the deadline passes; returns the last value."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        context.iteration(False) or time.sleep(0.02)


class Desk:
    """mutter's remote-desktop session with a screen cast of the monitor linked to it: the pictures
    come from the cast, the pointer moves in the cast's coordinates."""

    def __init__(self, bus):
        rd = dbus.Interface(bus.get_object(MUTTER_RD, "/org/gnome/Mutter/RemoteDesktop"), MUTTER_RD)
        rd_path = rd.CreateSession()
        rd_object = bus.get_object(MUTTER_RD, rd_path)
        self.rd = dbus.Interface(rd_object, MUTTER_RD + ".Session")
        session_id = rd_object.Get(MUTTER_RD + ".Session", "SessionId", dbus_interface=dbus.PROPERTIES_IFACE)
        sc = dbus.Interface(bus.get_object(MUTTER_SC, "/org/gnome/Mutter/ScreenCast"), MUTTER_SC)
        sc_path = sc.CreateSession({"remote-desktop-session-id": session_id})
        sc_session = dbus.Interface(bus.get_object(MUTTER_SC, sc_path), MUTTER_SC + ".Session")
        # The monitor without the pointer: the picture shows only what the desktop draws.
        self.stream = sc_session.RecordMonitor("", {"cursor-mode": dbus.UInt32(0)})
        node = {}
        bus.add_signal_receiver(lambda n: node.setdefault("id", int(n)), "PipeWireStreamAdded",
                                MUTTER_SC + ".Stream", path=self.stream)
        self.rd.Start()
        if not pump(lambda: "id" in node, 30):
            raise SystemExit("dialog.py: mutter's screen cast gave no PipeWire stream")
        Gst.init(None)
        self.pipeline = Gst.parse_launch(
            "pipewiresrc path=%d always-copy=true do-timestamp=true ! videoconvert ! video/x-raw,format=RGB ! "
            "appsink name=sink max-buffers=1 drop=true sync=false" % node["id"])
        self.sink = self.pipeline.get_by_name("sink")
        self.pipeline.set_state(Gst.State.PLAYING)
        self.frame = None

    def picture(self, seconds=10):
        """The screen's latest picture as (width, height, RGB bytes); waits for the first one. The
        cast sends a picture only when the screen changed: self.fresh tells whether this one is new."""
        self.fresh = False

        def latest():
            sample = self.sink.emit("try-pull-sample", 0)
            if sample is not None:
                caps = sample.get_caps().get_structure(0)
                buffer = sample.get_buffer()
                self.frame = (caps.get_value("width"), caps.get_value("height"),
                              buffer.extract_dup(0, buffer.get_size()))
                self.fresh = True
            return self.frame
        if latest() is None and pump(latest, seconds) is None:
            raise SystemExit("dialog.py: no picture of the screen")
        return self.frame

    def click(self, x, y):
        """A left click there; then the pointer rests in the bottom-right corner (no hot corner
        there), so that nothing the picture is read for shows the pointer's hover shade."""
        self.rd.NotifyPointerMotionAbsolute(self.stream, float(x), float(y))
        time.sleep(0.05)
        self.rd.NotifyPointerButton(BTN_LEFT, True)
        time.sleep(0.05)
        self.rd.NotifyPointerButton(BTN_LEFT, False)
        time.sleep(0.05)
        width, height, _ = self.frame
        self.rd.NotifyPointerMotionAbsolute(self.stream, float(width - 1), float(height - 1))

    def point(self, x, y):
        self.rd.NotifyPointerMotionAbsolute(self.stream, float(x), float(y))

    def close(self):
        self.pipeline.set_state(Gst.State.NULL)
        self.rd.Stop()


def save_png(frame, path):
    width, height, data = frame
    Gst.init(None)
    pipeline = Gst.parse_launch("appsrc name=src ! videoconvert ! pngenc ! filesink name=file")
    pipeline.get_by_name("file").set_property("location", path)
    src = pipeline.get_by_name("src")
    src.set_property("caps", Gst.Caps.from_string("video/x-raw,format=RGB,width=%d,height=%d,framerate=0/1"
                                                  % (width, height)))
    pipeline.set_state(Gst.State.PLAYING)
    src.emit("push-buffer", Gst.Buffer.new_wrapped(data))
    src.emit("end-of-stream")
    message = pipeline.get_bus().timed_pop_filtered(10 * Gst.SECOND, Gst.MessageType.EOS | Gst.MessageType.ERROR)
    pipeline.set_state(Gst.State.NULL)
    if message is None or message.type != Gst.MessageType.EOS:
        raise SystemExit("dialog.py: the picture could not be written to %s" % path)


class Person:
    """Answers the dialog as a person would, looking at the screen after each click."""

    def __init__(self, desk, seconds, shots):
        self.desk = desk
        self.seconds = seconds
        self.shots = shots

    def look(self):
        """The dialog in the screen's latest picture (looked at again only when the picture is new)."""
        width, height, data = self.desk.picture()
        if self.desk.fresh or not hasattr(self, "seen"):
            frame = np.frombuffer(data, np.uint8).reshape(height, -1)[:, :width * 3].reshape(height, width, 3)
            self.seen = dialog_picture.find(frame)
        return self.seen

    def until(self, what, condition):
        """The first dialog (or None) for which condition holds, within the deadline."""
        deadline = time.monotonic() + self.seconds
        while True:
            dialog = self.look()
            if condition(dialog):
                return dialog
            if time.monotonic() > deadline:
                self.shot("timeout")
                raise SystemExit("dialog.py: %s did not happen within %d s" % (what, self.seconds))
            pump(lambda: False, 0.1)

    def shot(self, step):
        if self.shots and self.desk.frame:
            save_png(self.desk.frame, "%s-%s.png" % (self.shots, step))

    def click(self, rect, step):
        x, y = dialog_picture.centre(rect)
        print("click %s at %d %d" % (step, x, y), flush=True)
        self.desk.click(x, y)

    def act(self, step, target, condition):
        """Clicks the target (found in the latest picture) until the condition holds, as a person
        clicks again when nothing happened: a dialog that had just moved (to its parent window) or
        was not yet taking input let a click go by. Again only after 5 s without an effect, so that
        a switch is not toggled back while the picture catches up. A target the dialog does not
        show yet is looked for in each new picture until the deadline: on a busy machine the
        dialog fills its list of windows a while after it shows."""
        deadline = time.monotonic() + self.seconds
        clicked = None
        while True:
            dialog = self.look()
            if condition(dialog):
                return dialog
            now = time.monotonic()
            if now > deadline:
                self.shot("timeout")
                if clicked is None:
                    raise SystemExit("dialog.py: no %s in the dialog within %d s" % (step, self.seconds))
                raise SystemExit("dialog.py: %s had no effect within %d s" % (step, self.seconds))
            if dialog is not None and (clicked is None or now - clicked > 5):
                rect = target(dialog)
                if rect is not None:
                    self.click(rect, step)
                    clicked = now
            pump(lambda: False, 0.1)

    def appears(self):
        self.look()
        print("watching", flush=True)
        dialog = self.until("the dialog", lambda d: d is not None)
        print("dialog shown", flush=True)
        self.shot("shown")
        return dialog

    def share(self, title, allow_control, monitor=0, forget=False):
        dialog = self.appears()
        if title is not None:
            dialog = self.act("Single Window", lambda d: d.page(0), lambda d: d and d.open_page() == 0 and d.sources)
            self.shot("windows")
            dialog = self.act("window %r" % title, lambda d: dialog_picture.row_titled(d, title),
                              lambda d: d and d.share_enabled())
        else:
            dialog = self.act("Entire Screen", lambda d: d.page(1), lambda d: d and d.open_page() == 1 and d.sources)
            dialog = self.act("monitor %d" % monitor, lambda d: d.sources[monitor] if len(d.sources) > monitor else None,
                              lambda d: d and d.share_enabled())
        if dialog.control is not None:
            print("remote interaction offered, %s" % ("on" if dialog.control_on() else "off"), flush=True)
            dialog = self.act("Allow remote interaction", lambda d: d.switch_point() if d.control else None,
                              lambda d: d and d.control_on() == allow_control)
        if forget:
            # Ticked as the dialog opens: seen so first, so that a box not drawn yet is not taken for
            # one unticked.
            self.until("\"Remember this selection\" ticked", lambda d: d and d.remember_box())
            dialog = self.act("Remember this selection", lambda d: d.remember_box(),
                              lambda d: d and d.remember_box() is None)
            print("remember unticked", flush=True)
        self.shot("chosen")
        self.act("Share", lambda d: d.share, lambda d: d is None)
        print("dialog gone", flush=True)

    def cancel(self):
        self.appears()
        self.act("Cancel", lambda d: d.cancel, lambda d: d is None)
        print("dialog gone", flush=True)

    def gone(self):
        self.until("the dialog's end", lambda d: d is None)
        print("no dialog", flush=True)

    def shows(self, x, y, colour):
        """The latest picture shows that colour (within 40 per channel) at that point."""
        want = [int(colour[i:i + 2], 16) for i in (0, 2, 4)]
        width, height, data = self.desk.frame
        at = y * (len(data) // height) + x * 3  # rows may be padded
        return all(abs(data[at + i] - want[i]) <= 40 for i in range(3))

    def sees(self, x, y, colour):
        self.until("%s at %d %d" % (colour, x, y), lambda _: self.shows(x, y, colour))
        print("seen %s at %d %d" % (colour, x, y), flush=True)

    def watch(self, path):
        """Counts the dialogs that show; the file is made once the first picture has been looked at."""
        self.look()
        open(path, "w").close()
        shown = False
        while True:
            dialog = self.look()
            if dialog is not None and not shown:
                with open(path, "a") as out:
                    out.write("dialog\n")
                self.shot("watch-%d" % sum(1 for _ in open(path)))
            shown = dialog is not None
            self.answer_mark(path)
            pump(lambda: False, 0.2)

    def answer_mark(self, path):
        """Copies the mark asked for in PATH.mark to PATH.marked once it shows."""
        try:
            with open(path + ".mark") as asked:
                mark = asked.read().strip()
        except FileNotFoundError:
            return
        try:
            with open(path + ".marked") as answered:
                if answered.read().strip() == mark:
                    return
        except FileNotFoundError:
            pass
        parts = mark.split()
        if len(parts) == 4 and self.shows(int(parts[0]), int(parts[1]), parts[2]):
            with open(path + ".marked", "w") as answered:
                answered.write(mark + "\n")


def main(argv):
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("action", choices=["shot", "wait", "share", "cancel", "gone", "watch", "sees", "point"])
    parser.add_argument("file", nargs="?")
    parser.add_argument("more", nargs="*")
    parser.add_argument("--window")
    parser.add_argument("--monitor", type=int, default=0)
    parser.add_argument("--allow-control", action="store_true")
    parser.add_argument("--forget", action="store_true")
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--shots")
    args = parser.parse_args(argv[1:])
    # Ended (the rig closing): at once, without a word to a desktop that may be ending too; mutter
    # ends the sessions of a client that left the bus.
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    DBusGMainLoop(set_as_default=True)
    desk = Desk(dbus.SessionBus())
    person = Person(desk, args.seconds, args.shots)
    try:
        if args.action == "shot":
            save_png(desk.picture(), args.file)
        elif args.action == "wait":
            person.appears()
        elif args.action == "share":
            person.share(args.window, args.allow_control, args.monitor, args.forget)
        elif args.action == "cancel":
            person.cancel()
        elif args.action == "gone":
            person.gone()
        elif args.action == "watch":
            person.watch(args.file)
        elif args.action == "sees":
            person.sees(int(args.file), int(args.more[0]), args.more[1])
        elif args.action == "point":
            desk.picture()  # the motion is placed on this cast's monitor: once it streams
            desk.point(int(args.file), int(args.more[0]))
    finally:
        desk.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
