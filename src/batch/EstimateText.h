// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::formatEstimate without its intermediate strings: a file of millions of rows writes eight
// estimates a row. The digits come from the same exact rounding (decimal::roundedUnits); values
// it leaves aside are handed to formatEstimate itself (ResultText::set). Tests compare the two.
#pragma once

#include <cstddef>
#include <cstdint>

namespace batch {

// Room writeEstimateText needs.
inline constexpr std::size_t kEstimateTextRoom = 24;

// Writes what lipid::formatEstimate(value, sep) returns into out and gives its length; 0 (and
// nothing written) for the values it leaves to formatEstimate: non-finite ones and those of 2^53
// and more, which are integers written in full.
std::size_t writeEstimateText(double value, char decimalSeparator, char* out);

// Writes a whole number of hundredths as an estimate is written ("-12,05"; no sign when it is
// zero) and gives its length, at most kEstimateTextRoom.
std::size_t writeHundredthsText(std::uint64_t hundredths, bool negative, char decimalSeparator, char* out);

} // namespace batch
