#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program under KDE Plasma's compositor, KWin, headless (its virtual backend, 1920 ×
# 1080, XWayland beside it), with the Breeze decoration, as a Debian 12 user meets it; the desktop
# variables unset, so the program learns what the compositor is from the compositor itself.
#   kwin.sh PROGRAM INPUT-CLIENT wayland    the program left to choose: it runs as a native
#                                           Wayland client
#   kwin.sh PROGRAM INPUT-CLIENT xwayland   -platform xcb given: the user's choice is followed
# Either way: the main window centred, its corners rounded on the screen, dragged by its surface
# it follows the pointer and its corners stay clean, the question opens centred over it and stays,
# with the keyboard, in front of it when the main window is clicked, and Quit ends the program.
# Input goes through KWin's fake input, geometry through a KWin script, screenshots through
# KWin's screenshot interface.
app=$1 input_client=$2 path=$3
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_input.sh"
# A command that fails outside a check says so, rather than ending the test without a word.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
here=$(dirname "$0")

SW=1920 SH=1080 W=704 H=529
for tool in kwin_wayland Xwayland dbus-daemon dbus-send display xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

KWIN_PIDS=()
kwin_cleanup() {
  set +e
  [[ -n "${E2E_SHOTS:-}" ]] && mkdir -p "$E2E_SHOTS" && cp "$E2E_TMP"/*.log "$E2E_SHOTS/" 2>/dev/null
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  APP_PID=""
  local i pid
  for ((i = ${#KWIN_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${KWIN_PIDS[i]}
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  e2e_cleanup
}
trap kwin_cleanup EXIT

# A private session: its own runtime folder, bus and settings, no desktop variables.
export XDG_RUNTIME_DIR="$E2E_TMP/run" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
export XDG_CACHE_HOME="$E2E_TMP/cache"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" >"$E2E_TMP/dbus.log" 2>&1 &
KWIN_PIDS+=($!)
for _ in $(seq 100); do [[ -s "$E2E_TMP/bus" ]] && break; sleep 0.05; done
[[ -s "$E2E_TMP/bus" ]] || fail "the session bus did not start: $(cat "$E2E_TMP/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
export DBUS_SESSION_BUS_ADDRESS

# Debian's binary carries a file capability, which a sandbox may refuse to execute: a plain copy
# runs the same. Input from test clients and screenshots are allowed without a portal's say.
cp "$(command -v kwin_wayland)" "$E2E_TMP/kwin_wayland"
export WAYLAND_DISPLAY="wl-qorvane-$$"
# In a session of its own: what KWin signals to its process group never reaches this script.
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
  setsid "$E2E_TMP/kwin_wayland" --virtual --xwayland --width "$SW" --height "$SH" --socket "$WAYLAND_DISPLAY" \
  >"$E2E_TMP/kwin.log" 2>&1 &
kwin=$!
KWIN_PIDS+=("$kwin")
# XWayland's display is on its command line; KWin's interfaces are up once its scripting answers.
x11=""
for _ in $(seq 400); do
  kill -0 "$kwin" 2>/dev/null || fail "KWin ended: $(tail -n 20 "$E2E_TMP/kwin.log")"
  if [[ -z "$x11" ]]; then
    x11=$( (ps -o args= --ppid "$kwin" || true) | sed -n 's/^[^ ]*Xwayland \(:[0-9]*\) .*/\1/p' | head -n 1)
  fi
  [[ -n "$x11" && -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && DISPLAY=$x11 xdpyinfo >/dev/null 2>&1 &&
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 &&
    break
  sleep 0.05
done
DISPLAY=$x11 xdpyinfo >/dev/null 2>&1 || fail "KWin's XWayland did not answer: $(tail -n 20 "$E2E_TMP/kwin.log")"
export DISPLAY=$x11

# Runs the KWin script $1 (JavaScript) once; what it prints lands in KWin's log. Named anew each
# time (it often runs in a subshell, where no counter survives).
kwin_script() {
  local name="qorvane$(date +%s%N)"
  printf '%s\n' "$1" >"$E2E_TMP/$name.js"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$E2E_TMP/$name.js" string:"$name" >/dev/null || fail "KWin did not load a script"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
    string:"$name" >/dev/null
}
# Every window KWin manages, a line each: "caption|x,y|WxH|active|stacking", the frame's geometry
# (title bar and borders included), its stacking position (higher is in front).
kwin_windows() {
  local tag="qorvane-windows-$(date +%s%N)" lines=""
  kwin_script "var all = workspace.clientList(); var out = [];
for (var i = 0; i < all.length; i++) { var c = all[i], f = c.frameGeometry;
  out.push(c.caption + '|' + f.x + ',' + f.y + '|' + f.width + 'x' + f.height + '|' + c.active + '|' + c.stackingOrder); }
print('$tag ' + out.length + ' ' + out.join('#'));"
  for _ in $(seq 40); do
    lines=$(sed -n "s/^js: $tag [0-9]* //p" "$E2E_TMP/kwin.log")
    [[ -n "$lines" ]] && break
    grep -q "^js: $tag 0" "$E2E_TMP/kwin.log" && return 0
    sleep 0.05
  done
  tr '#' '\n' <<<"$lines"
}
# The line of the window whose caption matches the pattern $1 (grep -E), if KWin has one.
# Prints nothing, and does not fail, where KWin has none (yet or any more).
kwin_window() { kwin_windows | { grep -E "^$1\|" || true; } | head -n 1; }
field() { cut -d'|' -f"$2" <<<"$1"; }
# The stacking position of a window line $1; 0 for none.
stacking() {
  local at
  at=$(field "$1" 5)
  echo "${at:-0}"
}
# Waits up to 10 s for a window captioned $1 (a pattern) and prints its line.
await_window() {
  local line=""
  for _ in $(seq 100); do
    line=$(kwin_window "$1")
    [[ -n "$line" ]] && break
    sleep 0.1
  done
  echo "$line"
}

take_shot() { /usr/bin/python3 "$here/kwin_screenshot.py" "$1" "$SW" "$SH" 2>>"$E2E_TMP/shot.log"; }
source "$here/screen_checks.sh"

# KWin draws no wallpaper: a plain blue X11 window kept below everything stands for the desktop,
# so that what the program leaves unpainted shows as blue, not as black.
convert -size "${SW}x${SH}" xc:'#3465a4' "$E2E_TMP/desktop.png"
display -title qorvane-desktop -geometry +0+0 "$E2E_TMP/desktop.png" >"$E2E_TMP/desktop.log" 2>&1 &
stop_at_exit $!
[[ -n "$(await_window 'qorvane-desktop.*')" ]] || fail "the desktop stand-in never showed"
kwin_script "var all = workspace.clientList();
for (var i = 0; i < all.length; i++) { var c = all[i];
  if (c.caption.indexOf('qorvane-desktop') >= 0) { c.noBorder = true; c.keepBelow = true;
    c.frameGeometry = {x: 0, y: 0, width: $SW, height: $SH}; } }"
for _ in $(seq 50); do
  [[ "$(field "$(kwin_window 'qorvane-desktop.*')" 2)" == "0,0" ]] && break
  sleep 0.1
done
shot_stable "$E2E_TMP/bare.ppm" || fail "the screen never settled before the program started"
[[ "$(pixel "$E2E_TMP/bare.ppm" 960 540)" == "52,101,164" ]] || fail "the desktop is $(pixel "$E2E_TMP/bare.ppm" 960 540)"

start_input "$input_client" "$SW" "$SH"

[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
if [[ $path == wayland ]]; then
  # What the program asks of the compositor shows it is a Wayland client.
  WAYLAND_DEBUG=client start_program "$app"
else
  start_program "$app" -platform xcb
fi
main=$(await_window 'Qorvane 1\.0')
[[ -n "$main" ]] || fail "KWin never showed the main window: $(tail -n 5 "$E2E_TMP/app.log")"
if [[ $path == wayland ]]; then
  grep -q 'xdg_toplevel@[0-9]*\.set_title("Qorvane 1\.0")' "$E2E_TMP/app.log" ||
    fail "the program did not run as a native Wayland client"
  xdotool search --name '^Qorvane 1\.0$' >/dev/null && fail "the program made an X11 window"
else
  find_window '^Qorvane 1\.0$' >/dev/null || fail "no X11 window: -platform xcb was not followed"
fi

# Centred, its size kept, no frame round it.
X=$(((SW - W) / 2)) Y=$(((SH - H) / 2))
await_position "$X,$Y" "first position" eval 'field "$(kwin_window "Qorvane 1\.0")" 2'
[[ "$(field "$main" 3)" == "${W}x${H}" ]] || fail "KWin frames the main window: $(field "$main" 3)"
wait_first_frame "$X" "$Y"
keep_shot "$E2E_TMP/screen.ppm" "kwin-$path-main.png"
check_rounded_corners "$E2E_TMP/screen.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "$path, first frame"

# Dragged by its surface (the gradient right of the wordmark): pressed, past the drag distance,
# then on to (150, 100) from the press. The program moves itself on X11: the window follows the
# pointer from the press. On Wayland it asks KWin to move it once the pointer has gone past the
# drag distance, and KWin moves it with the pointer from there, with the press point kept under
# it.
drag_surface_from "$X" "$Y"
if [[ $path == wayland ]]; then X=$((X + 150 - 6)) Y=$((Y + 100 - 6)); else X=$((X + 150)) Y=$((Y + 100)); fi
await_position "$X,$Y" "dragged by its surface" eval 'field "$(kwin_window "Qorvane 1\.0")" 2'
# What stood in its corners before the move is gone: the desktop shows there.
shot_stable "$E2E_TMP/moved.ppm" || fail "the screen never settled after the drag"
keep_shot "$E2E_TMP/moved.ppm" "kwin-$path-moved.png"
check_rounded_corners "$E2E_TMP/moved.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "$path, after a drag"

# Copy's question: in front of the main window and centred over it, frame and title bar included.
# Through XWayland the program centres it by its frame, which KWin makes known only a moment after
# the question is up: it is looked for until it is centred. Natively KWin centres it itself (to a
# pixel: it rounds the other way).
click_at $((X + 398)) $((Y + 93)) 1
[[ -n "$(await_window 'Confirmation.*')" ]] || fail "no question for Copy"
for _ in $(seq 40); do
  question=$(kwin_window 'Confirmation.*')
  at=$(field "$question" 2) qsize=$(field "$question" 3)
  qx=${at%,*} qy=${at#*,} qw=${qsize%x*} qh=${qsize#*x}
  dx=$((qx - (X + (W - qw) / 2))) dy=$((qy - (Y + (H - qh) / 2)))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) && break
  sleep 0.05
done
echo "the question: ${qsize} at $at, off the main window's centre by $dx,$dy"
((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
  fail "the question ${qsize} at $at is not centred over the main window at $X,$Y (off by $dx,$dy)"
# In front of the main window with the keyboard, and still after a click on the main window
# beside it.
in_front() {
  local q m
  for _ in $(seq 60); do
    q=$(kwin_window 'Confirmation.*') m=$(kwin_window 'Qorvane 1\.0')
    (($(stacking "$q") > $(stacking "$m"))) && [[ "$(field "$q" 4)" == true ]] && return 0
    sleep 0.05
  done
  fail "$1: the question is not in front with the keyboard: $q / $m"
}
in_front "the question opened"
click_at $((X + 100)) $((Y + 500)) 1
sleep 0.3
in_front "the main window clicked"
shot_stable "$E2E_TMP/question.ppm" || fail "the screen never settled with the question open"
keep_shot "$E2E_TMP/question.ppm" "kwin-$path-question.png"
[[ "$(pixel "$E2E_TMP/question.ppm" $((qx + qw / 2)) $((qy + qh - 8)))" != "$(pixel "$E2E_TMP/moved.ppm" $((qx + qw / 2)) $((qy + qh - 8)))" ]] ||
  fail "the question is not drawn in front of the main window"
input key 1 # Esc: Non
for _ in $(seq 60); do [[ -z "$(kwin_window 'Confirmation.*')" ]] && break; sleep 0.1; done
[[ -z "$(kwin_window 'Confirmation.*')" ]] || fail "Esc did not close the question"

# The help viewer (the Help icon): in front with the keyboard, wholly on the screen; through
# XWayland the program centres it by its frame over the main window, natively KWin centres it on
# the screen, as it does every window without an owner. Esc closes it.
click_at $((X + 494)) $((Y + 93)) 1
viewer=$(await_window 'Aide de Qorvane.*')
[[ -n "$viewer" ]] || fail "no help viewer for the Help icon"
for _ in $(seq 60); do
  viewer=$(kwin_window 'Aide de Qorvane.*') main=$(kwin_window 'Qorvane 1\.0')
  (($(stacking "$viewer") > $(stacking "$main"))) && [[ "$(field "$viewer" 4)" == true ]] && break
  sleep 0.05
done
(($(stacking "$viewer") > $(stacking "$main"))) && [[ "$(field "$viewer" 4)" == true ]] ||
  fail "the help viewer is not in front with the keyboard: $viewer / $main"
# Through XWayland the frame is known only a moment after the viewer is up, and the program
# places it again then: its place is awaited, as a user sees it a moment later.
for _ in $(seq 100); do
  viewer=$(kwin_window 'Aide de Qorvane.*')
  at=$(field "$viewer" 2) vsize=$(field "$viewer" 3)
  vx=${at%,*} vy=${at#*,} vw=${vsize%x*} vh=${vsize#*x}
  if [[ $path == wayland ]]; then dx=$((vx - (SW - vw) / 2)) dy=$((vy - (SH - vh) / 2)); else dx=$((vx - (X + (W - vw) / 2))) dy=$((vy - (Y + (H - vh) / 2))); fi
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) && break
  sleep 0.05
done
echo "the help viewer: $viewer"
((vx >= 0 && vy >= 0 && vx + vw <= SW && vy + vh <= SH)) || fail "the help viewer ${vsize} at $at leaves the screen"
((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) || fail "the help viewer ${vsize} at $at is off its place by $dx,$dy"
# Kept for a look only: the cursor blinks in its search field, so no two screenshots need agree.
if [[ -n "${E2E_SHOTS:-}" ]]; then
  sleep 0.5
  take_shot "$E2E_TMP/help.ppm"
  keep_shot "$E2E_TMP/help.ppm" "kwin-$path-help.png"
fi
input key 1 # Esc
for _ in $(seq 60); do [[ -z "$(kwin_window 'Aide de Qorvane.*')" ]] && break; sleep 0.1; done
[[ -z "$(kwin_window 'Aide de Qorvane.*')" ]] || fail "Esc did not close the help viewer"

# Quit: a right-click on the surface, answered with Enter.
click_at $((X + 300)) $((Y + 20)) 3
[[ -n "$(await_window 'Confirmation.*')" ]] || fail "no Quit question after a right-click"
for _ in $(seq 60); do [[ "$(field "$(kwin_window 'Confirmation.*')" 4)" == true ]] && break; sleep 0.05; done
sleep 0.3 # the question has the keyboard once KWin has given it the focus
input key 28
expect_program_ends "after Quit"
echo "e2e KWin, $path: ok"
