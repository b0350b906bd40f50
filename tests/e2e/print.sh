#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real program printing through a real CUPS queue whose paper is a PDF file, on a print server
# of the test's own: Print, then Oui; the job completes under its name, nothing is said, and the
# page read back shows the report. The help viewer's Ctrl+P prints its page the same way. On a
# queue whose printer has no A4 sheet, both end in the error box and nothing is sent.
app=$1
source "$(dirname "$0")/lib.sh"

((EUID == 0)) || { echo "SKIP: needs root to run a print server"; exit 77; }
source "$(dirname "$0")/print_lib.sh"

queue="QorvaneE2E"
start_cupsd
add_pdf_queue "$queue"

start_xvfb 1920x1080
start_program "$app"
win=$(find_window '^Qorvane 1\.0$') || fail "no window titled Qorvane 1.0"
sleep 0.3
# The print icon is 32 × 32 at (430, 77) of the window, which stands centred at (608, 275).
xdotool mousemove --sync $((608 + 446)) $((275 + 93)) click 1
find_window '^Confirmation$' >/dev/null || fail "no confirmation question"
sleep 0.3
xdotool key Return # the modal question has the focus, and Oui is its default button

completed=""
for _ in $(seq 150); do
  completed=$(lpstat -W completed -o "$queue" 2>/dev/null | head -n 1)
  [[ -n "$completed" ]] && break
  sleep 0.1
