#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The X server going away under the running program: its own Xvfb, killed once the main window
# stands. The program ends with status 1 and says so in French, naming the display, and nothing
# else: not the toolkit's English line, no crash, no sanitizer report.
app=$1
source "$(dirname "$0")/lib.sh"

# Nothing but our X server to run on, and a runtime folder of its own, so that standard error
# holds only what the program says of the lost display.
unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XAUTHORITY
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# Under the sanitizers, the whole stack of each leak, so that fontconfig's own is known (lsan.supp).
[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

start_xvfb 1280x1024
display=$DISPLAY
start_program "$app"
find_window '^Qorvane 1\.0$' >/dev/null || fail "no window titled Qorvane 1.0: $(cat "$E2E_TMP/app.log")"

# Killed outright, as a server that crashes: it says nothing to its clients before it goes.
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""

# A sanitized build on a loaded machine takes a while to check for leaks before it ends.
for _ in $(seq 600); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program still runs 60 s after its X server was killed"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
((status == 1)) || fail "the program ended with status $status, not 1: $(cat "$E2E_TMP/app.log")"
expected="Qorvane s'arrête : la connexion au serveur X $display a été perdue."
[[ "$(cat "$E2E_TMP/app.log")" == "$expected" ]] ||
  fail "standard error holds '$(cat "$E2E_TMP/app.log")', not only '$expected'"
echo "e2e display lost: ok"
