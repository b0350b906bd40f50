// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Writing an estimate: its exact value rounded to two decimals, halves away from zero.
#include "Estimators.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

using lipid::formatEstimate;

struct FormatCase {
    const char* name;
    double value;
    const char* comma;
};

const FormatCase kCases[] = {
    {"Below10Point0115", 10.0115, "10,01"},
    {"SixCharacters", -11.898, "-11,90"},
    {"SmallPositive", 0.0034, "0,00"},
    {"NegativeHalfLiesBeyond", -0.005, "-0,01"},
    {"PositiveHalfLiesBeyond", 0.005, "0,01"},
    {"JustBelowAHalf", 0.015, "0,01"},
    {"ClassicBelowAHalf", 1.005, "1,00"},
    {"NearestDoubleBelow2675", 2.675, "2,67"},
    {"ExactHalfGoesUp", 1.125, "1,13"},
    {"ExactNegativeHalfGoesDown", -1.125, "-1,13"},
    {"SmallNegativeHasNoSign", -0.002, "0,00"},
    {"Zero", 0.0, "0,00"},
    {"NegativeZero", -0.0, "0,00"},
    {"Integer", 2.0, "2,00"},
    {"LargeWithFraction", 123456.785, "123456,79"},
    {"TwoToTheSixty", 1152921504606846976.0, "1152921504606846976,00"},
    {"Denormal", std::numeric_limits<double>::denorm_min(), "0,00"},
    {"NegativeSmallestNormal", -DBL_MIN, "0,00"},
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, WritesTwoDecimals)
{
    const auto& c = GetParam();
    EXPECT_EQ(formatEstimate(c.value, ','), c.comma);
    std::string point = c.comma;
    point[point.find(',')] = '.';
    EXPECT_EQ(formatEstimate(c.value, '.'), point);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatEstimate, LargestDoubleIsWrittenExactly)
{
    const std::string text = formatEstimate(DBL_MAX, ',');
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(0, 20), "17976931348623157081");
    EXPECT_EQ(text.substr(text.size() - 6), "368,00");
    EXPECT_EQ(formatEstimate(-DBL_MAX, ',').substr(0, 3), "-17");
}

TEST(FormatEstimate, NonFiniteValuesAreNamed)
{
    EXPECT_EQ(formatEstimate(std::numeric_limits<double>::infinity(), ','), "INF");
    EXPECT_EQ(formatEstimate(-std::numeric_limits<double>::infinity(), ','), "-INF");
    EXPECT_EQ(formatEstimate(std::nan(""), ','), "NAN");
}

} // namespace
