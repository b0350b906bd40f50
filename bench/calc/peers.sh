#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# qorvane-calc beside the tools one would otherwise use for the same job (mawk, gawk, sqlite3,
# pandas, Miller) and beside cat, on bench_calc's input; run by hand (see README.md), never by
# the tests.
#   bench/calc/peers.sh [ROWS (2000000)] [RUNS (3)] [QORVANE_CALC (build/dev/qorvane-calc)]
# Environment: CPU, the core every program is pinned to (the last one by default, as bench_calc;
# "none" leaves the scheduler free); SLOW_ROWS, a smaller file for pandas and Miller, their
# rows per second then counted on it and their times scaled to ROWS.
set -euo pipefail
export LC_ALL=C

rows=${1:-2000000}
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
calc=${3:-$root/build/dev/qorvane-calc}
bench=${BENCH_CALC:-$(dirname "$calc")/bench/calc/bench_calc}
cpu=${CPU:-$(($(getconf _NPROCESSORS_ONLN) - 1))}
slow_rows=${SLOW_ROWS:-$rows}
check_rows=1000

for program in "$calc" "$bench"; do
    if [[ ! -x $program ]]; then
        echo "$program is missing: cmake --preset dev && cmake --build --preset dev --target qorvane-calc bench_calc" >&2
        exit 2
    fi
done

# The peers, from Debian's archive when they are not there yet.
"$(dirname "$0")/../../scripts/deps.sh" mawk gawk sqlite3 miller time python3-pandas util-linux

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bench_calc's file: it writes /tmp/qorvane-calc-bench-N.csv when missing (one run of each of
# its programs, a second for 2 million rows).
input_for() {
    local file=/tmp/qorvane-calc-bench-$1.csv
    [[ -r $file ]] || "$bench" "$1" 1 >/dev/null
    echo "$file"
}

estimates='LDL Amoris (g/l);LDL Friedewald (g/l);LDL Hattori (g/l);LDL Planella (g/l);LDL Wagner (g/l);non-HDL (g/l);LDL NIH (g/l)'

# The same program for mawk and gawk: fields split on ";", the decimal comma turned into a
# point before reading a number and back after printing one.
cat >"$work/ldl.awk" <<EOF
BEGIN { FS = ";"; RS = "\r\n"; ORS = "\r\n" }
function value(text) { sub(/,/, ".", text); return text + 0 }
function estimate(x, text) { text = sprintf("%.2f", x); sub(/\./, ",", text); return text }
NR == 1 { print \$0 ";$estimates"; next }
{
    ct = value(\$3); hdl = value(\$4); tg = value(\$5); a1 = value(\$6); b = value(\$7)
    tc = ct * 100; h = hdl * 100; t = tg * 100
    nih = (tc / 0.948 - h / 0.971 - (t / 8.56 + t * (tc - h) / 2140 - t * t / 16100) - 9.44) / 100
    print \$0 ";" estimate((0.99 * ct * 100 + 18.53 - 0.1 * tg * 100 - 0.61 * a1 * 100) / 100) \\
        ";" estimate(ct - hdl - tg / 5) \\
        ";" estimate((0.94 * ct * 100 - 0.94 * hdl * 100 - 0.19 * tg * 100) / 100) \\
        ";" estimate((2.58 * ct * 0.41 - 1.14 * tg * 0.32 + 1.7 * b - 0.27) / 2.58) \\
        ";" estimate((0.358 * ct * 100 + 0.776 * b * 100 - 0.149 * tg * 100) / 100) \\
        ";" estimate(ct - hdl) ";" estimate(nih)
}
EOF

# pandas: every field read as text (the input's own fields written back as they came), the five
# values converted, the estimates written by to_csv with float_format and decimal=",".
cat >"$work/ldl.py" <<'EOF'
import sys

import pandas as pd

frame = pd.read_csv(sys.argv[1], sep=";", dtype=str, keep_default_na=False, encoding="cp1252")
ct, hdl, tg, a1, b = (frame.iloc[:, i].str.replace(",", ".", regex=False).astype(float) for i in range(2, 7))
tc, h, t = ct * 100, hdl * 100, tg * 100
frame["LDL Amoris (g/l)"] = (0.99 * ct * 100 + 18.53 - 0.1 * tg * 100 - 0.61 * a1 * 100) / 100
frame["LDL Friedewald (g/l)"] = ct - hdl - tg / 5
frame["LDL Hattori (g/l)"] = (0.94 * ct * 100 - 0.94 * hdl * 100 - 0.19 * tg * 100) / 100
frame["LDL Planella (g/l)"] = (2.58 * ct * 0.41 - 1.14 * tg * 0.32 + 1.7 * b - 0.27) / 2.58
frame["LDL Wagner (g/l)"] = (0.358 * ct * 100 + 0.776 * b * 100 - 0.149 * tg * 100) / 100
frame["non-HDL (g/l)"] = ct - hdl
frame["LDL NIH (g/l)"] = (tc / 0.948 - h / 0.971 - (t / 8.56 + t * (tc - h) / 2140 - t * t / 16100) - 9.44) / 100
frame.to_csv(sys.stdout.buffer, sep=";", decimal=",", float_format="%.2f", index=False, encoding="cp1252",
             lineterminator="\r\n")
