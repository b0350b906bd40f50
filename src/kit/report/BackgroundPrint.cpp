// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BackgroundPrint.h"

#include "CupsPrintService.h"

#include <QThread>

namespace kit {

PrintServiceOpener systemPrintService()
{
    return [] { return std::make_unique<CupsPrintService>(kPrintAnswerTimeout); };
}

namespace {

// Everything one print's thread touches; written there, read once the thread has ended.
struct PrintRun {
    PrintServiceOpener openService;
    PrintJobSettings job;
    PrintDocumentProducer produce;
    PrintOutcome outcome;

    // Nothing may escape into the thread's own frames.
    void execute()
    {
        try {
            const std::unique_ptr<PrintService> service = openService();
            const PrintQueue queue = service->openQueue(job);
            const QByteArray document = produce(queue.margins);
            service->submit(queue, job, document);
            outcome.queue = queue.name;
        } catch (const PrintFailure& failure) {
            outcome.failure = failure;
        } catch (const std::exception& failure) {
            outcome.failure = PrintFailure(QString::fromUtf8(failure.what()));
        } catch (...) {
            outcome.failure = pageNotProduced();
        }
    }
};

} // namespace

void printInBackground(QObject* context, PrintServiceOpener openService, PrintJobSettings job,
                       PrintDocumentProducer produce, std::function<void(const PrintOutcome&)> ended)
{
    auto run = std::make_shared<PrintRun>();
    run->openService = std::move(openService);
    run->job = std::move(job);
    run->produce = std::move(produce);
    QThread* thread = QThread::create([run] { run->execute(); });
    // Connected through the context: once it is gone, the end of its print finds nobody to tell.
    QObject::connect(thread, &QThread::finished, context, [run, ended = std::move(ended)] { ended(run->outcome); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace kit
