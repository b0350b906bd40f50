// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The printed report: its definition as numbers, and the page it sends to a printer that writes
// a PDF file, rasterised at 254 dpi so that one pixel is a tenth of a millimetre of the sheet.
#include "ReportPage.h"
#include "GuiTest.h"
#include "MainWindow.h"
#include "ReportPageDefinition.h"

#include "BarChart.h"
#include "BarChartPainting.h"
#include "ClickableImage.h"
#include "ConfirmationDialog.h"
#include "CupsPrintService.h"
#include "NumberSymbols.h"
#include "ReportChart.h"
#include "ReportImage.h"
#include "ReportLabel.h"
#include "ReportShape.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace {

using kit::ReportRect;

const QColor kOrange(255, 128, 0);
const QColor kSalmon(255, 128, 128);
const QColor kDarkRed(136, 0, 0);
// The ten texts stand in field order. Index 2 and index 4 are both "1", so this set alone could
// not show two of those labels swapped.
const std::array<QString, 10> kStartTexts = {"2", "0,5", "1", "1,4", "1", "1,21", "1,30", "1,22", "1,23", "1,34"};

// Failure messages are compared whole, so the no-break space before the colon must match exactly.
const QString kNothing = QStringLiteral("Rien n'a été imprimé\u00a0: ");

// Printers as the tests want them: installed queues, a default, and pages written as PDF files.
// The report talks to it on its print thread; the test reads it once the print has ended.
struct PrinterSeam {
    QStringList names{QStringLiteral("PDF")};
    QString defaultQueue = QStringLiteral("PDF");
    QString directory;
    // Thrown by submit, after openQueue has already recorded the job. A refused job therefore
    // still counts in opened but leaves no file.
    std::optional<kit::PrintFailure> refusal; // the queue's answer to the job
    // Its size doubles as the number of the current job, which submit uses to name the file.
    QStringList opened;                       // the queue each job was opened on
    std::vector<kit::PrintJobSettings> jobs;

    // Holding: the next opening waits until the test lets it go.
    std::mutex mutex;
    // One condition serves both directions: the print thread announces held on it, and the test
    // announces the end of hold.
    std::condition_variable changed;
    bool hold = false;
    // Nothing sets this back to false, so after a first hold waitUntilHeld would return at once
    // for a second one on the same seam.
    bool held = false;

    // Jobs count from 1, because openQueue appends to opened before submit asks for the name: the
    // first job writes job1.pdf.
    QString file(int job) const { return directory + QStringLiteral("/job%1.pdf").arg(job); }

    // Blocks until the print thread is parked inside openQueue. On a timeout the assertion records
    // the failure and leaves only this function; the calling test carries on.
    void waitUntilHeld()
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [this] { return held; }));
    }
    // The flag changes under the mutex, so the waiting thread cannot miss the change between
    // testing its condition and going to sleep.
    void release()
    {
        std::lock_guard lock(mutex);
        hold = false;
        changed.notify_all();
    }

    // Each call of the installed factory builds a new Service, so everything a test wants to read
    // afterwards is kept in the seam, which the service only refers to.
    struct Service : kit::PrintService {
        explicit Service(PrinterSeam& seam) : m(seam) {}
        kit::PrintQueue openQueue(const kit::PrintJobSettings& job) override
        {
            // The lock covers the whole opening, including the entries in opened and jobs. The
            // waits below give it up while they sleep, which lets release take it.
            std::unique_lock lock(m.mutex);
            if (m.hold) {
                m.held = true;
                m.changed.notify_all();
                // The wait is bounded: if a test ends early without calling release, the print
                // thread goes on after 30 seconds instead of hanging the test program.
                m.changed.wait_for(lock, std::chrono::seconds(30), [this] { return !m.hold; });
            }
            std::vector<kit::PrintQueueListing> queues;
            // A queue is flagged as default only when its name equals defaultQueue, so an empty or
            // unlisted default flags none.
            for (const QString& name : m.names) queues.push_back({name, name == m.defaultQueue, false});
            // The choice comes before the recording, so when it throws for want of a queue, opened
            // and jobs stay as they were.
            const QString name = kit::chooseQueue(queues).name;
            m.opened << name;
            m.jobs.push_back(job);
            return {name, {}};
        }
        void submit(const kit::PrintQueue&, const kit::PrintJobSettings&, const QByteArray& document) override
        {
            // Refusing before the file is opened is what lets tests take a missing PDF as proof
            // that nothing was printed.
            if (m.refusal) throw *m.refusal;
            QFile file(m.file(int(m.opened.size())));
            // A short write counts as a failure too, so a truncated PDF is never passed on as a
            // printed page.
            if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
                throw kit::PrintFailure(QStringLiteral("le fichier n'a pas pu être écrit"));
        }
        PrinterSeam& m;
    };

    // The factory keeps a pointer to this seam, so the seam must outlive the report's last print.
    // The fixture ensures it by declaring the seam before the report.
    void install(kit::Report& report)
    {
        report.openPrintService = [this] { return std::make_unique<Service>(*this); };
    }
};

