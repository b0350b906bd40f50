#include "kit/EventGuard.h"

#include <utility>

namespace kit {

namespace {
TFailureReporter& Reporter()
{
    static TFailureReporter reporter;
    return reporter;
}
} // namespace

void SetFailureReporter(TFailureReporter reporter) { Reporter() = std::move(reporter); }

void ReportFailure(const std::exception& failure)
{
    if (Reporter()) Reporter()(QString::fromUtf8(failure.what()));
}

} // namespace kit
