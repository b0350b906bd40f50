// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ExactDecimal.h"

#include "EstimateText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace batch {

namespace {

// Values are kept below 10^36, so that aligning two of them on the same decimals and
// subtracting them never leaves the 128 bits.
constexpr int kMaxDecimals = 30;

template <typename Number, std::size_t Count> constexpr std::array<Number, Count> powersOfTen()
{
    std::array<Number, Count> powers{};
    Number p = 1;
    for (Number& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}

constexpr auto kPowersOfTen = powersOfTen<Int128, 38>();
constexpr auto kDoublePowersOfTen = powersOfTen<double, 23>(); // exact as doubles up to 10^22

Int128 powerOfTen(int n)
{
    return kPowersOfTen[std::size_t(n)];
}

constexpr Int128 kLimit = kPowersOfTen[36];

Int128 magnitude(Int128 v)
{
    return v < 0 ? -v : v;
}

} // namespace

ExactDecimal fromDigits(const DecimalDigits& d)
{
    const Int128 units = Int128(d.digits);
    return {d.negative ? -units : units, d.decimals};
}

bool scale(const ExactDecimal& value, std::int64_t factor, int moreDecimals, ExactDecimal& out)
{
    // Factors are below 10^4: a bound known at compile time spares a 128-bit division.
    constexpr std::int64_t kMaxFactor = 10000;
    constexpr Int128 kMaxScaled = kLimit / kMaxFactor;
    const int decimals = value.decimals + moreDecimals;
    if (factor <= -kMaxFactor || factor >= kMaxFactor || decimals > kMaxDecimals ||
        magnitude(value.units) >= kMaxScaled)
        return false;
    out = {value.units * factor, decimals};
    return true;
}

bool subtract(const ExactDecimal& a, const ExactDecimal& b, ExactDecimal& out)
{
    const int decimals = std::max(a.decimals, b.decimals);
    if (decimals > kMaxDecimals) return false;
    const Int128 x = a.units * powerOfTen(decimals - a.decimals);
    const Int128 y = b.units * powerOfTen(decimals - b.decimals);
    if (magnitude(x) >= kLimit || magnitude(y) >= kLimit) return false;
    out = {x - y, decimals};
    return true;
}

double toDouble(const ExactDecimal& value)
{
    // Both exact as doubles: one correctly rounded division.
    const Int128 m = magnitude(value.units);
    if (m < (Int128(1) << 53) && value.decimals <= 22) {
        const double q = double(static_cast<std::int64_t>(m)) / kDoublePowersOfTen[std::size_t(value.decimals)];
        return value.units < 0 ? -q : q;
    }
    long double p = 1;
    for (int i = 0; i < value.decimals; ++i) p *= 10;
    return static_cast<double>(static_cast<long double>(value.units) / p);
}

// The magnitude m × 10^-decimals as a whole number of hundredths, halves away from zero; false
// when it would exceed max. One rule for 64 bits, nearly every value, where a division is an
// instruction, and for 128, where it is a call. (max is given: the standard library's limits
// know nothing of 128-bit integers in standard mode.)
template <typename Number> bool roundedHundredths(Number m, int decimals, Number max, Number& hundredths)
{
    if (decimals <= 2) {
        const auto scale = static_cast<Number>(powerOfTen(2 - decimals));
        if (m > max / scale) return false;
        hundredths = m * scale;
        return true;
    }
    const auto scale = static_cast<Number>(powerOfTen(decimals - 2));
    hundredths = m / scale;
    if (2 * (m % scale) >= scale) ++hundredths; // halves away from zero
    return true;
}

std::size_t writeHundredths(const ExactDecimal& value, char sep, char* out)
{
    const Int128 m = magnitude(value.units);
    constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
    std::int64_t hundredths = 0;
    if (m <= kMax64 && value.decimals <= 18) {
        if (!roundedHundredths(static_cast<std::int64_t>(m), value.decimals, kMax64, hundredths)) return 0;
    } else {
        Int128 wide = 0;
        if (!roundedHundredths(m, value.decimals, Int128(kMax64), wide) || wide > kMax64) return 0;
        hundredths = static_cast<std::int64_t>(wide);
    }
    return writeHundredthsText(static_cast<std::uint64_t>(hundredths), value.units < 0, sep, out);
}

} // namespace batch
