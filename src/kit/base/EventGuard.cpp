// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EventGuard.h"

#include <utility>

namespace kit {

namespace {
FailureReporter& Reporter()
{
    static FailureReporter reporter;
    return reporter;
}
} // namespace

void SetFailureReporter(FailureReporter reporter)
{
    Reporter() = std::move(reporter);
}

void ReportFailure(const std::exception& failure)
{
    if (Reporter()) Reporter()(QString::fromUtf8(failure.what()));
}

} // namespace kit
