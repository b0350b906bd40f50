// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EstimateText.h"

#include "Estimators.h"

#include "RoundedDecimal.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace calc {

std::size_t WriteEstimateText(double value, char sep, char* out)
{
    if (!std::isfinite(value)) return 0;
    // Hundredths, halves away from zero, by the exact rounding FormatEstimate itself uses.
    const std::optional<std::uint64_t> rounded = decimal::RoundedUnits(value, 2);
    if (!rounded) return 0; // an integer of 2^53 or more: rare, and written in full
    const std::uint64_t units = *rounded;
    const bool negative = std::signbit(value);

    char buffer[32];
    char* p = buffer + sizeof buffer;
    const auto fractionUnits = static_cast<unsigned>(units % 100);
    *--p = static_cast<char>('0' + fractionUnits % 10);
    *--p = static_cast<char>('0' + fractionUnits / 10);
    *--p = sep;
    std::uint64_t integer = units / 100;
    do {
        *--p = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer != 0);
    if (negative && units != 0) *--p = '-';
    const auto size = static_cast<std::size_t>(buffer + sizeof buffer - p);
    for (std::size_t i = 0; i < size; ++i) out[i] = p[i];
    return size;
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
