// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The five measured quantities of a lipid panel, as the tool's columns and messages name them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace batch {

enum Quantity : std::size_t { CT, HDL, TG, ApoA1, ApoB, QuantityCount };

// A set of quantities, one bit each.
using QuantitySet = std::uint8_t;

constexpr QuantitySet bit(std::size_t quantity)
{
    return static_cast<QuantitySet>(1u << quantity);
}

inline constexpr QuantitySet kAllQuantities = (1u << QuantityCount) - 1;

// "CT", "HDL", "TG", "Apo A1", "Apo B": how messages name them.
constexpr std::string_view quantityName(std::size_t quantity)
{
    constexpr std::string_view kNames[] = {"CT", "HDL", "TG", "Apo A1", "Apo B"};
    return kNames[quantity];
}

constexpr bool isApolipoprotein(std::size_t quantity)
{
    return quantity == ApoA1 || quantity == ApoB;
}

} // namespace batch
