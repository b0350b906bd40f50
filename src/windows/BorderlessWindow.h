// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What the main window and the About window are both built from: a frameless window of fixed
// size whose corners a region cuts, and the components their definitions describe as data in
// the same way (pictures at their own size, the grey logo, labels without background, links).
// The pictures are the program's name drawn as a wordmark and a ball: a screen reader is told of
// neither (the window's name says the program's).
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QWidget;
namespace kit {
class GreyLogo;
class LinkLabel;
} // namespace kit

namespace borderless {

// The window region: from the top-left corner to the window's right and bottom edges
// (exclusive), each corner cut by an ellipse of the corner size.
struct Region {
    QPoint topLeft;
    QSize corner;
};

// A picture from the artwork resources, at its own size.
struct Picture {
    const char* name;
    QPoint pos;
    const char* resource;
};

// A text label without background. An empty box means the label takes its text's size,
// keeping the box's top left corner.
struct Label {
    const char* name;
    QRect box;
    const char* text; // UTF-8
    int pixelSize;    // Arial
    bool bold;
    QRgb colour;
    Qt::Alignment alignment;
};

// A link label: the address shown, and the target it opens after the prefix ("mailto:"). Arial,
// left-aligned, underlined and in the hover colour while the pointer is over it.
struct Link {
    const char* name;
    QRect box;
    const char* address; // UTF-8
    const char* urlPrefix;
    int pixelSize;
    QRgb colour;
    QRgb hoverColour;
    Qt::Alignment verticalAlignment;
};

// The window's fixed size, its colour beneath everything, and a mask that can cut its corners
// on every desktop. Before the window is shown.
void prepareWindow(QWidget& window, QSize clientSize, QRgb baseColour);
// Cuts the window's corners.
void applyRegion(QWidget& window, const Region& region);

// Each adds its component over those already in the window and returns it. The pictures and the
// logo are left out of the tree assistive technology walks.
QLabel* addPicture(QWidget& window, const Picture& picture);
kit::GreyLogo* addGreyLogo(QWidget& window, const Picture& picture); // in grey, its bottom-left colour not drawn
QLabel* addLabel(QWidget& window, const Label& label);
kit::LinkLabel* addLink(QWidget& window, const Link& link);

} // namespace borderless
