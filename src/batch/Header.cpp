// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Header.h"

#include "FrenchText.h"

#include <algorithm>

namespace batch {

namespace {

struct KnownName {
    // Must be spelled as keyOf leaves a name: lower case ASCII letters and digits, no separators.
    // A key such as "apo-b" would never match, since the comparison is exact.
    std::string_view key;
    std::size_t quantity;
};

// French names first, the short names of laboratory systems, then the English ones that
// international exports use.
constexpr KnownName kKnownNames[] = {
    {"ct", CT},
    {"cholesteroltotal", CT},
    {"choltotal", CT},
    {"cholesterol", CT},
    {"chol", CT},
    {"tc", CT},
    {"totalcholesterol", CT},
    {"hdl", HDL},
    {"hdlc", HDL},
    {"cholesterolhdl", HDL},
    {"hdlcholesterol", HDL},
    {"cholhdl", HDL},
    {"tg", TG},
    {"triglycerides", TG},
    {"triglyceride", TG},
    {"trig", TG},
    {"apoa1", ApoA1},
    {"apoai", ApoA1},
    {"apolipoproteinea1", ApoA1},
    {"apolipoproteineai", ApoA1},
    {"apolipoproteina1", ApoA1},
    {"apolipoproteinai", ApoA1},
    {"apob", ApoB},
    {"apob100", ApoB},
    {"apolipoproteineb", ApoB},
    {"apolipoproteinb", ApoB},
};

// Unit spellings, reduced as unitKey reduces them.
struct KnownUnit {
    std::string_view key;
    LipidUnit unit;
};

// A micro sign becomes "u", so "µmol/L" is looked up as "umol/l" and cannot pass for "mmol/l".
constexpr KnownUnit kKnownUnits[] = {
    {"g/l", LipidUnit::GramsPerLitre},
    {"mg/dl", LipidUnit::MilligramsPerDecilitre},
    {"mg/100ml", LipidUnit::MilligramsPerDecilitre},
    {"mmol/l", LipidUnit::MillimolesPerLitre},
};

// The letter an accented Latin-1 letter is written with, or 0.
char baseLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + 'a');
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return static_cast<char>(c);
    if (c >= 0xC0 && c <= 0xFF) {
        // Indexed by c - 0xC0, one character for each code point: É (U+00C9) is at 9 and gives
        // "e". The "*" and "/" hold the places of × and ÷, which are not letters, so the positions
        // after them stay right.
        constexpr std::string_view kFolded = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"  // U+00C0 … U+00DF
                                             "aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // U+00E0 … U+00FF
        const char f = kFolded[c - 0xC0];
        return f == '*' || f == '/' ? 0 : f;
    }
    return 0;
}

bool ignored(char32_t c)
{
    // These vanish without counting as unknown characters, so "Apo A-1" and "apo_a1" both reduce
    // to "apoa1". 0x2019 is the typographic apostrophe, 0xA0 and 0x202F are no-break spaces.
    return c == U' ' || c == U'\t' || c == U'-' || c == U'_' || c == U'.' || c == U'\'' || c == 0x2019 || c == 0xA0 ||
           c == 0x202F || c == U'"';
}

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x202F;
}

// Lower case ASCII, blanks dropped, the micro sign as "u": "mg/dL" and "mg / dl" alike.
std::string unitKey(const std::u32string& unit)
{
    std::string key;
    for (const char32_t c : unit) {
        if (isBlank(c)) continue;
        if (c == 0xB5 || c == 0x3BC) {
            key.push_back('u');
        } else if (c >= U'A' && c <= U'Z') {
            key.push_back(static_cast<char>(c - U'A' + 'a'));
        } else if (c < 0x80) {
            key.push_back(static_cast<char>(c));
        } else {
            // Kept as a mark rather than dropped: "g/l²" becomes "g/l?" and does not match "g/l".
            key.push_back('?');
        }
    }
    return key;
}

std::optional<LipidUnit> knownUnitOf(const std::u32string& unit)
{
    const std::string key = unitKey(unit);
    for (const KnownUnit& known : kKnownUnits)
        if (known.key == key) return known.unit;
    return std::nullopt;
}

// A name split into what names the quantity and what may state its unit.
struct SplitName {
    std::u32string base;
    std::u32string unit;
    bool bracketed = false;
};

// Brackets win over a last word: the slash is looked at only when the name has no opening bracket.
// Without a unit, the whole name is the base.
SplitName splitColumnName(std::string_view name, Encoding encoding)
{
    std::u32string all;
    forEachCodePoint(name, encoding, [&](char32_t c) { all.push_back(c); });
    SplitName split;
    const std::size_t open = all.find_first_of(U"([");
    if (open != std::u32string::npos) {
        const char32_t close = all[open] == U'(' ? U')' : U']';
        const std::size_t end = all.find(close, open + 1);
        split.base = all.substr(0, open);
        // A bracket never closed gives everything after it as the unit. Text after a closing
        // bracket goes in neither part.
        split.unit = all.substr(open + 1, end == std::u32string::npos ? std::u32string::npos : end - open - 1);
        split.bracketed = true;
        return split;
    }
    // "CT g/l", "TG_mmol/L": a last word, after a blank or an underscore, that is a unit the tool
    // reads. Any other last word stays part of the name ("HDL / LDL" names a ratio, no HDL).
    const std::size_t slash = all.rfind(U'/');
    if (slash != std::u32string::npos) {
        std::size_t start = slash;
        while (start > 0 && !isBlank(all[start - 1]) && all[start - 1] != U'_') --start;
        // In "TG_mmol/L" the slash is at 7 and the walk back stops at 3, after the underscore: the
        // base is the 2 characters before it, the unit "mmol/L". A start of 0 would leave no name,
        // so "g/l" alone is not split. In "CT mg / dl" the last word is "/ dl", no known unit, and
        // the name stays whole.
        if (start > 0 && knownUnitOf(all.substr(start))) {
            split.base = all.substr(0, start - 1);
            split.unit = all.substr(start);
            return split;
        }
    }
    split.base = all;
    return split;
}

