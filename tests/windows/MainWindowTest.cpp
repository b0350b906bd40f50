// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The main window as the program runs it: start-up, recalculation after every changed input,
// the locale switch, the keyboard and the Tab cycle.
#include "MainWindow.h"
#include "GuiTest.h"
#include "StartResultsText.h"

#include "AlertSound.h"
#include "BarChart.h"
#include "BarSeries.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "NumberSymbols.h"
#include "RoundedCard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

using kit::FlatSpinEdit;

// The whole results text for the start values, decoded from UTF-8 so that it can be compared with
// the window's buffer character by character.
const QString kStartResults = QString::fromUtf8(testdata::kStartResultsText);

// The event is delivered before this returns, so a test can check the window's reaction on the
// next line.
void switchLocale(const QLocale& locale)
{
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change); // what the desktop's notification delivers
}

// Drives a newly built window under the French locale and reads back what a user would see: field
// texts, result boxes, chart points and the results buffer. recalculationCount() ties the tests
// together. It stands at 1 after start-up and rises by one for each input change that converts,
// while a refused step or a failed conversion leaves it alone. Failures land in a shared list,
// which SetUp empties before building the window and checks again once it shows.
class MainWindowBehaviour : public ::testing::Test {
protected:
    void SetUp() override
    {
        switchLocale(QLocale(QLocale::French, QLocale::France));
        // Emptied before the window is built, so that whatever the check at the end of SetUp finds
        // comes from this window's own start-up.
        guitest::takeReportedFailures();
        m_form = std::make_unique<MainWindow>(); // after the locale: its initial texts use it
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        ASSERT_TRUE(guitest::takeReportedFailures().isEmpty());
    }
    // Tests in this process share the default locale; without this the Swiss one would stay set
    // after the test that switches to it.
    void TearDown() override { switchLocale(QLocale(QLocale::French, QLocale::France)); }

