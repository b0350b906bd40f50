// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Finding the five measured quantities among a header's column names, however a laboratory
// system or a person spelled them.
#pragma once

#include "TextEncoding.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

enum Quantity : std::size_t { kCT, kHDL, kTG, kApoA1, kApoB, kQuantityCount };

// "CT", "HDL", "TG", "Apo A1", "Apo B": how messages name them.
std::string_view QuantityName(std::size_t quantity);

// A column name reduced to what tells it apart: lower case, accents and blanks, hyphens,
// underscores, dots and apostrophes dropped, a trailing unit in brackets ("CT (g/l)") ignored.
std::string ColumnKey(std::string_view name, Encoding encoding);

// The quantity a column name stands for, if any.
std::optional<std::size_t> QuantityOfColumn(std::string_view name, Encoding encoding);

struct ColumnMatch {
    std::array<std::size_t, kQuantityCount> Index{}; // valid when Problem is empty
    std::string Problem;                             // French, UTF-8: the columns missing or given twice
};

ColumnMatch MatchColumns(const std::vector<std::string_view>& header, Encoding encoding);

} // namespace calc
