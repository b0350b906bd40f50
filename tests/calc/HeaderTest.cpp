// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Column names as laboratories and spreadsheets write them.
#include "Header.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using calc::Encoding;

struct NameCase {
    const char* name;
    const char* column;
    Encoding encoding;
    std::optional<std::size_t> expected;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

const NameCase kNames[] = {
    {"Ct", "CT", Encoding::Utf8, calc::kCT},
    {"CtLower", "ct", Encoding::Utf8, calc::kCT},
    {"CholesterolTotalAccent", "Cholestérol total", Encoding::Utf8, calc::kCT},
    {"CholesterolTotalUpperWithUnit", "CHOLESTÉROL TOTAL (g/l)", Encoding::Utf8, calc::kCT},
    {"CholesterolTotal1252", "Cholest\xE9rol total", Encoding::Windows1252, calc::kCT},
    {"TotalCholesterol", "Total cholesterol [mg/dL]", Encoding::Utf8, calc::kCT},
    {"Hdl", "HDL", Encoding::Utf8, calc::kHDL},
    {"HdlC", "HDL-C", Encoding::Utf8, calc::kHDL},
    {"CholesterolHdl", "cholestérol HDL", Encoding::Utf8, calc::kHDL},
    {"Tg", "TG", Encoding::Utf8, calc::kTG},
    {"Triglycerides", "Triglycérides", Encoding::Utf8, calc::kTG},
    {"Triglycerides1252Upper", "TRIGLYC\xC9RIDES", Encoding::Windows1252, calc::kTG},
    {"ApoA1Spaced", "Apo A1", Encoding::Utf8, calc::kApoA1},
    {"ApoARoman", "apo a-I", Encoding::Utf8, calc::kApoA1},
    {"ApolipoproteineA1", "Apolipoprotéine A1", Encoding::Utf8, calc::kApoA1},
    {"ApoB", "ApoB", Encoding::Utf8, calc::kApoB},
    {"ApoBUnderscore", "APO_B", Encoding::Utf8, calc::kApoB},
    {"ApolipoproteineB1252", "Apolipoprot\xE9ine B", Encoding::Windows1252, calc::kApoB},
    {"NoBreakSpace", "Apo\u00A0B", Encoding::Utf8, calc::kApoB},
    {"Name", "Nom", Encoding::Utf8, std::nullopt},
    {"Ldl", "LDL", Encoding::Utf8, std::nullopt},
    {"NumberedCt", "CT2", Encoding::Utf8, std::nullopt},
    {"ApoAlone", "Apo", Encoding::Utf8, std::nullopt},
    {"HdlRatio", "HDL ratio", Encoding::Utf8, std::nullopt},
    {"OtherScript", "CT✓", Encoding::Utf8, std::nullopt},
    {"Empty", "", Encoding::Utf8, std::nullopt},
};

class ColumnNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ColumnNames, NameTheirQuantity)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(calc::QuantityOfColumn(c.column, c.encoding), c.expected) << calc::ColumnKey(c.column, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Names, ColumnNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchColumns, FindsEachQuantityAmongOtherColumns)
{
    const auto m = calc::MatchColumns({"Dossier", "Apo B", "CT", "Date", "TG", "HDL", "Apo A1"}, Encoding::Utf8);
    EXPECT_EQ(m.Problem, "");
    EXPECT_EQ(m.Index, (std::array<std::size_t, 5>{2, 5, 4, 6, 1}));
}

TEST(MatchColumns, NamesWhatIsMissingOrTwice)
{
    EXPECT_EQ(calc::MatchColumns({"CT", "HDL", "Nom"}, Encoding::Utf8).Problem,
              "colonnes introuvables dans l'en-tête : TG, Apo A1, Apo B");
    EXPECT_EQ(calc::MatchColumns({"CT", "HDL", "TG", "Apo A1", "Apo B", "Cholestérol total"}, Encoding::Utf8).Problem,
              "colonnes en double : CT en colonnes 1 6");
    EXPECT_EQ(calc::MatchColumns({"CT", "CT", "TG", "Apo A1"}, Encoding::Utf8).Problem,
              "colonnes introuvables dans l'en-tête : HDL, Apo B ; colonnes en double : CT en colonnes 1 2");
}

} // namespace
