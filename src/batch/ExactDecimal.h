// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Decimal values held exactly, for what a file's texts say exactly: non-HDL cholesterol is the
// difference of two decimal texts (2,264 - 0,499 is 1,765, which rounds to 1,77, where the
// difference of the two nearest doubles rounds to 1,76), and a value converted to mg/dl must fall
// in the right stratum of a table (0,57 g/l is 57 mg/dl, not 56,999…).
#pragma once

#include "EstimateText.h"
#include "PlainDecimal.h"

#include <cstddef>

namespace batch {

using Int128 = __int128;

// Units × 10^-Decimals.
struct ExactDecimal {
    Int128 units = 0;
    int decimals = 0;
};

ExactDecimal fromDigits(const DecimalDigits& digits);

// value × factor × 10^-moreDecimals: 100 and 0 for g/l to mg/dl, 3867 and 2 for cholesterol's
// 38,67 mg/dl a millimole; factor below 10^4 in magnitude. False when the result would not be
// held exactly.
bool scale(const ExactDecimal& value, std::int64_t factor, int moreDecimals, ExactDecimal& out);

// a - b; false when it would not be held exactly.
bool subtract(const ExactDecimal& a, const ExactDecimal& b, ExactDecimal& out);

// The double nearest the value (exactly nearest for every value a laboratory writes: fewer than
// 16 significant digits and at most 22 decimals).
double toDouble(const ExactDecimal& value);

// The value rounded to hundredths, halves away from zero, written as the estimates are ("-1,77",
// "0,00", never "-0,00") into kEstimateTextRoom bytes; gives the length, 0 when the value is too
// large to be written so.
std::size_t writeHundredths(const ExactDecimal& value, char decimalSeparator, char* out);

} // namespace batch
