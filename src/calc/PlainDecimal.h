// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::ParseValue for the texts files hold nearly always, without its digit-by-digit
// double-extended sum: five values a row, millions of rows.
#pragma once

#include <string_view>

namespace calc {

// Sets value to the very double lipid::ParseValue(text, decimalSeparator) returns, for a text
// of blanks, a sign, at most 19 digits with the separator among them, and blanks. False, value
// untouched, for every other text, valid or not: those are ParseValue's to read or to refuse.
// (Not a std::optional: the way it comes back through memory stalled every call.)
bool ReadPlainDecimal(std::string_view text, char decimalSeparator, double& value);

} // namespace calc
