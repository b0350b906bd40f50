// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RoundedDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace decimal {

namespace {

// Decimal digits of m·2^e for e >= 0, exactly (at most 309 digits).
std::string BigIntegerDigits(std::uint64_t m, int e)
{
    constexpr std::uint32_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs; // little-endian, base 10^9
    for (; m != 0; m /= kBase) limbs.push_back(static_cast<std::uint32_t>(m % kBase));
    for (int k = 0; k < e; ++k) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t v = std::uint64_t(limb) * 2 + carry;
            limb = static_cast<std::uint32_t>(v % kBase);
            carry = static_cast<std::uint32_t>(v / kBase);
        }
        if (carry != 0) limbs.push_back(carry);
    }
    std::string out = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string part = std::to_string(*it);
        out.append(9 - part.size(), '0').append(part);
    }
    return out;
}

} // namespace

RoundedDecimal RoundHalfAwayFromZero(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;

    // |value| = m·2^e exactly, with m an integer of at most 53 bits.
    int exp2 = 0;
    const double fraction = std::frexp(std::fabs(value), &exp2);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = exp2 - 53;

    RoundedDecimal out;
    std::uint64_t units = 0; // of 10^-decimals, when the value has a fraction
    if (m != 0 && e >= 0) {
        out.IntegerDigits = BigIntegerDigits(m, e); // an integer: nothing to round
    } else {
        // m·scale < 2^63. From k = 64 on the value is below 2^-11 and, with at most three
        // decimals, rounds to zero, so everything fits in 64 bits.
        const int k = -e;
        if (m != 0 && k < 64) {
            const std::uint64_t scaled = m * scale;
            units = scaled >> k;
            const std::uint64_t remainder = scaled - (units << k);
            if (remainder >= (std::uint64_t(1) << (k - 1))) ++units; // halves away from zero
        }
        out.IntegerDigits = std::to_string(units / scale);
    }
    const std::uint64_t fractionUnits = units % scale;
    out.FractionDigits = std::to_string(fractionUnits);
    out.FractionDigits.insert(0, std::size_t(decimals) - std::min<std::size_t>(decimals, out.FractionDigits.size()),
                              '0');
    if (decimals == 0) out.FractionDigits.clear();
    const bool roundsToZero = out.IntegerDigits == "0" && fractionUnits == 0;
    out.Negative = std::signbit(value) && !roundsToZero;
    return out;
}

} // namespace decimal
