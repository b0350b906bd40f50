#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The real qorvane-calc: its exit statuses and what it writes on standard output and standard
# error, from files and from standard input. Usage: command_line.sh path/to/qorvane-calc
set -uo pipefail
calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

check() { # description, then a command that must succeed
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# run ARGS... < stdin: sets status, out and err
run() {
  "$calc" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

printf 'Nom;CT;HDL;TG;Apo A1;Apo B\r\nA;2;0,5;1;1,4;1\r\n' >"$work/good.csv"
printf 'Nom;CT;HDL;TG;Apo A1;Apo B\r\nA;2;0,5;1;1,4;1\r\nB;2;0,5;1,2,3;1,4;1\r\nC;2;0,5;1,5;1,4;1\r\n' >"$work/bad.csv"
header='Nom;CT;HDL;TG;Apo A1;Apo B;LDL Amoris (g/l);LDL Friedewald (g/l);LDL Hattori (g/l);LDL Planella (g/l);LDL Wagner (g/l);non-HDL (g/l);LDL NIH (g/l);LDL Martin/Hopkins (g/l);alertes;erreur'

run --help </dev/null
check "--help exits 0" test "$status" -eq 0
check "--help prints the usage on stdout" grep -q "^Utilisation : qorvane-calc" "$work/out"
check "--help writes nothing on stderr" test -z "$err"

run --version </dev/null
check "--version" test "$status" -eq 0 -a "$out" = "qorvane-calc 1.0"

run --unite mol/l good.csv </dev/null
check "bad unit exits 2" test "$status" -eq 2
check "bad unit names itself" test "$err" = "qorvane-calc : valeur « mol/l » refusée pour --unite (g/l, mg/dl ou mmol/l)
Pour en savoir plus : qorvane-calc --help"
check "bad unit writes no output" test -z "$out"

run --nimporte </dev/null
check "unknown option exits 2" test "$status" -eq 2

# Usage errors in French only: the C library's own messages never show. An abbreviated option or
# short options together are unknown, a value missing is named.
for args in "--uni mmol/l" "-hV" "-ummol/l" "--help=oui"; do
  read -ra words <<<"$args"
  run "${words[@]}" </dev/null
  check "$args exits 2" test "$status" -eq 2 -a -z "$out"
  check "$args is an unknown option" test "$err" = "qorvane-calc : option inconnue : ${words[0]}
Pour en savoir plus : qorvane-calc --help"
done
run -u </dev/null
check "a missing value exits 2" test "$status" -eq 2
check "a missing value is named" test "$err" = "qorvane-calc : l'option -u attend une valeur
Pour en savoir plus : qorvane-calc --help"

run "$work/good.csv" "$work/absent.csv" </dev/null
check "a missing file exits 2" test "$status" -eq 2
check "a missing file is named" test "$err" = "qorvane-calc : $work/absent.csv : fichier introuvable"
check "nothing is written when a file is missing" test -z "$out"

run "$work" </dev/null
check "a folder exits 2" test "$status" -eq 2

run "$work/good.csv" </dev/null
check "a good file exits 0" test "$status" -eq 0
check "a good file writes nothing on stderr" test -z "$err"
check "the output keeps CR LF" test "$(cat "$work/out")" = "$(printf '%s\r\nA;2;0,5;1;1,4;1;1,21;1,30;1,22;1,23;1,34;1,50;1,32;1,29;;\r' "$header")"

run "$work/bad.csv" </dev/null
check "a bad row exits 1" test "$status" -eq 1
check "the bad row is reported with its file and line" test "$err" = "$work/bad.csv : ligne 3, TG : '1,2,3' n'est pas une valeur en virgule flottante correcte"
check "the rows after the bad one are computed" grep -q "^C;2;0,5;1,5;1,4;1;1,16;1,20;1,13;1,16;1,27;" "$work/out"
check "the bad row is kept with its reason" grep -q "^B;2;0,5;1,2,3;1,4;1;;;;;;;;;;TG : '1,2,3' n'est pas" "$work/out"

run <"$work/bad.csv"
check "standard input: status 1" test "$status" -eq 1
check "standard input: no file name in messages" test "$err" = "ligne 3, TG : '1,2,3' n'est pas une valeur en virgule flottante correcte"

run "$work/good.csv" - <"$work/good.csv"
check "a file then standard input" test "$status" -eq 0 -a "$(grep -c '^A;' "$work/out")" -eq 2

# Options after the files, even where POSIXLY_CORRECT would end the options at the first file.
run "$work/good.csv" --unite mg/dl </dev/null
check "an option after a file applies" grep -qx "$work/good.csv : ligne 2, CT : 2 : invraisemblable en mg/dl .*" "$work/err"
POSIXLY_CORRECT=1 "$calc" "$work/good.csv" -u mg/dl >"$work/out" 2>"$work/err" </dev/null
check "an option after a file applies under POSIXLY_CORRECT" grep -qx "$work/good.csv : ligne 2, CT : 2 : invraisemblable en mg/dl .*" "$work/err"
run -- "$work/good.csv" </dev/null
check "-- before the files" test "$status" -eq 0

printf 'Nom;HDL;TG\n' >"$work/short.csv"
run <"$work/short.csv"
check "a header without CT exits 2" test "$status" -eq 2
check "a header without CT is explained" test "$err" = "qorvane-calc : colonne introuvable dans l'en-tête : CT"

run </dev/null
check "empty input exits 2" test "$status" -eq 2

# Windows-1252 in, Windows-1252 out; messages in UTF-8.
printf 'Nom;CT;HDL;TG;Apo A1;Apo B\r\nH\xe9l\xe8ne;2;0,5;4,5;1,4;1\r\nL\xe9a;2;0,5;x\xe9;1,4;1\r\n' >"$work/cp1252.csv"
run --unite g/l "$work/cp1252.csv" </dev/null
check "Windows-1252: status 1" test "$status" -eq 1
check "Windows-1252: name copied as it is" grep -q $'^H\xe9l\xe8ne;2;' "$work/out"
check "Windows-1252: alerts in Windows-1252" grep -q $'dosage direct du LDL conseill\xe9 ' "$work/out"
check "Windows-1252: message in UTF-8" test "$err" = "$work/cp1252.csv : ligne 3, TG : 'xé' n'est pas une valeur en virgule flottante correcte"

if [[ -w /dev/full ]]; then
  "$calc" "$work/good.csv" >/dev/full 2>"$work/err" </dev/null
  status=$?
  check "a failed write exits 2" test "$status" -eq 2
  check "a failed write gives the system's reason" grep -qx "qorvane-calc : erreur d'écriture sur la sortie : plus de place sur le périphérique" "$work/err"
  "$calc" --help >/dev/full 2>"$work/err"
  status=$?
  check "--help onto a full device exits 2" test "$status" -eq 2
  check "--help onto a full device says so" grep -qx "qorvane-calc : erreur d'écriture sur la sortie : plus de place sur le périphérique" "$work/err"
fi

# A routine panel: no apolipoprotein columns, units in the header.
printf 'id;CT (mg/dl);HDL (mg/dl);TG (mg/dl)\nA;215;55;120\n' >"$work/panel.csv"
run "$work/panel.csv" </dev/null
check "a panel without apolipoproteins exits 0" test "$status" -eq 0
check "the missing columns are said once" test "$err" = "qorvane-calc : $work/panel.csv : Apo A1 absente : Amoris non calculé
qorvane-calc : $work/panel.csv : Apo B absente : Planella et Wagner non calculés"
check "the header's unit is used" grep -q "^A;215;55;120;;136,00;" "$work/out"
run --unite g/l "$work/panel.csv" </dev/null
check "a unit contradicting the header exits 2" test "$status" -eq 2 -a -z "$out"
printf 'id;CT;HDL;TG\nA;215;55;120\n' >"$work/nounit.csv"
run "$work/nounit.csv" </dev/null
check "a value in the wrong unit is a row error" test "$status" -eq 1
check "the likely unit is named" grep -q "ligne 2, CT : 215 : invraisemblable en g/l — des mg/dl ?" "$work/err"

# The output is never one of the inputs.
cp "$work/good.csv" "$work/same.csv"
"$calc" "$work/same.csv" >>"$work/same.csv" 2>"$work/err"
status=$?
check ">> onto the input exits 2" test "$status" -eq 2
check ">> onto the input leaves it as it was" cmp -s "$work/same.csv" "$work/good.csv"
check ">> onto the input is explained" test "$(cat "$work/err")" = "qorvane-calc : la sortie standard est aussi l'entrée $work/same.csv : rien n'est écrit (écrivez dans un autre fichier)"
"$calc" <"$work/same.csv" >>"$work/same.csv" 2>/dev/null
check "standard input onto itself exits 2" test "$?" -eq 2
"$calc" "$work/same.csv" >"$work/same.csv" 2>"$work/err"
check "> onto the input exits 2" test "$?" -eq 2
check "> onto the input says the shell emptied it" test "$(cat "$work/err")" = "qorvane-calc : la sortie standard est aussi l'entrée $work/same.csv, que la redirection a vidée avant le démarrage : rien n'est écrit (écrivez avec -o dans un autre fichier)"
cp "$work/good.csv" "$work/same.csv"
run -o "$work/same.csv" "$work/same.csv" </dev/null
check "-o onto the input exits 2" test "$status" -eq 2
check "-o onto the input leaves it as it was" cmp -s "$work/same.csv" "$work/good.csv"

# -o replaces the file only when everything went right, keeping its mode.
printf 'old\n' >"$work/result.csv"
chmod 640 "$work/result.csv"
run -o "$work/result.csv" "$work/good.csv" </dev/null
check "-o exits 0" test "$status" -eq 0 -a -z "$out"
check "-o writes the output" grep -q "^A;2;0,5;1;1,4;1;1,21;" "$work/result.csv"
check "-o keeps the file's mode" test "$(stat -c %a "$work/result.csv")" = 640
printf 'old\n' >"$work/result.csv"
run -o "$work/result.csv" "$work/good.csv" "$work/short.csv" </dev/null
check "-o after a failed input exits 2" test "$status" -eq 2
check "-o after a failed input leaves the old file" test "$(cat "$work/result.csv")" = old
check "-o leaves no temporary file" test -z "$(find "$work" -name '.result.csv.*')"

# Through a symbolic link, the file is replaced and the link kept; a device is never replaced.
ln -s result.csv "$work/link.csv"
run -o "$work/link.csv" "$work/good.csv" </dev/null
check "-o through a link exits 0" test "$status" -eq 0
check "-o through a link keeps the link" test -L "$work/link.csv"
check "-o through a link writes the file" grep -q "^A;2;0,5;1;1,4;1;1,21;" "$work/result.csv"
run -o /dev/null "$work/good.csv" </dev/null
check "-o onto a device exits 2" test "$status" -eq 2
check "-o onto a device is explained" test "$err" = "qorvane-calc : /dev/null : n'est pas un fichier ordinaire (écrivez-y avec « > »)"
check "-o onto a device leaves it a device" test -c /dev/null
run -o "$work/absent/r.csv" "$work/good.csv" </dev/null
check "-o into a missing folder exits 2" test "$status" -eq 2
check "-o into a missing folder says why" test "$err" = "qorvane-calc : $work/absent/r.csv : impossible d'écrire dans $work/absent : dossier introuvable"

# Every input is checked before anything is written.
run "$work/good.csv" "$work" </dev/null
check "a folder among the inputs exits 2" test "$status" -eq 2
check "a folder among the inputs writes nothing" test -z "$out"
check "a folder is named as such" test "$err" = "qorvane-calc : $work : c'est un dossier"

# A Windows-1252 name far down a file decides its encoding; from a pipe it stops the input.
{
  printf 'Nom;CT;HDL;TG\r\n'
  for i in $(seq 1 6000); do printf 'patient%d;2;0,5;1\r\n' "$i"; done
  printf 'H\xe9l\xe8ne;2;0,5;4,5\r\n'
} >"$work/late.csv"
run "$work/late.csv" </dev/null
check "a late Windows-1252 name: status 0" test "$status" -eq 0
check "a late Windows-1252 name: alerts in Windows-1252" grep -q $'^H\xe9l\xe8ne;2;0,5;4,5;.*conseill\xe9 ' "$work/out"
"$calc" <"$work/late.csv" >"$work/out" 2>/dev/null
check "the same file on standard input is read through too" test "$?" -eq 0
cat "$work/late.csv" | "$calc" >"$work/out" 2>"$work/err"
check "the same bytes from a pipe stop with status 2" test "$?" -eq 2
check "the pipe's stop is explained" grep -q "ligne 6002 : octets qui ne sont pas de l'UTF-8" "$work/err"

# -j: a whole count of threads, in French like the other usage errors.
for value in 0 -2 1025 deux; do
  run -j "$value" "$work/good.csv" </dev/null
  check "-j $value exits 2" test "$status" -eq 2 -a -z "$out"
  check "-j $value is refused" test "$err" = "qorvane-calc : valeur « $value » refusée pour -j (un nombre de 1 à 1024)
Pour en savoir plus : qorvane-calc --help"
done

# Any number of threads gives what one gives: the same bytes, messages and status, from a file and
# from a pipe, and the pipe's stop on a row that is not UTF-8 at the same row.
{
  printf 'Nom;CT;HDL;TG;Apo A1;Apo B\r\n'
  for i in $(seq 1 20000); do
    case $((i % 1000)) in
      7) printf 'p%d;2;0,5;1,2,3;1,4;1\r\n' "$i" ;;
      8) printf '"p%d\r\nsuite";2;0,5;1;1,4\r\n' "$i" ;;
      *) printf 'p%d;2;0,5;%d,%d;1,4;1\r\n' "$i" $((i % 9)) $((i % 10)) ;;
    esac
  done
} >"$work/many.csv"
{
  head -c 500000 "$work/many.csv"
  printf '\r\nH\xe9l\xe8ne;2;0,5;4,5;1,4;1\r\n'
  tail -c 300000 "$work/many.csv"
} >"$work/many-late.csv"
same_as_one_thread() { # description, input file, then how it is read: file or pipe
  local what=$1 input=$2 how=$3 jobs
  if [[ $how == file ]]; then "$calc" -j 1 "$input" >"$work/one.out" 2>"$work/one.err"; else cat "$input" | "$calc" -j 1 >"$work/one.out" 2>"$work/one.err"; fi
  local one=$?
  for jobs in 2 3 8 default; do
    local option=(-j "$jobs")
    [[ $jobs == default ]] && option=()
    if [[ $how == file ]]; then "$calc" "${option[@]}" "$input" >"$work/many.out" 2>"$work/many.err"; else cat "$input" | "$calc" "${option[@]}" >"$work/many.out" 2>"$work/many.err"; fi
    check "$what, -j $jobs: the status of one thread" test "$?" -eq "$one"
    check "$what, -j $jobs: the output of one thread" cmp -s "$work/one.out" "$work/many.out"
    check "$what, -j $jobs: the messages of one thread" cmp -s "$work/one.err" "$work/many.err"
  done
}
same_as_one_thread "rows in error from a file" "$work/many.csv" file
same_as_one_thread "rows in error from a pipe" "$work/many.csv" pipe
same_as_one_thread "a late Windows-1252 row from a file" "$work/many-late.csv" file
same_as_one_thread "a late Windows-1252 row from a pipe" "$work/many-late.csv" pipe
cat "$work/many-late.csv" | "$calc" -j 4 >"$work/out" 2>"$work/err"
check "a pipe's stop on several threads exits 2" test "$?" -eq 2
check "a pipe's stop on several threads names the row" grep -q "^qorvane-calc : ligne [0-9]* : octets qui ne sont pas de l'UTF-8" "$work/err"
check "a pipe's stop on several threads writes the rows before it" test "$(grep -c '^p' "$work/out")" -gt 10000

