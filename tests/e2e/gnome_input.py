#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
"""Input and screenshots for a headless GNOME compositor (mutter), through its own D-Bus
interfaces: a RemoteDesktop session for the pointer and the keyboard, tied to a ScreenCast of the
monitor, read with GStreamer, for screenshots and absolute pointer positions. A native Wayland
client accepts input from nothing else.

Reads one command a line on standard input and answers "ok" (or "error: ...") on standard
output once it is done, so a shell script can wait for each:
  to X Y          the pointer to (X, Y) on the screen
  by DX DY        the pointer moved by (DX, DY)
  down B / up B   button B (1 left, 3 right) pressed / released
  key K...        evdev key codes pressed in order, released in reverse (56 62: Alt+F4)
  shot FILE       the whole screen as a PPM file, the latest frame the compositor has sent
The session lasts as long as this program."""

import sys
import time

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

MUTTER_RD = "org.gnome.Mutter.RemoteDesktop"
MUTTER_SC = "org.gnome.Mutter.ScreenCast"
BUTTONS = {"1": 0x110, "3": 0x111}  # BTN_LEFT, BTN_RIGHT

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(service, path, interface, method, signature=None, args=()):
    parameters = GLib.Variant(signature, args) if signature else None
    return bus.call_sync(service, path, interface, method, parameters, None, 0, 10000, None).unpack()


def wait_for(condition, seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)
    return condition()


class ScreenReader:
    """Keeps reading the screen cast, so that the latest frame is at hand: the compositor sends a
    frame only when something on the screen changed."""

    def __init__(self, node):
        Gst.init(None)
        self.pipeline = Gst.parse_launch(
            "pipewiresrc path=%d always-copy=true ! videoconvert ! video/x-raw,format=RGB"
            " ! appsink name=sink max-buffers=1 drop=true sync=false" % node)
        self.sink = self.pipeline.get_by_name("sink")
        self.latest = None
        self.pipeline.set_state(Gst.State.PLAYING)

    def save(self, path):
        sample = self.sink.emit("try-pull-sample", 0)
        if sample:
            self.latest = sample
        # A frame still on its way (a repaint just asked for) is the newer one.
        sample = self.sink.emit("try-pull-sample", int((10 if self.latest is None else 0.15) * Gst.SECOND))
        if sample:
            self.latest = sample
        if self.latest is None:
            raise ValueError("the screen cast sent no frame")
        caps = self.latest.get_caps().get_structure(0)
        width, height = caps.get_value("width"), caps.get_value("height")
        buffer = self.latest.get_buffer()
        ok, mapped = buffer.map(Gst.MapFlags.READ)
        if not ok:
            raise ValueError("the frame cannot be read")
        try:
            stride = (width * 3 + 3) & ~3
            data = mapped.data
            with open(path, "wb") as out:
                out.write(b"P6\n%d %d\n255\n" % (width, height))
                for row in range(height):
                    out.write(data[row * stride:row * stride + width * 3])
        finally:
            buffer.unmap(mapped)

    def stop(self):
        self.pipeline.set_state(Gst.State.NULL)


def stage(what):
    """The stages reached, on standard error (the script's log), for when a start fails."""
    print("%.3f %s" % (time.monotonic(), what), file=sys.stderr, flush=True)


def main():
    stage("start")
    # The compositor publishes its interfaces a moment after its socket appears.
    deadline = time.monotonic() + 20
    while True:
        try:
            session = call(MUTTER_RD, "/org/gnome/Mutter/RemoteDesktop", MUTTER_RD, "CreateSession")[0]
            break
        except GLib.Error:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.1)
    stage("session")
    rd = MUTTER_RD + ".Session"
    session_id = call(MUTTER_RD, session, "org.freedesktop.DBus.Properties", "Get", "(ss)", (rd, "SessionId"))[0]
    cast = call(MUTTER_SC, "/org/gnome/Mutter/ScreenCast", MUTTER_SC, "CreateSession", "(a{sv})",
                ({"remote-desktop-session-id": GLib.Variant("s", session_id)},))[0]
    # The primary monitor, without the pointer drawn in.
    stream = call(MUTTER_SC, cast, MUTTER_SC + ".Session", "RecordMonitor", "(sa{sv})",
                  ("", {"cursor-mode": GLib.Variant("u", 0)}))[0]
    nodes = []
    bus.signal_subscribe(MUTTER_SC, MUTTER_SC + ".Stream", "PipeWireStreamAdded", stream, None, 0,
                         lambda *signal: nodes.append(signal[5].unpack()[0]))
    stage("cast")
    call(MUTTER_RD, session, rd, "Start")
    stage("started")
    if not wait_for(lambda: nodes, 10):
        raise SystemExit("error: the screen cast never started")
    # The virtual pointer and keyboard come into being with their first event, which no client
    # gets: spend a motion and a Shift on them, then give the clients time to take them.
    call(MUTTER_RD, session, rd, "NotifyPointerMotionAbsolute", "(sdd)", (stream, 1.0, 1.0))
    call(MUTTER_RD, session, rd, "NotifyKeyboardKeycode", "(ub)", (42, True))
    call(MUTTER_RD, session, rd, "NotifyKeyboardKeycode", "(ub)", (42, False))
    wait_for(lambda: False, 0.3)
    stage("warm")
    screen = ScreenReader(nodes[0])
    stage("reader")
    print("ready", flush=True)

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command, args = words[0], words[1:]
        try:
            if command == "to":
                call(MUTTER_RD, session, rd, "NotifyPointerMotionAbsolute", "(sdd)",
                     (stream, float(args[0]), float(args[1])))
            elif command == "by":
                call(MUTTER_RD, session, rd, "NotifyPointerMotionRelative", "(dd)", (float(args[0]), float(args[1])))
            elif command in ("down", "up"):
                call(MUTTER_RD, session, rd, "NotifyPointerButton", "(ib)", (BUTTONS[args[0]], command == "down"))
            elif command == "key":
                for code in args:
                    call(MUTTER_RD, session, rd, "NotifyKeyboardKeycode", "(ub)", (int(code), True))
                for code in reversed(args):
                    call(MUTTER_RD, session, rd, "NotifyKeyboardKeycode", "(ub)", (int(code), False))
            elif command == "shot":
                screen.save(args[0])
            else:
                raise ValueError("unknown command " + command)
            # Let the compositor's answers (and signals) in before the next command.
            wait_for(lambda: False, 0)
            print("ok", flush=True)
        except (GLib.Error, ValueError, IndexError, OSError) as failure:
            print("error: %s" % failure, flush=True)
    screen.stop()
    call(MUTTER_RD, session, rd, "Stop")


if __name__ == "__main__":
    main()
