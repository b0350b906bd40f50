#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program under a real window manager on Xvfb ($2: openbox, fluxbox or Xfce's xfwm4):
# the frameless window is mapped where the program puts it, dragged by its surface it snaps onto
# each screen edge within 9 px, stays at 10 px and never leaves the screen; the confirmation
# dialog, the About window and the help viewer open centred over the main window wherever it has
# been moved, the dialog and the viewer by their frame.
app=$1 wm=$2
source "$(dirname "$0")/lib.sh"

SW=1280 SH=1024 W=704 H=529
start_xvfb "${SW}x${SH}"
# Where E2E_SHOTS names a folder, the screen at each stage is kept there.
shot() {
  [[ -n "${E2E_SHOTS:-}" ]] || return 0
  mkdir -p "$E2E_SHOTS" && import -window root "$E2E_SHOTS/$wm-$1.png"
}

# Each with its built-in defaults but for the panel: none, so no strut and no task bar strip.
case $wm in
openbox)
  # An empty configuration of its own, not the user's (nothing at all would open its syntax error
  # box).
  printf '<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' >"$E2E_TMP/rc.xml"
  openbox --sm-disable --config-file "$E2E_TMP/rc.xml" >"$E2E_TMP/wm.log" 2>&1 &
  ;;
fluxbox)
  # Its resource file as fluxbox writes it (a tab after each colon), in a folder of its own, not
  # the user's; that folder made first, or fluxbox takes the run for a first one and writes its
  # defaults over the file.
  mkdir "$E2E_TMP/.fluxbox"
  # Its style's wallpaper left out: setting it would open a message window on a bare server.
  printf 'background: none\n' >"$E2E_TMP/fluxbox-overlay"
  printf 'session.configVersion:\t13\nsession.screen0.toolbar.visible:\tfalse\nsession.styleOverlay:\t%s\n' \
    "$E2E_TMP/fluxbox-overlay" >"$E2E_TMP/fluxbox-init"
  HOME=$E2E_TMP fluxbox -rc "$E2E_TMP/fluxbox-init" >"$E2E_TMP/wm.log" 2>&1 &
  ;;
xfwm4)
  # Xfce's, without its settings daemon (its built-in defaults) and without its compositor.
  xfwm4 --compositor=off --sm-client-disable >"$E2E_TMP/wm.log" 2>&1 &
  ;;
*) fail "window manager $wm: openbox, fluxbox or xfwm4" ;;
esac
stop_at_exit $!
# Up once it names itself and sets the work area; fluxbox first sets one without the strip of the
# panel it then hides.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $SW, $SH" && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "$wm did not start: $(cat "$E2E_TMP/wm.log")"
workarea=$(xprop -root _NET_WORKAREA)
grep -q "= 0, 0, $SW, $SH" <<<"$workarea" || fail "a strut takes part of the screen: $workarea"

start_program "$app"
win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"

# The window manager has taken it over (mapped in a frame), undecorated, centred, its size kept.
for _ in $(seq 200); do [[ -n "$(extents "$win")" ]] && break; sleep 0.05; done
[[ "$(extents "$win")" == "0, 0, 0, 0" ]] || fail "the window manager decorates the frameless window: $(extents "$win")"
expect_position "$win" "$(((SW - W) / 2)),$(((SH - H) / 2))" "first position"
[[ "$(size "$win")" == "${W}x${H}" ]] || fail "size $(size "$win")"
# The window manager has given it the focus: before that a press may go to the window manager.
# A window manager busy on a loaded machine may let a new window's focus go (xfwm4 did, now and
# then): after 5 s it is asked for, as a click on the window in a task bar would.
for i in $(seq 200); do
  [[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$win")"* ]] && break
  ((i == 100)) && xdotool windowactivate "$win" 2>/dev/null
  sleep 0.05
done
[[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$win")"* ]] || fail "$wm did not activate the window"
sleep 0.3 # the first frame
shot main

# The press point on the surface, in client coordinates: the gradient right of the wordmark.
PX=360 PY=20
X=$(((SW - W) / 2)) Y=$(((SH - H) / 2))

