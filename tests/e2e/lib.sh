# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Shared by the end-to-end scripts: a private Xvfb display, screenshots, waiting.
set -euo pipefail

E2E_TMP=$(mktemp -d)
XVFB_PID=""
APP_PID=""
E2E_HELPERS=() # processes started beside the program, stopped at exit (stop_at_exit)

# Stops process $1 when the script ends, whether it is still running then or not. A stopped
# (SIGSTOP) process is woken first so that it can end.
stop_at_exit() { E2E_HELPERS+=("$1"); }

# Runs at exit under set -e: no command here may fail, or a passing script would end with 1.
e2e_cleanup() {
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
  local pid
  for pid in "${E2E_HELPERS[@]}"; do
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP" || true
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display it picks itself (so parallel tests never share one); exports DISPLAY.
start_xvfb() {
  local size=$1 n
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    n=$(cat "$E2E_TMP/display" 2>/dev/null || true)
    if [[ -n "$n" ]]; then
      export DISPLAY=":$n"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Starts the program $1 (with the arguments after it) in the background under a real French locale, set as a French desktop sets
# it (LANG, no LC_ALL); the locale is the one the tests generate under LOCPATH, so the C library
# writes decimal commas too. Its pid goes to APP_PID and its output to app.log.
start_program() {
  [[ -f "${LOCPATH:-}/fr_FR.UTF-8/LC_NUMERIC" ]] || fail "no generated fr_FR.UTF-8 locale under LOCPATH"
  LANG=fr_FR.UTF-8 LC_ALL= "$@" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
}

# Starts a session bus of the test's own (exported in DBUS_SESSION_BUS_ADDRESS) and the
# accessibility bus on it, as a desktop session that runs a screen reader has them; waits until
# the accessibility bus answers.
start_accessibility_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" >"$E2E_TMP/dbus.log" 2>&1 &
  stop_at_exit $!
  for _ in $(seq 100); do [[ -s "$E2E_TMP/bus" ]] && break; sleep 0.05; done
  [[ -s "$E2E_TMP/bus" ]] || fail "the session bus did not start: $(cat "$E2E_TMP/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
  stop_at_exit $!
  for _ in $(seq 100); do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.05
  done
}

# Prints the id of the visible window titled exactly $1, waiting up to 10 s.
find_window() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Waits up to 5 s until no visible window is titled $1 (a regular expression); fails, saying $2,
# when one still is.
await_window_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$2"
}

# Saves the screen region W×H+X+Y as PNG file $2.
grab_region() {
  import -window root -crop "$1" +repage "$2"
}

same_image() { [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" == "0" ]]; }

# Waits up to 5 s for the program started as APP_PID to end, and fails unless it ended with
# status 0. $1 says after what ("after Quit").
expect_program_ends() {
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end $1"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  [[ $status == 0 ]] || fail "the program ended with status $status $1"
}

# Reads the clipboard into file $1, retrying for up to 5 s: until it equals file $2 when given,
# else until it holds something. Fails (status 1) when it never does.
read_clipboard() {
  local out=$1 expected=${2:-}
  for _ in $(seq 50); do
    timeout 5 xclip -loops 1 -o -selection clipboard >"$out" 2>/dev/null || true
    if [[ -n $expected ]]; then cmp -s "$out" "$expected" && return 0; else [[ -s $out ]] && return 0; fi
    sleep 0.1
  done
  return 1
}

# Grabs the screen region W×H+X+Y into file $2 once two grabs 100 ms apart agree (up to 5 s), so
# a repaint still under way is never taken for the result.
grab_stable() {
  local previous="$E2E_TMP/previous-grab.png"
  grab_region "$1" "$previous"
  for _ in $(seq 50); do
    sleep 0.1
    grab_region "$1" "$2"
    same_image "$previous" "$2" && return 0
    cp "$2" "$previous"
  done
  return 1
}

# Waits up to 5 s until the region $1 looks (when $3 is "same") or no longer looks ("differs")
# like the picture $2.
wait_region() {
  local now="$E2E_TMP/wait-grab.png"
  for _ in $(seq 50); do
    grab_region "$1" "$now"
    if same_image "$2" "$now"; then [[ $3 == same ]] && return 0; else [[ $3 == differs ]] && return 0; fi
    sleep 0.1
  done
  return 1
}

# Where an X11 window stands, for the tests that place and drag windows.
# "X,Y" of window $1's top left on the screen, and its frame extents "l, r, t, b".
# Moves the pointer to ($1, $2); --sync would wait for ever for a move to where it already is.
pointer_to() {
  [[ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd,)" == "$1,$2" ]] ||
    xdotool mousemove --sync "$1" "$2"
}

position() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x "," y}'; }
size() { xwininfo -id "$1" | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w "x" h}'; }
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p'; }

# Waits up to 3 s for the command after $1 and $2 to print $1 ("X,Y"); fails, saying $2, unless
# it does. Each way of reading a window's place (X11, the compositor's log) goes through it.
await_position() {
  local want=$1 what=$2 at
  shift 2
  for _ in $(seq 60); do
    at=$("$@")
    [[ "$at" == "$want" ]] && return 0
    sleep 0.05
  done
  fail "$what: the window is at $at, not $want"
}

# Waits up to 3 s for window $1 to stand at $2 ("X,Y").
expect_position() { await_position "$2" "$3" position "$1"; }
