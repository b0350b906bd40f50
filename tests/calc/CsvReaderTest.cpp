// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Reading records: quoting, line ends, line numbers, and records that cross the reader's buffer.
#include "CsvReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using calc::ByteSource;
using calc::CsvReader;
using calc::CsvRecord;
using calc::MemorySource;

struct ReadRecord {
    std::vector<std::string> Fields;
    std::uint64_t Line;
    std::string Terminator;
    bool Unterminated;
    bool operator==(const ReadRecord&) const = default;
};

void PrintTo(const ReadRecord& r, std::ostream* os)
{
    *os << "line " << r.Line << " [";
    for (const auto& f : r.Fields) *os << "<" << f << ">";
    *os << "]" << (r.Unterminated ? " unterminated" : "");
}

// Hands out a few bytes at a time, so that every record crosses a buffer end somewhere.
class TrickleSource : public ByteSource {
public:
    TrickleSource(std::string_view data, std::size_t step) : m_data(data), m_step(step) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, m_step, m_data.size()});
        std::copy_n(m_data.data(), n, buffer);
        m_data.remove_prefix(n);
        return n;
    }

private:
    std::string_view m_data;
    std::size_t m_step;
};

std::vector<ReadRecord> ReadAll(ByteSource& source, char delimiter)
{
    CsvReader reader(source, delimiter);
    CsvRecord r;
    std::vector<ReadRecord> out;
    while (reader.Next(r))
        out.push_back({{r.Fields.begin(), r.Fields.end()}, r.Line, std::string(r.Terminator), r.UnterminatedQuote});
    return out;
}

std::vector<ReadRecord> ReadAll(std::string_view text, char delimiter = ';')
{
    MemorySource source(text);
    return ReadAll(source, delimiter);
}

struct ReaderCase {
    const char* name;
    std::string input;
    char delimiter;
    std::vector<ReadRecord> expected;
};

void PrintTo(const ReaderCase& c, std::ostream* os)
{
    *os << c.name;
}

const ReaderCase kCases[] = {
    {"LineFeeds", "a;b\nc;d\n", ';', {{{"a", "b"}, 1, "\n", false}, {{"c", "d"}, 2, "\n", false}}},
    {"CarriageReturnLineFeeds",
     "a;b\r\nc;d\r\n",
     ';',
     {{{"a", "b"}, 1, "\r\n", false}, {{"c", "d"}, 2, "\r\n", false}}},
    {"LoneCarriageReturns", "a\rb\r", ';', {{{"a"}, 1, "\r", false}, {{"b"}, 2, "\r", false}}},
    {"NoFinalLineEnd", "a;b\nc", ';', {{{"a", "b"}, 1, "\n", false}, {{"c"}, 2, "", false}}},
    {"EmptyFields", ";;\n", ';', {{{"", "", ""}, 1, "\n", false}}},
    {"EmptyLineIsOneEmptyField",
     "a\n\nb\n",
     ';',
     {{{"a"}, 1, "\n", false}, {{""}, 2, "\n", false}, {{"b"}, 3, "\n", false}}},
    {"QuotedDelimiter", "\"1;2\";x\n", ';', {{{"1;2", "x"}, 1, "\n", false}}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\";\"\"\n", ';', {{{"say \"hi\"", ""}, 1, "\n", false}}},
    {"QuotedLineBreaksCountLines",
     "\"a\nb\";\"c\r\nd\"\r\ne\n",
     ';',
     {{{"a\nb", "c\r\nd"}, 1, "\r\n", false}, {{"e"}, 4, "\n", false}}},
    {"QuoteInsideUnquotedFieldIsText", "ab\"c;d\n", ';', {{{"ab\"c", "d"}, 1, "\n", false}}},
    {"TextAfterClosingQuoteIsKept", "\"ab\"cd;e\n", ';', {{{"abcd", "e"}, 1, "\n", false}}},
    {"UnterminatedQuoteAtTheEnd", "a;\"bc\nd", ';', {{{"a", "bc\nd"}, 1, "", true}}},
    {"CommaDelimiter", "1.5,\"2,5\"\n", ',', {{{"1.5", "2,5"}, 1, "\n", false}}},
    {"TabDelimiter", "a\tb;c\n", '\t', {{{"a", "b;c"}, 1, "\n", false}}},
    {"OtherDelimitersAreText", "a,b\tc\n", ';', {{{"a,b\tc"}, 1, "\n", false}}},
    {"NoInputNoRecord", "", ';', {}},
};

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ReadsTheRecords)
{
    const ReaderCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.input, c.delimiter), c.expected);
    // The same records when the input arrives one byte at a time.
    TrickleSource trickle(c.input, 1);
    EXPECT_EQ(ReadAll(trickle, c.delimiter), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, RecordsAcrossBufferRefillsAreWhole)
{
    // Well over the first buffer, with quoted fields and line breaks at every alignment.
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input += "P" + std::to_string(i) + ";\"q;" + std::to_string(i) + "\n\"\"x\"\"\";" +
                 std::string(std::size_t(i % 7), 'z') + "\r\n";
    const auto whole = ReadAll(input);
    ASSERT_EQ(whole.size(), 20000u);
    EXPECT_EQ(whole[12345].Fields, (std::vector<std::string>{"P12345", "q;12345\n\"x\"", "zzzz"}));
    EXPECT_EQ(whole[12345].Line, 2u * 12345 + 1);
    for (const std::size_t step : {3u, 4093u, 65537u}) {
        TrickleSource trickle(input, step);
        EXPECT_EQ(ReadAll(trickle, ';'), whole) << "step " << step;
    }
}

TEST(CsvReader, AQuoteNeverClosedStopsAtTheLimit)
{
    std::string input = "a;b\nc;\"" + std::string(CsvReader::kMaxRecordBytes + 10, 'x');
    MemorySource source(input);
    CsvReader reader(source, ';');
    CsvRecord r;
    ASSERT_TRUE(reader.Next(r));
    try {
        reader.Next(r);
        FAIL() << "no RecordTooLong";
    } catch (const calc::RecordTooLong& e) {
        EXPECT_EQ(e.Line(), 2u);
    }
}

TEST(CsvReader, RecordsJustUnderTheLimitAreRead)
{
    const std::string big(CsvReader::kMaxRecordBytes - 100, 'y');
    const auto records = ReadAll("\"" + big + "\";1\n2\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Fields[0], big);
    EXPECT_EQ(records[1].Fields, std::vector<std::string>{"2"});
}

} // namespace
