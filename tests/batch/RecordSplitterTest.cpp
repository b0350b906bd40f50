// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The input cut into runs of whole records: each run read by a reader of its own gives back, in
// order, exactly the records one reader gives over the whole input, with their lines, however
// small the runs, however the input arrives, and wherever the reading before it stopped.
#include "RecordSplitter.h"

#include "CsvReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using batch::CsvReader;
using batch::RecordSplitter;

// A record as plain values, to be compared.
struct Record {
    std::vector<std::string> fields;
    std::uint64_t line = 0;
    std::uint64_t lastLine = 0;
    std::string terminator;
    bool unterminatedQuote = false;
    bool tooLong = false;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r)
{
    os << "line " << r.line << "-" << r.lastLine << (r.tooLong ? " too long" : "") << " [";
    for (const auto& f : r.fields) os << "<" << f.substr(0, 20) << (f.size() > 20 ? "..." : "") << ">";
    return os << "]";
}

Record plain(const batch::CsvRecord& r)
{
    return {{r.fields.begin(), r.fields.end()},
            r.line,
            r.lastLine,
            std::string(r.terminator),
            r.unterminatedQuote,
            r.tooLong};
}

// At most piece bytes a read, as a pipe gives them.
class PieceSource : public batch::ByteSource {
public:
    PieceSource(std::string_view bytes, std::size_t piece) : m_bytes(bytes), m_piece(piece) {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, m_piece, m_bytes.size()});
        std::memcpy(buffer, m_bytes.data(), n);
        m_bytes.remove_prefix(n);
        return n;
    }

private:
    std::string_view m_bytes;
    std::size_t m_piece;
};

std::vector<Record> readWhole(std::string_view input, char delimiter)
{
    batch::MemorySource source(input);
    CsvReader reader(source, delimiter);
    std::vector<Record> records;
    batch::CsvRecord r;
    while (reader.next(r)) records.push_back(plain(r));
    return records;
}

// The records of the runs, the reading started by a reader that read `before` records first (as
// the header is read) and handed over what it held.
std::vector<Record> readInRuns(std::string_view input, char delimiter, std::size_t before, std::size_t chunkBytes,
                               std::size_t piece)
{
    PieceSource source(input, piece);
    CsvReader first(source, delimiter);
    std::vector<Record> records;
    batch::CsvRecord r;
    for (std::size_t i = 0; i < before && first.next(r); ++i) records.push_back(plain(r));
    RecordSplitter splitter(source, delimiter, first.unconsumed(), first.line(), first.sourceEnded());
    std::string run;
    std::uint64_t firstLine = 0;
    batch::CsvRecord longRecord;
    for (;;) {
        const RecordSplitter::Piece piece = splitter.next(run, firstLine, longRecord, chunkBytes);
        if (piece == RecordSplitter::Piece::End) break;
        if (piece == RecordSplitter::Piece::LongRecord) {
            records.push_back(plain(longRecord));
            continue;
        }
        EXPECT_FALSE(run.empty()) << "a run holds at least the beginning of a record";
        batch::MemorySource runSource(run);
        CsvReader reader(runSource, delimiter, firstLine);
        while (reader.next(r)) records.push_back(plain(r));
    }
    return records;
}

struct SplitCase {
    const char* name;
    std::string input;
    char delimiter = ';';
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kLong(CsvReader::kMaxRecordBytes, 'a');

const SplitCase kCases[] = {
    {"LfLineEnds", "a;b\nc;d\n\ne;f\n"},
    {"CrLfLineEnds", "a;b\r\nc;d\r\n\r\ne;f"},
    {"LoneCrLineEnds", "a;b\rc;d\r\re;f\r"},
    {"MixedLineEnds", "a\r\nb\nc\rd\r\n\n\r\re"},
    {"LineBreaksInQuotes", "\"x\ny\";1\r\n\"p\"\"q\r\n\";2\n\"\r\";3\r\"\r\n\r\n\"\r\n"},
    {"QuotesInsideFields", "a\"b;c\n\"d\"e\"f;\"g\"\"\n;\"\"\n\"\"\"\";h\n"},
    {"AQuoteNeverClosed", "a;1\n\"open\nmore;2\r\nstill\n"},
    {"ACrAtTheVeryEnd", "a;1\r"},
    {"CommaDelimiter", "\"a,b\",c\n\"d\ne\",f\n,\"\"\n", ','},
    {"TabDelimiter", "a\t\"b\tc\"\n\"d\n\"\te\n", '\t'},
    // Over the limit: passed over whole, the records on both sides kept.
    {"ALongRecordBetweenShortOnes", "a;1\n\"" + kLong + "\nb\";2\nc;3\n" + kLong + "\r\nd;4\r\n"},
    {"ALongRecordAtTheEnd", "a;1\n\"" + kLong + "\n" + kLong},
    {"ARecordJustWithinTheLimit", "a;1\n" + std::string(CsvReader::kMaxRecordBytes - 1, 'x') + "\nb;2\n" +
                                      std::string(CsvReader::kMaxRecordBytes, 'y') + "\nc;3\n"},
};

class RecordSplitterCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(RecordSplitterCases, RunsGiveTheRecordsOfOneReader)
{
    const SplitCase& c = GetParam();
    const std::vector<Record> whole = readWhole(c.input, c.delimiter);
    ASSERT_FALSE(whole.empty());
    const bool large = c.input.size() > 100000;
    const std::vector<std::size_t> chunks =
        large ? std::vector<std::size_t>{1, 1000, 128 * 1024} : std::vector<std::size_t>{1, 2, 3, 5, 8, 13, 64, 4096};
    const std::vector<std::size_t> pieces =
        large ? std::vector<std::size_t>{4096, 1 << 20} : std::vector<std::size_t>{1, 3, 1 << 20};
    for (const std::size_t before : {std::size_t(0), std::size_t(1)})
        for (const std::size_t chunkBytes : chunks)
            for (const std::size_t piece : pieces)
                EXPECT_EQ(readInRuns(c.input, c.delimiter, before, chunkBytes, piece), whole)
                    << "after " << before << " records, runs of " << chunkBytes << " bytes, reads of " << piece;
}

INSTANTIATE_TEST_SUITE_P(Inputs, RecordSplitterCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordSplitter, LineBreaksAreCountedAsTheReaderCountsThem)
{
    // At every place among the sixteen bytes the count goes by, a CR LF cut between two of them
    // included.
    for (std::size_t at = 0; at + 1 < 40; ++at) {
        for (const std::string_view lineEnd : {"\r\n", "\r", "\n"}) {
            std::string bytes(40, 'x');
            bytes.replace(at, lineEnd.size(), lineEnd);
            bytes.resize(40);
            EXPECT_EQ(batch::lineBreaks(bytes), 1u) << "line end " << lineEnd.size() << " at " << at;
        }
    }
    EXPECT_EQ(batch::lineBreaks(std::string(300 * 16, '\n')), 300u * 16);
    EXPECT_EQ(batch::lineBreaks(std::string(5000, '\r')), 5000u);
    std::string pairs;
    for (int i = 0; i < 3000; ++i) pairs += "\r\n";
    EXPECT_EQ(batch::lineBreaks(pairs), 3000u);
    EXPECT_EQ(batch::lineBreaks("\r\n\r\n\n\r\r"), 5u);
}

} // namespace
