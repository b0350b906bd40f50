// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One row: what is refused and why, the results in each unit, and the alerts.
#include "RowCalculation.h"

#include <gtest/gtest.h>

namespace {

using calc::CalculationSettings;
using calc::FieldProblem;
using calc::LipidUnit;

std::array<std::string, 7> Texts(const calc::RowOutcome& o)
{
    std::array<std::string, 7> out;
    for (std::size_t i = 0; i < 7; ++i) out[i] = o.Results[i].View();
    return out;
}

calc::RowOutcome Calculate(std::array<std::string_view, 5> texts, CalculationSettings s = {})
{
    calc::RowOutcome outcome;
    calc::CalculateRow(texts, s, outcome);
    return outcome;
}

std::vector<std::string> Problems(const calc::RowOutcome& o)
{
    std::vector<std::string> out;
    for (const auto& p : o.Problems) out.push_back(calc::DescribeProblem(p, p.Text, calc::Encoding::Utf8));
    return out;
}

TEST(CalculateRow, StartValuesOfTheWindow)
{
    const auto o = Calculate({"2", "0,5", "1", "1,4", "1"});
    ASSERT_TRUE(o.Computed);
    EXPECT_EQ(Texts(o), (std::array<std::string, 7>{"1,21", "1,30", "1,22", "1,23", "1,34", "1,50", "1,32"}));
    EXPECT_EQ(o.Alerts, 0);
    EXPECT_EQ(calc::DescribeAlerts(o, {}), "");
}

TEST(CalculateRow, EveryReasonOfEveryFieldIsGiven)
{
    const auto o = Calculate({"", "0.5", "-1", "  ", "1,2,3"});
    EXPECT_FALSE(o.Computed);
    EXPECT_EQ(Problems(o), (std::vector<std::string>{
                               "CT : valeur manquante",
                               "HDL : '0.5' n'est pas une valeur en virgule flottante correcte",
                               "TG : '-1' est une valeur négative",
                               "Apo A1 : valeur manquante",
                               "Apo B : '1,2,3' n'est pas une valeur en virgule flottante correcte",
                           }));
    for (const auto& r : o.Results) EXPECT_EQ(r.View(), "");
}

TEST(CalculateRow, ReadsWhatTheWindowReads)
{
    // Blanks around, an exponent, a lone separator, a negative zero: all values the window takes.
    const auto o = Calculate({" 2 ", "5E-1", "1,", ",", "-0"});
    ASSERT_TRUE(o.Computed) << Problems(o).front();
    EXPECT_EQ(o.Results[calc::kFriedewald].View(), "1,30");
    // A value a double cannot hold is refused like the window refuses it.
    EXPECT_EQ(Problems(Calculate({"1E400", "0,5", "1", "1", "1"})),
              std::vector<std::string>{"CT : '1E400' n'est pas une valeur en virgule flottante correcte"});
}

TEST(CalculateRow, TriglycerideAlertsStartAboveTheirThresholds)
{
    struct {
        const char* tg;
        std::uint8_t alerts;
    } cases[] = {{"3,4", 0},
                 {"3,41", calc::kDirectMeasurementAdvised},
                 {"4", calc::kDirectMeasurementAdvised},
                 {"4,01", calc::kDirectMeasurementAdvised | calc::kFriedewaldNotValid}};
    for (const auto& c : cases) EXPECT_EQ(Calculate({"3", "0,5", c.tg, "1,4", "1"}).Alerts, c.alerts) << c.tg;
    EXPECT_EQ(calc::DescribeAlerts(Calculate({"3", "0,5", "4,01", "1,4", "1"}), {}),
              "TG > 3,4 g/l : dosage direct du LDL conseillé / TG > 4 g/l : Friedewald non valide");
}

TEST(CalculateRow, AlertsInTheInputsUnit)
{
    const CalculationSettings mmol{'.', LipidUnit::MillimolesPerLitre, calc::ApoUnit::GramsPerLitre};
    // 3.84 mmol/l is 3.4011 g/l, 3.83 is 3.3922.
    EXPECT_EQ(Calculate({"5", "1.2", "3.83", "1.4", "1"}, mmol).Alerts, 0);
    const auto o = Calculate({"5", "1.2", "4.6", "1.4", "1"}, mmol);
    EXPECT_EQ(calc::DescribeAlerts(o, mmol),
              "TG > 3.84 mmol/l : dosage direct du LDL conseillé / TG > 4.52 mmol/l : Friedewald non valide");
    const CalculationSettings mgdl{',', LipidUnit::MilligramsPerDecilitre, calc::ApoUnit::MilligramsPerDecilitre};
    EXPECT_EQ(Calculate({"200", "50", "340", "140", "100"}, mgdl).Alerts, 0);
    EXPECT_EQ(calc::DescribeAlerts(Calculate({"200", "50", "340,5", "140", "100"}, mgdl), mgdl),
              "TG > 340 mg/dl : dosage direct du LDL conseillé");
}

TEST(CalculateRow, NegativeEstimatesAreNamedAsShown)
{
    // Friedewald -0,50 and Hattori -0,49 are shown negative; Wagner 0,00349 and non-HDL are not named.
    const auto o = Calculate({"2", "0,5", "9,99", "1,4", "1"});
    EXPECT_EQ(o.Results[calc::kWagner].View(), "0,00");
    EXPECT_EQ(calc::DescribeAlerts(o, {}), "TG > 3,4 g/l : dosage direct du LDL conseillé / TG > 4 g/l : Friedewald "
                                           "non valide / estimation négative : Friedewald, Hattori, Planella");
    // -0,002 is shown 0,00: no alert for it.
    const auto low = Calculate({"0,09", "0,09", "0,09", "0,09", "0,09"});
    EXPECT_EQ(calc::DescribeAlerts(low, {}), "estimation négative : Friedewald, Hattori, Planella, NIH");
    EXPECT_EQ(Calculate({"2", "2", "0,1", "1", "1"}).Results[calc::kNonHdl].View(), "0,00");
}

TEST(CalculateRow, ResultsInTheInputsUnit)
{
    const CalculationSettings mgdl{',', LipidUnit::MilligramsPerDecilitre, calc::ApoUnit::MilligramsPerDecilitre};
    const auto o = Calculate({"200", "50", "100", "140", "100"}, mgdl);
    EXPECT_EQ(Texts(o),
              (std::array<std::string, 7>{"121,13", "130,00", "122,00", "123,29", "134,30", "150,00", "131,97"}));
    // The same panel in mmol/l, apolipoproteins in g/l.
    const CalculationSettings mmol{',', LipidUnit::MillimolesPerLitre, calc::ApoUnit::GramsPerLitre};
    const auto m = Calculate({"5,172", "1,293", "1,129", "1,4", "1"}, mmol);
    EXPECT_EQ(m.Results[calc::kFriedewald].View(), "3,36"); // 5.172 - 1.293 - 1.129 × 0.8857 / 0.3867 / 5
    EXPECT_EQ(m.Results[calc::kNonHdl].View(), "3,88");
    EXPECT_EQ(m.Results[calc::kNih].View(), "3,41");
}

TEST(CalculateRow, HugeValuesAreWrittenInFull)
{
    const auto o = Calculate({"1E20", "0", "0", "0", "0"});
    EXPECT_EQ(o.Results[calc::kFriedewald].View(), "100000000000000000000,00");
    EXPECT_EQ(o.Results[calc::kNonHdl].View(), "100000000000000000000,00");
}

TEST(ResultColumnNames, CarryTheUnit)
{
    EXPECT_EQ(calc::ResultColumnNames({',', LipidUnit::MillimolesPerLitre, calc::ApoUnit::GramsPerLitre}),
              (std::vector<std::string>{"LDL Amoris (mmol/l)", "LDL Friedewald (mmol/l)", "LDL Hattori (mmol/l)",
                                        "LDL Planella (mmol/l)", "LDL Wagner (mmol/l)", "non-HDL (mmol/l)",
                                        "LDL NIH (mmol/l)", "alertes", "erreur"}));
}

} // namespace
