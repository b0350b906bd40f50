// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What assistive technology finds in the kit's widgets and may do with them: the flat fields'
// text can be read, never written; a spin editor offers its value, and a value set through it is
// stepped to like an arrow's; a chart gives each bar's label and value.
#include "BarChart.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "GuiTest.h"
#include "NumberSymbols.h"
#include "PointDecimal.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using kit::FlatEdit;
using kit::FlatSpinEdit;

// Reads "d[,d]" with the given separator; anything else is not a number.
double read(std::string_view text, char sep)
{
    std::string s(text);
    for (char& c : s)
        if (c == sep) c = '.';
    const std::optional<double> v = testsupport::readPointDecimal(s);
    if (!v) throw std::runtime_error("'" + std::string(text) + "' is not a number");
    return *v;
}

struct CommaSymbols {
    kit::NumberSymbols saved = kit::currentNumberSymbols();
    CommaSymbols()
    {
        kit::NumberSymbols comma;
        comma.decimalSeparator = ',';
        kit::setNumberSymbols(comma);
    }
    ~CommaSymbols() { kit::setNumberSymbols(saved); }
};

struct Fields : ::testing::Test {
    CommaSymbols symbols;
    QWidget window;
    FlatEdit result{{}, &window};
    FlatSpinEdit input{{0.09, 9.99, 0.01, 9, 2}, {}, &read, &window};

    void SetUp() override
    {
        window.resize(300, 100);
        result.setGeometry(10, 10, 106, 20);
        input.setGeometry(10, 50, 106, 21);
        result.setText(QStringLiteral("1,21"));
        input.setValue(1.4);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    static QAccessibleInterface* of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
};

TEST_F(Fields, TextCanBeReadButNotWritten)
{
    QSignalSpy changed(&input, &FlatSpinEdit::changed);
    for (QWidget* field : {static_cast<QWidget*>(&result), static_cast<QWidget*>(&input)}) {
        QAccessibleInterface* a = of(field);
        ASSERT_NE(a, nullptr);
        const QString before = static_cast<FlatEdit*>(field)->text();
        EXPECT_EQ(a->editableTextInterface(), nullptr) << "no way to write text in";
        a->setText(QAccessible::Value, QStringLiteral("9,99"));
        EXPECT_EQ(static_cast<FlatEdit*>(field)->text(), before);
        EXPECT_EQ(a->text(QAccessible::Value), before);
        EXPECT_FALSE(a->state().editable);
        EXPECT_TRUE(a->state().selectableText);

        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), before.size());
        EXPECT_EQ(text->text(0, text->characterCount()), before);
        EXPECT_EQ(text->text(1, 99), before.mid(1));
        text->setSelection(0, 0, 2);
        EXPECT_EQ(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0);
        text->setCursorPosition(1);
        EXPECT_EQ(text->cursorPosition(), 1);
        EXPECT_EQ(static_cast<FlatEdit*>(field)->text(), before) << "reading and selecting leave the text";

        // The characters stand left to right inside the field, and a point finds its character.
        const QRect first = text->characterRect(0), second = text->characterRect(1);
        EXPECT_TRUE(QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(first)) << first.x();
        EXPECT_EQ(second.left(), first.right() + 1);
        EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
        EXPECT_TRUE(text->characterRect(int(before.size())).isNull());
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(of(&result)->role(), QAccessible::EditableText);
    EXPECT_TRUE(of(&result)->state().readOnly);
    EXPECT_EQ(of(&result)->valueInterface(), nullptr);
}

TEST_F(Fields, SpinButtonOffersItsValue)
{
    QAccessibleInterface* a = of(&input);
    EXPECT_EQ(a->role(), QAccessible::SpinBox);
    EXPECT_FALSE(a->state().readOnly) << "its value can be changed";
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 1.4);
    EXPECT_EQ(value->minimumValue().toDouble(), 0.09);
    EXPECT_EQ(value->maximumValue().toDouble(), 9.99);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 0.01);
}

