# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Shared by the GNOME end-to-end scripts (after lib.sh): GNOME's compositor, mutter, headless,
# with a 1920 × 1080 monitor and XWayland, on a private session bus with PipeWire for its screen
# cast. Input and screenshots go through the compositor's own interfaces (gnome_input.py), as a
# native Wayland client takes input from nothing else.

GNOME_PIDS=()
DESK_CHILD="" # the coprocess; bash clears DESK_PID once it has ended

gnome_cleanup() {
  set +e
  # Where E2E_SHOTS names a folder, the logs go there too.
  [[ -n "${E2E_SHOTS:-}" ]] && mkdir -p "$E2E_SHOTS" && cp "$E2E_TMP"/*.log "$E2E_SHOTS/" 2>/dev/null
  [[ -n "$DESK_CHILD" ]] && kill "$DESK_CHILD" 2>/dev/null
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  APP_PID=""
  # The compositor first, so that XWayland goes with it, and each gone before the next: a
  # compositor whose bus vanished while it was ending spins for ever. The bus last.
  local i pid
  for ((i = ${#GNOME_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${GNOME_PIDS[i]}
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  e2e_cleanup
}
trap gnome_cleanup EXIT

# Starts the session; exports XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS and WAYLAND_DISPLAY, and
# sets X11_DISPLAY and X11_AUTHORITY to XWayland's.
start_gnome() {
  local here n
  here=$(dirname "${BASH_SOURCE[0]}")
  for tool in mutter Xwayland dbus-daemon pipewire wireplumber xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
  done
  export XDG_RUNTIME_DIR="$E2E_TMP/run"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  export GSETTINGS_BACKEND=memory XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY

  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" >"$E2E_TMP/dbus.log" 2>&1 &
  GNOME_PIDS+=($!)
  for _ in $(seq 100); do [[ -s "$E2E_TMP/bus" ]] && break; sleep 0.05; done
  [[ -s "$E2E_TMP/bus" ]] || fail "the session bus did not start: $(cat "$E2E_TMP/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
  export DBUS_SESSION_BUS_ADDRESS

  # PipeWire, then its session manager once PipeWire listens: started too early, WirePlumber
  # gives up, and the screen cast then never links.
  pipewire >"$E2E_TMP/pipewire.log" 2>&1 &
  GNOME_PIDS+=($!)
  for _ in $(seq 100); do [[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]] && break; sleep 0.05; done
  [[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]] || fail "PipeWire did not start: $(cat "$E2E_TMP/pipewire.log")"
  wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 &
  GNOME_PIDS+=($!)
  WIREPLUMBER_AT=$((${#GNOME_PIDS[@]} - 1))

  # geometry: where the compositor puts and moves each window, the only witness for native ones.
  export WAYLAND_DISPLAY="wl-qorvane-$$"
  MUTTER_DEBUG=geometry mutter --wayland --headless --virtual-monitor 1920x1080 --wayland-display="$WAYLAND_DISPLAY" \
    >"$E2E_TMP/mutter.log" 2>&1 &
  GNOME_PIDS+=($!)
  for _ in $(seq 200); do
    n=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$E2E_TMP/mutter.log" | head -n 1)
    [[ -n "$n" && -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break
    kill -0 "${GNOME_PIDS[-1]}" 2>/dev/null || break
    sleep 0.05
  done
  [[ -n "$n" ]] || fail "mutter did not start: $(tail -n 20 "$E2E_TMP/mutter.log")"
  X11_DISPLAY=$n
  X11_AUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  for _ in $(seq 100); do
    DISPLAY=$X11_DISPLAY XAUTHORITY=$X11_AUTHORITY xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
  done

  # The screen cast's first moments are fragile while PipeWire is still settling: a session
  # manager that gave up, or a client that hangs there, is started again.
  local reply="" try status
  for try in 1 2 3; do
    if ! kill -0 "${GNOME_PIDS[WIREPLUMBER_AT]}" 2>/dev/null; then
      echo "WirePlumber had ended: $(cat "$E2E_TMP/wireplumber.log")" >>"$E2E_TMP/input.log"
      wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 &
      GNOME_PIDS[WIREPLUMBER_AT]=$!
      sleep 0.5
    fi
    coproc DESK { exec /usr/bin/python3 "$here/gnome_input.py" 2>>"$E2E_TMP/input.log"; }
    DESK_CHILD=$DESK_PID
    reply=""
    read -r -t 15 reply <&"${DESK[0]}" || true
    [[ $reply == ready ]] && return 0
    kill "$DESK_CHILD" 2>/dev/null
    status=0
    wait "$DESK_CHILD" 2>/dev/null || status=$?
    echo "attempt $try: '$reply', status $status" >>"$E2E_TMP/input.log"
    DESK_CHILD=""
    sleep 0.5
  done
  fail "the compositor's input and screen cast did not start: $(cat "$E2E_TMP/input.log")"
}

# Sends one command to the compositor (see gnome_input.py) and waits until it is done.
desk() {
  local reply=""
  echo "$*" >&"${DESK[1]}"
  read -r -t 40 reply <&"${DESK[0]}" || fail "the compositor did not answer '$*': $(cat "$E2E_TMP/input.log")"
  [[ $reply == ok ]] || fail "'$*': $reply"
}

# A left click at ($1, $2) on the screen.
desk_click() {
  desk to "$1" "$2"
  desk down 1
  desk up 1
}

# The compositor's screenshots, for screen_checks.sh.
take_shot() { desk shot "$1"; }
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

# Where the compositor last put a window of size $1 (WxH), as "X,Y", from its geometry log.
gnome_position() {
  sed -n "s/.*info->current is \([-0-9]*,[-0-9]*\) +${1/x/,} after constrain_partially_onscreen.*/\1/p" \
    "$E2E_TMP/mutter.log" | tail -n 1
}

# Waits up to 5 s until a window of size $1 has been placed, and prints its place.
gnome_wait_placed() {
  local at=""
  for _ in $(seq 100); do
    at=$(gnome_position "$1")
    [[ -n "$at" && "$at" != "0,0" ]] && break
    sleep 0.05
  done
  echo "$at"
}
