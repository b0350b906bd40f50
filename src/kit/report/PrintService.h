// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The printing system as the report sees it: a service that names the queue a job goes to and
// takes a finished document. A report talks to it off the window thread, so a service that
// stalls never stalls the windows; tests give a service of their own.
#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <stdexcept>
#include <vector>

namespace kit {

// Why a print came to nothing, told in the user's words, with what to do about it. The reason
// is the end of a sentence: "Rien n'a été imprimé : aucune imprimante n'est installée : installez-en
// une ou choisissez une imprimante par défaut." (no-break spaces before the colons).
class PrintFailure : public std::runtime_error {
public:
    enum class Outcome {
        NothingPrinted,
        Unconfirmed, // the whole document went out, and then the service stopped answering
    };
    explicit PrintFailure(const QString& reason, Outcome outcome = Outcome::NothingPrinted);

    const QString& reason() const { return m_reason; }
    Outcome result() const { return m_outcome; }
    // What the error box says.
    QString message() const;

private:
    QString m_reason;
    Outcome m_outcome;
};

// What is said when no printer is installed, wherever a print is asked for.
PrintFailure noPrinterInstalled();
// What is said when the document itself could not be produced.
PrintFailure pageNotProduced();
// What is said of a print asked for while the last one is still going to the printer.
PrintFailure printStillRunning();

// A queue's name as the messages quote it: « PDF », the name kept on one line with its marks.
QString quotedQueueName(const QString& name);

// The resolution documents are laid out at for the printer: the toolkit's high resolution, so
// that pages match what the toolkit's own printing produced.
inline constexpr int kPrintResolution = 1200;

// What a job asks of the printer.
struct PrintJobSettings {
    QString title; // the job's name, as the printing system lists it
    QPageSize::PageSizeId paperSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;

    bool operator==(const PrintJobSettings&) const = default;
};

// The queue a job goes to, and what its printer cannot reach of the sheet.
struct PrintQueue {
    QString name;
    QMarginsF margins; // millimetres from each edge of the sheet

    bool operator==(const PrintQueue&) const = default;
};

// An installed queue as the service lists it.
struct PrintQueueListing {
    QString name;
    bool isDefault = false;
    bool stopped = false; // disabled: it would keep a job without printing it
};

// The queue a print goes to: the default one, else the first installed (rather than printing
// nowhere). Throws PrintFailure when there is none, or when the chosen one is stopped.
const PrintQueueListing& chooseQueue(const std::vector<PrintQueueListing>& queues);

// The printing system. One service serves one print, on one thread; each call may wait for the
// system, and throws PrintFailure when the system refuses or does not answer.
class PrintService {
public:
    virtual ~PrintService() = default;

    // The queue the job goes to.
    virtual PrintQueue openQueue(const PrintJobSettings& job) = 0;
    // Hands the whole document (PDF) to the queue; returns once the system has accepted it,
    // after which the job is the system's to report.
    virtual void submit(const PrintQueue& queue, const PrintJobSettings& job, const QByteArray& document) = 0;
};

} // namespace kit
