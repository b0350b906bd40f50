#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Builds Qorvane and its Debian package, and prints the package's path. Install it with
# `apt-get install ./build/package/qorvane_*.deb`, remove it with `apt-get purge qorvane`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
rm -f build/package/qorvane_*.deb
cpack --config build/dev/CPackConfig.cmake -G DEB -B build/package >/dev/null
ls build/package/qorvane_*.deb
