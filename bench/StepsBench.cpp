// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One arrow step of the real main window, in process on the offscreen platform: CPU time per
// step over 1,000 clicks on EditCT's up and down arrows (recalculation and every repaint
// included) against one whole repaint of the floor window per click, the pace of the held
// arrow's auto-repeat, and the resident set across 10,000 steps. Prints "name value" lines.
#include "FloorWindow.h"
#include "ProcStats.h"

#include "AboutWindow.h"
#include "BarChart.h"
#include "ComponentLookup.h"
#include "MainWindow.h"
#include "ReportPage.h"

#include "Application.h"
#include "ArtworkResources.h"
#include "FlatSpinEdit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    std::map<std::string, int> byWidget; // class/objectName: who repaints during a step
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        ++byWidget[std::string(watched->metaObject()->className()) + "/" + watched->objectName().toStdString()];
        return false;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the event loop until nothing is left to do: the posted update requests, hence every
// repaint the step caused, are then done.
void settle()
{
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void click(QWidget* target)
{
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
}

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "bench_steps: %s\n", why.c_str());
    std::exit(1);
}

struct StepFigures {
    double cpuSeconds;
    double wallSeconds;
    int paints;
};

// `steps` clicks: half on up, then half on down, each one changing the value.
StepFigures arrowSteps(MainWindow& form, PaintCounter& counter, int steps)
{
    guitest::child<kit::FlatSpinEdit>(form, "EditCT")->setValue(4); // 500 steps of 0.01 up stay inside 0.09 to 9.99
    settle();
    QWidget* up = guitest::child<kit::FlatSpinEdit>(form, "EditCT")->buttons()->upButton();
    QWidget* down = guitest::child<kit::FlatSpinEdit>(form, "EditCT")->buttons()->downButton();
    const int recalculations = form.recalculationCount();
    const int paints = counter.paints;
    const double cpu = bench::ownCpuSeconds(), wall = bench::monotonicSeconds();
    for (int i = 0; i < steps; ++i) click(i < steps / 2 ? up : down);
    const StepFigures f{bench::ownCpuSeconds() - cpu, bench::monotonicSeconds() - wall, counter.paints - paints};
    if (form.recalculationCount() - recalculations != steps)
        fail("expected " + std::to_string(steps) + " recalculations, saw " +
             std::to_string(form.recalculationCount() - recalculations));
    if (f.paints < steps) fail("a step repainted nothing: " + std::to_string(f.paints) + " paints");
    return f;
}

StepFigures floorSteps(FloorWindow& floor, int steps)
{
    const int paints = floor.paintCount();
    const double cpu = bench::ownCpuSeconds(), wall = bench::monotonicSeconds();
    for (int i = 0; i < steps; ++i) click(&floor);
    const StepFigures f{bench::ownCpuSeconds() - cpu, bench::monotonicSeconds() - wall, floor.paintCount() - paints};
    if (f.paints != steps) fail("the floor window painted " + std::to_string(f.paints) + " times");
    return f;
}

