// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The spin editor: its text form, how it reads its text back, stepping, the arrow pair's
// repeat, the refused keys, and the pixels of its frame and glyphs.
#include "FlatSpinEdit.h"
#include "AlertSound.h"
#include "GuiTest.h"
#include "NumberSymbols.h"
#include "PointDecimal.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QTest>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using kit::FlatSpinEdit;
using kit::RepeatButton;

// A strict reader for the tests: digits, one optional separator, an optional leading "-".
double ReadStrict(std::string_view text, char sep)
{
    std::string s(text);
    for (char& c : s) {
        if (c == sep)
            c = '.';
        else if (c == '.')
            throw std::runtime_error("other mark");
    }
    const std::optional<double> v = testsupport::ReadPointDecimal(s);
    if (!v) throw std::runtime_error("not a number");
    return *v;
}

struct FormatCase {
    double value;
    int precision;
    char sep;
    const char* text;
};

TEST(FormatGeneral, ShortestFormWithNineSignificantDigits)
{
    const FormatCase cases[] = {
        {2.0, 9, ',', "2"},
        {0.5, 9, ',', "0,5"},
        {1.4, 9, ',', "1,4"},
        {1.1, 9, ',', "1,1"},
        {2.01, 9, ',', "2,01"},
        {0.09, 9, ',', "0,09"},
        {9.99, 9, ',', "9,99"},
        {2.0199999999999996, 9, ',', "2,02"}, // a sum's representation error disappears
        {0.09999999999999999, 9, '.', "0.1"},
        {-1.25, 9, ',', "-1,25"},
        {123456789.0, 9, ',', "123456789"},
        {1234567890.0, 9, ',', "1,23456789E+09"},
        {0.00001, 9, ',', "0,00001"},
        {0.000001, 9, ',', "1E-06"},
        {0.0, 9, ',', "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlatSpinEdit::FormatGeneral(c.value, c.precision, 2, c.sep), QString::fromLatin1(c.text)) << c.value;
}

TEST(TextForReading, RemovesCurrencyBlanksAndThousandsAndReadsParentheses)
{
    kit::NumberSymbols format;
    format.DecimalSeparator = ',';
    format.ThousandSeparator = QStringLiteral(".");
    format.CurrencyString = QStringLiteral("\u20ac");
    bool negate = false;
    EXPECT_EQ(FlatSpinEdit::TextForReading(QStringLiteral(" 1.234,5 \u20ac"), format, negate),
              QStringLiteral("1234,5"));
    EXPECT_FALSE(negate);
    EXPECT_EQ(FlatSpinEdit::TextForReading(QStringLiteral("(2,5)"), format, negate), QStringLiteral("2,5"));
    EXPECT_TRUE(negate);
}

class SpinEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = kit::CurrentNumberSymbols();
        kit::NumberSymbols comma;
        comma.DecimalSeparator = ',';
        kit::SetNumberSymbols(comma);
        kit::SetBeepHandler([this] { ++beeps; });
        edit.setGeometry(0, 0, 106, 20);
        edit.setFocusPolicy(Qt::NoFocus); // as on the main window: only a right-click focuses it
        edit.SetValue(2.0);
        CountChanges();
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        ASSERT_FALSE(edit.hasFocus());
    }
    void TearDown() override
    {
        kit::SetBeepHandler({});
        kit::SetNumberSymbols(m_saved);
    }

    RepeatButton* Up() { return edit.Buttons()->UpButton(); }
    RepeatButton* Down() { return edit.Buttons()->DownButton(); }

    FlatSpinEdit edit{{0.09, 9.99, 0.01, 9, 2}, {}, &ReadStrict};
    int changes = 0;
    QMetaObject::Connection counting;
    void CountChanges()
    {
        counting = QObject::connect(&edit, &kit::FlatSpinEdit::changed, [this] { ++changes; });
    }
    void StopCounting() { QObject::disconnect(counting); }
    int beeps = 0;

private:
    kit::NumberSymbols m_saved;
};

