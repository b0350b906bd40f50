// Numbers as the chart's value marks show them: exact decimal rounding of a double and the
// "#,##0.##"-style digit format with the locale's separators.
#pragma once

#include "kit/TFormatSettings.h"

#include <QString>

#include <string>

namespace kit {

// The decimal digits of a double rounded to a number of decimals, halves away from zero, decided
// on the double's exact binary value (so 0.125 gives 0.13 and 1.005, stored as 1.00499..., gives
// 1.00). Plain C++ on purpose: the same rule serves any text of a rounded value.
struct TRoundedDecimal {
    bool Negative = false;     // false when the value rounds to zero: no "-0"
    std::string IntegerDigits; // at least "0", no leading zeros
    std::string FractionDigits; // exactly the requested number of digits

    bool operator==(const TRoundedDecimal&) const = default;
};

// Finite values only; decimals is clamped to [0, 1074], where every double is exact.
TRoundedDecimal RoundHalfAwayFromZero(double value, int decimals);

// A digit pattern as data. The defaults are "#,##0.##": one integer digit at least, thousands
// grouped, up to two decimals with trailing zeros dropped.
struct TNumberFormat {
    int MinIntegerDigits = 1;
    bool GroupThousands = true;
    int MinDecimals = 0;
    int MaxDecimals = 2;

    bool operator==(const TNumberFormat&) const = default;
};

// Non-finite values show as "NAN", "INF" and "-INF".
QString FormatNumber(double value, const TNumberFormat& format, const TFormatSettings& symbols);

} // namespace kit
