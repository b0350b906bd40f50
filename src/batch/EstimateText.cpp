// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EstimateText.h"

#include "RoundedDecimal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace batch {

namespace {

// "00" to "99": two digits at a time halve the divisions, which wait on one another.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* writePair(char* p, unsigned pair)
{
    std::memcpy(p, &kDigitPairs[2 * pair], 2);
    return p + 2;
}

// Decimal digits of n, at least one.
int digitCount(std::uint64_t n)
{
    int count = 1;
    for (; n >= 10; n /= 10) ++count;
    return count;
}

// n in decimal, from the left, the digits' count known first.
char* writeInteger(char* p, std::uint64_t n)
{
    char* const end = p + digitCount(n);
    char* q = end;
    for (; n >= 100; n /= 100) writePair(q -= 2, static_cast<unsigned>(n % 100));
    if (n >= 10) {
        writePair(q - 2, static_cast<unsigned>(n));
    } else {
        q[-1] = static_cast<char>('0' + n);
    }
    return end;
}

} // namespace

std::size_t writeEstimateText(double value, char sep, char* out)
{
    if (!std::isfinite(value)) return 0;
    // Hundredths, halves away from zero, by the exact rounding formatEstimate itself uses.
    const std::optional<std::uint64_t> rounded = decimal::roundedUnits(value, 2);
    if (!rounded) return 0; // an integer of 2^53 or more: rare, and written in full
    return writeHundredthsText(*rounded, std::signbit(value), sep, out);
}

std::size_t writeHundredthsText(std::uint64_t units, bool negative, char sep, char* out)
{
    // Written in place: a text built elsewhere and copied cost a call to memcpy for a few
    // bytes, eight times a row.
    char* p = out;
    if (negative && units != 0) *p++ = '-';
    p = writeInteger(p, units / 100);
    *p++ = sep;
    p = writePair(p, static_cast<unsigned>(units % 100));
    return static_cast<std::size_t>(p - out);
}

} // namespace batch
