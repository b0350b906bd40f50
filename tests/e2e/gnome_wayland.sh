#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program forced onto native Wayland (QT_QPA_PLATFORM=wayland) under GNOME's compositor.
# The compositor places the windows; the program still behaves: its corners show rounded, a
# press-and-drag on its surface moves it (the compositor's move) while one on a field does not,
# Copy puts the exact results text on the clipboard, the About window and the question are
# transient for the main window, and the desktop's close request during a question ends it.
app=$1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/gnome.sh"

SW=1920 SH=1080 W=704 H=529
start_gnome
desk shot "$E2E_TMP/bare.ppm"

# What the program asks of the compositor is in its Wayland log: it shows who is whose parent.
export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
# Under the sanitizers, the whole stack of each leak, so that the toolkit's own are known (lsan.supp).
[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
start_program "$app"
at=$(gnome_wait_placed "${W}x${H}")
[[ -n "$at" && "$at" != "0,0" ]] || fail "the compositor never placed a ${W}x${H} window: $(tail -n 5 "$E2E_TMP/app.log")"
X=${at%,*} Y=${at#*,}
((X >= 0 && Y >= 0 && X + W <= SW && Y + H <= SH)) || fail "the window is placed off the screen at $at"

# The first complete frame: the gradient drawn, the charts filled.
wait_first_frame "$X" "$Y"
keep_shot "$E2E_TMP/screen.ppm" wayland-main.png
keep_shot "$E2E_TMP/bare.ppm" wayland-bare.png
check_rounded_corners "$E2E_TMP/screen.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "native Wayland"


# A press on the surface and a drag of (150, 100) in steps: the compositor moves the window along.
desk to $((X + 360)) $((Y + 20))
desk down 1
for i in 1 2 3 4 5; do
  desk to $((X + 360 + 30 * i)) $((Y + 20 + 20 * i))
  sleep 0.05
done
desk up 1
# The main window's place is read from the compositor's log.
await_position "$((X + 150)),$((Y + 100))" "dragged by its surface" gnome_position "${W}x${H}"
X=$((X + 150)) Y=$((Y + 100))

# A press on an input field (the total cholesterol's, at 231, 341) starts no move.
desk to $((X + 231 + 30)) $((Y + 341 + 8))
desk down 1
desk to $((X + 231 + 130)) $((Y + 341 + 80))
sleep 0.3
desk up 1
sleep 0.3
[[ "$(gnome_position "${W}x${H}")" == "$X,$Y" ]] || fail "a drag on a field moved the window to $(gnome_position "${W}x${H}")"

# The main window's toplevel, and whether a later one is made its child.
main_toplevel=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Qorvane 1\.0")' "$E2E_TMP/app.log" | head -n 1 | cut -d. -f1)
[[ -n "$main_toplevel" ]] || fail "no toplevel titled Qorvane 1.0 in the Wayland log"
children() { grep -c "set_parent($main_toplevel)" "$E2E_TMP/app.log" || true; }
# Up to 10 s: on a loaded machine a window may take a few seconds to come.
expect_children() {
  for _ in $(seq 200); do
    (($(children) >= $1)) && return 0
    sleep 0.05
  done
  fail "$2 is not transient for the main window ($(children) windows are)"
}

# Copy, answered Oui with Enter: the exact results text on the clipboard (XWayland's clipboard is
# the session's).
desk to $((X + 398)) $((Y + 93))
desk down 1
desk up 1
expect_children 1 "the Copy question"
sleep 0.5 # the question has the keyboard focus once it is mapped
desk key 28
printf '%s\r\n' "Cholestérol total : 2 g/l" "Cholestérol HDL : 0,5 g/l" "Triglycérides : 1 g/l" \
  "Apolipoprotéines A1 : 1,4 g/l" "Apolipoprotéines B : 1 g/l" "" "Cholestérol LDL Amoris : 1,21 g/l" \
  "Cholestérol LDL Friedewald : 1,30 g/l" "Cholestérol LDL Hattori : 1,22 g/l" \
  "Cholestérol LDL Planella : 1,23 g/l" >"$E2E_TMP/expected.txt"
printf '%s' "Cholestérol LDL Wagner : 1,34 g/l" >>"$E2E_TMP/expected.txt"
DISPLAY=$X11_DISPLAY XAUTHORITY=$X11_AUTHORITY read_clipboard "$E2E_TMP/clipboard.txt" "$E2E_TMP/expected.txt" ||
  fail "the clipboard holds $(od -c "$E2E_TMP/clipboard.txt" | head -n 3)"

# The About window: a child of the main window too, with its corners rounded; a right-click on it
# closes it.
desk to $((X + 542)) $((Y + 93))
desk down 1
desk up 1
expect_children 2 "the About window"
about=$(gnome_wait_placed 404x239)
[[ -n "$about" ]] || fail "the compositor never placed the About window"
shot_stable "$E2E_TMP/about.ppm" || fail "the screen never settled with the About window open"
[[ "$(pixel "$E2E_TMP/about.ppm" $((${about%,*} + 3)) $((${about#*,} + 120)))" != "$(pixel "$E2E_TMP/bare.ppm" $((${about%,*} + 3)) $((${about#*,} + 120)))" ]] ||
  fail "the About window is not drawn at $about"
check_about_corners "$E2E_TMP/about.ppm" "${about%,*}" "${about#*,}" "$E2E_TMP/bare.ppm" "native Wayland"
keep_shot "$E2E_TMP/about.ppm" wayland-about.png
desk to $((${about%,*} + 200)) $((${about#*,} + 20))
desk down 3
desk up 3

# The help viewer (the Help icon): a window of its own, not the main window's child, which the
# compositor places itself; Esc closes it.
sleep 0.5
desk_click $((X + 494)) $((Y + 93))
viewer_title='xdg_toplevel@[0-9]*\.set_title("Aide de Qorvane[^"]*")'
for _ in $(seq 100); do grep -q "$viewer_title" "$E2E_TMP/app.log" && break; sleep 0.05; done
viewer=$(grep -o "$viewer_title" "$E2E_TMP/app.log" | head -n 1 | cut -d. -f1)
[[ -n "$viewer" ]] || fail "no help viewer for the Help icon"
# The toplevel's number was another window's before (the About window's): only what the log says
# after the viewer was named counts.
viewer_line=$(grep -n "$viewer_title" "$E2E_TMP/app.log" | head -n 1 | cut -d: -f1)
# Whether a line of the log matches $1 (awk's extended expression) since the viewer was named.
since_viewer() {
  FROM=$viewer_line LINE=$1 awk 'NR >= ENVIRON["FROM"] + 0 && $0 ~ ENVIRON["LINE"] { found = 1 } END { exit !found }' \
    "$E2E_TMP/app.log"
}
(($(children) == 2)) || fail "the help viewer is made transient for the main window"
# Kept for a look only: the cursor blinks in its search field, so no two screenshots need agree.
if [[ -n "${E2E_SHOTS:-}" ]]; then
  sleep 0.5
  take_shot "$E2E_TMP/help.ppm"
  keep_shot "$E2E_TMP/help.ppm" wayland-help.png
fi
# Esc, once the compositor has given the viewer the keyboard (the program's first keyboard focus
# since), a while after it is mapped.
for _ in $(seq 200); do since_viewer 'wl_keyboard@[0-9]+\.enter\(' && break; sleep 0.05; done
since_viewer 'wl_keyboard@[0-9]+\.enter\(' || fail "the compositor never gave the help viewer the keyboard"
# On a loaded machine the keyboard may still be on its way to the viewer when Esc comes: Esc is
# pressed again, a few seconds apart, until the viewer is gone.
for _ in $(seq 5); do
  desk key 1
  for _ in $(seq 60); do since_viewer "$viewer\\.destroy\\(\\)" && break; sleep 0.05; done
  since_viewer "$viewer\\.destroy\\(\\)" && break
done
since_viewer "$viewer\\.destroy\\(\\)" || fail "Esc did not close the help viewer"

# The desktop's close request for the main window while a question is open: Copy's question,
# then the main window given the focus and Alt+F4, which the compositor turns into its close
# request. The program ends, status 0.
sleep 0.5
desk to $((X + 398)) $((Y + 93))
desk down 1
desk up 1
expect_children 3 "the second Copy question"
sleep 0.5
desk to $((X + 360)) $((Y + 20))
desk down 1
desk up 1
sleep 0.3
desk key 56 62
grep -q "$main_toplevel.close()" "$E2E_TMP/app.log" ||
  for _ in $(seq 40); do grep -q "$main_toplevel\.close()" "$E2E_TMP/app.log" && break; sleep 0.05; done
grep -q "$main_toplevel\.close()" "$E2E_TMP/app.log" || fail "the compositor sent the main window no close request"
expect_program_ends "after the desktop's close request during a question"
echo "e2e GNOME, native Wayland: ok"
