// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The tree assistive technology walks: a window's widgets less what tells a reader nothing
// (backgrounds, outlines, the cards and frames other widgets sit in, pictures of words the window
// already says, captions that are another object's name). A widget left out of it takes none of
// the reader's time; its children stand in its place under its parent.
#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace kit {

// Leaves the widget out of the tree a reader walks; it still draws and behaves as before.
void leaveOutOfAccessibleTree(QWidget* widget);
bool isLeftOutOfAccessibleTree(const QWidget* widget);

// The widgets a reader finds under the widget, in stacking order: its child widgets, each one left
// out of the tree replaced by those it holds in turn. Windows of their own are not among them.
QList<QWidget*> accessibleChildWidgets(const QWidget* widget);

// A widget's interface that finds its parent and its children in that tree: the nearest ancestor
// that is in it, and accessibleChildWidgets(); at a point, the topmost child shown there, as the
// pointer finds it.
class AccessibleWidget : public QAccessibleWidget {
public:
    explicit AccessibleWidget(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

} // namespace kit
