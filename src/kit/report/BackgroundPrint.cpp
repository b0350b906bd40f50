// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BackgroundPrint.h"

#include "CupsPrintService.h"

#include <QThread>

namespace kit {

PrintServiceOpener SystemPrintService()
{
    return [] { return std::make_unique<CupsPrintService>(kPrintAnswerTimeout); };
}

namespace {

// Everything one print's thread touches; written there, read once the thread has ended.
struct PrintRun {
    PrintServiceOpener OpenService;
    PrintJobSettings Job;
    PrintDocumentProducer Produce;
    PrintOutcome Outcome;

    // Nothing may escape into the thread's own frames.
    void Execute()
    {
        try {
            const std::unique_ptr<PrintService> service = OpenService();
            const PrintQueue queue = service->OpenQueue(Job);
            const QByteArray document = Produce(queue.Margins);
            service->Submit(queue, Job, document);
            Outcome.Queue = queue.Name;
        } catch (const PrintFailure& failure) {
            Outcome.Failure = failure;
        } catch (const std::exception& failure) {
            Outcome.Failure = PrintFailure(QString::fromUtf8(failure.what()));
        } catch (...) {
            Outcome.Failure = PageNotProduced();
        }
    }
};

} // namespace

void PrintInBackground(QObject* context, PrintServiceOpener openService, PrintJobSettings job,
                       PrintDocumentProducer produce, std::function<void(const PrintOutcome&)> ended)
{
    auto run = std::make_shared<PrintRun>();
    run->OpenService = std::move(openService);
    run->Job = std::move(job);
    run->Produce = std::move(produce);
    QThread* thread = QThread::create([run] { run->Execute(); });
    // Connected through the context: once it is gone, the end of its print finds nobody to tell.
    QObject::connect(thread, &QThread::finished, context, [run, ended = std::move(ended)] { ended(run->Outcome); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace kit
