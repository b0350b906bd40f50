// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The Martin/Hopkins estimate (LDL = non-HDL - TG/factor) takes its factor, the ratio of
// triglycerides to VLDL cholesterol, from a table of cells by triglycerides and non-HDL
// cholesterol.
#pragma once

namespace batch {

// The factor of the cell holding (triglycerides, non-HDL cholesterol), both in mg/dl; 0 when
// triglycerides are 800 mg/dl or more (no table covers them), or when either value is not a
// number — the caller then gives no value.
double martinHopkinsFactor(double triglyceridesMgdl, double nonHdlMgdl);

} // namespace batch
