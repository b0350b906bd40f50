#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Builds the libFuzzer harnesses with clang and runs each for a bounded time (seconds, default 60).
# Exits non-zero when a harness finds a crash, a hang or a disagreement.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
status=0
# The help file reader starts from our own help file and mutates it.
mkdir -p build/fuzz/corpus/fuzz_chm
cp build/fuzz/qorvane.chm build/fuzz/corpus/fuzz_chm/seed.chm
# The CSV reader starts from a French spreadsheet export, so the conversion past the header runs.
mkdir -p build/fuzz/corpus/fuzz_csv_reader
printf 'Nom;CT;HDL;TG;Apo A1;Apo B\r\n"A;1";2;0,5;1;1,4;1\r\nB;2;;x;1,4;1\r\n' \
  >build/fuzz/corpus/fuzz_csv_reader/seed.csv
# The conversion of long records starts from an export whose second record is over the reader's
# 1 MiB limit: past the header, the harness reads byte 01 and the byte after it as a run of half a
# mebibyte of that byte.
mkdir -p build/fuzz/corpus/fuzz_csv_long
printf 'Nom;CT;HDL;TG;Apo A1;Apo B;Note\r\nA;2;0,5;1;1,4;1;\r\nB;2;0,5;1;1,4;1;"\001a\001;"\r\nC;2;0,5;1,5;1,4;1;\r\n' \
  >build/fuzz/corpus/fuzz_csv_long/seed.csv
for harness in fuzz_parse_value fuzz_field_value fuzz_chm fuzz_csv_reader fuzz_csv_long; do
  corpus="build/fuzz/corpus/$harness"
  mkdir -p "$corpus"
  max_len=4096
  [[ $harness == fuzz_chm ]] && max_len=65536
  # Room for many records, some over the small limits the harness reads them with.
  [[ $harness == fuzz_csv_reader ]] && max_len=16384
  echo "== $harness for ${seconds}s"
  (cd build/fuzz && "fuzz/$harness" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
      -print_final_stats=1 "corpus/$harness") 2>&1 | tail -n 15 || status=1
done
exit "$status"
