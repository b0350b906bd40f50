#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# The printing service of the kit against a print server of our own: starts the server with a
# PDF queue and runs the test program $1, which takes the server through its states.
tests=$1
source "$(dirname "$0")/lib.sh"
((EUID == 0)) || { echo "SKIP: needs root to run a print server"; exit 77; }
source "$(dirname "$0")/print_lib.sh"

start_cupsd
add_pdf_queue QorvaneService
QORVANE_TEST_CUPSD_PID=$CUPSD_PID QORVANE_TEST_QUEUE=QorvaneService "$tests" || fail "the printing service tests failed"
echo "e2e print service: ok"
