// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Column names as laboratories and spreadsheets write them.
#include "Header.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using batch::Encoding;

// One header cell and the quantity it must be taken for. `column` holds raw bytes in `encoding`,
// so a Windows-1252 row spells its accents as byte escapes; an empty `expected` means the column
// names none of the quantities.
struct NameCase {
    const char* name;
    const char* column;
    Encoding encoding;
    std::optional<std::size_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `NameCase`. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

const NameCase kNames[] = {
    {"Ct", "CT", Encoding::Utf8, batch::CT},
    {"CtLower", "ct", Encoding::Utf8, batch::CT},
    {"CholesterolTotalAccent", "Cholestérol total", Encoding::Utf8, batch::CT},
    {"CholesterolTotalUpperWithUnit", "CHOLESTÉROL TOTAL (g/l)", Encoding::Utf8, batch::CT},
    {"CholesterolTotal1252", "Cholest\xE9rol total", Encoding::Windows1252, batch::CT},
    {"TotalCholesterol", "Total cholesterol [mg/dL]", Encoding::Utf8, batch::CT},
    {"Hdl", "HDL", Encoding::Utf8, batch::HDL},
    {"HdlC", "HDL-C", Encoding::Utf8, batch::HDL},
    {"CholesterolHdl", "cholestérol HDL", Encoding::Utf8, batch::HDL},
    {"Tg", "TG", Encoding::Utf8, batch::TG},
    {"Triglycerides", "Triglycérides", Encoding::Utf8, batch::TG},
    {"Triglycerides1252Upper", "TRIGLYC\xC9RIDES", Encoding::Windows1252, batch::TG},
    {"ApoA1Spaced", "Apo A1", Encoding::Utf8, batch::ApoA1},
    {"ApoARoman", "apo a-I", Encoding::Utf8, batch::ApoA1},
    {"ApolipoproteineA1", "Apolipoprotéine A1", Encoding::Utf8, batch::ApoA1},
    {"ApoB", "ApoB", Encoding::Utf8, batch::ApoB},
    {"ApoBUnderscore", "APO_B", Encoding::Utf8, batch::ApoB},
    {"ApolipoproteineB1252", "Apolipoprot\xE9ine B", Encoding::Windows1252, batch::ApoB},
    {"NoBreakSpace", "Apo\u00A0B", Encoding::Utf8, batch::ApoB},
    {"Name", "Nom", Encoding::Utf8, std::nullopt},
    {"Ldl", "LDL", Encoding::Utf8, std::nullopt},
    {"NumberedCt", "CT2", Encoding::Utf8, std::nullopt},
    {"ApoAlone", "Apo", Encoding::Utf8, std::nullopt},
    {"HdlRatio", "HDL ratio", Encoding::Utf8, std::nullopt},
    {"HdlOverLdl", "HDL / LDL", Encoding::Utf8, std::nullopt},
    {"CtOverHdl", "CT/HDL", Encoding::Utf8, std::nullopt},
    {"UnitNotReadAfterABlank", "CT µmol/l", Encoding::Utf8, std::nullopt},
    {"OtherScript", "CT✓", Encoding::Utf8, std::nullopt},
    {"Empty", "", Encoding::Utf8, std::nullopt},
};

class ColumnNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ColumnNames, NameTheirQuantity)
{
    const NameCase& c = GetParam();
    // The key derived from the name is printed on failure, to show what the lookup had to work
    // with.
    EXPECT_EQ(batch::quantityOfColumn(c.column, c.encoding), c.expected) << batch::columnKey(c.column, c.encoding);
}

// The row's name becomes part of the test's name, so it must be unique in the table, not empty,
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Names, ColumnNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchColumns, FindsEachQuantityAmongOtherColumns)
{
    const auto m = batch::matchColumns({"Dossier", "Apo B", "CT", "Date", "TG", "HDL", "Apo A1"}, Encoding::Utf8);
    EXPECT_EQ(m.problem, "");
    // Zero-based positions, listed by quantity in the order CT, HDL, TG, Apo A1, Apo B, whatever
    // the order of the columns: CT is the third cell, hence 2.
    EXPECT_EQ(m.index, (std::array<std::size_t, 5>{2, 5, 4, 6, 1}));
    EXPECT_EQ(m.found, 5u);
}

TEST(MatchColumns, OnlyTotalCholesterolIsNeeded)
{
    const auto panel = batch::matchColumns({"Nom", "CT", "HDL", "TG"}, Encoding::Utf8);
    EXPECT_EQ(panel.problem, "");
    EXPECT_EQ(panel.found, 3u);
    EXPECT_FALSE(panel.has(batch::ApoA1));
    EXPECT_FALSE(panel.has(batch::ApoB));
    EXPECT_EQ(panel.index[batch::TG], 3u);

    // Both apolipoproteins are missing here too, yet only CT is reported.
    EXPECT_EQ(batch::matchColumns({"HDL", "TG", "Nom"}, Encoding::Utf8).problem,
              "colonne introuvable dans l'en-tête : CT");
}

