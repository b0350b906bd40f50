// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What a screen reader finds in the main window: every value, result, command, chart and link
// by its French name and role, the fields' texts with their unit and each chart's bars, each
// command once and nothing unnamed; what it may do there: press the commands and the arrows, and
// set the input fields' values, which recalculates as the arrows do, but never write text.
#include "AboutWindow.h"
#include "GuiTest.h"
#include "MainWindow.h"

#include "BarChart.h"
#include "ClickableImage.h"
#include "ConfirmationDialog.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "RepeatButton.h"
#include "TextFader.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLocale>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Name → (role, value) of every accessible object under the window.
void walk(QAccessibleInterface* node, std::multimap<QString, std::pair<QAccessible::Role, QString>>& out)
{
    if (!node) return;
    out.insert({node->text(QAccessible::Name), {node->role(), node->text(QAccessible::Value)}});
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), out);
}

TEST(Accessibility, TheCalculationCanBeReadAloud)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    MainWindow form;
    form.setWindowTitle(QStringLiteral("Qorvane 1.0"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    std::multimap<QString, std::pair<QAccessible::Role, QString>> tree;
    walk(QAccessible::queryAccessibleInterface(&form), tree);
    const struct {
        const char* name;
        QAccessible::Role role;
        const char* value; // nullptr: not checked
    } expected[] = {
        {"Qorvane 1.0", QAccessible::Window, nullptr},
        {"Cholest\u00e9rol total", QAccessible::SpinBox, "2 g/l"},
        {"Apolipoprot\u00e9ines A1", QAccessible::SpinBox, "1,4 g/l"},
        {"Cholest\u00e9rol LDL Amoris", QAccessible::EditableText, "1,21 g/l"},
        {"Cholest\u00e9rol LDL Friedewald", QAccessible::EditableText, "1,30 g/l"},
        {"Cholest\u00e9rol LDL Wagner", QAccessible::EditableText, "1,34 g/l"},
        {"Copier", QAccessible::Button, nullptr},
        {"\u00c0 propos", QAccessible::Button, nullptr},
        {"Quitter", QAccessible::Button, nullptr},
        {"Augmenter", QAccessible::Button, nullptr},
        {"Graphique des valeurs mesur\u00e9es", QAccessible::Chart, nullptr},
        {"Graphique des estimations du cholest\u00e9rol LDL", QAccessible::Chart, nullptr},
        {"Apo A1", QAccessible::ListItem, "1,4"},
        {"Friedewald", QAccessible::ListItem, "1,3"},
        {"contact@qorvane.example", QAccessible::Link, nullptr},
    };
    for (const auto& e : expected) {
        // The caption beside a field says the same words as a static text; look for the role.
        const auto [first, last] = tree.equal_range(QString::fromUtf8(e.name));
        auto found = first;
        while (found != last && found->second.first != e.role) ++found;
        ASSERT_NE(found, last) << e.name << " with role " << e.role;
        if (e.value) {
            EXPECT_EQ(found->second.second, QString::fromUtf8(e.value)) << e.name;
        }
    }
    EXPECT_EQ(tree.count(QStringLiteral("Augmenter")), 5u) << "one up arrow per field";
    // One object per command, its button: the caption under the icon is not a second one.
    for (const char* command : {"Copier", "Imprimer", "Aide", "\u00c0 propos", "Quitter"})
        EXPECT_EQ(tree.count(QString::fromUtf8(command)), 1u) << command;
    EXPECT_EQ(tree.count(QStringLiteral("A propos")), 0u) << "the caption's spelling is the window's alone";

    // Pressing the Quit command through the reader asks the same question as a click.
    guitest::QuestionAnswerer answer({kit::ConfirmationDialog::Answer::No});
    QAccessibleInterface* quit =
        QAccessible::queryAccessibleInterface(guitest::child<kit::ClickableImage>(form, "Image9"));
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(quit->actionInterface(), nullptr);
    quit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(answer.asked.size(), 0) << "not while the reader waits for its answer";
    QCoreApplication::processEvents();
    EXPECT_EQ(answer.asked.size(), 1);
}

// The two charts' bars, in order: label and value as each chart's marks show them.
QStringList bars(QAccessibleInterface* chart)
{
    QStringList out;
    for (int i = 0; i < chart->childCount(); ++i)
        out << chart->child(i)->text(QAccessible::Name) + u'=' + chart->child(i)->text(QAccessible::Description);
    return out;
}

struct ReadAloud : ::testing::Test {
    std::unique_ptr<MainWindow> window;
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        guitest::takeReportedFailures();
        window = std::make_unique<MainWindow>(); // after the locale: its initial texts use it
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(guitest::takeReportedFailures().isEmpty());
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
    }
    QAccessibleInterface* of(const char* name) const
    {
        return QAccessible::queryAccessibleInterface(guitest::child<QWidget>(*window, name));
    }
    QStringList results() const
    {
        QStringList out;
        for (auto* box : window->resultBoxes()) out << box->text();
        return out;
    }
};

// Every object a reader finds has a name (backgrounds, outlines, cards, pictures and the arrows'
// frame are left out), and finds its parent again, which lists it where it says it stands.
void expectNamedAndInPlace(QAccessibleInterface* node, const QString& path)
{
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << path.toStdString() << " role " << node->role();
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        ASSERT_NE(child, nullptr) << path.toStdString() << " child " << i;
        const QString childPath = path + u'/' + child->text(QAccessible::Name);
        EXPECT_EQ(child->parent(), node) << childPath.toStdString();
        EXPECT_EQ(node->indexOfChild(child), i) << childPath.toStdString();
        expectNamedAndInPlace(child, childPath);
    }
}

