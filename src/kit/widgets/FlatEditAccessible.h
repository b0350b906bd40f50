// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What assistive technology (a screen reader, an automation tool) finds in the flat fields: text
// to read, never to write, as typing is refused too. The text read is the one shown followed by
// the field's unit ("1,30 g/l"), so that a reader says the unit with the value; only what is shown
// can be selected, and only it has a place on the screen. A result box is read-only text. A spin
// editor is a spin button with a value that can be set, and a value set so takes the arrows' path;
// its two arrow buttons are its children.
#pragma once

#include "AccessibleWidget.h"

namespace kit {

class FlatEdit;
class FlatSpinEdit;

class FlatEditAccessible : public AccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FlatEditAccessible(FlatEdit* edit, QAccessible::Role role = QAccessible::EditableText);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    // Refuses the value: the shown text changes only by the field's own steps.
    void setText(QAccessible::Text type, const QString& text) override;
    QAccessible::State state() const override;

    // Reading, moving the caret and selecting; nothing here changes the text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    FlatEdit* edit() const;

private:
    // The shown text, then a blank and the unit when the field has one.
    QString readText() const;
};

class FlatSpinEditAccessible : public FlatEditAccessible, public QAccessibleValueInterface {
public:
    explicit FlatSpinEditAccessible(FlatSpinEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    // Focusable: it takes the focus (from the window's keys, or a right-click), though not by Tab.
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    // Asks the field for the value; see FlatSpinEdit::RequestValue.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    FlatSpinEdit* spin() const;
};

} // namespace kit
