#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program on GNOME's compositor as a Debian 12 user meets it: a Wayland session with
# XWayland, the Wayland plugin installed, no platform chosen. The program runs on xcb and is at
# home: centred at 608,275, rounded corners on screen, dragged by its surface it snaps onto the
# screen's edges within 9 px, the About window 150 px right of and 145 px below its corner, the
# question centred over it by its frame. Input goes through the compositor.
app=$1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/gnome.sh"

SW=1920 SH=1080 W=704 H=529
start_gnome
desk shot "$E2E_TMP/bare.ppm"

# Both displays are there, as in a GNOME session; the program is left to choose.
export DISPLAY=$X11_DISPLAY XAUTHORITY=$X11_AUTHORITY
unset QT_QPA_PLATFORM
start_program "$app"
win=$(find_window '^Qorvane 1\.0$') || fail "no X11 window titled Qorvane 1.0: the program did not run on xcb"

# Moves the pointer to ($1, $2) through the compositor and waits until XWayland has it there.
# Under load the compositor now and then drops a motion into an X11 window that is moving; the
# same absolute motion sent again is harmless.
pointer_to() {
  local try
  for try in 1 2 3 4 5; do
    desk to "$1" "$2"
    for _ in $(seq 20); do
      [[ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd,)" == "$1,$2" ]] && return 0
      sleep 0.02
    done
  done
  fail "the pointer did not reach $1,$2: $(xdotool getmouselocation)"
}
# Waits until the compositor has given window $1 the focus, so that keys go to it.
wait_active() {
  for _ in $(seq 100); do
    [[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$1")"* ]] && return 0
    sleep 0.02
  done
  fail "$2: the window never had the focus"
}
click_at() {
  pointer_to "$1" "$2"
  desk down "$3"
  desk up "$3"
}

X=$(((SW - W) / 2)) Y=$(((SH - H) / 2))
expect_position "$win" "$X,$Y" "first position"
[[ "$(size "$win")" == "${W}x${H}" ]] || fail "size $(size "$win")"

# The first complete frame, then the corners as the compositor shows them.
wait_first_frame "$X" "$Y"
keep_shot "$E2E_TMP/screen.ppm" xwayland-main.png
keep_shot "$E2E_TMP/bare.ppm" xwayland-bare.png
check_rounded_corners "$E2E_TMP/screen.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "through XWayland"

# Drags by the surface (the gradient right of the wordmark) so that, unsnapped, the top left would
# land on ($1, $2); checks it is at ($3, $4) with the button held and after the release.
PX=360 PY=20
drag_to() {
  local tx=$(($1 + PX)) ty=$(($2 + PY)) i steps=4
  ((tx < 0)) && tx=0
  ((ty < 0)) && ty=0
  ((tx > SW - 1)) && tx=$((SW - 1))
  ((ty > SH - 1)) && ty=$((SH - 1))
  pointer_to $((X + PX)) $((Y + PY))
  desk down 1
  for i in $(seq $steps); do
    pointer_to $((X + PX + (tx - X - PX) * i / steps)) $((Y + PY + (ty - Y - PY) * i / steps))
  done
  expect_position "$win" "$3,$4" "$5, button held"
  desk up 1
  expect_position "$win" "$3,$4" "$5, released"
  X=$3 Y=$4
}
R=$((SW - W)) B=$((SH - H))
while read -r wx wy lx ly what; do
  drag_to "$wx" "$wy" "$lx" "$ly" "$what"
done <<EOF
300 300 300 300 free
9 300 0 300 left-9
10 300 10 300 left-10
200 9 200 0 top-9
$((R - 9)) 200 $R 200 right-9
300 $((B - 10)) 300 $((B - 10)) bottom-10
$((SW)) $((SH)) $R $B past-bottom-right
400 250 400 250 back
EOF
# Once moved, the corners show the desktop again, not what stood there before.
shot_stable "$E2E_TMP/moved.ppm" || fail "the screen never settled after the drags"
keep_shot "$E2E_TMP/moved.ppm" xwayland-moved.png
check_rounded_corners "$E2E_TMP/moved.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "through XWayland, after a drag"

# Copy's question, centred over the main window by its outer size, the compositor's frame included.
click_at $((X + 398)) $((Y + 93)) 1
dialog=$(find_window '^Confirmation$') || fail "no confirmation dialog for Copy"
for _ in $(seq 60); do [[ -n "$(extents "$dialog")" ]] && break; sleep 0.05; done
read -r el er et eb <<<"$(extents "$dialog" | tr -d ,)"
[[ -n "$eb" ]] || fail "the compositor gave the dialog no frame extents"
dsize=$(size "$dialog")
outer_w=$((${dsize%x*} + el + er)) outer_h=$((${dsize#*x} + et + eb))
want="$((X + (W - outer_w) / 2)),$((Y + (H - outer_h) / 2))"
for _ in $(seq 60); do # centred again once its frame is known
  client=$(position "$dialog")
  left=$((${client%,*} - el)) top=$((${client#*,} - et))
  [[ "$left,$top" == "$want" ]] && break
  sleep 0.05
done
[[ "$left,$top" == "$want" ]] || fail "the question ${outer_w}x${outer_h} is at $left,$top (frame $el $er $et $eb), not centred at $want"
wait_active "$dialog" "the question"
desk key 1 # Esc: Non
await_window_gone '^Confirmation$' "Esc did not close the question"

# The About window.
click_at $((X + 542)) $((Y + 93)) 1
about=$(find_window '^ A propos$') || fail "no About window"
expect_position "$about" "$((X + 150)),$((Y + 145))" "About window"
[[ "$(extents "$about")" == "0, 0, 0, 0" || -z "$(extents "$about")" ]] || fail "the About window is decorated: $(extents "$about")"
click_at $((X + 150 + 200)) $((Y + 145 + 20)) 3
await_window_gone '^ A propos$' "a right-click did not close the About window"

# The help viewer (the Help icon), centred by its frame over the main window as on X11, with the
# focus; Esc closes it.
click_at $((X + 494)) $((Y + 93)) 1
viewer=$(find_window '^Aide de Qorvane$') || fail "no help viewer for the Help icon"
wait_active "$viewer" "the help viewer"
for _ in $(seq 60); do [[ -n "$(extents "$viewer")" ]] && break; sleep 0.05; done
read -r el er et eb <<<"$(extents "$viewer" | tr -d ,)"
[[ -n "$eb" ]] || fail "the compositor gave the help viewer no frame extents"
vsize=$(size "$viewer")
outer_w=$((${vsize%x*} + el + er)) outer_h=$((${vsize#*x} + et + eb))
for _ in $(seq 60); do # placed again once its frame is known
  client=$(position "$viewer")
  dx=$((${client%,*} - el - (X + (W - outer_w) / 2))) dy=$((${client#*,} - et - (Y + (H - outer_h) / 2)))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) && break
  sleep 0.05
done
echo "the help viewer: ${vsize} at $client, frame $el $er $et $eb, off the main window's centre by $dx,$dy"
((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) || fail "the help viewer is off its place over the main window by $dx,$dy"
# Kept for a look only: the cursor blinks in its search field, so no two screenshots need agree.
if [[ -n "${E2E_SHOTS:-}" ]]; then
  sleep 0.5
  take_shot "$E2E_TMP/help.ppm"
  keep_shot "$E2E_TMP/help.ppm" xwayland-help.png
fi
desk key 1 # Esc
await_window_gone '^Aide de Qorvane$' "Esc did not close the help viewer"

# Quit: a right-click on the surface, answered with Enter.
click_at $((X + 300)) $((Y + 20)) 3
quit=$(find_window '^Confirmation$') || fail "no Quit question after a right-click"
wait_active "$quit" "the Quit question"
desk key 28
expect_program_ends "after Quit"
echo "e2e GNOME through XWayland: ok"
