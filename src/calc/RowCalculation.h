// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One row of a file: the five field texts read as the window reads them, the window's five
// estimates written as the window writes them, non-HDL cholesterol, the NIH equation and the
// alerts a clinician must see; or the reasons the row cannot be computed.
#pragma once

#include "Header.h"
#include "Units.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct CalculationSettings {
    char DecimalSeparator = ',';
    LipidUnit Lipids = LipidUnit::GramsPerLitre;
    ApoUnit Apolipoproteins = ApoUnit::GramsPerLitre;
};

enum Result : std::size_t { kAmoris, kFriedewald, kHattori, kPlanella, kWagner, kNonHdl, kNih, kResultCount };

// The added columns' names, UTF-8: the results with their unit, then "alertes" and "erreur".
std::vector<std::string> ResultColumnNames(const CalculationSettings& settings);

struct FieldProblem {
    enum class Kind { Missing, NotANumber, Negative };
    std::size_t Quantity = 0;
    Kind What = Kind::Missing;
    std::string_view Text; // the field as it stands in the input
};

// "TG : '1,2,3' n'est pas une valeur en virgule flottante correcte" in the given encoding, with
// text (the field's text, already in that encoding) inserted as it is.
std::string DescribeProblem(const FieldProblem& problem, std::string_view text, Encoding encoding);

enum Alert : std::uint8_t {
    kDirectMeasurementAdvised = 1, // triglycerides above 3.4 g/l
    kFriedewaldNotValid = 2,       // triglycerides above 4 g/l
};

// A result's text, held without allocating: the rare long one (a value of 2^52 or more) apart.
class ResultText {
public:
    std::string_view View() const { return m_long.empty() ? std::string_view(m_short, m_size) : m_long; }
    void Set(double value, char decimalSeparator);
    void Clear();

private:
    char m_short[24];
    std::size_t m_size = 0;
    std::string m_long;
};

struct RowOutcome {
    bool Computed = false;
    std::array<ResultText, kResultCount> Results; // empty when not computed
    std::uint8_t Alerts = 0;
    std::uint8_t NegativeResults = 0; // bit i: result i is shown negative
    std::vector<FieldProblem> Problems;
};

// Reuses outcome's storage: a row costs no allocation once the first rows are done.
void CalculateRow(const std::array<std::string_view, kQuantityCount>& texts, const CalculationSettings& settings,
                  RowOutcome& outcome);

// The alerts of a computed row in French, UTF-8; empty when there are none.
std::string DescribeAlerts(const RowOutcome& outcome, const CalculationSettings& settings);

} // namespace calc
