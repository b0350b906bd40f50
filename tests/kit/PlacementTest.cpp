// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Placement.h"

#include <gtest/gtest.h>

namespace {

// Each coordinate is the screen's own origin plus half the room left, rounded down: 1920 + (1920 -
// 704) / 2 = 2528, and (1080 - 529) / 2 = 275. Where the window is larger, that half would be
// negative; the offset stops at zero, so the window starts at 1920 and its top left corner remains
// visible.
TEST(Placement, CentredOnTheScreenWhereverItStandsOnTheDesktop)
{
    const struct {
        const char* name;
        QRect screen;
        QSize window;
        QPoint expected;
    } cases[] = {
        {"one screen at the origin", {0, 0, 1920, 1080}, {704, 529}, {608, 275}},
        {"primary monitor right of another", {1920, 0, 1920, 1080}, {704, 529}, {2528, 275}},
        {"primary monitor below another", {0, 1080, 1280, 1024}, {704, 529}, {288, 1327}},
        {"primary monitor left of the origin", {-1920, 0, 1920, 1080}, {704, 529}, {-1312, 275}},
        {"window wider than a screen right of another starts at its left", {1920, 0, 640, 480}, {704, 529}, {1920, 0}},
        {"window larger than the only screen starts at its top left", {0, 0, 640, 480}, {704, 529}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::centreOnScreen(c.screen, c.window), c.expected) << c.name;
}

} // namespace
