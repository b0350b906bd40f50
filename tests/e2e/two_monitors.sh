#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program on a desktop of two monitors side by side whose primary one is on the right
# (Xvfb's 3840 × 1080 screen split by xrandr): the window opens centred on the primary monitor,
# dragged by its surface it snaps to that monitor's edges and stays on it, and the question and the
# help viewer open over it, on that monitor.
app=$1
source "$(dirname "$0")/lib.sh"
command -v xrandr >/dev/null || fail "xrandr is missing (scripts/deps.sh installs x11-xserver-utils)"

SW=3840 SH=1080 W=704 H=529
start_xvfb "${SW}x${SH}"
# The star makes RIGHT the primary monitor. Xvfb runs with -noreset (lib.sh): otherwise it would
# reset, monitors gone, once xrandr, its last client, has left.
xrandr --setmonitor LEFT 1920/508x1080/286+0+0 screen >/dev/null || fail "xrandr could not make the left monitor"
xrandr --setmonitor '*RIGHT' 1920/508x1080/286+1920+0 none >/dev/null || fail "xrandr could not make the right monitor"
xrandr --listactivemonitors | grep -q '\*RIGHT' || fail "no primary right monitor: $(xrandr --listactivemonitors)"

start_program "$app"
win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"
PL=1920 PW=1920 # the primary monitor's left edge and width
X=$((PL + (PW - W) / 2)) Y=$(((SH - H) / 2))
expect_position "$win" "$X,$Y" "first position, centred on the primary monitor"
sleep 0.3 # the first frame

# The press point on the surface, in client coordinates: the gradient right of the wordmark.
PX=360 PY=20
# Drags the window by its surface so that, unsnapped, its top left would land on ($1, $2); checks
# it is at ($3, $4) once released.
drag_to() {
  local tx=$(($1 + PX)) ty=$(($2 + PY)) steps=4 i
  ((ty < 0)) && ty=0
  pointer_to $((X + PX)) $((Y + PY))
  xdotool mousedown 1
  for i in $(seq $steps); do
    pointer_to $((X + PX + (tx - X - PX) * i / steps)) $((Y + PY + (ty - Y - PY) * i / steps))
    sleep 0.05
  done
  expect_position "$win" "$3,$4" "$5, button held"
  xdotool mouseup 1
  expect_position "$win" "$3,$4" "$5, released"
  X=$3 Y=$4
}
R=$((PL + PW - W)) # the right-most place on the primary monitor
# want X, want Y, lands X, lands Y, what
while read -r wx wy lx ly what; do
  drag_to "$wx" "$wy" "$lx" "$ly" "$what"
done <<EOF_MOVES
$((PL + 300)) 300 $((PL + 300)) 300 free
$((PL + 10)) 300 $((PL + 10)) 300 10-px-from-the-primary-left-edge
$((PL + 9)) 300 $PL 300 9-px-from-the-primary-left-edge
$((PL - 400)) 300 $PL 300 past-the-primary-left-edge
$((R - 9)) 200 $R 200 9-px-from-the-primary-right-edge
EOF_MOVES

# Where E2E_SHOTS names a folder, the screen with each window is kept there.
shot() {
  [[ -n "${E2E_SHOTS:-}" ]] || return 0
  mkdir -p "$E2E_SHOTS" && import -window root "$E2E_SHOTS/two-monitors-$1.png"
}
# Copy's question, centred over the main window (no frame on a bare server); Esc closes it.
xdotool mousemove --sync $((X + 398)) $((Y + 93)) click 1
dialog=$(find_window '^Confirmation$') || fail "no confirmation dialog for Copy"
dsize=$(size "$dialog")
expect_position "$dialog" "$((X + (W - ${dsize%x*}) / 2)),$((Y + (H - ${dsize#*x}) / 2))" "the question"
shot question
xdotool key Escape
await_window_gone '^Confirmation$' "Esc did not close the question"
# The help viewer, wholly on the primary monitor. (With no window manager, no window is active
# once the question has closed: the viewer then has no window to open over, and is centred on the
# monitor.) Esc closes it.
xdotool mousemove --sync $((X + 494)) $((Y + 93)) click 1
viewer=$(find_window '^Aide de Qorvane$') || fail "no help viewer for the Help icon"
for _ in $(seq 60); do
  at=$(position "$viewer") vsize=$(size "$viewer")
  vx=${at%,*} vy=${at#*,} vw=${vsize%x*} vh=${vsize#*x}
  ((vx >= PL && vx + vw <= PL + PW && vy >= 0 && vy + vh <= SH)) && break
  sleep 0.05
done
((vx >= PL && vx + vw <= PL + PW && vy >= 0 && vy + vh <= SH)) ||
  fail "the help viewer $vsize at $at is not wholly on the primary monitor"
shot help
xdotool key Escape
await_window_gone '^Aide de Qorvane$' "Esc did not close the help viewer"
echo "e2e two monitors: ok"
