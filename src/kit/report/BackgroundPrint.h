// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One print carried out away from the windows: the queue is asked for, the document produced
// for that queue's printer and handed over, all on a thread of the print's own, so that a
// printing system that stalls or vanishes never holds a window. How it ended is told back on
// the window thread.
#pragma once

#include "PrintService.h"

#include <QByteArray>
#include <QMarginsF>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kit {

// How long the printing system may stay silent before a print gives up on it.
inline constexpr std::chrono::milliseconds kPrintAnswerTimeout{10000};

using PrintServiceOpener = std::function<std::unique_ptr<PrintService>()>;
// The system's own printing service (the print server of the machine).
PrintServiceOpener systemPrintService();

// Produces the whole document (PDF) for a sheet whose printer cannot reach the given margins
// (millimetres). Runs on the print's thread: it may use nothing that belongs to a window.
using PrintDocumentProducer = std::function<QByteArray(const QMarginsF& unprintable)>;

struct PrintOutcome {
    QString queue;                       // where the document went; empty when it went nowhere
    std::optional<PrintFailure> failure; // why nothing was printed, or why it is unconfirmed
};

// Starts one print and returns at once. `ended` runs on the window thread once the print is
// over, unless `context` is gone by then, in which case nobody is told. Nothing reaches the
// printer until the whole document has been produced.
void printInBackground(QObject* context, PrintServiceOpener openService, PrintJobSettings job,
                       PrintDocumentProducer produce, std::function<void(const PrintOutcome&)> ended);

} // namespace kit
