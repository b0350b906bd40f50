// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RoundedDecimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace decimal {

namespace {

// Decimal digits of m·2^e for e >= 0, exactly (at most 309 digits).
std::string bigIntegerDigits(std::uint64_t m, int e)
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

RoundedDecimal roundHalfAwayFromZero(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const std::uint64_t scale = detail::scale(decimals);
    const detail::Binary b = detail::decompose(value);

    RoundedDecimal out;
    std::uint64_t units = 0; // of 10^-decimals, when the value has a fraction
    if (b.m != 0 && b.e >= 0) {
        out.integerDigits = bigIntegerDigits(b.m, b.e); // an integer: nothing to round
    } else {
        units = detail::fractionUnits(b, scale);
        out.integerDigits = std::to_string(units / scale);
    }
    const std::uint64_t fractionUnits = units % scale;
    out.fractionDigits = std::to_string(fractionUnits);
    out.fractionDigits.insert(0, std::size_t(decimals) - std::min<std::size_t>(decimals, out.fractionDigits.size()),
                              '0');
    if (decimals == 0) out.fractionDigits.clear();
    const bool roundsToZero = out.integerDigits == "0" && fractionUnits == 0;
    out.negative = std::signbit(value) && !roundsToZero;
    return out;
}

} // namespace decimal