TEST_F(ReadAloud, EveryObjectHasANameAndItsPlace)
{
    window->setWindowTitle(QStringLiteral("Qorvane 1.0"));
    expectNamedAndInPlace(QAccessible::queryAccessibleInterface(window.get()), QStringLiteral("main"));
    AboutWindow about(window.get(), [](int) {});
    // Its fading line is named after the line it shows, from the first tick on (5 ms after it
    // is made, in the program).
    guitest::child<kit::TextFader>(about, "TextFader1")->timerTick();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    expectNamedAndInPlace(QAccessible::queryAccessibleInterface(&about), QStringLiteral("about"));
}

// An arrow pressed through the reader steps its field once, as a click does, and everything
// follows.
TEST_F(ReadAloud, AnArrowPressedThroughTheReaderStepsAsAClickDoes)
{
    auto* tg = guitest::child<kit::FlatSpinEdit>(*window, "EditTG");
    QAccessibleInterface* up = QAccessible::queryAccessibleInterface(tg->buttons()->upButton());
    ASSERT_NE(up->actionInterface(), nullptr);
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(tg->text(), QStringLiteral("1,01"));
    EXPECT_EQ(window->recalculationCount(), 2);
    MainWindow clicked;
    clicked.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clicked));
    QTest::mouseClick(clicked.inputFields()[2]->buttons()->upButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.inputFields()[2]->text(), QStringLiteral("1,01"));
    EXPECT_EQ(window->resultsBuffer(), clicked.resultsBuffer());
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

TEST_F(ReadAloud, EachChartGivesItsFiveLabelsAndValues)
{
    EXPECT_EQ(bars(of("Chart1")), QStringList({"CT=2", "HDL=0,5", "TG=1", "Apo A1=1,4", "Apo B=1"}));
    EXPECT_EQ(bars(of("Chart2")),
              QStringList({"Amoris=1,21", "Friedewald=1,3", "Hattori=1,22", "Planella=1,23", "Wagner=1,34"}));
}

TEST_F(ReadAloud, TextWrittenThroughTheReaderIsRefused)
{
    for (const char* name : {"EditCT", "EditTG", "EditAPOB", "EditAMORIS", "EditWAGNER"}) {
        QAccessibleInterface* field = of(name);
        const QString before = field->text(QAccessible::Value);
        EXPECT_EQ(field->editableTextInterface(), nullptr) << name;
        field->setText(QAccessible::Value, QStringLiteral("9,99"));
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text(QAccessible::Value), before) << name;
    }
    EXPECT_EQ(window->recalculationCount(), 1);
    EXPECT_EQ(results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
}

TEST_F(ReadAloud, ValueSetThroughTheReaderRecalculatesAsTheArrowsDo)
{
    QAccessibleValueInterface* tg = of("EditTG")->valueInterface();
    ASSERT_NE(tg, nullptr);
    EXPECT_EQ(tg->currentValue().toDouble(), 1.0);
    EXPECT_EQ(tg->minimumValue().toDouble(), 0.09);
    EXPECT_EQ(tg->maximumValue().toDouble(), 9.99);
    EXPECT_EQ(tg->minimumStepSize().toDouble(), 0.01);

    tg->setCurrentValue(9.99);
    QCoreApplication::processEvents();
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*window, "EditTG")->text(), QStringLiteral("9,99"));
    EXPECT_EQ(window->recalculationCount(), 2);
    // The same as 899 steps of the up arrow.
    MainWindow stepped;
    stepped.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stepped));
    for (int i = 0; i < 899; ++i) stepped.inputFields()[2]->stepUp();
    EXPECT_EQ(stepped.inputFields()[2]->text(), QStringLiteral("9,99"));
    EXPECT_EQ(window->resultsBuffer(), stepped.resultsBuffer());
    EXPECT_TRUE(window->resultsBuffer().contains(QStringLiteral("Triglyc\u00e9rides : 9,99 g/l")));
    EXPECT_EQ(results()[1], QStringLiteral("-0,50")) << "Friedewald: 2 - 0,5 - 9,99 / 5";
    EXPECT_EQ(bars(of("Chart1"))[2], QStringLiteral("TG=9,99"));
    EXPECT_EQ(bars(of("Chart2"))[1], QStringLiteral("Friedewald=-0,5"));
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

TEST_F(ReadAloud, FailedRecalculationAfterAValueSetThroughTheReaderShowsTheErrorBox)
{
    // Swiss German: a decimal point; the texts shown with a comma can no longer be read.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    of("EditCT")->valueInterface()->setCurrentValue(2.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*window, "EditCT")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"'0,5' n'est pas une valeur en virgule flottante correcte"});
    EXPECT_EQ(results(), QStringList({"1,21", "1,30", "1,22", "1,23", "1,34"}));
}

TEST_F(ReadAloud, TheOtherWindowsAreDialogs)
{
    AboutWindow about(window.get(), [](int) {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&about)->role(), QAccessible::Dialog);
    kit::ConfirmationDialog question(window.get(), QStringLiteral("Quitter ?"), {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&question)->role(), QAccessible::Dialog);
}

} // namespace
