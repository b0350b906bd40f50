#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program on a 1920 × 1080 screen: found by its title, centred, stepped with its arrows,
# and ended by a close request from the desktop.
app=$1
send_close=$2
source "$(dirname "$0")/lib.sh"

start_xvfb 1920x1080
xsetroot -solid '#00FF00' # a colour the window never uses: it shows where the region cuts
start_program "$app"

win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"
geometry=$(xdotool getwindowgeometry "$win")
grep -q "Position: 608,275" <<<"$geometry" || fail "not centred: $geometry"
grep -q "Geometry: 704x529" <<<"$geometry" || fail "wrong size: $geometry"
wm_class=$(xprop -id "$win" WM_CLASS)
grep -q '"qorvane", "qorvane"' <<<"$wm_class" || fail "window class: $wm_class"

# Window pixel (x, y) on screen, as "r,g,b".
pixel_at() {
  convert "$E2E_TMP/screen.png" -crop "1x1+$((608 + $1))+$((275 + $2))" +repage -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
# The first frame: the whole window painted and still.
for _ in $(seq 50); do
  import -window root "$E2E_TMP/screen.png"
  [[ "$(pixel_at 3 300)" == "55,55,55" && "$(pixel_at 590 350)" != "$(pixel_at 590 300)" ]] && break
  sleep 0.1
done
grab_stable "704x529+608+275" "$E2E_TMP/window.png" || fail "the window never stopped changing"
import -window root "$E2E_TMP/screen.png"
for corner in "0 0" "703 0" "0 528" "703 528" "12 12" "690 515" "1 300" "300 1"; do
  [[ "$(pixel_at $corner)" == "0,255,0" ]] || fail "window drawn outside its region at $corner: $(pixel_at $corner)"
done
for inside in "2 300" "703 300" "300 2" "300 528"; do
  [[ "$(pixel_at $inside)" == "255,255,255" ]] || fail "no outline at $inside: $(pixel_at $inside)"
done
[[ "$(pixel_at 3 300)" == "55,55,55" ]] || fail "gradient start colour at 3,300: $(pixel_at 3 300)"
[[ "$(pixel_at 60 60)" != "0,255,0" ]] || fail "the region cuts too much at 60,60"

# EditCT's text at (231, 341) and the Amoris result at (573, 341), in window coordinates.
ct_text="70x14+$((608 + 234))+$((275 + 344))"
amoris_text="100x13+$((608 + 576))+$((275 + 344))"
grab_stable "$ct_text" "$E2E_TMP/ct0.png"
grab_stable "$amoris_text" "$E2E_TMP/am0.png"

up="$((608 + 231 + 87)) $((275 + 341 + 10))"
down="$((608 + 231 + 97)) $((275 + 341 + 10))"
xdotool mousemove --sync $up click 1
wait_region "$ct_text" "$E2E_TMP/ct0.png" differs || fail "the up arrow did not change the total cholesterol"
wait_region "$amoris_text" "$E2E_TMP/am0.png" differs || fail "the Amoris result did not follow (1,21 to 1,22)"

xdotool mousemove --sync $down click 1
wait_region "$ct_text" "$E2E_TMP/ct0.png" same || fail "the down arrow did not bring back the start value"
wait_region "$amoris_text" "$E2E_TMP/am0.png" same || fail "the Amoris result did not come back to 1,21"

"$send_close" "$win" || fail "could not send the close request"
expect_program_ends "after the close request"
echo "e2e main window: ok"
