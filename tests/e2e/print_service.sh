#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The printing service of the kit against a print server of our own: starts the server with a
# PDF queue, its default, and two queues of the same printer described by letter_and_a4.ppd (one
# with its A4 sheet, one without), on a spool small enough to be filled, and runs the test
# program $1, which takes the server through its states.
tests=$1
source "$(dirname "$0")/lib.sh"
((EUID == 0)) || { echo "SKIP: needs root to run a print server"; exit 77; }
source "$(dirname "$0")/print_lib.sh"

start_cupsd 1m
add_pdf_queue QorvaneService
ppd="$(dirname "$0")/letter_and_a4.ppd"
add_ppd_queue QorvaneLetterFirst "$ppd"
grep -v A4 "$ppd" >"$E2E_TMP/letter_only.ppd"
add_ppd_queue QorvaneLetterOnly "$E2E_TMP/letter_only.ppd"
# The print server's library words some answers in the user's language: here in its own.
LC_ALL=C.UTF-8 QORVANE_TEST_CUPSD_PID=$CUPSD_PID QORVANE_TEST_QUEUE=QorvaneService QORVANE_TEST_SPOOL_SIZE=$SPOOL_SIZE \
  QORVANE_TEST_LETTER_FIRST_QUEUE=QorvaneLetterFirst QORVANE_TEST_LETTER_ONLY_QUEUE=QorvaneLetterOnly \
  "$tests" || fail "the printing service tests failed"
echo "e2e print service: ok"
