#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# The two packages scripts/package.sh makes: one whose program embeds the Liberation fonts, one
# (--system-fonts) whose program reads the installed files and depends on their package. Both
# programs draw the main window to the same pixel, on the same private Xvfb display.
embedded_folder=$1
system_folder=$2
font_dir=$3
source "$(dirname "$0")/../e2e/lib.sh"

only_deb() {
  local debs=("$1"/*.deb)
  ((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "not one package in $1: ${debs[*]}"
  echo "${debs[0]}"
}
embedded_deb=$(only_deb "$embedded_folder") || exit 1
system_deb=$(only_deb "$system_folder") || exit 1
for variant in embedded system; do
  deb_var=${variant}_deb
  dpkg-deb -x "${!deb_var}" "$E2E_TMP/$variant"
done
embedded_program=$E2E_TMP/embedded/usr/lib/qorvane/qorvane
system_program=$E2E_TMP/system/usr/lib/qorvane/qorvane

# What each package says of the fonts: the system one depends on them, the embedding one names
# the package its copies came from, and only it carries their licence.
grep -qE '(^|, )fonts-liberation2($|,| )' <<<"$(dpkg-deb -f "$system_deb" Depends)" ||
  fail "the system-fonts package does not depend on fonts-liberation2: $(dpkg-deb -f "$system_deb" Depends)"
grep -q 'fonts-liberation2' <<<"$(dpkg-deb -f "$embedded_deb" Depends)" &&
  fail "the embedding package depends on fonts-liberation2"
[[ "$(dpkg-deb -f "$embedded_deb" Built-Using)" == "fonts-liberation2 (= "*")" ]] ||
  fail "the embedding package's Built-Using is '$(dpkg-deb -f "$embedded_deb" Built-Using)'"
[[ -z "$(dpkg-deb -f "$system_deb" Built-Using)" ]] || fail "the system-fonts package has a Built-Using"
grep -q '^License: OFL-1.1$' "$E2E_TMP/embedded/usr/share/doc/qorvane/copyright" ||
  fail "the embedding package's copyright file lacks the fonts' licence"

# Only the embedding program holds the faces' bytes (a run of them from inside each file).
hex() { od -An -v -tx1 "$@" | tr -d ' \n'; }
hex "$embedded_program" >"$E2E_TMP/embedded.hex"
hex "$system_program" >"$E2E_TMP/system.hex"
for face in Regular Bold; do
  chunk=$(hex -j 65536 -N 48 "$font_dir/LiberationSans-$face.ttf")
  grep -q "$chunk" "$E2E_TMP/embedded.hex" || fail "the embedding program lacks LiberationSans-$face"
  grep -q "$chunk" "$E2E_TMP/system.hex" && fail "the system-fonts program embeds LiberationSans-$face"
done

# The main window of each, once painted (the gradient's first colour at its left edge) and still.
start_xvfb 1280x1024
grab_main_window() {
  local program=$1 picture=$2 win X Y WIDTH HEIGHT
  start_program "$program"
  win=$(find_window '^Qorvane 1\.0$') || fail "no window from $program: $(cat "$E2E_TMP/app.log")"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  local region="${WIDTH}x${HEIGHT}+$X+$Y"
  for _ in $(seq 50); do
    grab_region "$region" "$picture"
    [[ "$(convert "$picture" -format '%[pixel:p{3,300}]' info:)" == "srgb(55,55,55)" ]] && break
    sleep 0.1
  done
  grab_stable "$region" "$picture" || fail "the window of $program never stopped changing"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}
grab_main_window "$embedded_program" "$E2E_TMP/embedded.png"
grab_main_window "$system_program" "$E2E_TMP/system.png"
[[ "$(identify -format '%wx%h' "$E2E_TMP/embedded.png")" == 704x529 ]] ||
  fail "the main window is $(identify -format '%wx%h' "$E2E_TMP/embedded.png")"
differing=$(compare -metric AE "$E2E_TMP/embedded.png" "$E2E_TMP/system.png" null: 2>&1 || true)
if [[ "$differing" != 0 ]]; then
  keep=${TMPDIR:-/tmp}/qorvane-fonts-$$
  mkdir -p "$keep" && cp "$E2E_TMP"/embedded.png "$E2E_TMP"/system.png "$keep/"
  fail "$differing pixels differ between the two main windows (kept in $keep)"
fi
echo "fonts: both programs draw the same $(identify -format '%wx%h' "$E2E_TMP/embedded.png") pixels"
