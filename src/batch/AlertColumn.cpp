// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AlertColumn.h"

#include "CsvWriter.h"

namespace batch {

std::string_view AlertColumn::fieldFor(const RowOutcome& outcome)
{
    static_assert(MartinHopkinsOutOfRange < (1u << kAlertBits), "every alert bit in the index");
    if (outcome.alerts == 0 && outcome.negativeResults == 0) return {};
    std::optional<std::string>& field = m_fields[outcome.alerts | std::size_t(outcome.negativeResults) << kAlertBits];
    if (!field) field = CsvWriter::encode(inEncoding(describeAlerts(outcome, m_settings), m_encoding), m_delimiter);
    return *field;
}

} // namespace batch
