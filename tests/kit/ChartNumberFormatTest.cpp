// The value marks' numbers: exact halves-away rounding on the double's binary value, and the
// digit pattern with the locale's separators.
#include "kit/ChartNumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using kit::FormatNumber;
using kit::RoundHalfAwayFromZero;
using kit::TFormatSettings;
using kit::TNumberFormat;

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
        {"estimate", 1.232868, 2, false, "1", "23"},
    };
    for (const auto& c : cases) {
        const kit::TRoundedDecimal expected{c.negative, c.integer, c.fraction};
        EXPECT_EQ(RoundHalfAwayFromZero(c.value, c.decimals), expected) << c.name;
    }
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(RoundHalfAwayFromZero(largest, 2).IntegerDigits.size(), 309u);
    EXPECT_EQ(RoundHalfAwayFromZero(largest, 2).IntegerDigits.substr(0, 6), "179769");
}

TEST(FormatNumber, DigitPatternWithTheLocaleSymbols)
{
    TFormatSettings french;
    french.DecimalSeparator = ',';
    french.ThousandSeparator = QStringLiteral("\u00a0");
    TFormatSettings english;
    english.DecimalSeparator = '.';
    english.ThousandSeparator = QStringLiteral(",");
    const TNumberFormat marks; // #,##0.##
    const TNumberFormat fixedTwo{1, false, 2, 2};

    const struct {
        const char* name;
        double value;
        const TFormatSettings& symbols;
        const TNumberFormat& format;
        QString shown;
    } cases[] = {
        {"integer", 2, french, marks, "2"},
        {"one decimal", 0.5, french, marks, "0,5"},
        {"trailing zero dropped", 1.3, french, marks, "1,3"},
        {"two decimals", 1.2113, french, marks, "1,21"},
        {"rounded down", 1.343, french, marks, "1,34"},
        {"rounds to an integer", 0.999, french, marks, "1"},
        {"grouped", 1234567.891, french, marks, "1\u00a0234\u00a0567,89"},
        {"exactly a thousand", 1000, french, marks, "1\u00a0000"},
        {"negative", -1.5, french, marks, "-1,5"},
        {"negative rounding to zero", -0.004, french, marks, "0"},
        {"point and comma", 1234.5, english, marks, "1,234.5"},
        {"fixed decimals, no grouping", 1234.5, french, fixedTwo, "1234,50"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), french, marks, "NAN"},
        {"minus infinity", -std::numeric_limits<double>::infinity(), french, marks, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format, c.symbols), c.shown) << c.name;
}

} // namespace
