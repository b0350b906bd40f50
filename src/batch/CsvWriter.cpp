// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "CsvWriter.h"

#include <cstring>

namespace batch {

namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

} // namespace

CsvWriter::CsvWriter(ByteSink& sink, char delimiter, std::string_view lineEnd)
    : m_sink(sink), m_delimiter(delimiter), m_lineEnd(lineEnd), m_buffer(new char[2 * kFlushBytes]),
      m_capacity(2 * kFlushBytes)
{
}

CsvWriter::~CsvWriter()
{
    // A failed last write was reported by the caller's own flush(); a destructor must not throw.
    try {
        flush();
    } catch (const StreamError&) {
    }
}

void CsvWriter::grow(std::size_t bytes)
{
    std::size_t capacity = m_capacity;
    while (m_size + bytes > capacity) capacity *= 2;
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), m_buffer.get(), m_size);
    m_buffer = std::move(grown);
    m_capacity = capacity;
}

void CsvWriter::raw(std::string_view bytes)
{
    char* p = room(bytes.size());
    std::memcpy(p, bytes.data(), bytes.size());
    commit(p + bytes.size());
}

void CsvWriter::field(std::string_view text)
{
    bool quote = false;
    for (const char c : text) {
        if (c == m_delimiter || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    // At most: a delimiter, two quotes and every character doubled.
    char* p = room(3 + 2 * text.size());
    if (!m_firstField) *p++ = m_delimiter;
    m_firstField = false;
    if (!quote) {
        for (const char c : text) *p++ = c; // fields are short: cheaper than a call to memcpy
    } else {
        *p++ = '"';
        for (const char c : text) {
            if (c == '"') *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    commit(p);
}

void CsvWriter::encodedField(std::string_view encoded)
{
    char* p = room(1 + encoded.size());
    if (!m_firstField) *p++ = m_delimiter;
    m_firstField = false;
    if (!encoded.empty()) std::memcpy(p, encoded.data(), encoded.size()); // an empty view may hold no pointer
    commit(p + encoded.size());
}

std::string CsvWriter::encode(std::string_view text, char delimiter)
{
    // field itself, so that there is one rule for quotes; the few texts encoded this way are
    // worth a writer each.
    StringSink sink;
    CsvWriter writer(sink, delimiter, {});
    writer.field(text);
    writer.flush();
    return sink.bytes();
}

void CsvWriter::endRecord()
{
    raw(m_lineEnd);
    m_firstField = true;
    if (m_size >= kFlushBytes) flush();
}

void CsvWriter::flush()
{
    if (m_size == 0) return;
    // Emptied even when the write fails, so that the destructor does not try the same bytes again.
    const std::size_t size = m_size;
    m_size = 0;
    m_sink.write(std::string_view(m_buffer.get(), size));
}

} // namespace batch
