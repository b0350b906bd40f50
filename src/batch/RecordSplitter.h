// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// An input cut into runs of whole records, for the rows to be converted on several threads: each
// run is read by a CsvReader of its own exactly as one reader would read it in the whole input,
// its first line counted. Only quoting decides where a record ends, so the cut follows
// CsvReader's rules: a field that starts with a quote runs to its closing quote, line breaks
// included, and a quote anywhere else is an ordinary character.
#pragma once

#include "ByteStreams.h"
#include "CsvReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace batch {

// The end of the whole records at the front of bytes, which start on a record: past the last line
// end outside quotes among the first `within` bytes, or past the first one after them when there
// is none; 0 when no record is known to end in bytes (a CR or a quote at their very end may need
// the byte after it).
std::size_t wholeRecordsEnd(std::string_view bytes, char delimiter, std::size_t within);

// The physical lines bytes end, as CsvReader counts them: an LF, a CR LF or a lone CR each.
std::uint64_t lineBreaks(std::string_view bytes);

class RecordSplitter {
public:
    // buffered: what a reader of the same input had read past where it stopped; line: the line
    // they begin on; ended: whether source had ended already.
    RecordSplitter(ByteSource& source, char delimiter, std::string_view buffered, std::uint64_t line, bool ended);

    enum class Piece { Records, LongRecord, End };
    // Records: whole records into records, about chunkBytes of them (more when one record is
    // longer), the line they start on into firstLine; the input's last run may end inside a
    // record. LongRecord: a record over CsvReader's limit, passed over as it does, into
    // longRecord (tooLong, without fields): it is never held, whatever its length. End: nothing
    // is left. Throws StreamError.
    Piece next(std::string& records, std::uint64_t& firstLine, CsvRecord& longRecord, std::size_t chunkBytes);

private:
    // Reads into bytes until it holds size bytes or the input ends; a failed read ends it too,
    // its reason kept for once the records read before it are handed out.
    void fill(std::string& bytes, std::size_t size);
    Piece passLongRecord(std::string& records, CsvRecord& longRecord);

    ByteSource& m_source;
    char m_delimiter;
    std::string m_carry; // the beginning of the next record, read with the last run
    std::uint64_t m_line;
    bool m_ended;
    std::string m_readError;
};

} // namespace batch
