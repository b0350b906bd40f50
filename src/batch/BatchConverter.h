// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The whole conversion of one or more inputs into one output: the input's dialect and encoding
// found from its beginning (or, for a file, from the whole of it), the header matched with the
// units it states, then every row written with its results, its alerts or the reasons it could
// not be computed, one record at a time, or on several threads in runs of records written in the
// input's order (ParallelRows).
#pragma once

#include "ByteStreams.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "Header.h"
#include "RowCalculation.h"
#include "RowWriter.h"
#include "TextEncoding.h"

#include <cstdint>
#include <functional>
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

// How many threads convert the rows, and how much input each is given at a time. One thread reads
// and writes as it goes; more give the same output, the same messages and the same status.
struct Parallelism {
    static constexpr std::size_t kDefaultChunkBytes = 128 * 1024;
    unsigned threads = 1;
    std::size_t chunkBytes = kDefaultChunkBytes; // smaller in tests, so that records are cut often
    // For tests: called on the thread that converts each run of records, with its number, before
    // it does; what it throws goes where an exception of the conversion would.
    std::function<void(std::uint64_t)> beforeEachRun;
};

class BatchConverter {
public:
    BatchConverter(const ConverterOptions& options, ByteSink& output, DiagnosticSink& diagnostics,
                   const Parallelism& parallelism = {});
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
    void convertRows(CsvReader& reader, std::string_view name);
    void convertRowsInParallel(CsvReader& reader, ByteSource& rest, std::string_view name);

    ConverterOptions m_options;
    ByteSink& m_output;
    DiagnosticSink& m_diagnostics;
    Parallelism m_parallelism;

    // Fixed by the first input; later inputs must be alike.
    bool m_started = false;
    Dialect m_dialect;
    std::vector<std::string> m_header;
    bool m_checkUtf8 = false;
    CalculationSettings m_settings;
    std::vector<std::string> m_resultColumnNames; // in the output's encoding
    RowLayout m_layout;
    std::string m_lineEnd;
    std::unique_ptr<CsvWriter> m_writer;
    std::unique_ptr<RowWriter> m_rows; // the rows written by this thread

    bool m_rowFailed = false; // by the rows of other threads
    bool m_inputFailed = false;
};

} // namespace batch
