#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Pictures of what a change must not alter: the main window as it first shows, and its printed
# page as a print server makes it, both as PNG files in OUT. Run it on the program before and
# after a change and compare (`compare -metric AE before/window.png after/window.png null:`
# prints the number of differing pixels). Needs root (a print server of its own) and the dev
# build's generated locales.
#   scripts/snapshot.sh OUT [PROGRAM]      (PROGRAM: build/dev/qorvane by default)
set -euo pipefail
out=$(realpath -m "${1:?usage: scripts/snapshot.sh OUT [PROGRAM]}")
app=$(realpath "${2:-$(dirname "$0")/../build/dev/qorvane}")
export LOCPATH=${LOCPATH:-$(dirname "$0")/../build/dev/locales}
e2e=$(dirname "$0")/../tests/e2e
source "$e2e/lib.sh"
((EUID == 0)) || fail "needs root to run a print server"
source "$e2e/print_lib.sh"
mkdir -p "$out"

start_cupsd
add_pdf_queue QorvaneSnapshot
start_xvfb 1920x1080
start_program "$app"
find_window '^Qorvane 1\.0$' >/dev/null || fail "no window titled Qorvane 1.0"
# The window stands centred at (608, 275), 704 × 529.
grab_stable "704x529+608+275" "$out/window.png" || fail "the window never stopped changing"

# Print (the icon at 430, 77 of the window, 32 × 32), then Oui, the question's default button.
xdotool mousemove --sync $((608 + 446)) $((275 + 93)) click 1
find_window '^Confirmation$' >/dev/null || fail "no confirmation question"
sleep 0.3
xdotool key Return
for _ in $(seq 150); do
  pdf=$(ls "$PDF_OUT"/*.pdf 2>/dev/null | head -n 1 || true)
  [[ -n "$pdf" ]] && lpstat -W completed -o QorvaneSnapshot 2>/dev/null | grep -q . && break
  sleep 0.1
done
[[ -n "${pdf:-}" ]] || fail "no page came out of the print server"
sleep 0.5 # the PDF is written whole once the job is completed
pdftoppm -r 254 -png -singlefile "$pdf" "$out/page" 2>/dev/null || fail "pdftoppm could not read $pdf"
echo "$out/window.png $out/page.png"
