// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The printing service against a real print server of the test's own (print_service.sh starts it
// and names it in the environment): what each state of the server makes of a print, in the exact
// words the user is told, and that a job it did not answer for is never printed.
#include "CupsPrintService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Short, so that the silent cases end soon; the program's own is longer.
constexpr auto kTimeout = 2000ms;

const QString kNothing = QStringLiteral("Rien n'a été imprimé\u00a0: ");

// A one-page PDF with nothing drawn on it: the smallest document the queue prints.
QByteArray blankPage()
{
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> /Contents 4 0 R >>",
        "<< /Length 0 >>\nstream\n\nendstream",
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

    // One print's opening, or its whole course, on a thread of its own as the report does it.
    // Returns the message the user is told, empty for a job the server accepted.
    QString print(bool submit, const std::function<void()>& betweenSteps = {})
    {
        QString told;
        std::thread([&] {
            try {
                kit::CupsPrintService service(kTimeout);
                const kit::PrintQueue queue = service.openQueue(kJob);
                EXPECT_EQ(queue.name, m_queue);
                EXPECT_EQ(queue.margins, QMarginsF(0, 0, 0, 0)) << "the PDF queue reaches the whole sheet";
                if (betweenSteps) betweenSteps();
                if (submit) service.submit(queue, kJob, blankPage());
            } catch (const kit::PrintFailure& failure) {
                told = failure.message();
            }
        }).join();
        return told;
    }

    QString jobs() const { return output(QStringLiteral("lpstat"), {"-W", "all", "-o", m_queue}); }
    QString completedJobs() const { return output(QStringLiteral("lpstat"), {"-W", "completed", "-o", m_queue}); }

    pid_t m_server = 0;
    QString m_queue;
};

// One test, in the order a server can be taken through: it ends with no server at all.
TEST_F(PrintingSystem, EveryStateOfTheServerIsToldOrPrinted)
{
    const QString queue = QStringLiteral("«\u00a0%1\u00a0»").arg(m_queue);

    // Accepted: the job is the server's, and it prints.
    EXPECT_EQ(print(true), QString());
    QString completed;
    for (int i = 0; i < 150 && completed.isEmpty(); ++i) {
        completed = completedJobs();
        if (completed.isEmpty()) std::this_thread::sleep_for(100ms);
    }
    EXPECT_FALSE(completed.isEmpty()) << "the accepted job never completed";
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

    output(QStringLiteral("lpadmin"), {"-x", m_queue});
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
