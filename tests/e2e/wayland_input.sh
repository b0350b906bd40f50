# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Shared by the KWin and sway end-to-end scripts (after lib.sh): the pointer, and under KWin the
# keyboard, through the compositor's own input protocol, from our small client (WaylandInput.cpp)
# kept running as a coprocess. A native Wayland client takes input from nothing else.

INPUT_CHILD=""

# Starts the client $1 on the Wayland display of the environment, for a layout of $2 × $3.
start_input() {
  local reply=""
  coproc INPUT { exec "$1" "$2" "$3" 2>>"$E2E_TMP/input.log"; }
  INPUT_CHILD=$INPUT_PID
  stop_at_exit "$INPUT_CHILD"
  read -r -t 20 reply <&"${INPUT[0]}" || true
  [[ $reply == ready ]] || fail "the input client did not start: '$reply' $(cat "$E2E_TMP/input.log")"
}

# Sends one command (to X Y, down B, up B, key K...) and waits until the compositor has it.
input() {
  local reply=""
  echo "$*" >&"${INPUT[1]}"
  read -r -t 40 reply <&"${INPUT[0]}" || fail "the compositor did not take '$*': $(cat "$E2E_TMP/input.log")"
  [[ $reply == ok ]] || fail "'$*': $reply"
}

# A click of button $3 (1 left, 3 right) at ($1, $2) on the screen.
click_at() {
  input to "$1" "$2"
  input down "$3"
  input up "$3"
}

# Drags the main window standing at ($1, $2) by its surface (the gradient right of the wordmark):
# pressed, past the drag distance (6, 6), then on to (150, 100) from the press, and released.
# After the first step the program hands the move over: a while is left for it (a sanitizer build
# is slow), so that a compositor's move begins there.
drag_surface_from() {
  local px=$(($1 + 360)) py=$(($2 + 20)) step
  input to "$px" "$py"
  input down 1
  for step in "6 6" "60 40" "120 80" "150 100"; do
    set -- $step
    input to $((px + $1)) $((py + $2))
    [[ $step == "6 6" ]] && sleep 0.6 || sleep 0.05
  done
  input up 1
}
