// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A double rounded to a few decimals, halves away from zero, decided on its exact binary value
// (0.125 gives 0.13; 1.005, stored as 1.00499…, gives 1.00). Standard library only: the
// calculation's texts and the charts' marks share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace decimal {

struct RoundedDecimal {
    bool Negative = false;      // false when the value rounds to zero: no "-0"
    std::string IntegerDigits;  // at least "0", no leading zeros
    std::string FractionDigits; // exactly the requested number of digits

    bool operator==(const RoundedDecimal&) const = default;
};

inline constexpr int kMaxDecimals = 3;

// Finite values only; decimals is clamped to [0, kMaxDecimals].
RoundedDecimal RoundHalfAwayFromZero(double value, int decimals);

// The core of the rounding without any text: |value| as a whole number of 10^-decimals, halves
// away from zero. Empty for the values it leaves to RoundHalfAwayFromZero's exact integer
// digits (integers of 2^53 and more: nothing to round, too large for 64 bits). Finite values only;
// decimals is clamped to [0, kMaxDecimals].
std::optional<std::uint64_t> RoundedUnits(double value, int decimals);

} // namespace decimal
