// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The printing service against a real print server of the test's own (print_service.sh starts it
// and names it in the environment): what each state of the server makes of a print, in the exact
// words the user is told, that a job it did not answer for is never printed, and the paper asked
// for. The tests run in the order written: the last one ends with no server at all.
#include "CupsPrintService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Short, so that the silent cases end soon; the program's own is longer.
constexpr auto kTimeout = 2000ms;

const QString kNothing = QStringLiteral("Rien n'a été imprimé\u00a0: ");

// A one-page PDF with nothing drawn on it, the smallest document the queue prints, or with
// `padding` bytes of an unused stream, for a document of a given size.
QByteArray blankPage(qsizetype padding = 0)
{
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(padding) + " >>\nstream\n" + QByteArray(padding, ' ') + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < 4; ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Alive and not yet a zombie (the script that started the server reaps it only at its end).
bool running(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && end + 2 < line.size() && line[end + 2] != 'Z';
}

const kit::PrintJobSettings kJob{QStringLiteral(" Essai"), QPageSize::A4, QPageLayout::Portrait, 1};

// The queue's jobs of `which` state ("completed", "not-completed", "all"), one line each as lpstat
// writes them.
QString jobsOn(const QString& queue, const char* which)
{
    return output(QStringLiteral("lpstat"), {"-W", QString::fromLatin1(which), "-o", queue});
}

// The queue's completed jobs once none is left to print, waited for a while (seconds on a loaded
// machine); empty when none completed.
QString awaitCompleted(const QString& queue)
{
    QString completed;
    for (int i = 0; i < 150; ++i) {
        // Asked in this order, a job that ends between the two questions is among the completed.
        const bool pending = !jobsOn(queue, "not-completed").isEmpty();
        completed = jobsOn(queue, "completed");
        if (!pending && !completed.isEmpty()) break;
        std::this_thread::sleep_for(100ms);
    }
    return completed;
}

// The paper job `job` (its lpstat line) asked the queue for, as the server keeps it.
QString mediaAskedFor(const QString& queue, const QString& job)
{
    QTemporaryDir folder;
    QFile request(folder.filePath(QStringLiteral("media.test")));
    if (!request.open(QIODevice::WriteOnly)) return QStringLiteral("no request written");
    request.write(R"({
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR language attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job
  ATTR name requesting-user-name root
  ATTR keyword requested-attributes media
  STATUS successful-ok
  DISPLAY media
})");
    request.close();
    const QString id = job.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('-'), -1);
    // The server is a socket: its path, encoded, is the host part of the address.
    const QString server = QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(std::getenv("CUPS_SERVER"))));
    const QString answer =
        output(QStringLiteral("ipptool"),
               {"-c", "-d", "job=" + id, "ipp://" + server + "/printers/" + queue, request.fileName()});
    // A header line, then the value.
    return answer.section(QLatin1Char('\n'), 1, 1).trimmed();
}

class PrintingSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pid = std::getenv("QORVANE_TEST_CUPSD_PID");
        const char* queue = std::getenv("QORVANE_TEST_QUEUE");
        if (!pid || !queue) GTEST_SKIP() << "no print server of the test's own (print_service.sh starts one)";
        m_server = pid_t(std::atoi(pid));
        m_queue = QString::fromUtf8(queue);
    }
    void TearDown() override
    {
        if (m_server > 0) ::kill(m_server, SIGCONT);
    }

    // What one print came to: the message the user is told, empty for a job the server accepted,
    // and the queue, once one was opened.
    struct Outcome {
        QString told;
        std::optional<kit::PrintQueue> queue;
    };

    // One print's opening, or its whole course, on a thread of its own as the report does it.
    static Outcome printDocument(const QByteArray& document, bool submit = true,
                                 const std::function<void()>& betweenSteps = {})
    {
        Outcome outcome;
        std::thread([&] {
            try {
                kit::CupsPrintService service(kTimeout);
                outcome.queue = service.openQueue(kJob);
                if (betweenSteps) betweenSteps();
                if (submit) service.submit(*outcome.queue, kJob, document);
            } catch (const kit::PrintFailure& failure) {
                outcome.told = failure.message();
            }
        }).join();
        return outcome;
    }

    // A blank page on the PDF queue, the server's default. Returns the message the user is told.
    QString print(bool submit, const std::function<void()>& betweenSteps = {})
    {
        const Outcome outcome = printDocument(blankPage(), submit, betweenSteps);
        if (outcome.queue) {
            EXPECT_EQ(outcome.queue->name, m_queue);
            EXPECT_EQ(outcome.queue->margins, QMarginsF(0, 0, 0, 0)) << "the PDF queue reaches the whole sheet";
        }
        return outcome.told;
    }

    QString jobs() const { return jobsOn(m_queue, "all"); }
    QString completedJobs() const { return jobsOn(m_queue, "completed"); }

    pid_t m_server = 0;
    QString m_queue;
};

