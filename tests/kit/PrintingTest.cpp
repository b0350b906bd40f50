// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A report's print between the window thread and the printing system: which queue serves, what
// each refusal tells the user, a service that stalls holding nothing of the windows, a second
// request while one runs, the page placed on the sheet whatever the printer cannot reach.
#include "CupsPrintService.h"
#include "GuiTest.h"
#include "PrintService.h"
#include "Report.h"
#include "ReportImage.h"
#include "ReportShape.h"
#include "ScriptedPrintService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

namespace {

using namespace std::chrono_literals;
using kit::PrintFailure;
using kit::PrintQueueListing;
using testsupport::ScriptedService;
using testsupport::ServiceScript;

// The opening shared by the messages of a print that put nothing on paper; the tests append the
// reason to it. The no-break space before the colon is part of the expected text.
const QString kNothing = QStringLiteral("Rien n'a été imprimé\u00a0: ");

// A stopped default is a failure, not a reason to fall back on another queue: in the last row
// "Bureau" works and is still not taken. The first queue serves only when no queue is the default,
// and a stopped queue that is not the choice does no harm.
TEST(ChooseQueue, TheDefaultElseTheFirstAndNeverAStoppedOne)
{
    const struct {
        const char* name;
        std::vector<PrintQueueListing> queues;
        const char* chosen;  // nullptr: a failure
        const char* failure; // its message
    } rows[] = {
        {"the default", {{"Bureau", false, false}, {"PDF", true, false}}, "PDF", nullptr},
        {"without a default, the first", {{"Bureau", false, false}, {"PDF", false, false}}, "Bureau", nullptr},
        {"another queue stopped", {{"Bureau", false, true}, {"PDF", true, false}}, "PDF", nullptr},
        {"none installed",
         {},
         nullptr,
         "Rien n'a été imprimé\u00a0: aucune imprimante n'est installée\u00a0: installez-en une ou choisissez une "
         "imprimante par défaut"},
        {"the default stopped",
         {{"Bureau", false, false}, {"PDF", true, true}},
         nullptr,
         "Rien n'a été imprimé\u00a0: l'imprimante «\u00a0PDF\u00a0» est arrêtée\u00a0: remettez-la en service"},
    };
    for (const auto& row : rows) {
        // Rows with a chosen name expect a plain return; an exception here would leave the test
        // body and fail it.
        if (row.chosen) {
            EXPECT_EQ(kit::chooseQueue(row.queues).name, QString::fromUtf8(row.chosen)) << row.name;
            continue;
        }
        try {
            kit::chooseQueue(row.queues);
            // Reached only if chooseQueue returned instead of throwing.
            ADD_FAILURE() << row.name << ": no failure";
        } catch (const PrintFailure& failure) {
            EXPECT_EQ(failure.message(), QString::fromUtf8(row.failure)) << row.name;
            // what() carries the same sentence in UTF-8, so a handler that knows only
            // std::exception can still show it.
            EXPECT_EQ(QString::fromUtf8(failure.what()), failure.message()) << row.name;
            EXPECT_EQ(failure.result(), PrintFailure::Outcome::NothingPrinted) << row.name;
        }
    }
}

// The status picks the sentence and the queue's name fills it in. The server's words are quoted
// only where that sentence leaves the cause open. A status without a sentence of its own falls
// back on the general refusal, followed by the quoted words or, without useful words, by the
// status name in brackets, as for 0x0504.
TEST(RefusalReason, SaysWhatTheServersAnswerMeansWithItsOwnWordsWhereTheyTellWhy)
{
    const struct {
        int status;
        const char* said; // the server's words, as serverWords gives them
        const char* reason;
    } rows[] = {
        {0x0506, "", "l'imprimante «\u00a0PDF\u00a0» refuse les travaux"}, // server-error-not-accepting-jobs
        {0x050A, "", "l'imprimante «\u00a0PDF\u00a0» est désactivée"},     // server-error-printer-is-deactivated
        {0x0406, "", "l'imprimante «\u00a0PDF\u00a0» n'existe plus"},      // client-error-not-found
        {0x040A, "", "l'imprimante «\u00a0PDF\u00a0» n'accepte pas les documents PDF"},
        {0x0408, "", "le service d'impression refuse un document de cette taille"}, // request-entity-too-large
        {0x0401, "", "le service d'impression n'autorise pas ce travail"},          // client-error-forbidden
        {0x0402, "", "le service d'impression n'autorise pas ce travail"},          // client-error-not-authenticated
        {0x0502, "", "le service d'impression est injoignable"},                    // server-error-service-unavailable
        {0x0507, "", "le service d'impression est occupé"},                         // server-error-busy
        {0x0405, "", "le service d'impression ne répond pas"},                      // client-error-timeout
        {0x0500, "", "l'échange avec le service d'impression a échoué"},            // server-error-internal-error
        {0x0504, "", "le service d'impression a refusé le travail (server-error-device-error)"},
        // Where the sentence says only that the server refused, its words say why, quoted.
        {0x0500, "No space left on device",
         "l'échange avec le service d'impression a échoué\u00a0: «\u00a0No space left on device\u00a0»"},
        {0x0409, "Request Entity Too Large", // what the library makes of an HTTP 413
         "le service d'impression a refusé le travail\u00a0: «\u00a0Request Entity Too Large\u00a0»"},
        {0x0404, "Too many active jobs.",
         "le service d'impression a refusé le travail\u00a0: «\u00a0Too many active jobs.\u00a0»"},
        {0x0401, "Forbidden", "le service d'impression n'autorise pas ce travail\u00a0: «\u00a0Forbidden\u00a0»"},
        {0x0507, "Printer busy", "le service d'impression est occupé\u00a0: «\u00a0Printer busy\u00a0»"},
        // The library's name for the status is no reason of the server's.
        {0x0500, "server-error-internal-error", "l'échange avec le service d'impression a échoué"},
        {0x0504, "server-error-device-error",
         "le service d'impression a refusé le travail (server-error-device-error)"},
        // Where the sentence names the cause, the words would only repeat it.
        {0x0506, "Destination \"PDF\" is not accepting jobs.", "l'imprimante «\u00a0PDF\u00a0» refuse les travaux"},
        {0x0405, "Timeout", "le service d'impression ne répond pas"},
        {0x0502, "Connection refused", "le service d'impression est injoignable"},
    };
    // On a failure the status is printed in decimal: 0x0506 shows as 1286.
    for (const auto& row : rows)
        EXPECT_EQ(kit::refusalReason(row.status, QStringLiteral("PDF"), QString::fromUtf8(row.said)),
                  QString::fromUtf8(row.reason))
            << row.status << " " << row.said;

    // The outcome chooses how the message opens; an unconfirmed print must not claim that nothing
    // was printed.
    EXPECT_EQ(PrintFailure(QStringLiteral("la raison"), PrintFailure::Outcome::Unconfirmed).message(),
              QStringLiteral("L'impression n'est pas confirmée\u00a0: la raison"));
}

// Runs of blanks, no-break spaces included, become one space and vanish at the ends. Control and
// direction characters are dropped without leaving a blank. Guillemets become straight quotes,
// because the message puts the words between guillemets itself. The characters <, > and & become
// their full-width forms, so that they stay readable without acting as markup.
TEST(ServerWords, OneLineWithoutControlsAndCutToLength)
{
    // The ellipsis counts towards the limit: one character fewer than the limit, plus the
    // ellipsis, makes exactly kServerWordsLength.
    const QString longest = QString(kit::kServerWordsLength - 1, QLatin1Char('a')) + QChar(0x2026);
    const struct {
        const char* name;
        // Raw UTF-8 bytes, as a C library hands them over. The limit, however, counts QString's
        // 16-bit units. The printer sign in the last row takes two of them: after limit - 2
        // letters, the sign and the ellipsis would make limit + 1. The sign is dropped whole, as
        // half of a pair would be an invalid character.
        QByteArray said;
        QString words;
    } rows[] = {
        {"blanks only", " \r\n\t", QString()},
        {"as it came", "No space left on device", QStringLiteral("No space left on device")},
        {"lines and tabs part words, once", "  No space\r\nleft\t\ton device \n",
         QStringLiteral("No space left on device")},
        {"controls go", "Disk\x07 \x1b[2Jfull\x7f", QStringLiteral("Disk [2Jfull")},
        {"bidirectional overrides go", "\u202eDisk full\u2066", QStringLiteral("Disk full")},
        {"its guillemets cannot close the quote", "«\u00a0Rien\u00a0»", QStringLiteral("\" Rien \"")},
        {"no markup", "<b>Imprim&eacute;</b>",
         QStringLiteral("\uff1c"
                        "b\uff1eImprim\uff06"
                        "eacute;\uff1c/b\uff1e")},
        {"no entity", "&lt;&#x202e;x", QStringLiteral("\uff06lt;\uff06#x202e;x")},
        {"cut", QByteArray(300, 'a'), longest},
        {"just short enough", QByteArray(kit::kServerWordsLength, 'a'),
         QString(kit::kServerWordsLength, QLatin1Char('a'))},
        {"no blank before the ellipsis", QByteArray(kit::kServerWordsLength - 2, 'a') + "  bbbb",
         QString(kit::kServerWordsLength - 2, QLatin1Char('a')) + QChar(0x2026)},
        {"never half a character", QByteArray(kit::kServerWordsLength - 2, 'a') + "\xf0\x9f\x96\xa8 and more",
         QString(kit::kServerWordsLength - 2, QLatin1Char('a')) + QChar(0x2026)},
    };
    // A null pointer is accepted and means that the server gave no words.
    EXPECT_EQ(kit::serverWords(nullptr), QString()) << "nothing said";
    for (const auto& row : rows) {
        const QString words = kit::serverWords(row.said.constData());
        EXPECT_EQ(words, row.words) << row.name;
        EXPECT_LE(words.size(), kit::kServerWordsLength) << row.name;
        // The error box shows a text it takes for markup as markup.
        const QString message = PrintFailure(kit::refusalReason(0x0500, QStringLiteral("PDF"), words)).message();
        EXPECT_FALSE(Qt::mightBeRichText(message)) << row.name;
    }
}

// Millimetres from the sheet's corner, in tenths.
kit::ReportRect mm(double left, double top, double width, double height)
{
    // For example, mm(20, 30, 50, 1) gives {200, 300, 500, 10}, the rule that the fixture puts on
    // its page.
    return {left * 10, top * 10, width * 10, height * 10};
}

// Each print opens a new ScriptedService on the same m_script, which tells the service how to
// behave and records what it was given. A test therefore arranges the script, prints, then reads
// the script and the reported failures. m_script is declared before m_report so that it outlives
// the report whose prints use it.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops what earlier tests left in the list, so that each test sees its own failures.
        guitest::takeReportedFailures();
        install(m_report);
        // The leading blank is kept as far as the job's title, which is compared with it below.
        m_report.reportTitle = QStringLiteral(" Essai");
        m_report.detailBand = {1900, 2770, Qt::white};
        m_report.add<kit::ReportShape>(QStringLiteral("Rule"), mm(20, 30, 50, 1), kit::ReportShapeSettings{});
    }

    void install(kit::Report& target)
    {
        // The report owns the service it gets. The lambda holds the fixture's address, so it must
        // not be called once the fixture is gone.
        target.openPrintService = [this] { return std::make_unique<ScriptedService>(m_script); };
    }

    // Prints and waits for the print's end.
    void printAndWait()
    {
        // The spy has to exist before print(), or a quick end could be missed. wait() runs the
        // event loop and counts only signals that arrive while it waits, so this helper suits
        // prints that go to the service, not those that are over when print() returns.
        QSignalSpy finished(&m_report, &kit::Report::finished);
        m_report.print();
        // ASSERT leaves only this helper: the calling test goes on, with the failure recorded.
        ASSERT_TRUE(finished.wait(30000)) << "the print never ended";
        EXPECT_EQ(finished.size(), 1);
        EXPECT_FALSE(m_report.printing());
    }

    ServiceScript m_script;
    kit::Report m_report;
};