done
[[ -n "$completed" ]] || fail "no job completed on $queue"
job=$(awk '{print $1}' <<<"$completed")
job=${job##*-}
# lpstat does not show a job's name; the scheduler gives it to a request that says who asks.
cat >"$E2E_TMP/job.test" <<'IPP'
{
  NAME "One job with its name"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR language attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job
  ATTR name requesting-user-name root
  ATTR keyword requested-attributes job-id,job-name,job-state
  STATUS successful-ok
  DISPLAY job-id
  DISPLAY job-name
  DISPLAY job-state
}
IPP
# Fails unless job $1 completed under the name $2. The scheduler may report a job complete a
# moment after lpstat saw it so (seconds on a loaded machine): ask for a while. Asked for by its
# number: the list of completed jobs lost the second job's name, or the first job whole, in a
# fifth of the runs on a loaded machine.
expect_job_titled() {
  local names=""
  for _ in $(seq 200); do
    names=$(ipptool -c -d job="$1" "ipp://$(cups_uri_host)/printers/$queue" "$E2E_TMP/job.test") || names="no answer for job $1"
    grep -qF "$1,$2,completed" <<<"$names" && return 0
    sleep 0.1
  done
  fail "job $1 is not titled '$2': $names"
}
expect_job_titled "$job" " Aperçu avant impression"
[[ $(lpstat -W completed -o "$queue" | wc -l) == 1 ]] || fail "more than one job for one Print"

# The PDF the queue made of job $1, waiting for it a while.
job_pdf() {
  local name=""
  for _ in $(seq 50); do
    name=$(ls "$PDF_OUT" | grep -- "-job_$1\.pdf$" | head -n 1)
    [[ -n "$name" ]] && break
    sleep 0.1
  done
  [[ -n "$name" ]] || fail "no PDF for job $1 in $PDF_OUT"
  echo "$PDF_OUT/$name"
}
pdf=$(job_pdf "$job")
# A job the server accepted is the server's to report: no error box.
(($(xdotool search --onlyvisible --name '^Qorvane 1\.0$' | wc -l) == 1)) || fail "a message opened after a print that went through"

# At 254 dpi one pixel is a tenth of a millimetre of the sheet.
pdftoppm -r 254 -png -singlefile "$pdf" "$E2E_TMP/page" 2>/dev/null || fail "pdftoppm could not read $pdf"
page="$E2E_TMP/page.png"
size=$(identify -format '%w %h' "$page")
[[ $size == "2100 2970" || $size == "2100 2971" ]] || fail "not an A4 portrait page: $size"
gray() { convert "$page" -crop "1x1+$1+$2" +repage -colorspace gray -format '%[fx:int(255*u)]' info:; }
rgb() { convert "$page" -crop "1x1+$1+$2" +repage -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
dark_in() { # dark pixels in W×H+X+Y
  convert "$page" -crop "$1" +repage -colorspace gray -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
for y in 187 319; do
  for x in 570 1000 1919; do (($(gray $x $y) < 64)) || fail "no rule at $x,$y"; done
  (($(gray 1000 $((y - 6))) > 200)) || fail "the rule at $y is too thick"
done
(($(dark_in 1002x98+762+206) > 2000)) || fail "no title in its label"
(($(dark_in 172x53+1651+1050) > 100)) || fail "no value in QRLabel6"
(($(dark_in 172x53+1651+2341) > 200)) || fail "no value in QRLabel18"
# The first bar of the measured values: orange near its foot.
bar=$(rgb 840 920)
IFS=, read -r r g b <<<"$bar"
((r > 235 && g > 100 && g < 160 && b < 40)) || fail "no orange bar at 840,920: $bar"
(($(gray 110 1480) < 230)) || fail "no picture strip"
(($(gray 101 1480) == 255)) || fail "the picture strip is wider than its natural size"

xdotool key F1
find_window '^Aide de Qorvane$' >/dev/null || fail "F1 opened no help viewer"
sleep 0.5
xdotool key ctrl+p
help_job=""
for _ in $(seq 150); do
  help_job=$(lpstat -W completed -o "$queue" 2>/dev/null | awk '{print $1}' | { grep -v -- "-$job\$" || true; } | head -n 1)
  [[ -n "$help_job" ]] && break
  sleep 0.1
done
[[ -n "$help_job" ]] || fail "Ctrl+P in the help viewer completed no job on $queue"
help_job=${help_job##*-}
expect_job_titled "$help_job" "Bienvenue dans Qorvane" # the page's own title
help_pdf=$(job_pdf "$help_job")
# The print server renders the page again, so its text cannot be read back: the sheet is A4 and
# carries the page's lines.
pdftoppm -r 50 -png -singlefile "$help_pdf" "$E2E_TMP/help" 2>/dev/null || fail "pdftoppm could not read the help page"
size=$(identify -format '%w %h' "$E2E_TMP/help.png")
[[ $size == "413 585" || $size == "414 585" ]] || fail "the help page is not on an A4 portrait sheet: $size"
ink=$(convert "$E2E_TMP/help.png" -colorspace gray -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
((ink > 2000)) || fail "the help page printed nearly blank: $ink dark pixels"
(($(xdotool search --onlyvisible --name . | wc -l) >= 2)) || fail "a window closed after the help page was printed"

# A queue whose printer has no A4 sheet, made the default: the help page and the report alike
# end in the error box (over the main window, titled as it is), and nothing reaches the queue.
letter_only="QorvaneLetterOnly"
grep -v A4 "$(dirname "$0")/letter_and_a4.ppd" >"$E2E_TMP/letter_only.ppd"
add_ppd_queue "$letter_only" "$E2E_TMP/letter_only.ppd"
lpadmin -d "$letter_only" || fail "could not make $letter_only the default"
titled_windows() { xdotool search --onlyvisible --name '^Qorvane 1\.0$' 2>/dev/null | wc -l; }
# Fails unless the error box opens for the print just asked for ($1), then closes it with Enter.
expect_error_box() {
  for _ in $(seq 150); do
    (($(titled_windows) >= 2)) && break
    sleep 0.1
  done
  (($(titled_windows) >= 2)) || fail "no error box after $1 on a queue without A4"
  sleep 0.3
  xdotool key Return
  for _ in $(seq 50); do
    (($(titled_windows) == 1)) && break
    sleep 0.1
  done
  (($(titled_windows) == 1)) || fail "the error box after $1 did not close on Enter"
}
xdotool key ctrl+p
expect_error_box "Ctrl+P in the help viewer"
xdotool windowraise "$win"
xdotool mousemove --sync $((608 + 446)) $((275 + 93)) click 1
find_window '^Confirmation$' >/dev/null || fail "no confirmation question for the second Print"
sleep 0.3
xdotool key Return
expect_error_box "Print"
[[ -z "$(lpstat -W all -o "$letter_only")" ]] || fail "a job reached $letter_only: $(lpstat -W all -o "$letter_only")"

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "e2e print: ok"
