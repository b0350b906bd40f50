#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program printing when the printing system cannot: Print, then Oui, with $2 one of
#   no_printer  a print server with no queue
#   no_server   no print server at all
#   killed      the server killed while the question is open
#   rejecting   the default queue rejecting jobs (cupsreject)
#   disabled    the default queue stopped (cupsdisable)
#   stalled     the server frozen (SIGSTOP) while the question is open: the window keeps
#               answering (a right-click brings the Quit question within a second) and the user
#               is told once the print gives up
#   quit_stalled  the same frozen server, and Quit answered Oui while the print waits: the
#               program ends at once, with status 0
# Each time the error box opens over the main window, nothing is printed, and the program goes on.
# With QORVANE_E2E_SHOTS set to a folder, the screen with the error box is saved there.
app=$1
case=$2
case $case in
no_printer | no_server | killed | rejecting | disabled | stalled | quit_stalled) ;;
*)
  echo "usage: $0 PROGRAM no_printer|no_server|killed|rejecting|disabled|stalled|quit_stalled" >&2
  exit 2
  ;;
esac
source "$(dirname "$0")/lib.sh"
((EUID == 0)) || { echo "SKIP: needs root to run a print server"; exit 77; }
source "$(dirname "$0")/print_lib.sh"

queue="QorvaneE2E"
if [[ $case != no_server ]]; then
  start_cupsd
  [[ $case != no_printer ]] && add_pdf_queue "$queue"
  [[ $case == rejecting ]] && { cupsreject "$queue" || fail "cupsreject failed"; }
  [[ $case == disabled ]] && { cupsdisable "$queue" || fail "cupsdisable failed"; }
fi

start_xvfb 1920x1080
start_program "$app"
find_window '^Qorvane 1\.0$' >/dev/null || fail "no window titled Qorvane 1.0"
sleep 0.3
WX=608 WY=275 # the main window's place, centred

# The main window and, once it opens, the error box: both bear the program's title.
titled_windows() { xdotool search --onlyvisible --name '^Qorvane 1\.0$' 2>/dev/null | wc -l; }

# The Print icon (32 × 32 at 430, 77 of the window), then Oui with Enter.
xdotool mousemove --sync $((WX + 446)) $((WY + 93)) click 1
find_window '^Confirmation$' >/dev/null || fail "no confirmation question"
sleep 0.3
case $case in
killed)
  kill -KILL "$CUPSD_PID"
  wait "$CUPSD_PID" 2>/dev/null || true
  CUPSD_PID=""
  ;;
stalled | quit_stalled) kill -STOP "$CUPSD_PID" ;;
esac
xdotool key Return

if [[ $case == quit_stalled ]]; then
  sleep 0.5
  xdotool mousemove --sync $((WX + 300)) $((WY + 20)) click 3
  find_window '^Confirmation$' >/dev/null || fail "no Quit question while the server is frozen"
  xdotool key Return
  expect_program_ends "after Quit while a print waits"
  grep -qiE 'sanitizer|segmentation|abort' "$E2E_TMP/app.log" && fail "the program reported: $(cat "$E2E_TMP/app.log")"
  kill -CONT "$CUPSD_PID"
  sleep 2
  [[ -z "$(lpstat -W completed -o 2>/dev/null)$(ls "$PDF_OUT")" ]] || fail "something was printed after Quit"
  echo "e2e print failures, $case: ok"
  exit 0
fi

if [[ $case == stalled ]]; then
  sleep 0.5
  (($(titled_windows) == 1)) || fail "a message opened before the print gave up on the frozen server"
  # While the print waits for the server, a right-click on the window's surface asks the Quit
  # question at once; Esc answers Non.
  xdotool mousemove --sync $((WX + 300)) $((WY + 20)) click 3
  timeout 1 xdotool search --sync --onlyvisible --name '^Confirmation$' >/dev/null ||
    fail "no Quit question within a second of a right-click while the server is frozen"
  if [[ -n "${QORVANE_E2E_SHOTS:-}" ]]; then
    mkdir -p "$QORVANE_E2E_SHOTS"
    sleep 0.2
    import -window root -crop 704x529+$WX+$WY +repage "$QORVANE_E2E_SHOTS/print-$case-quit-question.png"
  fi
  xdotool key Escape
  await_window_gone '^Confirmation$' \"the Quit question did not close on Esc\"
fi

# The error box: at once, or for the frozen server once the print has given up (it waits 10 s
# for an answer).
for _ in $(seq 300); do
  (($(titled_windows) >= 2)) && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(cat "$E2E_TMP/app.log")"
  sleep 0.1
done
(($(titled_windows) >= 2)) || fail "no error box after Print (case $case)"
sleep 0.3
if [[ -n "${QORVANE_E2E_SHOTS:-}" ]]; then
  mkdir -p "$QORVANE_E2E_SHOTS"
  import -window root -crop 704x529+$WX+$WY +repage "$QORVANE_E2E_SHOTS/print-$case.png"
fi
# OK (the box's default button) closes it, and the program goes on.
xdotool key Return
for _ in $(seq 50); do
  (($(titled_windows) == 1)) && break
  sleep 0.1
done
(($(titled_windows) == 1)) || fail "the error box did not close on Enter"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after the error box"

if [[ -n "$CUPSD_PID" ]]; then
  # The server, let go again, prints nothing of it.
  [[ $case == stalled ]] && kill -CONT "$CUPSD_PID"
  sleep 2
  [[ -z "$(lpstat -W completed -o 2>/dev/null)" ]] || fail "a job completed: $(lpstat -W completed -o)"
fi
[[ -z "$(ls "$PDF_OUT" 2>/dev/null)" ]] || fail "a page was printed: $(ls "$PDF_OUT")"
grep -qiE 'sanitizer|segmentation|abort' "$E2E_TMP/app.log" && fail "the program reported: $(cat "$E2E_TMP/app.log")"

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "e2e print failures, $case: ok"
