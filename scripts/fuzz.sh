#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for a bounded time (seconds, default 60).
# Exits non-zero when a harness finds a crash, a hang or a disagreement.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
status=0
for harness in fuzz_parse_value fuzz_field_value; do
  corpus="build/fuzz/corpus/$harness"
  mkdir -p "$corpus"
  echo "== $harness for ${seconds}s"
  (cd build/fuzz && "fuzz/$harness" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
      -print_final_stats=1 "corpus/$harness") 2>&1 | tail -n 15 || status=1
done
exit "$status"
