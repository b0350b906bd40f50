// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::ParseValue for the texts files hold nearly always, without its digit-by-digit
// double-extended sum: five values a row, millions of rows.
#pragma once

#include <optional>
#include <string_view>

namespace calc {

// The very double lipid::ParseValue(text, decimalSeparator) returns, for a text of blanks, a
// sign, at most 19 digits with the separator among them, and blanks. Empty for every other
// text, valid or not: those are ParseValue's to read or to refuse.
std::optional<double> ReadPlainDecimal(std::string_view text, char decimalSeparator);

} // namespace calc