// Holds the up arrow for `holdMs` with the real timers and compares the steps seen with the
// steps the 400 ms + 100 ms repeat owes over the time actually held.
void autoRepeat(MainWindow& form, int holdMs)
{
    guitest::child<kit::FlatSpinEdit>(form, "EditCT")->setValue(0.09);
    settle();
    std::vector<double> stamps;
    kit::FlatSpinEdit* field = guitest::child<kit::FlatSpinEdit>(form, "EditCT");
    const QMetaObject::Connection stamping =
        QObject::connect(field, &kit::FlatSpinEdit::changed, [&] { stamps.push_back(bench::monotonicSeconds()); });
    QWidget* up = field->buttons()->upButton();
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    const double start = bench::monotonicSeconds();
    QEventLoop loop;
    QTimer::singleShot(holdMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double held = bench::monotonicSeconds() - start;
    const std::size_t repeated = stamps.size();
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    settle();
    QObject::disconnect(stamping);

    const int owed = held * 1000 < 400 ? 0 : int(std::floor((held * 1000 - 400) / 100)) + 1;
    double maxGap = 0;
    for (std::size_t i = 1; i < repeated; ++i) maxGap = std::max(maxGap, stamps[i] - stamps[i - 1]);
    std::printf("repeat_held_ms %.0f\nrepeat_steps %zu\nrepeat_owed %d\nrepeat_max_gap_ms %.1f\n", held * 1000,
                repeated, owed, maxGap * 1000);
}

int option(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const long rssBeforeStart = bench::residentKb(getpid());
    kit::Application app(argc, argv);
    app.setTitle(QStringLiteral("Qorvane 1.0"));
    initArtworkResources();

    // The windows the program creates, in its order.
    MainWindow form;
    form.setWindowTitle(app.title());
    form.show();
    AboutWindow aboutForm(&form);
    ReportPage quickReportImage;
    if (!QTest::qWaitForWindowExposed(&form)) fail("the main window was never exposed");
    settle();

    if (argc > 1 && std::strcmp(argv[1], "--arrows") == 0) {
        // Where a click on EditCT's arrows and on the Copy icon lands, in the window's own coordinates.
        kit::FlatSpinEdit* ct = guitest::child<kit::FlatSpinEdit>(form, "EditCT");
        for (QWidget* b : std::initializer_list<QWidget*>{ct->buttons()->upButton(), ct->buttons()->downButton(),
                                                          guitest::child<QWidget>(form, "Image3")}) {
            const QPoint c = b->mapTo(&form, b->rect().center());
            std::printf("%d %d\n", c.x(), c.y());
        }
        return 0;
    }
    const int runs = option(argc, argv, "--runs", 5);
    const int steps = option(argc, argv, "--steps", 1000);
    const int memorySteps = option(argc, argv, "--memory-steps", 10000);
    const int holdMs = option(argc, argv, "--hold-ms", 3000);

    // An error box would wait for a click that never comes: stop instead.
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            fail("a modal window appeared: " + modal->windowTitle().toStdString());
    });
    modalWatch.start(200);

    PaintCounter counter;
    app.installEventFilter(&counter);
    FloorWindow floor;
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor)) fail("the floor window was never exposed");
    settle();

    const long rssStart = bench::residentKb(getpid());
    arrowSteps(form, counter, steps); // warm-up: glyph caches, first allocations
    floorSteps(floor, steps);
    const long rssWarm = bench::residentKb(getpid());

    if (argc > 1 && std::strcmp(argv[1], "--paints") == 0) {
        // Which widgets one step repaints, as paints per step.
        counter.byWidget.clear();
        arrowSteps(form, counter, steps);
        for (const auto& [widget, count] : counter.byWidget)
            std::printf("%s %.2f\n", widget.c_str(), double(count) / steps);
        return 0;
    }
    std::vector<double> cpu, wall, floorCpu, floorWall;
    int paints = 0;
    for (int r = 0; r < runs; ++r) {
        const StepFigures f = arrowSteps(form, counter, steps);
        const StepFigures g = floorSteps(floor, steps);
        cpu.push_back(f.cpuSeconds / steps);
        wall.push_back(f.wallSeconds / steps);
        floorCpu.push_back(g.cpuSeconds / steps);
        floorWall.push_back(g.wallSeconds / steps);
        paints = f.paints;
    }
    // A settled step leaves nothing to paint behind it.
    const int paintsBefore = counter.paints;
    settle();
    if (counter.paints != paintsBefore) fail("repaints were still pending after a settled step");

    std::printf("runs %d\nsteps_per_run %d\n", runs, steps);
    std::printf("step_cpu_us %.1f\nstep_wall_us %.1f\n", median(cpu) * 1e6, median(wall) * 1e6);
    std::printf("floor_step_cpu_us %.1f\nfloor_step_wall_us %.1f\n", median(floorCpu) * 1e6, median(floorWall) * 1e6);
    std::printf("paints_per_step %.2f\n", double(paints) / steps);

    autoRepeat(form, holdMs);

    for (int done = 0; done < memorySteps; done += steps) arrowSteps(form, counter, steps);
    const long rssAfter = bench::residentKb(getpid());
    std::printf("rss_process_start_kb %ld\nrss_shown_kb %ld\nrss_warm_kb %ld\nrss_after_%d_steps_kb %ld\n",
                rssBeforeStart, rssStart, rssWarm, memorySteps, rssAfter);
    std::printf("rss_growth_kb %ld\n", rssAfter - rssWarm);

    // Producing the page into a PDF file, as a print to a PDF queue would, without the queue.
    QTemporaryDir folder;
    struct FileService : kit::PrintService {
        QString path;
        kit::PrintQueue openQueue(const kit::PrintJobSettings&) override { return {QStringLiteral("PDF"), {}}; }
        void submit(const kit::PrintQueue&, const kit::PrintJobSettings&, const QByteArray& document) override
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
                fail("no page was written");
        }
    };
    quickReportImage.page.openPrintService = [&folder] {
        auto service = std::make_unique<FileService>();
        service->path = folder.filePath(QStringLiteral("page.pdf"));
        return service;
    };
    std::vector<double> printMs;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        quickReportImage.printFromFields({guitest::child<kit::FlatSpinEdit>(form, "EditCT")->text(),
                                          guitest::child<kit::FlatSpinEdit>(form, "EditHDL")->text(),
                                          guitest::child<kit::FlatSpinEdit>(form, "EditTG")->text(),
                                          guitest::child<kit::FlatSpinEdit>(form, "EditAPOA1")->text(),
                                          guitest::child<kit::FlatSpinEdit>(form, "EditAPOB")->text(),
                                          guitest::child<kit::FlatEdit>(form, "EditAMORIS")->text(),
                                          guitest::child<kit::FlatEdit>(form, "EditFRIEDEWALD")->text(),
                                          guitest::child<kit::FlatEdit>(form, "EditHATTORI")->text(),
                                          guitest::child<kit::FlatEdit>(form, "EditPLANELLA")->text(),
                                          guitest::child<kit::FlatEdit>(form, "EditWAGNER")->text()},
                                         *guitest::child<kit::BarChart>(form, "Chart1"),
                                         *guitest::child<kit::BarChart>(form, "Chart2"));
        QEventLoop untilPrinted;
        QObject::connect(&quickReportImage.page, &kit::Report::finished, &untilPrinted, &QEventLoop::quit);
        if (quickReportImage.page.printing()) untilPrinted.exec();
        printMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!QFileInfo(folder.filePath(QStringLiteral("page.pdf"))).size()) fail("no page was produced");
    }
    std::printf("print_ms %.1f\n", median(printMs));
    return 0;
}
