// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EstimateText.h"

#include "Estimators.h"

#include "RoundedDecimal.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace calc {

namespace {

// Decimal digits of n, at least one.
int DigitCount(std::uint64_t n)
{
    int count = 1;
    for (; n >= 10; n /= 10) ++count;
    return count;
}

} // namespace

std::size_t WriteEstimateText(double value, char sep, char* out)
{
    if (!std::isfinite(value)) return 0;
    // Hundredths, halves away from zero, by the exact rounding FormatEstimate itself uses.
    const std::optional<std::uint64_t> rounded = decimal::RoundedUnits(value, 2);
    if (!rounded) return 0; // an integer of 2^53 or more: rare, and written in full
    const std::uint64_t units = *rounded;

    // Written in place from the left, the digits' count known first: a text built elsewhere
    // and copied cost a call to memcpy for a few bytes, eight times a row.
    char* p = out;
    if (std::signbit(value) && units != 0) *p++ = '-';
    std::uint64_t integer = units / 100;
    const int digits = DigitCount(integer);
    for (int k = digits - 1; k >= 0; --k, integer /= 10) p[k] = static_cast<char>('0' + integer % 10);
    p += digits;
    const auto fractionUnits = static_cast<unsigned>(units % 100);
    *p++ = sep;
    *p++ = static_cast<char>('0' + fractionUnits / 10);
    *p++ = static_cast<char>('0' + fractionUnits % 10);
    return static_cast<std::size_t>(p - out);
}

void AssignEstimateText(std::string& text, double value, char sep)
{
    char buffer[kEstimateTextRoom];
    const std::size_t size = WriteEstimateText(value, sep, buffer);
    if (size == 0) {
        text = lipid::FormatEstimate(value, sep);
    } else {
        text.assign(buffer, size);
    }
}

} // namespace calc
