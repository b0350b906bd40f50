#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Start-up with nowhere to show a window: no display at all, a display that does not answer, a
# platform (-platform or QT_QPA_PLATFORM) that is not installed or finds no screen. Each ends at
# once with status 1 and the French message on standard error, never the toolkit's abort; and
# with a display, a missing Wayland compositor named in the environment does not keep it from
# running on X11.
app=$1
source "$(dirname "$0")/lib.sh"
[[ -f "${LOCPATH:-}/fr_FR.UTF-8/LC_NUMERIC" ]] || fail "no generated fr_FR.UTF-8 locale under LOCPATH"

export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
start="Qorvane ne peut pas démarrer : "
nowhere="${start}aucun écran n'est accessible (ni serveur X par DISPLAY, ni compositeur Wayland par WAYLAND_DISPLAY)."
nbsp=$(printf '\302\240')
chosen() { echo "${start}la plateforme graphique «${nbsp}$1${nbsp}» demandée (par -platform ou QT_QPA_PLATFORM)"; }

# Runs the program with the environment and arguments given, nothing else of ours, and expects
# status 1 and the message $1 as the last line of its standard error. $2 names the case.
expect_refusal() {
  local message=$1 what=$2 status=0
  shift 2
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY LANG=fr_FR.UTF-8 LC_ALL= "$@" \
    >"$E2E_TMP/out.log" 2>"$E2E_TMP/err.log" || status=$?
  ((status == 1)) || fail "$what: status $status, not 1: $(cat "$E2E_TMP/err.log")"
  [[ "$(tail -n 1 "$E2E_TMP/err.log")" == "$message" ]] ||
    fail "$what: standard error ends with '$(tail -n 1 "$E2E_TMP/err.log")', not '$message'"
  grep -qiE 'abort|core dumped|sanitizer|This application failed to start' "$E2E_TMP/err.log" &&
    fail "$what: $(cat "$E2E_TMP/err.log")"
  [[ ! -s "$E2E_TMP/out.log" ]] || fail "$what: wrote to standard output: $(cat "$E2E_TMP/out.log")"
  return 0
}

# A display number nobody serves: none of the sockets exists.
dead=""
for n in $(seq 150 250); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { dead=":$n"; break; }
done
[[ -n "$dead" ]] || fail "no free display number to leave unanswered"

# case | expected message | environment and command
expect_refusal "$nowhere" "no display" "$app"
expect_refusal "$nowhere" "a display that does not answer" DISPLAY="$dead" "$app"
expect_refusal "$nowhere" "a Wayland display that does not answer" WAYLAND_DISPLAY=wl-nobody "$app"
expect_refusal "$(chosen xcb) n'a trouvé aucun écran." "xcb chosen, no display" QT_QPA_PLATFORM=xcb "$app"
expect_refusal "$(chosen wayland) n'a trouvé aucun écran." "wayland chosen, no compositor" "$app" -platform wayland
missing="$(chosen nosuch) n'est pas installée. Plateformes installées : "
for how in environment argument; do
  if [[ $how == environment ]]; then cmd=(QT_QPA_PLATFORM=nosuch "$app"); else cmd=("$app" -platform nosuch); fi
  status=0
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=fr_FR.UTF-8 LC_ALL= "${cmd[@]}" \
    >/dev/null 2>"$E2E_TMP/err.log" || status=$?
  ((status == 1)) || fail "a missing plugin by $how: status $status"
  last=$(tail -n 1 "$E2E_TMP/err.log")
  [[ "$last" == "$missing"*xcb* && "$last" == *. ]] || fail "a missing plugin by $how: '$last'"
done

# With an X display, a Wayland display named in the environment that nothing serves (a session
# whose compositor is gone) does not keep the program from its window.
start_xvfb 1280x1024
WAYLAND_DISPLAY=wl-nobody XDG_SESSION_TYPE=wayland start_program "$app"
find_window '^Qorvane 1\.0$' >/dev/null || fail "no window on X11 with a dead Wayland display named: $(cat "$E2E_TMP/app.log")"
echo "e2e start-up: ok"