TEST_F(Fields, ValueSetThroughTheInterfaceIsSteppedToAsAnArrowWould)
{
    QSignalSpy changed(&input, &FlatSpinEdit::changed);
    QAccessibleValueInterface* value = of(&input)->valueInterface();
    const struct {
        QVariant asked;
        const char* shown;
        int changes; // in total so far
    } cases[] = {
        {9.99, "9,99", 1},
        {20.0, "9,99", 1}, // clamped, the same text: no change
        {0.001, "0,09", 2},
        {1.234, "1,23", 3}, // on the increments' grid
        {1.235000001, "1,24", 4},
        {QStringLiteral("2.5"), "2,5", 5}, // a number however it comes
        {QStringLiteral("beaucoup"), "2,5", 5},
        {std::numeric_limits<double>::quiet_NaN(), "2,5", 5},
        {std::numeric_limits<double>::infinity(), "2,5", 5},
    };
    for (const auto& c : cases) {
        value->setCurrentValue(c.asked);
        QCoreApplication::processEvents(); // the change waits for the event loop, as a click's does
        EXPECT_EQ(input.text(), QString::fromUtf8(c.shown)) << c.asked.toString().toStdString();
        EXPECT_EQ(changed.count(), c.changes) << c.asked.toString().toStdString();
        EXPECT_EQ(value->currentValue().toDouble(), input.value());
    }

    value->setCurrentValue(3.0);
    EXPECT_EQ(input.text(), QStringLiteral("2,5")) << "not while the request is still being answered";
    QCoreApplication::processEvents();
    EXPECT_EQ(input.text(), QStringLiteral("3"));
}

TEST_F(Fields, FailureAfterAValueSetThroughTheInterfaceIsReported)
{
    QObject::connect(&input, &FlatSpinEdit::changed, [] { throw std::runtime_error("recalcul impossible"); });
    guitest::takeReportedFailures();
    of(&input)->valueInterface()->setCurrentValue(4.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(input.text(), QStringLiteral("4"));
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"recalcul impossible"}) << "the error box, as after a step";
}

TEST(AccessibleChart, EachBarGivesItsLabelAndValue)
{
    CommaSymbols symbols;
    QWidget window;
    window.resize(320, 200);
    kit::BarChart chart(&window);
    chart.setGeometry(10, 10, 290, 177);
    const std::pair<double, const char*> points[] = {
        {2, "CT"}, {0.5, "HDL"}, {1.01, "TG"}, {1.4, "Apo A1"}, {1, "Apo B"}};
    for (const auto& [v, label] : points) chart.series().add(v, QString::fromLatin1(label), Qt::red);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_EQ(a->role(), QAccessible::Chart);
    ASSERT_EQ(a->childCount(), 5);
    const char* values[] = {"2", "0,5", "1,01", "1,4", "1"};
    const QRect chartRect(chart.mapToGlobal(QPoint(0, 0)), chart.size());
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* bar = a->child(i);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isValid());
        EXPECT_EQ(bar->text(QAccessible::Name), QString::fromLatin1(points[i].second));
        EXPECT_EQ(bar->text(QAccessible::Value), QString::fromLatin1(values[i]));
        EXPECT_EQ(bar->text(QAccessible::Description), QString::fromLatin1(values[i]));
        EXPECT_EQ(bar->parent(), a);
        EXPECT_EQ(a->indexOfChild(bar), i);
        EXPECT_EQ(a->child(i), bar) << "the same bar each time";
        EXPECT_TRUE(chartRect.contains(bar->rect())) << i;
        EXPECT_EQ(a->childAt(bar->rect().center().x(), bar->rect().center().y()), bar);
        EXPECT_NE(QAccessible::uniqueId(bar), 0u);
    }
    EXPECT_GT(a->child(0)->rect().height(), a->child(1)->rect().height()) << "2 stands taller than 0,5";
    EXPECT_EQ(a->child(5), nullptr);

    // What is read follows what is drawn.
    QAccessibleInterface* tg = a->child(2);
    chart.series().clear();
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_FALSE(tg->isValid());
    EXPECT_EQ(a->indexOfChild(tg), -1);
    chart.series().add(9.99, QStringLiteral("CT"), Qt::red);
    chart.series().add(0.5, QStringLiteral("HDL"), Qt::red);
    chart.series().add(3.5, QStringLiteral("TG"), Qt::red);
    EXPECT_EQ(tg->text(QAccessible::Description), QStringLiteral("3,5"));
}

} // namespace
