// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EventGuard.h"

#include <utility>

namespace kit {

namespace {
// Keeps one process-wide reporter, which guarded() reaches through reportFailure().
FailureReporter& installedReporter()
{
    static FailureReporter reporter;
    return reporter;
}
} // namespace

void setFailureReporter(FailureReporter reporter)
{
    installedReporter() = std::move(reporter);
}

void reportFailure(const std::exception& failure)
{
    // With no reporter set the failure is dropped; calling an empty std::function here would throw
    // out of guarded()'s catch block.
    if (installedReporter()) installedReporter()(QString::fromUtf8(failure.what()));
}

} // namespace kit
