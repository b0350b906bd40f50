#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Builds the optimised configuration and runs every performance harness, each against a floor
# measured in the same run, then prints one table of medians. Tunables (environment):
# RUNS (start-up launches and step runs, default 7), SESSIONS (idle and memory runs, default 3),
# IDLE_SECONDS (default 60), CLICKS (arrow clicks for the memory figure, default 10000),
# JOBS (build jobs, default 4). Exits non-zero when a harness fails, not when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-7}
SESSIONS=${SESSIONS:-3}
IDLE_SECONDS=${IDLE_SECONDS:-60}
CLICKS=${CLICKS:-10000}
JOBS=${JOBS:-4}

scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$JOBS" >/dev/null
build=build/dev
program=$build/qorvane
floor=$build/bench/qorvane_floor
title="Qorvane 1.0"
floor_title="Qorvane floor"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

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
$build/bench/bench_step --benchmark_min_time=0.2 2>/dev/null | tee "$out/calc.txt" | tail -n 1

echo "== arrow steps in process, ${RUNS} runs"
QT_QPA_PLATFORM=offscreen try3 "$out/steps.txt" $build/bench/bench_steps --runs "$RUNS" --memory-steps "$CLICKS"
read -r up_x up_y < <(QT_QPA_PLATFORM=offscreen $build/bench/bench_steps --arrows 2>/dev/null | sed -n 1p)
read -r down_x down_y < <(QT_QPA_PLATFORM=offscreen $build/bench/bench_steps --arrows 2>/dev/null | sed -n 2p)

echo "== start-up on Xvfb, ${RUNS} launches each, alternating"
for i in $(seq "$RUNS"); do
  try3 "$out/start-q$i.txt" $build/bench/bench_desktop startup "$program" "$title"
  try3 "$out/start-f$i.txt" $build/bench/bench_desktop startup "$floor" "$floor_title" "$floor_title"
done

echo "== idle ${IDLE_SECONDS} s and ${CLICKS} clicks on Xvfb, ${SESSIONS} sessions (program and floor side by side)"
for i in $(seq "$SESSIONS"); do
  try3 "$out/session-q$i.txt" $build/bench/bench_desktop session "$program" "$title" "$IDLE_SECONDS" "$CLICKS" \
    "$up_x" "$up_y" "$down_x" "$down_y" &
  q=$!
  try3 "$out/session-f$i.txt" $build/bench/bench_desktop session "$floor" "$floor_title" "$IDLE_SECONDS" "$CLICKS" \
    "$up_x" "$up_y" "$down_x" "$down_y" "$floor_title" &
  f=$!
  wait "$q"
  wait "$f"
  seen=$(value rounds_seen_changing "$out/session-q$i.txt")
  [[ "${seen%/*}" == "${seen#*/}" ]] || { echo "the clicks did not change the window in every round: $seen" >&2; exit 1; }
done

s=$out/steps.txt
start_q=$(medians_of frame_ms "$out"/start-q*.txt)
start_f=$(medians_of frame_ms "$out"/start-f*.txt)
idle_q=$(medians_of idle_core_percent "$out"/session-q*.txt)
idle_f=$(medians_of idle_core_percent "$out"/session-f*.txt)
rss0_q=$(medians_of rss_start_kb "$out"/session-q*.txt)
rss0_f=$(medians_of rss_start_kb "$out"/session-f*.txt)
rss1_q=$(medians_of rss_after_clicks_kb "$out"/session-q*.txt)
rss1_f=$(medians_of rss_after_clicks_kb "$out"/session-f*.txt)
startcpu_q=$(medians_of startup_cpu_ms "$out"/start-q*.txt)
startcpu_f=$(medians_of startup_cpu_ms "$out"/start-f*.txt)
step_q=$(value step_cpu_us "$s")
step_f=$(value floor_step_cpu_us "$s")
growth=$(value rss_growth_kb "$s")
calc_line=$(tail -n 1 "$out/calc.txt")
calc_q=$(sed -E 's/^whole step ([0-9]+) ns.*/\1/' <<<"$calc_line")
calc_f=$(sed -E 's/.*floor ([0-9]+) ns.*/\1/' <<<"$calc_line")

echo
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %12s %12s %7s  %-22s %s\n' figure Qorvane floor ratio target met
row() { printf '%-44s %12s %12s %7s  %-22s %s\n' "$@"; }
row "start-up to first complete frame (ms)" "$start_q" "$start_f" "$(calc "$start_q / $start_f")" \
  "<= 1.25 x floor" "$(met "$start_q <= 1.25 * $start_f")"
row "  CPU used to get there (ms)" "$startcpu_q" "$startcpu_f" "$(calc "$startcpu_q / $startcpu_f")" "" ""
row "one arrow step, CPU (us, median of $RUNS x 1000)" "$step_q" "$step_f" "$(calc "$step_q / $step_f" 1)" \
  "<= 1000 us" "$(met "$step_q <= 1000")"
row "  repaints per step" "$(value paints_per_step "$s")" "1" "" "" ""
row "held arrow: steps / owed by the clock" \
  "$(value repeat_steps "$s")/$(value repeat_owed "$s")" "" "" "none lost" \
  "$(met "$(value repeat_steps "$s") >= $(value repeat_owed "$s")")"
row "  longest gap between repeats (ms)" "$(value repeat_max_gap_ms "$s")" "" "" "100" ""
row "idle over ${IDLE_SECONDS} s (% of one core)" "$idle_q" "$idle_f" "" "<= 0.2 %" "$(met "$idle_q <= 0.2")"
row "resident set after start-up (KiB)" "$rss0_q" "$rss0_f" "$(calc "$rss0_q / $rss0_f")" \
  "<= 1.3 x floor" "$(met "$rss0_q <= 1.3 * $rss0_f")"
row "resident set after $CLICKS clicks (KiB)" "$rss1_q" "$rss1_f" "$(calc "$rss1_q / $rss1_f")" \
  "<= 1.3 x floor" "$(met "$rss1_q <= 1.3 * $rss1_f")"
row "growth over $CLICKS steps after warm-up (KiB)" "$growth" "" "" "no growth (<= 256)" "$(met "$growth <= 256")"
row "calculation share of a step (ns)" "$calc_q" "$calc_f" "$(calc "$calc_q / $calc_f")" "plain-double floor" ""
print_ms=$(value print_ms "$s")
row "printing the page into a PDF (ms)" "$print_ms" "" "" "<= 300 ms" "$(met "$print_ms <= 300")"
echo
