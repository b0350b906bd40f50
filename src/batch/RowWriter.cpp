// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RowWriter.h"

#include "FrenchText.h"

namespace batch {

namespace {

bool allEmpty(const std::vector<std::string_view>& fields)
{
    for (const std::string_view f : fields)
        if (!f.empty()) return false;
    return true;
}

} // namespace

std::string where(std::string_view name, std::uint64_t line, std::uint64_t lastLine)
{
    std::string out;
    if (!name.empty()) out = std::string(name) + " : ";
    if (lastLine > line) return out + "lignes " + std::to_string(line) + " à " + std::to_string(lastLine);
    return out + "ligne " + std::to_string(line);
}

std::string notUtf8Problem(const CsvRecord& record)
{
    for (const std::string_view f : record.fields)
        if (!isValidUtf8(f))
            return where({}, record.line) +
                   " : octets qui ne sont pas de l'UTF-8, alors que le début de l'entrée en était ; "
                   "relancez avec --encodage windows-1252 (ou sur un fichier plutôt qu'un tube)";
    return {};
}

RowWriter::RowWriter(const RowLayout& layout, CsvWriter& writer, DiagnosticSink& diagnostics)
    : m_layout(layout), m_writer(writer), m_diagnostics(diagnostics),
      m_alertColumn(layout.settings, layout.encoding, layout.delimiter)
{
}

void RowWriter::writeFailedRow(const std::vector<std::string_view>& fields, const std::string& error)
{
    CsvWriter& w = m_writer;
    const std::size_t width = m_layout.width;
    m_rowFailed = true;
    for (std::size_t i = 0; i < width; ++i) w.field(i < fields.size() ? fields[i] : std::string_view());
    for (std::size_t r = 0; r < ResultCount + 1; ++r) w.plainField({});
    w.field(error);
    // Fields beyond the header's are kept, after the added columns so that those stay in place.
    for (std::size_t i = width; i < fields.size(); ++i) w.field(fields[i]);
    w.endRecord();
}

void RowWriter::writeTooLong(const CsvRecord& record, std::string_view name)
{
    // Its text is not held, so it cannot be copied: the row stands empty in its place, with its
    // lines, for the reader to find it in the input.
    const std::string problem = std::string(record.unterminatedQuote ? "guillemet jamais fermé : " : "") +
                                "enregistrement de plus de 1 Mio, non recopié";
    m_diagnostics.line(where(name, record.line, record.lastLine) + " : " + problem);
    writeFailedRow({}, inEncoding(where({}, record.line, record.lastLine) + " : " + problem, m_layout.encoding));
}

void RowWriter::writeRow(const CsvRecord& record, std::string_view name)
{
    const std::vector<std::string_view>& fields = record.fields;
    const std::size_t width = m_layout.width;
    CsvWriter& w = m_writer;

    // A line with nothing in it is kept as an empty row, neither computed nor an error.
    if (allEmpty(fields) && !record.unterminatedQuote) {
        for (std::size_t i = 0; i < width + m_layout.addedColumns; ++i) w.plainField({});
        w.endRecord();
        return;
    }

    // A row that does not line up with the header may hold its values in the wrong columns:
    // it is never computed.
    std::string rowProblem;
    if (record.unterminatedQuote) {
        rowProblem = "guillemet jamais fermé";
    } else if (fields.size() != width) {
        rowProblem = countOf(fields.size(), "champ", "champs") + " au lieu de " + std::to_string(width);
    }
    if (!rowProblem.empty()) {
        m_diagnostics.line(where(name, record.line) + " : " + rowProblem);
        writeFailedRow(fields, inEncoding(rowProblem, m_layout.encoding));
        return;
    }

    std::array<std::string_view, QuantityCount> texts;
    for (std::size_t q = 0; q < QuantityCount; ++q)
        texts[q] = m_layout.columns[q] < fields.size() ? fields[m_layout.columns[q]] : std::string_view();
    calculateRow(texts, m_layout.settings, m_outcome);

    if (!m_outcome.computed) {
        const Encoding enc = m_layout.encoding;
        m_errors.clear();
        for (const FieldProblem& p : m_outcome.problems) {
            m_diagnostics.line(where(name, record.line) + ", " +
                               describeProblem(p, forTerminal(p.text, enc), Encoding::Utf8));
            if (!m_errors.empty()) m_errors += " / ";
            m_errors += describeProblem(p, p.text, enc);
        }
        writeFailedRow(fields, m_errors);
        return;
    }

    for (const std::string_view f : fields) w.field(f);
    // The decimal separator is never the delimiter: results need no quotes.
    for (const ResultText& r : m_outcome.results) w.plainField(r.view());
    w.encodedField(m_alertColumn.fieldFor(m_outcome));
    w.plainField({});
    w.endRecord();
}

} // namespace batch
