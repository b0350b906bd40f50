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

const QString kStartResults = QString::fromUtf8(testdata::kStartResultsText);

void SwitchLocale(const QLocale& locale)
{
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change); // what the desktop's notification delivers
}

class MainWindowBehaviour : public ::testing::Test {
protected:
    void SetUp() override
    {
        SwitchLocale(QLocale(QLocale::French, QLocale::France));
        guitest::TakeReportedFailures();
        form = std::make_unique<MainWindow>(); // after the locale: its initial texts use it
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(guitest::TakeReportedFailures().isEmpty());
    }
    void TearDown() override { SwitchLocale(QLocale(QLocale::French, QLocale::France)); }

    QStringList Results() const
    {
        QStringList out;
        for (auto* box : form->ResultBoxes()) out << box->text();
        return out;
    }
    static QStringList Labels(const kit::BarSeries& series)
    {
        QStringList out;
        for (const auto& p : series.Points()) out << p.Label;
        return out;
    }
    // Through the arrow button, as a user does: failures reach the error box, not the test.
    static void ClickUp(FlatSpinEdit* edit)
    {
        QTest::mouseClick(edit->Buttons()->UpButton(), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // A right-click asks the Quit question; it is answered Non.
    void RightClick(QWidget* w)
    {
        guitest::QuestionAnswerer answerer({kit::ConfirmationDialog::mrNo});
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(answerer.Asked.size(), 1);
    }

    std::unique_ptr<MainWindow> form;
};

TEST_F(MainWindowBehaviour, StartsFilledByOneRecalculation)
{
    EXPECT_EQ(form->RecalculationCount(), 1);
    QStringList inputs;
    for (auto* edit : form->InputFields()) inputs << edit->text();
    EXPECT_EQ(inputs, QStringList({"2", "0,5", "1", "1,4", "1"}));
    EXPECT_EQ(Results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(form->ResultsBuffer(), kStartResults);
    EXPECT_EQ(form->ResultsBuffer().size(), 318) << "one character per Windows-1252 byte";

    EXPECT_EQ(Labels(guitest::Child<kit::BarChart>(*form, "Chart1")->Series()),
              QStringList({"CT", "HDL", "TG", "Apo A1", "Apo B"}));
    EXPECT_EQ(Labels(guitest::Child<kit::BarChart>(*form, "Chart2")->Series()),
              QStringList({"Amoris", "Friedewald", "Hattori", "Planella", "Wagner"}));
    EXPECT_EQ(guitest::Child<kit::BarChart>(*form, "Chart1")->Series().Points()[3].Value, 1.4);
    EXPECT_EQ(guitest::Child<kit::BarChart>(*form, "Chart1")->Series().Points()[0].Color, QColor(255, 128, 0));
    const QColor estimateColours[] = {{255, 128, 0}, {255, 128, 128}, {255, 128, 0}, {136, 0, 0}, {255, 128, 0}};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(guitest::Child<kit::BarChart>(*form, "Chart2")->Series().Points()[i].Color, estimateColours[i]) << i;
    EXPECT_NEAR(guitest::Child<kit::BarChart>(*form, "Chart2")->Series().Points()[0].Value, 1.2113, 1e-12)
        << "full precision, not the shown text";
}

TEST_F(MainWindowBehaviour, ReturningToTheWindowRecalculatesNothing)
{
    form->hide();
    form->show();
    QApplication::setActiveWindow(form.get());
    QTest::qWait(20);
    EXPECT_EQ(form->RecalculationCount(), 1);
}

TEST_F(MainWindowBehaviour, EachChangedInputRecalculates)
{
    guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->StepUp();
    EXPECT_EQ(form->RecalculationCount(), 2);
    EXPECT_EQ(Results(), QStringList({"1,22", "1,31", "1,23", "1,24", "1,35"}));
    EXPECT_TRUE(form->ResultsBuffer().startsWith(QString::fromUtf8("Cholest\u00e9rol total : 2,01 g/l\r\n")));

    guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->StepDown();
    guitest::Child<kit::FlatSpinEdit>(*form, "EditTG")
        ->StepUp(); // results keep their texts, but charts and buffer follow
    EXPECT_EQ(form->RecalculationCount(), 4);
    EXPECT_EQ(Results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(guitest::Child<kit::BarChart>(*form, "Chart1")->Series().Points()[2].Value, 1.01);
    EXPECT_NE(form->ResultsBuffer().indexOf(QString::fromUtf8("Triglyc\u00e9rides : 1,01 g/l\r\n")), -1);
}

TEST_F(MainWindowBehaviour, StepsAtTheLimitsRecalculateNothing)
{
    for (int i = 0; i < 799; ++i) guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->StepUp();
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->text(), "9,99");
    EXPECT_EQ(form->RecalculationCount(), 800);
    guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->StepUp();
    EXPECT_EQ(form->RecalculationCount(), 800);

    for (int i = 0; i < 41; ++i) guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL")->StepDown();
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL")->text(), "0,09");
    const int count = form->RecalculationCount();
    guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL")->StepDown();
    EXPECT_EQ(form->RecalculationCount(), count);
}

TEST_F(MainWindowBehaviour, SixCharacterEstimateIsShownWhole)
{
    for (int i = 0; i < 191; ++i) guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->StepDown();
    for (int i = 0; i < 949; ++i) guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL")->StepUp();
    for (int i = 0; i < 899; ++i) guitest::Child<kit::FlatSpinEdit>(*form, "EditTG")->StepUp();
    EXPECT_EQ(guitest::Child<kit::FlatEdit>(*form, "EditFRIEDEWALD")->text(), "-11,90");
}

TEST_F(MainWindowBehaviour, FailedConversionAfterALocaleSwitchChangesNothing)
{
    const QString buffer = form->ResultsBuffer();
    // Swiss German: a decimal point, and an apostrophe (not a comma) to group thousands.
    SwitchLocale(QLocale(QLocale::German, QLocale::Switzerland));
    ASSERT_EQ(kit::CurrentNumberSymbols().DecimalSeparator, '.');
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL")->text(), "0,5") << "shown texts keep their separator";
    EXPECT_EQ(form->RecalculationCount(), 1) << "a locale change alone recalculates nothing";

    ClickUp(guitest::Child<kit::FlatSpinEdit>(*form, "EditCT"));
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->text(), "2.01");
    EXPECT_EQ(guitest::TakeReportedFailures(), QStringList{"'0,5' n'est pas une valeur en virgule flottante correcte"});
    EXPECT_EQ(Results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
    EXPECT_EQ(form->ResultsBuffer(), buffer);
    EXPECT_EQ(guitest::Child<kit::BarChart>(*form, "Chart1")->Series().Points()[0].Value, 2.0);
    EXPECT_EQ(form->RecalculationCount(), 1);

    // A text in the old form counts as the minimum: the next step shows 0.1 with the new point.
    ClickUp(guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL"));
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditHDL")->text(), "0.1");
    EXPECT_EQ(guitest::TakeReportedFailures(), QStringList{"'1,4' n'est pas une valeur en virgule flottante correcte"});
}

TEST_F(MainWindowBehaviour, FocusedInputFieldStepsWithKeysAndRefusesTyping)
{
    int beeps = 0;
    kit::SetBeepHandler([&] { ++beeps; });
    RightClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG"));
    ASSERT_EQ(form->focusWidget(), guitest::Child<kit::FlatSpinEdit>(*form, "EditTG"));
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG")->selectedText(), "1");

    for (Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Delete})
        QTest::keyClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG"), key);
    QTest::keyClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG"), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG")->text(), "1");
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(form->RecalculationCount(), 1);

    QTest::keyClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG"), Qt::Key_Up);
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditTG")->text(), "1,01");
    EXPECT_EQ(form->RecalculationCount(), 2);
    kit::SetBeepHandler({});
}

TEST_F(MainWindowBehaviour, TabCyclesTheResultBoxesSelectingTheirText)
{
    guitest::Child<kit::FlatEdit>(*form, "EditFRIEDEWALD")->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected = {
        guitest::Child<kit::FlatEdit>(*form, "EditFRIEDEWALD"), guitest::Child<kit::FlatEdit>(*form, "EditPLANELLA"),
        guitest::Child<kit::FlatEdit>(*form, "EditWAGNER"),     guitest::Child<kit::FlatEdit>(*form, "EditAMORIS"),
        guitest::Child<kit::FlatEdit>(*form, "EditHATTORI"),    guitest::Child<kit::FlatEdit>(*form, "EditFRIEDEWALD")};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(guitest::Child<kit::FlatEdit>(*form, "EditPLANELLA")->selectedText(), "1,23");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), guitest::Child<kit::FlatEdit>(*form, "EditFRIEDEWALD"));
}

TEST_F(MainWindowBehaviour, PlacesAndColoursOfTheFields)
{
    EXPECT_EQ(form->size(), QSize(704, 529));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->geometry(), QRect(231, 341, 106, 20));
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditAPOB")->geometry(), QRect(231, 437, 106, 20));
    EXPECT_EQ(guitest::Child<kit::FlatEdit>(*form, "EditWAGNER")->geometry().topLeft(), QPoint(573, 437));
    EXPECT_EQ(guitest::Child<kit::FlatEdit>(*form, "EditWAGNER")->width(), 106);
    EXPECT_EQ(guitest::Child<kit::RoundedCard>(*form, "MMJPanel2")->geometry(), QRect(368, 134, 311, 195));
    EXPECT_EQ(guitest::Child<kit::BarChart>(*form, "Chart1")->geometry(), QRect(11, 9, 290, 177));

    const QImage result = guitest::Child<kit::FlatEdit>(*form, "EditHATTORI")->grab().toImage();
    EXPECT_EQ(result.pixel(1, 1) & 0xFFFFFF, 0xFFFFB7u);
    EXPECT_EQ(result.pixel(0, 0) & 0xFFFFFF, 0xA09683u);
}

} // namespace
