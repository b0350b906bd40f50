// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::ParseValue for the texts files hold nearly always, without its digit-by-digit
// double-extended sum: five values a row, millions of rows.
#pragma once

#include <cstdint>
#include <string_view>

namespace batch {

// A plain decimal as written: Digits × 10^-Decimals, the sign apart.
struct DecimalDigits {
    std::uint64_t digits = 0;
    int decimals = 0;
    bool negative = false;
};

// Reads text as ReadPlainDecimal does, keeping its digits: the difference of two such texts can
// then be taken exactly in decimal.
bool readPlainDecimal(std::string_view text, char decimalSeparator, double& value, DecimalDigits& digits);

// Sets value to the very double lipid::ParseValue(text, decimalSeparator) returns, for a text
// of blanks, a sign, one to 19 digits with the separator among them, and blanks. False, value
// untouched, for every other text, valid or not: those are ParseValue's to read or to refuse.
// (Not a std::optional: the way it comes back through memory stalled every call.)
bool readPlainDecimal(std::string_view text, char decimalSeparator, double& value);

} // namespace batch
