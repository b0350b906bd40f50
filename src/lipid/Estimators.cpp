// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The estimators evaluate in the x87 double-extended format, operation by operation: which
// neighbour a value lying exactly halfway between two hundredths takes depends on it.
#include "Estimators.h"

#include "RoundedDecimal.h"

#include <cmath>
#include <cstdint>
#include <limits>

#ifdef __FAST_MATH__
#error "the estimators must not be built with fast-math: it reorders the evaluation"
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the double-extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::is_iec559);

namespace lipid {

using Extended = long double;

ConvertError::ConvertError(std::string_view text)
    : std::runtime_error("conversion"),
      m_message(std::string("'").append(text).append("' n'est pas une valeur en virgule flottante correcte"))
{
}

LdlEstimates computeEstimates(const LipidInput& in)
{
    // Every line below is one rounded operation; the order is part of the result.
    LdlEstimates out;
    Extended a;
    Extended b;

    a = 0.99L * in.ct;
    a = a * 100.0L;
    a = a + 18.53L;
    b = 0.1L * in.tg;
    b = b * 100.0L;
    a = a - b;
    b = 0.61L * in.apoA1;
    b = b * 100.0L;
    a = a - b;
    out.amoris = static_cast<double>(a / 100.0L);

    out.vldl = static_cast<double>(Extended(in.tg) / 5.0L);
    a = Extended(in.ct) - in.hdl;
    a = a - out.vldl;
    out.friedewald = static_cast<double>(a);

    a = 0.94L * in.ct;
    a = a * 100.0L;
    b = 0.94L * in.hdl;
    b = b * 100.0L;
    a = a - b;
    b = 0.19L * in.tg;
    b = b * 100.0L;
    a = a - b;
    out.hattori = static_cast<double>(a / 100.0L);

    a = 2.58L * in.ct;
    a = a * 0.41L;
    b = 1.14L * in.tg;
    b = b * 0.32L;
    a = a - b;
    b = 1.7L * in.apoB;
    a = a + b;
    a = a - 0.27L;
    out.planella = static_cast<double>(a / 2.58L);

    a = 0.358L * in.ct;
    a = a * 100.0L;
    b = 0.776L * in.apoB;
    b = b * 100.0L;
    a = a + b;
    b = 0.149L * in.tg;
    b = b * 100.0L;
    a = a - b;
    out.wagner = static_cast<double>(a / 100.0L);

    return out;
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exponents and decimal counts beyond this carry any non-zero value out of the extended range
// anyway; stopping there keeps the arithmetic from overflowing on texts such as 1E99999999999.
constexpr std::int64_t kExponentCeiling = 1'000'000'000;

void accumulateSaturated(std::int64_t& acc, int digit)
{
    acc = acc * 10 + digit;
    if (acc > kExponentCeiling) acc = kExponentCeiling;
}

Extended powerOfTen(std::int64_t n)
{
    // Up to 10^27 the powers are exact in 64 bits of significand; build them exactly.
    if (n <= 27) {
        Extended p = 1;
        for (std::int64_t i = 0; i < n; ++i) p *= 10;
        return p;
    }
    return std::pow(Extended(10), Extended(n));
}

} // namespace

double parseValue(std::string_view text, char sep)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto fail = [&] { throw ConvertError(text); };

    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    Extended digits = 0;
    bool mantissa = false;
    std::int64_t decimals = 0;
    for (; i < n && isDigit(text[i]); ++i) {
        digits = digits * 10 + (text[i] - '0');
        mantissa = true;
    }
    if (i < n && text[i] == sep) {
        mantissa = true; // the separator alone reads as zero
        for (++i; i < n && isDigit(text[i]); ++i) {
            digits = digits * 10 + (text[i] - '0');
            if (decimals < kExponentCeiling) ++decimals;
        }
    }
    if (!mantissa) fail();

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !isDigit(text[i])) fail();
        for (; i < n && isDigit(text[i]); ++i) accumulateSaturated(exponent, text[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }

    while (i < n && text[i] == ' ') ++i;
    if (i != n) fail();
    if (std::isinf(digits)) fail();

    Extended value = 0;
    if (digits != 0) {
        const std::int64_t scale = exponent - decimals;
        value = scale < 0 ? digits / powerOfTen(-scale) : digits * powerOfTen(scale);
    }
    if (negative) value = -value;

    const double result = static_cast<double>(value);
    if (std::isinf(result)) fail(); // beyond what a double holds: never a silent infinity
    return result;
}

std::string formatEstimate(double value, char sep)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const decimal::RoundedDecimal rounded = decimal::roundHalfAwayFromZero(value, 2);
    std::string out = rounded.negative ? "-" : "";
    out += rounded.integerDigits;
    out += sep;
    out += rounded.fractionDigits;
    return out;
}

} // namespace lipid
