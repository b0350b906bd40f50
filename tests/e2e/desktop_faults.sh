#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program facing a hostile desktop. "clipboard": another client holding the clipboard
# (answering, then frozen) does not keep Copy from putting our results text there. "close": a
# close request from the system while the Copy question is open ends the program cleanly.
app=$1
send_close=$2
case=$3
[[ $case == clipboard || $case == close ]] || { echo "usage: $0 PROGRAM SEND-CLOSE clipboard|close" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"

HOLDER_PID=""

start_xvfb 1920x1080
start_program "$app"
win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"
sleep 0.3
WX=608 WY=275 # the main window's place, centred

# The results text once the triglycerides have been stepped up from 1 to 1,01.
printf '%s\r\n' "Cholestérol total : 2 g/l" "Cholestérol HDL : 0,5 g/l" "Triglycérides : 1,01 g/l" \
  "Apolipoprotéines A1 : 1,4 g/l" "Apolipoprotéines B : 1 g/l" "" "Cholestérol LDL Amoris : 1,21 g/l" \
  "Cholestérol LDL Friedewald : 1,30 g/l" "Cholestérol LDL Hattori : 1,22 g/l" \
  "Cholestérol LDL Planella : 1,23 g/l" >"$E2E_TMP/expected.txt"
printf '%s' "Cholestérol LDL Wagner : 1,34 g/l" >>"$E2E_TMP/expected.txt"

# Another client takes the clipboard and keeps serving it (xclip, kept in the foreground, stays
# until it loses it).
hold_clipboard() {
  printf "%s" "$1" | xclip -quiet -selection clipboard -i -loops 0 >"$E2E_TMP/holder.log" 2>&1 &
  HOLDER_PID=$!
  stop_at_exit "$HOLDER_PID"
  for _ in $(seq 50); do
    [[ "$(xclip -loops 1 -o -selection clipboard 2>/dev/null)" == "$1" ]] && return 0
    sleep 0.05
  done
  fail "xclip did not take the clipboard"
}

# Clicks with button $3 at ($1, $2); --sync would wait for a move to where the pointer already is.
click_at() {
  [[ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd,)" == "$1,$2" ]] ||
    xdotool mousemove --sync "$1" "$2"
  xdotool click "$3"
}

# Copy (its icon at 382, 77), answered Oui with Enter; $1 names the case.
copy_confirmed() {
  click_at $((WX + 398)) $((WY + 93)) 1
  find_window '^Confirmation$' >/dev/null || fail "$1: no confirmation dialog for Copy"
  xdotool key Return
  await_window_gone '^Confirmation$' \"$1: the dialog did not close on Enter\"
  read_clipboard "$E2E_TMP/clipboard.txt" "$E2E_TMP/expected.txt" ||
    fail "$1: the clipboard holds $(od -c "$E2E_TMP/clipboard.txt" | head -n 3)"
}

# Waits up to 5 s for the program to end, and checks it ended well; $1 names the case.
ended_with_status_0() {
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    local open="no question is open"
    xdotool search --onlyvisible --name '^Confirmation$' >/dev/null && open="the question is still open"
    fail "$1: the program did not end within 5 s ($open)"
  fi
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  ((status == 0)) || fail "$1: the program ended with status $status"
  grep -qiE 'sanitizer|segmentation|abort' "$E2E_TMP/app.log" && fail "$1: the program reported: $(cat "$E2E_TMP/app.log")"
  return 0
}

if [[ $case == clipboard ]]; then
  # The triglycerides' up arrow (the field at 231, 389): the text to copy is then the stepped one.
  xdotool mousemove --sync $((WX + 231 + 87)) $((WY + 389 + 10)) click 1
  sleep 0.3

  # An answering holder: it gives the clipboard up and ends.
  hold_clipboard "held by xclip"
  copy_confirmed "a live holder"
  for _ in $(seq 50); do
    kill -0 "$HOLDER_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$HOLDER_PID" 2>/dev/null && fail "the holder still thinks it owns the clipboard"
  HOLDER_PID=""

  # A frozen holder: it owns the clipboard but answers nothing, not even the news that it lost it.
  hold_clipboard "held by a frozen client"
  kill -STOP "$HOLDER_PID"
  copy_confirmed "a frozen holder"
  kill -CONT "$HOLDER_PID" 2>/dev/null
  kill "$HOLDER_PID" 2>/dev/null || true
  wait "$HOLDER_PID" 2>/dev/null || true
  HOLDER_PID=""

  # Still responsive: the down arrow brings the triglycerides back, and the next Copy follows.
  xdotool mousemove --sync $((WX + 231 + 97)) $((WY + 389 + 10)) click 1
  sleep 0.3
  sed -i 's/Triglycérides : 1,01 g\/l/Triglycérides : 1 g\/l/' "$E2E_TMP/expected.txt"
  copy_confirmed "after the holders"

  # And it still ends as it should: Quit from a right-click, answered Oui.
  xdotool mousemove --sync $((WX + 300)) $((WY + 20)) click 3
  find_window '^Confirmation$' >/dev/null || fail "no Quit question after a right-click"
  xdotool key Return
  ended_with_status_0 "after Quit"
  echo "e2e desktop faults, clipboard: ok"
  exit 0
fi

# The system's close request while the Copy question is open: the program ends, status 0.
click_at $((WX + 398)) $((WY + 93)) 1
find_window '^Confirmation$' >/dev/null || fail "no confirmation dialog for Copy"
"$send_close" "$win" || fail "could not send the close request"
ended_with_status_0 "a close request during the Copy question"
echo "e2e desktop faults, close: ok"
