// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Why this gives parseValue's result bit for bit.
//
// The texts taken are parseValue's grammar without its exponent, checked in parseValue's order.
// parseValue sums the digits in double-extended, d = d * 10 + digit. With at most 19 digits
// every partial sum is an integer below 10^19 < 2^64, which a 64-bit significand holds exactly,
// so the sum is exact and equals the integer u gathered here in 64 bits. Its power of ten for
// k <= 19 decimals is built by exact products and equals 1E<k>L. It then divides once (with no
// decimals it multiplies by one, which is exact too), changes the sign, and rounds to double;
// rounding to nearest is symmetric, so the sign may as well come last.
//
// With at most three decimals and u < 2^53, one division in double gives the same. u and 10^k
// are exact doubles, so that division is the quotient x rounded once to 53 bits. parseValue
// rounds x to 64 bits, then to 53: the two differ only if the first rounding lands exactly on a
// midpoint between two doubles that x itself is not. For x in [2^e, 2^(e+1)), e <= 52 since
// u < 2^53, such a midpoint is an odd multiple of 2^(e-53), and x differs from it by a
// non-zero multiple of 1 / (10^k 2^(53-e)). Landing on it needs a difference of at most half a
// 64-bit ulp, 2^(e-64), hence 10^k >= 2^11: never for k <= 3. The lab values of a file have
// at most three decimals nearly always, and the double division is the cheaper one.
#include "PlainDecimal.h"

#include <array>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the double-extended format");

namespace batch {

namespace {

using Extended = long double;

constexpr int kMaxDigits = 19;
constexpr int kMaxDoubleDecimals = 3;
constexpr std::uint64_t kExactInDouble = std::uint64_t(1) << 53;

constexpr std::array<Extended, kMaxDigits + 1> kPowersOfTen = {
    1E0L,  1E1L,  1E2L,  1E3L,  1E4L,  1E5L,  1E6L,  1E7L,  1E8L,  1E9L,
    1E10L, 1E11L, 1E12L, 1E13L, 1E14L, 1E15L, 1E16L, 1E17L, 1E18L, 1E19L,
};
constexpr std::array<double, kMaxDoubleDecimals + 1> kDoublePowersOfTen = {1E0, 1E1, 1E2, 1E3};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

double magnitudeOf(std::uint64_t digits, int decimals)
{
    if (digits < kExactInDouble && decimals <= kMaxDoubleDecimals)
        return double(digits) / kDoublePowersOfTen[std::size_t(decimals)];
    return static_cast<double>(Extended(digits) / kPowersOfTen[std::size_t(decimals)]);
}

} // namespace

bool readPlainDecimal(std::string_view text, char sep, double& value, DecimalDigits& out)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    for (; i < n && isDigit(text[i]); ++i, ++count) digits = digits * 10 + std::uint64_t(text[i] - '0');
    if (i < n && text[i] == sep) {
        for (++i; i < n && isDigit(text[i]); ++i, ++count, ++decimals)
            digits = digits * 10 + std::uint64_t(text[i] - '0');
    }
    while (i < n && text[i] == ' ') ++i;
    // An exponent, more digits than 64 bits hold exactly, or no digit at all (parseValue reads a
    // lone separator as zero; the tool refuses it).
    if (i != n || count == 0 || count > kMaxDigits) return false;
    out = {digits, decimals, negative};

    const double magnitude = digits == 0 ? 0.0 : magnitudeOf(digits, decimals);
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace batch
