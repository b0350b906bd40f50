// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Units.h"

#ifdef __FAST_MATH__
#error "the NIH equation must not be built with fast-math: it reorders the evaluation"
#endif

namespace batch {

std::string_view unitName(LipidUnit unit)
{
    switch (unit) {
    case LipidUnit::GramsPerLitre:
        return "g/l";
    case LipidUnit::MilligramsPerDecilitre:
        return "mg/dl";
    case LipidUnit::MillimolesPerLitre:
        return "mmol/l";
    }
    // Reached only by a value that is none of the enumerators.
    return "g/l";
}

// With TC 200, HDL-C 50 and TG 150, the bracketed term is about 26.64 and the result about 123.40.
double nihLdlMilligramsPerDecilitre(double totalCholesterol, double hdlCholesterol, double triglycerides)
{
    using Extended = long double;
    const Extended tc = totalCholesterol;
    const Extended hdl = hdlCholesterol;
    const Extended tg = triglycerides;
    const Extended nonHdl = tc - hdl;
    // One operation per statement keeps the order of the roundings visible and fixed; the L suffix
    // keeps the constants from being rounded to double first.
    Extended vldl = tg / 8.56L;
    vldl = vldl + tg * nonHdl / 2140.0L;
    vldl = vldl - tg * tg / 16100.0L;
    Extended ldl = tc / 0.948L;
    ldl = ldl - hdl / 0.971L;
    ldl = ldl - vldl;
    ldl = ldl - 9.44L;
    return static_cast<double>(ldl);
}

double martinHopkinsLdlMilligramsPerDecilitre(double nonHdlCholesterol, double triglycerides, double factor)
{
    using Extended = long double;
    // Converting the first operand makes the division itself extended. factor must not be zero. TG
    // 150 with a factor of 5 takes 30 off the non-HDL cholesterol.
    const Extended vldl = Extended(triglycerides) / factor;
    return static_cast<double>(Extended(nonHdlCholesterol) - vldl);
}

} // namespace batch
