// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A record is parsed only once it lies whole in the buffer: when the buffer ends first, the
// unread tail moves to the front, more is read and the record is parsed again from its start.
// Records are short, so the rare second parse costs nothing, and the inner loops never have to
// stop in the middle of a field.
// A record over the limit is never held whole: once the buffer holds more than the limit of it,
// skipLongRecord follows the same quoting rules byte by byte, refilling the buffer in place and
// carrying what it has seen (inside quotes, a quote or a CR just before) across buffer ends.
#include "CsvReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace batch {

namespace {

constexpr std::size_t kInitialBuffer = 64 * 1024;

// Where the text of an unquoted field (or the text after a closing quote) stops: at the
// delimiter, a line break or the buffer's end.
const char* fieldTextEnd(const char* p, const char* end, char delimiter)
{
    while (p < end && *p != delimiter && *p != '\n' && *p != '\r') ++p;
    return p;
}

// Where a run of quoted text stops: at a quote, a line break or the buffer's end.
const char* quotedTextEnd(const char* p, const char* end)
{
    while (p < end && *p != '"' && *p != '\n' && *p != '\r') ++p;
    return p;
}

} // namespace

CsvReader::CsvReader(ByteSource& source, char delimiter, std::uint64_t firstLine)
    : m_source(source), m_delimiter(delimiter), m_buffer(kInitialBuffer), m_line(firstLine)
{
}

bool CsvReader::refill(std::size_t limit)
{
    // Keep the unconsumed bytes, at the front, and make room after them.
    const std::size_t kept = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, kept);
        m_begin = 0;
        m_end = kept;
    }
    // What is kept is no more than limit bytes of one record (next skips it otherwise). The buffer
    // holds at most one byte over the limit, which tells a long record from one that just fits; a
    // buffer grown for a longer limit (the header's) is given back before the records that follow.
    const std::size_t most = limit < std::numeric_limits<std::size_t>::max() ? limit + 1 : limit;
    if (m_buffer.size() > std::max(kInitialBuffer, most)) {
        m_buffer.resize(std::max(kInitialBuffer, most));
        m_buffer.shrink_to_fit();
    }
    if (m_end == m_buffer.size()) m_buffer.resize(std::min(m_buffer.size() * 2, most));
    const std::size_t n = m_source.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (n == 0) m_eof = true;
    m_end += n;
    return n != 0;
}

// The buffer is done with, the record in it still open: read again into the whole buffer.
bool CsvReader::readOver()
{
    m_begin = 0;
    m_end = 0;
    if (m_eof) return false;
    const std::size_t n = m_source.read(m_buffer.data(), m_buffer.size());
    if (n == 0) m_eof = true;
    m_end = n;
    return n != 0;
}

// At a buffer's end, at the end of the input, or with more than limit bytes in the buffer (a small
// limit, or a buffer grown for a header).
bool CsvReader::nextSlowPath(CsvRecord& record, std::size_t limit)
{
    for (;;) {
        if (m_begin == m_end && m_eof) return false;
        if (m_begin == m_end) {
            refill(limit);
            continue;
        }
        const std::size_t begin = m_begin;
        if (parseRecord(record) == Parse::Complete) {
            // The buffer may have held a long record whole: whether a record is too long must
            // not depend on how the input happened to arrive.
            if (m_begin - begin > limit) [[unlikely]] {
                record.fields.clear();
                record.tooLong = true;
            }
            return true;
        }
        // More than limit bytes and no end yet: any record within the limit would have ended in
        // them, even one whose lone CR needs the byte after it.
        if (m_end - m_begin > limit) {
            skipLongRecord(record);
            return true;
        }
        refill(limit);
    }
}

