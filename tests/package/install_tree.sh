#!/usr/bin/env bash
# `cmake --install` into a staging folder: the program in a folder of its own with its help file,
# a relative link to it in bin/, the icons at their sizes, and the installed metadata consistent.
set -euo pipefail
build=$1
help_file=$2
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

# qorvane-calc beside the window, with its manual page compressed without name or time stamp.
[[ "$("$usr/bin/qorvane-calc" --version 2>&1)" == qorvane-calc* ]] || fail "bin/qorvane-calc does not run"
man_page=$usr/share/man/man1/qorvane-calc.1.gz
gzip -t "$man_page" 2>/dev/null || fail "share/man/man1/qorvane-calc.1.gz is not gzip"
[[ "$(od -An -tx1 -j4 -N4 "$man_page" | tr -d ' ')" == 00000000 ]] ||
  fail "the manual page carries a time stamp"

# Only the files the package is meant to carry, so that nothing stray slips into it.
carried=(
  'lib/qorvane/qorvane' 'lib/qorvane/qorvane\.chm' 'bin/qorvane'
  'share/applications/[^/]+\.desktop' 'share/metainfo/[^/]+\.metainfo\.xml'
  'share/icons/hicolor/[0-9]+x[0-9]+/apps/qorvane\.png'
  'bin/qorvane-calc' 'share/man/man1/qorvane-calc\.1\.gz'
)
pattern="^\./($(IFS='|'; echo "${carried[*]}"))\$"
unexpected=$(cd "$usr" && find . -type f -o -type l | grep -Ev "$pattern" || true)
[[ -z "$unexpected" ]] || fail "unexpected files installed: $unexpected"

desktop-file-validate "$usr"/share/applications/*.desktop >/dev/null ||
  fail "the installed desktop entry does not validate"
# The tree check also finds the desktop entry that the metainfo names as its launchable.
validate_tree=(appstreamcli validate-tree --no-net --strict --override=cid-maybe-not-rdns=pedantic)
"${validate_tree[@]}" "$stage" >/dev/null ||
  fail "validate-tree: $("${validate_tree[@]}" "$stage" 2>&1)"
exit "$status"
