#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# `cmake --install` into a staging folder: the program in a folder of its own with its help file,
# a relative link to it in bin/, the icons at their sizes, a manual page for every program, the
# copyright file, and the installed metadata consistent.
set -euo pipefail
build=$1
help_file=$2
copyright_file=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
program=$usr/lib/qorvane/qorvane

[[ -f "$program" && -x "$program" ]] || fail "no executable lib/qorvane/qorvane"
link=$(readlink "$usr/bin/qorvane" || true)
# Relative, so that it holds in the staging folder as well as once installed.
[[ "$link" == ../lib/qorvane/qorvane ]] || fail "bin/qorvane links to '$link'"
[[ "$(readlink -f "$usr/bin/qorvane")" == "$(readlink -f "$program")" ]] ||
  fail "bin/qorvane does not reach the program"

cmp -s "$help_file" "$usr/lib/qorvane/qorvane.chm" ||
  fail "lib/qorvane/qorvane.chm is not the built help file"
cmp -s "$copyright_file" "$usr/share/doc/qorvane/copyright" ||
  fail "share/doc/qorvane/copyright is not the built copyright file"

icon=$(sed -n 's/^Icon=//p' "$usr"/share/applications/*.desktop)
for size in 16 32 48 64 128 256; do
  file=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [[ ! -f "$file" ]]; then
    fail "no $size px icon named $icon"
    continue
  fi
  got=$(identify -format '%m %wx%h' "$file")
  [[ "$got" == "PNG ${size}x${size}" ]] || fail "the $size px icon is $got"
done

# Every program on the PATH has its page, which man renders without a complaint and whose NAME
# line the manual's index can read ("qorvane - …").
for command in "$usr"/bin/*; do
  name=$(basename "$command")
  page=$usr/share/man/man1/$name.1.gz
  if [[ ! -f $page ]]; then
    fail "no manual page for $name"
    continue
  fi
  gzip -t "$page" || fail "$name.1.gz is not gzip data"
  # As lintian renders it.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man warns about $name.1: $warnings"
  whatis=$(lexgrog "$page" 2>&1 || true)
  [[ "$whatis" == *": \"$name - "?*\" ]] || fail "no NAME line for $name: $whatis"
  leftover=$(zcat "$page" | grep -oE '@[A-Z_]+@' || true)
  [[ -z "$leftover" ]] || fail "$name.1 keeps words the build should have filled in: $leftover"
done

# The calculator of the command line runs from where it is installed.
[[ "$("$usr/bin/qorvane-calc" --version 2>&1)" == qorvane-calc* ]] || fail "bin/qorvane-calc does not run"

# Only the files the package is meant to carry, so that nothing stray slips into it. The second
# program, the calculator of the command line, is installed beside the first.
carried=(
  'lib/qorvane/qorvane' 'lib/qorvane/qorvane\.chm' 'bin/qorvane' 'bin/qorvane-calc'
  'share/applications/[^/]+\.desktop' 'share/metainfo/[^/]+\.metainfo\.xml'
  'share/icons/hicolor/[0-9]+x[0-9]+/apps/qorvane\.png'
  'share/man/man1/[^/]+\.1\.gz' 'share/doc/qorvane/copyright'
)
pattern="^\./($(IFS='|'; echo "${carried[*]}"))\$"
unexpected=$(cd "$usr" && find . -type f -o -type l | grep -Ev "$pattern" || true)
[[ -z "$unexpected" ]] || fail "unexpected files installed: $unexpected"

desktop-file-validate "$usr"/share/applications/*.desktop >/dev/null ||
  fail "the installed desktop entry does not validate"
# The tree check also finds the desktop entry that the metainfo names as its launchable. The
# placeholder address's reserved top-level name is unknown to the validator (see
# desktop_metadata.sh).
validate_tree=(appstreamcli validate-tree --no-net --strict)
grep -q '<id>example\.' "$usr"/share/metainfo/*.metainfo.xml &&
  validate_tree+=(--override=cid-maybe-not-rdns=pedantic)
"${validate_tree[@]}" "$stage" >/dev/null ||
  fail "validate-tree: $("${validate_tree[@]}" "$stage" 2>&1)"
exit "$status"
