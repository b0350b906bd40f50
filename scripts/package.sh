#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# Builds Qorvane's Debian package as a distribution would, and prints the package's path: the
# programs alone (no tests, no benchmarks) in a Release configuration of their own folder, with
# the hardening flags of dpkg-buildflags and the two it lacks on Debian 12. Install the package
# with `apt-get install ./PATH`, remove it with `apt-get purge qorvane`.
#
#   scripts/package.sh                  build/package/qorvane_VERSION_ARCH.deb, fonts embedded
#   scripts/package.sh --system-fonts   build/package/system-fonts/…, drawn with the installed
#                                       Liberation files (the package depends on fonts-liberation2)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd -P)
case "${1:-}" in
  "") variant=package-build system_fonts=OFF out=$top/build/package ;;
  --system-fonts) variant=package-build-system-fonts system_fonts=ON out=$top/build/package/system-fonts ;;
  *) echo "usage: $0 [--system-fonts]" >&2; exit 2 ;;
esac
build=$top/build/$variant

scripts/deps.sh >&2

# A build folder made for another tree (this one copied, or moved) names that tree in its cache,
# and CMake refuses it: such a folder is made anew.
cached() { sed -n "s/^$1:INTERNAL=//p" "$build/CMakeCache.txt"; }
if [[ -f $build/CMakeCache.txt ]] &&
  [[ "$(cached CMAKE_HOME_DIRECTORY)" != "$top" || "$(cached CMAKE_CACHEFILE_DIR)" != "$build" ]]; then
  echo "$build was configured for another tree: starting it again" >&2
  rm -rf "$build"
fi

# Every hardening feature Debian knows, bind-now included; the flags are given at each run, so
# a change of dpkg's defaults reaches an existing build folder too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
# Two protections Debian 12's dpkg-buildflags does not give, added here as the presets add them:
# stack clash protection (each page of a large frame touched in turn) and control-flow protection
# (ENDBR64 at every indirect branch target, calls and returns fit for a shadow stack).
protection="-fstack-clash-protection -fcf-protection"
# The linker marks a program fit for control-flow protection only when every object in it is
# marked, and the C library's start files (Scrt1.o, crti.o, crtn.o) are not: these marks are set
# for the whole program. They hold for what we compile; the start files' _start and _init lack the
# ENDBR64 landing pads, which matters only where the C library enforces indirect branch tracking,
# and Debian 12's, unmarked itself, enforces neither protection.
cet_marks="-Wl,-z,ibt -Wl,-z,shstk"
cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DQORVANE_TESTS=OFF -DQORVANE_BENCH=OFF -DQORVANE_FUZZ=OFF \
  -DQORVANE_SYSTEM_FONTS="$system_fonts" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $protection" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS) $cet_marks" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS) $cet_marks" >&2
grep -q -- '-D_FORTIFY_SOURCE=' "$build/CMakeCache.txt" ||
  { echo "the compiler flags from dpkg-buildflags carry no _FORTIFY_SOURCE" >&2; exit 1; }
jobs=$(nproc)
((jobs <= 8)) || jobs=8 # the machine is shared with other builds
cmake --build "$build" -j"$jobs" >&2

rm -f "$out"/qorvane_*.deb
cmake/debian/build-deb.sh "$build" "$out"
