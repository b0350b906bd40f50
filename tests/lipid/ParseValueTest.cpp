// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Reading a number from a field text: the grammar, its refusals and their exact message.
#include "Estimators.h"
#include "PointDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using lipid::ConvertError;
using lipid::formatEstimate;
using lipid::parseValue;

struct Accepted {
    const char* name;
    std::string text;
    char sep;
    double value;
};

const Accepted kAccepted[] = {
    {"CommaFraction", "0,5", ',', 0.5},
    {"BlanksAround", "  0,5   ", ',', 0.5},
    {"Integer", "123", ',', 123.0},
    {"SeparatorAlone", ",", ',', 0.0},
    {"TrailingSeparator", "5,", ',', 5.0},
    {"LeadingSeparator", ",5", ',', 0.5},
    {"Exponent", "2E-1", ',', 0.2},
    {"LowercaseExponentWithPlus", "1e+2", ',', 100.0},
    {"ExponentAfterFraction", "1,5E3", ',', 1500.0},
    {"Negative", "-0,5", ',', -0.5},
    {"PlusSign", "+1,4", ',', 1.4},
    {"PointSeparator", "0.5", '.', 0.5},
    {"PointAlone", ".", '.', 0.0},
    {"HugeExponentOfZero", "0E99999999999", ',', 0.0},
    {"HugeNegativeExponentUnderflows", "1E-99999999999", ',', 0.0},
    {"LargestFieldValue", "9,99", ',', 9.99},
    {"ManyDigitsBelowTheRange", "0,000000000000000000000000000000000012", ',', 1.2e-35},
    {"NearTheTopOfTheDoubleRange", "1,7E308", ',', 1.7e308},
    {"SeparatorAloneWithExponent", ",E1", ',', 0.0},
};

void PrintTo(const Accepted& c, std::ostream* os)
{
    *os << c.name;
}

class ParseAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(ParseAccepted, ReadsTheValue)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(parseValue(c.text, c.sep), c.value);
}

INSTANTIATE_TEST_SUITE_P(Grammar, ParseAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    std::string text;
    char sep;
};

const Refused kRefused[] = {
    {"Empty", "", ','},
    {"BlanksOnly", "   ", ','},
    {"SignAlone", "+", ','},
    {"MinusAlone", "-", ','},
    {"SignThenBlank", "- 1", ','},
    {"DoubleSign", "--1", ','},
    {"OtherDecimalMark", "0.5", ','},
    {"CommaWhenPointIsInForce", "0,5", '.'},
    {"BlankInside", "1 000", ','},
    {"ThousandsAndDecimal", "1.000,5", ','},
    {"TwoSeparators", "1,2,3", ','},
    {"TabIsNotABlank", "\t1", ','},
    {"TrailingTab", "1\t", ','},
    {"ExponentWithoutMantissa", "E5", ','},
    {"ExponentWithoutDigits", "5E", ','},
    {"ExponentSignWithoutDigits", "5E+", ','},
    {"Hexadecimal", "0x10", ','},
    {"Infinity", "inf", ','},
    {"NotANumber", "nan", ','},
    {"BeyondTheExtendedRange", "1E99999999999", ','},
    {"BeyondTheDoubleRange", "1E400", ','},
    {"NegativeBeyondTheDoubleRange", "-2E308", ','},
    {"EmbeddedNul",
     std::string("1\0"
                 "5",
                 3),
     ','},
    {"NulAfterBlank", std::string("1 \0", 3), ','},
    {"InvalidUtf8", "\xff\xfe", ','},
    {"FullwidthDigit", "\xef\xbc\x91", ','},
    {"TrailingLetter", "1,5g", ','},
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.name;
}

class ParseRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(ParseRefused, FailsWithTheWholeTextInTheMessage)
{
    const auto& c = GetParam();
    try {
        const double v = parseValue(c.text, c.sep);
        FAIL() << "accepted as " << v;
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'" + c.text + "' n'est pas une valeur en virgule flottante correcte");
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, ParseRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseValue, EmptyTextMessageBeginsWithTwoApostrophes)
{
    try {
        parseValue("", ',');
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'' n'est pas une valeur en virgule flottante correcte");
    }
}

TEST(ParseValue, LongTextsEndInAValueOrTheFailure)
{
    const std::string zeros(100'000, '0');
    EXPECT_EQ(parseValue(zeros, ','), 0.0);
    EXPECT_THROW(parseValue("1" + zeros, ','), ConvertError); // far beyond any range
    EXPECT_EQ(parseValue("0," + zeros + "1", ','), 0.0);      // far below: rounds to zero
    EXPECT_THROW(parseValue(std::string(100'000, ' '), ','), ConvertError);
    EXPECT_THROW(parseValue(std::string(100'000, 'x'), ','), ConvertError);
    EXPECT_EQ(parseValue(std::string(50'000, ' ') + "2,5" + std::string(50'000, ' '), ','), 2.5);
}

TEST(ParseValue, EveryFieldTextRoundTrips)
{
    // 0,09 … 9,99: the nearest double to the decimal, and FormatEstimate writes it back unchanged.
    for (int hundredths = 9; hundredths <= 999; ++hundredths) {
        char point[16];
        std::snprintf(point, sizeof point, "%d.%02d", hundredths / 100, hundredths % 100); // integers only
        std::string comma = point;
        comma[comma.find('.')] = ',';

        const double nearest = testsupport::readPointDecimal(point).value();
        ASSERT_EQ(parseValue(comma, ','), nearest) << comma;
        ASSERT_EQ(parseValue(point, '.'), nearest) << point;
        ASSERT_EQ(formatEstimate(nearest, ','), comma);
        ASSERT_EQ(formatEstimate(nearest, '.'), point);
    }
}

} // namespace
