// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChartNumberFormat.h"

#include "RoundedDecimal.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Rounds once to decimal digits, then only edits those digit strings: the integer part is padded
// and grouped, the fraction loses optional trailing zeros.
QString formatNumber(double value, const NumberFormat& format, const NumberSymbols& symbols)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const int maxDecimals = std::clamp(format.maxDecimals, 0, decimal::kMaxDecimals);
    // Rounding comes before grouping so that a carry counts: 999.999 with two decimals becomes
    // 1000 and gets its separator.
    const decimal::RoundedDecimal rounded = decimal::roundHalfAwayFromZero(value, maxDecimals);

    std::string integer = rounded.integerDigits;
    // With no required integer digit, 0.5 starts at the decimal separator.
    if (integer == "0" && format.minIntegerDigits < 1) integer.clear();
    if (static_cast<int>(integer.size()) < format.minIntegerDigits)
        integer.insert(0, format.minIntegerDigits - integer.size(), '0');

    std::string fraction = rounded.fractionDigits;
    // A minimum above the maximum gives way to it.
    const auto minDecimals = static_cast<std::size_t>(std::clamp(format.minDecimals, 0, maxDecimals));
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.pop_back();

    QString out;
    if (rounded.negative) out += QLatin1Char('-');
    const int length = static_cast<int>(integer.size());
    for (int i = 0; i < length; ++i) {
        // Counts from the right, padding zeros included: seven digits get separators before
        // indexes 1 and 4.
        if (format.groupThousands && i > 0 && (length - i) % 3 == 0) out += symbols.thousandSeparator;
        out += QLatin1Char(integer[i]);
    }
    if (!fraction.empty()) {
        out += QLatin1Char(symbols.decimalSeparator);
        out += QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));
    }
    return out;
}

} // namespace kit
