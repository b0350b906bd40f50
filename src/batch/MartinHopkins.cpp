// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "MartinHopkins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace batch {

namespace {

// Two published tables. Below 400 mg/dl of triglycerides, the 180 cells of Martin SS et al.,
// JAMA 2013;310(19):2061-2068; from 400 to 799 mg/dl, the extension of Sajja A et al., JAMA Netw
// Open 2021;4(10):e2128817, which takes the place of the original's last row (400-13975).
// Both were copied once, from the copy an NIH group published with its LDL calculation portal:
// repository Mayah-NIH/Portal-LDL-Calculations, file data/data.json, commit
// 7bf4719a090ddc221031eca41d92b850dbc9408e (its TG_low and factor values, row by row). The tests
// compare every cell with a second copy made apart (tests/data/martin-hopkins/).
//
// The papers give each stratum as an integer range (50-56, 100-129). A value converted from g/l
// or mmol/l is rarely an integer, so a stratum here runs from its published lower bound up to,
// not including, the next stratum's: 56.6 mg/dl is in 50-56, since it is below 57.

constexpr std::size_t kNonHdlStrata = 6;
using FactorRow = std::array<double, kNonHdlStrata>;

// Non-HDL cholesterol <100, 100-129, 130-159, 160-189, 190-219, >=220 mg/dl. The first stratum
// takes every value below 100, negative ones (an HDL above the total) included.
constexpr std::array<double, kNonHdlStrata> kNonHdlLowerBounds = {
    -std::numeric_limits<double>::infinity(), 100, 130, 160, 190, 220};

// Martin 2013, 7-49 to 293-399 mg/dl. Its first stratum also takes triglycerides below 7, which
// the table leaves out: the factor of its lowest cells is the nearest there is.
constexpr std::array<double, 29> kOriginalTriglycerideLowerBounds = {7,   50,  57,  62,  67,  72,  76,  80,  84,  88,
                                                                     93,  97,  101, 106, 111, 116, 121, 127, 133, 139,
                                                                     147, 155, 164, 174, 186, 202, 221, 248, 293};
constexpr std::array<FactorRow, kOriginalTriglycerideLowerBounds.size()> kOriginalFactors = {{
    {3.5, 3.4, 3.3, 3.3, 3.2, 3.1}, // 7-49
    {4.0, 3.9, 3.7, 3.6, 3.6, 3.4}, // 50-56
    {4.3, 4.1, 4.0, 3.9, 3.8, 3.6}, // 57-61
    {4.5, 4.3, 4.1, 4.0, 3.9, 3.9}, // 62-66
    {4.7, 4.4, 4.3, 4.2, 4.1, 3.9}, // 67-71
    {4.8, 4.6, 4.4, 4.2, 4.2, 4.1}, // 72-75
    {4.9, 4.6, 4.5, 4.3, 4.3, 4.2}, // 76-79
    {5.0, 4.8, 4.6, 4.4, 4.3, 4.2}, // 80-83
    {5.1, 4.8, 4.6, 4.5, 4.4, 4.3}, // 84-87
    {5.2, 4.9, 4.7, 4.6, 4.4, 4.3}, // 88-92
    {5.3, 5.0, 4.8, 4.7, 4.5, 4.4}, // 93-96
    {5.4, 5.1, 4.8, 4.7, 4.5, 4.3}, // 97-100
    {5.5, 5.2, 5.0, 4.7, 4.6, 4.5}, // 101-105
    {5.6, 5.3, 5.0, 4.8, 4.6, 4.5}, // 106-110
    {5.7, 5.4, 5.1, 4.9, 4.7, 4.5}, // 111-115
    {5.8, 5.5, 5.2, 5.0, 4.8, 4.6}, // 116-120
    {6.0, 5.5, 5.3, 5.0, 4.8, 4.6}, // 121-126
    {6.1, 5.7, 5.3, 5.1, 4.9, 4.7}, // 127-132
    {6.2, 5.8, 5.4, 5.2, 5.0, 4.7}, // 133-138
    {6.3, 5.9, 5.6, 5.3, 5.0, 4.8}, // 139-146
    {6.5, 6.0, 5.7, 5.4, 5.1, 4.8}, // 147-154
    {6.7, 6.2, 5.8, 5.4, 5.2, 4.9}, // 155-163
    {6.8, 6.3, 5.9, 5.5, 5.3, 5.0}, // 164-173
    {7.0, 6.5, 6.0, 5.7, 5.4, 5.1}, // 174-185
    {7.3, 6.7, 6.2, 5.8, 5.5, 5.2}, // 186-201
    {7.6, 6.9, 6.4, 6.0, 5.6, 5.3}, // 202-220
    {8.0, 7.2, 6.6, 6.2, 5.9, 5.4}, // 221-247
    {8.5, 7.6, 7.0, 6.5, 6.1, 5.6}, // 248-292
    {9.5, 8.3, 7.5, 7.0, 6.5, 5.9}, // 293-399
}};

// Sajja 2021: strata of 10 mg/dl, 400-409 to 790-799.
constexpr double kExtendedTableFrom = 400;
constexpr std::array<double, 40> kExtendedTriglycerideLowerBounds = {
    400, 410, 420, 430, 440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 540, 550, 560, 570, 580, 590,
    600, 610, 620, 630, 640, 650, 660, 670, 680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790};
constexpr std::array<FactorRow, kExtendedTriglycerideLowerBounds.size()> kExtendedFactors = {{
    {10.4, 8.7, 7.9, 7.3, 6.7, 6.1},   // 400-409
    {10.7, 8.9, 7.9, 7.3, 6.7, 6.0},   // 410-419
    {10.3, 8.9, 7.9, 7.4, 6.8, 6.0},   // 420-429
    {11.2, 8.9, 8.0, 7.3, 6.8, 6.0},   // 430-439
    {12.0, 9.0, 8.0, 7.5, 6.9, 6.0},   // 440-449
    {11.3, 9.3, 8.2, 7.4, 7.0, 6.0},   // 450-459
    {12.3, 9.2, 8.3, 7.7, 6.9, 6.1},   // 460-469
    {10.6, 9.3, 8.3, 7.6, 7.0, 6.0},   // 470-479
    {11.7, 9.3, 8.4, 7.6, 7.1, 6.1},   // 480-489
    {11.6, 9.6, 8.4, 7.6, 7.2, 6.2},   // 490-499
    {12.1, 9.2, 8.4, 7.5, 7.1, 6.2},   // 500-509
    {12.3, 9.9, 8.5, 7.9, 7.1, 6.3},   // 510-519
    {12.0, 9.8, 8.7, 7.7, 7.1, 6.3},   // 520-529
    {12.0, 9.8, 8.7, 7.8, 7.2, 6.3},   // 530-539
    {11.3, 10.0, 8.8, 7.8, 7.4, 6.3},  // 540-549
    {12.2, 10.2, 8.8, 8.0, 7.4, 6.2},  // 550-559
    {13.8, 10.2, 8.7, 8.1, 7.2, 6.2},  // 560-569
    {15.4, 10.4, 8.9, 8.0, 7.3, 6.2},  // 570-579
    {12.7, 10.5, 9.1, 8.3, 7.3, 6.4},  // 580-589
    {12.5, 10.5, 9.2, 8.3, 7.2, 5.9},  // 590-599
    {13.7, 10.5, 8.9, 8.2, 7.6, 6.3},  // 600-609
    {15.4, 10.5, 9.1, 8.4, 7.5, 6.4},  // 610-619
    {16.4, 11.3, 9.2, 8.5, 7.5, 6.4},  // 620-629
    {14.1, 11.6, 9.4, 8.2, 7.3, 6.2},  // 630-639
    {14.8, 11.0, 9.1, 8.1, 7.5, 6.6},  // 640-649
    {14.2, 11.0, 9.2, 8.3, 7.5, 6.4},  // 650-659
    {15.0, 10.9, 9.2, 8.3, 7.5, 6.5},  // 660-669
    {14.2, 11.0, 9.3, 8.6, 7.6, 6.7},  // 670-679
    {16.7, 11.5, 9.8, 8.3, 7.4, 6.7},  // 680-689
    {15.0, 11.6, 9.8, 8.4, 7.8, 6.5},  // 690-699
    {16.6, 11.5, 9.5, 8.5, 7.8, 6.9},  // 700-709
    {14.5, 10.9, 9.7, 8.5, 7.8, 6.4},  // 710-719
    {16.5, 11.7, 9.5, 8.5, 7.6, 6.6},  // 720-729
    {18.2, 12.2, 9.9, 8.9, 8.2, 6.6},  // 730-739
    {17.5, 11.7, 9.9, 8.5, 7.9, 6.6},  // 740-749
    {17.5, 12.9, 10.2, 8.8, 8.1, 6.4}, // 750-759
    {19.2, 11.4, 9.9, 8.7, 8.3, 6.5},  // 760-769
    {17.3, 13.4, 10.4, 8.6, 8.2, 6.7}, // 770-779
    {23.9, 12.3, 10.4, 9.1, 7.9, 6.7}, // 780-789
    {15.6, 13.0, 10.7, 8.7, 8.0, 6.7}, // 790-799
}};

// From 800 mg/dl no table gives a factor.
constexpr double kNoTableFrom = 800;

static_assert(kOriginalTriglycerideLowerBounds.back() < kExtendedTableFrom);
static_assert(kExtendedTriglycerideLowerBounds.front() == kExtendedTableFrom);
static_assert(kExtendedTriglycerideLowerBounds.back() < kNoTableFrom);

// The stratum holding value: the last one whose lower bound is not above it. A value below the
// first lower bound is in the first stratum.
template <std::size_t N> std::size_t stratumOf(const std::array<double, N>& lowerBounds, double value)
{
    const auto after = std::upper_bound(lowerBounds.begin(), lowerBounds.end(), value);
    return after == lowerBounds.begin() ? 0 : static_cast<std::size_t>(after - lowerBounds.begin()) - 1;
}

} // namespace

double martinHopkinsFactor(double triglyceridesMgdl, double nonHdlMgdl)
{
    // A NaN compares false with every bound, so it would land in some stratum: refuse it first.
    if (std::isnan(triglyceridesMgdl) || std::isnan(nonHdlMgdl) || !(triglyceridesMgdl < kNoTableFrom)) return 0;
    const std::size_t column = stratumOf(kNonHdlLowerBounds, nonHdlMgdl);
    if (triglyceridesMgdl < kExtendedTableFrom)
        return kOriginalFactors[stratumOf(kOriginalTriglycerideLowerBounds, triglyceridesMgdl)][column];
    return kExtendedFactors[stratumOf(kExtendedTriglycerideLowerBounds, triglyceridesMgdl)][column];
}

} // namespace batch