# A write that fails stops every thread with the status of one.
if [[ -w /dev/full ]]; then
  "$calc" -j 4 "$work/many.csv" >/dev/full 2>"$work/err" </dev/null
  check "a failed write on several threads exits 2" test "$?" -eq 2
  check "a failed write on several threads gives the system's reason" grep -qx "qorvane-calc : erreur d'écriture sur la sortie : plus de place sur le périphérique" "$work/err"
fi
for jobs in 1 4; do
  # A reader that goes: killed by SIGPIPE as any program, or told so when SIGPIPE is ignored.
  "$calc" -j "$jobs" "$work/many.csv" 2>/dev/null | head -c 10 >/dev/null
  check "-j $jobs, a closed pipe: SIGPIPE" test "${PIPESTATUS[0]}" -eq 141
  (
    trap '' PIPE
    "$calc" -j "$jobs" "$work/many.csv" 2>"$work/err" | head -c 10 >/dev/null
    exit "${PIPESTATUS[0]}"
  )
  check "-j $jobs, a closed pipe with SIGPIPE ignored exits 2" test "$?" -eq 2
  check "-j $jobs, a closed pipe with SIGPIPE ignored says why" grep -qx "qorvane-calc : erreur d'écriture sur la sortie : le lecteur a fermé le tube" "$work/err"
