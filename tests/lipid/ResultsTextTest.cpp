// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The results text, byte for byte.
#include "ResultsText.h"
#include "StartResultsText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lipid::buildResultsText;

// Length once encoded in Windows-1252: every character here is below U+0100, so one byte each.
std::size_t windows1252Length(const std::string& utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n; // count lead bytes only
        EXPECT_TRUE(c < 0x80 || c == 0xC3 || (c & 0xC0) == 0x80) << "character beyond Latin-1";
    }
    return n;
}

const std::string kStartText = testdata::kStartResultsText;

TEST(ResultsText, StartValues)
{
    const std::string text = buildResultsText({"2", "0,5", "1", "1,4", "1", "1,21", "1,30", "1,22", "1,23", "1,34"});
    EXPECT_EQ(text, kStartText);
    EXPECT_EQ(windows1252Length(text), 318u);
    EXPECT_EQ(text.front(), 'C');
    EXPECT_EQ(text.back(), 'l');
    EXPECT_NE(text.find("1 g/l\r\n\r\nCholest"), std::string::npos);
}

TEST(ResultsText, FixedPartsTake289Bytes)
{
    const std::string text = buildResultsText({});
    EXPECT_EQ(windows1252Length(text), 289u);
    EXPECT_NE(text.find("Triglyc\u00e9rides :  g/l\r\n"), std::string::npos); // label then unit
}

TEST(ResultsText, TextsAreInsertedUnchanged)
{
    const std::string text =
        buildResultsText({"0.09", "9.99", "9.99", "9.99", "0.09", "-6.82", "-11.90", "-11.20", "-1.42", "-1.39"});
    EXPECT_NE(text.find("Cholest\u00e9rol HDL : 9.99 g/l\r\n"), std::string::npos);
    EXPECT_NE(text.find("Cholest\u00e9rol LDL Friedewald : -11.90 g/l\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Cholest\u00e9rol LDL Wagner : -1.39 g/l"));
    EXPECT_EQ(windows1252Length(text), 289u + 4 * 5 + 5 + 6 + 6 + 5 + 5);
}

} // namespace
