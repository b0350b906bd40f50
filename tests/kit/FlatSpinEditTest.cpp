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
double readStrict(std::string_view text, char sep)
{
    // The text is copied because the separator is replaced in place, which a string_view does not
    // allow.
    std::string s(text);
    for (char& c : s) {
        // The separator is tested first so that "." is accepted when it is itself the separator.
        // With "," in force "0,5" becomes "0.5", while a text already holding "." throws.
        if (c == sep)
            c = '.';
        else if (c == '.')
            throw std::runtime_error("other mark");
    }
    const std::optional<double> v = testsupport::readPointDecimal(s);
    // Failure is reported by throwing, as for a wrong mark above. UnreadableTextCountsAsTheMinimum
    // shows how the editor answers such an exception.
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
    // Ten digits before the separator no longer fit the precision of 9, so 1234567890 takes the
    // exponent form. On the small side 0.00001 is still written out and 0.000001 is not, so the
    // switch comes one decimal later than with printf's %g.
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
        EXPECT_EQ(FlatSpinEdit::formatGeneral(c.value, c.precision, 2, c.sep), QString::fromLatin1(c.text)) << c.value;
}

TEST(TextForReading, RemovesCurrencyBlanksAndThousandsAndReadsParentheses)
{
    kit::NumberSymbols format;
    format.decimalSeparator = ',';
    format.thousandSeparator = QStringLiteral(".");
    format.currencyString = QStringLiteral("\u20ac");
    bool negate = false;
    // The thousands mark goes, but the decimal comma stays as it is, because turning it into a
    // number is left to the reader function.
    EXPECT_EQ(FlatSpinEdit::textForReading(QStringLiteral(" 1.234,5 \u20ac"), format, negate),
              QStringLiteral("1234,5"));
    EXPECT_FALSE(negate);
    // The parentheses are removed from the text and the sign comes back only through negate. A
    // caller that ignores the flag would read (2,5) as a positive number.
    EXPECT_EQ(FlatSpinEdit::textForReading(QStringLiteral("(2,5)"), format, negate), QStringLiteral("2,5"));
    EXPECT_TRUE(negate);
}

// Each test starts with a shown, unfocused editor holding 2, with the comma as decimal separator.
// Signals and beeps are counted in members, so a test can also prove that nothing happened.
class SpinEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The number symbols are shared by the whole process, so the previous ones are kept here
        // and put back in TearDown. Otherwise the comma would leak into tests that run later.
        m_saved = kit::currentNumberSymbols();
        kit::NumberSymbols comma;
        comma.decimalSeparator = ',';
        kit::setNumberSymbols(comma);
        // The handler captures this fixture, so TearDown has to remove it before the object is
        // gone.
        kit::setBeepHandler([this] { ++m_beeps; });
        m_edit.setGeometry(0, 0, 106, 20);
        m_edit.setFocusPolicy(Qt::NoFocus); // as on the main window: only a right-click focuses it
        m_edit.setValue(2.0);
        // Counting starts after the initial setValue, so a change signalled by the set-up is not
        // in m_changes.
        countChanges();
        m_edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_edit));
        ASSERT_FALSE(m_edit.hasFocus());
    }
    void TearDown() override
    {
        kit::setBeepHandler({});
        kit::setNumberSymbols(m_saved);
    }

    RepeatButton* up() { return m_edit.buttons()->upButton(); }
    RepeatButton* down() { return m_edit.buttons()->downButton(); }

    // The range runs from 0.09 to 9.99 in steps of 0.01. The reader is the strict one above, so a
    // text with the wrong separator fails to read instead of being guessed at.
    FlatSpinEdit m_edit{{0.09, 9.99, 0.01, 9, 2}, {}, &readStrict};
    int m_changes = 0;
    // The connection is kept so that stopCounting can cut exactly this one while a test sets a
    // start value.
    QMetaObject::Connection m_counting;
    void countChanges()
    {
        m_counting = QObject::connect(&m_edit, &kit::FlatSpinEdit::changed, [this] { ++m_changes; });
    }
    void stopCounting() { QObject::disconnect(m_counting); }
    int m_beeps = 0;

private:
    kit::NumberSymbols m_saved;
};

TEST_F(SpinEdit, StepsFromTheShownText)
{
    // The rows cover a plain step, the loss of a trailing zero (1,09 to 1,1 and 1,99 to 2) and
    // both limits. At a limit the text stays and no change is signalled.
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
        // Counting is off while the start value is set and begins again from zero, so m_changes
        // holds only what the single step signals.
        stopCounting();
        m_edit.setValue(s.start);
        countChanges();
        m_changes = 0;
        s.up ? m_edit.stepUp() : m_edit.stepDown();
        EXPECT_EQ(m_edit.text(), QString::fromLatin1(s.shown)) << s.start;
        EXPECT_EQ(m_changes, s.changes) << s.start;
    }
}

