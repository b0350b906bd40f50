// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The locale's number symbols in force, process-wide; every conversion reads them when it runs.
//
// The rule of every conversion between numbers and text in this program: the separator comes from
// here (or is passed in), and nothing else depends on a locale. The C library's LC_NUMERIC, which
// the toolkit sets from the environment at start-up, writes a comma on a French or German
// desktop, so the printf and strtod families, iostreams and std::locale are never used for it;
// std::to_chars / std::from_chars and the exact rounding in src/decimal are.
#pragma once

#include <QLocale>
#include <QString>

namespace kit {

struct NumberSymbols {
    char decimalSeparator = '.'; // one ASCII character, "." when the locale offers no such one
    QString thousandSeparator;
    QString currencyString;

    static NumberSymbols fromLocale(const QLocale& locale);
};

const NumberSymbols& currentNumberSymbols();
void setNumberSymbols(const NumberSymbols& settings);

} // namespace kit
