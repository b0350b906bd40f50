// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Why the short way gives ParseValue's result bit for bit. It takes only blanks, a sign, at most
// 19 digits with the separator among them, and blanks: ParseValue's grammar without its
// exponent, checked in ParseValue's order. ParseValue sums the digits in double-extended, d =
// d * 10 + digit; every partial sum is an integer below 10^19 < 2^64, which a 64-bit
// significand holds exactly, so each step is exact and the sum is the integer gathered here in
// 64 bits, converted exactly. ParseValue's power of ten for k <= 19 decimals is built by exact
// products too and equals the table's 1E<k>L. What follows is the same one division (or, with
// no decimals, a product by one), the same sign change and the same rounding to double. Every
// other text, and every error, is ParseValue's own.
#include "FieldValue.h"

#include "Estimators.h"

#include <array>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the double-extended format");

namespace calc {

namespace {

using Extended = long double;

constexpr int kMaxDigits = 19;

constexpr std::array<Extended, kMaxDigits + 1> kPowersOfTen = {
    1E0L,  1E1L,  1E2L,  1E3L,  1E4L,  1E5L,  1E6L,  1E7L,  1E8L,  1E9L,
    1E10L, 1E11L, 1E12L, 1E13L, 1E14L, 1E15L, 1E16L, 1E17L, 1E18L, 1E19L,
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double ReadFieldValue(std::string_view text, char sep)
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
    bool mantissa = false;
    for (; i < n && IsDigit(text[i]); ++i, ++count) digits = digits * 10 + std::uint64_t(text[i] - '0');
    mantissa = count > 0;
    if (i < n && text[i] == sep) {
        mantissa = true;
        for (++i; i < n && IsDigit(text[i]); ++i, ++count, ++decimals)
            digits = digits * 10 + std::uint64_t(text[i] - '0');
    }
    while (i < n && text[i] == ' ') ++i;
    // An exponent, more digits than 64 bits hold exactly, or no number: ParseValue decides.
    if (i != n || !mantissa || count > kMaxDigits) return lipid::ParseValue(text, sep);

    Extended value = 0;
    if (digits != 0) value = decimals > 0 ? Extended(digits) / kPowersOfTen[decimals] : Extended(digits);
    if (negative) value = -value;
    return static_cast<double>(value);
}

} // namespace calc
