// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Writing records: quoting only where needed, and what is written reads back the same.
#include "CsvWriter.h"
#include "CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using batch::StringSink;

// Runs the records through one writer and returns what reached the sink. The sink is declared
// outside the inner block because the writer refers to it until destroyed.
std::string write(const std::vector<std::vector<std::string>>& records, char delimiter, std::string_view lineEnd)
{
    StringSink sink;
    {
        batch::CsvWriter w(sink, delimiter, lineEnd);
        for (const auto& r : records) {
            for (const auto& f : r) w.field(f);
            w.endRecord();
        }
        w.flush();
    }
    return sink.bytes();
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt)
{
    // With ';' as delimiter, a comma or a space needs no quotes, and the empty last field leaves
    // only the delimiter before it.
    EXPECT_EQ(write({{"a", "1,5", "b c", ""}}, ';', "\r\n"), "a;1,5;b c;\r\n");
    // A lone CR is quoted even though records here end in "\n", since the reader takes it for a
    // line end.
    EXPECT_EQ(write({{"a;b", "say \"hi\"", "x\ny", "r\r"}}, ';', "\n"),
              "\"a;b\";\"say \"\"hi\"\"\";\"x\ny\";\"r\r\"\n");
    EXPECT_EQ(write({{"1,5", "a;b"}}, ',', "\n"), "\"1,5\",a;b\n");
    EXPECT_EQ(write({{"\t", ","}}, '\t', "\n"), "\"\t\"\t,\n");
}

// A text quoted once and written on many rows comes out as field writes it.
TEST(CsvWriter, EncodedFieldsAreWrittenAsFieldWritesThem)
{
    for (const char d : {';', ',', '\t'}) {
        for (const std::string text :
             {"", "TG > 3,4 g/l", "estimation négative : Amoris, NIH", "a;b", "say \"hi\"", "x\ny", "tab\there"}) {
            StringSink byField;
            StringSink byEncoding;
            {
                batch::CsvWriter a(byField, d, "\n");
                batch::CsvWriter b(byEncoding, d, "\n");
                a.field("first");
                b.field("first");
                a.field(text);
                b.encodedField(batch::CsvWriter::encode(text, d));
                a.endRecord();
                b.endRecord();
                b.encodedField(batch::CsvWriter::encode(text, d)); // first in its record: no delimiter
                a.field(text);
            }
            // Compared only once both writers are gone: neither was flushed, and the last field
            // has no endRecord after it. The delimiter is shown as a number so that a tab reads as
            // 9.
            EXPECT_EQ(byEncoding.bytes(), byField.bytes()) << "delimiter " << int(d) << ", '" << text << "'";
        }
    }
}

TEST(CsvWriter, WhatIsWrittenReadsBackTheSame)
{
    // The record of one empty field is written as a bare line end, which reads back as one empty
    // field. The long field must stay under the reader's default limit, or its record would come
    // back without fields.
    std::vector<std::vector<std::string>> records = {
        {"", "\"", "\"\"", ";", "\r\n", "\n\r", "a\"b", " spaced "},
        {""},
        {"é", std::string(200000, 'w'), "end"},
    };
    for (const char d : {';', ',', '\t'}) {
        const std::string bytes = write(records, d, "\r\n");
        batch::MemorySource source(bytes);
        batch::CsvReader reader(source, d);
        batch::CsvRecord r;
        // Fields are copied out because r is filled anew by each call to next.
        std::vector<std::vector<std::string>> back;
        while (reader.next(r)) back.emplace_back(r.fields.begin(), r.fields.end());
        EXPECT_EQ(back, records) << "delimiter " << int(d);
    }
}

TEST(CsvWriter, LargeOutputIsHandedOverInBlocks)
{
    class CountingSink : public batch::ByteSink {
    public:
        void write(std::string_view bytes) override
        {
            ++writes;
            total += bytes.size();
        }
        int writes = 0;
        std::size_t total = 0;
    } sink;
    {
        batch::CsvWriter w(sink, ';', "\n");
        for (int i = 0; i < 100000; ++i) {
            w.field("0123456789");
            w.endRecord();
        }
    } // the destructor hands over the rest
    // Ten digits and "\n" make 11 bytes a record, 1,100,000 in all.
    EXPECT_EQ(sink.total, 100000u * 11);
    // From 11 to 99 calls means blocks averaging about 11,000 to 100,000 bytes, neither a call per
    // field nor the whole output held back.
    EXPECT_GT(sink.writes, 10);
    EXPECT_LT(sink.writes, 100);
}

} // namespace
