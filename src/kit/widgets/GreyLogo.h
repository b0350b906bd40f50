// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A picture shown through colour effects; the windows use only the grey conversion and the
// transparent colour taken from the converted picture's bottom-left pixel.
#pragma once

#include <QImage>
#include <QWidget>

namespace kit {

struct GreyLogoSettings {
    QImage picture;
    bool greyScale = false;     // shown in grey levels
    bool transparent = false;   // the bottom-left pixel's colour (after the effects) is not drawn
    bool sizeToPicture = false; // the element takes the picture's size
};

class GreyLogo : public QWidget {
    Q_OBJECT
public:
    GreyLogo(QWidget* parent, const GreyLogoSettings& settings);

    // R·0.30 + G·0.59 + B·0.11, computed exactly and rounded to the nearest, ties to even.
    static int greyLevel(QRgb colour);
    // The picture as drawn: the effects applied, then the transparent colour cleared.
    static QImage displayed(const GreyLogoSettings& settings);

    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace kit
