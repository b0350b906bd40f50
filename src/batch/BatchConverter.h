// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The whole conversion of one or more inputs into one output: the input's dialect and encoding
// found from its beginning (or, for a file, from the whole of it), the header matched with the
// units it states, then every row written with its results, its alerts or the reasons it could
// not be computed, one record at a time.
#pragma once

#include "AlertColumn.h"
#include "ByteStreams.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "Header.h"
#include "RowCalculation.h"
#include "TextEncoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

struct ConverterOptions {
    std::optional<char> delimiter;        // found from the header when not given
    std::optional<char> decimalSeparator; // follows the delimiter when not given
    std::optional<Encoding> inputEncoding;
    // Columns whose name states no unit are read in these, g/l when not given; a name that states
    // another unit than the one given is refused.
    std::optional<LipidUnit> lipids;
    std::optional<ApoUnit> apolipoproteins;
};

// Where messages for the user go (standard error): whole lines of UTF-8, without the line end.
class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    virtual void line(std::string_view utf8) = 0;
};

class BatchConverter {
public:
    BatchConverter(const ConverterOptions& options, ByteSink& output, DiagnosticSink& diagnostics);
    ~BatchConverter();

    // One input after the other. name goes before line numbers in messages; empty for standard
    // input. wholeEncoding is the encoding the whole input was found in, when it could be read
    // through first (a file); without it the encoding is decided on the beginning, and a later
    // row that UTF-8 cannot hold stops the input rather than mix two encodings in the output.
    // A problem with this input as a whole is reported and makes the status 2; a failed write to
    // the output throws WriteError.
    void convert(ByteSource& input, std::string_view name, std::optional<Encoding> wholeEncoding = std::nullopt);

    // Hands the last output to the sink. Throws WriteError.
    void finish();

    // 0 when every row was computed (a row missing a measurement its columns allow is computed),
    // 1 when some rows could not be, 2 when an input could not be read as a whole.
    int exitStatus() const;

private:
    struct Dialect {
        char delimiter = ';';
        char decimalSeparator = ',';
        Encoding textEncoding = Encoding::Utf8;
        bool byteOrderMark = false;
        bool encodingFromBeginningOnly = false; // decided UTF-8 on a beginning, not the whole
        ColumnMatch columns;
    };
    class InputFailure;

    void convertInput(ByteSource& input, std::string_view name, std::optional<Encoding> wholeEncoding);
    Dialect findDialect(std::string_view beginning, bool wholeInput, std::optional<Encoding> wholeEncoding) const;
    CalculationSettings settingsFor(const Dialect& dialect) const;
    // The unit --unite or --unite-apo gives a quantity's column, if given.
    std::optional<LipidUnit> givenUnit(std::size_t quantity) const;
    void startOutput(const Dialect& dialect, const std::vector<std::string_view>& header, std::string_view lineEnd,
                     std::string_view name);
    void writeRow(const CsvRecord& record, std::string_view name);
    void writeTooLong(const CsvRecord& record, std::string_view name);
    void writeFailedRow(const std::vector<std::string_view>& fields, const std::string& error);
    std::string where(std::string_view name, std::uint64_t line, std::uint64_t lastLine = 0) const;

    ConverterOptions m_options;
    ByteSink& m_output;
    DiagnosticSink& m_diagnostics;

    // Fixed by the first input; later inputs must be alike.
    bool m_started = false;
    Dialect m_dialect;
    std::vector<std::string> m_header;
    std::array<std::size_t, QuantityCount> m_columns{};
    bool m_checkUtf8 = false;
    CalculationSettings m_settings;
    std::vector<std::string> m_resultColumnNames; // in the output's encoding
    std::unique_ptr<CsvWriter> m_writer;
    std::unique_ptr<AlertColumn> m_alertColumn;

    RowOutcome m_outcome;
    std::string m_errors;
    bool m_rowFailed = false;
    bool m_inputFailed = false;
};

} // namespace batch
