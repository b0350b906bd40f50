#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
"""The whole screen of a headless KWin (1920 x 1080 from 0,0) as a PPM file, through its
screenshot interface (org.kde.KWin.ScreenShot2.CaptureArea): KWin writes the raw image into a
pipe and answers with its size once it is written. A reader of its own drains the pipe, so KWin
never waits on it.
  kwin_screenshot.py FILE WIDTH HEIGHT"""

import os
import subprocess
import sys

from gi.repository import Gio, GLib


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    raw = path + ".raw"
    read_end, write_end = os.pipe()
    with open(raw, "wb") as sink:
        reader = subprocess.Popen(["cat"], stdin=read_end, stdout=sink)
    os.close(read_end)
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    options = {"native-resolution": GLib.Variant("b", True), "include-cursor": GLib.Variant("b", False)}
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
            GLib.Variant("(iiuua{sv}h)", (0, 0, width, height, options, index)), None, 0, 20000, fds, None)
    finally:
        for fd in fds.steal_fds():
            os.close(fd)
        reader.wait()
    info = reply.unpack()[0]
    with open(raw, "rb") as source:
        data = source.read()
    os.unlink(raw)
    w, h, stride = info["width"], info["height"], info["stride"]
    if len(data) < stride * h:
        raise SystemExit("KWin sent %d bytes for %dx%d" % (len(data), w, h))
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (w, h))
        for y in range(h):
            row = data[y * stride:y * stride + w * 4]
            pixels = bytearray(w * 3)
            # 32-bit pixels, blue green red alpha in memory; the screen is opaque.
            pixels[0::3], pixels[1::3], pixels[2::3] = row[2::4], row[1::4], row[0::4]
            out.write(pixels)


if __name__ == "__main__":
    main()
