// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AccessibleWidget.h"

#include <QVariant>
#include <QWidget>

namespace kit {

namespace {
// A dynamic property, so that any widget can be left out whatever its class.
constexpr const char* kLeftOutProperty = "kitLeftOutOfAccessibleTree";

void collectChildWidgets(const QWidget* widget, QList<QWidget*>& out)
{
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        if (isLeftOutOfAccessibleTree(child)) {
            collectChildWidgets(child, out);
        } else {
            out.append(child);
        }
    }
}
} // namespace

void leaveOutOfAccessibleTree(QWidget* widget)
{
    widget->setProperty(kLeftOutProperty, true);
}

bool isLeftOutOfAccessibleTree(const QWidget* widget)
{
    return widget->property(kLeftOutProperty).toBool();
}

QList<QWidget*> accessibleChildWidgets(const QWidget* widget)
{
    QList<QWidget*> children;
    if (widget) collectChildWidgets(widget, children);
    return children;
}

AccessibleWidget::AccessibleWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QAccessibleInterface* AccessibleWidget::parent() const
{
    const QWidget* w = widget();
    if (!w || w->isWindow()) return QAccessibleWidget::parent();
    QWidget* up = w->parentWidget();
    while (up && !up->isWindow() && isLeftOutOfAccessibleTree(up)) up = up->parentWidget();
    return up ? QAccessible::queryAccessibleInterface(up) : QAccessibleWidget::parent();
}

int AccessibleWidget::childCount() const
{
    return int(accessibleChildWidgets(widget()).size());
}

QAccessibleInterface* AccessibleWidget::child(int index) const
{
    const QList<QWidget*> children = accessibleChildWidgets(widget());
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
}

int AccessibleWidget::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child) return -1;
    auto* w = qobject_cast<QWidget*>(child->object());
    return w ? int(accessibleChildWidgets(widget()).indexOf(w)) : -1;
}

QAccessibleInterface* AccessibleWidget::childAt(int x, int y) const
{
    const QList<QWidget*> children = accessibleChildWidgets(widget());
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isVisible()) continue;
        QAccessibleInterface* child = QAccessible::queryAccessibleInterface(*it);
        if (child && child->rect().contains(x, y)) return child;
    }
    return nullptr;
}

} // namespace kit
