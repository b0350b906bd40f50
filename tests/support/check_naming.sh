#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Fails, naming each identifier, when a name in the tree's own C++ breaks the house naming rule
# (.clang-tidy: readability-identifier-naming). Every translation unit of BUILD_DIR's compilation
# database that is a tracked source is checked, with the headers it includes from the tree; the
# fuzz harnesses, which only the fuzz build compiles, are checked with the include folders of the
# others. The boundary probes, which must not compile, are left out.
# Usage: check_naming.sh RUN_CLANG_TIDY BUILD_DIR SOURCE_DIR
set -euo pipefail
run_clang_tidy=$1
build=$(cd "$2" && pwd)
source_dir=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/tracked_files.sh" "$source_dir" '*.cpp' >"$work/tracked"
python3 - "$build/compile_commands.json" "$source_dir" "$work/tracked" "$work/compile_commands.json" <<'PY'
import json, shlex, sys
database, source_dir, tracked_list, out = sys.argv[1:]
tracked = {f"{source_dir}/{f}" for f in open(tracked_list, "rb").read().decode().split("\0") if f}
entries = [e for e in json.load(open(database))
           if e["file"] in tracked and "/tests/kit/boundary/" not in e["file"]]
# The fuzz harnesses: the flags of a test that reaches the most of the tree, every include folder.
includes = sorted({a for e in entries for a in shlex.split(e["command"]) if a.startswith("-I")})
model = max(entries, key=lambda e: len(e["command"]))
for f in sorted(tracked):
    if "/fuzz/" in f:
        args = [a for a in shlex.split(model["command"]) if not a.startswith("-I")]
        cut = args.index("-c")
        args = args[:cut] + includes + ["-c", f]
        if "-o" in args:
            o = args.index("-o"); del args[o:o + 2]
        entries.append({"directory": model["directory"], "file": f, "command": shlex.join(args)})
json.dump(entries, open(out, "w"))
print(f"{len(entries)} translation units", file=sys.stderr)
PY
status=0
"$run_clang_tidy" -p "$work" -quiet -j"$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  >"$work/report" 2>&1 || status=1
# Keep what names a problem: the lines of clang-tidy's diagnostics, without the progress noise.
sed 's/\x1b\[[0-9;]*m//g' "$work/report" | grep -E '(error|warning): ' | sort -u || true
exit "$status"
