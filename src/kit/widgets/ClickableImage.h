// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A picture that is a command: drawn at its own size (alpha blended), the hand pointer over it,
// clicked() when the left button is pressed and released over it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace kit {

class ClickableImage : public QWidget {
    Q_OBJECT
public:
    ClickableImage(QWidget* parent, const QPixmap& picture);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};

} // namespace kit
