// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "calc/CsvWriter.h"

namespace calc {

namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

} // namespace

CsvWriter::CsvWriter(ByteSink& sink, char delimiter, std::string_view lineEnd)
    : m_sink(sink), m_delimiter(delimiter), m_lineEnd(lineEnd)
{
    m_pending.reserve(kFlushBytes + 4096);
}

CsvWriter::~CsvWriter()
{
    // A failed last write was reported by the caller's own Flush(); a destructor must not throw.
    try {
        Flush();
    } catch (const StreamError&) {
    }
}

void CsvWriter::Field(std::string_view text)
{
    if (!m_firstField) m_pending.push_back(m_delimiter);
    m_firstField = false;
    bool quote = false;
    for (const char c : text) {
        if (c == m_delimiter || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        m_pending.append(text);
        return;
    }
    m_pending.push_back('"');
    for (const char c : text) {
        if (c == '"') m_pending.push_back('"');
        m_pending.push_back(c);
    }
    m_pending.push_back('"');
}

void CsvWriter::EndRecord()
{
    m_pending.append(m_lineEnd);
    m_firstField = true;
    if (m_pending.size() >= kFlushBytes) Flush();
}

void CsvWriter::Flush()
{
    if (m_pending.empty()) return;
    // Cleared even when the write fails, so that the destructor does not try the same bytes again.
    struct Clear {
        std::string& pending;
        ~Clear() { pending.clear(); }
    } clear{m_pending};
    m_sink.Write(m_pending);
}

} // namespace calc
