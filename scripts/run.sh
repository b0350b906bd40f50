#!/usr/bin/env bash
# Builds Qorvane (installing what it needs first) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
if [[ ! -x build/dev/qorvane ]]; then
  echo "The calculation is built and tested, but the Qorvane window does not exist yet." >&2
  exit 1
fi
exec build/dev/qorvane "$@"
