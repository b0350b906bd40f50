#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# Where the real program's time goes, on a private Xvfb under a session bus, as scripts/bench.sh
# measures it: perf samples (the CPU clock: this machine has no hardware counters) of start-up
# and of arrow clicks, and callgrind's instruction counts of start-up to the first complete frame
# and of arrow clicks. Leaves the data and text reports in OUT (default build/dev/profile).
# Tunables (environment): DISPLAY_NUMBER (Xvfb's display; the first free one by default),
# LAUNCHES (start-ups under perf, default 20), PERF_CLICKS (default 2000), CG_CLICKS (clicks
# under callgrind, default 200), FREQ (perf samples per second, default 10000), JOBS (build jobs,
# default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
LAUNCHES=${LAUNCHES:-20}
PERF_CLICKS=${PERF_CLICKS:-2000}
CG_CLICKS=${CG_CLICKS:-200}
FREQ=${FREQ:-10000}
JOBS=${JOBS:-4}
build=build/dev
OUT=${OUT:-$build/profile}

if [[ -z ${QORVANE_BENCH_BUS:-} ]]; then
  scripts/deps.sh dbus dbus-x11 libxdamage-dev linux-perf valgrind
  QORVANE_BENCH_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

cmake --preset dev >/dev/null
cmake --build --preset dev -j"$JOBS" >/dev/null
program=$PWD/$build/qorvane
desktop=$PWD/$build/bench/bench_desktop
title="Qorvane 1.0" # of the window start_app waits for
rm -rf "$OUT" && mkdir -p "$OUT/home" && mkdir -m 700 "$OUT/run"
OUT=$(cd "$OUT" && pwd)
export HOME=$OUT/home XDG_RUNTIME_DIR=$OUT/run LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
where=()
[[ -n ${DISPLAY_NUMBER:-} ]] && where=(--display "$DISPLAY_NUMBER")
read -r up_x up_y < <(QT_QPA_PLATFORM=offscreen $build/bench/bench_steps --arrows 2>/dev/null | sed -n 1p)
read -r down_x down_y < <(QT_QPA_PLATFORM=offscreen $build/bench/bench_steps --arrows 2>/dev/null | sed -n 2p)

# Starts $@ (the program, perhaps under valgrind) on our server and waits for its window;
# sets app_pid, win_x, win_y.
start_app() {
  "$@" >"$OUT/app.log" 2>&1 &
  app_pid=$!
  local win
  win=$(timeout 120 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$win" | grep -E '^[XY]=')"
  win_x=$X win_y=$Y
}
stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# clicks N DELAY_MS: in rounds of at most 500 on the up arrow then as many on the down one, so
# that every click steps (the value stays inside its range), as bench_desktop steps does.
clicks() {
  local left=$1 n
  while ((left > 0)); do
    n=$((left >= 1000 ? 500 : left / 2))
    ((n > 0)) || break
    xdotool mousemove --sync $((win_x + up_x)) $((win_y + up_y)) click --repeat "$n" --delay "$2" 1
    xdotool mousemove --sync $((win_x + down_x)) $((win_y + down_y)) click --repeat "$n" --delay "$2" 1
    left=$((left - 2 * n))
  done
}

# summarise DATA KEYS DIVISOR UNIT: the subject's samples (its own threads, not the harness, the
# X server or the shell around them) grouped by KEYS across its threads, each as a share and as
# CPU time (the cpu-clock event counts nanoseconds) divided by DIVISOR.
summarise() {
  local total
  total=$(perf report -i "$1" --stdio -g none --sort comm 2>/dev/null | awk '/Event count/ { print $NF; exit }')
  perf report -i "$1" --stdio -g none --sort "$(sed 's/^comm$//; s/^/comm,/; s/,$//' <<<"$2")" -t '|' 2>/dev/null | grep -v '^#' |
    awk -F'|' -v total="$total" -v divisor="$3" -v unit="$4" '
      NF < 2 { next }
      { comm = $2; gsub(/^ +| +$/, "", comm) }
      comm ~ /^(Xvfb|bench_desktop|xkbcomp|bash|sh|seq|perf|xdotool)$/ { next }
      {
        key = NF < 3 ? comm : ""
        for (i = 3; i <= NF; ++i) { f = $i; gsub(/^ +| +$/, "", f); key = key (i > 3 ? "  " : "") f }
        share[key] += $1; all += $1
      }
      END {
        printf "the subject: %.1f%% of the samples, %.3f %s\n", all, all / 100 * total / divisor, unit
        for (k in share) printf "%6.2f%% %10.3f  %s\n", 100 * share[k] / all, share[k] / 100 * total / divisor, k | "sort -rn"
      }'
}

# The text floor is profiled beside the program: what it pays, any program that draws text pays.
subjects=(qorvane text-floor)
declare -A titles=([qorvane]="$title" [text-floor]="Qorvane text floor")
command_of() {
  case $1 in
    qorvane) cmd=("$program") ;;
    text-floor) cmd=("$PWD/$build/bench/qorvane_floor" --text "${titles[text-floor]}") ;;
  esac
}

