// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Header.h"

#include <algorithm>

namespace calc {

namespace {

struct KnownName {
    std::string_view Key;
    std::size_t Quantity;
};

// French names first, the short names of laboratory systems, then the English ones that
// international exports use.
constexpr KnownName kKnownNames[] = {
    {"ct", kCT},
    {"cholesteroltotal", kCT},
    {"choltotal", kCT},
    {"cholesterol", kCT},
    {"chol", kCT},
    {"tc", kCT},
    {"totalcholesterol", kCT},
    {"hdl", kHDL},
    {"hdlc", kHDL},
    {"cholesterolhdl", kHDL},
    {"hdlcholesterol", kHDL},
    {"cholhdl", kHDL},
    {"tg", kTG},
    {"triglycerides", kTG},
    {"triglyceride", kTG},
    {"trig", kTG},
    {"apoa1", kApoA1},
    {"apoai", kApoA1},
    {"apolipoproteinea1", kApoA1},
    {"apolipoproteineai", kApoA1},
    {"apolipoproteina1", kApoA1},
    {"apolipoproteinai", kApoA1},
    {"apob", kApoB},
    {"apob100", kApoB},
    {"apolipoproteineb", kApoB},
    {"apolipoproteinb", kApoB},
};

// The letter an accented Latin-1 letter is written with, or 0.
char BaseLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + 'a');
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return static_cast<char>(c);
    if (c >= 0xC0 && c <= 0xFF) {
        constexpr std::string_view kFolded = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"  // U+00C0 … U+00DF
                                             "aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // U+00E0 … U+00FF
        const char f = kFolded[c - 0xC0];
        return f == '*' || f == '/' ? 0 : f;
    }
    return 0;
}

bool Ignored(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'-' || c == U'_' || c == U'.' || c == U'\'' || c == 0x2019 || c == 0xA0 ||
           c == 0x202F || c == U'"';
}

} // namespace

std::string_view QuantityName(std::size_t quantity)
{
    constexpr std::string_view kNames[] = {"CT", "HDL", "TG", "Apo A1", "Apo B"};
    return kNames[quantity];
}

std::string ColumnKey(std::string_view name, Encoding encoding)
{
    std::string key;
    bool stopped = false;
    bool unknown = false;
    ForEachCodePoint(name, encoding, [&](char32_t c) {
        if (stopped) return;
        if (c == U'(' || c == U'[') {
            stopped = true;
            return;
        }
        if (Ignored(c)) return;
        if (c == 0x153 || c == 0x152) { // œ
            key += "oe";
            return;
        }
        if (c == 0xE6 || c == 0xC6) { // æ
            key += "ae";
            return;
        }
        const char letter = BaseLetter(c);
        if (letter == 0) {
            unknown = true;
            return;
        }
        key.push_back(letter);
    });
    // A name with other characters than letters and digits is no quantity's name.
    if (unknown) key.push_back('?');
    return key;
}

std::optional<std::size_t> QuantityOfColumn(std::string_view name, Encoding encoding)
{
    const std::string key = ColumnKey(name, encoding);
    for (const KnownName& known : kKnownNames)
        if (known.Key == key) return known.Quantity;
    return std::nullopt;
}

ColumnMatch MatchColumns(const std::vector<std::string_view>& header, Encoding encoding)
{
    ColumnMatch match;
    std::array<std::vector<std::size_t>, kQuantityCount> found;
    for (std::size_t i = 0; i < header.size(); ++i)
        if (const auto q = QuantityOfColumn(header[i], encoding)) found[*q].push_back(i);

    std::string missing;
    std::string twice;
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        if (found[q].empty()) {
            missing += missing.empty() ? "" : ", ";
            missing += QuantityName(q);
        } else if (found[q].size() > 1) {
            twice += twice.empty() ? "" : " ; ";
            twice += std::string(QuantityName(q)) + " en colonnes";
            for (const std::size_t i : found[q]) twice += " " + std::to_string(i + 1);
        } else {
            match.Index[q] = found[q].front();
        }
    }
    if (!missing.empty()) match.Problem = "colonnes introuvables dans l'en-tête : " + missing;
    if (!twice.empty()) {
        if (!match.Problem.empty()) match.Problem += " ; ";
        match.Problem += "colonnes en double : " + twice;
    }
    return match;
}

} // namespace calc
