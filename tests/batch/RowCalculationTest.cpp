// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One row: what is refused and why, what a missing measurement leaves out, the results in each
// unit, and the alerts.
#include "RowCalculation.h"

#include "MartinHopkins.h"

#include "Estimators.h"

#include <gtest/gtest.h>

namespace {

using batch::CalculationSettings;
using batch::FieldProblem;
using batch::LipidUnit;

constexpr std::size_t kResults = batch::ResultCount;

std::array<std::string, kResults> texts(const batch::RowOutcome& o)
{
    std::array<std::string, kResults> out;
    for (std::size_t i = 0; i < kResults; ++i) out[i] = o.results[i].view();
    return out;
}

batch::RowOutcome calculate(std::array<std::string_view, 5> texts, CalculationSettings s = {})
{
    batch::RowOutcome outcome;
    batch::calculateRow(texts, s, outcome);
    return outcome;
}

std::vector<std::string> problems(const batch::RowOutcome& o)
{
    std::vector<std::string> out;
    for (const auto& p : o.problems) out.push_back(batch::describeProblem(p, p.text, batch::Encoding::Utf8));
    return out;
}

// Every lipid in one unit, both apolipoproteins in another, every column present.
CalculationSettings uniform(char decimalSeparator, LipidUnit lipids, LipidUnit apolipoproteins)
{
    CalculationSettings s;
    s.decimalSeparator = decimalSeparator;
    s.units = {lipids, lipids, lipids, apolipoproteins, apolipoproteins};
    return s;
}

const CalculationSettings kMgdl = uniform(',', LipidUnit::MilligramsPerDecilitre, LipidUnit::MilligramsPerDecilitre);
const CalculationSettings kMmol = uniform('.', LipidUnit::MillimolesPerLitre, LipidUnit::GramsPerLitre);

// Martin/Hopkins from its own table, in mg/dl, as the row must give it.
std::string martinHopkinsText(double nonHdl, double tg, char sep = ',')
{
    return lipid::formatEstimate(nonHdl - tg / batch::martinHopkinsFactor(tg, nonHdl), sep);
}

TEST(CalculateRow, StartValuesOfTheWindow)
{
    const auto o = calculate({"2", "0,5", "1", "1,4", "1"});
    ASSERT_TRUE(o.computed);
    // Martin/Hopkins: 150 mg/dl non-HDL, 100 mg/dl triglycerides, back in g/l.
    const std::string martinHopkins =
        lipid::formatEstimate((150 - 100 / batch::martinHopkinsFactor(100, 150)) / 100, ',');
    EXPECT_EQ(texts(o), (std::array<std::string, kResults>{"1,21", "1,30", "1,22", "1,23", "1,34", "1,50", "1,32",
                                                           martinHopkins}));
    // 150 mg/dl non-HDL, 100 mg/dl triglycerides.
    const auto inMgdl = calculate({"200", "50", "100", "140", "100"}, kMgdl);
    EXPECT_EQ(inMgdl.results[batch::MartinHopkins].view(), martinHopkinsText(150, 100));
    EXPECT_EQ(o.alerts, 0);
    EXPECT_EQ(batch::describeAlerts(o, {}), "");
}

TEST(CalculateRow, EveryReasonOfEveryFieldIsGiven)
{
    const auto o = calculate({"", "0.5", "-1", "  ", "1,2,3"});
    EXPECT_FALSE(o.computed);
    EXPECT_EQ(problems(o), (std::vector<std::string>{
                               "CT : valeur manquante",
                               "HDL : '0.5' n'est pas une valeur en virgule flottante correcte",
                               "TG : '-1' est une valeur négative",
                               "Apo B : '1,2,3' n'est pas une valeur en virgule flottante correcte",
                           }));
    for (const auto& r : o.results) EXPECT_EQ(r.view(), "");
}

TEST(CalculateRow, TextsWithoutAValueAreRefusedWhereTheWindowReadsZero)
{
    for (const char* text : {",", "-,", " , ", "-", ".", "1E-400", ",E5"})
        EXPECT_EQ(problems(calculate({"2", text, "1", "1", "1"})),
                  std::vector<std::string>{"HDL : '" + std::string(text) +
                                           "' n'est pas une valeur en virgule flottante correcte"})
            << text;
    // What has digits is read as the window reads it.
    const auto o = calculate({" 2 ", "5E-1", "1,", ",4e1", "-0"});
    ASSERT_TRUE(o.computed) << problems(o).front();
    EXPECT_EQ(o.results[batch::Friedewald].view(), "1,30");
    EXPECT_EQ(problems(calculate({"1E400", "0,5", "1", "1", "1"})),
              std::vector<std::string>{"CT : '1E400' n'est pas une valeur en virgule flottante correcte"});
}

TEST(CalculateRow, AMissingMeasurementLeavesOutOnlyWhatNeedsIt)
{
    struct Case {
        std::array<const char*, 5> texts;
        std::array<bool, kResults> shown; // Amoris … Martin/Hopkins
    };
    const Case cases[] = {
        {{"2", "0,5", "1", "", ""}, {false, true, true, false, false, true, true, true}},
        {{"2", "0,5", "1", "NA", "n.d."}, {false, true, true, false, false, true, true, true}},
        {{"2", "0,5", "1", " N/A ", "nd"}, {false, true, true, false, false, true, true, true}},
        {{"2", "0,5", "1", "1,4", "na"}, {true, true, true, false, false, true, true, true}},
        {{"2", "0,5", "1", "", "1"}, {false, true, true, true, true, true, true, true}},
        {{"2", "", "1", "1,4", "1"}, {true, false, false, true, true, false, false, false}},
        {{"2", "0,5", "ND", "1,4", "1"}, {false, false, false, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        const auto o = calculate({c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]});
        ASSERT_TRUE(o.computed) << c.texts[3];
        for (std::size_t r = 0; r < kResults; ++r)
            EXPECT_EQ(o.results[r].empty(), !c.shown[r]) << batch::resultName(r) << " with " << c.texts[1] << "/"
                                                         << c.texts[2] << "/" << c.texts[3] << "/" << c.texts[4];
    }
    // The results shown are those of the whole panel.
    EXPECT_EQ(calculate({"2", "0,5", "1", "", ""}).results[batch::Friedewald].view(), "1,30");
    EXPECT_EQ(calculate({"2", "", "1", "1,4", "1"}).results[batch::Wagner].view(), "1,34");
    // Without a column it is the same as an empty cell.
    CalculationSettings noApo;
    noApo.columns = batch::bit(batch::CT) | batch::bit(batch::HDL) | batch::bit(batch::TG);
    const auto o = calculate({"2", "0,5", "1", "garbage", "x"}, noApo);
    ASSERT_TRUE(o.computed);
    EXPECT_TRUE(o.results[batch::Amoris].empty());
    EXPECT_EQ(o.results[batch::Hattori].view(), "1,22");
    // Total cholesterol is needed by every result.
    EXPECT_EQ(problems(calculate({"NA", "0,5", "1", "1,4", "1"})), std::vector<std::string>{"CT : valeur manquante"});
}

TEST(CalculateRow, ValuesNoPatientCanHaveNameTheLikelyUnit)
{
    struct Case {
        std::array<const char*, 5> texts;
        CalculationSettings settings;
        const char* problem;
    };
    const Case cases[] = {
        {{"215", "55", "120", "145", "105"}, {}, "CT : 215 : invraisemblable en g/l — des mg/dl ?"},
        {{"2,15", "0,55", "1,2", "1,45", "1,05"},
         kMgdl,
         "CT : 2,15 : invraisemblable en mg/dl — des g/l ou des mmol/l ?"},
        {{"5.6", "1.3", "300", "1.4", "1"}, kMmol, "TG : 300 : invraisemblable en mmol/l — des mg/dl ?"},
        {{"2", "0,5", "1", "1,4", "0,5"}, kMgdl, "CT : 2 : invraisemblable en mg/dl — des g/l ou des mmol/l ?"},
        {{"0,09", "0,09", "0,09", "0,09", "0,09"}, {}, "CT : 0,09 : invraisemblable en g/l"},
    };
    for (const Case& c : cases) {
        const auto o = calculate({c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]}, c.settings);
        EXPECT_FALSE(o.computed);
        ASSERT_FALSE(o.problems.empty()) << c.texts[0];
        EXPECT_EQ(problems(o).front(), c.problem);
    }
    // Every other value of the mg/dl row is named too.
    EXPECT_EQ(problems(calculate({"215", "55", "120", "145", "105"})),
              (std::vector<std::string>{"CT : 215 : invraisemblable en g/l — des mg/dl ?",
                                        "HDL : 55 : invraisemblable en g/l — des mg/dl ?",
                                        "Apo A1 : 145 : invraisemblable en g/l — des mg/dl ?",
                                        "Apo B : 105 : invraisemblable en g/l — des mg/dl ?"}));
    // The extremes of real patients are computed.
    EXPECT_TRUE(calculate({"12", "0,01", "150", "0", "4"}).computed);
    EXPECT_TRUE(calculate({"0,2", "0", "0,02", "0", "0"}).computed);
}

TEST(CalculateRow, NonHdlIsTheExactDifferenceOfTheTexts)
{
    // 2,264 - 0,499 is 1,765 exactly; the doubles nearest them differ by 1,76499….
    EXPECT_EQ(calculate({"2,264", "0,499", "1", "1", "1"}).results[batch::NonHdl].view(), "1,77");
    EXPECT_EQ(calculate({"1,005", "0,5", "1", "1", "1"}).results[batch::NonHdl].view(), "0,51");
    EXPECT_EQ(calculate({"2", "2", "1", "1", "1"}).results[batch::NonHdl].view(), "0,00");
    EXPECT_EQ(calculate({"1", "1,004", "1", "1", "1"}).results[batch::NonHdl].view(), "0,00");
    EXPECT_EQ(calculate({"1", "1,005", "1", "1", "1"}).results[batch::NonHdl].view(), "-0,01");
    EXPECT_EQ(calculate({"226,45", "49,9", "100", "140", "100"}, kMgdl).results[batch::NonHdl].view(), "176,55");
    // An exponent is read as the window reads it, and the difference is taken on the doubles.
    EXPECT_EQ(calculate({"2264E-3", "0,499", "1", "1", "1"}).results[batch::NonHdl].view(),
              lipid::formatEstimate(2.264 - 0.499, ','));
}

TEST(CalculateRow, MartinHopkinsStrataAreDecidedOnTheExactValue)
{
    // 0,57 g/l is 57 mg/dl, the first value of its stratum; as a double times 100 it is 56,99….
    ASSERT_NE(batch::martinHopkinsFactor(57, 150), batch::martinHopkinsFactor(56.99, 150));
    EXPECT_EQ(calculate({"2", "0,5", "0,57", "1,4", "1"}).results[batch::MartinHopkins].view(),
              lipid::formatEstimate((150 - 57 / batch::martinHopkinsFactor(57, 150)) / 100, ','));
    // Non-HDL on the boundary of its strata: 2,29 - 1,29 g/l is 100 mg/dl.
    ASSERT_NE(batch::martinHopkinsFactor(150, 100), batch::martinHopkinsFactor(150, 99.99));
    EXPECT_EQ(calculate({"2,29", "1,29", "1,5", "1", "1"}).results[batch::MartinHopkins].view(),
              lipid::formatEstimate((100 - 150 / batch::martinHopkinsFactor(150, 100)) / 100, ','));
    // In mmol/l: 2,5 mmol/l of triglycerides is 221,425 mg/dl.
    const auto m = calculate({"5.172", "1.293", "2.5", "1.4", "1"}, kMmol);
    const double nonHdl = 5.172 * 38.67 - 1.293 * 38.67;
    EXPECT_EQ(m.results[batch::MartinHopkins].view(),
              lipid::formatEstimate((nonHdl - 221.425 / batch::martinHopkinsFactor(221.425, nonHdl)) / 38.67, '.'));
    // The extended table up to 799 mg/dl, nothing from 800 on.
    EXPECT_EQ(calculate({"300", "40", "799", "140", "100"}, kMgdl).results[batch::MartinHopkins].view(),
              martinHopkinsText(260, 799));
    EXPECT_TRUE(calculate({"300", "40", "800", "140", "100"}, kMgdl).results[batch::MartinHopkins].empty());
}

TEST(CalculateRow, TriglycerideAlertsStartAboveTheirThresholds)
{
    struct {
        const char* tg;
        std::uint8_t alerts;
    } cases[] = {{"3,4", 0},
                 {"3,41", batch::DirectMeasurementAdvised},
                 {"4", batch::DirectMeasurementAdvised},
                 {"4,01", batch::DirectMeasurementAdvised | batch::FriedewaldNotValid},
                 {"8", batch::DirectMeasurementAdvised | batch::FriedewaldNotValid | batch::MartinHopkinsOutOfRange},
                 {"8,01", batch::DirectMeasurementAdvised | batch::FriedewaldNotValid | batch::NihNotValid |
                              batch::MartinHopkinsOutOfRange}};
    for (const auto& c : cases) EXPECT_EQ(calculate({"3", "0,5", c.tg, "1,4", "1"}).alerts, c.alerts) << c.tg;
    EXPECT_EQ(batch::describeAlerts(calculate({"3", "0,5", "4,01", "1,4", "1"}), {}),
              "TG > 3,4 g/l : dosage direct du LDL conseillé / TG > 4 g/l : Friedewald non valide");
    EXPECT_EQ(batch::describeAlerts(calculate({"9", "0,5", "8,5", "1,4", "1"}), {}),
              "TG > 3,4 g/l : dosage direct du LDL conseillé / TG > 4 g/l : Friedewald non valide / "
              "TG > 8 g/l : NIH non valide / TG de 8 g/l ou plus : Martin/Hopkins non calculé");
    // Without HDL there is no Friedewald to warn about; the direct measurement still is.
    EXPECT_EQ(calculate({"3", "", "4,5", "1,4", "1"}).alerts, batch::DirectMeasurementAdvised);
}

TEST(CalculateRow, AlertsInTheRulesOwnUnits)
{
    // The French rule writes 3,9 mmol/l beside 3,4 g/l: 3.85 mmol/l (3,41 g/l) gives no alert.
    EXPECT_EQ(calculate({"5", "1.2", "3.85", "1.4", "1"}, kMmol).alerts, 0);
    EXPECT_EQ(calculate({"5", "1.2", "3.9", "1.4", "1"}, kMmol).alerts, 0);
    const auto o = calculate({"8", "1.2", "9.1", "1.4", "1"}, kMmol);
    EXPECT_EQ(batch::describeAlerts(o, kMmol),
              "TG > 3.9 mmol/l : dosage direct du LDL conseillé / TG > 400 mg/dl (4.52 mmol/l) : Friedewald non "
              "valide / TG > 800 mg/dl (9.03 mmol/l) : NIH non valide / TG de 800 mg/dl (9.03 mmol/l) ou plus : "
              "Martin/Hopkins non calculé");
    EXPECT_EQ(calculate({"200", "50", "340", "140", "100"}, kMgdl).alerts, 0);
    EXPECT_EQ(batch::describeAlerts(calculate({"200", "50", "400,5", "140", "100"}, kMgdl), kMgdl),
              "TG > 340 mg/dl : dosage direct du LDL conseillé / TG > 400 mg/dl : Friedewald non valide");
}

TEST(CalculateRow, NegativeEstimatesAreNamedAsShown)
{
    // Friedewald -0,50 and Hattori -0,49 are shown negative; Wagner 0,00349 and non-HDL are not named.
    const auto o = calculate({"2", "0,5", "9,99", "1,4", "1"});
    EXPECT_EQ(o.results[batch::Wagner].view(), "0,00");
    EXPECT_EQ(batch::describeAlerts(o, {}),
              "TG > 3,4 g/l : dosage direct du LDL conseillé / TG > 4 g/l : Friedewald non valide / TG > 8 g/l : "
              "NIH non valide / TG de 8 g/l ou plus : Martin/Hopkins non calculé / estimations négatives : "
              "Friedewald, Hattori et Planella");
    // NIH alone below zero, by its constant term.
    EXPECT_EQ(batch::describeAlerts(calculate({"0,3", "0,25", "0,1", "0,1", "0,1"}), {}), "estimation négative : NIH");
    EXPECT_EQ(calculate({"2", "2", "0,1", "1", "1"}).results[batch::NonHdl].view(), "0,00");
}

TEST(CalculateRow, ResultsInTotalCholesterolsUnit)
{
    const auto o = calculate({"200", "50", "100", "140", "100"}, kMgdl);
    EXPECT_EQ(texts(o), (std::array<std::string, kResults>{"121,13", "130,00", "122,00", "123,29", "134,30", "150,00",
                                                           "131,97", martinHopkinsText(150, 100)}));
    // The same panel in mmol/l, apolipoproteins in g/l.
    const auto m = calculate({"5.172", "1.293", "1.129", "1.4", "1"}, kMmol);
    EXPECT_EQ(m.results[batch::Friedewald].view(), "3.36"); // 5.172 - 1.293 - 1.129 × 0.8857 / 0.3867 / 5
    EXPECT_EQ(m.results[batch::NonHdl].view(), "3.88");
    EXPECT_EQ(m.results[batch::Nih].view(), "3.41");
    // Columns in different units, each converted on its own: HDL in g/l beside CT in mg/dl.
    CalculationSettings mixed = kMgdl;
    mixed.units[batch::HDL] = LipidUnit::GramsPerLitre;
    const auto x = calculate({"200", "0,5", "100", "140", "100"}, mixed);
    EXPECT_EQ(texts(x), texts(o));
}

TEST(CalculateRow, HugeValuesAreWrittenInFull)
{
    // Beyond what any patient has, so only through the conversion itself.
    batch::ResultText t;
    t.set(1E20, ',');
    EXPECT_EQ(t.view(), "100000000000000000000,00");
}

TEST(ResultColumnNames, CarryTheUnit)
{
    EXPECT_EQ(batch::resultColumnNames(kMmol),
              (std::vector<std::string>{"LDL Amoris (mmol/l)", "LDL Friedewald (mmol/l)", "LDL Hattori (mmol/l)",
                                        "LDL Planella (mmol/l)", "LDL Wagner (mmol/l)", "non-HDL (mmol/l)",
                                        "LDL NIH (mmol/l)", "LDL Martin/Hopkins (mmol/l)", "alertes", "erreur"}));
}

} // namespace
