// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A double rounded to a few decimals, halves away from zero, decided on its exact binary value
// (0.125 gives 0.13; 1.005, stored as 1.00499…, gives 1.00). Standard library only: the
// calculation's texts and the charts' marks share it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace decimal {

struct RoundedDecimal {
    bool negative = false;      // false when the value rounds to zero: no "-0"
    std::string integerDigits;  // at least "0", no leading zeros
    std::string fractionDigits; // exactly the requested number of digits

    bool operator==(const RoundedDecimal&) const = default;
};

inline constexpr int kMaxDecimals = 3;

// Finite values only; decimals is clamped to [0, kMaxDecimals].
RoundedDecimal roundHalfAwayFromZero(double value, int decimals);

namespace detail {

// |value| = m·2^e exactly, m the significand with its implicit bit (at most 53 bits).
struct Binary {
    std::uint64_t m;
    int e;
};

inline Binary decompose(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0) return {fraction, -1074}; // subnormal (or zero)
    return {fraction | (std::uint64_t(1) << 52), biased - 1075};
}

inline std::uint64_t scale(int decimals)
{
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return scale;
}

// The units of 10^-decimals for a value with a fraction part (e < 0): m·scale < 2^63, and from
// k = 64 on the value is below 2^-11 and, with at most three decimals, rounds to zero.
inline std::uint64_t fractionUnits(Binary b, std::uint64_t scale)
{
    const int k = -b.e;
    if (b.m == 0 || k >= 64) return 0;
    const std::uint64_t scaled = b.m * scale;
    std::uint64_t units = scaled >> k;
    const std::uint64_t remainder = scaled - (units << k);
    if (remainder >= (std::uint64_t(1) << (k - 1))) ++units; // halves away from zero
    return units;
}

} // namespace detail

// The core of the rounding without any text: |value| as a whole number of 10^-decimals, halves
// away from zero. Empty for the values it leaves to RoundHalfAwayFromZero's exact integer
// digits (integers of 2^53 and more: nothing to round, too large for 64 bits). Finite values only;
// decimals is clamped to [0, kMaxDecimals]. Inline: qorvane-calc rounds eight values a row, and
// a call's std::optional came back through memory and stalled each one.
inline std::optional<std::uint64_t> roundedUnits(double value, int decimals)
{
    const detail::Binary b = detail::decompose(value);
    if (b.m != 0 && b.e >= 0) return std::nullopt; // an integer: nothing to round
    return detail::fractionUnits(b, detail::scale(std::clamp(decimals, 0, kMaxDecimals)));
}

} // namespace decimal
