#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# The Debian package end to end: the one scripts/package.sh left in the folder $1, installed with
# apt-get, the installed program run on Xvfb from a working folder of its own (Copy, F1, Quit),
# then removed again, also when a step fails. Installing system-wide needs root; without it the
# test is skipped.
folder=$1
skip() { echo "skipped: $*"; exit 77; }
((EUID == 0)) || skip "installing a package needs root"
[[ "$(dpkg-query -W -f='${db:Status-Status}' qorvane 2>/dev/null || true)" != installed ]] ||
  skip "a qorvane package is already installed, and this test would remove it"

source "$(dirname "$0")/../e2e/lib.sh"
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120 "$@"; }
INSTALLED=""
# Ends the program before its package goes, and removes the package whatever failed before.
package_cleanup() {
  local status=$?
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null
  APP_PID=""
  if [[ -n "$INSTALLED" ]]; then
    apt_get purge qorvane >/dev/null 2>&1 || echo "could not remove the package" >&2
  fi
  e2e_cleanup
  exit "$status"
}
trap package_cleanup EXIT
trap 'exit 130' INT TERM

debs=("$folder"/qorvane_*.deb)
((${#debs[@]} == 1)) && [[ -f "${debs[0]}" ]] || fail "not one package in $folder: ${debs[*]}"
deb=${debs[0]}

# Depends is computed from the binary: the C++ runtime and Qt libraries must be named with the
# versions dpkg-shlibdeps found.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qE "(^|, )${library//+/\\+} \(>= [^)]+\)" <<<"$depends" ||
    fail "Depends lacks $library: $depends"
done

# Without recommended packages, so that Depends alone must be enough to run.
INSTALLED=1
apt_get install --no-install-recommends "$deb" \
  >"$E2E_TMP/apt.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$E2E_TMP/apt.log")"
[[ "$(dpkg-query -W -f='${db:Status-Status}' qorvane)" == installed ]] || fail "not installed"
dpkg -L qorvane >"$E2E_TMP/files"
[[ -f /usr/lib/qorvane/qorvane.chm ]] || fail "the help file is not beside the program"
# What a user or a packager looks for: the manual page by its name, the licences and history.
[[ "$(man -w qorvane 2>/dev/null)" == /usr/share/man/man1/qorvane.1.gz ]] ||
  fail "man finds no page for qorvane: $(man -w qorvane 2>&1)"
for doc in copyright changelog.Debian.gz; do
  [[ -f /usr/share/doc/qorvane/$doc ]] || fail "no /usr/share/doc/qorvane/$doc"
done

# Started by its name on the PATH, from a folder that holds nothing of the program's.
work=$E2E_TMP/work
mkdir "$work"
start_xvfb 1280x1024
# Under the real French locale the tests generate, as a French desktop sets it.
[[ -f "${LOCPATH:-}/fr_FR.UTF-8/LC_NUMERIC" ]] || fail "no generated fr_FR.UTF-8 locale under LOCPATH"
(cd "$work" && LANG=fr_FR.UTF-8 LC_ALL= exec qorvane) >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
win=$(find_window '^Qorvane 1\.0$') ||
  fail "no window titled Qorvane 1.0: $(cat "$E2E_TMP/app.log")"
# The program's own folder, where it looks for its help file, is the kernel's view of its
# executable: the link in bin/ must have been followed to lib/qorvane.
[[ "$(readlink "/proc/$APP_PID/exe")" == /usr/lib/qorvane/qorvane ]] ||
  fail "the running program is $(readlink "/proc/$APP_PID/exe")"
[[ "$(readlink "/proc/$APP_PID/cwd")" == "$(readlink -f "$work")" ]] || fail "not run from $work"

eval "$(xdotool getwindowgeometry --shell "$win")" # X and Y of the main window
# Clicks the middle of the 32 px icon at left $1 of the command bar, whose icons stand at top 77.
click_icon() { xdotool mousemove --sync $((X + $1 + 16)) $((Y + 77 + 16)) click 1; }
# Answers Yes (the default button) to the confirmation question that a command opens.
confirm() {
  find_window '^Confirmation$' >/dev/null || fail "no confirmation question after $1"
  xdotool key Return
}

# Copy: the results text on the clipboard, eleven lines with CR LF, as the start values give it.
click_icon 382
confirm Copy
for _ in $(seq 50); do # until the copy has landed: eleven lines
  timeout 5 xclip -loops 1 -selection clipboard -o >"$E2E_TMP/clipboard" 2>/dev/null || true
  (($(wc -l <"$E2E_TMP/clipboard") == 10)) && break
  sleep 0.1
done
mapfile -t lines <"$E2E_TMP/clipboard"
((${#lines[@]} == 11)) || fail "the clipboard holds ${#lines[@]} lines, not 11"
[[ "${lines[2]}" == $'Triglycérides : 1 g/l\r' ]] || fail "third line: ${lines[2]}"
[[ "${lines[6]}" == $'Cholestérol LDL Amoris : 1,21 g/l\r' ]] || fail "seventh line: ${lines[6]}"

# F1 opens the help file by its full path in the program's folder, not in the working folder.
xdotool mousemove --sync $((X + 300)) $((Y + 20)) click 1 key F1
help_win=$(find_window '^Aide de Qorvane') ||
  fail "F1 opened no help window: $(cat "$E2E_TMP/app.log")"

# Quit: after Yes the program ends by itself, closing the help window it opened. That window
# may cover the icon bar, and there is no window manager to bring the main window back up.
xdotool windowraise "$win"
click_icon 574
confirm Quit
expect_program_ends "after Quit"
xdotool getwindowname "$help_win" >/dev/null 2>&1 && fail "the help window outlived the program"

apt_get purge qorvane >"$E2E_TMP/apt.log" 2>&1 ||
  fail "apt-get purge: $(tail -n 20 "$E2E_TMP/apt.log")"
INSTALLED=""
[[ "$(dpkg-query -W -f='${db:Status-Status}' qorvane 2>/dev/null || true)" != installed ]] ||
  fail "still installed after purge"
while read -r path; do
  [[ -d "$path" && ! -L "$path" ]] && continue # shared folders such as /usr/share stay
  [[ -e "$path" || -L "$path" ]] && fail "$path is left after removal"
done <"$E2E_TMP/files"
[[ ! -e /usr/lib/qorvane ]] || fail "/usr/lib/qorvane is left after removal"
echo "package: ok"