// Waits for the print under way, if any, to end.
void waitForThePrint(kit::Report& report)
{
    // A print refused or failed at once is no longer under way and would send no further signal;
    // waiting for one would use up the full minute.
    if (!report.printing()) return;
    QSignalSpy finished(&report, &kit::Report::finished);
    // The spy's wait runs the event loop, so events meant for the test's thread are delivered
    // while the print thread works.
    ASSERT_TRUE(finished.wait(60000)) << "the print never ended";
}

// Runs pdftoppm on the first page and returns it as an image, or a null image when the tool cannot
// be run, fails or takes over a minute. The picture lands beside the PDF, as job1.pdf.page.png for
// job1.pdf.
QImage rasterise(const QString& pdf)
{
    const QString base = pdf + QStringLiteral(".page");
    QProcess pdftoppm;
    // With -singlefile the tool adds no page number to the output name, so the name read back
    // below is known beforehand.
    pdftoppm.start(QStringLiteral("pdftoppm"), {"-r", "254", "-png", "-singlefile", pdf, base});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return {};
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The threshold separates text and rules from the lighter colours. The orange (255, 128, 0) has a
// qGray of 151 and is not dark; the dark red (136, 0, 0) has 46 and is.
bool dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The box around the dark pixels of a part of the page.
QRect inkBox(const QImage& page, const QRect& area)
{
    // Starts as a null rectangle, which the first dark pixel replaces and later ones enlarge. An
    // area without ink gives it back empty, so callers check that before reading edges. The area
    // must lie within the page.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(page.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// A tenths-of-a-millimetre rectangle as pixels of the 254 dpi raster.
QRect pixels(const ReportRect& r)
{
    // The edges are rounded, not the size, and QRect's corners are inclusive, hence the - 1. For
    // {1650.5, 1049.9, 172, 52.9} the columns run from 1651 to 1822 and the rows from 1050 to
    // 1102.
    return QRect(QPoint(qRound(r.left), qRound(r.top)),
                 QPoint(qRound(r.left + r.width) - 1, qRound(r.top + r.height) - 1));
}

class Report : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before any assertion can fail, because TearDown runs even after a failed SetUp and
        // must have the real symbols to put back.
        m_saved = kit::currentNumberSymbols();
        kit::NumberSymbols french;
        french.decimalSeparator = ',';
        kit::setNumberSymbols(french);
        ASSERT_TRUE(m_dir.isValid());
        m_seam.directory = m_dir.path();
        m_seam.install(m_report.page);
        fill(m_chart1, {{2, "CT"}, {0.5, "HDL"}, {1, "TG"}, {1.4, "Apo A1"}, {1, "Apo B"}}, {});
        fill(m_chart2,
             {{1.2113, "Amoris"}, {1.3, "Friedewald"}, {1.22, "Hattori"}, {1.23, "Planella"}, {1.343, "Wagner"}},
             {kOrange, kSalmon, kOrange, kDarkRed, kOrange});
        // The page's own handler is kept and called from the wrapper; replacing it outright would
        // leave the print without its preparation. The run is counted before the throw, so a
        // failing run counts as well.
        auto bound = m_report.page.beforePrint;
        m_report.page.beforePrint = [this, bound] {
            ++m_beforePrintRuns;
            if (m_failAtRun == m_beforePrintRuns) throw std::runtime_error("chart copy failed");
            bound();
        };
    }
    void TearDown() override { kit::setNumberSymbols(m_saved); }

    // Replaces the chart's points. An empty colour list makes every bar orange; otherwise it needs
    // at least one colour for each point, since it is read by the same index.
    static void fill(kit::BarChart& chart, std::vector<std::pair<double, const char*>> points,
                     std::vector<QColor> colours)
    {
        chart.series().clear();
        for (std::size_t i = 0; i < points.size(); ++i)
            chart.series().add(points[i].first, QString::fromLatin1(points[i].second),
                               colours.empty() ? kOrange : colours[i]);
    }

    // Makes a print synchronous for the test: on return it has ended, whether it succeeded or
    // failed, and the seam may be read.
    void print(const std::array<QString, 10>& texts = kStartTexts)
    {
        m_report.printFromFields(texts, m_chart1, m_chart2);
        waitForThePrint(m_report.page);
    }

    // Members are destroyed in reverse order, so the report goes first, then the charts and the
    // seam, and the directory holding the PDF files last.
    QTemporaryDir m_dir;
    PrinterSeam m_seam;
    kit::BarChart m_chart1;
    kit::BarChart m_chart2;
    ReportPage m_report;
    int m_beforePrintRuns = 0; // how often the report ran what comes before a print
    // Compared with the counter after its increment, which is then at least 1, so 0 can never
    // match.
    int m_failAtRun = 0;       // that run throws (0: none)
    kit::NumberSymbols m_saved;
};

