// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Where the bounds come from (the help page on units gives them with these reasons):
// - total cholesterol: about 0.2 to 0.5 g/l in abetalipoproteinaemia, 10 g/l and more in
//   untreated homozygous familial hypercholesterolaemia, beyond 20 g/l with the lipoprotein X
//   of cholestasis: 0.1 to 30 g/l;
// - triglycerides: a few hundredths of a g/l in abetalipoproteinaemia, above 100 g/l in the
//   chylomicronaemia syndrome: 0.01 to 200 g/l;
// - HDL cholesterol and the apolipoproteins: down to nothing measurable (Tangier disease,
//   abetalipoproteinaemia), at most a few g/l (cholesteryl ester transfer protein deficiency):
//   0 to 10 g/l, which also holds every value the window's own fields can take.
#include "Plausibility.h"

namespace batch {

namespace {

constexpr PlausibleRange kRanges[QuantityCount] = {
    {0.1, 30},   // CT
    {0, 10},     // HDL
    {0.01, 200}, // TG
    {0, 10},     // Apo A1
    {0, 10},     // Apo B
};

} // namespace

bool isPlausible(std::size_t quantity, double gramsPerLitre)
{
    const PlausibleRange r = kRanges[quantity];
    return gramsPerLitre >= r.lowest && gramsPerLitre <= r.highest;
}

std::vector<LipidUnit> likelyUnits(std::size_t quantity, double value, LipidUnit read)
{
    std::vector<LipidUnit> likely;
    for (const LipidUnit u :
         {LipidUnit::GramsPerLitre, LipidUnit::MilligramsPerDecilitre, LipidUnit::MillimolesPerLitre}) {
        if (u == read || (isApolipoprotein(quantity) && u == LipidUnit::MillimolesPerLitre)) continue;
        if (isPlausible(quantity, toGramsPerLitre(quantity, value, u))) likely.push_back(u);
    }
    return likely;
}

} // namespace batch
