// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Unit conversions and the NIH equation.
//
// The NIH equation is the one of Sampson M, Ling C, Sun Q, et al. "A New Equation for Calculation
// of Low-Density Lipoprotein Cholesterol in Patients With Normolipidemia and/or
// Hypertriglyceridemia", JAMA Cardiol. 2020;5(5):540-548, doi:10.1001/jamacardio.2020.0013.
// No worked example of its authors could be found to cite here; the expected values below are
// the equation's exact rational values for each panel (computed apart, with exact fractions),
// which the double-extended evaluation must match to the last few units of the 12th digit.
#include "Units.h"

#include <gtest/gtest.h>

namespace {

using batch::LipidUnit;

struct NihCase {
    const char* name;
    double tc, hdl, tg; // mg/dl
    double exact;
};

void PrintTo(const NihCase& c, std::ostream* os)
{
    *os << c.name;
}

const NihCase kNihCases[] = {
    {"Typical", 200, 50, 150, 123.397290615164},
    {"HighTriglycerides", 180, 40, 350, 83.062421948531},
    {"UpperLimitOfTheEquation", 300, 35, 800, 118.198570402416},
    {"LowTriglycerides", 120, 60, 30, 51.060417665323},
    {"AtFourHundred", 250, 45, 400, 132.820264112358},
    {"Negative", 100, 60, 399, -9.928567565152},
};

class NihEquation : public ::testing::TestWithParam<NihCase> {};

TEST_P(NihEquation, GivesTheExactValue)
{
    const NihCase& c = GetParam();
    EXPECT_NEAR(batch::nihLdlMilligramsPerDecilitre(c.tc, c.hdl, c.tg), c.exact, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Panels, NihEquation, ::testing::ValuesIn(kNihCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NihEquation, EachTermHasItsPlace)
{
    // With no triglycerides only the cholesterol terms and the constant are left.
    EXPECT_NEAR(batch::nihLdlMilligramsPerDecilitre(94.8, 0, 0), 100 - 9.44, 1e-12);
    EXPECT_NEAR(batch::nihLdlMilligramsPerDecilitre(0, -97.1, 0), 100 - 9.44, 1e-12);
    // Non-HDL of zero leaves the triglyceride terms TG/8.56 - TG²/16100.
    EXPECT_NEAR(batch::nihLdlMilligramsPerDecilitre(0, 0, 856), -(100 - 856.0 * 856 / 16100) - 9.44, 1e-9);
}

TEST(Units, GramsPerLitreAreTakenAsTheyAre)
{
    for (const double v : {0.09, 1.0 / 3, 2.675, 9.99}) {
        EXPECT_EQ(batch::cholesterolToGramsPerLitre(v, LipidUnit::GramsPerLitre), v);
        EXPECT_EQ(batch::triglyceridesToGramsPerLitre(v, LipidUnit::GramsPerLitre), v);
        for (const std::size_t q : {batch::CT, batch::HDL, batch::TG, batch::ApoA1, batch::ApoB})
            EXPECT_EQ(batch::toGramsPerLitre(q, v, LipidUnit::GramsPerLitre), v) << batch::quantityName(q);
        EXPECT_EQ(batch::cholesterolFromGramsPerLitre(v, LipidUnit::GramsPerLitre), v);
    }
}

TEST(Units, StatedFactors)
{
    EXPECT_DOUBLE_EQ(batch::cholesterolToGramsPerLitre(200, LipidUnit::MilligramsPerDecilitre), 2.0);
    // Each quantity by its own factor: triglycerides' millimole is not cholesterol's.
    EXPECT_DOUBLE_EQ(batch::toGramsPerLitre(batch::ApoB, 140, LipidUnit::MilligramsPerDecilitre), 1.4);
    EXPECT_DOUBLE_EQ(batch::toGramsPerLitre(batch::ApoA1, 140, LipidUnit::MilligramsPerDecilitre), 1.4);
    EXPECT_DOUBLE_EQ(batch::toGramsPerLitre(batch::HDL, 2, LipidUnit::MillimolesPerLitre), 0.7734);
    EXPECT_DOUBLE_EQ(batch::toGramsPerLitre(batch::TG, 2, LipidUnit::MillimolesPerLitre), 1.7714);
    EXPECT_DOUBLE_EQ(batch::cholesterolToGramsPerLitre(5, LipidUnit::MillimolesPerLitre), 1.9335);
    EXPECT_DOUBLE_EQ(batch::triglyceridesToGramsPerLitre(2, LipidUnit::MillimolesPerLitre), 1.7714);
    EXPECT_DOUBLE_EQ(batch::cholesterolToMilligramsPerDecilitre(5, LipidUnit::MillimolesPerLitre), 193.35);
    EXPECT_DOUBLE_EQ(batch::triglyceridesToMilligramsPerDecilitre(2, LipidUnit::MillimolesPerLitre), 177.14);
    EXPECT_DOUBLE_EQ(batch::cholesterolToMilligramsPerDecilitre(1.3, LipidUnit::GramsPerLitre), 130);
    for (const LipidUnit u :
         {LipidUnit::GramsPerLitre, LipidUnit::MilligramsPerDecilitre, LipidUnit::MillimolesPerLitre}) {
        EXPECT_NEAR(batch::cholesterolFromGramsPerLitre(batch::cholesterolToGramsPerLitre(3.21, u), u), 3.21, 1e-12);
        EXPECT_NEAR(
            batch::cholesterolFromMilligramsPerDecilitre(batch::cholesterolToMilligramsPerDecilitre(3.21, u), u), 3.21,
            1e-12);
    }
}

} // namespace
