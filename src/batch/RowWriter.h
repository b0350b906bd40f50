// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Each row of an output as the first input's header laid it out: its results, its alerts or the
// reasons it could not be computed, and the messages that name its line. One writer for each
// thread that writes rows: it keeps what it has learnt (the alert texts met) to itself.
#pragma once

#include "AlertColumn.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "RowCalculation.h"
#include "TextEncoding.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// Where messages for the user go (standard error): whole lines of UTF-8, without the line end.
class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    virtual void line(std::string_view utf8) = 0;
};

// What every row is written with, fixed by the first input's header.
struct RowLayout {
    CalculationSettings settings;
    std::array<std::size_t, QuantityCount> columns{};
    std::size_t width = 0;        // the header's fields
    std::size_t addedColumns = 0; // the results, the alerts and the error
    Encoding encoding = Encoding::Utf8;
    char delimiter = ';';
};

// "bilans.csv : ligne 3", "lignes 3 à 4": where a message's row stands; name empty for standard
// input.
std::string where(std::string_view name, std::uint64_t line, std::uint64_t lastLine = 0);

// The row stops an input whose encoding was decided on its beginning: the message, or empty when
// every field is UTF-8.
std::string notUtf8Problem(const CsvRecord& record);

class RowWriter {
public:
    RowWriter(const RowLayout& layout, CsvWriter& writer, DiagnosticSink& diagnostics);

    // A record from the reader, tooLong or not. name goes before line numbers in messages.
    void write(const CsvRecord& record, std::string_view name)
    {
        if (record.tooLong)
            writeTooLong(record, name);
        else
            writeRow(record, name);
    }
    // True once a row could not be computed.
    bool rowFailed() const { return m_rowFailed; }
    void clearRowFailed() { m_rowFailed = false; }

private:
    void writeRow(const CsvRecord& record, std::string_view name);
    void writeTooLong(const CsvRecord& record, std::string_view name);
    void writeFailedRow(const std::vector<std::string_view>& fields, const std::string& error);

    RowLayout m_layout;
    CsvWriter& m_writer;
    DiagnosticSink& m_diagnostics;
    AlertColumn m_alertColumn;
    RowOutcome m_outcome;
    std::string m_errors;
    bool m_rowFailed = false;
};

} // namespace batch
