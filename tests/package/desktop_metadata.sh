#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# The desktop entry and the AppStream metainfo as the build made them: both validators, and what
# they cannot see (the names, the version and the release the rest of the package relies on,
# which must agree with the Debian changelog).
set -euo pipefail
folder=$1
app_id=$2
version=$3
release_date=$4
changelog=$5
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

desktop=("$folder"/*.desktop)
metainfo=("$folder"/*.metainfo.xml)
((${#desktop[@]} == 1 && ${#metainfo[@]} == 1)) ||
  { echo "FAIL: not one desktop entry and one metainfo in $folder" >&2; exit 1; }
desktop=${desktop[0]}
metainfo=${metainfo[0]}

# Not even a hint: two main categories, for one, would list the program twice in menus.
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then
  fail "desktop-file-validate: $report"
fi

# --strict fails on every issue but the pedantic ones. The validator does not know the reserved
# top-level name "example" of the placeholder address, so that one finding (and only it) is
# tolerated while the project's address ends in it.
validate=(appstreamcli validate --no-net --strict)
[[ $app_id == example.* ]] && validate+=(--override=cid-maybe-not-rdns=pedantic)
report=$("${validate[@]}" "$metainfo" 2>&1) || fail "appstreamcli validate: $report"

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
expect_entry Categories     'Science;MedicalSoftware;'
[[ -n "$(entry Comment)" ]] || fail "no comment"

# xmllint is not at hand: the fields are on lines of their own, so sed reads them.
field() { sed -n "s:.*<$1>\(.*\)</$1>.*:\1:p" "$metainfo"; }
[[ "$(field id)" == "$app_id" ]] || fail "the metainfo's ID is '$(field id)', not '$app_id'"
[[ "$(basename "$desktop")" == "$app_id.desktop" ]] || fail "the desktop entry is not named after '$app_id'"
[[ "$(basename "$metainfo")" == "$app_id.metainfo.xml" ]] || fail "the metainfo is not named after '$app_id'"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
[[ "$(field project_license)" == GPL-3.0-or-later ]] || fail "project_license is '$(field project_license)'"
[[ "$(field metadata_license)" == CC0-1.0 ]] || fail "metadata_license is '$(field metadata_license)'"
grep -q '<summary xml:lang="fr">' "$metainfo" || fail "no French summary"
grep -q '<p xml:lang="fr">' "$metainfo" || fail "no French description"
grep -q '<screenshot type="default">' "$metainfo" || fail "no screenshot"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"

# The latest release (the first listed) is this version, of the day the Debian changelog's
# latest entry gives.
latest=$(grep -m 1 -o '<release [^>]*>' "$metainfo" || true)
[[ "$latest" == "<release version=\"$version\" date=\"$release_date\"/>" ]] ||
  fail "the latest release in the metainfo is '$latest', not $version of $release_date"
debian_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[[ "${debian_version%-*}" == "$version" ]] ||
  fail "the Debian changelog's latest entry is $debian_version, not of version $version"
debian_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[[ "$debian_date" == "$release_date" ]] ||
  fail "the Debian changelog's latest entry is of $debian_date, the release of $release_date"
exit "$status"
