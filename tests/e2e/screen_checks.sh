# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Shared by the end-to-end scripts that read a compositor's screen (after lib.sh): what its
# screenshots show of the program's windows. Each desktop's script defines take_shot FILE, a
# screenshot of the whole screen as a picture ImageMagick reads.

# Whether the pictures $1 and $2 differ in 4 pixels at most: KWin now and then redraws a corner
# of a window's decoration a shade off, one pixel, from one frame to the next.
nearly_same_image() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [[ $differing =~ ^[0-9]+$ ]] && ((differing <= 4))
}

# A screenshot into $1 once two taken 200 ms apart agree (up to 5 s): an animation of the
# compositor (a window fading in) or a repaint under way is never taken for the result.
shot_stable() {
  local previous="$E2E_TMP/previous-shot.ppm"
  take_shot "$previous"
  for _ in $(seq 25); do
    sleep 0.2
    take_shot "$1"
    nearly_same_image "$previous" "$1" && return 0
    cp "$1" "$previous"
  done
  return 1
}

# Pixel ($2, $3) of the picture $1, as "r,g,b".
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# Whether the colours "r,g,b" $1 and $2 differ by at most $3 in each channel.
near() {
  local a b i
  IFS=, read -ra a <<<"$1"
  IFS=, read -ra b <<<"$2"
  for i in 0 1 2; do ((a[i] - b[i] <= $3 && b[i] - a[i] <= $3)) || return 1; done
}

# Whether the colour "r,g,b" $1 is far from every grey: the window's surface and outline near its
# edges are greys and white, the desktop behind is blue.
coloured() {
  local c
  IFS=, read -ra c <<<"$1"
  local max=${c[0]} min=${c[0]}
  for v in "${c[@]}"; do ((v > max)) && max=$v; ((v < min)) && min=$v; done
  ((max - min >= 20))
}

# Checks the window whose top left is at ($2, $3) on screenshot $1, against the screenshot $4 of
# the same screen without it: the rounded region's cut corners show the desktop (darker where the
# compositor draws a shadow round the window), its outline is drawn just inside. $5 names the case.
check_rounded_corners() {
  local shot=$1 wx=$2 wy=$3 bare=$4 what=$5 at seen desktop
  for at in "0 0" "703 0" "0 528" "703 528" "12 12" "690 515" "1 300" "300 1"; do
    set -- $at
    seen=$(pixel "$shot" $((wx + $1)) $((wy + $2))) desktop=$(pixel "$bare" $((wx + $1)) $((wy + $2)))
    near "$seen" "$desktop" 48 && coloured "$seen" || fail "$what: the window is drawn outside its region at $1,$2: $seen, not $desktop"
  done
  for at in "2 300" "703 300" "300 2" "300 528"; do
    set -- $at
    [[ "$(pixel "$shot" $((wx + $1)) $((wy + $2)))" == "255,255,255" ]] ||
      fail "$what: no outline at $1,$2: $(pixel "$shot" $((wx + $1)) $((wy + $2)))"
  done
  [[ "$(pixel "$shot" $((wx + 3)) $((wy + 300)))" == "55,55,55" ]] ||
    fail "$what: gradient start colour at 3,300: $(pixel "$shot" $((wx + 3)) $((wy + 300)))"
}

# Keeps screenshot $1 as the PNG file $2 in the folder E2E_SHOTS names, when it names one.
keep_shot() {
  [[ -n "${E2E_SHOTS:-}" ]] || return 0
  mkdir -p "$E2E_SHOTS" && convert "$1" "$E2E_SHOTS/$2"
}

# Checks the About window whose top left is at ($2, $3) on screenshot $1 (the bare screen: $4):
# outside its rounded region (x 1–403, y 1–238, corners of 58 × 54) the desktop shows through,
# inside it the window's greys. $5 names the case.
check_about_corners() {
  local shot=$1 wx=$2 wy=$3 bare=$4 what=$5 at seen desktop
  for at in "0 0" "1 1" "402 1" "1 237" "402 237" "5 5" "0 120" "200 0"; do
    set -- $at
    seen=$(pixel "$shot" $((wx + $1)) $((wy + $2))) desktop=$(pixel "$bare" $((wx + $1)) $((wy + $2)))
    near "$seen" "$desktop" 48 && coloured "$seen" ||
      fail "$what: the About window is drawn outside its region at $1,$2: $seen, not $desktop"
  done
  for at in "1 120" "402 120" "200 1" "200 237" "200 120"; do
    set -- $at
    seen=$(pixel "$shot" $((wx + $1)) $((wy + $2)))
    coloured "$seen" && fail "$what: the About window is not drawn at $1,$2: $seen"
  done
  return 0
}

# Waits (5 s at most) for the main window standing at ($1, $2) to show its first complete frame:
# the gradient drawn, the charts filled. The screen is left in $E2E_TMP/screen.ppm.
wait_first_frame() {
  local shot=$E2E_TMP/screen.ppm
  for _ in $(seq 50); do
    take_shot "$shot"
    [[ "$(pixel "$shot" $(($1 + 3)) $(($2 + 300)))" == "55,55,55" &&
      "$(pixel "$shot" $(($1 + 590)) $(($2 + 350)))" != "$(pixel "$shot" $(($1 + 590)) $(($2 + 300)))" ]] && return 0
    sleep 0.1
  done
}
