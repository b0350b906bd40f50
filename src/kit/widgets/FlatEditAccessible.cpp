// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "FlatEditAccessible.h"

#include "FlatEdit.h"
#include "FlatSpinEdit.h"

#include <QFontMetrics>

#include <algorithm>

namespace kit {

// Answers a screen reader's questions about a flat field by asking the field itself on each call,
// with no copy of its text kept here. Two lengths are in play: reading and counting work on the
// shown text plus the unit, while selecting, clamping and screen positions work on the shown text
// alone. The interface casts decide which of these abilities a client can find. The spin variant
// builds on the same answers and adds a number, which it reads from the field and hands back to it
// as a request.
FlatEditAccessible::FlatEditAccessible(FlatEdit* edit, QAccessible::Role role) : AccessibleWidget(edit, role) {}

// The unchecked cast holds because the constructor takes nothing but a FlatEdit.
FlatEdit* FlatEditAccessible::edit() const
{
    return static_cast<FlatEdit*>(widget());
}

QString FlatEditAccessible::readText() const
{
    const QString& unit = edit()->unit();
    // The unit goes last so that offsets into the shown text stay valid here: "1,30" with "g/l"
    // reads as 8 characters, 0 to 3 the value, 4 the blank, 5 to 7 the unit.
    return unit.isEmpty() ? edit()->text() : edit()->text() + u' ' + unit;
}

void* FlatEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // No editable-text interface: through it, text would reach the field as typing never does.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return AccessibleWidget::interface_cast(type);
}

QString FlatEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) return readText();
    return AccessibleWidget::text(type);
}

void FlatEditAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type == QAccessible::Value) return;
    AccessibleWidget::setText(type, text);
}

QAccessible::State FlatEditAccessible::state() const
{
    QAccessible::State state = AccessibleWidget::state();
    // Set after the base class has filled in its flags, so these three win; the spin editor then
    // overrides readOnly in its turn.
    state.readOnly = true;
    state.editable = false;
    state.selectableText = true;
    return state;
}

void FlatEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has one selection at most, so an index other than 0 leaves the empty range 0 to
    // 0. The end is exclusive: three characters selected from 1 give 1 and 4.
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + edit()->selectionLength();
}

int FlatEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void FlatEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void FlatEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) edit()->deselect();
}

void FlatEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    const int count = int(edit()->text().size()); // the unit cannot be selected
    // With "1,30" shown, a request for 2 to 8 becomes 2 to 4. An end before the start gives a
    // negative length, which QLineEdit accepts.
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int FlatEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void FlatEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString FlatEditAccessible::text(int startOffset, int endOffset) const
{
    const QString text = readText();
    startOffset = std::clamp(startOffset, 0, int(text.size()));
    // The start is clamped first because it is the lower bound here; an end before it yields an
    // empty string.
    endOffset = std::clamp(endOffset, startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

int FlatEditAccessible::characterCount() const
{
    return int(readText().size());
}

QRect FlatEditAccessible::characterRect(int offset) const
{
    const QString text = edit()->text();
    if (offset < 0 || offset >= text.size()) return {}; // the unit included: the field does not draw it
    const QRect area = edit()->textArea();
    const QFontMetrics metrics(edit()->font());
    // A character starts where the text before it ends. Vertically the line is centred with an odd
    // pixel going above: an area 17 high and a font 12 high give (17 - 12 + 1) / 2 = 3.
    const QRect local(area.left() + metrics.horizontalAdvance(text.left(offset)),
                      area.top() + (area.height() - metrics.height() + 1) / 2,
                      metrics.horizontalAdvance(text.at(offset)), metrics.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int FlatEditAccessible::offsetAtPoint(const QPoint& point) const
{
    const QString text = edit()->text();
    const QPoint local = edit()->mapFromGlobal(point);
    const QRect area = edit()->textArea();
    const QFontMetrics metrics(edit()->font());
    if (!edit()->rect().contains(local)) return -1;
    // Finds the first character whose right edge lies beyond the point. With the area starting at
    // 3 and digits 8 wide, x = 12 is past 11 but short of 19, so the answer is 1. Left of the text
    // gives 0, right of it the text's length.
    for (int i = 0; i < text.size(); ++i)
        if (local.x() < area.left() + metrics.horizontalAdvance(text.left(i + 1))) return i;
    return int(text.size());
}

void FlatEditAccessible::scrollToSubstring(int, int)
{
    // The fields show their whole text.
}

QString FlatEditAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // The whole text, unit included, is one run without attributes.
    return {};
}

FlatSpinEditAccessible::FlatSpinEditAccessible(FlatSpinEdit* edit) : FlatEditAccessible(edit, QAccessible::SpinBox) {}

FlatSpinEdit* FlatSpinEditAccessible::spin() const
{
    return static_cast<FlatSpinEdit*>(widget());
}

void* FlatSpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Adds the value to what the base class offers, so the text interface stays reachable.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return FlatEditAccessible::interface_cast(type);
}

QAccessible::State FlatSpinEditAccessible::state() const
{
    // Its text cannot be written, but its value can be changed: not read-only.
    QAccessible::State state = FlatEditAccessible::state();
    state.readOnly = false;
    state.focusable = true;
    state.focused = spin()->hasFocus();
    return state;
}

QVariant FlatSpinEditAccessible::currentValue() const
{
    return spin()->value();
}

void FlatSpinEditAccessible::setCurrentValue(const QVariant& value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // What does not convert to a number is dropped. The request is queued, so currentValue() still
    // gives the old value when this returns.
    if (isNumber) spin()->requestValue(number);
}

QVariant FlatSpinEditAccessible::maximumValue() const
{
    return spin()->settings().maxValue;
}

QVariant FlatSpinEditAccessible::minimumValue() const
{
    return spin()->settings().minValue;
}

QVariant FlatSpinEditAccessible::minimumStepSize() const
{
    return spin()->settings().increment;
}

} // namespace kit