TEST_F(SpinEdit, StepsFromTheShownText)
{
    const struct {
        double start;
        bool up;
        const char* shown;
        int changes;
    } steps[] = {
        {0.1, false, "0,09", 1}, {1.09, true, "1,1", 1},   {1.99, true, "2", 1},
        {9.99, true, "9,99", 0}, {0.09, false, "0,09", 0}, {10.0, true, "9,99", 0}, // 10 clamps to 9,99
    };
    for (const auto& s : steps) {
        StopCounting();
        edit.SetValue(s.start);
        CountChanges();
        changes = 0;
        s.up ? edit.StepUp() : edit.StepDown();
        EXPECT_EQ(edit.text(), QString::fromLatin1(s.shown)) << s.start;
        EXPECT_EQ(changes, s.changes) << s.start;
    }
}

TEST_F(SpinEdit, ManyStepsNeverAccumulateErrors)
{
    for (int i = 0; i < 200; ++i) edit.StepUp();
    EXPECT_EQ(edit.text(), "4");
    for (int i = 0; i < 599; ++i) edit.StepUp();
    EXPECT_EQ(edit.text(), "9,99");
    EXPECT_EQ(changes, 799);
    edit.StepUp();
    EXPECT_EQ(changes, 799);
}

TEST_F(SpinEdit, UnreadableTextCountsAsTheMinimum)
{
    StopCounting();
    edit.setText(QStringLiteral("0.5")); // written with a separator no longer in force
    EXPECT_DOUBLE_EQ(edit.Value(), 0.09);
    edit.StepUp();
    EXPECT_EQ(edit.text(), "0,1");
}

