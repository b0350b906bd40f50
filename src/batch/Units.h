// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Units of the input and the NIH equation (Sampson 2020), which is defined in mg/dl.
#pragma once

#include "Quantity.h"

#include <string_view>

#ifdef __FAST_MATH__
#error "unit conversions must not be built with fast-math: a division may become a product"
#endif

namespace batch {

enum class LipidUnit { GramsPerLitre, MilligramsPerDecilitre, MillimolesPerLitre };
enum class ApoUnit { GramsPerLitre, MilligramsPerDecilitre };

// The usual molar factors (cholesterol 386.7 g/mol, triglycerides as triolein 885.7 g/mol), the
// ones the window's help page gives.
inline constexpr double kCholesterolGramsPerLitrePerMillimole = 0.3867;
inline constexpr double kTriglycerideGramsPerLitrePerMillimole = 0.8857;
inline constexpr double kCholesterolMilligramsPerDecilitrePerMillimole = 38.67;
inline constexpr double kTriglycerideMilligramsPerDecilitrePerMillimole = 88.57;

std::string_view unitName(LipidUnit unit); // "g/l", "mg/dl", "mmol/l"

// One lipid's conversion between the three units; only the molar factor differs from one lipid
// to another. A value already in the target unit is returned untouched, so the tool computes
// exactly what the window computes. Inline: a row converts a dozen values, and the calls cost
// more than the one operation each does.
namespace unit_conversion {

inline double toGramsPerLitre(double value, LipidUnit unit, double gramsPerLitrePerMillimole)
{
    switch (unit) {
    case LipidUnit::GramsPerLitre:
        return value;
    case LipidUnit::MilligramsPerDecilitre:
        return value / 100.0;
    case LipidUnit::MillimolesPerLitre:
        return value * gramsPerLitrePerMillimole;
    }
    return value;
}

inline double toMilligramsPerDecilitre(double value, LipidUnit unit, double milligramsPerDecilitrePerMillimole)
{
    switch (unit) {
    case LipidUnit::GramsPerLitre:
        return value * 100.0;
    case LipidUnit::MilligramsPerDecilitre:
        return value;
    case LipidUnit::MillimolesPerLitre:
        return value * milligramsPerDecilitrePerMillimole;
    }
    return value;
}

} // namespace unit_conversion

// A measured value in the input unit, in the unit the window's formulas take (g/l).
inline double cholesterolToGramsPerLitre(double value, LipidUnit unit)
{
    return unit_conversion::toGramsPerLitre(value, unit, kCholesterolGramsPerLitrePerMillimole);
}

inline double triglyceridesToGramsPerLitre(double value, LipidUnit unit)
{
    return unit_conversion::toGramsPerLitre(value, unit, kTriglycerideGramsPerLitrePerMillimole);
}

// The apolipoproteins' two units among the lipids' three.
constexpr LipidUnit asLipidUnit(ApoUnit unit)
{
    return unit == ApoUnit::GramsPerLitre ? LipidUnit::GramsPerLitre : LipidUnit::MilligramsPerDecilitre;
}

// A measured quantity in its column's unit, in g/l (an apolipoprotein's unit is never mmol/l).
inline double toGramsPerLitre(std::size_t quantity, double value, LipidUnit unit)
{
    if (quantity == TG) return triglyceridesToGramsPerLitre(value, unit);
    if (isApolipoprotein(quantity)) return unit == LipidUnit::MilligramsPerDecilitre ? value / 100.0 : value;
    return cholesterolToGramsPerLitre(value, unit);
}

// An LDL-cholesterol estimate in g/l, back in the input unit.
inline double cholesterolFromGramsPerLitre(double gramsPerLitre, LipidUnit unit)
{
    switch (unit) {
    case LipidUnit::GramsPerLitre:
        return gramsPerLitre;
    case LipidUnit::MilligramsPerDecilitre:
        return gramsPerLitre * 100.0;
    case LipidUnit::MillimolesPerLitre:
        return gramsPerLitre / kCholesterolGramsPerLitrePerMillimole;
    }
    return gramsPerLitre;
}

inline double cholesterolToMilligramsPerDecilitre(double value, LipidUnit unit)
{
    return unit_conversion::toMilligramsPerDecilitre(value, unit, kCholesterolMilligramsPerDecilitrePerMillimole);
}

inline double triglyceridesToMilligramsPerDecilitre(double value, LipidUnit unit)
{
    return unit_conversion::toMilligramsPerDecilitre(value, unit, kTriglycerideMilligramsPerDecilitrePerMillimole);
}

inline double cholesterolFromMilligramsPerDecilitre(double mgdl, LipidUnit unit)
{
    switch (unit) {
    case LipidUnit::GramsPerLitre:
        return mgdl / 100.0;
    case LipidUnit::MilligramsPerDecilitre:
        return mgdl;
    case LipidUnit::MillimolesPerLitre:
        return mgdl / kCholesterolMilligramsPerDecilitrePerMillimole;
    }
    return mgdl;
}

// The NIH equation, all in mg/dl:
//   LDL-C = TC/0.948 - HDL-C/0.971 - (TG/8.56 + TG*NonHDL-C/2140 - TG^2/16100) - 9.44
// evaluated in double-extended precision in that order, like the window's formulas.
double nihLdlMilligramsPerDecilitre(double totalCholesterol, double hdlCholesterol, double triglycerides);

// The Martin/Hopkins method, in mg/dl: LDL-C = non-HDL-C - TG/factor, the factor read from its
// table for the panel's triglycerides and non-HDL cholesterol; in double-extended precision.
double martinHopkinsLdlMilligramsPerDecilitre(double nonHdlCholesterol, double triglycerides, double factor);

} // namespace batch
