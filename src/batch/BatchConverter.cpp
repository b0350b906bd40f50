// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BatchConverter.h"

#include "CsvReader.h"
#include "FrenchText.h"
#include "Header.h"
#include "ParallelRows.h"
#include "RecordSplitter.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace batch {

namespace {

// Enough to hold a header and the first rows, whatever decides the encoding; more is read when
// the header line is longer.
constexpr std::size_t kBeginningBytes = 64 * 1024;

// The header is read whole, however wide: a laboratory export may have thousands of columns.
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

constexpr char kDelimiters[] = {';', ',', '\t'};

std::string delimiterName(char d)
{
    if (d == '\t') return "tabulation";
    return std::string("« ") + d + " »";
}

struct HeaderReading {
    bool complete = false; // false when the beginning ends inside the header and more is to come
    ColumnMatch columns;
};

// The header record of the beginning, read with the delimiter, and its columns.
HeaderReading readHeader(std::string_view beginning, char delimiter, bool wholeInput, Encoding encoding)
{
    MemorySource source(beginning);
    CsvReader reader(source, delimiter);
    CsvRecord header;
    HeaderReading reading;
    if (!reader.next(header, kUnlimited)) return {wholeInput, {}};
    reading.complete = wholeInput || !header.terminator.empty();
    if (reading.complete) reading.columns = matchColumns(header.fields, encoding);
    return reading;
}

// The results a missing quantity leaves out: "Amoris", or "Planella et Wagner".
std::string resultsNeeding(std::size_t quantity)
{
    std::vector<std::string> names;
    for (std::size_t r = 0; r < ResultCount; ++r)
        if (quantitiesNeeded(r) & bit(quantity)) names.emplace_back(resultName(r));
    return frenchList(names) + (names.size() == 1 ? " non calculé" : " non calculés");
}

// What begins a message about an input as a whole: "qorvane-calc : bilans.csv : ".
std::string inputPrefix(std::string_view name)
{
    return "qorvane-calc : " + (name.empty() ? std::string() : std::string(name) + " : ");
}

// The option that gives the unit of a quantity's column.
std::string unitOption(std::size_t quantity)
{
    return isApolipoprotein(quantity) ? "--unite-apo" : "--unite";
}

} // namespace

// A problem with an input as a whole; the message is French, UTF-8.
class BatchConverter::InputFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

BatchConverter::BatchConverter(const ConverterOptions& options, ByteSink& output, DiagnosticSink& diagnostics,
                               const Parallelism& parallelism)
    : m_options(options), m_output(output), m_diagnostics(diagnostics), m_parallelism(parallelism)
{
}

BatchConverter::~BatchConverter() = default;

int BatchConverter::exitStatus() const
{
    if (m_inputFailed) return 2;
    return m_rowFailed || (m_rows && m_rows->rowFailed()) ? 1 : 0;
}

void BatchConverter::finish()
{
    if (m_writer) m_writer->flush();
}

void BatchConverter::convert(ByteSource& input, std::string_view name, std::optional<Encoding> wholeEncoding)
{
    try {
        convertInput(input, name, wholeEncoding);
    } catch (const WriteError&) {
        throw;
    } catch (const InputFailure& failure) {
        m_inputFailed = true;
        m_diagnostics.line(inputPrefix(name) + failure.what());
    } catch (const StreamError& error) {
        m_inputFailed = true;
        m_diagnostics.line("qorvane-calc : " + (name.empty() ? std::string("entrée standard") : std::string(name)) +
                           " : " + error.what());
    }
}

