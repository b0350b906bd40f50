#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program's commands: Copy answered with Enter puts the results text on the clipboard;
# About opens over the main window and a right-click closes it; a right-click answered with Enter
# ends the program with status 0. The same from the keyboard alone.
app=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1920x1080
start_program "$app"
win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"
sleep 0.3

# Copy (its icon at 382, 77), then Enter: Oui is the default button.
xdotool mousemove --sync $((608 + 398)) $((275 + 93)) click 1
find_window '^Confirmation$' >/dev/null || fail "no confirmation dialog for Copy"
xdotool key Return
printf '%s\r\n' "Cholestérol total : 2 g/l" "Cholestérol HDL : 0,5 g/l" "Triglycérides : 1 g/l" \
  "Apolipoprotéines A1 : 1,4 g/l" "Apolipoprotéines B : 1 g/l" "" "Cholestérol LDL Amoris : 1,21 g/l" \
  "Cholestérol LDL Friedewald : 1,30 g/l" "Cholestérol LDL Hattori : 1,22 g/l" \
  "Cholestérol LDL Planella : 1,23 g/l" >"$E2E_TMP/expected.txt"
printf '%s' "Cholestérol LDL Wagner : 1,34 g/l" >>"$E2E_TMP/expected.txt"
read_clipboard "$E2E_TMP/clipboard.txt" "$E2E_TMP/expected.txt" ||
  fail "the clipboard does not hold the results text: $(od -c "$E2E_TMP/clipboard.txt" | head -n 3)"
bytes=$(iconv -f UTF-8 -t WINDOWS-1252 "$E2E_TMP/clipboard.txt" | wc -c)
[[ $bytes == 318 ]] || fail "the results text is $bytes bytes in Windows-1252, not 318"

# About (its icon at 526, 77): the window over the main window's middle; a right-click closes it.
xdotool mousemove --sync $((608 + 542)) $((275 + 93)) click 1
about=$(find_window '^ A propos$') || fail "no About window"
geometry=$(xdotool getwindowgeometry "$about")
grep -q "Position: 758,420" <<<"$geometry" || fail "About window not centred over the main window: $geometry"
grep -q "Geometry: 404x239" <<<"$geometry" || fail "About window size: $geometry"
xdotool mousemove --sync $((758 + 200)) $((420 + 20)) click 3
await_window_gone '^ A propos$' \"a right-click did not close the About window\"

# The keyboard alone: Ctrl+2 reaches the HDL field, Up steps it, Ctrl+Maj+C asks Copy's question,
# Ctrl+Q Quit's (Escape answers Non). With no window manager to hand it over, the keyboard focus
# is given to the window as a window manager gives it.
xdotool windowfocus --sync "$win"
xdotool key ctrl+2 Up
xdotool key ctrl+shift+c
find_window '^Confirmation$' >/dev/null || fail "no confirmation dialog for Ctrl+Maj+C"
xdotool key Return
grep -q "Cholestérol HDL : 0,51 g/l" <(sed 's/\r$//' <<<"$(timeout 5 xclip -o -selection clipboard 2>/dev/null)") ||
  fail "Ctrl+2 and Up did not step the HDL field, or Ctrl+Maj+C copied nothing"
xdotool windowfocus --sync "$win" # back from the question, as a window manager hands it back
xdotool key ctrl+q
find_window '^Confirmation$' >/dev/null || fail "no Quit question after Ctrl+Q"
xdotool key Escape
await_window_gone '^Confirmation$' \"Escape did not close the Quit question\"

# A right-click on the window's surface asks the Quit question; Enter answers Oui.
xdotool mousemove --sync $((608 + 300)) $((275 + 20)) click 3
find_window '^Confirmation$' >/dev/null || fail "no Quit question after a right-click"
xdotool key Return
expect_program_ends "after Quit"
echo "e2e commands: ok"
