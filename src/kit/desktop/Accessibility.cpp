// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Accessibility.h"

#include "AccessibleWidget.h"
#include "BarChart.h"
#include "ClickableImage.h"
#include "EventGuard.h"
#include "FlatEdit.h"
#include "FlatEditAccessible.h"
#include "FlatSpinEdit.h"
#include "LinkLabel.h"
#include "RepeatButton.h"

#include <QAccessible>
#include <QDialog>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace kit {

namespace {

// Runs what a press does once the accessibility bus has had its answer: a command that opens a
// question or a window would otherwise hold that answer back, and the reader with it, until the
// user closed it.
template <class Widget, class Press> void pressLater(Widget* widget, Press press)
{
    QMetaObject::invokeMethod(
        widget, [widget, press] { guarded([widget, press] { press(widget); }); }, Qt::QueuedConnection);
}

// A command picture: a button whose press runs its command, as a click does.
class ClickableImageAccessible : public AccessibleWidget {
public:
    explicit ClickableImageAccessible(ClickableImage* image) : AccessibleWidget(image, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            pressLater(static_cast<ClickableImage*>(widget()), [](ClickableImage* image) { emit image->clicked(); });
    }
};

// A link label: a link whose press opens it, as a click does.
class LinkLabelAccessible : public AccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* link) : AccessibleWidget(link, QAccessible::Link) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction()) pressLater(static_cast<LinkLabel*>(widget()), [](LinkLabel* link) { link->open(); });
    }
};

// An arrow of a spin editor: a button whose press steps the field once, as a click does.
class RepeatButtonAccessible : public AccessibleWidget {
public:
    explicit RepeatButtonAccessible(RepeatButton* button) : AccessibleWidget(button, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            pressLater(static_cast<RepeatButton*>(widget()), [](RepeatButton* button) { emit button->clicked(); });
    }
};

// One bar of a chart: its label as the name, the value as its mark shows it. Read from the chart
// each time, so it always says what is drawn.
class BarAccessible : public QAccessibleInterface {
public:
    BarAccessible(BarChart* chart, int index) : m_chart(chart), m_index(index) {}

    bool isValid() const override { return m_chart && m_index < int(m_chart->series().points().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_chart ? m_chart->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_chart.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !m_chart || !m_chart->isVisible();
        return state;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text type) const override
    {
        if (!isValid()) return {};
        switch (type) {
        case QAccessible::Name:
            return m_chart->series().points()[std::size_t(m_index)].label;
        case QAccessible::Value:
        case QAccessible::Description:
            return m_chart->markTexts()[std::size_t(m_index)];
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        if (!isValid()) return {};
        const ChartBar bar = m_chart->chartLayout(m_chart->size()).bars[std::size_t(m_index)];
        if (!bar.shown) return {};
        return QRect(m_chart->mapToGlobal(bar.front.topLeft()), bar.front.size());
    }

private:
    QPointer<BarChart> m_chart;
    int m_index;
};

// A chart: its bars are its children, in the order of the points.
class BarChartAccessible : public AccessibleWidget {
public:
    explicit BarChartAccessible(BarChart* chart) : AccessibleWidget(chart, QAccessible::Chart) {}
    ~BarChartAccessible() override
    {
        // The bars belong to no object, so the cache would keep them for ever.
        for (QAccessibleInterface* bar : m_bars) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bar));
    }

    int childCount() const override { return int(chart()->series().points().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        while (int(m_bars.size()) <= index) {
            auto* bar = new BarAccessible(chart(), int(m_bars.size()));
            QAccessible::registerAccessibleInterface(bar);
            m_bars.push_back(bar);
        }
        return m_bars[std::size_t(index)];
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_bars.size(); ++i)
            if (m_bars[i] == child) return int(i) < childCount() ? int(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

private:
    BarChart* chart() const { return static_cast<BarChart*>(widget()); }
    mutable std::vector<QAccessibleInterface*> m_bars;
};

// The program's own top-level windows, plain widgets made windows, are windows to a reader (a
// plain widget would be a mere filler).
bool isPlainWindow(const QWidget* widget, const QString& className)
{
    return widget->isWindow() && widget->windowType() == Qt::Window &&
           className == QLatin1String(widget->metaObject()->className()) &&
           widget->metaObject()->superClass() == &QWidget::staticMetaObject;
}

// A dialog that is a plain dialog to the toolkit, as the program's own are (the toolkit's message
// boxes and the like have interfaces of their own, found before this one is asked): the role the
// toolkit gives it, and the children of the reader's tree.
bool isPlainDialog(const QWidget* widget, const QString& className)
{
    return widget->isWindow() && className == QLatin1String(QDialog::staticMetaObject.className()) &&
           qobject_cast<const QDialog*>(widget);
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (className == QLatin1String("kit::ClickableImage"))
        return new ClickableImageAccessible(static_cast<ClickableImage*>(widget));
    if (className == QLatin1String("kit::BarChart")) return new BarChartAccessible(static_cast<BarChart*>(widget));
    if (className == QLatin1String("kit::LinkLabel")) return new LinkLabelAccessible(static_cast<LinkLabel*>(widget));
    if (className == QLatin1String("kit::RepeatButton"))
        return new RepeatButtonAccessible(static_cast<RepeatButton*>(widget));
    if (className == QLatin1String("kit::FlatSpinEdit"))
        return new FlatSpinEditAccessible(static_cast<FlatSpinEdit*>(widget));
    if (className == QLatin1String("kit::FlatEdit")) return new FlatEditAccessible(static_cast<FlatEdit*>(widget));
    if (isPlainWindow(widget, className)) return new AccessibleWidget(widget, QAccessible::Window);
    if (isPlainDialog(widget, className)) return new AccessibleWidget(widget, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    QAccessible::installFactory(&factory);
}

} // namespace kit