TEST(MatchColumns, NamesWhatIsTwiceOrUnreadable)
{
    // Duplicates are found by quantity, not by spelling, and messages count columns from 1:
    // indexes 0 and 5 are given as 1 and 6.
    EXPECT_EQ(batch::matchColumns({"CT", "HDL", "TG", "Apo A1", "Apo B", "Cholestérol total"}, Encoding::Utf8).problem,
              "colonne CT en double : colonnes 1 et 6");
    // All problems come in one message, joined by " ; ", and a third duplicate extends the list of
    // its quantity.
    EXPECT_EQ(batch::matchColumns({"CT", "CT", "TG", "tg", "Triglycérides"}, Encoding::Utf8).problem,
              "colonne CT en double : colonnes 1 et 2 ; colonne TG en double : colonnes 3, 4 et 5");
    // The accepted units depend on the quantity: mmol/l is offered for CT but refused for Apo B.
    EXPECT_EQ(batch::matchColumns({"CT (mg/100 l)", "Apo B (mmol/l)"}, Encoding::Utf8).problem,
              "CT : unité « mg/100 l » non prise en charge (g/l, mg/dl ou mmol/l) ; "
              "Apo B : unité « mmol/l » non prise en charge (g/l ou mg/dl)");
}

// `unit` counts only when `kind` is `Known`; other rows fill it with `GramsPerLitre` merely to
// have a value. `encoding` comes last so that UTF-8 rows can leave it out.
struct UnitCase {
    const char* name;
    const char* column;
    batch::StatedUnit::Kind kind;
    batch::LipidUnit unit;
    const char* text; // UTF-8
    Encoding encoding = Encoding::Utf8;
};

void PrintTo(const UnitCase& c, std::ostream* os)
{
    *os << c.name;
}

using Kind = batch::StatedUnit::Kind;
using batch::LipidUnit;

// Text in brackets that is no unit, such as "sérum", gives `None` and an empty text, while "%"
// gives `Unknown` and is kept for the message.
const UnitCase kUnits[] = {
    {"Brackets", "CT (mg/dl)", Kind::Known, LipidUnit::MilligramsPerDecilitre, "mg/dl"},
    {"SquareBracketsUpper", "TC [mmol/L]", Kind::Known, LipidUnit::MillimolesPerLitre, "mmol/L"},
    {"AfterABlank", "HDL g/L", Kind::Known, LipidUnit::GramsPerLitre, "g/L"},
    {"AfterAnUnderscore", "TG_mg/dL", Kind::Known, LipidUnit::MilligramsPerDecilitre, "mg/dL"},
    {"BlanksInside", "Cholestérol total ( mg / dl )", Kind::Known, LipidUnit::MilligramsPerDecilitre, "mg / dl"},
    {"PerHundredMillilitres", "CT (mg/100 ml)", Kind::Known, LipidUnit::MilligramsPerDecilitre, "mg/100 ml"},
    {"Micromoles", "CT (µmol/l)", Kind::Unknown, LipidUnit::GramsPerLitre, "µmol/l"},
    {"MicromolesWindows1252", "CT (\xB5mol/l)", Kind::Unknown, LipidUnit::GramsPerLitre, "µmol/l",
     Encoding::Windows1252},
    {"Percent", "HDL (%)", Kind::Unknown, LipidUnit::GramsPerLitre, "%"},
    {"NotAUnit", "CT (sérum)", Kind::None, LipidUnit::GramsPerLitre, ""},
    {"None", "CT", Kind::None, LipidUnit::GramsPerLitre, ""},
};

class StatedUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(StatedUnits, AreReadFromTheName)
{
    const UnitCase& c = GetParam();
    const batch::StatedUnit u = batch::unitOfColumn(c.column, c.encoding);
    EXPECT_EQ(u.what, c.kind);
    if (c.kind == Kind::Known) {
        EXPECT_EQ(u.unit, c.unit);
    }
    // The text keeps the case and inner blanks of the header but loses the outer ones: "( mg / dl
    // )" gives "mg / dl". It is UTF-8 even when the column was Windows-1252, so byte B5 comes back
    // as "µ".
    EXPECT_EQ(u.text, c.text);
    // The unit never hides the quantity.
    EXPECT_TRUE(batch::quantityOfColumn(c.column, c.encoding).has_value()) << batch::columnKey(c.column, c.encoding);
}

// `Names` can serve again because the full test name also includes the fixture.
INSTANTIATE_TEST_SUITE_P(Names, StatedUnits, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
