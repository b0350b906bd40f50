// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One row of a file: the field texts read as the window reads them, the window's five estimates
// written as the window writes them, non-HDL cholesterol, the NIH equation, the Martin/Hopkins
// method and the alerts a clinician must see; or the reasons the row cannot be computed.
//
// A quantity that is not measured (its column absent, its cell empty or "NA") leaves empty the
// results that need it, and the row is otherwise computed; only total cholesterol is needed by
// every result. A field that cannot be read, a negative value or one no patient can have makes
// the row an error.
#pragma once

#include "ExactDecimal.h"
#include "Quantity.h"
#include "TextEncoding.h"
#include "Units.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

struct CalculationSettings {
    char decimalSeparator = ',';
    std::array<LipidUnit, QuantityCount> units{}; // each column's unit; g/l unless said otherwise
    QuantitySet columns = kAllQuantities;         // the quantities the input has a column for

    // Results are cholesterol: they are written in total cholesterol's unit.
    LipidUnit resultUnit() const { return units[CT]; }
};

enum Result : std::size_t { Amoris, Friedewald, Hattori, Planella, Wagner, NonHdl, Nih, MartinHopkins, ResultCount };

// "Amoris", …, "non-HDL", "NIH", "Martin/Hopkins".
std::string_view resultName(std::size_t result);

// The quantities a result is computed from.
QuantitySet quantitiesNeeded(std::size_t result);

// The added columns' names, UTF-8: the results with their unit, then "alertes" and "erreur".
std::vector<std::string> resultColumnNames(const CalculationSettings& settings);

struct FieldProblem {
    enum class Kind { Missing, NotANumber, Negative, Implausible };
    std::size_t quantity = 0;
    Kind what = Kind::Missing;
    std::string_view text; // the field as it stands in the input
    double value = 0;      // as read, in Unit (Implausible)
    LipidUnit unit = LipidUnit::GramsPerLitre;
};

// "TG : '1,2,3' n'est pas une valeur en virgule flottante correcte" in the given encoding, with
// text (the field's text, already in that encoding) inserted as it is.
std::string describeProblem(const FieldProblem& problem, std::string_view text, Encoding encoding);

enum Alert : std::uint8_t {
    DirectMeasurementAdvised = 1, // triglycerides above 3.4 g/l (3.9 mmol/l)
    FriedewaldNotValid = 2,       // triglycerides above 400 mg/dl
    NihNotValid = 4,              // triglycerides above 800 mg/dl
    MartinHopkinsOutOfRange = 8,  // triglycerides of 800 mg/dl or more: no factor
};
inline constexpr std::size_t kAlertBits = 4;

// A result's text, held without allocating: the rare long one (a value of 2^52 or more) apart.
class ResultText {
public:
    std::string_view view() const { return m_long.empty() ? std::string_view(m_short, m_size) : m_long; }
    bool empty() const { return m_size == 0 && m_long.empty(); }
    void set(double value, char decimalSeparator);
    // False, nothing changed, when the value is too large to be written from its decimals.
    bool set(const ExactDecimal& value, char decimalSeparator);
    void clear();

private:
    char m_short[kEstimateTextRoom];
    std::size_t m_size = 0;
    std::string m_long;
};

struct RowOutcome {
    bool computed = false;                       // false: the row is an error, every result empty
    std::array<ResultText, ResultCount> results; // empty where a quantity needed is not measured
    std::uint8_t alerts = 0;
    std::uint8_t negativeResults = 0; // bit i: result i is shown negative
    std::vector<FieldProblem> problems;
};

// Reuses outcome's storage: a row costs no allocation once the first rows are done. texts has an
// empty text for a quantity without a column.
void calculateRow(const std::array<std::string_view, QuantityCount>& texts, const CalculationSettings& settings,
                  RowOutcome& outcome);

// The alerts of a computed row in French, UTF-8; empty when there are none.
std::string describeAlerts(const RowOutcome& outcome, const CalculationSettings& settings);

} // namespace batch
