// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The whole conversion of one or more inputs into one output: the input's dialect and encoding
// found from its beginning, the header matched, then every row written with its results, its
// alerts or the reasons it could not be computed, one record at a time.
#pragma once

#include "AlertColumn.h"
#include "ByteStreams.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "RowCalculation.h"
#include "TextEncoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct ConverterOptions {
    std::optional<char> Delimiter;        // found from the header when not given
    std::optional<char> DecimalSeparator; // follows the delimiter when not given
    std::optional<Encoding> InputEncoding;
    LipidUnit Lipids = LipidUnit::GramsPerLitre;
    ApoUnit Apolipoproteins = ApoUnit::GramsPerLitre;
};

// Where messages for the user go (standard error): whole lines of UTF-8, without the line end.
class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    virtual void Line(std::string_view utf8) = 0;
};

class BatchConverter {
public:
    BatchConverter(const ConverterOptions& options, ByteSink& output, DiagnosticSink& diagnostics);
    ~BatchConverter();

    // One input after the other. name goes before line numbers in messages; empty for standard
    // input. A problem with this input as a whole is reported and makes the status 2; a failed
    // write to the output throws WriteError.
    void Convert(ByteSource& input, std::string_view name);

    // Hands the last output to the sink. Throws WriteError.
    void Finish();

    // 0 when every row was computed, 1 when some rows could not be, 2 when an input could not be
    // read as a whole.
    int ExitStatus() const;

    std::uint64_t RowsComputed() const { return m_rowsComputed; }
    std::uint64_t RowsFailed() const { return m_rowsFailed; }

private:
    struct Dialect {
        char Delimiter = ';';
        char DecimalSeparator = ',';
        Encoding TextEncoding = Encoding::Utf8;
        bool ByteOrderMark = false;
    };
    class InputFailure;

    void ConvertInput(ByteSource& input, std::string_view name);
    Dialect FindDialect(std::string_view beginning, bool wholeInput) const;
    void StartOutput(const Dialect& dialect, const std::vector<std::string_view>& header, std::string_view lineEnd);
    void WriteRow(const CsvRecord& record, std::string_view name);
    std::string Where(std::string_view name, std::uint64_t line) const;

    ConverterOptions m_options;
    ByteSink& m_output;
    DiagnosticSink& m_diagnostics;

    // Fixed by the first input; later inputs must be alike.
    bool m_started = false;
    Dialect m_dialect;
    std::vector<std::string> m_header;
    std::array<std::size_t, kQuantityCount> m_columns{};
    CalculationSettings m_settings;
    std::vector<std::string> m_resultColumnNames; // in the output's encoding
    std::unique_ptr<CsvWriter> m_writer;
    std::unique_ptr<AlertColumn> m_alertColumn;

    RowOutcome m_outcome;
    std::string m_alerts;
    std::string m_errors;
    std::uint64_t m_rowsComputed = 0;
    std::uint64_t m_rowsFailed = 0;
    bool m_inputFailed = false;
};

} // namespace calc