TEST_F(SpinEdit, ManyStepsNeverAccumulateErrors)
{
    // 200 steps of 0.01 lead from 2 to 4 and 599 more to 9.99, which makes 799 changes. Adding
    // 0.01 to an unrounded double 799 times could drift; going through the shown text drops the
    // error at each step.
    for (int i = 0; i < 200; ++i) m_edit.stepUp();
    EXPECT_EQ(m_edit.text(), "4");
    for (int i = 0; i < 599; ++i) m_edit.stepUp();
    EXPECT_EQ(m_edit.text(), "9,99");
    EXPECT_EQ(m_changes, 799);
    m_edit.stepUp();
    EXPECT_EQ(m_changes, 799);
}

TEST_F(SpinEdit, UnreadableTextCountsAsTheMinimum)
{
    stopCounting();
    m_edit.setText(QStringLiteral("0.5")); // written with a separator no longer in force
    // The strict reader throws at the "." because the comma is in force, and value() then gives
    // the minimum. The step therefore starts from 0.09 and not from 0.5.
    EXPECT_DOUBLE_EQ(m_edit.value(), 0.09);
    m_edit.stepUp();
    EXPECT_EQ(m_edit.text(), "0,1");
}

TEST_F(SpinEdit, ArrowClickStepsOnceOnRelease)
{
    QTest::mousePress(up(), Qt::LeftButton, {}, QPoint(5, 5));
    // The press alone changes nothing but the button's state; the step comes with the release.
    EXPECT_EQ(m_edit.text(), "2");
    EXPECT_EQ(up()->state(), RepeatButton::ButtonState::Down);
    EXPECT_FALSE(m_edit.hasFocus());
    QTest::mouseRelease(up(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_edit.text(), "2,01");
    QTest::mouseClick(down(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_edit.text(), "2");
    EXPECT_EQ(m_changes, 2);
}

TEST_F(SpinEdit, HoldingRepeatsAfter400ThenEvery100)
{
    QTest::mousePress(up(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(up()->repeatTimer().isActive());
    EXPECT_EQ(up()->repeatTimer().interval(), 400);
    // The test calls the tick itself instead of waiting for the clock. The first tick steps once
    // and shortens the interval from 400 to 100.
    up()->repeatTick(); // 400 ms
    EXPECT_EQ(up()->repeatTimer().interval(), 100);
    for (int i = 0; i < 6; ++i) up()->repeatTick(); // 500 … 1000 ms
    // One tick after 400 ms and six more make seven steps, from 2 to 2,07.
    EXPECT_EQ(m_edit.text(), "2,07");
    QTest::mouseRelease(up(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_edit.text(), "2,08") << "the release over the button adds one step";
    EXPECT_FALSE(up()->repeatTimer().isActive());
}

TEST_F(SpinEdit, PointerOffTheHeldButtonPausesAndReleaseThereAddsNothing)
{
    QTest::mousePress(up(), Qt::LeftButton, {}, QPoint(5, 5));
    up()->repeatTick();
    EXPECT_EQ(m_edit.text(), "2,01");
    // The button is about 10 pixels wide, so x 40 lies outside it while the mouse button is still
    // held.
    QTest::mouseMove(up(), QPoint(40, 5));
    EXPECT_EQ(up()->state(), RepeatButton::ButtonState::Hover);
    // These ticks do not step, but they must leave the hold alive, or the steps could not resume
    // below.
    up()->repeatTick();
    up()->repeatTick();
    EXPECT_EQ(m_edit.text(), "2,01") << "timed steps pause off the button";
    QTest::mouseMove(up(), QPoint(5, 5));
    up()->repeatTick();
    EXPECT_EQ(m_edit.text(), "2,02") << "and resume when the pointer returns";
    QTest::mouseMove(up(), QPoint(40, 5));
    // The release off the button stops the timer without the extra step that a release over it
    // would add.
    QTest::mouseRelease(up(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(m_edit.text(), "2,02");
    EXPECT_FALSE(up()->repeatTimer().isActive());
}

// The timer runs for the right button too, so both the tick and the release have to check which
// button is held before they step.
TEST_F(SpinEdit, RightButtonStartsTheTimerButNeverSteps)
{
    QTest::mousePress(up(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(up()->repeatTimer().isActive());
    up()->repeatTick();
    QTest::mouseRelease(up(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_edit.text(), "2");
    EXPECT_EQ(m_changes, 0);
    EXPECT_FALSE(up()->repeatTimer().isActive());
}

TEST_F(SpinEdit, AHoldEndsWhenItsReleaseCannotArrive)
{
    // The release went to another window: the next tick ends the hold instead of stepping on.
    QTest::mousePress(up(), Qt::LeftButton, {}, QPoint(5, 5));
    up()->repeatTick();
    EXPECT_EQ(m_edit.text(), "2,01");
    QWidget elsewhere;
    elsewhere.show();
    // The release is delivered to the other widget, so the arrow button gets no event that would
    // end its hold. Without the check in the tick it would go on stepping by itself.
    QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    up()->repeatTick();
    EXPECT_EQ(m_edit.text(), "2,01");
    EXPECT_FALSE(up()->repeatTimer().isActive());

    // A modal window (the error box after a failed step, say) opens during a hold: no more steps.
    QTest::mousePress(up(), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    // The rest proves something only if the box really counts as the active modal window.
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    up()->repeatTick();
    EXPECT_EQ(m_edit.text(), "2,01");
    EXPECT_FALSE(up()->repeatTimer().isActive());
    // The box is hidden first because a modal window keeps input from the others. The late release
    // then ends the press, and the text has already been checked.
    box.hide();
    QTest::mouseRelease(up(), Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(SpinEdit, KeysStepOrAreRefused)
{
    // The fixture gives the field Qt::NoFocus, so focus can only come from the editor's own
    // handling of this event, which also selects the whole text.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), m_edit.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&m_edit, &request);
    ASSERT_TRUE(m_edit.hasFocus()) << "a context-menu request focuses the field";
    EXPECT_EQ(m_edit.selectedText(), "2");
    QTest::keyClick(&m_edit, Qt::Key_Up);
    EXPECT_EQ(m_edit.text(), "2,01");
    QTest::keyClick(&m_edit, Qt::Key_Down);
    EXPECT_EQ(m_edit.text(), "2");
    EXPECT_EQ(m_changes, 2);

    // Keys that would type a character, Backspace and both Return keys beep once. Delete, cut,
    // paste and the page keys are refused in silence.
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
        m_beeps = 0;
        // With everything selected, a key that got through would replace or remove the whole text,
        // so the comparison below would notice it.
        m_edit.selectAll();
        QTest::keyClick(&m_edit, r.key, r.modifiers);
        EXPECT_EQ(m_edit.text(), "2") << r.key;
        EXPECT_EQ(m_beeps, r.beeps) << r.key;
    }
    EXPECT_EQ(m_changes, 2);
    // An angle of 120 is one notch of a common mouse wheel. Turning it up over the focused field
    // must not step.
    QWheelEvent wheel(QPointF(5, 5), m_edit.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_edit, &wheel);
    EXPECT_EQ(m_edit.text(), "2");
}

TEST_F(SpinEdit, LeftPressOnTheTextShowsNoDropAndTakesNothing)
{
    QTest::mousePress(&m_edit, Qt::LeftButton, {}, QPoint(10, 10));
    // The pointer is checked before the shape is read from it, since there is no override cursor
    // unless the press set one.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(m_edit.hasFocus());
    EXPECT_FALSE(m_edit.hasSelectedText());
    QTest::mouseRelease(&m_edit, Qt::LeftButton, {}, QPoint(10, 10));
    // An override cursor applies to the whole application, so the release must take it back or the
    // forbidden sign would stay over all windows.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m_edit.text(), "2");
}

TEST_F(SpinEdit, FrameRingsAndGlyphs)
{
    const QImage img = m_edit.grab().toImage();
    ASSERT_EQ(img.size(), QSize(106, 20));
    // The comparisons below mask with 0xFFFFFF, so only the colour counts and not the alpha byte
    // of the grabbed image.
    const QRgb border = qRgb(0xA0, 0x96, 0x83), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (QPoint p : {QPoint(0, 0), QPoint(105, 0), QPoint(0, 19), QPoint(105, 19), QPoint(50, 0)})
        EXPECT_EQ(img.pixel(p) & 0xFFFFFF, border & 0xFFFFFF) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 1), QPoint(2, 2), QPoint(1, 10), QPoint(104, 18)})
        EXPECT_EQ(img.pixel(p) & 0xFFFFFF, white & 0xFFFFFF) << p.x() << "," << p.y();

    // Up button at x 82 … 92, down at 92 … 102, both 14 high from y 3.
    EXPECT_EQ(img.pixel(82, 3) & 0xFFFFFF, border & 0xFFFFFF);
    EXPECT_EQ(img.pixel(87, 6) & 0xFFFFFF, black & 0xFFFFFF) << "up apex";
    // The neighbour of the apex is white, so the tip is one pixel wide; the base two rows below is
    // five wide, from 85 to 89. The down glyph mirrors this around x 97.
    EXPECT_EQ(img.pixel(86, 6) & 0xFFFFFF, white & 0xFFFFFF);
    for (int x = 85; x <= 89; ++x) EXPECT_EQ(img.pixel(x, 8) & 0xFFFFFF, black & 0xFFFFFF) << "up base " << x;
    for (int x = 95; x <= 99; ++x) EXPECT_EQ(img.pixel(x, 11) & 0xFFFFFF, black & 0xFFFFFF) << "down base " << x;
    EXPECT_EQ(img.pixel(97, 13) & 0xFFFFFF, black & 0xFFFFFF) << "down apex";
    EXPECT_EQ(img.pixel(97, 14) & 0xFFFFFF, white & 0xFFFFFF);
    // All 2120 pixels are searched for this one colour, and ASSERT stops at the first hit instead
    // of reporting each of them.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_NE(img.pixel(x, y) & 0xFFFFFF, 0x808000u) << "olive shows";
}

} // namespace
