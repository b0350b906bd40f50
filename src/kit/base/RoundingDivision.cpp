// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RoundingDivision.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kit {

int roundedMulDiv(int a, int b, int c)
{
    if (c == 0) throw std::domain_error("MulDiv: division by zero");
    const std::int64_t product = std::int64_t{a} * b;
    const bool negative = (product < 0) != (c < 0);
    // Magnitudes fit: |a·b| ≤ 2^62 and the remainder stays below |c| ≤ 2^31, so 2·remainder cannot overflow.
    const std::uint64_t num = product < 0 ? std::uint64_t(-(product + 1)) + 1 : std::uint64_t(product);
    const std::uint64_t den = c < 0 ? std::uint64_t(-std::int64_t{c}) : std::uint64_t(c);
    std::uint64_t quotient = num / den;
    if (2 * (num % den) >= den) ++quotient;
    const std::uint64_t limit =
        negative ? std::uint64_t(std::numeric_limits<int>::max()) + 1 : std::uint64_t(std::numeric_limits<int>::max());
    if (quotient > limit) throw std::overflow_error("MulDiv: result out of range");
    return negative ? int(-std::int64_t(quotient)) : int(quotient);
}

} // namespace kit