// The printer's sheets decide: A4 is asked for wherever the queue has it, even when its own paper
// is another, and a queue without it is told of before anything is sent.
TEST_F(PrintingSystem, APrintAsksForA4AndIsToldWhereTheQueueHasNone)
{
    const char* letterFirst = std::getenv("QORVANE_TEST_LETTER_FIRST_QUEUE");
    const char* letterOnly = std::getenv("QORVANE_TEST_LETTER_ONLY_QUEUE");
    if (!letterFirst || !letterOnly) GTEST_SKIP() << "no Letter queues (print_service.sh adds them)";

    output(QStringLiteral("lpadmin"), {"-d", QString::fromUtf8(letterOnly)});
    const Outcome refused = printDocument(blankPage());
    EXPECT_EQ(refused.told, kNothing + QStringLiteral("l'imprimante «\u00a0%1\u00a0» n'accepte pas le papier A4")
                                           .arg(QString::fromUtf8(letterOnly)));
    EXPECT_FALSE(refused.queue) << "the queue was opened for a job";

    output(QStringLiteral("lpadmin"), {"-d", QString::fromUtf8(letterFirst)});
    const Outcome printed = printDocument(blankPage());
    EXPECT_EQ(printed.told, QString());
    if (printed.queue) {
        // The A4 sheet's printable area (10 mm all round), not the US Letter one's.
        const QMarginsF margins = printed.queue->margins;
        for (const double side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            EXPECT_NEAR(side, 10.0, 0.05) << "the margins of another sheet";
    }
    const QString completed = awaitCompleted(QString::fromUtf8(letterFirst));
    EXPECT_FALSE(completed.isEmpty()) << "the job on the Letter queue never completed";
    if (!completed.isEmpty()) {
        EXPECT_EQ(mediaAskedFor(QString::fromUtf8(letterFirst), completed), "A4");
    }

    output(QStringLiteral("lpadmin"), {"-d", m_queue});
    EXPECT_EQ(jobsOn(QString::fromUtf8(letterOnly), "all"), QString()) << "a job reached the Letter-only queue";
}

// A spool too full for the document: the job is refused while it arrives, the user is told what
// the server answered, and the job does not stay on the queue.
TEST_F(PrintingSystem, AFullSpoolIsToldWithTheServersOwnWords)
{
    const char* spool = std::getenv("QORVANE_TEST_SPOOL_SIZE");
    if (!spool || !*spool) GTEST_SKIP() << "no spool of a known size (no file system could be mounted)";
    const QByteArray spoolSize(spool);
    const qsizetype bytes = spoolSize.chopped(1).toLongLong() * (spoolSize.endsWith('m') ? 1024 * 1024 : 1024);

    // The server says no more than an HTTP 413 (its log has "No space left on device"), which the
    // library words as its status line; print_service.sh keeps the library's words in English.
    const Outcome outcome = printDocument(blankPage(2 * bytes));
    EXPECT_EQ(outcome.told, kNothing + QStringLiteral("le service d'impression a refusé le travail\u00a0: "
                                                      "«\u00a0Request Entity Too Large\u00a0»"));
    EXPECT_EQ(jobsOn(m_queue, "not-completed"), QString()) << "the refused job was left on the queue";

    // The space is the server's again: the next print goes through.
    EXPECT_EQ(print(true), QString());
    EXPECT_FALSE(awaitCompleted(m_queue).isEmpty()) << "the print after the full spool never completed";
}

// One test, in the order a server can be taken through: it ends with no server at all.
TEST_F(PrintingSystem, EveryStateOfTheServerIsToldOrPrinted)
{
    const QString queue = QStringLiteral("«\u00a0%1\u00a0»").arg(m_queue);

    // Accepted: the job is the server's, and it prints.
    const QString completedBefore = completedJobs();
    EXPECT_EQ(print(true), QString());
    const QString completed = awaitCompleted(m_queue);
    EXPECT_NE(completed, completedBefore) << "the accepted job never completed";
    const QString jobsBefore = jobs();

    output(QStringLiteral("cupsreject"), {m_queue});
    EXPECT_EQ(print(true), kNothing + QStringLiteral("l'imprimante %1 refuse les travaux").arg(queue));
    output(QStringLiteral("cupsaccept"), {m_queue});

    output(QStringLiteral("cupsdisable"), {m_queue});
    EXPECT_EQ(print(true),
              kNothing + QStringLiteral("l'imprimante %1 est arrêtée\u00a0: remettez-la en service").arg(queue));
    output(QStringLiteral("cupsenable"), {m_queue});

    // Stopped while the queue is sought, then once it was found and before the job went.
    ::kill(m_server, SIGSTOP);
    EXPECT_EQ(print(false), kNothing + QStringLiteral("le service d'impression ne répond pas"));
    ::kill(m_server, SIGCONT);
    EXPECT_EQ(print(true, [this] { ::kill(m_server, SIGSTOP); }),
              kNothing + QStringLiteral("le service d'impression ne répond pas"));
    ::kill(m_server, SIGCONT);
    // Back, the server has no new job and printed nothing of what it was not answering for.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(completedJobs(), completed);
    EXPECT_EQ(jobs(), jobsBefore);

    // Every queue goes, the other tests' among them.
    for (const QString& name : output(QStringLiteral("lpstat"), {"-e"}).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        output(QStringLiteral("lpadmin"), {"-x", name});
    EXPECT_EQ(
        print(false),
        kNothing +
            QStringLiteral(
                "aucune imprimante n'est installée\u00a0: installez-en une ou choisissez une imprimante par défaut"));

    ::kill(m_server, SIGTERM);
    for (int i = 0; i < 100 && running(m_server); ++i) std::this_thread::sleep_for(50ms);
    m_server = 0;
    EXPECT_EQ(print(false), kNothing + QStringLiteral("le service d'impression est injoignable"));
}

} // namespace
