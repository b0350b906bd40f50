// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What the kernel says about a process: CPU time used and resident set.
#pragma once

#include <sys/types.h>

namespace bench {

// User plus system CPU time of every thread of the process, in seconds (clock-tick resolution).
double processCpuSeconds(pid_t pid);
// Time every live thread of the process has spent on a CPU, in seconds, at the scheduler's
// nanosecond resolution (threads that already ended are not counted); -1 when unreadable.
double processRunSeconds(pid_t pid);
// VmRSS of the process in KiB; -1 when it cannot be read.
long residentKb(pid_t pid);
// This process's own CPU time in seconds, at the kernel's full resolution.
double ownCpuSeconds();
// Seconds on a monotonic clock.
double monotonicSeconds();

} // namespace bench
