// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The definition of the About window as data: every element's name, place, font, colour and
// text, bottom to top. Handlers live in AboutWindow.cpp.
#pragma once

#include "GradientBackground.h"
#include "LinkLabel.h"
#include "OutlineShape.h"
#include "TextFader.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

namespace about_window {

inline constexpr QSize kClientSize{404, 239};
inline constexpr QRgb kBaseColour = 0xFF808080; // never seen: the gradient covers it
inline constexpr const char* kCaption = " A propos";
// What a screen reader says of the window (its caption, unseen on a frameless window, is terse).
inline constexpr const char* kAccessibleName = "À propos de Qorvane";

// The window region: [left, client width) × [top, client height) with cut corners.
inline constexpr QPoint kRegionTopLeft{1, 1};
inline constexpr QSize kRegionCorner{58, 54};

kit::GradientSettings background(); // GradForm1
inline constexpr QPoint kLogoPos{167, 14};
kit::OutlineShapeSettings outline(); // Shape1

// Pictures from the artwork resources; the wordmark is sized to its picture (261 × 46).
inline constexpr const char* kBallPicture = ":/artwork/ball.png";
inline constexpr const char* kWordmarkPicture = ":/artwork/wordmark-about.png";
inline constexpr QPoint kWordmarkPos{72, 24};

// A label without background. An empty box size means the label takes its text's size,
// keeping its top left corner.
struct AboutLabel {
    const char* name;
    QRect box;
    const char* text; // UTF-8
    int pixelSize;
    bool bold;
    Qt::Alignment alignment;
};
std::span<const AboutLabel> labels(); // in stacking order, bottom first
inline constexpr QRgb kTextColour = 0xFFFFFFFF;
inline constexpr const char* kLabelFamily = "Arial";
// The fader lies between Label2 and Label4 in the stacking order.
inline constexpr int kLabelsBeneathFader = 3;

inline constexpr const char* kFaderName = "TextFader1";
inline constexpr QRect kFaderBox{8, 152, 377, 25};
kit::TextFaderSettings fader(); // TextFader1

struct AboutLink {
    const char* name;
    QRect box;
    const char* address; // shown, and the target after the prefix
    const char* urlPrefix;
    Qt::Alignment layout; // vertical, in both looks
};
std::span<const AboutLink> links(); // in stacking order: the web link, then the mail link
kit::LinkLabelSettings linkSettings(const AboutLink& link);

} // namespace about_window
