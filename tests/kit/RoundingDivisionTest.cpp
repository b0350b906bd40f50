// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The scaling rule: nearest integer, halves away from zero, in both signs; refused inputs.
#include "RoundingDivision.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// The function computes a × b / c with one rounding at the end, so the rows choose products that
// land just beside a half or exactly on it.
TEST(RoundedMulDiv, RoundsHalvesAwayFromZero)
{
    // In the first row 2 × 704 = 1408, and 1408 / 256 = 5.5, which gives 6; with a negative a the
    // same distance is rounded the other way, as -16.5 to -17.
    const struct {
        int a, b, c, expected;
        const char* why;
    } cases[] = {
        {2, 704, 256, 6, "5.5 goes up"},
        {6, 704, 256, 17, "16.5 goes up, not to the even 16"},
        {1, 704, 256, 3, "2.75"},
        {3, 704, 256, 8, "8.25"},
        {1, 111, 255, 0, "0.435"},
        {2, 111, 255, 1, "0.87"},
        {255, 111, 255, 111, "the last band reaches the end exactly"},
        {1, -111, 255, 0, "-0.435 goes to zero, not down"},
        {2, -111, 255, -1, "-0.87"},
        {-6, 704, 256, -17, "-16.5 goes away from zero"},
        {6, 704, -256, -17, "negative divisor"},
        {-6, -704, -256, -17, "three negatives"},
        {-6, -704, 256, 17, "two negatives"},
        {0, 704, 256, 0, "zero"},
        {std::numeric_limits<int>::max(), 2, 2, std::numeric_limits<int>::max(), "the product may exceed int"},
        {std::numeric_limits<int>::min(), 1, 1, std::numeric_limits<int>::min(), "the lowest int"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::roundedMulDiv(c.a, c.b, c.c), c.expected) << c.why;
}

TEST(RoundedMulDiv, RefusesDivisionByZeroAndOverflow)
{
    EXPECT_THROW(kit::roundedMulDiv(1, 2, 0), std::domain_error);
    // The quotient 4294967294 does not fit an int, although the same product divided by 2 is
    // accepted above.
    EXPECT_THROW(kit::roundedMulDiv(std::numeric_limits<int>::max(), 2, 1), std::overflow_error);
    // Negating the lowest int gives 2147483648, one more than the highest int.
    EXPECT_THROW(kit::roundedMulDiv(std::numeric_limits<int>::min(), -1, 1), std::overflow_error);
}

} // namespace