std::string keyOf(const std::u32string& base)
{
    std::string key;
    // Remembered until the end so that the key still shows the letters found: "HDL / LDL" gives
    // "hdlldl?". No known name holds a "?", so such a key matches none.
    bool unknown = false;
    for (const char32_t c : base) {
        if (ignored(c)) continue;
        if (c == 0x153 || c == 0x152) { // œ
            key += "oe";
        } else if (c == 0xE6 || c == 0xC6) { // æ
            // Must be tested before baseLetter, whose table would give a single "a" for æ.
            key += "ae";
        } else if (const char letter = baseLetter(c); letter != 0) {
            key.push_back(letter);
        } else {
            unknown = true;
        }
    }
    // A name with other characters than letters and digits is no quantity's name.
    if (unknown) key.push_back('?');
    return key;
}

std::string trimmed(const std::u32string& text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    // Encoded again from code points, so the text is UTF-8 whatever the header's encoding; a text
    // of blanks alone comes out empty.
    std::string utf8;
    for (std::size_t i = b; i < e; ++i) appendUtf8(utf8, text[i]);
    return utf8;
}

std::string_view unitsTheToolReads(std::size_t quantity)
{
    // Must agree with the test of readable in matchColumns, which refuses mmol/l for
    // apolipoproteins.
    return isApolipoprotein(quantity) ? "g/l ou mg/dl" : "g/l, mg/dl ou mmol/l";
}

} // namespace

std::string columnKey(std::string_view name, Encoding encoding)
{
    return keyOf(splitColumnName(name, encoding).base);
}

std::optional<std::size_t> quantityOfColumn(std::string_view name, Encoding encoding)
{
    const std::string key = columnKey(name, encoding);
    // The whole key must be equal, not just its start: "hdl2" is no HDL.
    for (const KnownName& known : kKnownNames)
        if (known.key == key) return known.quantity;
    return std::nullopt;
}

StatedUnit unitOfColumn(std::string_view name, Encoding encoding)
{
    const SplitName split = splitColumnName(name, encoding);
    StatedUnit stated;
    const std::string key = unitKey(split.unit);
    // Tested on the reduced key; returning here leaves Kind::None, which matchColumns accepts.
    if (key.find_first_of("/%") == std::string::npos) return stated;
    stated.text = trimmed(split.unit);
    const std::optional<LipidUnit> known = knownUnitOf(split.unit);
    stated.what = known ? StatedUnit::Kind::Known : StatedUnit::Kind::Unknown;
    // When the unit is unknown, stated.unit keeps its default of grams per litre, so what must be
    // checked before unit is used.
    if (known) stated.unit = *known;
    return stated;
}

// Gathers every problem before returning, so that one message tells them all. The columns found
// are filled in even then: a caller must look at problem first, as has() can be true for a column
// whose unit is refused.
ColumnMatch matchColumns(const std::vector<std::string_view>& header, Encoding encoding)
{
    ColumnMatch match;
    // All positions are kept for each quantity, not just the first, so that duplicates can be
    // named.
    std::array<std::vector<std::size_t>, QuantityCount> found;
    for (std::size_t i = 0; i < header.size(); ++i)
        if (const auto q = quantityOfColumn(header[i], encoding)) found[*q].push_back(i);

    std::vector<std::string> problems;
    if (found[CT].empty()) problems.emplace_back("colonne introuvable dans l'en-tête : CT");
    for (std::size_t q = 0; q < QuantityCount; ++q) {
        if (found[q].size() > 1) {
            std::vector<std::string> numbers;
            // Columns are counted from 1 in messages: positions 0 and 3 are written "1 et 4".
            for (const std::size_t i : found[q]) numbers.push_back(std::to_string(i + 1));
            problems.push_back("colonne " + std::string(quantityName(q)) + " en double : colonnes " +
                               frenchList(numbers));
            // A quantity given twice stays absent: its index is not set, it is not counted in
            // found and its units are not examined.
            continue;
        }
        if (found[q].empty()) continue;
        match.index[q] = found[q].front();
        ++match.found;
        StatedUnit& unit = match.units[q];
        unit = unitOfColumn(header[match.index[q]], encoding);
        // A name that states no unit passes here.
        const bool readable =
            unit.what != StatedUnit::Kind::Unknown && !(isApolipoprotein(q) && unit.what == StatedUnit::Kind::Known &&
                                                        unit.unit == LipidUnit::MillimolesPerLitre);
        if (!readable)
            problems.push_back(std::string(quantityName(q)) + " : unité « " + unit.text + " » non prise en charge (" +
                               std::string(unitsTheToolReads(q)) + ")");
    }
    for (const std::string& p : problems) {
        if (!match.problem.empty()) match.problem += " ; ";
        match.problem += p;
    }
    return match;
}

} // namespace batch
