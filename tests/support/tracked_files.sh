#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Prints, NUL-separated, the files of the source tree SOURCE_DIR that a check looks at: in a git
# checkout the tracked files that exist (never a build folder, wherever it was made), otherwise
# every file outside folders named build. Paths are relative to SOURCE_DIR; PATTERNs (globs in
# which * also crosses folders, as in git) narrow the list.
# Usage: tracked_files.sh SOURCE_DIR [PATTERN...]
set -euo pipefail
cd "$1"
shift
matches() {
  (($# == 1)) && return 0
  local f=$1 p
  shift
  for p in "$@"; do [[ $f == $p ]] && return 0; done
  return 1
}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z; }
else
  list() { find . -name build -prune -o -type f -printf '%P\0'; }
fi
list | while IFS= read -r -d '' f; do
  [[ -f $f ]] && matches "$f" "$@" && printf '%s\0' "$f"
done
exit 0
