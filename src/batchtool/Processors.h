// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// How many threads qorvane-calc converts with when -j is not given.
#pragma once

namespace batch {

// The cores this process may run on (its affinity, which taskset or a container may narrow), not
// the machine's; at least 1, at most kMostJobs.
unsigned usableProcessors();

} // namespace batch
