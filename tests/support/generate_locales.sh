#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Generates real C-library locales into a private folder (used through LOCPATH), so the tests
# meet the decimal comma of a French or German desktop without touching the system's locales.
# Usage: generate_locales.sh DIR NAME.UTF-8...
set -euo pipefail
dir=$1
shift
mkdir -p "$dir"
for locale in "$@"; do
  [[ -f "$dir/$locale/LC_NUMERIC" ]] && continue
  # localedef warns (and exits 1) on harmless details of some source files; the result decides.
  localedef -i "${locale%%.*}" -f "${locale#*.}" "$dir/$locale" >/dev/null 2>&1 || true
  if [[ ! -f "$dir/$locale/LC_NUMERIC" ]]; then
    echo "could not generate the locale $locale (is Debian's locales package installed?)" >&2
    exit 1
  fi
done
