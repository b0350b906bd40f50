// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help, on the offscreen platform with the program's own help file: F1 to the start page
// painted (the viewer built, the file read off the window thread, the page laid out and painted
// into a picture), against the floor of a bare QTextBrowser given the same page, its style sheet
// and its picture from memory, painted once; one keystroke in the search tab to its results, the
// first of a viewer and a later one; the search tab first shown.
#include "Application.h"
#include "ChmFile.h"
#include "ComponentLookup.h"
#include "HelpPageBrowser.h"
#include "HelpViewer.h"
#include "HtmlHelp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

#include <chrono>

namespace {

const QString kHelpPath = QStringLiteral(QORVANE_HELP_FILE);

void closeViewers()
{
    kit::htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    kit::HelpViewer::forgetRemembered();
}

// F1's request, and the viewer once its file is read (the window thread waits for a working
// disk, so it is read on return; the loop covers a slow one).
kit::HelpViewer* pressF1()
{
    auto* viewer = qobject_cast<kit::HelpViewer*>(kit::htmlHelp(nullptr, kHelpPath, kit::HelpRequest::page(0)));
    while (viewer && viewer->loading()) {
        QThread::usleep(200);
        QCoreApplication::processEvents();
    }
    return viewer;
}

QImage paint(QTextBrowser* page)
{
    QImage picture(page->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    page->viewport()->render(&picture);
    return picture;
}

void f1ToStartPagePainted(benchmark::State& state)
{
    closeViewers();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        kit::HelpViewer* viewer = pressF1();
        if (!viewer || !viewer->failure().isEmpty()) {
            state.SkipWithError("the help file did not open");
            break;
        }
        const QImage picture = paint(guitest::child<kit::HelpPageBrowser>(*viewer, "page"));
        benchmark::DoNotOptimize(picture.constBits());
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        closeViewers();
    }
}
BENCHMARK(f1ToStartPagePainted)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the same page, as the viewer's page pane is sized, with nothing of the viewer.
void bareBrowserPainted(benchmark::State& state)
{
    const kit::ChmFile file(kHelpPath);
    const QString start = file.defaultTopic();
    const QString html = kit::HelpPageBrowser::decodePage(*file.read(start));
    const QString css = kit::HelpPageBrowser::decodePage(*file.read(QStringLiteral("/pages/style.css")));
    const QImage buoy = QImage::fromData(*file.read(QStringLiteral("/images/bouee.png")));
    kit::HelpViewer* viewer = pressF1();
    const QSize paneSize = guitest::child<kit::HelpPageBrowser>(*viewer, "page")->size();
    closeViewers();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTextBrowser browser;
        browser.resize(paneSize);
        browser.document()->addResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("style.css")), css);
        browser.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../images/bouee.png")),
                                        buoy);
        browser.setHtml(html);
        browser.show();
        const QImage picture = paint(&browser);
        benchmark::DoNotOptimize(picture.constBits());
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    }
}
BENCHMARK(bareBrowserPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

const char* const kWords[] = {"trigly", "cholesterol", "zzzyx"};

// The viewer on its search tab, the field holding the word but its last letter.
QLineEdit* searchField(kit::HelpViewer* viewer, const QString& word)
{
    guitest::child<QTabWidget>(*viewer, "tabs")->setCurrentIndex(kit::HelpViewer::SearchTab);
    auto* field = guitest::child<QLineEdit>(*viewer, "searchText");
    field->setText(word.chopped(1));
    return field;
}

// One keystroke, the index of every page already built by an earlier search.
void searchKeystroke(benchmark::State& state)
{
    const QString word = QString::fromLatin1(kWords[state.range(0)]);
    state.SetLabel(word.toStdString());
    closeViewers();
    kit::HelpViewer* viewer = pressF1();
    QLineEdit* field = searchField(viewer, word);
    auto* results = guitest::child<QListWidget>(*viewer, "searchResults");
    QTest::keyClick(field, word.back().toLatin1());
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(word.chopped(1));
        state.ResumeTiming();
        QTest::keyClick(field, word.back().toLatin1());
        benchmark::DoNotOptimize(results->count());
    }
    state.counters["results"] = results->count();
    closeViewers();
}
BENCHMARK(searchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The search tab first shown in a viewer: every page is read for the index. Each iteration opens
// and closes a viewer, untimed: their count is fixed, as the first keystroke's below.
void searchTabShown(benchmark::State& state)
{
    closeViewers();
    for (auto _ : state) {
        state.PauseTiming();
        kit::HelpViewer* viewer = pressF1();
        auto* tabs = guitest::child<QTabWidget>(*viewer, "tabs");
        state.ResumeTiming();
        tabs->setCurrentIndex(kit::HelpViewer::SearchTab);
        state.PauseTiming();
        closeViewers();
        state.ResumeTiming();
    }
}
BENCHMARK(searchTabShown)->Unit(benchmark::kMillisecond)->Iterations(100);

// The first keystroke of a viewer's search (the word's first letter), once its tab is shown.
void firstSearchKeystroke(benchmark::State& state)
{
    const QString word = QString::fromLatin1(kWords[state.range(0)]);
    state.SetLabel(word.left(1).toStdString());
    closeViewers();
    for (auto _ : state) {
        state.PauseTiming();
        kit::HelpViewer* viewer = pressF1();
        QLineEdit* field = searchField(viewer, word.left(1));
        state.ResumeTiming();
        QTest::keyClick(field, word.at(0).toLatin1());
        state.PauseTiming();
        closeViewers();
        state.ResumeTiming();
    }
}
BENCHMARK(firstSearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
