// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Decimal values held exactly: differences, conversions to mg/dl, the nearest double, and
// hundredths rounded halves away from zero.
#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using batch::ExactDecimal;

std::string hundredths(const ExactDecimal& v)
{
    char text[batch::kEstimateTextRoom];
    const std::size_t n = batch::writeHundredths(v, ',', text);
    return n == 0 ? "(too large)" : std::string(text, n);
}

ExactDecimal of(std::uint64_t digits, int decimals, bool negative = false)
{
    return batch::fromDigits({digits, decimals, negative});
}

TEST(ExactDecimal, HundredthsRoundHalvesAwayFromZero)
{
    struct Case {
        ExactDecimal value;
        const char* text;
    };
    const Case cases[] = {
        {of(1765, 3), "1,77"},
        {of(1764999, 6), "1,76"},
        {of(1765, 3, true), "-1,77"},
        {of(4, 3, true), "0,00"}, // no "-0,00"
        {of(5, 3, true), "-0,01"},
        {of(0, 0), "0,00"},
        {of(7, 0), "7,00"},
        {of(15, 1), "1,50"},
        {of(123456789012345678, 18), "0,12"},
        {of(9999999999999999999ull, 0), "(too large)"},
        {{batch::Int128(1) << 100, 28}, "126,77"}, // beyond 64 bits: 1267650600228229401496703205376 × 10^-28
    };
    for (const Case& c : cases) EXPECT_EQ(hundredths(c.value), c.text);
}

TEST(ExactDecimal, DifferencesAndConversionsStayExact)
{
    ExactDecimal d;
    ASSERT_TRUE(batch::subtract(of(2264, 3), of(499, 3), d));
    EXPECT_EQ(hundredths(d), "1,77");
    ASSERT_TRUE(batch::subtract(of(1, 0), of(1005, 3), d));
    EXPECT_EQ(hundredths(d), "-0,01");
    // 0,57 g/l is 57 mg/dl exactly; 2,5 mmol/l of triglycerides is 221,425 mg/dl.
    ASSERT_TRUE(batch::scale(of(57, 2), 100, 0, d));
    EXPECT_EQ(batch::toDouble(d), 57.0);
    ASSERT_TRUE(batch::scale(of(25, 1), 8857, 2, d));
    EXPECT_EQ(batch::toDouble(d), 221.425);
    EXPECT_EQ(batch::toDouble(of(1765, 3, true)), -1.765);
    // What 128 bits cannot hold exactly is declined, never wrapped.
    const ExactDecimal huge = of(9999999999999999999ull, 0);
    ExactDecimal scaled = huge;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(batch::scale(scaled, 1000, 0, scaled)); // up to 10^34
    EXPECT_FALSE(batch::scale(scaled, 1000, 0, d));
    EXPECT_FALSE(batch::subtract(of(1, 0), of(1, 31), d));
    EXPECT_FALSE(batch::scale(of(1, 0), 10000, 0, d));
}

} // namespace
