// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The tool's short reading of a plain decimal is lipid::parseValue's, bit for bit; it takes the
// texts it says it takes and leaves every other one to parseValue.
#include "PlainDecimal.h"

#include "Estimators.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The bits of parseValue's value, or its error's message.
std::string parseValueOutcome(std::string_view text, char sep)
{
    try {
        return std::to_string(std::bit_cast<std::uint64_t>(lipid::parseValue(text, sep)));
    } catch (const lipid::ConvertError& e) {
        return "error: " + e.message();
    }
}

// Taken: the same bits as parseValue. Left: nothing.
void expectReading(std::string_view text, char sep, bool taken)
{
    double plain = 0;
    batch::DecimalDigits digits;
    ASSERT_EQ(batch::readPlainDecimal(text, sep, plain, digits), taken) << "'" << text << "' with '" << sep << "'";
    if (taken) {
        ASSERT_EQ(std::to_string(std::bit_cast<std::uint64_t>(plain)), parseValueOutcome(text, sep))
            << "'" << text << "' with '" << sep << "'";
    }
}

TEST(ReadPlainDecimal, EdgesOfTheShortWay)
{
    struct Case {
        std::string text; // with ',' for the separator; tried with '.' too
        bool taken;
    };
    const std::vector<Case> cases = {{"0", true},
                                     {"-0", true},
                                     {"+0", true},
                                     // No digit: parseValue reads zero, the tool refuses it.
                                     {",", false},
                                     {"-,", false},
                                     {" , ", false},
                                     {"0,000", true},
                                     {"-0,0", true},
                                     {"1,5", true},
                                     {" 1,5 ", true},
                                     {"-12,345", true},
                                     {"+7", true},
                                     {"1,", true},
                                     {",25", true},
                                     {"00000000000000000001,5", false},
                                     {"0000000000000000001,5", false},
                                     {"000000000000000001,5", true},
                                     {"2,675", true},
                                     {"1,005", true},
                                     {"0,1", true},
                                     {"4,35", true},
                                     {"12,10", true},
                                     {"9,999999", true},
                                     // 19 digits, the most taken, on both sides of 2^63 and up to 10^19 - 1
                                     {"9223372036854775807", true},
                                     {"9223372036854775808", true},
                                     {"9999999999999999999", true},
                                     {"999999999,9999999999", true},
                                     {",0000000000000000001", true},
                                     {"0,0000000000000000001", false},
                                     {"-184467440737095516,5", true},
                                     // around 2^53 with three decimals, where the division in double stops
                                     {"9007199254740,991", true},
                                     {"9007199254740,992", true},
                                     {"-9007199254740,993", true},
                                     // where one division in double alone would round the other way: more than three
                                     // decimals, or digits of 2^53 and more
                                     {"1234567,895074", true},
                                     {"-1234567,901006", true},
                                     {"21942987974147950,2", true},
                                     {"39683576020531623,8", true},
                                     {"6796948040918897,37", true},
                                     // 20 digits and more
                                     {"18446744073709551616", false},
                                     {"99999999999999999999", false},
                                     {"0,00000000000000000001", false},
                                     // exponents, blanks inside, other characters, nothing
                                     {"1e2", false},
                                     {"1E-2", false},
                                     {"1,5e3", false},
                                     {"1e", false},
                                     {"1 ,5", false},
                                     {"1, 5", false},
                                     {"- 1", false},
                                     {"--1", false},
                                     {"+-1", false},
                                     {"1,2,3", false},
                                     {"\t1", false},
                                     {"1 x", false},
                                     {"inf", false},
                                     {"0x10", false},
                                     {"", false},
                                     {" ", false},
                                     {"-", false},
                                     {"+", false},
                                     {std::string("1\0", 2), false}};
    for (const Case& c : cases) {
        expectReading(c.text, ',', c.taken);
        std::string dotted = c.text;
        for (char& ch : dotted)
            if (ch == ',') ch = '.';
        expectReading(dotted, '.', c.taken);
        // With the other separator the text is no longer the plain kind when it has one.
        if (c.text.find(',') != std::string::npos) expectReading(c.text, '.', false);
    }
}

// Every text of up to five characters from those the grammar turns on: taken exactly when
// parseValue reads it without an exponent and it has a digit, and then to the same bits.
TEST(ReadPlainDecimal, EveryShortTextOfTheGrammarsCharacters)
{
    constexpr std::string_view kAlphabet = " +-09,.e";
    std::string text;
    const auto visit = [&](auto& self, std::size_t length) -> void {
        for (const char sep : {',', '.'}) {
            const bool read = parseValueOutcome(text, sep).rfind("error", 0) != 0;
            const bool digit = text.find_first_of("0123456789") != std::string::npos;
            expectReading(text, sep, read && digit && text.find('e') == std::string::npos);
        }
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