void CsvReader::skipLongRecord(CsvRecord& record)
{
    // Where the reader is in the record; what parseRecord's steps know from where they stand.
    enum class State {
        FieldStart,
        Unquoted, // an unquoted field, or the text after a closing quote
        Quoted,
        QuoteInQuotes, // a quote inside quotes: doubled, or the closing one
        CrInQuotes,    // a CR inside quotes: a line break alone or with the LF after it
        Cr,            // a CR that ends the record, alone or with the LF after it
    };
    State state = State::FieldStart;
    const char delimiter = m_delimiter;
    std::uint64_t lines = 0; // line breaks inside quoted fields
    record.terminator = {};
    bool ended = false;

    while (!ended && (m_begin < m_end || readOver())) {
        const char* const base = m_buffer.data();
        const char* p = base + m_begin;
        const char* const end = base + m_end;
        while (p < end && !ended) {
            switch (state) {
            case State::FieldStart:
                if (*p == '"') {
                    state = State::Quoted;
                    ++p;
                } else {
                    state = State::Unquoted;
                }
                break;
            case State::Unquoted:
                p = fieldTextEnd(p, end, delimiter);
                if (p == end) break;
                if (*p == delimiter) {
                    state = State::FieldStart;
                } else if (*p == '\r') {
                    state = State::Cr;
                } else {
                    record.terminator = "\n";
                    ended = true;
                }
                ++p;
                break;
            case State::Quoted:
                p = quotedTextEnd(p, end);
                if (p == end) break;
                if (*p == '"') {
                    state = State::QuoteInQuotes;
                } else {
                    ++lines;
                    if (*p == '\r') state = State::CrInQuotes;
                }
                ++p;
                break;
            case State::QuoteInQuotes:
                if (*p == '"') {
                    state = State::Quoted;
                    ++p;
                } else {
                    state = State::Unquoted; // the closing quote; this byte is read after it
                }
                break;
            case State::CrInQuotes:
                if (*p == '\n') ++p; // one line break with its CR
                state = State::Quoted;
                break;
            case State::Cr:
                if (*p == '\n') {
                    record.terminator = "\r\n";
                    ++p;
                } else {
                    record.terminator = "\r";
                }
                ended = true;
                break;
            }
        }
        m_begin = std::size_t(p - base);
    }

    if (!ended && state == State::Cr) record.terminator = "\r"; // the input's last byte
    record.unterminatedQuote = !ended && (state == State::Quoted || state == State::CrInQuotes);
    record.fields.clear();
    record.tooLong = true;
    record.line = m_line;
    record.lastLine = m_line + lines;
    m_line = record.lastLine + (record.terminator.empty() ? 0 : 1);
}

const char* CsvReader::readQuotedField(const char* p, const char* end, std::uint64_t& lines, CsvRecord& record)
{
    const std::size_t offset = m_unquoted.size();
    ++p; // the opening quote
    for (;;) {
        const char* const text = p;
        p = quotedTextEnd(p, end);
        m_unquoted.append(text, std::size_t(p - text));
        if (p == end) {
            if (!m_eof) return nullptr;
            record.unterminatedQuote = true;
            break;
        }
        if (*p == '"') {
            if (p + 1 == end && !m_eof) return nullptr;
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
            if (p + 1 == end && !m_eof) return nullptr;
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
    const char* const after = p;
    p = fieldTextEnd(p, end, m_delimiter);
    m_unquoted.append(after, std::size_t(p - after));
    addSpan(true, offset, m_unquoted.size() - offset);
    return p;
}

inline const char* CsvReader::readPlainField(const char* p, const char* end)
{
    const char* const fieldEnd = fieldTextEnd(p, end, m_delimiter);
    addSpan(false, std::size_t(p - m_buffer.data()), std::size_t(fieldEnd - p));
    return fieldEnd;
}

inline CsvReader::FieldEnd CsvReader::readFieldEnd(const char*& p, const char* end, CsvRecord& record) const
{
    if (p == end) {
        if (!m_eof) return FieldEnd::NeedMore;
        record.terminator = {};
        return FieldEnd::InputEnd;
    }
    if (*p == m_delimiter) {
        ++p;
        return FieldEnd::Delimiter;
    }
    if (*p == '\r') {
        if (p + 1 == end && !m_eof) return FieldEnd::NeedMore;
        const bool crlf = p + 1 < end && p[1] == '\n';
        record.terminator = crlf ? std::string_view("\r\n") : std::string_view("\r");
        p += crlf ? 2 : 1;
    } else {
        record.terminator = "\n";
        ++p;
    }
    return FieldEnd::LineEnd;
}

inline void CsvReader::completeRecord(CsvRecord& record, const char* p, std::uint64_t lines)
{
    const char* const base = m_buffer.data();
    record.line = m_line;
    m_line += lines;
    m_begin = std::size_t(p - base);
    record.fields.resize(m_spanCount);
    for (std::size_t i = 0; i < m_spanCount; ++i) {
        const Span& s = m_spans[i];
        record.fields[i] = std::string_view(s.inUnquoted ? m_unquoted.data() + s.offset : base + s.offset, s.size);
    }
}

CsvReader::Parse CsvReader::parseRecord(CsvRecord& record)
{
    const char* p = m_buffer.data() + m_begin;
    const char* const end = m_buffer.data() + m_end;
    std::uint64_t lines = 0; // line breaks inside quoted fields, then the one that ends the record
    m_spanCount = 0;
    m_unquoted.clear();
    record.unterminatedQuote = false;
    record.tooLong = false;

    for (;;) {
        if (p < end && *p == '"') {
            p = readQuotedField(p, end, lines, record);
            if (p == nullptr) return Parse::NeedMore;
        } else {
            p = readPlainField(p, end);
        }
        const FieldEnd ended = readFieldEnd(p, end, record);
        if (ended == FieldEnd::Delimiter) continue;
        if (ended == FieldEnd::NeedMore) return Parse::NeedMore;
        record.lastLine = m_line + lines;
        if (ended == FieldEnd::LineEnd) ++lines;
        completeRecord(record, p, lines);
        return Parse::Complete;
    }
}

} // namespace batch
