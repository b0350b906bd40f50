// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The worked table: panels as the fields show them, and the five texts each must give.
#include "Estimators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

namespace {

using lipid::computeEstimates;
using lipid::formatEstimate;
using lipid::parseValue;

struct WorkedCase {
    const char* name;
    std::array<const char*, 5> inputs;    // CT, HDL, TG, APOA1, APOB, written with ","
    std::array<const char*, 5> estimates; // Amoris, Friedewald, Hattori, Planella, Wagner
};

const WorkedCase kWorkedCases[] = {
    {"StartValues", {"2", "0,5", "1", "1,4", "1"}, {"1,21", "1,30", "1,22", "1,23", "1,34"}},
    {"NegativeEstimates", {"2", "0,5", "9,99", "1,4", "1"}, {"0,31", "-0,50", "-0,49", "-0,04", "0,00"}},
    {"FriedewaldNegativeZeroHasNoSign", {"2", "0,5", "7,51", "1,4", "1"}, {"0,56", "0,00", "-0,02", "0,31", "0,37"}},
    {"LowerLimits", {"0,09", "0,09", "0,09", "0,09", "0,09"}, {"0,21", "-0,02", "-0,02", "-0,02", "0,09"}},
    {"UpperLimits", {"9,99", "9,99", "9,99", "9,99", "9,99"}, {"2,98", "-2,00", "-1,90", "9,16", "9,84"}},
    {"LowestEstimates", {"0,09", "9,99", "9,99", "9,99", "0,09"}, {"-6,82", "-11,90", "-11,20", "-1,42", "-1,39"}},
    {"HighestEstimates", {"9,99", "0,09", "0,09", "0,09", "9,99"}, {"10,01", "9,88", "9,29", "10,56", "11,32"}},
    {"HattoriTie0515", {"1,25", "0,5", "1", "1,4", "1"}, {"0,47", "0,55", "0,52", "0,93", "1,07"}},
    {"HattoriTie1455", {"2,25", "0,5", "1", "1,4", "1"}, {"1,46", "1,55", "1,46", "1,34", "1,43"}},
    {"AmorisTie0845", {"1,63", "0,5", "1", "1,4", "1"}, {"0,84", "0,93", "0,87", "1,08", "1,21"}},
    {"AmorisTieMinus1735", {"2", "0,5", "1", "6,23", "1"}, {"-1,74", "1,30", "1,22", "1,23", "1,34"}},
    {"WagnerTie5805", {"2", "0,5", "1", "1,4", "6,75"}, {"1,21", "1,30", "1,22", "5,02", "5,80"}},
    {"HattoriExactHalf1125", {"2", "0,5", "1,5", "1,4", "1"}, {"1,16", "1,20", "1,13", "1,16", "1,27"}},
    {"AmorisTie1315", {"2", "0,5", "1", "1,23", "1"}, {"1,31", "1,30", "1,22", "1,23", "1,34"}},
};

std::string withSeparator(std::string text, char sep)
{
    std::replace(text.begin(), text.end(), ',', sep);
    return text;
}

void PrintTo(const WorkedCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkedTable : public ::testing::TestWithParam<std::tuple<WorkedCase, char>> {};

TEST_P(WorkedTable, GivesTheTabulatedTexts)
{
    const auto& [row, sep] = GetParam();
    std::array<double, 5> v{};
    for (std::size_t i = 0; i < 5; ++i) v[i] = parseValue(withSeparator(row.inputs[i], sep), sep);

    const auto e = computeEstimates({v[0], v[1], v[2], v[3], v[4]});
    const std::array<double, 5> got = {e.amoris, e.friedewald, e.hattori, e.planella, e.wagner};
    const char* names[] = {"Amoris", "Friedewald", "Hattori", "Planella", "Wagner"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(formatEstimate(got[i], sep), withSeparator(row.estimates[i], sep)) << names[i];
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, WorkedTable,
                         ::testing::Combine(::testing::ValuesIn(kWorkedCases), ::testing::Values(',', '.')),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == ',' ? "_Comma" : "_Point");
                         });

TEST(ComputeEstimates, StartValuesAndVldl)
{
    const auto e = computeEstimates({2.0, 0.5, 1.0, 1.4, 1.0});
    EXPECT_EQ(e.vldl, 0.2);
    EXPECT_NEAR(e.amoris, 1.2113, 1e-12);
    EXPECT_NEAR(e.friedewald, 1.3, 1e-12);
    EXPECT_NEAR(e.hattori, 1.22, 1e-12);
    EXPECT_NEAR(e.planella, 1.232868217054264, 1e-12);
    EXPECT_NEAR(e.wagner, 1.343, 1e-12);
}

TEST(ComputeEstimates, TieCasesDependOnTheExtendedEvaluation)
{
    // The same Hattori steps in plain double land below the half, so the extended
    // evaluation is what the 0,52 of the worked table rests on.
    const double ct = 1.25, hdl = 0.5, tg = 1.0;
    double a = 0.94 * ct * 100;
    a = a - 0.94 * hdl * 100;
    a = a - 0.19 * tg * 100;
    EXPECT_EQ(formatEstimate(a / 100, ','), "0,51");
    EXPECT_EQ(formatEstimate(computeEstimates({ct, hdl, tg, 1.4, 1.0}).hattori, ','), "0,52");
}

TEST(ComputeEstimates, AnyFiniteValuesAreComputed)
{
    const auto e = computeEstimates({123.0, 0.5, 1.0, 1.4, 1.0});
    EXPECT_NEAR(e.friedewald, 122.3, 1e-9);
    EXPECT_EQ(formatEstimate(e.friedewald, ','), "122,30");
}

} // namespace
