#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Where the real program's help viewer opens, under a window manager (openbox, with a panel's
# strip at the bottom that the available area leaves out) or on a bare X server ($2: openbox or
# bare): wholly inside the available area, frame included, centred over the main window where it
# fits and stopped at the area's edges where it does not; closed with Esc, it opens again where it
# was, the size it was. F1 and the Help icon both open it.
app=$1 mode=$2
source "$(dirname "$0")/lib.sh"

SW=1280 SH=1024 W=704 H=529 PANEL=40
start_xvfb "${SW}x${SH}"

AREA_H=$SH
if [[ $mode == openbox ]]; then
  cat >"$E2E_TMP/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$PANEL</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF
  openbox --sm-disable --config-file "$E2E_TMP/rc.xml" >"$E2E_TMP/wm.log" 2>&1 &
  stop_at_exit $!
  AREA_H=$((SH - PANEL))
  for _ in $(seq 100); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $SW, $AREA_H" && break
    sleep 0.05
  done
  workarea=$(xprop -root _NET_WORKAREA)
  grep -q "= 0, 0, $SW, $AREA_H" <<<"$workarea" || fail "openbox's work area is not the screen less the strip: $workarea"
elif [[ $mode != bare ]]; then
  fail "mode $mode: openbox or bare"
fi

# Space-separated forms of lib.sh's window geometry, for `read`.
corner_xy() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}'; }
size_wh() { xwininfo -id "$1" | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w, h}'; }
# Frame extents "left right top bottom"; none on a bare server.
frame_lrtb() {
  local e
  e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  echo "${e:-0 0 0 0}"
}
clamp() { local v=$1 lo=$2 hi=$3; ((v < lo)) && v=$lo; ((v > hi)) && v=$hi; echo "$v"; }

# Waits until window $1 is active (openbox gives new windows the focus; a bare server has no
# active window to wait for).
wait_active() {
  [[ $mode == openbox ]] || return 0
  for _ in $(seq 100); do
    [[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$1")"* ]] && return 0
    sleep 0.05
  done
  fail "the window manager did not activate window $1"
}

# The outer rectangle "left top width height" of window $1 once it has stood still for 0.3 s
# (the viewer places itself again once the window manager has framed it).
outer() {
  local previous="" now l r t b x y w h
  for _ in $(seq 60); do
    read -r l r t b <<<"$(frame_lrtb "$1")"
    read -r x y <<<"$(corner_xy "$1")"
    read -r w h <<<"$(size_wh "$1")"
    now="$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
    [[ $now == "$previous" ]] && break
    previous=$now
    sleep 0.3
  done
  echo "$now"
}

# Checks the viewer's outer rectangle: inside the area, and where centring over the main window
# at ($1, $2), stopped at the area's edges, puts it. Leaves the rectangle in PLACED.
check_placement() {
  local vx vy vw vh want_x want_y try
  # The viewer places itself again once the window manager has framed it, which a loaded machine
  # may take longer than one still spell to do: a place that is not yet the right one is looked
  # at again for a while.
  for try in $(seq 10); do
    read -r vx vy vw vh <<<"$(outer "$viewer")"
    want_x=$(clamp $(($1 + (W - vw) / 2)) 0 $((SW - vw)))
    want_y=$(clamp $(($2 + (H - vh) / 2)) 0 $((AREA_H - vh)))
    [[ "$vx $vy" == "$want_x $want_y" ]] && break
    sleep 0.3
  done
  ((vx >= 0 && vy >= 0 && vx + vw <= SW && vy + vh <= AREA_H)) ||
    fail "$3: the viewer ${vw}x${vh} at $vx,$vy is not wholly inside the area ${SW}x${AREA_H}"
  ((vw >= 880 && vh >= 600)) || fail "$3: the viewer shrank to ${vw}x${vh} on a screen it fits"
  [[ "$vx $vy" == "$want_x $want_y" ]] ||
    fail "$3: the viewer ${vw}x${vh} is at $vx,$vy, not at $want_x,$want_y over the main window at $1,$2"
  PLACED="$vx $vy $vw $vh"
  echo "$3: main window at $1,$2, viewer ${vw}x${vh} at $vx,$vy"
}

# The main window's top left, once placed and drawn.
main_window() {
  win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"
  wait_active "$win"
  local w h
  read -r MX MY w h <<<"$(outer "$win")" # once it stands still
  [[ "$w $h" == "$W $H" ]] || fail "main window ${w}x${h}"
}

# The windows shown, by name, for a failure's message.
shown_windows() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do printf '"%s" ' "$(xdotool getwindowname "$w" 2>/dev/null)"; done
}

open_viewer() {
  viewer=$(find_window '^Aide de Qorvane$') || fail "$1 opened no viewer; windows shown: $(shown_windows)"
  wait_active "$viewer"
}

close_viewer() {
  xdotool key Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Aide de Qorvane$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "Esc did not close the viewer"
}

quit_program() {
  xdotool mousemove --sync $((MX + 300)) $((MY + 20)) click 3
  find_window '^Confirmation$' >/dev/null || fail "no Quit question after a right-click"
  xdotool key Return
  expect_program_ends "after Quit"
}

# 1. The main window where the program puts it: the viewer centred over it.
start_program "$app"
main_window
xdotool mousemove --sync $((MX + 494)) $((MY + 93)) click 1 # the Help icon
open_viewer "the Help icon"
check_placement "$MX" "$MY" "over the main window"
first=$PLACED
close_viewer
# Opened again (F1 this time), where and as large as it was.
xdotool mousemove --sync $((MX + 300)) $((MY + 20))
wait_active "$win"
xdotool key F1
open_viewer "F1"
again=$(outer "$viewer")
[[ $again == "$first" ]] || fail "opened again at $again, not where it was closed: $first"
close_viewer
quit_program

# 2. The main window dragged into the bottom-right corner: the viewer stops at the area's edges.
start_program "$app"
main_window
xdotool mousemove --sync $((MX + 360)) $((MY + 20))
xdotool mousedown 1
for i in 1 2 3 4; do
  xdotool mousemove --sync $((MX + 360 + (SW - W - MX) * i / 4)) $((MY + 20 + (AREA_H - H - MY) * i / 4))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
read -r MX MY <<<"$(corner_xy "$win")"
((MX + W > SW - 20 && MY + H > AREA_H - 20)) || fail "the main window was not dragged into the corner: $MX,$MY"
xdotool key F1
open_viewer "F1 in the corner"
check_placement "$MX" "$MY" "main window in the corner"
close_viewer
quit_program
echo "e2e help viewer ($mode): ok"
