// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The five LDL-cholesterol estimators and the two text conversions around them.
// Standard library only: this header is shared by the program, its tests and its fuzzers.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lipid {

// The five measured values of one lipid panel, in g/l.
struct LipidInput {
    double ct = 0;
    double hdl = 0;
    double tg = 0;
    double apoA1 = 0;
    double apoB = 0;
};

// What the formulas derive from a panel, in g/l. VLDL only feeds Friedewald.
struct LdlEstimates {
    double vldl = 0;
    double amoris = 0;
    double friedewald = 0;
    double hattori = 0;
    double planella = 0;
    double wagner = 0;
};

// A text that is not a number. message() is the French text the user sees, whole even when the
// text held NUL bytes (what() stops at the first of them).
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Every formula is evaluated in double-extended precision, one operation at a time, in a
// fixed order, so that values lying exactly on a half hundredth round the same way everywhere.
LdlEstimates computeEstimates(const LipidInput& input);

// Reads a number written with the given decimal separator; blanks around it are allowed.
// Throws ConvertError for anything else, and for values a double cannot hold.
double parseValue(std::string_view text, char decimalSeparator);

// The exact value of the double rounded to two decimals, halves away from zero.
std::string formatEstimate(double value, char decimalSeparator);

} // namespace lipid
