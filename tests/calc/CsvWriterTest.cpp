// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Writing records: quoting only where needed, and what is written reads back the same.
#include "CsvWriter.h"
#include "CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using calc::StringSink;

std::string Write(const std::vector<std::vector<std::string>>& records, char delimiter, std::string_view lineEnd)
{
    StringSink sink;
    {
        calc::CsvWriter w(sink, delimiter, lineEnd);
        for (const auto& r : records) {
            for (const auto& f : r) w.Field(f);
            w.EndRecord();
        }
        w.Flush();
    }
    return sink.Bytes();
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(Write({{"a", "1,5", "b c", ""}}, ';', "\r\n"), "a;1,5;b c;\r\n");
    EXPECT_EQ(Write({{"a;b", "say \"hi\"", "x\ny", "r\r"}}, ';', "\n"),
              "\"a;b\";\"say \"\"hi\"\"\";\"x\ny\";\"r\r\"\n");
    EXPECT_EQ(Write({{"1,5", "a;b"}}, ',', "\n"), "\"1,5\",a;b\n");
    EXPECT_EQ(Write({{"\t", ","}}, '\t', "\n"), "\"\t\"\t,\n");
}

// A text quoted once and written on many rows comes out as Field writes it.
TEST(CsvWriter, EncodedFieldsAreWrittenAsFieldWritesThem)
{
    for (const char d : {';', ',', '\t'}) {
        for (const std::string text :
             {"", "TG > 3,4 g/l", "estimation négative : Amoris, NIH", "a;b", "say \"hi\"", "x\ny", "tab\there"}) {
            StringSink byField;
            StringSink byEncoding;
            {
                calc::CsvWriter a(byField, d, "\n");
                calc::CsvWriter b(byEncoding, d, "\n");
                a.Field("first");
                b.Field("first");
                a.Field(text);
                b.EncodedField(calc::CsvWriter::Encode(text, d));
                a.EndRecord();
                b.EndRecord();
                b.EncodedField(calc::CsvWriter::Encode(text, d)); // first in its record: no delimiter
                a.Field(text);
            }
            EXPECT_EQ(byEncoding.Bytes(), byField.Bytes()) << "delimiter " << int(d) << ", '" << text << "'";
        }
    }
}

TEST(CsvWriter, WhatIsWrittenReadsBackTheSame)
{
    std::vector<std::vector<std::string>> records = {
        {"", "\"", "\"\"", ";", "\r\n", "\n\r", "a\"b", " spaced "},
        {""},
        {"é", std::string(200000, 'w'), "end"},
    };
    for (const char d : {';', ',', '\t'}) {
        const std::string bytes = Write(records, d, "\r\n");
        calc::MemorySource source(bytes);
        calc::CsvReader reader(source, d);
        calc::CsvRecord r;
        std::vector<std::vector<std::string>> back;
        while (reader.Next(r)) back.emplace_back(r.Fields.begin(), r.Fields.end());
        EXPECT_EQ(back, records) << "delimiter " << int(d);
    }
}

TEST(CsvWriter, LargeOutputIsHandedOverInBlocks)
{
    class CountingSink : public calc::ByteSink {
    public:
        void Write(std::string_view bytes) override
        {
            ++Writes;
            Total += bytes.size();
        }
        int Writes = 0;
        std::size_t Total = 0;
    } sink;
    {
        calc::CsvWriter w(sink, ';', "\n");
        for (int i = 0; i < 100000; ++i) {
            w.Field("0123456789");
            w.EndRecord();
        }
    } // the destructor hands over the rest
    EXPECT_EQ(sink.Total, 100000u * 11);
    EXPECT_GT(sink.Writes, 10);
    EXPECT_LT(sink.Writes, 100);
}

} // namespace
