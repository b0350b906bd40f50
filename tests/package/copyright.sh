#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# The copyright file that goes with every installed copy, as the build made it: machine-readable
# (Debian's copyright format), our licence, and — when the program embeds the fonts — their own
# copyright notices and the whole OFL text, as the font licence requires of every copy.
set -euo pipefail
copyright=$1
licenses=$2  # the tree's LICENSES/ folder
font_dir=$3
system_fonts=$4 # ON: the program draws with the installed fonts and embeds none
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# Paragraphs of "Field: value" lines and indented continuation lines; each licence named by a
# Files paragraph without its text has a paragraph of its own with the text.
report=$(awk '
  /^$/           { paragraph++; field = ""; next }
  /^[ \t]/       { if (field == "") print "line " NR ": a continuation without a field"
                   else if (field == "License") has_text[licence] = 1
                   next }
  /^[A-Za-z-]+:/ { field = substr($0, 1, index($0, ":") - 1)
                   if (field == "Files") files[paragraph] = 1
                   if (field == "License") { licence = $2; if (paragraph in files) named[licence] = 1 }
                   next }
                 { print "line " NR ": not a field: " $0 }
  END { for (l in named) if (!(l in has_text)) print "the licence " l " has no text" }
' "$copyright")
[[ -z "$report" ]] || fail "not machine-readable: $report"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "no Format line first"
grep -qx 'Files: \*' "$copyright" || fail "no paragraph for our files"
grep -q '^License: GPL-3+$' "$copyright" || fail "our code is not under GPL-3+"
grep -q '"/usr/share/common-licenses/GPL-3"' "$copyright" || fail "no pointer to the GPL text"

# The text of one licence paragraph, its indentation and " ." lines undone.
licence_text() {
  awk -v name="$1" '
    $0 == "License: " name { inside = 1; next }
    inside && /^ /         { line = substr($0, 2); print (line == "." ? "" : line); next }
                           { inside = 0 }
  ' "$copyright"
}
if [[ $system_fonts == ON ]]; then
  grep -q 'OFL' "$copyright" && fail "the fonts are not embedded, yet their licence is named"
else
  cmp -s <(licence_text OFL-1.1) "$licenses/OFL-1.1.txt" ||
    fail "the OFL text differs from LICENSES/OFL-1.1.txt: $(diff <(licence_text OFL-1.1) "$licenses/OFL-1.1.txt" | head)"
  # Each notice the faces themselves carry (their name table, UTF-16) stands in the file.
  for face in Regular Bold; do
    font=$font_dir/LiberationSans-$face.ttf
    grep -q "LiberationSans-$face.ttf" "$copyright" || fail "LiberationSans-$face.ttf is not named"
    notices=$(strings -e b -n 8 "$font" | grep -io 'copyright (c) [0-9]\{4\} [^.]*' || true)
    [[ -n "$notices" ]] || fail "no copyright notice read from $font"
    while read -r notice; do
      grep -qiF "$notice" "$copyright" || fail "the notice '$notice' of $font is missing"
    done <<<"$notices"
  done
fi
exit "$status"
