// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The floor the desktop figures are compared with: a window of the main window's size and
// flags that paints a gradient picture and nothing else. Clicking it repaints it whole, so it
// is also the floor of one arrow step. Given a text, it also shows that text in one label in
// the window's font (the floor program gives it the main window's face): the floor of a program
// that draws text (fontconfig, the font database, glyphs), which the bare window does not pay.
// A click then repaints the label with the rest: the whole window, one rectangle on the screen.
#pragma once

#include <QImage>
#include <QWidget>

class FloorWindow : public QWidget {
    Q_OBJECT
public:
    explicit FloorWindow(const QString& text = {}, QWidget* parent = nullptr);

    int paintCount() const { return m_paints; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_gradient;
    int m_paints = 0;
    bool m_shownOnce = false;
};
