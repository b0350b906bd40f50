// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Where the help viewer stands, as numbers: inside the available area, over the asking window.
#include "ViewerPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

TEST(ViewerPlacement, CentredOverTheAskingWindowInsideTheAvailableArea)
{
    // 1280×1024 with a 40-px panel at the bottom; the viewer 880×600 outer (with its frame).
    const QRect area(0, 0, 1280, 984);
    const QSize viewer(880, 600);
    struct Case {
        const char* name;
        QRect over;
        QRect expected;
    };
    const std::vector<Case> cases{
        {"over the centred main window", {288, 247, 704, 529}, {200, 212, 880, 600}},
        {"no window: the area's middle", {}, {200, 192, 880, 600}},
        // Where centring would leave the screen, the viewer stops at the edge.
        {"main window at the bottom right", {576, 455, 704, 529}, {400, 384, 880, 600}},
        {"main window at the top left", {0, 0, 704, 529}, {0, 0, 880, 600}},
        {"main window half off the screen", {-400, 800, 704, 529}, {0, 384, 880, 600}},
        // Odd differences are halved toward zero, as the program's other windows are centred.
        {"odd difference", {100, 100, 881, 601}, {100, 100, 880, 600}},
        {"odd difference, the other way", {100, 100, 879, 599}, {100, 100, 880, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::placeOver(area, c.over, viewer), c.expected) << c.name;

    // An area that does not start at 0 (a panel on the left or the top, a second screen).
    EXPECT_EQ(kit::placeOver(QRect(1280, 30, 1024, 738), QRect(1300, 40, 200, 100), viewer), QRect(1280, 30, 880, 600));
    // A screen smaller than the viewer: the viewer fills the area.
    EXPECT_EQ(kit::placeOver(QRect(0, 0, 800, 560), QRect(0, 0, 704, 529), viewer), QRect(0, 0, 800, 560));
}

TEST(ViewerPlacement, ARememberedPlaceIsKeptInsideTheArea)
{
    const QRect area(0, 24, 1280, 1000);
    struct Case {
        const char* name;
        QRect outer;
        QRect expected;
    };
    const std::vector<Case> cases{
        {"inside: unchanged", {10, 40, 880, 600}, {10, 40, 880, 600}},
        {"under the top panel", {10, 0, 880, 600}, {10, 24, 880, 600}},
        {"past the right and bottom edges", {900, 900, 880, 600}, {400, 424, 880, 600}},
        {"larger than the area", {-50, -50, 1400, 1100}, {0, 24, 1280, 1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::keepInside(area, c.outer), c.expected) << c.name;
}
