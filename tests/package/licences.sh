#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# Every file of the tree says under which licence it is and whose it is (the REUSE rules): in
# its own first lines, or in .reuse/dep5 for a file that cannot hold a comment; every licence
# named has its text in LICENSES/, and no text there is unused.
set -euo pipefail
command -v reuse >/dev/null || { echo "skipped: reuse is not installed (scripts/deps.sh)"; exit 77; }
cd "$1"
exec reuse lint
