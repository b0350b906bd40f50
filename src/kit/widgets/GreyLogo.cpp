// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "GreyLogo.h"

#include <QPainter>

namespace kit {

// Prepares the picture once, at construction, by converting the source, applying the effects the
// settings ask for and storing the result. Each repaint then draws that stored image unscaled from
// the widget's top-left corner, so later changes to the settings passed in have no effect.
GreyLogo::GreyLogo(QWidget* parent, const GreyLogoSettings& settings) : QWidget(parent), m_picture(displayed(settings))
{
    // A picture only: the pointer goes through to the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (settings.sizeToPicture) resize(m_picture.deviceIndependentSize().toSize());
}

int GreyLogo::greyLevel(QRgb colour)
{
    // In hundredths, so that a level ending in exactly .5 is recognised as a tie.
    const int hundredths = 30 * qRed(colour) + 59 * qGreen(colour) + 11 * qBlue(colour);
    // A tie goes to the even level: blue 50 alone gives 550, so 5 becomes 6, while blue 150 gives
    // 1650 and stays 16.
    const int whole = hundredths / 100, rest = hundredths % 100;
    return whole + ((rest > 50 || (rest == 50 && whole % 2 == 1)) ? 1 : 0);
}

QImage GreyLogo::displayed(const GreyLogoSettings& settings)
{
    if (settings.picture.isNull()) return {};
    QImage picture = settings.picture.convertToFormat(QImage::Format_ARGB32);
    if (settings.greyScale) {
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = greyLevel(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
            }
        }
    }
    if (settings.transparent) {
        // Taken after the grey pass, so different source colours that share the corner's grey
        // level are cleared too. Alpha is masked off and plays no part in the match.
        const QRgb key = picture.pixel(0, picture.height() - 1) & RGB_MASK;
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & RGB_MASK) == key) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return picture;
}

void GreyLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

} // namespace kit
