// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Numbers as the chart's value marks show them: the "#,##0.##"-style digit format with the
// locale's separators, on the exact decimal rounding of the value.
#pragma once

#include "NumberSymbols.h"

#include <QString>

namespace kit {

// A digit pattern as data. The defaults are "#,##0.##": one integer digit at least, thousands
// grouped, up to two decimals with trailing zeros dropped.
struct NumberFormat {
    int minIntegerDigits = 1;
    bool groupThousands = true;
    int minDecimals = 0;
    int maxDecimals = 2; // at most decimal::kMaxDecimals

    bool operator==(const NumberFormat&) const = default;
};

// Non-finite values show as "NAN", "INF" and "-INF".
QString formatNumber(double value, const NumberFormat& format, const NumberSymbols& symbols);

} // namespace kit
