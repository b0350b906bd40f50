// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The definition of the main window as data: every component's name, place, font, colour and
// text, bottom to top as the window stacks them. Handlers live in MainWindow.cpp.
#pragma once

#include "Author.h"
#include "BorderlessWindow.h"

#include "GradientBackground.h"
#include "OutlineShape.h"

#include <QColor>
#include <QKeyCombination>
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
kit::GradientSettings background(); // dark at the left edge, light at the right
kit::OutlineShapeSettings outline();
inline constexpr borderless::Region kRegion{{2, 2}, {125, 125}};
inline constexpr int kSnapDistance = 10; // the window snaps to edges closer than this

// Pictures at their own size.
inline constexpr borderless::Picture kWordmark{"Image4", {42, 24}, ":/artwork/wordmark.png"};
inline constexpr borderless::Picture kLogo{"ImageColorizer1", {598, 14}, ":/artwork/ball.png"}; // drawn grey

// The labels, in stacking order: the title, the credit line, then the captions of the value grid.
const borderless::Label& title();
// The credit line's own words; the author's title and name follow them at run time.
const borderless::Label& creditLine();
std::span<const borderless::Label> gridCaptions();

// The mail link: the author's address, normal and hover looks.
inline constexpr borderless::Link kMailLink{"AsUrlLabel2", {237, 488, 229, 25}, author::kMail,   "mailto:", 19,
                                            0xFFFFFFE8,    0xFFFFFF80,          Qt::AlignVCenter};

// The command bar: 32 × 32 icons at top 77 with the hand pointer, a caption under each. To
// assistive technology each command is its icon alone, a button named with the caption's words
// (spelt as current French spells them: the caption's "A propos" is a fixed text of the window).
enum class Command { Copy, Print, Help, About, Quit };
struct CommandButton {
    const char* iconName;
    int left;
    const char* resource;
    borderless::Label caption;
    const char* accessibleName; // UTF-8
    Command command;
};
std::span<const CommandButton> commandButtons();
inline constexpr int kIconTop = 77;

// Keys beside the window's own, for a keyboard alone; none is a key the fields, the results or the
// questions give a meaning. Each takes exactly the path a click takes, question included. Help
// keeps F1 (the help component's). Ctrl+1 to Ctrl+5 give the input field of that row the focus,
// its text selected, as a right-click does; the Up and Down keys then step it.
struct CommandKey {
    QKeyCombination key;
    Command command;
};
std::span<const CommandKey> commandKeys(); // Ctrl+Maj+C Copy, Ctrl+P Print, Ctrl+I About, Ctrl+Q Quit
inline constexpr Qt::Modifier kFieldKeyModifier = Qt::CTRL;
inline constexpr Qt::Key kFirstFieldKey = Qt::Key_1; // the total cholesterol's row

// The three questions; their trailing blanks are part of them.
inline constexpr const char* kCopyQuestion = "Copier les résultats vers le presse papiers ?         ";
inline constexpr const char* kPrintQuestion = "Imprimer les différents résultats affichés ?         ";
inline constexpr const char* kQuitQuestion = "Voulez-vous vraiment quitter le programme ?           ";

inline constexpr const char* kHelpFile = "qorvane.chm";

// The unit of every value and result, as the captions beside the fields show it; a screen reader
// reads it after each field's text.
inline constexpr const char* kValueUnit = "g/l";

// The input fields, in the order total cholesterol, HDL, triglycerides, Apo A1, Apo B.
struct InputField {
    const char* name;
    const char* accessibleName; // what a screen reader says: the row's caption
    QPoint pos;
    double initialValue;
};
std::span<const InputField> inputFieldDefinitions();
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
std::span<const ResultBox> resultBoxDefinitions(); // in the order Amoris, Friedewald, Hattori, Planella, Wagner
inline constexpr QRgb kResultColour = 0xFFFFFFB7;

struct ChartCard {
    const char* panelName;
    const char* chartName;
    const char* accessibleName;
    QRect panel;
    QRect chart; // inside the panel
};
std::span<const ChartCard> chartCards(); // the measured values' chart, then the estimates'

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
