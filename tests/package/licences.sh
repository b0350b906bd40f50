#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# Every file of the tree says under which licence it is and whose it is (the REUSE rules): in
# its own first lines, or in .reuse/dep5 for a file that cannot hold a comment; every licence
# named has its text in LICENSES/, and no text there is unused.
set -euo pipefail
command -v reuse >/dev/null || { echo "skipped: reuse is not installed (scripts/deps.sh)"; exit 77; }
# Only the tree's own files: a build folder made anywhere in it (a packaging copyright file among
# its outputs) is not part of the tree. The tracked files are copied aside and linted there.
here=$(cd "$(dirname "$0")/../support" && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
"$here/tracked_files.sh" "$1" | (cd "$1" && tar --null -T - -cf -) | tar -xf - -C "$copy"
reuse --root "$copy" lint
