// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A record is parsed only once it lies whole in the buffer: when the buffer ends first, the
// unread tail moves to the front, more is read and the record is parsed again from its start.
// Records are short, so the rare second parse costs nothing, and the inner loops never have to
// stop in the middle of a field.
#include "CsvReader.h"

#include <cstring>

namespace calc {

namespace {

constexpr std::size_t kInitialBuffer = 64 * 1024;

} // namespace

CsvReader::CsvReader(ByteSource& source, char delimiter)
    : m_source(source), m_delimiter(delimiter), m_buffer(kInitialBuffer)
{
}

bool CsvReader::Refill()
{
    // Keep the unconsumed bytes, at the front, and make room after them.
    const std::size_t kept = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, kept);
        m_begin = 0;
        m_end = kept;
    }
    if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
    const std::size_t n = m_source.Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (n == 0) m_eof = true;
    m_end += n;
    return n != 0;
}

bool CsvReader::Next(CsvRecord& record)
{
    for (;;) {
        if (m_begin == m_end && m_eof) return false;
        if (m_begin == m_end) {
            Refill();
            continue;
        }
        if (ParseRecord(record) == Parse::Complete) return true;
        if (m_end - m_begin >= kMaxRecordBytes) throw RecordTooLong(m_line);
        Refill();
    }
}

CsvReader::Parse CsvReader::ParseRecord(CsvRecord& record)
{
    const char* const base = m_buffer.data();
    const char* p = base + m_begin;
    const char* const end = base + m_end;
    const char delimiter = m_delimiter;
    std::uint64_t lines = 0; // line breaks inside quoted fields
    m_spanCount = 0;
    m_unquoted.clear();
    record.UnterminatedQuote = false;

    for (;;) {
        // One field.
        if (p < end && *p == '"') {
            const std::size_t offset = m_unquoted.size();
            ++p;
            for (;;) {
                const char* q = p;
                while (q < end && *q != '"' && *q != '\n' && *q != '\r') ++q;
                m_unquoted.append(p, std::size_t(q - p));
                p = q;
                if (p == end) {
                    if (!m_eof) return Parse::NeedMore;
                    record.UnterminatedQuote = true;
                    break;
                }
                if (*p == '"') {
                    if (p + 1 == end && !m_eof) return Parse::NeedMore;
                    if (p + 1 < end && p[1] == '"') {
                        m_unquoted.push_back('"');
                        p += 2;
                        continue;
                    }
                    ++p; // the closing quote
                    break;
                }
                // A line break inside the quotes belongs to the field.
                if (*p == '\r') {
                    if (p + 1 == end && !m_eof) return Parse::NeedMore;
                    if (p + 1 < end && p[1] == '\n') {
                        m_unquoted.append("\r\n");
                        p += 2;
                    } else {
                        m_unquoted.push_back('\r');
                        ++p;
                    }
                } else {
                    m_unquoted.push_back('\n');
                    ++p;
                }
                ++lines;
            }
            // Text between the closing quote and the next delimiter is kept as it is.
            const char* q = p;
            while (q < end && *q != delimiter && *q != '\n' && *q != '\r') ++q;
            m_unquoted.append(p, std::size_t(q - p));
            p = q;
            AddSpan(true, offset, m_unquoted.size() - offset);
        } else {
            const char* q = p;
            while (q < end && *q != delimiter && *q != '\n' && *q != '\r') ++q;
            AddSpan(false, std::size_t(p - base), std::size_t(q - p));
            p = q;
        }

        // What ends the field.
        if (p == end) {
            if (!m_eof) return Parse::NeedMore;
            record.Terminator = {};
            break;
        }
        if (*p == delimiter) {
            ++p;
            continue;
        }
        if (*p == '\r') {
            if (p + 1 == end && !m_eof) return Parse::NeedMore;
            const bool crlf = p + 1 < end && p[1] == '\n';
            record.Terminator = crlf ? std::string_view("\r\n") : std::string_view("\r");
            p += crlf ? 2 : 1;
        } else {
            record.Terminator = "\n";
            ++p;
        }
        ++lines;
        break;
    }

    record.Line = m_line;
    m_line += lines;
    m_begin = std::size_t(p - base);
    record.Fields.resize(m_spanCount);
    for (std::size_t i = 0; i < m_spanCount; ++i) {
        const Span& s = m_spans[i];
        record.Fields[i] = std::string_view(s.InUnquoted ? m_unquoted.data() + s.Offset : base + s.Offset, s.Size);
    }
    return Parse::Complete;
}

} // namespace calc
