#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program through the accessibility bus (AT-SPI) on a private Xvfb display and session
# bus, as a screen reader reaches it (at_spi.py says what is checked). "values": the tree (every
# object named, one per command, the fields read with their unit), the fields that refuse text and
# offer their values, a value set through the bus, the arrows pressed, the windows' roles. "link":
# the mail link pressed on a desktop with no program to open it: the error box
# names the address. E2E_SHOTS, when it names a folder, keeps the trees and screenshots there.
app=$1
case=$2
[[ $case == values || $case == link ]] || { echo "usage: $0 PROGRAM values|link" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

[[ -x /usr/libexec/at-spi-bus-launcher ]] || fail "at-spi-bus-launcher is missing (scripts/deps.sh installs at-spi2-core)"

start_xvfb 1920x1080
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
start_accessibility_bus
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
  fail "the accessibility bus did not start: $(cat "$E2E_TMP/at-spi.log")"

keep() { [[ -n "${E2E_SHOTS:-}" ]] && mkdir -p "$E2E_SHOTS" && cp "$1" "$E2E_SHOTS/$2"; return 0; }
X=608 Y=275 # the main window, centred

if [[ $case == values ]]; then
  start_program "$app"
  find_window '^Qorvane 1\.0$' >/dev/null || fail "no window titled Qorvane 1.0"
  coproc CHECK { /usr/bin/python3 "$here/at_spi.py" values "$E2E_TMP/tree-before.txt" "$E2E_TMP/tree-after.txt"; }
  read -r -t 60 said <&"${CHECK[0]}" || said=""
  keep "$E2E_TMP/tree-before.txt" tree-before.txt
  keep "$E2E_TMP/tree-after.txt" tree-after.txt
  [[ $said == about-open ]] || { wait "$CHECK_PID"; fail "the accessibility checks stopped before the About window"; }
  import -window root "$E2E_TMP/screen.png"
  keep "$E2E_TMP/screen.png" at-spi-after.png
  xdotool mousemove --sync $((X + 150 + 200)) $((Y + 145 + 20)) click 3
  echo closed >&"${CHECK[1]}"
  status=0
  wait "$CHECK_PID" || status=$?
  ((status == 0)) || fail "the accessibility checks failed"
  expect_program_ends "after Quit pressed through the accessibility bus"
  echo "e2e accessibility, values: ok"
  exit 0
fi

# No program to open an address: no xdg-open, no browser on the way, none named.
mkdir "$E2E_TMP/empty-path"
PATH="$E2E_TMP/empty-path" BROWSER= DEFAULT_BROWSER= start_program "$app"
find_window '^Qorvane 1\.0$' >/dev/null || fail "no window titled Qorvane 1.0"
sleep 0.3
xdotool mousemove --sync $((X + 237 + 60)) $((Y + 488 + 12)) click 1 # the mail link
sleep 0.5
import -window root "$E2E_TMP/screen.png"
keep "$E2E_TMP/screen.png" link-without-opener.png
nbsp=$(printf '\302\240') # inside the quotes, so that selecting the address takes no blank
message="Aucun programme de courrier n'a pu être ouvert pour écrire à «${nbsp}contact@qorvane.example${nbsp}». Recopiez cette adresse dans votre messagerie."
/usr/bin/python3 "$here/at_spi.py" alert "$message" || fail "the error box for the mail link"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
grep -qiE 'sanitizer|segmentation|abort' "$E2E_TMP/app.log" && fail "the program reported: $(cat "$E2E_TMP/app.log")"
echo "e2e accessibility, link without an opener: ok"
