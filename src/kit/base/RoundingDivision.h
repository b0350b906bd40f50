// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// a·b/c rounded to the nearest integer, halves away from zero: the scaling rule of the gradient
// bands and anything else that divides sizes or colours.
#pragma once

namespace kit {

// Throws std::domain_error when c is 0 and std::overflow_error when the result leaves int.
int roundedMulDiv(int a, int b, int c);

} // namespace kit
