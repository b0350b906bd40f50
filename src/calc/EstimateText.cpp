// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "calc/EstimateText.h"

#include "lipid/Estimators.h"

#include <bit>
#include <cstdint>

namespace calc {

std::size_t WriteEstimateText(double value, char sep, char* out)
{
    // |value| = m·2^e exactly, m the significand with its implicit bit, as frexp gives it.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF) return 0; // infinities and NaN
    const std::uint64_t m = biased == 0 ? fraction : (fraction | (std::uint64_t(1) << 52));
    const int e = (biased == 0 ? 1 : biased) - 1075;
    if (m != 0 && e >= 0) return 0; // an integer of 2^52 or more: rare, and written in full

    // Hundredths, halves away from zero, decided on the exact value (m·100 < 2^60).
    std::uint64_t units = 0;
    const int k = -e;
    if (m != 0 && k < 64) {
        const std::uint64_t scaled = m * 100;
        units = scaled >> k;
        const std::uint64_t remainder = scaled - (units << k);
        if (remainder >= (std::uint64_t(1) << (k - 1))) ++units;
    }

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
