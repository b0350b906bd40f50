// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One way to report a failure raised while an event is handled: the handling stops where the
// failure occurred and the reporter (the application's error box) shows its message.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace kit {

// A failure that asks to be ignored: it ends the handling but shows nothing.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

using FailureReporter = std::function<void(const QString& message)>;

// The reporter in force; the application object installs its error box, tests their recorder.
void setFailureReporter(FailureReporter reporter);
void reportFailure(const std::exception& failure);

// Runs an event handler and reports whatever it raises. Widgets call their handlers through it,
// so that no exception ever travels through the toolkit's own frames.
template <class Handler> void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const SilentAbort&) {
    } catch (const std::exception& failure) {
        reportFailure(failure);
    }
}

// The same for a handler bound to a signal, as the receiver connects it: the failure is reported
// where it is handled, whichever way the signal came (a click, a key, assistive technology).
template <class Handler> auto guardedSlot(Handler handler)
{
    return [handler = std::move(handler)]() mutable { guarded(handler); };
}

} // namespace kit