TEST_F(SpinEdit, ArrowClickStepsOnceOnRelease)
{
    QTest::mousePress(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(edit.text(), "2");
    EXPECT_EQ(Up()->State(), RepeatButton::ButtonState::Down);
    EXPECT_FALSE(edit.hasFocus());
    QTest::mouseRelease(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(edit.text(), "2,01");
    QTest::mouseClick(Down(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(edit.text(), "2");
    EXPECT_EQ(changes, 2);
}

TEST_F(SpinEdit, HoldingRepeatsAfter400ThenEvery100)
{
    QTest::mousePress(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Up()->RepeatTimer().isActive());
    EXPECT_EQ(Up()->RepeatTimer().interval(), 400);
    Up()->RepeatTick(); // 400 ms
    EXPECT_EQ(Up()->RepeatTimer().interval(), 100);
    for (int i = 0; i < 6; ++i) Up()->RepeatTick(); // 500 … 1000 ms
    EXPECT_EQ(edit.text(), "2,07");
    QTest::mouseRelease(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(edit.text(), "2,08") << "the release over the button adds one step";
    EXPECT_FALSE(Up()->RepeatTimer().isActive());
}

TEST_F(SpinEdit, PointerOffTheHeldButtonPausesAndReleaseThereAddsNothing)
{
    QTest::mousePress(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    Up()->RepeatTick();
    EXPECT_EQ(edit.text(), "2,01");
    QTest::mouseMove(Up(), QPoint(40, 5));
    EXPECT_EQ(Up()->State(), RepeatButton::ButtonState::Hover);
    Up()->RepeatTick();
    Up()->RepeatTick();
    EXPECT_EQ(edit.text(), "2,01") << "timed steps pause off the button";
    QTest::mouseMove(Up(), QPoint(5, 5));
    Up()->RepeatTick();
    EXPECT_EQ(edit.text(), "2,02") << "and resume when the pointer returns";
    QTest::mouseMove(Up(), QPoint(40, 5));
    QTest::mouseRelease(Up(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(edit.text(), "2,02");
    EXPECT_FALSE(Up()->RepeatTimer().isActive());
}

TEST_F(SpinEdit, RightButtonStartsTheTimerButNeverSteps)
{
    QTest::mousePress(Up(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Up()->RepeatTimer().isActive());
    Up()->RepeatTick();
    QTest::mouseRelease(Up(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(edit.text(), "2");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Up()->RepeatTimer().isActive());
}

TEST_F(SpinEdit, AHoldEndsWhenItsReleaseCannotArrive)
{
    // The release went to another window: the next tick ends the hold instead of stepping on.
    QTest::mousePress(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    Up()->RepeatTick();
    EXPECT_EQ(edit.text(), "2,01");
    QWidget elsewhere;
    elsewhere.show();
    QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    Up()->RepeatTick();
    EXPECT_EQ(edit.text(), "2,01");
    EXPECT_FALSE(Up()->RepeatTimer().isActive());

    // A modal window (the error box after a failed step, say) opens during a hold: no more steps.
    QTest::mousePress(Up(), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    Up()->RepeatTick();
    EXPECT_EQ(edit.text(), "2,01");
    EXPECT_FALSE(Up()->RepeatTimer().isActive());
    box.hide();
    QTest::mouseRelease(Up(), Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(SpinEdit, KeysStepOrAreRefused)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), edit.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&edit, &request);
    ASSERT_TRUE(edit.hasFocus()) << "a context-menu request focuses the field";
    EXPECT_EQ(edit.selectedText(), "2");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "2,01");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "2");
    EXPECT_EQ(changes, 2);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int beeps;
    } refused[] = {
        {Qt::Key_A, {}, 1},
        {Qt::Key_5, {}, 1},
        {Qt::Key_Comma, {}, 1},
        {Qt::Key_Backspace, {}, 1},
        {Qt::Key_Return, {}, 1},
        {Qt::Key_Enter, {}, 1},
        {Qt::Key_Delete, {}, 0},
        {Qt::Key_V, Qt::ControlModifier, 0},
        {Qt::Key_X, Qt::ControlModifier, 0},
        {Qt::Key_Insert, Qt::ShiftModifier, 0},
        {Qt::Key_PageUp, {}, 0},
        {Qt::Key_PageDown, {}, 0},
    };
    for (const auto& r : refused) {
        beeps = 0;
        edit.selectAll();
        QTest::keyClick(&edit, r.key, r.modifiers);
        EXPECT_EQ(edit.text(), "2") << r.key;
        EXPECT_EQ(beeps, r.beeps) << r.key;
    }
    EXPECT_EQ(changes, 2);
    QWheelEvent wheel(QPointF(5, 5), edit.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    EXPECT_EQ(edit.text(), "2");
}

TEST_F(SpinEdit, LeftPressOnTheTextShowsNoDropAndTakesNothing)
{
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(edit.hasFocus());
    EXPECT_FALSE(edit.hasSelectedText());
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(edit.text(), "2");
}

TEST_F(SpinEdit, FrameRingsAndGlyphs)
{
    const QImage img = edit.grab().toImage();
    ASSERT_EQ(img.size(), QSize(106, 20));
    const QRgb border = qRgb(0xA0, 0x96, 0x83), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (QPoint p : {QPoint(0, 0), QPoint(105, 0), QPoint(0, 19), QPoint(105, 19), QPoint(50, 0)})
        EXPECT_EQ(img.pixel(p) & 0xFFFFFF, border & 0xFFFFFF) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 1), QPoint(2, 2), QPoint(1, 10), QPoint(104, 18)})
        EXPECT_EQ(img.pixel(p) & 0xFFFFFF, white & 0xFFFFFF) << p.x() << "," << p.y();

    // Up button at x 82 … 92, down at 92 … 102, both 14 high from y 3.
    EXPECT_EQ(img.pixel(82, 3) & 0xFFFFFF, border & 0xFFFFFF);
    EXPECT_EQ(img.pixel(87, 6) & 0xFFFFFF, black & 0xFFFFFF) << "up apex";
    EXPECT_EQ(img.pixel(86, 6) & 0xFFFFFF, white & 0xFFFFFF);
    for (int x = 85; x <= 89; ++x) EXPECT_EQ(img.pixel(x, 8) & 0xFFFFFF, black & 0xFFFFFF) << "up base " << x;
    for (int x = 95; x <= 99; ++x) EXPECT_EQ(img.pixel(x, 11) & 0xFFFFFF, black & 0xFFFFFF) << "down base " << x;
    EXPECT_EQ(img.pixel(97, 13) & 0xFFFFFF, black & 0xFFFFFF) << "down apex";
    EXPECT_EQ(img.pixel(97, 14) & 0xFFFFFF, white & 0xFFFFFF);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_NE(img.pixel(x, y) & 0xFFFFFF, 0x808000u) << "olive shows";
}

} // namespace
