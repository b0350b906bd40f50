// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The alerts column of computed rows as the writer lays it out. Each text is described, put in
// the output's encoding and quoted the first time its combination of alerts is met: a file of
// millions of rows meets a few hundred combinations at most, and doing it on every row cost a
// quarter of the tool's time.
#pragma once

#include "RowCalculation.h"
#include "TextEncoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

class AlertColumn {
public:
    AlertColumn(const CalculationSettings& settings, Encoding encoding, char delimiter)
        : m_settings(settings), m_encoding(encoding), m_delimiter(delimiter)
    {
    }

    // The field for CsvWriter::encodedField, empty when the row has no alert; valid until this
    // object goes.
    std::string_view fieldFor(const RowOutcome& outcome);

private:
    // Every combination of the alert bits and the negative-result bits.
    static constexpr std::size_t kCombinations = std::size_t(1) << (kAlertBits + ResultCount);

    CalculationSettings m_settings;
    Encoding m_encoding;
    char m_delimiter;
    std::vector<std::optional<std::string>> m_fields = std::vector<std::optional<std::string>>(kCombinations);
};

} // namespace batch
