#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Builds the optimised configuration and runs every performance harness, each against floors and
# peers measured in the same run, then prints the tables of medians. Everything on a display runs
# under a private session bus, as on a desktop. Tunables (environment):
# RUNS (start-up launches of each subject, default 9), XRUNS (runs of clicks through the X
# server, default 3), XCLICKS (clicks per such run, default 1000), SESSIONS (idle and memory
# runs, default 3), IDLE_SECONDS (default 60), CLICKS (arrow clicks for the memory figure,
# default 10000), HOLD_MS (the held arrow, default 3050), JOBS (build jobs, default 4),
# DISPLAYS (two free X display numbers for the private servers, e.g. "77 78"; by default each
# server takes the first free one). Exits non-zero when a harness fails, not when a target is
# missed.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-9}
XRUNS=${XRUNS:-3}
XCLICKS=${XCLICKS:-1000}
SESSIONS=${SESSIONS:-3}
IDLE_SECONDS=${IDLE_SECONDS:-60}
CLICKS=${CLICKS:-10000}
HOLD_MS=${HOLD_MS:-3050}
JOBS=${JOBS:-4}
read -r -a displays <<<"${DISPLAYS:-}"

if [[ -z ${QORVANE_BENCH_BUS:-} ]]; then
  # What only the benchmarks need, so the test command goes without it: the session bus, the
  # peers measured beside Qorvane, the Damage headers the desktop harness watches the screen with.
  scripts/deps.sh dbus dbus-x11 galculator speedcrunch libxdamage-dev
  # A desktop session always has a bus: without one every Qt program started on the display
  # would spawn dbus-launch and a daemon of its own, which no desktop user pays.
  QORVANE_BENCH_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

cmake --preset dev >/dev/null
cmake --build --preset dev -j"$JOBS" >/dev/null
build=build/dev
program=$build/qorvane
floor=$build/bench/qorvane_floor
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Every subject gets the same fresh home, kept for the whole run (so what a program writes at
# its first start is there at the next, as on a desktop), and the same locale.
mkdir -p "$out/home" && mkdir -m 700 "$out/run"
subject_env=(env HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_CACHE_HOME="$out/home/.cache"
  XDG_DATA_HOME="$out/home/.local/share" XDG_RUNTIME_DIR="$out/run" LANG=C.UTF-8 LC_ALL=)
# desktop N ARGS...: the desktop harness on the Nth of DISPLAYS (or the first free display).
desktop() {
  local n=$1; shift
  local where=()
  [[ -n ${displays[$n]:-} ]] && where=(--display "${displays[$n]}")
  "${subject_env[@]}" "$build/bench/bench_desktop" "$1" "${where[@]}" "${@:2}"
}

# The subjects of the start-up table: name, window title, command. The text floor starts the way
# the program starts; its pieces (qorvane_floor --upto), each adding to the one before, are
# launched in the same rounds so that each piece's cost shows.
subjects=(floor text qorvane galculator speedcrunch)
pieces=(plain fonts start text region)
declare -A title=([floor]="Qorvane floor" [text]="Qorvane text floor" [qorvane]="Qorvane 1.0"
  [galculator]="galculator" [speedcrunch]="SpeedCrunch" [plain]="Qorvane floor plain"
  [fonts]="Qorvane floor fonts" [start]="Qorvane floor start" [region]="Qorvane floor region")
declare -A label=([floor]="bare floor (empty window)" [text]="text floor (one label)" [qorvane]="Qorvane"
  [galculator]="galculator (GTK 3)" [speedcrunch]="SpeedCrunch (Qt 5)"
  [plain]="plain Qt, the toolkit's face" [fonts]="+ the embedded fonts" [start]="+ the kit's start-up"
  [region]="+ the cut corners")
declare -A piece_label=([plain]="${label[plain]}" [fonts]="${label[fonts]}" [start]="${label[start]}"
  [text]="+ names, icon: the text floor" [region]="${label[region]}")
launched=(floor plain fonts start text region qorvane galculator speedcrunch)
# Sets cmd to the command line of subject $1.
command_of() {
  case $1 in
    floor) cmd=("$floor" "${title[floor]}") ;;
    text) cmd=("$floor" --text "${title[text]}") ;;
    plain | fonts | start | region) cmd=("$floor" --text --upto "$1" "${title[$1]}") ;;
    qorvane) cmd=("$program") ;;
    galculator) cmd=(galculator) ;;
    speedcrunch) cmd=(speedcrunch) ;;
  esac
}

