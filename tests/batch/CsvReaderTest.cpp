// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Reading records: quoting, line ends, line numbers, records that cross the reader's buffer, and
// records over the reader's limit, passed over without losing what follows them.
#include "CsvReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using batch::ByteSource;
using batch::CsvReader;
using batch::CsvRecord;
using batch::MemorySource;

struct ReadRecord {
    std::vector<std::string> fields;
    std::uint64_t line;
    std::uint64_t lastLine;
    std::string terminator;
    bool unterminated;
    bool tooLong = false;
    bool operator==(const ReadRecord&) const = default;
};

// A record over the limit: no fields, only where it lies and how it ended.
ReadRecord overLimit(std::uint64_t line, std::uint64_t lastLine, std::string terminator, bool unterminated = false)
{
    return {{}, line, lastLine, std::move(terminator), unterminated, true};
}

void PrintTo(const ReadRecord& r, std::ostream* os)
{
    *os << "lines " << r.line << "-" << r.lastLine << " [";
    for (const auto& f : r.fields) *os << "<" << f << ">";
    *os << "] ending " << ::testing::PrintToString(r.terminator) << (r.unterminated ? " unterminated" : "")
        << (r.tooLong ? " too long" : "");
}

// Hands out a few bytes at a time, so that every record crosses a buffer end somewhere.
class TrickleSource : public ByteSource {
public:
    TrickleSource(std::string_view data, std::size_t step) : m_data(data), m_step(step) {}
    std::size_t read(char* buffer, std::size_t size) override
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

ReadRecord copy(const CsvRecord& r)
{
    return {{r.fields.begin(), r.fields.end()},
            r.line,
            r.lastLine,
            std::string(r.terminator),
            r.unterminatedQuote,
            r.tooLong};
}

std::vector<ReadRecord> readAll(ByteSource& source, char delimiter)
{
    CsvReader reader(source, delimiter);
    CsvRecord r;
    std::vector<ReadRecord> out;
    while (reader.next(r)) out.push_back(copy(r));
    return out;
}

std::vector<ReadRecord> readAll(ByteSource& source, char delimiter, std::size_t limit)
{
    CsvReader reader(source, delimiter);
    CsvRecord r;
    std::vector<ReadRecord> out;
    while (reader.next(r, limit)) out.push_back(copy(r));
    return out;
}

std::vector<ReadRecord> readAll(std::string_view text, char delimiter = ';')
{
    MemorySource source(text);
    return readAll(source, delimiter);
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
    {"LineFeeds", "a;b\nc;d\n", ';', {{{"a", "b"}, 1, 1, "\n", false}, {{"c", "d"}, 2, 2, "\n", false}}},
    {"CarriageReturnLineFeeds",
     "a;b\r\nc;d\r\n",
     ';',
     {{{"a", "b"}, 1, 1, "\r\n", false}, {{"c", "d"}, 2, 2, "\r\n", false}}},
    {"LoneCarriageReturns", "a\rb\r", ';', {{{"a"}, 1, 1, "\r", false}, {{"b"}, 2, 2, "\r", false}}},
    {"NoFinalLineEnd", "a;b\nc", ';', {{{"a", "b"}, 1, 1, "\n", false}, {{"c"}, 2, 2, "", false}}},
    {"EmptyFields", ";;\n", ';', {{{"", "", ""}, 1, 1, "\n", false}}},
    {"EmptyLineIsOneEmptyField",
     "a\n\nb\n",
     ';',
     {{{"a"}, 1, 1, "\n", false}, {{""}, 2, 2, "\n", false}, {{"b"}, 3, 3, "\n", false}}},
    {"QuotedDelimiter", "\"1;2\";x\n", ';', {{{"1;2", "x"}, 1, 1, "\n", false}}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\";\"\"\n", ';', {{{"say \"hi\"", ""}, 1, 1, "\n", false}}},
    {"QuotedLineBreaksCountLines",
     "\"a\nb\";\"c\r\nd\"\r\ne\n",
     ';',
     {{{"a\nb", "c\r\nd"}, 1, 3, "\r\n", false}, {{"e"}, 4, 4, "\n", false}}},
    {"QuoteInsideUnquotedFieldIsText", "ab\"c;d\n", ';', {{{"ab\"c", "d"}, 1, 1, "\n", false}}},
    {"TextAfterClosingQuoteIsKept", "\"ab\"cd;e\n", ';', {{{"abcd", "e"}, 1, 1, "\n", false}}},
    {"UnterminatedQuoteAtTheEnd", "a;\"bc\nd", ';', {{{"a", "bc\nd"}, 1, 2, "", true}}},
    {"CommaDelimiter", "1.5,\"2,5\"\n", ',', {{{"1.5", "2,5"}, 1, 1, "\n", false}}},
    {"TabDelimiter", "a\tb;c\n", '\t', {{{"a", "b;c"}, 1, 1, "\n", false}}},
    {"OtherDelimitersAreText", "a,b\tc\n", ';', {{{"a,b\tc"}, 1, 1, "\n", false}}},
    {"NoInputNoRecord", "", ';', {}},
};

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ReadsTheRecords)
{
    const ReaderCase& c = GetParam();
    EXPECT_EQ(readAll(c.input, c.delimiter), c.expected);
    // The same records when the input arrives one byte at a time.
    TrickleSource trickle(c.input, 1);
    EXPECT_EQ(readAll(trickle, c.delimiter), c.expected);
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
    const auto whole = readAll(input);
    ASSERT_EQ(whole.size(), 20000u);
    EXPECT_EQ(whole[12345].fields, (std::vector<std::string>{"P12345", "q;12345\n\"x\"", "zzzz"}));
    EXPECT_EQ(whole[12345].line, 2u * 12345 + 1);
    for (const std::size_t step : {3u, 4093u, 65537u}) {
        TrickleSource trickle(input, step);
        EXPECT_EQ(readAll(trickle, ';'), whole) << "step " << step;
    }
}

