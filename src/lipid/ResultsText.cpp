// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The results text: fixed French labels around the texts the fields show.
#include "ResultsText.h"

namespace lipid {

namespace {

// Label of each line, and the index of its field text; the empty line has no field.
struct TextLine {
    std::string_view label;
    int field;
};

constexpr TextLine kLines[] = {
    {"Cholestérol total : ", 0},       {"Cholestérol HDL : ", 1},
    {"Triglycérides : ", 2},           {"Apolipoprotéines A1 : ", 3},
    {"Apolipoprotéines B : ", 4},      {"", -1},
    {"Cholestérol LDL Amoris : ", 5},  {"Cholestérol LDL Friedewald : ", 6},
    {"Cholestérol LDL Hattori : ", 7}, {"Cholestérol LDL Planella : ", 8},
    {"Cholestérol LDL Wagner : ", 9},
};

constexpr std::string_view kUnit = " g/l";
constexpr std::string_view kLineBreak = "\r\n";

} // namespace

std::string buildResultsText(const FieldTexts& texts)
{
    std::string out;
    out.reserve(400);
    for (const TextLine& line : kLines) {
        if (&line != kLines) out += kLineBreak;
        if (line.field < 0) continue;
        out += line.label;
        out += texts[static_cast<std::size_t>(line.field)];
        out += kUnit;
    }
    return out;
}

} // namespace lipid
