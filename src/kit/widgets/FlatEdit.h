// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A flat one-line text field: a 1-pixel border ring, the field colour inside, text from the inner
// area's left edge. A left press on it starts a drag that nothing accepts; a context-menu request
// focuses it with its text selected and then passes on to the window. Assistive technology reads
// its text followed by its unit (FlatEditAccessible).
#pragma once

#include "Frame.h"

#include <QColor>
#include <QLineEdit>

namespace kit {

struct FlatEditLook {
    QColor face = Qt::white;        // the field's colour
    QColor focusedFace = Qt::white; // while it has the focus or the pointer
    QColor border = QColor::fromRgb(kFlatBorderColour);
};

class FlatEdit : public QLineEdit {
    Q_OBJECT
public:
    // The inner area is the field less this on every side; the ring between is field colour.
    static constexpr int kInnerInset = 3;

    explicit FlatEdit(const FlatEditLook& look, QWidget* parent = nullptr);

    const FlatEditLook& look() const { return m_look; }

    // Replaces the text only when it differs, so an unchanged text notifies nothing.
    void setTextIfDifferent(const QString& text);

    // The unit of the value shown ("g/l"), empty for none. The field does not draw it (a window
    // shows it in a caption of its own); assistive technology reads it after the value.
    void setUnit(const QString& unit) { m_unit = unit; }
    const QString& unit() const { return m_unit; }

    // Where the text is drawn, in the field's coordinates: its first character's left edge on.
    QRect textArea() const;

protected:
    // Where the text area ends, measured from the inner area's right edge.
    void setTextAreaRightReserve(int pixels);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyFaceColour();
    void endRefusedDrag();

    FlatEditLook m_look;
    QString m_unit;
    bool m_refusedDrag = false;
    bool m_pointerOver = false;
};

} // namespace kit
