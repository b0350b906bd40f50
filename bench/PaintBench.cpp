// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What the screen costs: one chart painted whole at screen size and at report size, a
// recalculation with both charts repainted, a step painted as the window paints it (only what
// changed), and one fade step of the About window's text composed and mixed.
#include "AboutWindow.h"
#include "ComponentLookup.h"
#include "MainWindow.h"

#include "AboutLines.h"
#include "Application.h"
#include "ArtworkResources.h"
#include "BarChart.h"
#include "FlatSpinEdit.h"
#include "TextFader.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

MainWindow* g_form = nullptr;

void paintChart(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    QImage target(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        guitest::child<kit::BarChart>(*g_form, "Chart2")->paintTo(painter, size);
    }
}
BENCHMARK(paintChart)->Args({290, 177})->Args({433, 233})->Unit(benchmark::kMicrosecond);

// One step's recalculation and both charts' repaints, as the window does them.
void recalculateAndRepaint(benchmark::State& state)
{
    bool up = true;
    for (auto _ : state) {
        up ? guitest::child<kit::FlatSpinEdit>(*g_form, "EditCT")->stepUp()
           : guitest::child<kit::FlatSpinEdit>(*g_form, "EditCT")->stepDown();
        up = !up;
        guitest::child<kit::BarChart>(*g_form, "Chart1")->repaint();
        guitest::child<kit::BarChart>(*g_form, "Chart2")->repaint();
    }
}
BENCHMARK(recalculateAndRepaint)->Unit(benchmark::kMicrosecond);

// One step as the window paints it: the recalculation, then whatever it asked to be repainted
// (the charts' rectangles that moved, the fields whose text changed), painted into the window.
void stepAndPaintWindow(benchmark::State& state)
{
    auto* ct = guitest::child<kit::FlatSpinEdit>(*g_form, "EditCT");
    bool up = true;
    for (auto _ : state) {
        up ? ct->stepUp() : ct->stepDown();
        up = !up;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(stepAndPaintWindow)->Unit(benchmark::kMicrosecond);

void fadeStep(benchmark::State& state)
{
    QWidget ground;
    ground.resize(404, 239);
    kit::TextFaderSettings settings;
    settings.lines = aboutFaderLines();
    kit::TextFader fader(settings, &ground, [](int) {});
    fader.setGeometry(8, 152, 377, 25);
    for (int i = 0; i < 10; ++i) fader.timerTick(); // into the first cross-fade
    for (auto _ : state) benchmark::DoNotOptimize(fader.composeBox());
}
BENCHMARK(fadeStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    initArtworkResources();
    MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    g_form = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
