// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The definition of the About window as data: every element's name, place, font, colour and
// text, bottom to top. Handlers live in AboutWindow.cpp.
#pragma once

#include "BorderlessWindow.h"

#include "GradientBackground.h"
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

// The window region: [1, 404) × [1, 239) with 58 × 54 corner ellipses.
inline constexpr borderless::Region kRegion{{1, 1}, {58, 54}};

kit::GradientSettings background(); // light at the left edge, dark at the right
inline constexpr borderless::Picture kLogo{"ImageColorizer1", {167, 14}, ":/artwork/ball.png"}; // drawn grey
kit::OutlineShapeSettings outline(); // over the logo, beneath the wordmark and the texts
// Sized to its picture (261 × 46).
inline constexpr borderless::Picture kWordmark{"Image2", {72, 24}, ":/artwork/wordmark-about.png"};

// The labels, white Arial, in stacking order: the credit (its words, the author, the profession)
// beneath the fader, the captions of the two links over it.
std::span<const borderless::Label> creditLabels();
std::span<const borderless::Label> linkCaptions();

inline constexpr const char* kFaderName = "TextFader1";
inline constexpr QRect kFaderBox{8, 152, 377, 25};
kit::TextFaderSettings fader();

std::span<const borderless::Link> links(); // in stacking order: the web link, then the mail link

} // namespace about_window