    // Texts in the order Amoris, Friedewald, Hattori, Planella, Wagner, the same as the bars of
    // Chart2. The Tab order is a different one.
    QStringList results() const
    {
        QStringList out;
        for (auto* box : m_form->resultBoxes()) out << box->text();
        return out;
    }
    static QStringList labels(const kit::BarSeries& series)
    {
        QStringList out;
        for (const auto& p : series.points()) out << p.label;
        return out;
    }
    // Through the arrow button, as a user does: failures reach the error box, not the test.
    static void clickUp(FlatSpinEdit* edit)
    {
        QTest::mouseClick(edit->buttons()->upButton(), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // A right-click asks the Quit question; it is answered Non.
    void rightClick(QWidget* w)
    {
        // The answerer has to exist before the click, because the question may open and wait for
        // its answer inside it.
        guitest::QuestionAnswerer answerer({kit::ConfirmationDialog::Answer::No});
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(answerer.asked.size(), 1);
    }

    // A pointer, because fixture members are constructed before SetUp runs: a plain member would
    // be built before the locale is set.
    std::unique_ptr<MainWindow> m_form;
};

TEST_F(MainWindowBehaviour, StartsFilledByOneRecalculation)
{
    // Filling five fields at start-up must count as one recalculation, not five. The counts in the
    // other tests build on this 1.
    EXPECT_EQ(m_form->recalculationCount(), 1);
    QStringList inputs;
    for (auto* edit : m_form->inputFields()) inputs << edit->text();
    // Inputs are shown without trailing zeros ("2", "0,5"), the estimates with two decimals
    // ("1,30").
    EXPECT_EQ(inputs, QStringList({"2", "0,5", "1", "1,4", "1"}));
    EXPECT_EQ(results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(m_form->resultsBuffer(), kStartResults);
    // size() counts UTF-16 units, so an accented letter counts as one here, where it would take
    // two bytes in UTF-8.
    EXPECT_EQ(m_form->resultsBuffer().size(), 318) << "one character per Windows-1252 byte";

    EXPECT_EQ(labels(guitest::child<kit::BarChart>(*m_form, "Chart1")->series()),
              QStringList({"CT", "HDL", "TG", "Apo A1", "Apo B"}));
    EXPECT_EQ(labels(guitest::child<kit::BarChart>(*m_form, "Chart2")->series()),
              QStringList({"Amoris", "Friedewald", "Hattori", "Planella", "Wagner"}));
    EXPECT_EQ(guitest::child<kit::BarChart>(*m_form, "Chart1")->series().points()[3].value, 1.4);
    EXPECT_EQ(guitest::child<kit::BarChart>(*m_form, "Chart1")->series().points()[0].colour, QColor(255, 128, 0));
    const QColor estimateColours[] = {{255, 128, 0}, {255, 128, 128}, {255, 128, 0}, {136, 0, 0}, {255, 128, 0}};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(guitest::child<kit::BarChart>(*m_form, "Chart2")->series().points()[i].colour, estimateColours[i])
            << i;
    // The box shows 1,21 for this value; a chart filled from the text would be off by 0.0013.
    EXPECT_NEAR(guitest::child<kit::BarChart>(*m_form, "Chart2")->series().points()[0].value, 1.2113, 1e-12)
        << "full precision, not the shown text";
}

TEST_F(MainWindowBehaviour, ReturningToTheWindowRecalculatesNothing)
{
    m_form->hide();
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    // Lets the event loop run, so that a recalculation queued by showing or activating the window
    // would be caught by the count.
    QTest::qWait(20);
    EXPECT_EQ(m_form->recalculationCount(), 1);
}

TEST_F(MainWindowBehaviour, EachChangedInputRecalculates)
{
    // One step is 0.01, so the total goes from 2 to 2,01 and each of the five estimates rises by
    // one in the second decimal.
    guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->stepUp();
    EXPECT_EQ(m_form->recalculationCount(), 2);
    EXPECT_EQ(results(), QStringList({"1,22", "1,31", "1,23", "1,24", "1,35"}));
    EXPECT_TRUE(m_form->resultsBuffer().startsWith(QString::fromUtf8("Cholest\u00e9rol total : 2,01 g/l\r\n")));

    guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->stepDown();
    // For example, Friedewald takes off a fifth of the triglycerides: 2 - 0.5 - 1.01 / 5 = 1.298,
    // which is still written 1,30. The count reaches 4 with the step down before it.
    guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG")
        ->stepUp(); // results keep their texts, but charts and buffer follow
    EXPECT_EQ(m_form->recalculationCount(), 4);
    EXPECT_EQ(results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(guitest::child<kit::BarChart>(*m_form, "Chart1")->series().points()[2].value, 1.01);
    EXPECT_NE(m_form->resultsBuffer().indexOf(QString::fromUtf8("Triglyc\u00e9rides : 1,01 g/l\r\n")), -1);
}

TEST_F(MainWindowBehaviour, StepsAtTheLimitsRecalculateNothing)
{
    // 799 steps of 0.01 lead from 2 to the upper limit 9,99. Together with the start-up
    // recalculation that makes 800.
    for (int i = 0; i < 799; ++i) guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->stepUp();
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->text(), "9,99");
    EXPECT_EQ(m_form->recalculationCount(), 800);
    // At the limit the text stays the same, and without a changed text there is no recalculation.
    guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->stepUp();
    EXPECT_EQ(m_form->recalculationCount(), 800);

    // 41 steps down from 0,5 reach the lower limit 0,09.
    for (int i = 0; i < 41; ++i) guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->stepDown();
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->text(), "0,09");
    const int count = m_form->recalculationCount();
    guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->stepDown();
    EXPECT_EQ(m_form->recalculationCount(), count);
}

TEST_F(MainWindowBehaviour, SixCharacterEstimateIsShownWhole)
{
    // The steps push total cholesterol down to 0.09 and both HDL and triglycerides up to 9.99.
    // Friedewald then gives 0.09 - 9.99 - 9.99 / 5 = -11.898, shown as -11,90: six characters with
    // the sign, all of which the box must keep.
    for (int i = 0; i < 191; ++i) guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->stepDown();
    for (int i = 0; i < 949; ++i) guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->stepUp();
    for (int i = 0; i < 899; ++i) guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG")->stepUp();
    EXPECT_EQ(guitest::child<kit::FlatEdit>(*m_form, "EditFRIEDEWALD")->text(), "-11,90");
}

TEST_F(MainWindowBehaviour, FailedConversionAfterALocaleSwitchChangesNothing)
{
    const QString buffer = m_form->resultsBuffer();
    // Swiss German: a decimal point, and an apostrophe (not a comma) to group thousands.
    switchLocale(QLocale(QLocale::German, QLocale::Switzerland));
    // Without the point as separator the old texts would still convert, and the failures expected
    // below would not occur.
    ASSERT_EQ(kit::currentNumberSymbols().decimalSeparator, '.');
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->text(), "0,5")
        << "shown texts keep their separator";
    EXPECT_EQ(m_form->recalculationCount(), 1) << "a locale change alone recalculates nothing";

    // The text "2" has no separator and so reads the same in both locales; the step gives "2.01".
    // The recalculation then stops at "0,5", the first field it cannot read, and reports that one
    // alone although "1,4" is unreadable too.
    clickUp(guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT"));
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->text(), "2.01");
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"'0,5' n'est pas une valeur en virgule flottante correcte"});
    EXPECT_EQ(results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(m_form->resultsBuffer(), buffer);
    // The stepped field keeps its new text, but the chart stays at the last successful value, and
    // the failed attempt is not counted.
    EXPECT_EQ(guitest::child<kit::BarChart>(*m_form, "Chart1")->series().points()[0].value, 2.0);
    EXPECT_EQ(m_form->recalculationCount(), 1);

    // A text in the old form counts as the minimum: the next step shows 0.1 with the new point.
    clickUp(guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL"));
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->text(), "0.1");
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"'1,4' n'est pas une valeur en virgule flottante correcte"});
}

