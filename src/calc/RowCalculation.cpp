// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RowCalculation.h"

#include "EstimateText.h"
#include "PlainDecimal.h"

#include "Estimators.h"

namespace calc {

namespace {

constexpr std::string_view kResultNames[kResultCount] = {"Amoris", "Friedewald", "Hattori", "Planella",
                                                         "Wagner", "non-HDL",    "NIH"};

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The window's own reading, with the same decimal separator and nothing removed; the plain
// decimals nearly every field holds take the short way to the same value. False, with the
// problem, when the text is not a value a row can use. (Not a std::optional: it came back
// through memory and stalled on every field.)
bool ReadQuantity(std::string_view text, char sep, double& value, FieldProblem::Kind& problem)
{
    if (!ReadPlainDecimal(text, sep, value)) {
        if (IsBlank(text)) {
            problem = FieldProblem::Kind::Missing;
            return false;
        }
        try {
            value = lipid::ParseValue(text, sep);
        } catch (const lipid::ConvertError&) {
            problem = FieldProblem::Kind::NotANumber;
            return false;
        }
    }
    problem = FieldProblem::Kind::Negative;
    return !(value < 0);
}

// The two triglyceride thresholds, in the input's unit, as the alerts write them.
std::pair<std::string, std::string> Thresholds(const CalculationSettings& s)
{
    const char d = s.DecimalSeparator;
    switch (s.Lipids) {
    case LipidUnit::MilligramsPerDecilitre:
        return {"340 mg/dl", "400 mg/dl"};
    case LipidUnit::MillimolesPerLitre:
        return {std::string("3") + d + "84 mmol/l", std::string("4") + d + "52 mmol/l"};
    case LipidUnit::GramsPerLitre:
        break;
    }
    return {std::string("3") + d + "4 g/l", "4 g/l"};
}

} // namespace

void ResultText::Set(double value, char decimalSeparator)
{
    static_assert(sizeof m_short >= kEstimateTextRoom);
    m_size = WriteEstimateText(value, decimalSeparator, m_short);
    if (m_size == 0) {
        m_long = lipid::FormatEstimate(value, decimalSeparator);
    } else {
        m_long.clear();
    }
}

void ResultText::Clear()
{
    m_size = 0;
    m_long.clear();
}

std::vector<std::string> ResultColumnNames(const CalculationSettings& settings)
{
    std::vector<std::string> names;
    const std::string unit = " (" + std::string(UnitName(settings.Lipids)) + ")";
    for (std::size_t r = 0; r < kResultCount; ++r)
        names.push_back((r == kNonHdl ? std::string() : std::string("LDL ")) + std::string(kResultNames[r]) + unit);
    names.emplace_back("alertes");
    names.emplace_back("erreur");
    return names;
}

std::string DescribeProblem(const FieldProblem& problem, std::string_view text, Encoding encoding)
{
    std::string out(QuantityName(problem.Quantity));
    out += " : ";
    switch (problem.What) {
    case FieldProblem::Kind::Missing:
        out += "valeur manquante";
        break;
    // The window's own message, whose fixed parts are plain ASCII.
    case FieldProblem::Kind::NotANumber:
        out += lipid::ConvertError(text).message();
        break;
    case FieldProblem::Kind::Negative:
        out += "'";
        out += text;
        out += InEncoding("' est une valeur négative", encoding);
        break;
    }
    return out;
}

void CalculateRow(const std::array<std::string_view, kQuantityCount>& texts, const CalculationSettings& s,
                  RowOutcome& outcome)
{
    outcome.Problems.clear();
    outcome.Alerts = 0;
    outcome.NegativeResults = 0;
    std::array<double, kQuantityCount> v{};
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        FieldProblem::Kind problem{};
        if (!ReadQuantity(texts[q], s.DecimalSeparator, v[q], problem))
            outcome.Problems.push_back({q, problem, texts[q]});
    }
    outcome.Computed = outcome.Problems.empty();
    if (!outcome.Computed) {
        for (ResultText& r : outcome.Results) r.Clear();
        return;
    }

    const lipid::LipidInput gramsPerLitre = {
        CholesterolToGramsPerLitre(v[kCT], s.Lipids),
        CholesterolToGramsPerLitre(v[kHDL], s.Lipids),
        TriglyceridesToGramsPerLitre(v[kTG], s.Lipids),
        ApolipoproteinToGramsPerLitre(v[kApoA1], s.Apolipoproteins),
        ApolipoproteinToGramsPerLitre(v[kApoB], s.Apolipoproteins),
    };
    const lipid::LdlEstimates e = lipid::ComputeEstimates(gramsPerLitre);
    const double window[] = {e.AMORIS, e.FRIEDEWALD, e.HATTORI, e.PLANELLA, e.WAGNER};
    for (std::size_t r = 0; r < 5; ++r)
        outcome.Results[r].Set(CholesterolFromGramsPerLitre(window[r], s.Lipids), s.DecimalSeparator);
    outcome.Results[kNonHdl].Set(v[kCT] - v[kHDL], s.DecimalSeparator);
    const double nih = NihLdlMilligramsPerDecilitre(CholesterolToMilligramsPerDecilitre(v[kCT], s.Lipids),
                                                    CholesterolToMilligramsPerDecilitre(v[kHDL], s.Lipids),
                                                    TriglyceridesToMilligramsPerDecilitre(v[kTG], s.Lipids));
    outcome.Results[kNih].Set(CholesterolFromMilligramsPerDecilitre(nih, s.Lipids), s.DecimalSeparator);

    if (gramsPerLitre.TG > 3.4) outcome.Alerts |= kDirectMeasurementAdvised;
    if (gramsPerLitre.TG > 4.0) outcome.Alerts |= kFriedewaldNotValid;
    for (std::size_t r = 0; r < kResultCount; ++r)
        if (r != kNonHdl && outcome.Results[r].View().front() == '-') outcome.NegativeResults |= std::uint8_t(1u << r);
}

std::string DescribeAlerts(const RowOutcome& outcome, const CalculationSettings& settings)
{
    std::string out;
    const auto add = [&out](std::string_view text) {
        if (!out.empty()) out += " / ";
        out += text;
    };
    if (outcome.Alerts != 0) {
        const auto [direct, friedewald] = Thresholds(settings);
        if (outcome.Alerts & kDirectMeasurementAdvised) add("TG > " + direct + " : dosage direct du LDL conseillé");
        if (outcome.Alerts & kFriedewaldNotValid) add("TG > " + friedewald + " : Friedewald non valide");
    }
    if (outcome.NegativeResults != 0) {
        std::string names;
        for (std::size_t r = 0; r < kResultCount; ++r) {
            if (!(outcome.NegativeResults & (1u << r))) continue;
            if (!names.empty()) names += ", ";
            names += kResultNames[r];
        }
        add("estimation négative : " + names);
    }
    return out;
}

} // namespace calc