EOF

# Miller: fields by position (the header is in Windows-1252), all read as text (-S); fmtnum
# gives a number, string() its text. The CSV writer ends lines with LF whatever --ors says, the
# "csvlite" one honours it.
cat >"$work/ldl.mlr" <<'EOF'
func value(str text): float {
    return float(ssub(text, ",", "."));
}
func estimate(num x): str {
    return ssub(string(fmtnum(x, "%.2f")), ".", ",");
}
ct = value($[[[3]]]);
hdl = value($[[[4]]]);
tg = value($[[[5]]]);
a1 = value($[[[6]]]);
b = value($[[[7]]]);
tc = ct * 100;
h = hdl * 100;
t = tg * 100;
$["LDL Amoris (g/l)"] = estimate((0.99 * ct * 100 + 18.53 - 0.1 * tg * 100 - 0.61 * a1 * 100) / 100);
$["LDL Friedewald (g/l)"] = estimate(ct - hdl - tg / 5);
$["LDL Hattori (g/l)"] = estimate((0.94 * ct * 100 - 0.94 * hdl * 100 - 0.19 * tg * 100) / 100);
$["LDL Planella (g/l)"] = estimate((2.58 * ct * 0.41 - 1.14 * tg * 0.32 + 1.7 * b - 0.27) / 2.58);
$["LDL Wagner (g/l)"] = estimate((0.358 * ct * 100 + 0.776 * b * 100 - 0.149 * tg * 100) / 100);
$["non-HDL (g/l)"] = estimate(ct - hdl);
$["LDL NIH (g/l)"] = estimate((tc / 0.948 - h / 0.971 - (t / 8.56 + t * (tc - h) / 2140 - t * t / 16100) - 9.44) / 100);
EOF

# sqlite3: the file imported into a table of text in memory, then one SELECT; the header line
# carries the table's own column names.
sql_for() {
    cat >"$work/ldl-$2.sql" <<EOF
CREATE TABLE t(dossier TEXT, date TEXT, ct TEXT, hdl TEXT, tg TEXT, apoa1 TEXT, apob TEXT);
.mode csv
.separator ;
.import --skip 1 $1 t
.mode list
.separator ; "\r\n"
.headers on
SELECT dossier, date, ct, hdl, tg, apoa1, apob,
    replace(printf('%.2f', (0.99 * c * 100 + 18.53 - 0.1 * g * 100 - 0.61 * a * 100) / 100), '.', ',') AS "LDL Amoris (g/l)",
    replace(printf('%.2f', c - l - g / 5), '.', ',') AS "LDL Friedewald (g/l)",
    replace(printf('%.2f', (0.94 * c * 100 - 0.94 * l * 100 - 0.19 * g * 100) / 100), '.', ',') AS "LDL Hattori (g/l)",
    replace(printf('%.2f', (2.58 * c * 0.41 - 1.14 * g * 0.32 + 1.7 * b - 0.27) / 2.58), '.', ',') AS "LDL Planella (g/l)",
    replace(printf('%.2f', (0.358 * c * 100 + 0.776 * b * 100 - 0.149 * g * 100) / 100), '.', ',') AS "LDL Wagner (g/l)",
    replace(printf('%.2f', c - l), '.', ',') AS "non-HDL (g/l)",
    replace(printf('%.2f', (c * 100 / 0.948 - l * 100 / 0.971
        - (g * 100 / 8.56 + g * 100 * (c * 100 - l * 100) / 2140 - g * 100 * g * 100 / 16100) - 9.44) / 100), '.', ',')
        AS "LDL NIH (g/l)"
FROM (SELECT *, CAST(replace(ct, ',', '.') AS REAL) AS c, CAST(replace(hdl, ',', '.') AS REAL) AS l,
             CAST(replace(tg, ',', '.') AS REAL) AS g, CAST(replace(apoa1, ',', '.') AS REAL) AS a,
             CAST(replace(apob, ',', '.') AS REAL) AS b FROM t);
EOF
    echo "$work/ldl-$2.sql"
}

programs=(qorvane-calc cat mawk gawk sqlite3 pandas mlr)
pin=()
[[ $cpu == none ]] || pin=(taskset -c "$cpu")

# One program on one file, its output on standard output; GNU time writes the CPU times and the
# largest resident set into $work/time.
run() {
    local timed=(/usr/bin/time -f '%U %S %M' -o "$work/time" "${pin[@]}")
    case $1 in
    qorvane-calc) "${timed[@]}" "$calc" <"$2" ;;
    cat) "${timed[@]}" cat "$2" ;;
    mawk | gawk) "${timed[@]}" "$1" -f "$work/ldl.awk" "$2" ;;
    sqlite3) "${timed[@]}" sqlite3 -batch :memory: <"$3" ;;
    pandas) "${timed[@]}" /usr/bin/python3 "$work/ldl.py" "$2" ;;
    mlr) "${timed[@]}" mlr -S --icsv --ocsvlite --fs ';' --ors crlf put -f "$work/ldl.mlr" "$2" ;;
    esac
}