TEST_F(Printing, AnAcceptedJobIsTheServicesAndTellsNothing)
{
    printAndWait();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(m_script.documents.size(), 1u);
    // A PDF file starts with these characters, so the service receives a finished document and not
    // drawing commands.
    EXPECT_TRUE(m_script.documents[0].startsWith("%PDF-"));
    ASSERT_EQ(m_script.opened.size(), 1u);
    EXPECT_EQ(m_script.opened[0],
              (kit::PrintJobSettings{QStringLiteral(" Essai"), QPageSize::A4, QPageLayout::Portrait, 1}));
    EXPECT_NE(m_script.threads[0], QThread::currentThreadId()) << "the service is talked to off the window thread";
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

// All rows print with the same report, so each one also shows that the failure before it left the
// report able to print again. An exception that is not a PrintFailure is told as nothing printed,
// with its own text as the reason.
TEST_F(Printing, EveryFailureOfTheServiceReachesTheErrorBoxWithItsReason)
{
    const struct {
        const char* name;
        std::function<void(ServiceScript&)> arrange;
        QString message;
    } rows[] = {
        {"no printer installed", [](ServiceScript& s) { s.queues.clear(); },
         kNothing +
             QStringLiteral(
                 "aucune imprimante n'est installée\u00a0: installez-en une ou choisissez une imprimante par défaut")},
        {"the default queue stopped", [](ServiceScript& s) { s.queues[0].stopped = true; },
         kNothing + QStringLiteral("l'imprimante «\u00a0PDF\u00a0» est arrêtée\u00a0: remettez-la en service")},
        {"no answer while the queue is sought",
         [](ServiceScript& s) {
             // Without a second argument the failure counts as nothing printed, which is why the
             // expected message opens with kNothing.
             s.openFailure = [] { throw PrintFailure(QStringLiteral("le service d'impression ne répond pas")); };
         },
         kNothing + QStringLiteral("le service d'impression ne répond pas")},
        {"the queue refuses the job",
         [](ServiceScript& s) { s.submitFailure = PrintFailure(kit::refusalReason(0x0506, QStringLiteral("PDF"))); },
         kNothing + QStringLiteral("l'imprimante «\u00a0PDF\u00a0» refuse les travaux")},
        {"silence once the page went out",
         [](ServiceScript& s) {
             // Here the page had already gone out, so the message may only say that the print is
             // unconfirmed.
             s.submitFailure = PrintFailure(QStringLiteral("motif"), PrintFailure::Outcome::Unconfirmed);
         },
         QStringLiteral("L'impression n'est pas confirmée\u00a0: motif")},
        {"a failure of another kind",
         [](ServiceScript& s) { s.openFailure = [] { throw std::runtime_error("mémoire épuisée"); }; },
         kNothing + QStringLiteral("mémoire épuisée")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The script is put back to a working default queue before each row, otherwise one row's
        // failure would carry over into the next.
        m_script.queues = {{QStringLiteral("PDF"), true, false}};
        m_script.openFailure = nullptr;
        m_script.submitFailure.reset();
        row.arrange(m_script);
        printAndWait();
        // The whole list is compared, so a failure reported twice would fail too.
        EXPECT_EQ(guitest::takeReportedFailures(), QStringList{row.message});
    }
    EXPECT_TRUE(m_script.documents.empty());
    // And the next print goes through as if nothing had happened.
    m_script.submitFailure.reset();
    m_script.openFailure = nullptr;
    m_script.queues = {{QStringLiteral("PDF"), true, false}};
    printAndWait();
    EXPECT_EQ(m_script.documents.size(), 1u);
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

// Both failures arise while the page is being prepared in the window thread, before the service is
// needed, so the script must never see a job opened.
TEST_F(Printing, AFailureOfTheBandPrintsNothingAndNeverOpensTheService)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString message;
    } rows[] = {
        {"an unreadable picture",
         [this] {
             // The picture stays in the report for the second row. That row still reports "pas de
             // données" and not the picture, so beforePrint runs before the band's elements are
             // read.
             m_report.add<kit::ReportImage>(QStringLiteral("Picture"), mm(10, 10, 30, 30),
                                            kit::ReportImageSettings{QStringLiteral(":/nowhere/missing.png"), true});
         },
         kNothing + QStringLiteral("l'image «\u00a0:/nowhere/missing.png\u00a0» est illisible")},
        {"what runs before the print",
         [this] { m_report.beforePrint = [] { throw std::runtime_error("pas de données"); }; },
         kNothing + QStringLiteral("pas de données")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        m_report.print(); // nothing goes to another thread: it is over on return
        EXPECT_FALSE(m_report.printing());
        EXPECT_EQ(guitest::takeReportedFailures(), QStringList{row.message});
    }
    EXPECT_TRUE(m_script.opened.empty());
}

// The service is held until the window thread releases it, and the release is itself an event. If
// print() waited for the service, that event could not run.
TEST_F(Printing, AStalledServiceLeavesTheWindowThreadFree)
{
    m_script.hold = true;
    QSignalSpy finished(&m_report, &kit::Report::finished);
    // Must return while the service is still held, since the release is scheduled only afterwards.
    m_report.print();
    // Only the window thread's event loop lets the service go: it must be running meanwhile.
    QTimer::singleShot(0, [this] { m_script.release(); });
    // This wait runs the event loop, which fires the timer, which lets the service go.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(m_script.releasedInTime) << "the event loop did not run while the service was held";
    EXPECT_EQ(m_script.documents.size(), 1u);
}

TEST_F(Printing, ARequestWhileAPrintRunsPrintsNothingAndSaysSo)
{
    m_script.hold = true;
    QSignalSpy finished(&m_report, &kit::Report::finished);
    m_report.print();
    // Makes sure that the first print has reached the service before the second is asked for;
    // otherwise the outcome would depend on how fast the other thread starts.
    m_script.waitUntilHeld();
    EXPECT_TRUE(m_report.printing());
    // Refused on the spot: the message is checked before the event loop runs again.
    m_report.print();
    EXPECT_EQ(guitest::takeReportedFailures(),
              QStringList{kNothing +
                          QStringLiteral(
                              "l'impression précédente n'est pas encore terminée\u00a0: attendez qu'elle s'achève")});
    m_script.release();
    ASSERT_TRUE(finished.wait(30000));
    // One job opened and one document sent: the refused request neither reached the service nor
    // disturbed the print under way.
    EXPECT_EQ(m_script.opened.size(), 1u);
    EXPECT_EQ(m_script.documents.size(), 1u);
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

// The report is destroyed while its print is held in the other thread. The print then ends in a
// failure, which must not be shown.
TEST_F(Printing, AReportGoneBeforeItsPrintEndsIsNotTold)
{
    auto gone = std::make_unique<kit::Report>();
    install(*gone);
    m_script.hold = true;
    // Gives the print something to report; with a successful print, the silence checked at the end
    // would prove nothing.
    m_script.submitFailure = PrintFailure(QStringLiteral("trop tard"));
    gone->print();
    m_script.waitUntilHeld();
    // Must not wait for the print, as the service is released only on the next line.
    gone.reset();
    m_script.release();
    m_script.waitUntilEnded(1);
    // Whatever the end of that print posts to the window thread finds nobody to tell.
    for (int i = 0; i < 20; ++i) {
        // Twenty turns of 5 ms leave about 100 ms for a late event from the other thread to arrive
        // and be handled.
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

// Turns the PDF into an image with the pdftoppm program, which must be installed. Each failure on
// the way gives a null image, which the caller checks for.
QImage rasterise(const QByteArray& document, const QString& folder)
{
    const QString pdf = folder + QStringLiteral("/page.pdf");
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) return {};
    // Closing writes out what is still buffered; pdftoppm reads the file from disk.
    file.close();
    QProcess pdftoppm;
    // With -singlefile the output is named page.png, without a page number. A second call
    // overwrites both files in the folder.
    pdftoppm.start(QStringLiteral("pdftoppm"), {"-r", "254", "-png", "-singlefile", pdf, folder + "/page"});
    // This check comes before the image is read, so a failed run cannot pass off the page.png of
    // an earlier call as its own.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return {};
    return QImage(folder + QStringLiteral("/page.png")).convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle around the pixels darker than mid-grey. Uniting with a null rectangle
// gives the other one, so the first dark pixel starts the box, and a blank page returns a null
// rectangle.
QRect inkBox(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// The same rule is printed with and without unprintable margins. If the margins were not taken
// off, the second run would show it about 50 pixels to the right and 100 lower.
TEST_F(Printing, ThePageStaysPutOnTheSheetWhateverThePrinterCannotReach)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // At 254 dpi one pixel is a tenth of a millimetre: the rule spans 200..699 by 300..309.
    for (const QMarginsF& unprintable : {QMarginsF(0, 0, 0, 0), QMarginsF(5, 10, 4, 6)}) {
        m_script.margins = unprintable;
        printAndWait();
        ASSERT_FALSE(m_script.documents.empty());
        // The documents of both runs pile up in the script, so the last one belongs to this run.
        const QImage page = rasterise(m_script.documents.back(), folder.path());
        ASSERT_FALSE(page.isNull()) << "pdftoppm could not read the page";
        // 210 mm, the width of A4, at ten pixels per millimetre.
        EXPECT_EQ(page.width(), 2100);
        EXPECT_EQ(inkBox(page), QRect(200, 300, 500, 10)) << unprintable.left() << "," << unprintable.top();
    }
}

} // namespace