BatchConverter::Dialect BatchConverter::findDialect(std::string_view beginning, bool wholeInput,
                                                    std::optional<Encoding> wholeEncoding) const
{
    Dialect d;
    if (beginning.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        d.byteOrderMark = true;
        beginning.remove_prefix(kUtf8Bom.size());
    }
    if (m_options.inputEncoding) {
        d.textEncoding = *m_options.inputEncoding;
    } else if (d.byteOrderMark) {
        d.textEncoding = Encoding::Utf8;
    } else if (wholeEncoding) {
        d.textEncoding = *wholeEncoding;
    } else {
        d.textEncoding = detectEncoding(beginning, wholeInput);
        d.encodingFromBeginningOnly = !wholeInput && d.textEncoding == Encoding::Utf8;
    }

    if (beginning.empty()) throw InputFailure("entrée vide : il manque la ligne d'en-tête");
    // The delimiter that finds the most quantities in the header; the first of the three on a tie.
    std::optional<char> best;
    for (const char candidate : kDelimiters) {
        if (m_options.delimiter && *m_options.delimiter != candidate) continue;
        HeaderReading header = readHeader(beginning, candidate, true, d.textEncoding);
        if (!best || header.columns.found > d.columns.found) {
            best = candidate;
            d.columns = std::move(header.columns);
        }
    }
    if (d.columns.found == 0 && !d.columns.problem.empty()) {
        const std::string where = m_options.delimiter ? " (séparateur " + delimiterName(*m_options.delimiter) + ")"
                                                      : " (ni avec « ; », ni avec « , », ni avec une tabulation)";
        throw InputFailure(d.columns.problem + where);
    }
    if (!d.columns.problem.empty()) throw InputFailure(d.columns.problem);
    d.delimiter = *best;
    d.decimalSeparator = m_options.decimalSeparator ? *m_options.decimalSeparator : (d.delimiter == ',' ? '.' : ',');
    if (d.decimalSeparator == d.delimiter)
        throw InputFailure("le séparateur des champs et celui des décimales sont le même caractère " +
                           delimiterName(d.delimiter));
    return d;
}

std::optional<LipidUnit> BatchConverter::givenUnit(std::size_t quantity) const
{
    if (!isApolipoprotein(quantity)) return m_options.lipids;
    if (m_options.apolipoproteins) return asLipidUnit(*m_options.apolipoproteins);
    return std::nullopt;
}

CalculationSettings BatchConverter::settingsFor(const Dialect& dialect) const
{
    // A header that states the unit of some lipid columns and not of others leaves those to a
    // guess: g/l beside "CT (mmol/l)" would give plausible values and wrong results.
    for (const bool apolipoproteins : {false, true}) {
        const bool given = givenUnit(apolipoproteins ? ApoB : CT).has_value();
        std::optional<std::size_t> stated;
        std::optional<std::size_t> unstated;
        for (std::size_t q = 0; q < QuantityCount; ++q) {
            if (isApolipoprotein(q) != apolipoproteins || !dialect.columns.has(q)) continue;
            (dialect.columns.units[q].what == StatedUnit::Kind::Known ? stated : unstated) = q;
        }
        if (!given && stated && unstated)
            throw InputFailure("unité absente de l'en-tête pour " + std::string(quantityName(*unstated)) +
                               ", alors que " + std::string(quantityName(*stated)) + " est en " +
                               std::string(unitName(dialect.columns.units[*stated].unit)) +
                               " : écrivez-la dans l'en-tête, ou donnez " + unitOption(*unstated));
    }

    CalculationSettings s;
    s.decimalSeparator = dialect.decimalSeparator;
    s.columns = 0;
    for (std::size_t q = 0; q < QuantityCount; ++q) {
        if (!dialect.columns.has(q)) continue;
        s.columns |= bit(q);
        const std::optional<LipidUnit> given = givenUnit(q);
        const StatedUnit& stated = dialect.columns.units[q];
        if (stated.what == StatedUnit::Kind::Known) {
            if (given && *given != stated.unit)
                throw InputFailure(std::string(quantityName(q)) + " en " + std::string(unitName(stated.unit)) +
                                   " selon l'en-tête, en " + std::string(unitName(*given)) + " selon " + unitOption(q));
            s.units[q] = stated.unit;
        } else {
            s.units[q] = given.value_or(LipidUnit::GramsPerLitre);
        }
    }
    return s;
}

void BatchConverter::startOutput(const Dialect& dialect, const std::vector<std::string_view>& header,
                                 std::string_view lineEnd, std::string_view name)
{
    m_settings = settingsFor(dialect);
    m_started = true;
    m_dialect = dialect;
    m_header.assign(header.begin(), header.end());
    m_resultColumnNames.clear();
    for (const std::string& n : resultColumnNames(m_settings))
        m_resultColumnNames.push_back(inEncoding(n, dialect.textEncoding));
    m_layout.settings = m_settings;
    m_layout.columns = dialect.columns.index;
    m_layout.width = m_header.size();
    m_layout.addedColumns = m_resultColumnNames.size();
    m_layout.encoding = dialect.textEncoding;
    m_layout.delimiter = dialect.delimiter;
    m_lineEnd = lineEnd.empty() ? "\n" : lineEnd;
    m_writer = std::make_unique<CsvWriter>(m_output, dialect.delimiter, m_lineEnd);
    m_rows = std::make_unique<RowWriter>(m_layout, *m_writer, m_diagnostics);

    // Said once: a panel without apolipoproteins is the usual case, not an error.
    const std::string prefix = inputPrefix(name);
    for (std::size_t q = 0; q < QuantityCount; ++q)
        if (!dialect.columns.has(q))
            m_diagnostics.line(prefix + std::string(quantityName(q)) + " absente : " + resultsNeeding(q));

    if (dialect.byteOrderMark) m_writer->raw(kUtf8Bom);
    for (const std::string_view f : header) m_writer->field(f);
    for (const std::string& n : m_resultColumnNames) m_writer->field(n);
    m_writer->endRecord();
}

