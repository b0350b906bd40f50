// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The exact decimal rounding the estimates' texts and the charts' marks share.
#include "RoundedDecimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using decimal::roundHalfAwayFromZero;

TEST(RoundHalfAwayFromZero, DecidesOnTheExactBinaryValue)
{
    const struct {
        const char* name;
        double value;
        int decimals;
        bool negative;
        const char* integer;
        const char* fraction;
    } cases[] = {
        {"exact tie rounds away", 0.125, 2, false, "0", "13"},
        {"exact tie, odd neighbour below", 0.375, 2, false, "0", "38"},
        {"1.005 is stored below the tie", 1.005, 2, false, "1", "00"},
        {"2.675 is stored below the tie", 2.675, 2, false, "2", "67"},
        {"2.345 is stored above the tie", 2.345, 2, false, "2", "35"},
        {"carry into the integer", 0.999, 2, false, "1", "00"},
        {"carry adds a digit", 999.996, 2, false, "1000", "00"},
        {"negative tie away from zero", -2.5, 0, true, "3", ""},
        {"-0.005 is stored above the tie", -0.005, 2, true, "0", "01"},
        {"rounds to zero: no sign", -0.004, 2, false, "0", "00"},
        {"negative zero", -0.0, 2, false, "0", "00"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), 2, false, "0", "00"},
        {"beyond 2^53", 1e21, 0, false, "1000000000000000000000", ""},
        {"three decimals", 1.0005, 3, false, "1", "000"},
        {"three decimals, exact tie", 0.0625, 3, false, "0", "063"},
        {"estimate", 1.232868, 2, false, "1", "23"},
    };
    for (const auto& c : cases) {
        const decimal::RoundedDecimal expected{c.negative, c.integer, c.fraction};
        EXPECT_EQ(roundHalfAwayFromZero(c.value, c.decimals), expected) << c.name;
    }
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(roundHalfAwayFromZero(largest, 2).integerDigits.size(), 309u);
    EXPECT_EQ(roundHalfAwayFromZero(largest, 2).integerDigits.substr(0, 6), "179769");
}

} // namespace
