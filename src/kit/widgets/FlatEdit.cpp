// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "FlatEdit.h"

#include "Frame.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

namespace {
// QLineEdit draws its text this far inside its text margins.
constexpr int kLineEditTextIndent = 2;

// While it lives, nothing reaches assistive technology: every notification is dropped.
class UnannouncedChange {
public:
    UnannouncedChange() : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}
    ~UnannouncedChange() { QAccessible::installUpdateHandler(m_previous); }
    UnannouncedChange(const UnannouncedChange&) = delete;
    UnannouncedChange& operator=(const UnannouncedChange&) = delete;

private:
    QAccessible::UpdateHandler m_previous;
};
} // namespace

FlatEdit::FlatEdit(const FlatEditLook& look, QWidget* parent) : QLineEdit(parent), m_look(look)
{
    setFrame(false);
    setAttribute(Qt::WA_OpaquePaintEvent); // border and face cover every pixel: nothing beneath repaints
    setReadOnly(true);                     // nothing typed, pasted or dropped ever reaches the text
    setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setTextAreaRightReserve(0);
    applyFaceColour();
}

void FlatEdit::setTextIfDifferent(const QString& text)
{
    if (this->text() != text) setText(text);
}

QRect FlatEdit::textArea() const
{
    return rect().marginsRemoved(textMargins()).adjusted(kLineEditTextIndent, 0, -kLineEditTextIndent, 0);
}

void FlatEdit::setTextAreaRightReserve(int pixels)
{
    const int m = kInnerInset - kLineEditTextIndent;
    setTextMargins(m, kInnerInset, kInnerInset + pixels, kInnerInset);
}

void FlatEdit::applyFaceColour()
{
    const QColor face = (hasFocus() || m_pointerOver) ? m_look.focusedFace : m_look.face;
    QPalette p = palette();
    if (p.color(QPalette::Base) == face) return;
    p.setColor(QPalette::Base, face);
    setPalette(p);
}

void FlatEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    drawFrame(painter, rect(), m_look.border, m_look.border);
}

// A left press starts a drag that no place accepts: the no-drop pointer until the release, and
// nothing else (no focus, caret or selection).
void FlatEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (!m_refusedDrag) QApplication::setOverrideCursor(Qt::ForbiddenCursor);
        m_refusedDrag = true;
    }
    event->accept();
}

void FlatEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void FlatEdit::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void FlatEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) endRefusedDrag();
    event->accept();
}

void FlatEdit::endRefusedDrag()
{
    if (!m_refusedDrag) return;
    m_refusedDrag = false;
    QApplication::restoreOverrideCursor();
}

// The field has no menu of its own: it takes the focus with its whole text selected, then the
// request goes on to the window.
void FlatEdit::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus(Qt::PopupFocusReason);
    // Taking the focus selected it already, unless the field had the focus: selecting again would
    // tell a reader of a selection that did not change.
    if (selectedText() != text()) selectAll();
    event->ignore();
}

void FlatEdit::focusInEvent(QFocusEvent* event)
{
    // Entering a field, by Tab or otherwise, selects its whole text. The toolkit tells assistive
    // technology of the new focus only after this handler, so a selection told now would come
    // first, and a screen reader would read the selected text before it knows which field it is in
    // ("2 sélectionné", without the name). The focus, once told, finds the text selected.
    {
        const UnannouncedChange quiet;
        QLineEdit::focusInEvent(event);
        selectAll();
    }
    applyFaceColour();
}

void FlatEdit::focusOutEvent(QFocusEvent* event)
{
    // Leaving it by Tab drops the selection, as the toolkit does; a reader would say "désélectionné"
    // of a field the user is leaving, before the field that takes the focus.
    {
        const UnannouncedChange quiet;
        QLineEdit::focusOutEvent(event);
    }
    applyFaceColour();
}

void FlatEdit::enterEvent(QEnterEvent* event)
{
    m_pointerOver = true;
    applyFaceColour();
    QLineEdit::enterEvent(event);
}

void FlatEdit::leaveEvent(QEvent* event)
{
    m_pointerOver = false;
    applyFaceColour();
    QLineEdit::leaveEvent(event);
}

void FlatEdit::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

} // namespace kit