// Records over a small limit, so that the inputs stay short. Each input is read at once, then
// trickled in every step from one byte to its whole length, so that each of its bytes is at some
// step the last of a buffer: a quote, a CR or a CR LF split there must carry over.
struct LongCase {
    const char* name;
    std::string input;
    std::size_t limit;
    std::vector<ReadRecord> expected;
};

void PrintTo(const LongCase& c, std::ostream* os)
{
    *os << c.name;
}

const LongCase kLongCases[] = {
    {"InTheMiddleOfTheFile",
     "a;b\n0123456789;x\nc;d\ne",
     8,
     {{{"a", "b"}, 1, 1, "\n", false},
      overLimit(2, 2, "\n"),
      {{"c", "d"}, 3, 3, "\n", false},
      {{"e"}, 4, 4, "", false}}},
    {"QuotedLineBreaks",
     "a\n\"x\ny\r\nz\rw;0123\";q\r\nb;c\n",
     8,
     {{{"a"}, 1, 1, "\n", false}, overLimit(2, 5, "\r\n"), {{"b", "c"}, 6, 6, "\n", false}}},
    {"CrLfInsideQuotesIsOneLineBreak", "\"abcdef\r\nb\"\nc\n", 4, {overLimit(1, 2, "\n"), {{"c"}, 3, 3, "\n", false}}},
    // Taken for a closing quote, the first of the doubled quotes would end the field before ";h".
    {"DoubledQuote", "\"abcdef\"\"g;h\nx\"\ny\n", 4, {overLimit(1, 2, "\n"), {{"y"}, 3, 3, "\n", false}}},
    {"TextAfterTheClosingQuoteThenAnotherQuotedField",
     "\"ab\"\"\n;cd\"ef\"gh;\"i\nj\"\nk\n",
     8,
     {overLimit(1, 3, "\n"), {{"k"}, 4, 4, "\n", false}}},
    {"CrLfAfterTheClosingQuote", "\"0123456789\"\r\nx\n", 8, {overLimit(1, 1, "\r\n"), {{"x"}, 2, 2, "\n", false}}},
    {"LoneCrs",
     "0123456789\rab\r0123456789\r",
     8,
     {overLimit(1, 1, "\r"), {{"ab"}, 2, 2, "\r", false}, overLimit(3, 3, "\r")}},
    {"DelimitersOnly", ";;;;;;;;;;\n;\n", 8, {overLimit(1, 1, "\n"), {{"", ""}, 2, 2, "\n", false}}},
    {"UnterminatedQuoteToTheEnd",
     "a\n\"bc\r\nd;e\"\"fgh\n",
     8,
     {{{"a"}, 1, 1, "\n", false}, overLimit(2, 4, "", true)}},
    {"UnterminatedQuoteEndingInCr", "\"0123456789\r", 8, {overLimit(1, 2, "", true)}},
    {"QuoteClosedByTheLastByte", "x\n\"0123456789\"", 8, {{{"x"}, 1, 1, "\n", false}, overLimit(2, 2, "")}},
    // The limit counts the line end; a lone CR of the limit's last byte is told from a CR LF by the
    // byte after it, which is not the record's.
    {"UpToTheLimitIsKept",
     "1234567\n1234567\rab\n12345678\n1234567\r\n\"12345\"\n\"123456\"\n",
     8,
     {{{"1234567"}, 1, 1, "\n", false},
      {{"1234567"}, 2, 2, "\r", false},
      {{"ab"}, 3, 3, "\n", false},
      overLimit(4, 4, "\n"),
      overLimit(5, 5, "\r\n"),
      {{"12345"}, 6, 6, "\n", false},
      overLimit(7, 7, "\n")}},
    {"NoLimitAtAll", "a\n\"b\nc\"\n", 0, {overLimit(1, 1, "\n"), overLimit(2, 3, "\n")}},
};

