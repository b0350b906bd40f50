// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A streaming reader of delimited text as laboratories and spreadsheets export it: RFC 4180
// quoting, CR LF, LF or a lone CR between records. It holds one record at a time, so memory does
// not grow with the file.
#pragma once

#include "ByteStreams.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

struct CsvRecord {
    // Valid until the reader's next call: they point into its buffers. Empty when tooLong.
    std::vector<std::string_view> fields;
    std::uint64_t line = 0;         // physical line the record starts on, from 1
    std::uint64_t lastLine = 0;     // the line it ends on: later than line when quotes hold line breaks
    std::string_view terminator;    // "\r\n", "\n", "\r", or empty at the end of the input
    bool unterminatedQuote = false; // the input ended inside a quoted field
    bool tooLong = false;           // over the reader's limit: passed over to its end, its fields not kept
};

class CsvReader {
public:
    static constexpr std::size_t kMaxRecordBytes = std::size_t(1) << 20;

    // firstLine: the line the source's first byte stands on, when it starts inside an input.
    CsvReader(ByteSource& source, char delimiter, std::uint64_t firstLine = 1);

    // The next record; false at the end of the input. A field that starts with a quote is quoted
    // ("" inside stands for one quote, text after its closing quote is kept as it is); a quote
    // anywhere else is an ordinary character. A record of more than limit bytes, its line end
    // included, is read to its real end without being held (almost always a quote never closed,
    // and what follows it is still wanted): it comes back tooLong, without fields, and the next
    // call returns the record after it. The buffer never grows past limit + 1 bytes for it;
    // std::numeric_limits<std::size_t>::max() sets no limit (a header, which must be read whole).
    // Throws StreamError.
    bool next(CsvRecord& record, std::size_t limit)
    {
        // Inline, what almost every call does: a record whole in a buffer that holds no more than
        // limit bytes from its start, so that it cannot be over the limit.
        if (m_begin != m_end && m_end - m_begin <= limit && parseRecord(record) == Parse::Complete) return true;
        return nextSlowPath(record, limit);
    }
    bool next(CsvRecord& record) { return next(record, kMaxRecordBytes); }

    // Reads on from a source that now starts at another place, firstLine: what the reader held is
    // forgotten, its buffers kept.
    void restart(std::uint64_t firstLine)
    {
        m_begin = 0;
        m_end = 0;
        m_eof = false;
        m_line = firstLine;
    }

    // Where the reader stands, for whoever goes on reading the same input after it: the bytes it
    // has read and not yet consumed, whether the source has ended, and the line of the next byte.
    std::string_view unconsumed() const { return {m_buffer.data() + m_begin, m_end - m_begin}; }
    bool sourceEnded() const { return m_eof; }
    std::uint64_t line() const { return m_line; }

private:
    enum class Parse { Complete, NeedMore };
    // What follows a field.
    enum class FieldEnd { Delimiter, LineEnd, InputEnd, NeedMore };
    // A record whole in the buffer from m_begin, its fields in record; NeedMore, nothing
    // consumed, when the buffer ends before the record does (and the input goes on).
    Parse parseRecord(CsvRecord& record);
    // Its steps, each from p, in the buffer up to end. A field that starts with a quote, and one
    // that does not: each adds its span and gives where it ends. The quoted one gives null when
    // the buffer ends inside it, adds the line breaks it holds to lines, and marks record when the
    // input ends inside it. Then what comes after a field, p moved past it.
    const char* readQuotedField(const char* p, const char* end, std::uint64_t& lines, CsvRecord& record);
    const char* readPlainField(const char* p, const char* end);
    FieldEnd readFieldEnd(const char*& p, const char* end, CsvRecord& record) const;
    // The record's lines and fields once its end is found at p; the reader goes on from there.
    void completeRecord(CsvRecord& record, const char* p, std::uint64_t lines);
    bool nextSlowPath(CsvRecord& record, std::size_t limit);
    bool refill(std::size_t limit);
    void skipLongRecord(CsvRecord& record);
    bool readOver();

    ByteSource& m_source;
    char m_delimiter;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0; // first byte not yet consumed
    std::size_t m_end = 0;   // one past the last byte read
    bool m_eof = false;
    std::uint64_t m_line = 1;
    std::string m_unquoted; // the text of quoted fields, their doubled quotes undone

    struct Span {
        bool inUnquoted;
        std::size_t offset;
        std::size_t size;
    };
    std::vector<Span> m_spans; // grown, never shrunk: m_spanCount of them are this record's
    std::size_t m_spanCount = 0;
    void addSpan(bool inUnquoted, std::size_t offset, std::size_t size)
    {
        if (m_spanCount == m_spans.size()) m_spans.resize(m_spans.size() * 2 + 16);
        m_spans[m_spanCount++] = {inUnquoted, offset, size};
    }
};

} // namespace batch
