#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Builds and runs every test: once optimised, once under AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer, then each fuzzer for a minute (FUZZ_SECONDS). Installs what it
# needs first. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"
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