value() { awk -v k="$1" '$1 == k { print $2; exit }' "$2"; }
median() {
  sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
medians_of() { # key, files...
  local key=$1; shift
  for f in "$@"; do value "$key" "$f"; done | median
}
# Runs a harness into a file, again when it fails (a shared machine may stop a run midway);
# gives up after three tries.
try3() {
  local file=$1; shift
  for attempt in 1 2 3; do
    "$@" >"$file" && return 0
    echo "  (attempt $attempt failed: $*)" >&2
  done
  return 1
}
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
met() { awk "BEGIN { print ($1) ? \"yes\" : \"NO\" }"; }

echo "== calculation (Google Benchmark)"
$build/bench/bench_step --benchmark_min_time=0.2 --benchmark_color=false 2>/dev/null | tee "$out/calc.txt" | tail -n 1

echo "== the help viewer in process (Google Benchmark), medians of 3"
QT_QPA_PLATFORM=offscreen try3 "$out/help.txt" $build/bench/bench_help --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_color=false
# help_ms NAME: the median of the benchmark whose name begins with NAME, in milliseconds (the
# slowest when several do).
help_ms() {
  awk -v k="$1" 'index($1, k) == 1 && $1 ~ /_median$/ {
      t = ($3 == "us") ? $2 / 1000 : ($3 == "ns") ? $2 / 1000000 : $2; if (t > m) m = t }
    END { printf "%.3f", m }' "$out/help.txt"
}

echo "== arrow steps in process, ${RUNS} runs"
QT_QPA_PLATFORM=offscreen try3 "$out/steps.txt" $build/bench/bench_steps --runs "$RUNS" --memory-steps "$CLICKS"
QT_QPA_PLATFORM=offscreen $build/bench/bench_steps --arrows 2>/dev/null >"$out/arrows.txt"
up=$(sed -n 1p "$out/arrows.txt" | tr ' ' ,)
down=$(sed -n 2p "$out/arrows.txt" | tr ' ' ,)
copy=$(sed -n 3p "$out/arrows.txt" | tr ' ' ,)

echo "== start-up on Xvfb: one launch of each to warm up, then ${RUNS} rounds of ${launched[*]}"
for s in "${launched[@]}"; do
  command_of "$s"
  try3 "$out/warm-$s.txt" desktop 0 startup --title "${title[$s]}" -- "${cmd[@]}"
done
for i in $(seq "$RUNS"); do
  for s in "${launched[@]}"; do
    command_of "$s"
    try3 "$out/start-$s-$i.txt" desktop 0 startup --title "${title[$s]}" -- "${cmd[@]}"
  done
done