TEST_F(MainWindowBehaviour, FocusedInputFieldStepsWithKeysAndRefusesTyping)
{
    int beeps = 0;
    kit::setBeepHandler([&] { ++beeps; });
    // The right-click serves to give the field the focus, which also selects its text.
    rightClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG"));
    ASSERT_EQ(m_form->focusWidget(), guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG"));
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG")->selectedText(), "1");

    // These four keys and the two shortcuts after them leave the text and the count unchanged.
    // Three beeps are expected for the six presses; the test fixes the total, not which keys
    // sound.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Delete})
        QTest::keyClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG"), key);
    QTest::keyClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG"), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG")->text(), "1");
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(m_form->recalculationCount(), 1);

    QTest::keyClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG"), Qt::Key_Up);
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG")->text(), "1,01");
    EXPECT_EQ(m_form->recalculationCount(), 2);
    // The handler refers to the local counter, so it is removed before the counter goes out of
    // scope.
    kit::setBeepHandler({});
}

TEST_F(MainWindowBehaviour, TabCyclesTheResultBoxesSelectingTheirText)
{
    guitest::child<kit::FlatEdit>(*m_form, "EditFRIEDEWALD")->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> seen;
    // The focused box is noted before each Tab. With five boxes in the cycle, the sixth note must
    // be the first box again, which shows that no input field takes part.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected = {guitest::child<kit::FlatEdit>(*m_form, "EditFRIEDEWALD"),
                                            guitest::child<kit::FlatEdit>(*m_form, "EditPLANELLA"),
                                            guitest::child<kit::FlatEdit>(*m_form, "EditWAGNER"),
                                            guitest::child<kit::FlatEdit>(*m_form, "EditAMORIS"),
                                            guitest::child<kit::FlatEdit>(*m_form, "EditHATTORI"),
                                            guitest::child<kit::FlatEdit>(*m_form, "EditFRIEDEWALD")};
    EXPECT_EQ(seen, expected);
    // The sixth Tab of the loop has moved on from Friedewald to Planella, so that box has the
    // focus here, and Shift+Tab leads back from it.
    EXPECT_EQ(guitest::child<kit::FlatEdit>(*m_form, "EditPLANELLA")->selectedText(), "1,23");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), guitest::child<kit::FlatEdit>(*m_form, "EditFRIEDEWALD"));
}

TEST_F(MainWindowBehaviour, PlacesAndColoursOfTheFields)
{
    EXPECT_EQ(m_form->size(), QSize(704, 529));
    EXPECT_TRUE(m_form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->geometry(), QRect(231, 341, 106, 20));
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditAPOB")->geometry(), QRect(231, 437, 106, 20));
    EXPECT_EQ(guitest::child<kit::FlatEdit>(*m_form, "EditWAGNER")->geometry().topLeft(), QPoint(573, 437));
    EXPECT_EQ(guitest::child<kit::FlatEdit>(*m_form, "EditWAGNER")->width(), 106);
    // geometry() is relative to the parent widget, so the corners in these checks need not share
    // one origin.
    EXPECT_EQ(guitest::child<kit::RoundedCard>(*m_form, "MMJPanel2")->geometry(), QRect(368, 134, 311, 195));
    EXPECT_EQ(guitest::child<kit::BarChart>(*m_form, "Chart1")->geometry(), QRect(11, 9, 290, 177));

    const QImage result = guitest::child<kit::FlatEdit>(*m_form, "EditHATTORI")->grab().toImage();
    // The mask drops the alpha byte. Pixel (1, 1) is the first one inside the one-pixel border and
    // shows the fill; (0, 0) is the border itself.
    EXPECT_EQ(result.pixel(1, 1) & 0xFFFFFF, 0xFFFFB7u);
    EXPECT_EQ(result.pixel(0, 0) & 0xFFFFFF, 0xA09683u);
}

} // namespace
