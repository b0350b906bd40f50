// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::FormatEstimate without its intermediate strings: a file of millions of rows writes eight
// estimates a row. The same integer arithmetic on the same exact binary value, for the values an
// estimate takes; anything else is handed to FormatEstimate itself. Tests compare the two.
#pragma once

#include <string>

namespace calc {

// Replaces text (reusing its storage) with what lipid::FormatEstimate(value, sep) returns.
void AssignEstimateText(std::string& text, double value, char decimalSeparator);

} // namespace calc
