// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::parseValue for the texts files hold nearly always, without its digit-by-digit
// double-extended sum: five values a row, millions of rows.
#pragma once

#include <cstdint>
#include <string_view>

namespace batch {

// A plain decimal as written: digits × 10^-decimals, the sign apart.
struct DecimalDigits {
    std::uint64_t digits = 0;
    int decimals = 0;
    bool negative = false;
};

// Sets value to the very double lipid::parseValue(text, decimalSeparator) returns, for a text
// of blanks, a sign, one to 19 digits with the separator among them, and blanks, and digits to
// the text's own: the difference of two such texts can then be taken exactly in decimal. False,
// value and digits untouched, for every other text, valid or not: those are parseValue's to read
// or to refuse. (Not a std::optional: the way it comes back through memory stalled every call.)
bool readPlainDecimal(std::string_view text, char decimalSeparator, double& value, DecimalDigits& digits);

} // namespace batch
