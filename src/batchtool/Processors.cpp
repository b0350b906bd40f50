// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Processors.h"

#include "CommandLine.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

namespace batch {

unsigned usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    long count = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        count = CPU_COUNT(&set);
    else
        count = sysconf(_SC_NPROCESSORS_ONLN); // more cores than the set can name
    return unsigned(std::clamp<long>(count, 1, kMostJobs));
}

} // namespace batch
