// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The tool's estimate texts are the window's: the same as lipid::formatEstimate for every value,
// as a row's result holds them.
#include "RowCalculation.h"

#include "Estimators.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// A result is reused row after row: text holds what the value before left, short or written in
// full.
void expectSame(batch::ResultText& text, double v)
{
    for (const char sep : {',', '.'}) {
        text.set(v, sep);
        ASSERT_EQ(text.view(), lipid::formatEstimate(v, sep)) << std::hexfloat << v;
    }
}

TEST(EstimateText, EdgeValues)
{
    batch::ResultText text;
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {0.0,
                           -0.0,
                           0.005,
                           -0.005,
                           0.015,
                           1.005,
                           2.675,
                           1.125,
                           -1.125,
                           -0.002,
                           10.0115,
                           -11.898,
                           123456.785,
                           0x1p52,
                           0x1p52 - 0.5,
                           -0x1p52 + 0.5,
                           0x1p53,
                           1152921504606846976.0,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           -DBL_MIN,
                           std::numeric_limits<double>::denorm_min(),
                           0x1p-10,
                           0x1p-11,
                           0x1p-12,
                           -0x1p-11,
                           inf,
                           -inf,
                           std::nan("")})
        expectSame(text, v);
}

TEST(EstimateText, EveryHalfHundredthAndItsNeighbours)
{
    batch::ResultText text;
    for (int i = -200000; i <= 200000; ++i) {
        const double half = (i + 0.5) / 100.0;
        expectSame(text, half);
        expectSame(text, std::nextafter(half, 0.0));
        expectSame(text, std::nextafter(half, 1e300 * (half < 0 ? -1 : 1)));
    }
}

TEST(EstimateText, RandomValuesOfEveryMagnitude)
{
    batch::ResultText text;
    std::mt19937_64 random(20260101);
    std::uniform_int_distribution<std::uint64_t> bits;
    // Exponents from the subnormals to a little past 2^52, where the integers written in full
    // begin, with every sign and significand.
    std::uniform_int_distribution<std::uint64_t> exponent(0, 1100);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t b = (bits(random) & ~(std::uint64_t(0x7FF) << 52)) | (exponent(random) << 52);
        expectSame(text, std::bit_cast<double>(b));
        // And values in the range estimates take.
        expectSame(text, std::ldexp(double(bits(random) >> 11), -53) * 40.0 - 20.0);
    }
}

} // namespace
