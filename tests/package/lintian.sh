#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# The Debian packages as a distribution's checks see them: lintian at every level down to the
# pedantic one, hardening-check on every program, and an Installed-Size that is what the files
# take. Each argument is a folder holding one package, as scripts/package.sh leaves it.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The one tag accepted, experimental: lintian would have programs in /usr/libexec, but this one
# needs its help file beside it, in a folder of its own under /usr/lib as the FHS allows.
accepted='^X: qorvane: executable-in-usr-lib \[usr/lib/qorvane/qorvane\]$'

for folder; do
  debs=("$folder"/*.deb)
  ((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || { fail "not one package in $folder: ${debs[*]}"; continue; }
  deb=${debs[0]}
  echo "== $deb"

  lintian -EviIL +pedantic "$deb" >"$work/lintian.log" 2>&1 || true
  tags=$(grep -E '^[EWIPXO]: ' "$work/lintian.log" | grep -Ev "$accepted" || true)
  [[ -z "$tags" ]] || fail "lintian on $(basename "$deb"):"$'\n'"$tags"$'\n'"$(cat "$work/lintian.log")"
  grep -E '^[EWIPXO]: ' "$work/lintian.log" || true

  tree=$work/tree
  rm -rf "$tree"
  dpkg-deb -x "$deb" "$tree"
  while IFS= read -r -d '' file; do
    [[ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" == 7f454c46 ]] || continue
    # Fortification only shows where a call's buffer size is known when compiling; a program whose
    # every memcpy/memset has a run-time size (ours converts numbers with std::to_chars, not
    # snprintf) has nothing to fortify, and hardening-check then reports "only unprotected
    # functions". That case is accepted here; scripts/package.sh refuses a build whose flags lack
    # _FORTIFY_SOURCE, so the flags themselves are checked where they are set.
    report=$(hardening-check "$file" 2>&1) && passed=1 || passed=0
    if ((!passed)) && grep -q 'Fortify Source functions: no, only unprotected functions found' <<<"$report" &&
      hardening-check --nofortify "$file" >/dev/null 2>&1; then
      passed=1
    fi
    # The two protections scripts/package.sh adds to Debian's flags: hardening-check only says
    # "unknown" when it finds no stack clash probe, and it finds none where none is needed, in a
    # program whose every frame is under a page (the guard's 4 KiB). Ours are, so "unknown" is
    # accepted only as long as no function moves the stack pointer by a page or more, or by a
    # size known only when running: the very frames that would carry the probes.
    grep -q '^ Control flow integrity: yes' <<<"$report" || passed=0
    if ! grep -q '^ Stack clash protection: yes' <<<"$report"; then
      # Counted whole: grep -q would leave objdump writing to a closed pipe.
      frames=$(objdump -d --no-show-raw-insn -M intel "$file" | grep -Ec 'sub +rsp,(0x[0-9a-f]{4,8}|r[a-z0-9]+)$' || true)
      if ((frames > 0)); then
        echo "$frames unprobed frames of a page or more, or of a size known only when running" >&2
        passed=0
      fi
    fi
    ((passed)) && continue
    echo "$report" >&2
    fail "hardening-check: ${file#"$tree"}"
  done < <(find "$tree" -type f -print0)

  # dpkg's own count: each file or link rounded up to a KiB, a KiB for each folder, and one for
  # the control folder dpkg-gencontrol sees.
  counted=$(find "$tree" -printf '%y %s\n' |
    awk '{ if ($1 == "f" || $1 == "l") kib += int(($2 + 1023) / 1024); else kib += 1 } END { print kib + 1 }')
  declared=$(dpkg-deb -f "$deb" Installed-Size)
  [[ "$declared" == "$counted" ]] || fail "Installed-Size is $declared KiB, the files take $counted"
  echo "Installed-Size: $declared KiB; Depends: $(dpkg-deb -f "$deb" Depends)"
done
exit "$status"
