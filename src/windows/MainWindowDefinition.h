// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The definition of the main window as data: every component's name, place, font, colour and
// text, bottom to top as the window stacks them. Handlers live in MainWindow.cpp.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

namespace main_window {

inline constexpr QSize kClientSize{704, 529};
inline constexpr QRgb kBaseColour = 0xFF909090;
inline constexpr const char* kDefaultFontFamily = "MS Sans Serif";
inline constexpr int kDefaultFontPixels = 11;

// The frame: the gradient beneath everything, the white outline above it, and the region that
// cuts the corners, [2, 704) × [2, 529) with 125 × 125 corner ellipses.
inline constexpr QRgb kGradientStart = 0xFF373737;
inline constexpr QRgb kGradientEnd = 0xFFA6A6A6;
inline constexpr int kOutlinePenWidth = 3;
inline constexpr QRect kRegionBox{QPoint(2, 2), QPoint(kClientSize.width() - 1, kClientSize.height() - 1)};
inline constexpr int kRegionCorner = 125;
inline constexpr int kMagEffect = 10; // the window snaps to edges closer than this

// Pictures at their own size.
struct Picture {
    const char* name;
    QPoint pos;
    const char* resource;
};
inline constexpr Picture kWordmark{"Image4", {42, 24}, ":/artwork/wordmark.png"};
inline constexpr Picture kLogo{"ImageColorizer1", {598, 14}, ":/artwork/ball.png"}; // drawn grey

// The mail link: the author's address, normal and hover looks.
struct Link {
    const char* name;
    QRect box;
    int pixelSize;
    QRgb colour;
    QRgb hoverColour;
};
inline constexpr Link kMailLink{"AsUrlLabel2", {237, 488, 229, 25}, 19, 0xFFFFFFE8, 0xFFFFFF80};

// The command bar: 32 × 32 icons at top 77 with the hand pointer, a caption under each.
enum class Command { Copy, Print, Help, About, Quit };
struct CommandButton {
    const char* iconName;
    int left;
    const char* resource;
    const char* captionName;
    int captionLeft;
    const char* caption;
    Command command;
};
std::span<const CommandButton> commandButtons();
inline constexpr int kIconTop = 77;
inline constexpr QSize kCommandCaptionSize{55, 18};
inline constexpr int kCommandCaptionTop = 109;
inline constexpr int kCommandCaptionPixels = 11;

// The three questions; their trailing blanks are part of them.
inline constexpr const char* kCopyQuestion = "Copier les résultats vers le presse papiers ?         ";
inline constexpr const char* kPrintQuestion = "Imprimer les différents résultats affichés ?         ";
inline constexpr const char* kQuitQuestion = "Voulez-vous vraiment quitter le programme ?           ";

inline constexpr const char* kHelpFile = "qorvane.chm";

// A text label without background, in a fixed box.
struct Caption {
    const char* name;
    QRect box;
    const char* text; // UTF-8
    int pixelSize;
    bool bold;
    QRgb colour;
    Qt::Alignment alignment;
};
std::span<const Caption> captions();

// The credit line's text is made at run time from the author's details.
inline constexpr const char* kCreditName = "Label1";

enum class Quantity { CT, HDL, TG, APOA1, APOB };
struct InputField {
    const char* name;
    const char* accessibleName; // what a screen reader says: the row's caption
    Quantity quantity;
    QPoint pos;
    double initialValue;
};
std::span<const InputField> inputFields();
inline constexpr int kFieldWidth = 106;
inline constexpr int kInputFieldMinHeight = 20;
inline constexpr double kMinValue = 0.09;
inline constexpr double kMaxValue = 9.99;
inline constexpr double kIncrement = 0.01;
inline constexpr int kPrecision = 9;
inline constexpr int kExponentDigits = 2;

struct ResultBox {
    const char* name;
    const char* accessibleName;
    QPoint pos;
    int tabPlace; // 1 = first in the Tab cycle
};
std::span<const ResultBox> resultBoxes(); // in the order Amoris, Friedewald, Hattori, Planella, Wagner
inline constexpr QRgb kResultColour = 0xFFFFFFB7;

struct ChartCard {
    const char* panelName;
    const char* chartName;
    const char* accessibleName;
    QRect panel;
    QRect chart; // inside the panel
};
std::span<const ChartCard> chartCards(); // Chart1 (measured values), then Chart2 (estimates)

// The points of each chart, in insertion order.
struct PointStyle {
    const char* label;
    QRgb colour;
};
inline constexpr QRgb kOrange = 0xFFFF8000;
inline constexpr QRgb kSalmon = 0xFFFF8080;
inline constexpr QRgb kDarkRed = 0xFF880000;
std::span<const PointStyle, 5> measuredPoints();
std::span<const PointStyle, 5> estimatePoints();

} // namespace main_window
