// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The tool's short reading of a field is lipid::ParseValue's, bit for bit and error for error:
// where it takes the text itself and where it hands it over.
#include "FieldValue.h"

#include "Estimators.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The bits of the value, or the error's message.
std::string Outcome(double (*read)(std::string_view, char), std::string_view text, char sep)
{
    try {
        return std::to_string(std::bit_cast<std::uint64_t>(read(text, sep)));
    } catch (const lipid::ConvertError& e) {
        return "error: " + e.message();
    }
}

void ExpectSame(std::string_view text, char sep)
{
    ASSERT_EQ(Outcome(calc::ReadFieldValue, text, sep), Outcome(lipid::ParseValue, text, sep))
        << "'" << text << "' with '" << sep << "'";
}

TEST(ReadFieldValue, EdgesOfTheShortWay)
{
    const std::vector<std::string> texts = {
        "0", "-0", "+0", ",", "-,", "+,", " , ", "0,000", "-0,0", "1,5", " 1,5 ", "-12,345", "+7", "1,", ",25",
        "00000000000000000001,5", "2,675", "1,005", "0,1", "0,3", "4,35", "12,10", "9,999999",
        // 19 digits, the most the short way takes, on both sides of 2^63 and up to 10^19 - 1
        "9223372036854775807", "9223372036854775808", "9999999999999999999", "999999999,9999999999",
        "0,0000000000000000001", "-1844674407370955161,5", "1234567890,123456789",
        // where one division in double alone would round the other way
        "1234567,895074", "-1234567,901006",
        // 20 digits and more: ParseValue's own way
        "18446744073709551616", "99999999999999999999", "0,00000000000000000001", "1,00000000000000000005",
        // exponents, blanks in the middle, other characters, nothing
        "1e2", "1E-2", "1,5e3", "1e", "e5", "1 ,5", "1, 5", "- 1", "--1", "+-1", "1,2,3", "1.5", "\t1", "1 x", "inf",
        "nan", "0x10", "", " ", "-", "+", std::string("1\0", 2)};
    for (const std::string& t : texts)
        for (const char sep : {',', '.'}) ExpectSame(t, sep);
}

// Every text of up to five characters from the characters the grammar turns on: what each
// position may hold is met in every order, including the cuts between the two ways.
TEST(ReadFieldValue, EveryShortTextOfTheGrammarsCharacters)
{
    constexpr std::string_view kAlphabet = " +-09,.e";
    std::string text;
    const auto visit = [&](auto& self, std::size_t length) -> void {
        for (const char sep : {',', '.'}) ExpectSame(text, sep);
        if (length == 5 || testing::Test::HasFatalFailure()) return;
        for (const char c : kAlphabet) {
            text.push_back(c);
            self(self, length + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
}

} // namespace
