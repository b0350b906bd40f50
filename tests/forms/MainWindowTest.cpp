// The main window as the program runs it: start-up, recalculation after every changed input,
// the locale switch, the keyboard and the Tab cycle.
#include "GuiTest.h"
#include "Principal.h"
#include "StartResultsText.h"

#include "kit/AlertSound.h"
#include "kit/TBarSeries.h"
#include "kit/TChart.h"
#include "kit/TFlatEdit.h"
#include "kit/TFlatSpinEditFloat.h"
#include "kit/TFormatSettings.h"
#include "kit/TMMJPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

using kit::TFlatSpinEditFloat;

const QString kStartResults = QString::fromUtf8(testdata::kStartResultsText);

// Serves both before a window exists and while one is open. The default changes first because
// sendEvent runs the handlers at once, and they must find the new locale.
void SwitchLocale(const QLocale& locale)
{
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change); // what the desktop's notification delivers
}

// Tests change an input and follow the recalculation into the result boxes, the two chart series
// and the results text. Start-up accounts for one recalculation, so expected counts begin at 1.
// The locale and the list of reported failures outlive a window, which is why the fixture resets
// them around each test.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SwitchLocale(QLocale(QLocale::French, QLocale::France));
        // Throws away failures an earlier test left behind, so that the check at the end of SetUp
        // speaks for this window's start-up alone.
        guitest::TakeReportedFailures();
        form = std::make_unique<TForm1>(); // after the locale: its initial texts use it
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(guitest::TakeReportedFailures().isEmpty());
    }
    // Runs after a failed test too, so a switched locale never reaches the next one. The window
    // still exists here and gets the event.
    void TearDown() override { SwitchLocale(QLocale(QLocale::French, QLocale::France)); }

    // The texts in the order of ResultBoxes(), the same as the bars of the second chart: Amoris,
    // Friedewald, Hattori, Planella, Wagner.
    QStringList Results() const
    {
        QStringList out;
        for (auto* box : form->ResultBoxes()) out << box->text();
        return out;
    }
    static QStringList Labels(const kit::TBarSeries& series)
    {
        QStringList out;
        for (const auto& p : series.Points()) out << p.Label;
        return out;
    }
    // Through the arrow button, as a user does: failures reach the error box, not the test.
    static void ClickUp(TFlatSpinEditFloat* edit)
    {
        QTest::mouseClick(edit->Buttons()->UpButton(), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // A right-click asks the Quit question; it is answered Non.
    void RightClick(QWidget* w)
    {
        // Must exist before the click and outlast sendPostedEvents, since the question comes only
        // when the posted request is delivered.
        guitest::TQuestionAnswerer answerer({kit::TMessageForm::mrNo});
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(answerer.Asked.size(), 1);
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, StartsFilledByOneRecalculation)
{
    EXPECT_EQ(form->RecalculationCount(), 1);
    QStringList inputs;
    for (auto* edit : form->InputFields()) inputs << edit->text();
    // In the order of the first chart's bars: total cholesterol, HDL, triglycerides, Apo A1, Apo
    // B. A text carries no needless zeros, so 2 stays "2" and not "2,00".
    EXPECT_EQ(inputs, QStringList({"2", "0,5", "1", "1,4", "1"}));
    EXPECT_EQ(Results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(form->ResultsBuffer(), kStartResults);
    EXPECT_EQ(form->ResultsBuffer().size(), 318) << "one character per Windows-1252 byte";

    EXPECT_EQ(Labels(*form->BarSeries1), QStringList({"CT", "HDL", "TG", "Apo A1", "Apo B"}));
    EXPECT_EQ(Labels(*form->BarSeries2), QStringList({"Amoris", "Friedewald", "Hattori", "Planella", "Wagner"}));
    EXPECT_EQ(form->BarSeries1->Points()[3].Value, 1.4);
    EXPECT_EQ(form->BarSeries1->Points()[0].Color, QColor(255, 128, 0));
    const QColor estimateColours[] = {{255, 128, 0}, {255, 128, 128}, {255, 128, 0}, {136, 0, 0}, {255, 128, 0}};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(form->BarSeries2->Points()[i].Color, estimateColours[i]) << i;
    // A bar fed from the shown "1,21" would be off by 0.0013, far outside the tolerance.
    EXPECT_NEAR(form->BarSeries2->Points()[0].Value, 1.2113, 1e-12) << "full precision, not the shown text";
}

// Showing and activating the window again must not repeat the start-up calculation; the short wait
// lets queued events arrive before the count is read.
TEST_F(MainWindow, ReturningToTheWindowRecalculatesNothing)
{
    form->hide();
    form->show();
    QApplication::setActiveWindow(form.get());
    QTest::qWait(20);
    EXPECT_EQ(form->RecalculationCount(), 1);
}

TEST_F(MainWindow, EachChangedInputRecalculates)
{
    // A step is 0,01, so total cholesterol becomes 2,01 and each estimate rises by 0,01 as shown.
    form->EditCT->StepUp();
    EXPECT_EQ(form->RecalculationCount(), 2);
    EXPECT_EQ(Results(), QStringList({"1,22", "1,31", "1,23", "1,24", "1,35"}));
    EXPECT_TRUE(form->ResultsBuffer().startsWith(QString::fromUtf8("Cholest\u00e9rol total : 2,01 g/l\r\n")));

    form->EditCT->StepDown();
    form->EditTG->StepUp(); // results keep their texts, but charts and buffer follow
    // The step down and the step up count separately, which makes 2 + 2 = 4, even though the first
    // only brings back the old value.
    EXPECT_EQ(form->RecalculationCount(), 4);
    // By Friedewald's formula, 2 - 0.5 - 1.01 / 5 = 1.298, which still rounds to 1,30.
    EXPECT_EQ(Results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(form->BarSeries1->Points()[2].Value, 1.01);
    EXPECT_NE(form->ResultsBuffer().indexOf(QString::fromUtf8("Triglyc\u00e9rides : 1,01 g/l\r\n")), -1);
}

TEST_F(MainWindow, StepsAtTheLimitsRecalculateNothing)
{
    // From 2 to the maximum 9,99 takes 799 steps of 0,01. Each recalculates once, and with the one
    // at start-up that makes 800; the extra step changes no text and adds nothing.
    for (int i = 0; i < 799; ++i) form->EditCT->StepUp();
    EXPECT_EQ(form->EditCT->text(), "9,99");
    EXPECT_EQ(form->RecalculationCount(), 800);
    form->EditCT->StepUp();
    EXPECT_EQ(form->RecalculationCount(), 800);

    // 0,5 less 41 steps is the minimum, 0,09. The count is taken there so that only the step
    // beyond the limit is judged.
    for (int i = 0; i < 41; ++i) form->EditHDL->StepDown();
    EXPECT_EQ(form->EditHDL->text(), "0,09");
    const int count = form->RecalculationCount();
    form->EditHDL->StepDown();
    EXPECT_EQ(form->RecalculationCount(), count);
}

// Drives the inputs to the limits that give the lowest Friedewald value: cholesterol 2 - 1.91 =
// 0.09, HDL 0.5 + 9.49 = 9.99, triglycerides 1 + 8.99 = 9.99. Then 0.09 - 9.99 - 9.99 / 5 =
// -11.898, shown as "-11,90", whose sign and two-digit whole part make it the longest text.
TEST_F(MainWindow, SixCharacterEstimateIsShownWhole)
{
    for (int i = 0; i < 191; ++i) form->EditCT->StepDown();
    for (int i = 0; i < 949; ++i) form->EditHDL->StepUp();
    for (int i = 0; i < 899; ++i) form->EditTG->StepUp();
    EXPECT_EQ(form->EditFRIEDEWALD->text(), "-11,90");
}

TEST_F(MainWindow, FailedConversionAfterALocaleSwitchChangesNothing)
{
    const QString buffer = form->ResultsBuffer();
    // Swiss German: a decimal point, and an apostrophe (not a comma) to group thousands.
    SwitchLocale(QLocale(QLocale::German, QLocale::Switzerland));
    // Fatal because everything below relies on the point; with a comma no conversion would fail.
    ASSERT_EQ(kit::FormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(form->EditHDL->text(), "0,5") << "shown texts keep their separator";
    EXPECT_EQ(form->RecalculationCount(), 1) << "a locale change alone recalculates nothing";

    // The old text "2" has no separator and converts under either locale, so the step works. The
    // recalculation it sets off then stops at the HDL field, which still reads "0,5".
    ClickUp(form->EditCT);
    EXPECT_EQ(form->EditCT->text(), "2.01");
    EXPECT_EQ(guitest::TakeReportedFailures(),
              QStringList{"'0,5' n'est pas une valeur en virgule flottante correcte"});
    // A failed conversion leaves no partial update: results, text and chart keep the former
    // values, although the cholesterol field already shows 2.01. The count stays at 1 because a
    // recalculation that failed is not counted.
    EXPECT_EQ(Results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(form->ResultsBuffer(), buffer);
    EXPECT_EQ(form->BarSeries1->Points()[0].Value, 2.0);
    EXPECT_EQ(form->RecalculationCount(), 1);

    // A text in the old form counts as the minimum: the next step shows 0.1 with the new point.
    ClickUp(form->EditHDL);
    // The minimum 0.09 plus one step of 0.01.
    EXPECT_EQ(form->EditHDL->text(), "0.1");
    // HDL now converts and so does the "1" of triglycerides, so the failure moves on to the next
    // text with a comma, Apo A1.
    EXPECT_EQ(guitest::TakeReportedFailures(), QStringList{"'1,4' n'est pas une valeur en virgule flottante correcte"});
}

TEST_F(MainWindow, FocusedInputFieldStepsWithKeysAndRefusesTyping)
{
    int beeps = 0;
    // The handler is global and refers to a local variable, so it is taken out again on the last
    // line of the test.
    kit::SetBeepHandler([&] { ++beeps; });
    // Gives the field the focus and selects its text, which the key presses below need.
    RightClick(form->EditTG);
    ASSERT_EQ(form->focusWidget(), form->EditTG);
    EXPECT_EQ(form->EditTG->selectedText(), "1");

    for (Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Delete}) QTest::keyClick(form->EditTG, key);
    QTest::keyClick(form->EditTG, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->EditTG, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->EditTG->text(), "1");
    // Six key presses were refused, but only three of them beep.
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(form->RecalculationCount(), 1);

    // The arrow key takes the same path as a step by button: new text, then one recalculation.
    QTest::keyClick(form->EditTG, Qt::Key_Up);
    EXPECT_EQ(form->EditTG->text(), "1,01");
    EXPECT_EQ(form->RecalculationCount(), 2);
    kit::SetBeepHandler({});
}

TEST_F(MainWindow, TabCyclesTheResultBoxesSelectingTheirText)
{
    // The focus is noted before each Tab, so six rounds record the start, the other four boxes and
    // the return to the start. The cycle has its own order, unlike that of Results().
    form->EditFRIEDEWALD->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected = {form->EditFRIEDEWALD, form->EditPLANELLA, form->EditWAGNER,
                                            form->EditAMORIS,     form->EditHATTORI,  form->EditFRIEDEWALD};
    EXPECT_EQ(seen, expected);
    // The sixth Tab has moved on from Friedewald to Planella, so going back one lands on
    // Friedewald again.
    EXPECT_EQ(form->EditPLANELLA->selectedText(), "1,23");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->EditFRIEDEWALD);
}

TEST_F(MainWindow, PlacesAndColoursOfTheFields)
{
    EXPECT_EQ(form->size(), QSize(704, 529));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Geometry is relative to the parent widget, so positions compare directly only between fields
    // with the same parent.
    EXPECT_EQ(form->EditCT->geometry(), QRect(231, 341, 106, 20));
    EXPECT_EQ(form->EditAPOB->geometry(), QRect(231, 437, 106, 20));
    EXPECT_EQ(form->EditWAGNER->geometry().topLeft(), QPoint(573, 437));
    EXPECT_EQ(form->EditWAGNER->width(), 106);
    EXPECT_EQ(form->MMJPanel2->geometry(), QRect(368, 134, 311, 195));
    EXPECT_EQ(form->Chart1->geometry(), QRect(11, 9, 290, 177));

    const QImage result = form->EditHATTORI->grab().toImage();
    // The mask drops the alpha byte and leaves red, green and blue. Pixel (1, 1) lies inside the
    // one-pixel border and shows the background; (0, 0) is the border itself.
    EXPECT_EQ(result.pixel(1, 1) & 0xFFFFFF, 0xFFFFB7u);
    EXPECT_EQ(result.pixel(0, 0) & 0xFFFFFF, 0xA09683u);
}

} // namespace
