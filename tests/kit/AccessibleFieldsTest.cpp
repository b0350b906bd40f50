// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What assistive technology finds in the kit's widgets and may do with them: the flat fields'
// text can be read with its unit, never written; taking the focus tells the focus before any
// selection; a spin editor offers its value, and a value set through it is stepped to like an
// arrow's; its arrows can be pressed; a chart gives each bar's label and value.
#include "BarChart.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "GuiTest.h"
#include "NumberSymbols.h"
#include "PointDecimal.h"
#include "RepeatButton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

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
        result.setFocusPolicy(Qt::TabFocus);
        input.setValue(1.4);
        input.setUnit(QStringLiteral("g/l")); // the result has none
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    static QAccessibleInterface* of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
};

TEST_F(Fields, TextCanBeReadButNotWritten)
{
    QSignalSpy changed(&input, &FlatSpinEdit::changed);
    // Read: what is shown, then the unit when the field has one.
    const std::pair<FlatEdit*, const char*> fields[] = {{&result, "1,21"}, {&input, "1,4 g/l"}};
    for (const auto& [field, read] : fields) {
        QAccessibleInterface* a = of(field);
        ASSERT_NE(a, nullptr);
        const QString before = field->text();
        EXPECT_EQ(a->editableTextInterface(), nullptr) << "no way to write text in";
        a->setText(QAccessible::Value, QStringLiteral("9,99"));
        EXPECT_EQ(field->text(), before);
        EXPECT_EQ(a->text(QAccessible::Value), QString::fromUtf8(read));
        EXPECT_FALSE(a->state().editable);
        EXPECT_TRUE(a->state().selectableText);

        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), QString::fromUtf8(read).size());
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(read));
        EXPECT_EQ(text->text(1, 99), QString::fromUtf8(read).mid(1));
        int start = -1, end = -1;
        text->setSelection(0, 0, 99);
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, int(before.size()))) << "only what is shown is selected";
        text->setSelection(0, 0, 2);
        EXPECT_EQ(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0);
        text->setCursorPosition(1);
        EXPECT_EQ(text->cursorPosition(), 1);
        EXPECT_EQ(field->text(), before) << "reading and selecting leave the text";

        // The characters stand left to right inside the field, and a point finds its character;
        // the unit is not drawn there.
        const QRect first = text->characterRect(0), second = text->characterRect(1);
        EXPECT_TRUE(QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(first)) << first.x();
        EXPECT_EQ(second.left(), first.right() + 1);
        EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
        for (int offset = int(before.size()); offset <= text->characterCount(); ++offset)
            EXPECT_TRUE(text->characterRect(offset).isNull()) << offset;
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
    EXPECT_TRUE(a->state().focusable) << "it takes the focus, though not by Tab";
    EXPECT_FALSE(a->state().focused);
    input.setFocus(Qt::ShortcutFocusReason);
    EXPECT_TRUE(a->state().focused);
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

// What reaches assistive technology, in order, while a test looks: as when a reader is on (the
// platform's accessibility switched on), for the widgets tell nothing otherwise.
struct Announcements {
    struct Seen {
        QObject* object;
        QAccessible::Event type;
    };
    static std::vector<Seen>& seen()
    {
        static std::vector<Seen> seen;
        return seen;
    }
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    bool wasActive = platform->isActive();
    QAccessible::UpdateHandler previous;
    Announcements()
        : previous(QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
              seen().push_back({event->object(), event->type()});
          }))
    {
        seen().clear();
        platform->setActive(true);
    }
    ~Announcements()
    {
        QAccessible::installUpdateHandler(previous);
        platform->setActive(wasActive);
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // The types told of the object, in order.
    static std::vector<QAccessible::Event> of(const QObject* object)
    {
        std::vector<QAccessible::Event> types;
        for (const Seen& s : seen())
            if (s.object == object) types.push_back(s.type);
        return types;
    }
};

// A field that takes the focus selects its whole text, and a reader hears of the focus alone: the
// selection it finds there. Told first, a reader would read the selected text before the field's
// name. Leaving the field drops the selection without a word either.
TEST_F(Fields, TakingTheFocusTellsTheFocusAndNoSelection)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<QAccessible::Event> selectionTypes = {QAccessible::TextSelectionChanged, QAccessible::TextCaretMoved};
    const struct {
        const char* way;
        FlatEdit* field;
        std::function<void()> focus;
    } ways[] = {
        {"a key given to the field", &input, [this] { input.setFocus(Qt::ShortcutFocusReason); }},
        {"Tab", &result,
         [this] {
             window.setFocus();
             QTest::keyClick(&window, Qt::Key_Tab);
         }},
        {"a right-click", &input,
         [this] {
             QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), input.mapToGlobal(QPoint(10, 10)));
             QApplication::sendEvent(&input, &request);
         }},
    };
    for (const auto& w : ways) {
        window.setFocus();
        QCoreApplication::processEvents();
        const Announcements told;
        w.focus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.field->hasFocus()) << w.way;
        EXPECT_EQ(w.field->selectedText(), w.field->text()) << w.way << ": the whole text selected";
        const std::vector<QAccessible::Event> types = Announcements::of(w.field);
        EXPECT_NE(std::find(types.begin(), types.end(), QAccessible::Focus), types.end()) << w.way;
        for (QAccessible::Event type : types) EXPECT_FALSE(selectionTypes.contains(type)) << w.way << ": " << type;

        // Away again by Tab: the selection goes, untold.
        const Announcements toldOnLeaving;
        window.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.field->hasSelectedText()) << w.way;
        for (QAccessible::Event type : Announcements::of(w.field))
            EXPECT_FALSE(selectionTypes.contains(type)) << w.way << " left: " << type;
    }

    // A selection made afterwards is a change of its own, and told.
    input.setFocus(Qt::ShortcutFocusReason);
    input.deselect();
    const Announcements told;
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), input.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&input, &request);
    EXPECT_EQ(input.selectedText(), input.text());
    const std::vector<QAccessible::Event> types = Announcements::of(&input);
    EXPECT_NE(std::find(types.begin(), types.end(), QAccessible::TextSelectionChanged), types.end());
}

// An arrow of a spin editor can be pressed, and its press steps the field as a click does, once
// the request has had its answer.
TEST_F(Fields, ArrowsArePressedAsTheyAreClicked)
{
    QSignalSpy changed(&input, &FlatSpinEdit::changed);
    const struct {
        kit::RepeatButton* arrow;
        const char* name;
        const char* shown;
    } arrows[] = {{input.buttons()->upButton(), "Augmenter", "1,41"},
                  {input.buttons()->downButton(), "Diminuer", "1,4"}};
    for (const auto& a : arrows) {
        QAccessibleInterface* arrow = of(a.arrow);
        EXPECT_EQ(arrow->role(), QAccessible::Button);
        EXPECT_EQ(arrow->text(QAccessible::Name), QString::fromUtf8(a.name));
        ASSERT_NE(arrow->actionInterface(), nullptr);
        EXPECT_EQ(arrow->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        const QString before = input.text();
        arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(input.text(), before) << "not while the reader waits for its answer";
        QCoreApplication::processEvents();
        EXPECT_EQ(input.text(), QString::fromUtf8(a.shown)) << a.name;
    }
    EXPECT_EQ(changed.count(), 2);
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