# Drags the window by its surface so that, unsnapped, its top left would land on ($1, $2) (the
# pointer stopping at the screen's edge where that lies outside), in a few moves while the button
# is held; checks it is at ($3, $4) before and after the release.
drag_to() {
  local tx=$(($1 + PX)) ty=$(($2 + PY)) steps=4 i mx my
  ((tx < 0)) && tx=0
  ((ty < 0)) && ty=0
  ((tx > SW - 1)) && tx=$((SW - 1))
  ((ty > SH - 1)) && ty=$((SH - 1))
  pointer_to $((X + PX)) $((Y + PY))
  xdotool mousedown 1
  for i in $(seq $steps); do
    mx=$((X + PX + (tx - X - PX) * i / steps)) my=$((Y + PY + (ty - Y - PY) * i / steps))
    pointer_to "$mx" "$my"
    sleep 0.05
    at=$(position "$win")
    ax=${at%,*} ay=${at#*,}
    ((ax >= 0 && ay >= 0 && ax + W <= SW && ay + H <= SH)) || fail "$5: the window left the screen at $at"
  done
  expect_position "$win" "$3,$4" "$5, button held"
  xdotool mouseup 1
  expect_position "$win" "$3,$4" "$5, released"
  X=$3 Y=$4
}

R=$((SW - W)) B=$((SH - H)) # the right- and bottom-most positions
# want X, want Y, lands X, lands Y, what
while read -r wx wy lx ly what; do
  drag_to "$wx" "$wy" "$lx" "$ly" "$what"
done <<EOF
300 300 300 300 free
10 300 10 300 left-10
9 300 0 300 left-9
200 10 200 10 top-10
200 9 200 0 top-9
$((R - 10)) 200 $((R - 10)) 200 right-10
$((R - 9)) 200 $R 200 right-9
300 $((B - 10)) 300 $((B - 10)) bottom-10
300 $((B - 9)) 300 $B bottom-9
-400 300 0 300 past-left
300 -300 300 0 past-top
$((SW)) 300 $R 300 past-right
300 $((SH)) 300 $B past-bottom
-400 -400 0 0 past-top-left
$((SW)) $((SH)) $R $B past-bottom-right
EOF

# From the bottom-right corner: Copy's question, centred over the main window, frame included.
xdotool mousemove --sync $((X + 398)) $((Y + 93)) click 1
dialog=$(find_window '^Confirmation$') || fail "no confirmation dialog for Copy"
for _ in $(seq 200); do [[ -n "$(extents "$dialog")" ]] && break; sleep 0.05; done
read -r el er et eb <<<"$(extents "$dialog" | tr -d ,)"
[[ -n "$eb" ]] || fail "the window manager gave the dialog no frame extents"
sleep 0.3
client=$(position "$dialog") dsize=$(size "$dialog")
outer_w=$((${dsize%x*} + el + er)) outer_h=$((${dsize#*x} + et + eb))
left=$((${client%,*} - el)) top=$((${client#*,} - et))
want_left=$((X + (W - outer_w) / 2)) want_top=$((Y + (H - outer_h) / 2))
for _ in $(seq 40); do # the dialog is centred again once its frame is known
  client=$(position "$dialog")
  left=$((${client%,*} - el)) top=$((${client#*,} - et))
  [[ "$left,$top" == "$want_left,$want_top" ]] && break
  sleep 0.05
done
[[ "$left,$top" == "$want_left,$want_top" ]] ||
  fail "confirmation dialog ${outer_w}x${outer_h} at $left,$top (frame $el $er $et $eb), not centred at $want_left,$want_top"
shot question
xdotool key Escape
await_window_gone '^Confirmation$' "Esc did not close the dialog"

# The About window, frameless too, 150 px right of and 145 px below the main window's corner.
xdotool mousemove --sync $((X + 542)) $((Y + 93)) click 1
about=$(find_window '^ A propos$') || fail "no About window"
expect_position "$about" "$((X + 150)),$((Y + 145))" "About window"
[[ "$(size "$about")" == "404x239" ]] || fail "About window size $(size "$about")"
[[ "$(extents "$about")" == "0, 0, 0, 0" ]] || fail "the About window is decorated: $(extents "$about")"
shot about
xdotool mousemove --sync $((X + 150 + 200)) $((Y + 145 + 20)) click 3
await_window_gone '^ A propos$' "a right-click did not close the About window"

# Still movable after the dialogs; then Quit with Enter.
drag_to 300 300 300 300 "after the dialogs"

# The help viewer (the Help icon), centred by its frame over the main window, with the focus; Esc
# closes it.
xdotool mousemove --sync $((X + 494)) $((Y + 93)) click 1
viewer=$(find_window '^Aide de Qorvane$') || fail "no help viewer for the Help icon"
for _ in $(seq 200); do [[ -n "$(extents "$viewer")" ]] && break; sleep 0.05; done
read -r el er et eb <<<"$(extents "$viewer" | tr -d ,)"
[[ -n "$eb" ]] || fail "the window manager gave the help viewer no frame extents"
for _ in $(seq 60); do # placed again once its frame is known
  client=$(position "$viewer") vsize=$(size "$viewer")
  outer_w=$((${vsize%x*} + el + er)) outer_h=$((${vsize#*x} + et + eb))
  dx=$((${client%,*} - el - (X + (W - outer_w) / 2))) dy=$((${client#*,} - et - (Y + (H - outer_h) / 2)))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) && break
  sleep 0.05
done
((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
  fail "the help viewer ${vsize} at $client (frame $el $er $et $eb) is off its place over the main window by $dx,$dy"
for _ in $(seq 200); do
  [[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$viewer")"* ]] && break
  sleep 0.05
done
[[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$viewer")"* ]] || fail "$wm did not activate the help viewer"
shot help
xdotool key Escape
await_window_gone '^Aide de Qorvane$' "Esc did not close the help viewer"
xdotool mousemove --sync $((X + 300)) $((Y + 20)) click 3
find_window '^Confirmation$' >/dev/null || fail "no Quit question after a right-click"
xdotool key Return
expect_program_ends "after Quit"
echo "e2e window manager, $wm: ok"