void BatchConverter::convertInput(ByteSource& input, std::string_view name, std::optional<Encoding> wholeEncoding)
{
    // The beginning decides the dialect and the encoding, then is read again with the rest. It
    // holds at least the whole header line.
    std::string beginning;
    bool whole = false;
    const auto readMore = [&](std::size_t bytes) {
        std::size_t filled = beginning.size();
        beginning.resize(filled + bytes);
        while (filled < beginning.size()) {
            const std::size_t n = input.read(beginning.data() + filled, beginning.size() - filled);
            if (n == 0) {
                whole = true;
                break;
            }
            filled += n;
        }
        beginning.resize(filled);
    };
    readMore(kBeginningBytes);
    for (;;) {
        const std::string_view text = std::string_view(beginning).substr(
            beginning.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0 ? kUtf8Bom.size() : 0);
        // Complete for one delimiter is enough: a quote that another one sees open would otherwise
        // have the whole input read into memory.
        bool complete = false;
        for (const char candidate : kDelimiters)
            if (!m_options.delimiter || *m_options.delimiter == candidate)
                complete = complete || readHeader(text, candidate, whole, Encoding::Utf8).complete;
        if (complete) break;
        readMore(beginning.size());
    }
    const Dialect dialect = findDialect(beginning, whole, wholeEncoding);
    std::string_view replayed = beginning;
    if (dialect.byteOrderMark) replayed.remove_prefix(kUtf8Bom.size());

    ReplaySource source(replayed, input);
    CsvReader reader(source, dialect.delimiter);
    CsvRecord record;
    reader.next(record, kUnlimited); // the header findDialect has read already

    if (!m_started) {
        startOutput(dialect, record.fields, record.terminator, name);
    } else {
        const bool sameHeader =
            std::equal(m_header.begin(), m_header.end(), record.fields.begin(), record.fields.end());
        if (!sameHeader || dialect.delimiter != m_dialect.delimiter ||
            dialect.decimalSeparator != m_dialect.decimalSeparator || dialect.textEncoding != m_dialect.textEncoding)
            throw InputFailure("en-tête, séparateurs ou encodage différents de ceux de la première entrée");
    }
    m_checkUtf8 = dialect.encodingFromBeginningOnly;
    if (m_parallelism.threads > 1)
        convertRowsInParallel(reader, source, name);
    else
        convertRows(reader, name);
}

void BatchConverter::convertRows(CsvReader& reader, std::string_view name)
{
    CsvRecord record;
    while (reader.next(record)) {
        if (m_checkUtf8 && !record.tooLong)
            if (std::string problem = notUtf8Problem(record); !problem.empty()) throw InputFailure(problem);
        m_rows->write(record, name);
    }
}

void BatchConverter::convertRowsInParallel(CsvReader& reader, ByteSource& rest, std::string_view name)
{
    // The rows go to the output after what this thread has written already, the header first.
    m_writer->flush();
    RecordSplitter splitter(rest, m_dialect.delimiter, reader.unconsumed(), reader.line(), reader.sourceEnded());
    const RowSettings settings{m_layout, m_lineEnd, m_checkUtf8, name, m_parallelism.beforeEachRun};
    const RowsEnd end = batch::convertRowsInParallel(splitter, settings, m_output, m_diagnostics, m_rowFailed,
                                                     m_parallelism.threads, m_parallelism.chunkBytes);
    if (end.kind == RowsEnd::Kind::NotUtf8) throw InputFailure(end.message);
    if (end.kind == RowsEnd::Kind::ReadFailed) throw StreamError(end.message);
}

} // namespace batch
