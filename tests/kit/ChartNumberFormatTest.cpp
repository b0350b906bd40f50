// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The value marks' numbers: exact halves-away rounding on the double's binary value, and the
// digit pattern with the locale's separators.
#include "ChartNumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using kit::formatNumber;
using kit::NumberFormat;
using kit::NumberSymbols;

TEST(FormatNumber, DigitPatternWithTheLocaleSymbols)
{
    NumberSymbols french;
    french.decimalSeparator = ',';
    french.thousandSeparator = QStringLiteral("\u00a0");
    NumberSymbols english;
    english.decimalSeparator = '.';
    english.thousandSeparator = QStringLiteral(",");
    const NumberFormat marks; // #,##0.##
    const NumberFormat fixedTwo{1, false, 2, 2};

    const struct {
        const char* name;
        double value;
        const NumberSymbols& symbols;
        const NumberFormat& format;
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
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.format, c.symbols), c.shown) << c.name;
}

} // namespace
