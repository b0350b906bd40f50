#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program under sway, headless (wlroots' headless backend, 1920 × 1080, XWayland beside
# it), the program left to choose with both displays there and the desktop variables unset: it
# runs as a native Wayland client. sway floats it centred; its corners are rounded on the screen,
# dragged by its surface it follows the pointer and its corners stay clean; the question opens in
# front with the focus, and stays so when the main window is clicked; the desktop's close request
# during the Quit question ends the program.
# sway refuses to run as root: it runs as a user of its own (created here, so root is needed),
# the program as root beside it. Input goes through wlroots' virtual pointer, geometry through
# swaymsg, screenshots through grim.
app=$1 input_client=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_input.sh"
# A command that fails outside a check says so, rather than ending the test without a word.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
here=$(dirname "$0")
sway_cleanup() {
  [[ -n "${E2E_SHOTS:-}" ]] && mkdir -p "$E2E_SHOTS" && cp "$E2E_TMP"/*.log "$E2E_SHOTS/" 2>/dev/null
  e2e_cleanup
}
trap sway_cleanup EXIT

if ((EUID != 0)); then
  echo "SKIP: sway runs as a user this test creates, which needs root"
  exit 77
fi
for tool in sway swaymsg swaybg grim Xwayland xhost setpriv useradd; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done
SW=1920 SH=1080 W=704 H=529
user=qorvane-e2e
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"

# The compositor's folder is the user's, inside ours (which it may cross, not read).
chmod 0711 "$E2E_TMP"
sway_run="$E2E_TMP/sway"
mkdir -m 0700 "$sway_run"
chown "$user:" "$sway_run"
cat >"$E2E_TMP/sway.config" <<EOF
output HEADLESS-1 resolution ${SW}x${SH} position 0,0
output * bg #3465a4 solid_color
xwayland enable
exec sh -c 'xhost +si:localuser:root >"$sway_run/xhost.log" 2>&1; env >"$sway_run/session.env.part" && mv "$sway_run/session.env.part" "$sway_run/session.env"'
EOF
chmod 0644 "$E2E_TMP/sway.config"
setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
  env -i PATH=/usr/bin:/bin HOME="$sway_run" XDG_RUNTIME_DIR="$sway_run" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$E2E_TMP/sway.config" >"$E2E_TMP/sway.log" 2>&1 &
sway=$!
stop_at_exit "$sway"
# Its children (XWayland, the background) end with it.
for _ in $(seq 400); do
  [[ -s "$sway_run/session.env" ]] && break
  kill -0 "$sway" 2>/dev/null || fail "sway ended: $(tail -n 20 "$E2E_TMP/sway.log")"
  sleep 0.05
done
[[ -s "$sway_run/session.env" ]] || fail "sway did not start: $(tail -n 20 "$E2E_TMP/sway.log")"
session() { sed -n "s/^$1=//p" "$sway_run/session.env"; }
export SWAYSOCK DISPLAY WAYLAND_DISPLAY
SWAYSOCK=$(session SWAYSOCK) DISPLAY=$(session DISPLAY) WAYLAND_DISPLAY="$sway_run/$(session WAYLAND_DISPLAY)"
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset XAUTHORITY QT_QPA_PLATFORM XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || fail "sway's XWayland does not let root in: $(cat "$sway_run/xhost.log" 2>/dev/null)"

take_shot() { grim -t ppm "$1" 2>>"$E2E_TMP/shot.log"; }
source "$here/screen_checks.sh"

# The floating windows, a line each in stacking order (the last in front): "name|x,y|WxH|focused",
# the place and size of the window's own surface.
sway_windows() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    for child in node.get("floating_nodes", []):
        if child.get("name"):
            r, w = child["rect"], child["window_rect"]
            print("%s|%d,%d|%dx%d|%s" % (child["name"], r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
                                       "true" if child.get("focused") else "false"))
    for child in node.get("nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
sway_window() { sway_windows | grep -E "^$1\|" | tail -n 1; }
field() { cut -d'|' -f"$2" <<<"$1"; }
await_window() {
  local line=""
  for _ in $(seq 100); do
    line=$(sway_window "$1")
    [[ -n "$line" ]] && break
    sleep 0.1
  done
  echo "$line"
}

shot_stable "$E2E_TMP/bare.ppm" || fail "the screen never settled before the program started"
[[ "$(pixel "$E2E_TMP/bare.ppm" 960 540)" == "52,101,164" ]] || fail "the desktop is $(pixel "$E2E_TMP/bare.ppm" 960 540)"
# The pointer first: the program finds the seat with it.
start_input "$input_client" "$SW" "$SH"
input to 5 5

[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
WAYLAND_DEBUG=client start_program "$app"
main=$(await_window 'Qorvane 1\.0')
[[ -n "$main" ]] || fail "sway never showed the main window: $(tail -n 5 "$E2E_TMP/app.log")"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Qorvane 1\.0")' "$E2E_TMP/app.log" ||
  fail "the program did not run as a native Wayland client"
X=$(((SW - W) / 2)) Y=$(((SH - H) / 2))
await_position "$X,$Y" "first position" eval 'field "$(sway_window "Qorvane 1\.0")" 2'
[[ "$(field "$main" 3)" == "${W}x${H}" ]] || fail "size $(field "$main" 3)"
wait_first_frame "$X" "$Y"
keep_shot "$E2E_TMP/screen.ppm" sway-main.png
check_rounded_corners "$E2E_TMP/screen.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "first frame"

# Dragged by its surface: pressed, past the drag distance (where the program hands the move to
# sway), then on to (150, 100) from the press; sway moves it with the pointer from where the move
# began.
drag_surface_from "$X" "$Y"
X=$((X + 150 - 6)) Y=$((Y + 100 - 6))
await_position "$X,$Y" "dragged by its surface" eval 'field "$(sway_window "Qorvane 1\.0")" 2'
shot_stable "$E2E_TMP/moved.ppm" || fail "the screen never settled after the drag"
keep_shot "$E2E_TMP/moved.ppm" sway-moved.png
check_rounded_corners "$E2E_TMP/moved.ppm" "$X" "$Y" "$E2E_TMP/bare.ppm" "after a drag"

# Copy's question, in front with the focus (sway centres it on the screen, and frames it), and
# still after a click on the main window beside it.
in_front() {
  local last
  for _ in $(seq 100); do
    last=$(sway_windows | tail -n 1)
    [[ "$last" == Confirmation*"|true" ]] && return 0
    sleep 0.05
  done
  fail "$1: the question is not in front with the focus: $(sway_windows | tr '\n' ' ')"
}
click_at $((X + 398)) $((Y + 93)) 1
[[ -n "$(await_window 'Confirmation.*')" ]] || fail "no question for Copy"
in_front "the question opened"
click_at $((X + 100)) $((Y + 500)) 1
sleep 0.3
in_front "the main window clicked"
question=$(sway_window 'Confirmation.*')
at=$(field "$question" 2) qsize=$(field "$question" 3)
qx=${at%,*} qy=${at#*,}
shot_stable "$E2E_TMP/question.ppm" || fail "the screen never settled with the question open"
keep_shot "$E2E_TMP/question.ppm" sway-question.png
# Its buttons are drawn in front: Non's face, the dialog's grey, where the main window is not.
[[ "$(pixel "$E2E_TMP/question.ppm" $((qx + 160)) $((qy + 85)))" == "$(pixel "$E2E_TMP/question.ppm" $((qx + 300)) $((qy + 85)))" ]] &&
  [[ "$(pixel "$E2E_TMP/question.ppm" $((qx + 160)) $((qy + 85)))" != "$(pixel "$E2E_TMP/moved.ppm" $((qx + 160)) $((qy + 85)))" ]] ||
  fail "the question is not drawn in front of the main window"
# Where button $1 (1 Oui, 2 Non) of the question at $2 ("X,Y") of size $3 ("WxH") stands on the
# screen: the pair is centred across the question's bottom, 23 px above it, 81 px apart.
button_at() {
  local x=${2%,*} y=${2#*,} w=${3%x*} h=${3#*x}
  echo "$((x + w / 2 - 41 + 81 * ($1 - 1))) $((y + h - 23))"
}
# Non, then the question is gone.
click_at $(button_at 2 "$at" "$qsize") 1
for _ in $(seq 60); do [[ -z "$(sway_window 'Confirmation.*')" ]] && break; sleep 0.1; done
[[ -z "$(sway_window 'Confirmation.*')" ]] || fail "Non did not close the question"

# The help viewer (the Help icon), owned by the main window: sway floats it at its own size, in
# front with the focus, where it would tile a window of its own over the whole workspace, behind
# the floating main window. Closed by sway.
click_at $((X + 494)) $((Y + 93)) 1
viewer=$(await_window 'Aide de Qorvane.*')
[[ -n "$viewer" ]] || fail "the help viewer does not float: $(swaymsg -t get_tree | grep -o '"name": "[^"]*"' | tr '\n' ' ')"
echo "the help viewer: $viewer"
[[ "$(field "$viewer" 3)" == 880x600 ]] || fail "the help viewer floats at $(field "$viewer" 3), not 880x600"
for _ in $(seq 60); do [[ "$(sway_windows | tail -n 1)" == "Aide de Qorvane"*"|true" ]] && break; sleep 0.05; done
[[ "$(sway_windows | tail -n 1)" == "Aide de Qorvane"*"|true" ]] || fail "the help viewer is not in front with the focus: $(sway_windows | tr '\n' ' ')"
# Kept for a look only: the cursor blinks in its search field, so no two screenshots need agree.
if [[ -n "${E2E_SHOTS:-}" ]]; then
  sleep 0.5
  take_shot "$E2E_TMP/help.ppm"
  keep_shot "$E2E_TMP/help.ppm" sway-help.png
fi
swaymsg '[title="^Aide de Qorvane"] kill' >/dev/null || fail "sway found no help viewer to close"
for _ in $(seq 60); do [[ -z "$(sway_window 'Aide de Qorvane.*')" ]] && break; sleep 0.1; done
[[ -z "$(sway_window 'Aide de Qorvane.*')" ]] || fail "the help viewer did not close"

# Quit: a right-click on the surface opens its question; the desktop's close request for the main
# window meanwhile (sway's kill) ends the program, status 0.
click_at $((X + 300)) $((Y + 20)) 3
[[ -n "$(await_window 'Confirmation.*')" ]] || fail "no Quit question after a right-click"
in_front "the Quit question"
swaymsg '[title="^Qorvane 1\.0$"] kill' >/dev/null || fail "sway found no main window to close"
expect_program_ends "after the desktop's close request during the Quit question"
echo "e2e sway, native Wayland: ok"
