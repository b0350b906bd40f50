#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Installs the Debian packages that building, running and testing Qorvane need, and the packages
# named on its command line (what a benchmark needs beside them).
# Idempotent: asks apt only for what is missing. Run as root (or through sudo).
#   scripts/deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  clang-14 libclang-rt-14-dev
  # the house style: formatting and naming
  clang-format clang-tidy
  qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  # the help file: its compiler and the library that reads it
  fp-utils libchm-dev
  # fonts the windows are drawn with
  fonts-liberation2
  # end-to-end tests: a private X server, input, clipboard, screenshots
  xvfb xdotool xclip imagemagick x11-utils x11-xserver-utils libx11-dev libc-bin
  # real C-library locales (fr_FR, de_DE, de_CH, en_US), generated privately by the tests
  locales
  # end-to-end tests under a real window manager
  openbox fluxbox xfwm4
  # desktop entry and metainfo checks; the Debian package (dpkg-shlibdeps, dpkg-gencontrol,
  # dpkg-buildflags) and the checks a distribution runs on it (lintian, hardening-check from
  # devscripts, the manual page rendered by man-db)
  desktop-file-utils appstream dpkg-dev lintian devscripts man-db
  # every file's licence and copyright (REUSE)
  reuse
  # printing: a real queue whose paper is a PDF file, and the tools that read it back; the print
  # server's spool on a small file system of its own (unshare, mount), for a spool that fills up
  cups cups-ipp-utils printer-driver-cups-pdf poppler-utils util-linux mount
  # printing from the program: the printing system's client library, which says what became of a job
  libcups2-dev
  # end-to-end tests under GNOME's compositor, headless: XWayland, the Wayland platform plugin,
  # a session bus, PipeWire and GStreamer for its screen cast, Python to drive its D-Bus input
  mutter xwayland qt6-wayland qt6-qpa-plugins dbus-daemon
  pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
  gir1.2-gstreamer-1.0 gir1.2-gst-plugins-base-1.0 python3-gi
  # end-to-end tests under KDE Plasma's compositor and under sway, headless: the compositors, the
  # Breeze decoration, sway's background and screenshots, the input protocols' descriptions and
  # the Wayland client library our input client is built with (which the program links too:
  # it asks the compositor what it is), wayland-info to see what a compositor advertises
  kwin-wayland kwin-style-breeze sway swaybg grim plasma-wayland-protocols libwayland-dev libwayland-bin wayland-utils
  # assistive technology: the accessibility bus, a client of it, and gdbus to switch it on; a
  # screen reader, whose speech the tests take from a stand-in of their own
  at-spi2-core python3-pyatspi libglib2.0-bin orca
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if ((EUID != 0)); then sudo=(sudo); fi
echo "installing: ${missing[*]}" >&2
# Standard output stays the caller's (a benchmark may write its figures there).
"${sudo[@]}" apt-get update -q >&2
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
