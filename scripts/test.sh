#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Builds and runs every test: once optimised, once under AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer, then each fuzzer for a minute (FUZZ_SECONDS). Installs what it
# needs first. Exits non-zero on any failure.
#   scripts/test.sh            everything, as CI runs it
#   scripts/test.sh --quick    the developer's loop: the optimised build, its unit and window tests
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/deps.sh
jobs="$(nproc)"
if $quick; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j"$jobs"
  exec ctest --preset dev -j"$jobs" -L "unit|gui"
fi
status=0
for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j"$jobs" || status=1
done
echo "== fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}" || status=1
exit "$status"
