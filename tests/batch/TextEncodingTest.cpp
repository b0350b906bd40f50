// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Telling UTF-8 from Windows-1252, and turning texts from one into the other.
#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace {

using batch::Encoding;

struct DetectCase {
    const char* name;
    std::string bytes;
    bool whole;
    Encoding expected;
};

void PrintTo(const DetectCase& c, std::ostream* os)
{
    *os << c.name;
}

const DetectCase kDetectCases[] = {
    {"Ascii", "CT;HDL\n2;0,5\n", true, Encoding::Utf8},
    {"Utf8Accents", "Cholest\xC3\xA9rol;Triglyc\xC3\xA9rides\n", true, Encoding::Utf8},
    {"Utf8FourBytes", "\xF0\x9F\x98\x80;x", true, Encoding::Utf8},
    {"Windows1252Accent", "Cholest\xE9rol;TG\n", true, Encoding::Windows1252},
    {"Windows1252Euro", "prix \x80;x", true, Encoding::Windows1252},
    {"SequenceCutByTheBeginningsEnd", "abc\xC3", false, Encoding::Utf8},
    {"SequenceCutByTheInputsEnd", "abc\xC3", true, Encoding::Windows1252},
    {"Overlong", "\xC0\x80", true, Encoding::Windows1252},
    {"Surrogate", "\xED\xA0\x80", true, Encoding::Windows1252},
    {"BeyondUnicode", "\xF4\x90\x80\x80", true, Encoding::Windows1252},
};

class Detection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detection, FindsTheEncoding)
{
    const DetectCase& c = GetParam();
    EXPECT_EQ(batch::detectEncoding(c.bytes, c.whole), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Detection, ::testing::ValuesIn(kDetectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextEncoding, OwnTextsInWindows1252)
{
    EXPECT_EQ(batch::utf8ToWindows1252("négative conseillé € Œ"), "n\xE9gative conseill\xE9 \x80 \x8C");
    EXPECT_EQ(batch::utf8ToWindows1252("漢"), "?");
    EXPECT_EQ(batch::inEncoding("é", Encoding::Utf8), "é");
    EXPECT_EQ(batch::inEncoding("é", Encoding::Windows1252), "\xE9");
}

TEST(TextEncoding, Windows1252ForTheTerminal)
{
    // Every Windows-1252 byte as the character the code page gives it, its unassigned ones U+FFFD.
    EXPECT_EQ(batch::forTerminal("H\xE9l\xE8ne \x80 \x9C \x92", Encoding::Windows1252), "Hélène € œ ’");
    EXPECT_EQ(batch::forTerminal("\x81\x8D\x8F\x90\x9D", Encoding::Windows1252), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(batch::forTerminal("\xFF\xA0", Encoding::Windows1252), "ÿ\u00A0");
}

TEST(TextEncoding, TerminalTextIsUtf8WithoutControlCharacters)
{
    EXPECT_EQ(batch::forTerminal("1\x1B[2J\xE9", Encoding::Windows1252), "1?[2Jé");
    EXPECT_EQ(batch::forTerminal("a\tb\xC3\xA9\xFF", Encoding::Utf8), "a?bé\uFFFD");
    EXPECT_EQ(batch::forTerminal("\x85", Encoding::Windows1252), "…");
}

// The scan of a whole file, fed in chunks of every size, decides as detectEncoding does on the
// whole: a sequence cut by a chunk's end is joined to the next one.
TEST(EncodingScan, DecidesAsTheWholeDoesWhereverTheChunksEnd)
{
    const std::string longAscii(100, 'a');
    const std::string cases[] = {
        longAscii + "Cholest\xC3\xA9rol;\xF0\x9F\x98\x80;\xE2\x82\xAC\n" + longAscii,
        longAscii + "Cholest\xE9rol\n" + longAscii,
        longAscii + "\xC3",             // cut by the end of the input
        longAscii + "\xE2\x82" + "a",   // a three-byte sequence broken
        longAscii + "\xED\xA0\x80",     // a surrogate
        longAscii + "\xF0\x9F\x98\x80", // ends on a whole sequence
        std::string(),
    };
    for (const std::string& bytes : cases) {
        const Encoding whole = batch::detectEncoding(bytes, true);
        for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
            batch::EncodingScan scan;
            for (std::size_t at = 0; at < bytes.size(); at += chunk)
                scan.feed(std::string_view(bytes).substr(at, chunk));
            EXPECT_EQ(scan.result(), whole) << "chunks of " << chunk << " in " << bytes.substr(100);
        }
    }
}

} // namespace