echo "== ${XCLICKS} arrow clicks through the X server, ${XRUNS} runs (then the arrow held ${HOLD_MS} ms)"
for i in $(seq "$XRUNS"); do
  try3 "$out/x-qorvane-$i.txt" desktop 0 steps --title "${title[qorvane]}" --clicks "$XCLICKS" \
    --up "$up" --down "$down" --copy "$copy" --hold-ms "$HOLD_MS" -- "$program"
  for s in floor text region; do
    command_of "$s"
    try3 "$out/x-$s-$i.txt" desktop 0 steps --title "${title[$s]}" --clicks "$XCLICKS" --up "$up" --down "$down" \
      -- "${cmd[@]}"
  done
  seen=$(value steps_seen "$out/x-qorvane-$i.txt")
  [[ "${seen%/*}" == "${seen#*/}" ]] || { echo "not every click through the X server stepped: $seen" >&2; exit 1; }
  # The click floor is the text floor repainting itself whole: every rectangle it put on the
  # screen must be the whole window, or the reference is not what the table says it is.
  whole=$(awk '$1 == "click_rectangles" { r = $2 } $1 == "click_pixels" { p = $2 } $1 == "window_pixels" { w = $2 }
    END { print (r > 0 && p == r * w) ? "yes" : "no" }' "$out/x-text-$i.txt")
  [[ $whole == yes ]] || { echo "the text floor's clicks did not repaint it whole:" >&2; cat "$out/x-text-$i.txt" >&2; exit 1; }
done

echo "== idle ${IDLE_SECONDS} s and ${CLICKS} clicks on Xvfb, ${SESSIONS} sessions (Qorvane and the text floor side by side)"
for i in $(seq "$SESSIONS"); do
  try3 "$out/session-qorvane-$i.txt" desktop 0 session --title "${title[qorvane]}" --idle "$IDLE_SECONDS" \
    --clicks "$CLICKS" --up "$up" --down "$down" -- "$program" &
  q=$!
  try3 "$out/session-text-$i.txt" desktop 1 session --title "${title[text]}" --idle "$IDLE_SECONDS" \
    --clicks "$CLICKS" --up "$up" --down "$down" -- "$floor" --text "${title[text]}" &
  f=$!
  wait "$q"
  wait "$f"
  seen=$(value rounds_seen_changing "$out/session-qorvane-$i.txt")
  [[ "${seen%/*}" == "${seen#*/}" ]] || { echo "the clicks did not change the window in every round: $seen" >&2; exit 1; }
done

declare -A mapped frame cpu rss
for s in "${launched[@]}"; do
  mapped[$s]=$(medians_of mapped_ms "$out"/start-"$s"-*.txt)
  frame[$s]=$(medians_of frame_ms "$out"/start-"$s"-*.txt)
  cpu[$s]=$(medians_of startup_cpu_ms "$out"/start-"$s"-*.txt)
  rss[$s]=$(medians_of rss_kb "$out"/start-"$s"-*.txt)
done
declare -A xcpu xserver rects bursts pixels
for s in qorvane floor text region; do
  xcpu[$s]=$(medians_of click_cpu_us "$out"/x-"$s"-*.txt)
  xserver[$s]=$(medians_of click_xserver_cpu_us "$out"/x-"$s"-*.txt)
  rects[$s]=$(medians_of rectangles_per_click "$out"/x-"$s"-*.txt)
  bursts[$s]=$(medians_of bursts_per_click "$out"/x-"$s"-*.txt)
  pixels[$s]=$(medians_of pixels_per_click "$out"/x-"$s"-*.txt)
done
window_pixels=$(value window_pixels "$out/x-text-1.txt")
idle_q=$(medians_of idle_core_percent "$out"/session-qorvane-*.txt)
idle_t=$(medians_of idle_core_percent "$out"/session-text-*.txt)
rss1_q=$(medians_of rss_after_clicks_kb "$out"/session-qorvane-*.txt)
rss1_t=$(medians_of rss_after_clicks_kb "$out"/session-text-*.txt)
steps=$out/steps.txt
step_q=$(value step_cpu_us "$steps")
step_f=$(value floor_step_cpu_us "$steps")
growth=$(value rss_growth_kb "$steps")
calc_line=$(tail -n 1 "$out/calc.txt")
calc_q=$(sed -E 's/^whole step ([0-9]+) ns.*/\1/' <<<"$calc_line")
calc_f=$(sed -E 's/.*floor ([0-9]+) ns.*/\1/' <<<"$calc_line")

echo
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "start-up on Xvfb under a session bus, medians of $RUNS launches"
printf '%-28s %14s %18s %10s %14s\n' subject "mapped (ms)" "first frame (ms)" "CPU (ms)" "resident (KiB)"
for s in "${subjects[@]}"; do
  printf '%-28s %14s %18s %10s %14s\n' "${label[$s]}" "${mapped[$s]}" "${frame[$s]}" "${cpu[$s]}" "${rss[$s]}"
done
echo
echo "the text floor's pieces, each adding to the one above (same rounds)"
printf '%-28s %14s %18s %10s %14s\n' piece "mapped (ms)" "first frame (ms)" "CPU (ms)" "resident (KiB)"
for s in "${pieces[@]}"; do
  printf '%-28s %14s %18s %10s %14s\n' "${piece_label[$s]}" "${mapped[$s]}" "${frame[$s]}" "${cpu[$s]}" "${rss[$s]}"
done
echo
printf '%-46s %12s %12s %7s  %-22s %s\n' figure Qorvane reference ratio target met
row() { printf '%-46s %12s %12s %7s  %-22s %s\n' "$@"; }
row "start-up to window mapped (ms)" "${mapped[qorvane]}" "${mapped[text]}" \
  "$(calc "${mapped[qorvane]} / ${mapped[text]}")" "<= 1.10 x text floor" "$(met "${mapped[qorvane]} <= 1.10 * ${mapped[text]}")"
row "start-up to first complete frame (ms)" "${frame[qorvane]}" "${frame[text]}" \
  "$(calc "${frame[qorvane]} / ${frame[text]}")" "<= 1.10 x text floor" "$(met "${frame[qorvane]} <= 1.10 * ${frame[text]}")"
row "  CPU used to get there (ms)" "${cpu[qorvane]}" "${cpu[text]}" "$(calc "${cpu[qorvane]} / ${cpu[text]}")" "" ""
row "resident set after start-up (KiB)" "${rss[qorvane]}" "${rss[text]}" "$(calc "${rss[qorvane]} / ${rss[text]}")" \
  "<= 1.15 x text floor" "$(met "${rss[qorvane]} <= 1.15 * ${rss[text]}")"
row "resident set after $CLICKS clicks (KiB)" "$rss1_q" "$rss1_t" "$(calc "$rss1_q / $rss1_t")" \
  "<= 1.15 x text floor" "$(met "$rss1_q <= 1.15 * $rss1_t")"
row "one click through the X server, CPU (us)" "${xcpu[qorvane]}" "${xcpu[text]}" \
  "$(calc "${xcpu[qorvane]} / ${xcpu[text]}")" "<= 1.3 x text floor" "$(met "${xcpu[qorvane]} <= 1.3 * ${xcpu[text]}")"
row "  the bare floor's click (us)" "" "${xcpu[floor]}" "$(calc "${xcpu[qorvane]} / ${xcpu[floor]}")" "" ""
row "  the text floor with cut corners (us)" "" "${xcpu[region]}" "$(calc "${xcpu[qorvane]} / ${xcpu[region]}")" "" ""
row "  X server's CPU per click (us)" "${xserver[qorvane]}" "${xserver[text]}" \
  "$(calc "${xserver[qorvane]} / ${xserver[text]}")" "" ""
row "    with cut corners (us)" "" "${xserver[region]}" "" "" ""
row "  rectangles put on screen per click" "${rects[qorvane]}" "${rects[text]}" "" "" ""
row "    with cut corners" "" "${rects[region]}" "" "" ""
row "  bursts of drawing per click" "${bursts[qorvane]}" "${bursts[text]}" "" "" ""
row "  pixels put on screen per click" "${pixels[qorvane]}" "${pixels[text]}" "$(calc "${pixels[qorvane]} / ${pixels[text]}")" \
  "" ""
row "    with cut corners (window: $window_pixels)" "" "${pixels[region]}" "" "" ""
# Every run of clicks through the server counts, not a median: the clicks of all runs together,
# and the held arrow of the run that came closest to losing a step.
stepped=$(for f in "$out"/x-qorvane-*.txt; do value steps_seen "$f"; done |
  awk -F/ '{ seen += $1; clicks += $2 } END { print seen "/" clicks }')
held=$(for f in "$out"/x-qorvane-*.txt; do echo "$(value repeat_steps "$f") $(value repeat_owed "$f")"; done |
  sort -k3 -g < <(awk '{ print $1, $2, $1 - $2 }') | head -n 1 | awk '{ print $1 "/" $2 }')
row "  clicks that stepped, all runs" "$stepped" "" "" "all" "$(met "${stepped%/*} == ${stepped#*/}")"
row "held arrow through X: steps / owed (worst run)" "$held" "" "" "none lost" "$(met "${held%/*} >= ${held#*/}")"
row "one arrow step in process, CPU (us)" "$step_q" "$step_f" "$(calc "$step_q / $step_f" 1)" \
  "<= 1000 us" "$(met "$step_q <= 1000")"
row "  repaints per step" "$(value paints_per_step "$steps")" "1" "" "" ""
row "held arrow in process: steps / owed" "$(value repeat_steps "$steps")/$(value repeat_owed "$steps")" "" "" \
  "none lost" "$(met "$(value repeat_steps "$steps") >= $(value repeat_owed "$steps")")"
row "  longest gap between repeats (ms)" "$(value repeat_max_gap_ms "$steps")" "" "" "100" ""
row "idle over ${IDLE_SECONDS} s (% of one core)" "$idle_q" "$idle_t" "" "<= 0.2 %" "$(met "$idle_q <= 0.2")"
row "growth over $CLICKS steps after warm-up (KiB)" "$growth" "" "" "no growth (<= 256)" "$(met "$growth <= 256")"
row "calculation share of a step (ns)" "$calc_q" "$calc_f" "$(calc "$calc_q / $calc_f")" "plain-double floor" ""
f1_ms=$(help_ms f1ToStartPagePainted)
bare_ms=$(help_ms bareBrowserPainted)
key_ms=$(help_ms searchKeystroke)
first_key_ms=$(help_ms firstSearchKeystroke)
row "F1 to the help's start page painted (ms)" "$f1_ms" "$bare_ms" "$(calc "$f1_ms / $bare_ms")" \
  "<= 1.5 x bare browser" "$(met "$f1_ms <= 1.5 * $bare_ms")"
row "one search keystroke, slowest word (ms)" "$key_ms" "" "" "<= 10 ms" "$(met "$key_ms <= 10")"
row "  a viewer's first keystroke, slowest (ms)" "$first_key_ms" "" "" "<= 10 ms" "$(met "$first_key_ms <= 10")"
row "  search tab first shown, every page read (ms)" "$(help_ms searchTabShown)" "" "" "" ""
print_ms=$(value print_ms "$steps")
row "printing the page into a PDF (ms)" "$print_ms" "" "" "<= 300 ms" "$(met "$print_ms <= 300")"
echo
