#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Fails, naming the files, when a C++ source of the tree differs from what .clang-format makes
# of it.
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
here=$(cd "$(dirname "$0")" && pwd)
cd "$2"
mapfile -d '' files < <("$here/tracked_files.sh" . '*.cpp' '*.h')
((${#files[@]} > 0)) || { echo "no sources found under $2" >&2; exit 1; }
status=0
for f in "${files[@]}"; do
  if ! "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (run: $clang_format -i $f)"
    status=1
  fi
done
exit "$status"
