#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# Makes the Debian package from a configured and built tree the way debhelper would: stages all
# that `cmake --install` installs, strips every program as dh_strip does, adds the Debian
# changelog, takes Depends from the libraries the programs really link (dpkg-shlibdeps) and lets
# dpkg-gencontrol write the control file, so Installed-Size is counted as dpkg counts it.
# Prints the package's path.
#
#   build-deb.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
(($# == 2)) || { echo "usage: $0 BUILD_DIR OUTPUT_DIR" >&2; exit 2; }
build=$(realpath "$1")
out=$2
meta=$build/packaging/debian
[[ -f $meta/control ]] || { echo "$build is not a configured Qorvane build" >&2; exit 1; }
package=$(sed -n 's/^Package: //p' "$meta/control")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# debhelper's layout: dpkg-shlibdeps and dpkg-gencontrol expect the tree in debian/PACKAGE.
root=$work/debian/$package
umask 022
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }

is_elf() { [[ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' \n')" == 7f454c46 ]]; }
programs=()
while IFS= read -r -d '' file; do
  is_elf "$file" || continue
  # Symbols and the build's notes are of no use on the user's machine; a library keeps the
  # symbols it exports.
  headers=$(readelf -l "$file" 2>/dev/null || true)
  if [[ $headers == *'Requesting program interpreter'* ]]; then
    strip --remove-section=.comment --remove-section=.note "$file"
  else
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file"
  fi
  programs+=("$file")
done < <(find "$root" -type f -print0)
((${#programs[@]} > 0)) || { echo "nothing to run in the package" >&2; exit 1; }

doc=$root/usr/share/doc/$package
install -d "$doc"
gzip -9n -c "$meta/changelog" >"$doc/changelog.Debian.gz"
chmod 0644 "$doc/changelog.Debian.gz"
install -D -m 0644 "$meta/lintian-overrides" "$root/usr/share/lintian/overrides/$package"
# Whatever the rules installed, nothing in the package is writable by others.
chmod -R go-w "$root"

# The DEBIAN folder also tells dpkg-shlibdeps where the package's tree begins.
mkdir "$root/DEBIAN"
cp "$meta/control" "$meta/changelog" "$work/debian/"
: >"$work/debian/substvars"
(cd "$work" && dpkg-shlibdeps -Tdebian/substvars "${programs[@]#"$work/"}")
# Whatever is built into the programs from other packages (the embedded fonts), with the exact
# version, as Debian's policy asks of a binary that carries another package's files.
built_using=()
while read -r embedded; do
  [[ -n $embedded ]] || continue
  built_using+=("$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$embedded")")
done <"$meta/built-using"
printf -v joined '%s, ' "${built_using[@]}"
echo "fonts:Built-Using=${joined%, }" >>"$work/debian/substvars"
(cd "$work" && dpkg-gencontrol -p"$package" -P"debian/$package" -Tdebian/substvars)

(cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z |
  xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"

# The changelog's date stamps every file, so the same tree gives the same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$meta/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
mkdir -p "$out"
field() { sed -n "s/^$1: //p" "$root/DEBIAN/control"; }
deb=$out/${package}_$(field Version)_$(field Architecture).deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
realpath "$deb"