class LongRecordTable : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongRecordTable, PassesOverThemAndReadsOn)
{
    const LongCase& c = GetParam();
    MemorySource whole(c.input);
    EXPECT_EQ(readAll(whole, ';', c.limit), c.expected);
    for (std::size_t step = 1; step <= c.input.size(); ++step) {
        TrickleSource trickle(c.input, step);
        EXPECT_EQ(readAll(trickle, ';', c.limit), c.expected) << "step " << step;
    }
    // Read with no limit, the same records with their fields: the long ones were passed over by
    // the parser's own rules.
    MemorySource again(c.input);
    std::vector<ReadRecord> parsed = readAll(again, ';', std::numeric_limits<std::size_t>::max());
    for (std::size_t i = 0; i < std::min(parsed.size(), c.expected.size()); ++i) {
        if (!c.expected[i].tooLong) continue;
        parsed[i].fields.clear();
        parsed[i].tooLong = true;
    }
    EXPECT_EQ(parsed, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LongRecordTable, ::testing::ValuesIn(kLongCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Notes the most it is asked for in one read: the size of the reader's buffer, at its largest.
class LargestReadSource : public ByteSource {
public:
    explicit LargestReadSource(std::string_view data) : m_data(data) {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        m_largest = std::max(m_largest, size);
        return m_data.read(buffer, size);
    }
    std::size_t largest() const { return m_largest; }
    void forgetLargest() { m_largest = 0; }

private:
    MemorySource m_data;
    std::size_t m_largest = 0;
};

TEST(CsvReader, RowsAfterALongRecordAreReadWithoutHoldingIt)
{
    const std::string longField(5 * CsvReader::kMaxRecordBytes, 'x');
    const std::string input = "h1;h2\r\n1;2\r\n\"" + longField + "\";" + longField + "\r\n3;\"4\n5\"\r\n6;7";
    LargestReadSource source(input);
    EXPECT_EQ(readAll(source, ';'), (std::vector<ReadRecord>{{{"h1", "h2"}, 1, 1, "\r\n", false},
                                                             {{"1", "2"}, 2, 2, "\r\n", false},
                                                             overLimit(3, 3, "\r\n"),
                                                             {{"3", "4\n5"}, 4, 5, "\r\n", false},
                                                             {{"6", "7"}, 6, 6, "", false}}));
    EXPECT_LE(source.largest(), CsvReader::kMaxRecordBytes + 1);
}

TEST(CsvReader, AQuoteNeverClosedRunsToTheEndOfTheInput)
{
    const std::string input = "a;b\nc;\"" + std::string(CsvReader::kMaxRecordBytes, 'x') + "\r\n" +
                              std::string(CsvReader::kMaxRecordBytes, 'y') + "\n;z";
    EXPECT_EQ(readAll(input), (std::vector<ReadRecord>{{{"a", "b"}, 1, 1, "\n", false}, overLimit(2, 4, "", true)}));
}

TEST(CsvReader, AHeaderOfAnyLengthIsReadWholeWithNoLimit)
{
    std::vector<std::string> names;
    std::string input;
    for (int i = 0; input.size() <= 3 * CsvReader::kMaxRecordBytes; ++i) {
        names.push_back("Colonne " + std::to_string(i));
        input += names.back() + ";";
    }
    names.push_back("Note\nlibre");
    input += "\"Note\nlibre\"\r\n1;2\r\n" + std::string(5 * CsvReader::kMaxRecordBytes, 'x') + "\r\n3;4";

    LargestReadSource source(input);
    CsvReader reader(source, ';');
    CsvRecord r;
    ASSERT_TRUE(reader.next(r, std::numeric_limits<std::size_t>::max()));
    EXPECT_EQ(copy(r), (ReadRecord{names, 1, 2, "\r\n", false}));
    // The buffer grown for the header is not kept for the records after it.
    source.forgetLargest();
    std::vector<ReadRecord> rows;
    while (reader.next(r)) rows.push_back(copy(r));
    EXPECT_EQ(rows, (std::vector<ReadRecord>{
                        {{"1", "2"}, 3, 3, "\r\n", false}, overLimit(4, 4, "\r\n"), {{"3", "4"}, 5, 5, "", false}}));
    EXPECT_LE(source.largest(), CsvReader::kMaxRecordBytes + 1);

    // With the reader's own limit the header is passed over, and the rows after it still read.
    MemorySource again(input);
    EXPECT_EQ(readAll(again, ';'), (std::vector<ReadRecord>{overLimit(1, 2, "\r\n"),
                                                            {{"1", "2"}, 3, 3, "\r\n", false},
                                                            overLimit(4, 4, "\r\n"),
                                                            {{"3", "4"}, 5, 5, "", false}}));
}

TEST(CsvReader, RecordsJustUnderTheLimitAreRead)
{
    const std::string big(CsvReader::kMaxRecordBytes - 100, 'y');
    const auto records = readAll("\"" + big + "\";1\n2\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fields[0], big);
    EXPECT_EQ(records[1].fields, std::vector<std::string>{"2"});
}

} // namespace