for s in "${subjects[@]}"; do
  command_of "$s"
  echo "== perf: $LAUNCHES start-ups of $s to the first complete frame"
  perf record -q -e cpu-clock -F "$FREQ" -o "$OUT/$s-startup.perf" -- bash -c '
    for i in $(seq "$1"); do "${@:2}"; done' _ "$LAUNCHES" \
    "$desktop" startup "${where[@]}" --title "${titles[$s]}" -- "${cmd[@]}" >"$OUT/$s-startup-times.txt"
  for keys in comm dso dso,sym; do
    summarise "$OUT/$s-startup.perf" "$keys" "$((LAUNCHES * 1000000))" "ms per launch" \
      >"$OUT/$s-startup-by-${keys/,/-}.txt"
  done

  echo "== callgrind: start-up of $s to the first complete frame"
  # The harness stops the program once the frame has stayed still for a second; callgrind
  # writes its counts as the program ends.
  "$desktop" startup "${where[@]}" --timeout 300 --title "${titles[$s]}" -- \
    valgrind --tool=callgrind --callgrind-out-file="$OUT/$s-startup.callgrind" "${cmd[@]}" \
    >"$OUT/$s-startup-valgrind-times.txt"
  callgrind_annotate --inclusive=yes "$OUT/$s-startup.callgrind" >"$OUT/$s-startup-inclusive.txt" 2>/dev/null
  callgrind_annotate --inclusive=yes --tree=calling "$OUT/$s-startup.callgrind" >"$OUT/$s-startup-tree.txt" 2>/dev/null
  callgrind_annotate "$OUT/$s-startup.callgrind" >"$OUT/$s-startup-self.txt" 2>/dev/null
done

# For the clicks, our own X server: the desktop harness cannot attach a profiler. It takes the
# display the harness has left.
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
if [[ -n ${DISPLAY_NUMBER:-} ]]; then
  Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$OUT/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$DISPLAY_NUMBER
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $OUT/display ]] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$OUT/display")
fi
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

for s in "${subjects[@]}"; do
  command_of "$s"
  title=${titles[$s]}
  echo "== perf: $PERF_CLICKS clicks on $s"
  start_app "${cmd[@]}"
  sleep 1.5
  clicks 40 10 # warm-up: glyph caches, first allocations
  sleep 0.5
  perf record -q -e cpu-clock -F "$FREQ" -p "$app_pid" -o "$OUT/$s-clicks.perf" &
  perf_pid=$!
  sleep 0.5
  clicks "$PERF_CLICKS" 10
  sleep 0.5
  kill -INT "$perf_pid"
  wait "$perf_pid" || true
  stop_app
  for keys in comm dso dso,sym; do
    summarise "$OUT/$s-clicks.perf" "$keys" "$((PERF_CLICKS * 1000))" "us per click" \
      >"$OUT/$s-clicks-by-${keys/,/-}.txt"
  done
done

title=${titles[qorvane]}
echo "== callgrind: $CG_CLICKS clicks on qorvane"
# Counting starts with the first measured click (instrumentation switched on then); under
# valgrind a click takes ~100 times longer, so the clicks are spaced for each to be handled and
# painted before the next.
start_app valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$OUT/qorvane-clicks.callgrind" "$program"
sleep 5
clicks 10 300
sleep 3
callgrind_control -i on "$app_pid" >/dev/null
clicks "$CG_CLICKS" 250
sleep 3
callgrind_control -i off "$app_pid" >/dev/null
stop_app
callgrind_annotate --inclusive=yes "$OUT/qorvane-clicks.callgrind" >"$OUT/qorvane-clicks-inclusive.txt" 2>/dev/null
callgrind_annotate --inclusive=yes --tree=calling "$OUT/qorvane-clicks.callgrind" >"$OUT/qorvane-clicks-tree.txt" 2>/dev/null
callgrind_annotate "$OUT/qorvane-clicks.callgrind" >"$OUT/qorvane-clicks-self.txt" 2>/dev/null

echo "reports in $OUT:"
ls "$OUT"/*.txt
