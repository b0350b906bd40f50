#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The desktop entry and the AppStream metainfo: both validators, and what they cannot see (the
# names and version the rest of the package relies on).
set -euo pipefail
folder=$1
version=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

desktop=("$folder"/*.desktop)
metainfo=("$folder"/*.metainfo.xml)
((${#desktop[@]} == 1 && ${#metainfo[@]} == 1)) ||
  { echo "FAIL: not one desktop entry and one metainfo in $folder" >&2; exit 1; }
desktop=${desktop[0]}
metainfo=${metainfo[0]}

# Hints are accepted (the three categories are wanted though two of them are main ones); a
# warning or an error is not.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
grep -E 'warning:|error:' <<<"$report" && fail "desktop-file-validate complains"

# Every issue above pedantic fails, except that our domain's reserved top-level name is unknown
# to the validator.
appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic "$metainfo" ||
  fail "appstreamcli validate"

entry() { sed -n "s/^$1=//p" "$desktop"; }
expect_entry() {
  local got
  got=$(entry "$1")
  [[ "$got" == "$2" ]] || fail "$1 is '$got', not '$2'"
}
# key                  value: the program installed in bin/, its icon name, its X11 window class
expect_entry Exec           qorvane
expect_entry Icon           qorvane
expect_entry StartupWMClass qorvane
expect_entry Terminal       false
expect_entry Categories     'Education;Science;MedicalSoftware;'
[[ -n "$(entry Comment)" ]] || fail "no comment"

# xmllint is not at hand: the fields are on lines of their own, so sed reads them.
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[[ "$(basename "$desktop")" == "$id.desktop" ]] || fail "the desktop entry is not named after '$id'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\" " "$metainfo" || fail "no release $version in the metainfo"
grep -q '<summary xml:lang="fr">' "$metainfo" || fail "no French summary"
grep -q '<p xml:lang="fr">' "$metainfo" || fail "no French description"
grep -q '<screenshot type="default">' "$metainfo" || fail "no screenshot"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
exit "$status"