# Each peer on a small file first, against qorvane-calc: the same number of lines, the input's
# fields unchanged and every estimate within 0.01.
small=$(input_for "$check_rows")
small_sql=$(sql_for "$small" small)
run qorvane-calc "$small" >"$work/check-qorvane-calc"
failed=0
for p in "${programs[@]:2}"; do
    run "$p" "$small" "$small_sql" >"$work/check-$p"
    if ! awk -F';' -v peer="$p" '
        { sub(/\r$/, "") }
        NR == FNR { line[FNR] = $0; lines = FNR; next }
        FNR == 1 { next }
        {
            n = split(line[FNR], ours, ";")
            for (i = 1; i <= 7; ++i)
                if ($i != ours[i]) { printf "%s, line %d: field %d is \"%s\", not \"%s\"\n", peer, FNR, i, $i, ours[i]; bad = 1; exit }
            for (i = 8; i <= 14; ++i) {
                a = $i; b = ours[i]; sub(/,/, ".", a); sub(/,/, ".", b); d = a - b
                if (d < 0) d = -d
                if (d > 0.010001) { printf "%s, line %d: estimate %d is %s, not %s\n", peer, FNR, i - 7, $i, ours[i]; bad = 1; exit }
            }
        }
        END { if (!bad && FNR != lines) { printf "%s: %d lines, not %d\n", peer, FNR, lines; bad = 1 } exit bad }
    ' "$work/check-qorvane-calc" "$work/check-$p"; then
        failed=1
    fi
done
if ((failed)); then
    echo "a peer does not compute what qorvane-calc does: nothing timed" >&2
    exit 1
fi
echo "on $check_rows rows every peer writes the input's fields and estimates within 0.01 of qorvane-calc's"

big=$(input_for "$rows")
big_sql=$(sql_for "$big" big)
slow=$big
slow_sql=$big_sql
if [[ $slow_rows != "$rows" ]]; then
    slow=$(input_for "$slow_rows")
    slow_sql=$(sql_for "$slow" slow)
fi

echo "load before: $(uptime)"
: >"$work/samples"
for ((r = 0; r < runs; ++r)); do
    for p in "${programs[@]}"; do
        file=$big sql=$big_sql n=$rows
        if [[ $p == pandas || $p == mlr ]]; then file=$slow sql=$slow_sql n=$slow_rows; fi
        start=$EPOCHREALTIME
        if ! run "$p" "$file" "$sql" >/dev/null; then
            echo "$p did not exit 0" >&2
            exit 1
        fi
        end=$EPOCHREALTIME
        read -r user sys rss <"$work/time"
        echo "$p $n $start $end $user $sys $rss" >>"$work/samples"
    done
done
echo "load after: $(uptime)"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int(NR / 2) + 1] }'; }

echo
echo "$rows rows ($(du -h "$big" | cut -f1)), $runs runs each, pinned to CPU $cpu; medians; times scaled to $rows rows"
echo
echo "| program | wall s | CPU s | rows/s (CPU) | x qorvane-calc (wall) | x qorvane-calc (CPU) | max RSS |"
echo "|---|---|---|---|---|---|---|"
base_wall='' base_cpu=''
for p in "${programs[@]}"; do
    n=$(awk -v p="$p" '$1 == p { print $2; exit }' "$work/samples")
    wall=$(awk -v p="$p" '$1 == p { print $4 - $3 }' "$work/samples" | median)
    cpu_s=$(awk -v p="$p" '$1 == p { print $5 + $6 }' "$work/samples" | median)
    rss=$(awk -v p="$p" '$1 == p && $7 > m { m = $7 } END { print m }' "$work/samples")
    # Times on a smaller file, scaled to ROWS.
    wall=$(awk -v w="$wall" -v n="$n" -v r="$rows" 'BEGIN { print w * r / n }')
    cpu_s=$(awk -v c="$cpu_s" -v n="$n" -v r="$rows" 'BEGIN { print c * r / n }')
    [[ -n $base_wall ]] || base_wall=$wall base_cpu=$cpu_s
    name=$p
    [[ $n == "$rows" ]] || name="$p ($n rows, scaled)"
    awk -v name="$name" -v w="$wall" -v c="$cpu_s" -v r="$rows" -v bw="$base_wall" -v bc="$base_cpu" -v rss="$rss" 'BEGIN {
        rate = c > 0 ? sprintf("%.2f M", r / c / 1e6) : "-"
        xw = bw > 0 ? sprintf("%.2f", w / bw) : "-"
        xc = bc > 0 ? sprintf("%.2f", c / bc) : "-"
        printf "| %s | %.3f | %.2f | %s | %s | %s | %.1f MB |\n", name, w, c, rate, xw, xc, rss / 1024
    }'
done
