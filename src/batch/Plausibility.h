// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The values no patient can have. A value read in the wrong unit (mg/dl taken for g/l, the most
// common slip of an export) lands a hundred times too high or too low: it must make its row an
// error, never a result. The bounds are wide, several times beyond the extremes published for
// the rare disorders that reach them, so that a real patient's value is never refused.
#pragma once

#include "Quantity.h"
#include "Units.h"

#include <vector>

namespace batch {

struct PlausibleRange {
    double lowest;  // g/l, included
    double highest; // g/l, included
};

// A measured value, already in g/l.
bool isPlausible(std::size_t quantity, double gramsPerLitre);

// The units other than the one it was read in that would make the value plausible, in the order
// g/l, mg/dl, mmol/l (the apolipoproteins are never in mmol/l).
std::vector<LipidUnit> likelyUnits(std::size_t quantity, double value, LipidUnit read);

} // namespace batch