done

# Without -j, one thread for each core the process may use (its affinity, not the machine's): the
# threads are counted while they wait on a pipe kept open, beside the reader and the program's own.
threads_waiting() { # EXPECTED CPUS, then the options: the program's threads once it waits on the pipe
  local expected=$1 cpus=$2 pid count=0 tries
  shift 2
  rm -f "$work/fifo" "$work/out"
  mkfifo "$work/fifo"
  taskset -c "$cpus" "$calc" "$@" <"$work/fifo" >"$work/out" 2>/dev/null &
  pid=$!
  exec 3>"$work/fifo"
  head -c 200000 "$work/many.csv" >&3 # past the beginning read for the dialect
  # All are started before the first rows are written: counted once rows are out, a minute at most.
  for tries in $(seq 1 600); do
    count=$(ls "/proc/$pid/task" 2>/dev/null | wc -l)
    [[ $count -ge $expected && -s "$work/out" ]] && break
    sleep 0.1
  done
  exec 3>&-
  wait "$pid"
  echo "$count"
}
if command -v taskset >/dev/null && [[ $(nproc) -ge 2 ]]; then
  check "without -j, two usable cores: two threads, the reader and the program's own" test "$(threads_waiting 4 0,1)" -eq 4
  check "-j 3 on two usable cores: three threads, the reader and the program's own" test "$(threads_waiting 5 0,1 -j 3)" -eq 5
fi

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
