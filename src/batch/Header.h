// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Finding the five measured quantities among a header's column names, however a laboratory
// system or a person spelled them, with the unit a name states ("CT (mg/dl)", "TC [mmol/L]",
// "HDL g/L").
#pragma once

#include "Quantity.h"
#include "TextEncoding.h"
#include "Units.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// A column name reduced to what tells it apart: lower case, accents and blanks, hyphens,
// underscores, dots and apostrophes dropped, a unit in brackets ("CT (g/l)") or after a blank
// or an underscore ("CT g/l") ignored.
std::string columnKey(std::string_view name, Encoding encoding);

// The quantity a column name stands for, if any.
std::optional<std::size_t> quantityOfColumn(std::string_view name, Encoding encoding);

// The unit a column name states, in brackets or as its last word. A text in brackets without a
// "/" or a "%" is no unit ("CT (sérum)"); one with it that is not a unit the tool reads is
// refused rather than ignored. A last word outside brackets is a unit only when the tool reads it.
struct StatedUnit {
    enum class Kind { None, Known, Unknown };
    Kind what = Kind::None;
    LipidUnit unit = LipidUnit::GramsPerLitre; // when Known
    std::string text;                          // as written, UTF-8, when Known or Unknown
};

StatedUnit unitOfColumn(std::string_view name, Encoding encoding);

struct ColumnMatch {
    static constexpr std::size_t kAbsent = std::numeric_limits<std::size_t>::max();
    std::array<std::size_t, QuantityCount> index{kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
    std::array<StatedUnit, QuantityCount> units; // of the columns found
    std::size_t found = 0;                       // quantities found once
    // French, UTF-8: CT missing, a quantity given twice, a unit not read. Empty when the header
    // can be used; the other quantities may be missing (their estimates are then not computed).
    std::string problem;

    bool has(std::size_t quantity) const { return index[quantity] != kAbsent; }
};

ColumnMatch matchColumns(const std::vector<std::string_view>& header, Encoding encoding);

} // namespace batch
