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
    // Valid until the reader's next call: they point into its buffers. Empty when TooLong.
    std::vector<std::string_view> fields;
    std::uint64_t line = 0;         // physical line the record starts on, from 1
    std::uint64_t lastLine = 0;     // the line it ends on: later than Line when quotes hold line breaks
    std::string_view terminator;    // "\r\n", "\n", "\r", or empty at the end of the input
    bool unterminatedQuote = false; // the input ended inside a quoted field
    bool tooLong = false;           // over the reader's limit: passed over to its end, its fields not kept
};

class CsvReader {
public:
    static constexpr std::size_t kMaxRecordBytes = std::size_t(1) << 20;

    CsvReader(ByteSource& source, char delimiter);

    // The next record; false at the end of the input. A field that starts with a quote is quoted
    // ("" inside stands for one quote, text after its closing quote is kept as it is); a quote
    // anywhere else is an ordinary character. A record of more than limit bytes, its line end
    // included, is read to its real end without being held (almost always a quote never closed,
    // and what follows it is still wanted): it comes back TooLong, without fields, and the next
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

private:
    enum class Parse { Complete, NeedMore };
    Parse parseRecord(CsvRecord& record);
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
