// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Writes records the way CsvReader reads them back: a field is quoted only when it holds the
// delimiter, a quote or a line break. Output is gathered and handed to the sink in large blocks.
#pragma once

#include "ByteStreams.h"

#include <memory>
#include <string>
#include <string_view>

namespace batch {

class CsvWriter {
public:
    CsvWriter(ByteSink& sink, char delimiter, std::string_view lineEnd);
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void field(std::string_view text);
    // A field already laid out as field lays it out (by encode): a text written on many rows is
    // quoted once.
    void encodedField(std::string_view encoded);
    // What field(text) writes, without the delimiter before it.
    static std::string encode(std::string_view text, char delimiter);
    // A field that can hold neither the delimiter, a quote nor a line break (a number).
    void plainField(std::string_view text)
    {
        char* p = room(text.size() + 1);
        if (!m_firstField) *p++ = m_delimiter;
        m_firstField = false;
        for (const char c : text) *p++ = c;
        commit(p);
    }
    void endRecord();
    // Bytes written as they are, outside any record (a byte order mark).
    void raw(std::string_view bytes);
    void flush();

private:
    // Where the next bytes go; commit() says how many were written.
    char* room(std::size_t bytes)
    {
        if (m_size + bytes > m_capacity) grow(bytes);
        return m_buffer.get() + m_size;
    }
    void grow(std::size_t bytes);
    void commit(char* end) { m_size = std::size_t(end - m_buffer.get()); }

    ByteSink& m_sink;
    char m_delimiter;
    std::string m_lineEnd;
    // A plain buffer: filling a std::string would clear every byte before it is written.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    bool m_firstField = true;
};

} // namespace batch