TEST_F(Report, DefinitionPlacesEveryElement)
{
    const auto& q = m_report.page;
    EXPECT_EQ(q.reportTitle, QString::fromUtf8(" Aper\u00e7u avant impression"));
    EXPECT_EQ(q.page.paperSize, QPageSize::A4);
    EXPECT_EQ(q.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(q.page.copies, 1);
    for (double margin : {q.page.leftMargin, q.page.topMargin, q.page.rightMargin, q.page.bottomMargin})
        EXPECT_DOUBLE_EQ(margin, 100);
    // Lengths are tenths of a millimetre from the sheet's corner: the band starts at the 10 mm
    // margins, and its right edge is at 100 + 1899.7 = 1999.7.
    EXPECT_EQ(q.bandRect(), (ReportRect{100, 100, 1899.7, 2862.8}));
    EXPECT_EQ(q.detailBand.background, QColor(Qt::white));

    const struct {
        const char* name;
        ReportRect rect;
    } places[] = {
        {"QRImage1", {100, 100, 375.7, 2854.9}},      {"QRShape3", {565.7, 184.7, 1357.3, 5.3}},
        {"QRLabel1", {761.5, 205.8, 1002.8, 97.9}},   {"QRShape1", {565.7, 317, 1357.3, 5.3}},
        {"QRChart1", {671.5, 396.3, 1145.6, 616.5}},  {"QRChart2", {671.5, 1433.5, 1145.6, 616.5}},
        {"QRLabel11", {565.7, 2740.5, 1357.3, 50.3}}, {"QRLabel13", {565.7, 2798.8, 1357.3, 50.3}},
        {"QRLabel21", {586.8, 1113.4, 531.8, 50.3}},  {"QRLabel33", {1650.5, 1303.9, 172, 52.9}},
        {"QRLabel3", {586.8, 2150.5, 553, 50.3}},     {"QRLabel35", {1835.7, 2341, 66.1, 52.9}},
    };
    for (const auto& place : places) {
        const kit::ReportElement* element = q.find<kit::ReportElement>(QString::fromLatin1(place.name));
        ASSERT_NE(element, nullptr) << place.name;
        const ReportRect& r = element->rect();
        EXPECT_NEAR(r.left, place.rect.left, 1e-9) << place.name;
        EXPECT_NEAR(r.top, place.rect.top, 1e-9) << place.name;
        EXPECT_NEAR(r.width, place.rect.width, 1e-9) << place.name;
        EXPECT_NEAR(r.height, place.rect.height, 1e-9) << place.name;
    }

    // Printing order: picture, upper rule, title, lower rule, the labels, the two charts.
    QStringList order;
    for (const auto& element : q.elements()) order << element->name();
    EXPECT_EQ(order.mid(0, 4), (QStringList{"QRImage1", "QRShape3", "QRLabel1", "QRShape1"}));
    EXPECT_EQ(order.mid(order.size() - 2), (QStringList{"QRChart1", "QRChart2"}));
    // 38 elements in all. The first four and the last two are named above, which leaves 32 between
    // them.
    EXPECT_EQ(order.size(), 4 + 30 + 2 + 2);

    const auto* strip = q.find<kit::ReportImage>("QRImage1");
    EXPECT_EQ(strip->settings().picture, ":/artwork/strip.jpg");
    EXPECT_TRUE(strip->settings().centre);

    // The elements a print fills are those of the definition, in the fields' order.
    EXPECT_EQ(m_report.fields.measuredChart, q.find<kit::ReportChart>("QRChart1"));
    EXPECT_EQ(m_report.fields.estimatesChart, q.find<kit::ReportChart>("QRChart2"));
    // The drawing units are stretched into a rectangle of 1145.6 by 616.5, a factor of about 2.646
    // both ways, so the chart keeps its proportions.
    EXPECT_EQ(m_report.fields.measuredChart->settings().drawSize, QSize(433, 233));
    // Label numbers do not follow field order: the fifth field goes to QRLabel33 and the tenth to
    // QRLabel18, so the mapping has to be spelled out.
    const char* values[] = {"QRLabel6",  "QRLabel7",  "QRLabel8", "QRLabel10", "QRLabel33",
                            "QRLabel15", "QRLabel14", "QRLabel5", "QRLabel12", "QRLabel18"};
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(m_report.fields.valueLabels[i], q.find<kit::ReportLabel>(values[i])) << values[i];
}

TEST_F(Report, LabelsCarryTheirTextsFontsAndAlignments)
{
    const struct {
        const char* name;
        const char* caption; // nullptr: filled by Print
        int points;
        bool bold;
        Qt::AlignmentFlag alignment;
    } labels[] = {
        {"QRLabel1", "Calculer le LDL cholest\u00e9rol", 24, false, Qt::AlignHCenter},
        {"QRLabel26", "Cholest\u00e9rol total", 12, false, Qt::AlignLeft},
        {"QRLabel32", "Apolipoprot\u00e9ines A1", 12, false, Qt::AlignLeft},
        {"QRLabel3", "Cholest\u00e9rol LDL Friedewald", 12, false, Qt::AlignLeft},
        {"QRLabel9", "Cholest\u00e9rol LDL Wagner", 12, false, Qt::AlignLeft},
        {"QRLabel24", "g/l", 12, false, Qt::AlignRight},
        {"QRLabel35", "g/l", 12, false, Qt::AlignRight},
        {"QRLabel6", nullptr, 12, true, Qt::AlignRight},
        {"QRLabel18", nullptr, 12, true, Qt::AlignRight},
        {"QRLabel11", nullptr, 12, false, Qt::AlignHCenter},
        {"QRLabel13", nullptr, 12, false, Qt::AlignHCenter},
    };
    for (const auto& l : labels) {
        const auto* label = m_report.page.find<kit::ReportLabel>(QString::fromLatin1(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        if (l.caption) {
            EXPECT_EQ(label->caption(), QString::fromUtf8(l.caption)) << l.name;
        }
        EXPECT_EQ(label->settings().fontFamily, "Arial") << l.name;
        EXPECT_EQ(label->settings().wordWrap, QByteArray(l.name) != "QRLabel1") << l.name;
        EXPECT_EQ(label->settings().pointSize, l.points) << l.name;
        EXPECT_EQ(label->settings().bold, l.bold) << l.name;
        EXPECT_EQ(label->settings().horizontalAlignment, l.alignment) << l.name;
        EXPECT_EQ(label->settings().background, QColor(Qt::white)) << l.name;
        // Only the title is black of its own; the others take the desktop's text colour.
        EXPECT_EQ(label->settings().textColour.has_value(), QByteArray(l.name) == "QRLabel1") << l.name;
    }
    EXPECT_TRUE(m_report.page.find<kit::ReportLabel>("QRLabel11")->caption().contains("projet Qorvane"));
    EXPECT_TRUE(m_report.page.find<kit::ReportLabel>("QRLabel13")->caption().contains("1.0"));
}

TEST_F(Report, PrintFillsTheValueLabelsInFieldOrderAndTakesBothChartsValues)
{
    // Ten different texts, so that any two labels exchanged would show.
    const std::array<QString, 10> texts = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "-0,07"};
    print(texts);
    const char* order[] = {"QRLabel6",  "QRLabel7",  "QRLabel8", "QRLabel10", "QRLabel33",
                           "QRLabel15", "QRLabel14", "QRLabel5", "QRLabel12", "QRLabel18"};
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(m_report.page.find<kit::ReportLabel>(order[i])->caption(), texts[i]) << order[i];
    EXPECT_EQ(m_report.fields.measuredChart->points(), m_chart1.series().points());
    EXPECT_EQ(m_report.fields.estimatesChart->points(), m_chart2.series().points());
    EXPECT_EQ(m_report.fields.estimatesChart->chart(), m_chart2.settings());
    EXPECT_EQ(m_report.fields.estimatesChart->series(), m_chart2.series().settings());
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

TEST_F(Report, OneJobOnTheDefaultPrinterAfterTheChartsAreFilledOnce)
{
    // The default stands second in the list, so a choice that simply took the first queue would
    // fail here.
    m_seam.names = {"Bureau", "PDF"};
    print();
    EXPECT_EQ(m_seam.opened, QStringList{"PDF"});
    ASSERT_EQ(m_seam.jobs.size(), 1u);
    const kit::PrintJobSettings& job = m_seam.jobs[0];
    EXPECT_EQ(job.title, QString::fromUtf8(" Aper\u00e7u avant impression"));
    EXPECT_EQ(job.paperSize, QPageSize::A4);
    EXPECT_EQ(job.orientation, QPageLayout::Portrait);
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(m_beforePrintRuns, 1);
    EXPECT_TRUE(QFile::exists(m_seam.file(1)));
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

TEST_F(Report, WithoutADefaultTheFirstInstalledPrinterServes)
{
    m_seam.names = {"Bureau", "PDF"};
    m_seam.defaultQueue.clear();
    print();
    EXPECT_EQ(m_seam.opened, QStringList{"Bureau"});
}

TEST_F(Report, NoPrinterInstalledPrintsNothingAndSaysSo)
{
    m_seam.names.clear();
    print();
    EXPECT_TRUE(m_seam.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(m_seam.file(1)));
    EXPECT_EQ(
        guitest::takeReportedFailures(),
        QStringList{
            kNothing +
            QStringLiteral(
                "aucune imprimante n'est installée\u00a0: installez-en une ou choisissez une imprimante par défaut")});
}

TEST_F(Report, APrintRequestedWhileAPageIsProducedPrintsNothingAndSaysSo)
{
    // Set before the print starts, while no print thread is running that could read it at the same
    // time.
    m_seam.hold = true;
    m_report.printFromFields(kStartTexts, m_chart1, m_chart2);
    // Without this wait the second request might come before the first had reached the queue; now
    // it surely meets a print that cannot finish.
    m_seam.waitUntilHeld();
    // Nines differ from all the start texts, so a refused request that filled the labels anyway
    // would be caught by the caption check below.
    m_report.printFromFields({"9", "9", "9", "9", "9", "9", "9", "9", "9", "9"}, m_chart1, m_chart2);
    EXPECT_EQ(guitest::takeReportedFailures(),
              QStringList{kNothing +
                          QStringLiteral(
                              "l'impression précédente n'est pas encore terminée\u00a0: attendez qu'elle s'achève")});
    EXPECT_TRUE(m_report.page.printing());
    m_seam.release();
    waitForThePrint(m_report.page);
    EXPECT_EQ(m_seam.opened.size(), 1);
    EXPECT_EQ(m_beforePrintRuns, 1) << "the refused request filled nothing";
    EXPECT_EQ(m_report.fields.valueLabels[0]->caption(), "2");
    EXPECT_FALSE(m_report.page.printing());
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

TEST_F(Report, ChartCopiesAreReplacedAtEveryPrintNeverAccumulated)
{
    print();
    fill(m_chart1, {{3, "CT"}, {0.4, "HDL"}, {2, "TG"}, {1.1, "Apo A1"}, {0.9, "Apo B"}}, {});
    print();
    EXPECT_EQ(m_beforePrintRuns, 2);
    EXPECT_EQ(m_report.fields.measuredChart->points(), m_chart1.series().points());
    EXPECT_EQ(m_report.fields.estimatesChart->points().size(), 5u);
}

TEST_F(Report, AFailureWhileThePageIsProducedPrintsNothingAndReachesTheErrorBox)
{
    // The first print fails, or one after a print that went through.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        // Counting restarts for each case. For 2, one print goes through as run 1 and the next
        // throws as run 2.
        m_beforePrintRuns = 0;
        m_failAtRun = failing;
        for (int run = 1; run < failing; ++run) print();
        ASSERT_TRUE(guitest::takeReportedFailures().isEmpty());
        // Read just before the failing print, so it numbers the file that print would have written
        // had it reached the printer.
        const int job = int(m_seam.opened.size()) + 1;
        print();
        EXPECT_EQ(m_beforePrintRuns, failing);
        EXPECT_FALSE(QFile::exists(m_seam.file(job)));
        EXPECT_EQ(guitest::takeReportedFailures(), QStringList{kNothing + QStringLiteral("chart copy failed")});
        EXPECT_FALSE(m_report.page.printing());
    }
    // The report takes the next request as if nothing had happened.
    m_failAtRun = 0;
    print();
    EXPECT_TRUE(QFile::exists(m_seam.file(int(m_seam.opened.size()))));
}

TEST_F(Report, APrinterThatRefusesTheJobIsAFailureNotASilentSuccess)
{
    m_seam.refusal = kit::PrintFailure(kit::refusalReason(0x0506, QStringLiteral("PDF"))); // not accepting jobs
    print();
    EXPECT_FALSE(QFile::exists(m_seam.file(1)));
    EXPECT_EQ(guitest::takeReportedFailures(),
              QStringList{kNothing + QStringLiteral("l'imprimante «\u00a0PDF\u00a0» refuse les travaux")});
}

TEST_F(Report, TheMainWindowAnswersWhileThePrintingSystemIsStalled)
{
    MainWindow window;
    // The window uses the fixture's report through this pointer. Being local to the test, the
    // window is destroyed before the report.
    window.services().reportPage = &m_report;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Must precede the click: the print it starts then cannot get past openQueue until release, or
    // until the seam's 30 seconds run out.
    m_seam.hold = true;
    {
        // Print answered Oui, then, with the printing system still silent, a right-click brings
        // the Quit question, answered Non.
        guitest::QuestionAnswerer answer({kit::ConfirmationDialog::Answer::Yes, kit::ConfirmationDialog::Answer::No});
        QTest::mouseClick(window.findChild<kit::ClickableImage*>(QStringLiteral("Image2")), Qt::LeftButton, {},
                          QPoint(5, 5));
        ASSERT_TRUE(m_report.page.printing());
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(300, 20));
        QCoreApplication::sendPostedEvents(); // a right-click's request follows its release
        // A fatal check, because the next line reads the second entry.
        ASSERT_EQ(answer.asked.size(), 2);
        EXPECT_TRUE(answer.asked[1].startsWith(QStringLiteral("Voulez-vous vraiment quitter")))
            << answer.asked[1].toStdString();
        EXPECT_TRUE(m_report.page.printing()) << "the question came while the print was still waiting";
    }
    m_seam.release();
    waitForThePrint(m_report.page);
    EXPECT_TRUE(QFile::exists(m_seam.file(1)));
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

// Every test on this fixture gets its own fresh print of the start values, already turned into
// pixels.
class PrintedPage : public Report {
protected:
    void SetUp() override
    {
        Report::SetUp();
        print();
        m_page = rasterise(m_seam.file(1));
        ASSERT_FALSE(m_page.isNull()) << "pdftoppm could not read the page";
    }
    QImage m_page;
};

TEST_F(PrintedPage, IsOneA4PortraitSheet)
{
    // 595 × 842 points: the height rounds to 2971 tenths of a millimetre.
    EXPECT_EQ(m_page.width(), 2100);
    EXPECT_NEAR(m_page.height(), 2970, 1);
}

TEST_F(PrintedPage, RulesAreBlackAcrossTheirWidth)
{
    // Rows through the middle of each rule: the upper covers 184.7 to 190, the lower 317 to 322.3.
    // Both run from 565.7 to 1923, so 570 and 1919 fall just inside and 561 and 1927 just outside.
    for (int y : {187, 319}) {
        for (int x : {570, 1000, 1919}) EXPECT_TRUE(dark(m_page.pixel(x, y))) << x << "," << y;
        EXPECT_FALSE(dark(m_page.pixel(561, y))) << y;
        EXPECT_FALSE(dark(m_page.pixel(1927, y))) << y;
        EXPECT_FALSE(dark(m_page.pixel(1000, y - 6))) << y;
        EXPECT_FALSE(dark(m_page.pixel(1000, y + 6))) << y;
    }
}

TEST_F(PrintedPage, TitleIsCentredInItsLabelBetweenTheRules)
{
    // Rows 195 to 312 only, which keeps both rules out of the ink box.
    const QRect ink = inkBox(m_page, QRect(566, 195, 1357, 118));
    ASSERT_FALSE(ink.isEmpty());
    // The label's centre is 1262.9, while the rules are centred on 1244.35. The tolerance of 8 is
    // small enough to tell the two apart.
    EXPECT_NEAR(ink.center().x(), 761.5 + 1002.8 / 2, 8);
    EXPECT_GT(ink.width(), 960); // 24 pt, all of it on one line: about 100 mm
    EXPECT_GT(ink.top(), 205);   // starts inside its label, at its top
    EXPECT_LT(ink.top(), 240);
    EXPECT_LT(ink.bottom(), 304);
}

TEST_F(PrintedPage, ValueLabelsAreBoldTextAgainstTheirRightEdge)
{
    const QRect ct = inkBox(m_page, pixels({1650.5, 1049.9, 172, 52.9}));
    ASSERT_FALSE(ct.isEmpty());
    // The label's right edge is 1650.5 + 172 = 1822.5; the tolerance leaves room for the blank
    // space beside a glyph.
    EXPECT_NEAR(ct.right(), 1822, 8);
    EXPECT_LT(ct.width(), 60); // the one character "2"
    const QRect wagner = inkBox(m_page, pixels({1650.5, 2341, 172, 52.9}));
    ASSERT_FALSE(wagner.isEmpty());
    EXPECT_NEAR(wagner.right(), 1822, 8);
    EXPECT_GT(wagner.width(), 2 * ct.width()); // "1,34"
    const QRect caption = inkBox(m_page, pixels({586.8, 1049.9, 531.8, 50.3}));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_NEAR(caption.left(), 587, 8);
}

TEST_F(PrintedPage, ChartBarsStandInTheirAreaAtTheReportScale)
{
    // The first bar of each chart, a few units above its foot, in the point colour of the
    // gradient's start; the chart's own layout says where that is.
    const struct {
        kit::ReportChart* chart;
        double top;
        QColor colour;
    } charts[] = {{m_report.fields.measuredChart, 396.3, kOrange}, {m_report.fields.estimatesChart, 1433.5, kOrange}};
    const double scale = 1145.6 / 433;
    for (const auto& c : charts) {
        // The layout is worked out again from the report's own copies, with the same number
        // symbols and drawing size, so its positions are those of the printed chart and not fixed
        // by hand.
        const kit::ChartLayout layout = kit::layoutBarChart(c.chart->chart(), c.chart->series(), c.chart->points(),
                                                            kit::currentNumberSymbols(), QSize(433, 233));
        ASSERT_EQ(layout.bars.size(), 5u);
        EXPECT_EQ(layout.depth, 5);
        const QRect front = layout.bars[0].front;
        // Drawing units become pixels by scaling and adding the chart's corner: a bar centred on
        // unit 40 is sampled at 671.5 + 40 × 2.6457, so column 777. Two units above the foot is
        // about 5 pixels.
        const QPoint at(qRound(671.5 + front.center().x() * scale), qRound(c.top + (front.bottom() - 2) * scale));
        const QColor seen = m_page.pixelColor(at);
        EXPECT_NEAR(seen.red(), c.colour.red(), 12) << at.x() << "," << at.y();
        EXPECT_NEAR(seen.green(), c.colour.green(), 20) << at.x() << "," << at.y();
        EXPECT_NEAR(seen.blue(), c.colour.blue(), 20) << at.x() << "," << at.y();
        // The axis line under the bars, 2 units thick.
        EXPECT_TRUE(dark(m_page.pixelColor(at.x(), qRound(c.top + (layout.bottom + 1) * scale)).rgb()));
    }
}

TEST_F(PrintedPage, PictureStripIsCentredAtItsNaturalSize)
{
    const QRect strip = inkBox(m_page, QRect(100, 100, 376, 2855)); // dark: the wordmark's shadow
    ASSERT_FALSE(strip.isEmpty());
    // Grey in the middle of the strip, white beyond its natural width of 37.04 mm.
    const QColor middle = m_page.pixelColor(110, 1480);
    EXPECT_LT(middle.red(), 230);
    EXPECT_EQ(m_page.pixelColor(101, 1480), QColor(Qt::white));
    EXPECT_EQ(m_page.pixelColor(475, 1480), QColor(Qt::white));
    const QColor inner = m_page.pixelColor(470, 1480);
    EXPECT_LT(inner.red(), 230);
}

TEST_F(PrintedPage, ASecondPrintOfTheSameStateGivesTheSamePage)
{
    print();
    const QImage second = rasterise(m_seam.file(2));
    // Pixels are compared rather than PDF bytes, so data in the file that does not show on the
    // page, such as a creation time, plays no part.
    EXPECT_EQ(second, m_page);
}

} // namespace
