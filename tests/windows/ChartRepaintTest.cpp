// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The main window's charts keep what they drew and redraw only what a step moved: after every step
// the screen must hold, pixel for pixel, what a chart painted from scratch with the same values
// shows. The same at twice the density (HighDpi, run with QT_SCALE_FACTOR=2).
#include "GuiTest.h"
#include "MainWindow.h"

#include "BarChart.h"
#include "BarChartPainting.h"
#include "ChartPixels.h"
#include "FlatSpinEdit.h"
#include "NumberSymbols.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <functional>
#include <string>

namespace {

using guitest::freshPaint;
using guitest::onScreen;

// Counts the pixels whose colour differs between the two images. Images of different sizes have no
// common grid to compare, so the whole area of a is returned: a 100 by 50 image against a larger
// one gives 5000.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// A step can post events that are handled in one pass and post others in turn, such as a repaint.
// Three passes let these follow-ups run before the screen is read.
void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Takes one window through a chain of steps and compares both charts after each one. The ratio is
// asserted first, so a run at the wrong density stops here and cannot pass for the other test.
void stepsLeaveTheChartsAsAFreshPaintWould(qreal expectedRatio)
{
    MainWindow form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.devicePixelRatioF(), expectedRatio);
    settle();
    auto* ct = guitest::child<kit::FlatSpinEdit>(form, "EditCT");
    auto* hdl = guitest::child<kit::FlatSpinEdit>(form, "EditHDL");
    auto* tg = guitest::child<kit::FlatSpinEdit>(form, "EditTG");
    auto* apoA1 = guitest::child<kit::FlatSpinEdit>(form, "EditAPOA1");
    auto* apoB = guitest::child<kit::FlatSpinEdit>(form, "EditAPOB");
    // Both captures are copies: the returned function is stored in the table and runs long after
    // the arguments given here are gone.
    const auto times = [](int n, const std::function<void()>& step) {
        return [n, step] {
            for (int i = 0; i < n; ++i) step();
        };
    };
    // Order matters, since each step starts from the values the one before it left. CT goes 2,
    // 2,01, 2, then 1,99, and TG must already stand at 9,99 for its next step up to move nothing.
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"the first frame", [] {}},
        {"CT up", [&] { ct->stepUp(); }},
        {"CT down", [&] { ct->stepDown(); }},
        {"CT down again, below its start", [&] { ct->stepDown(); }},
        {"HDL up three steps", times(3, [&] { hdl->stepUp(); })},
        {"TG to the top of the range", [&] { tg->setValue(9.99); }},
        {"TG up at the top: nothing moves", [&] { tg->stepUp(); }},
        {"TG down from the top", [&] { tg->stepDown(); }},
        {"Apo A1 to the bottom", [&] { apoA1->setValue(0.09); }},
        {"Apo A1 down at the bottom", [&] { apoA1->stepDown(); }},
        {"Apo B up", [&] { apoB->stepUp(); }},
        {"CT at the bottom, HDL at the top: estimates below zero",
         [&] {
             // With TG at 9,98 by now, Friedewald becomes 0,09 - 9,99 - 9,98 / 5 = -11,896, so
             // bars must be drawn below zero.
             ct->setValue(0.09);
             hdl->setValue(9.99);
         }},
        {"CT up below zero", [&] { ct->stepUp(); }},
        {"HDL down below zero", [&] { hdl->stepDown(); }},
        {"back above zero", [&] { hdl->setValue(0.5); }},
        {"CT to the top: every bar rescaled", [&] { ct->setValue(9.99); }},
        {"CT down from the top", times(2, [&] { ct->stepDown(); })},
        {"TG back to the start", [&] { tg->setValue(1); }},
        {"hidden, stepped, shown",
         [&] {
             // The value changes while nothing is on screen, so the charts must catch up once
             // shown. A failed wait leaves only this lambda, and the comparison below still runs.
             form.hide();
             ct->stepDown();
             form.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
         }},
        {"a step after showing", [&] { hdl->stepUp(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        settle();
        for (const char* name : {"Chart1", "Chart2"}) {
            SCOPED_TRACE(name);
            const auto* chart = guitest::child<kit::BarChart>(form, name);
            // A difference is recorded without stopping, so the later steps are still compared.
            EXPECT_EQ(differingPixels(onScreen(*chart), freshPaint(*chart)), 0);
        }
    }
}

TEST(ChartRepaint, EveryStepLeavesTheChartsAsAFreshPaintWould)
{
    stepsLeaveTheChartsAsAFreshPaintWould(1);
}

TEST(HighDpi, EveryStepLeavesTheChartsAsAFreshPaintWould)
{
    stepsLeaveTheChartsAsAFreshPaintWould(2); // run with QT_SCALE_FACTOR=2
}

} // namespace
