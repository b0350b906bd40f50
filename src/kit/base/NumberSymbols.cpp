// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "NumberSymbols.h"

namespace kit {

NumberSymbols NumberSymbols::fromLocale(const QLocale& locale)
{
    NumberSymbols s;
    const QString decimal = locale.decimalPoint();
    // The conversions work on single bytes; a longer or non-ASCII mark, or one the number
    // grammar already uses, falls back to ".".
    const char16_t c = decimal.size() == 1 ? decimal[0].unicode() : u'.';
    const bool usable = c > 0x20 && c < 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'E' && c != 'e';
    s.decimalSeparator = usable ? static_cast<char>(c) : '.';
    s.thousandSeparator = locale.groupSeparator();
    s.currencyString = locale.currencySymbol();
    return s;
}

namespace {
NumberSymbols& current()
{
    static NumberSymbols settings = NumberSymbols::fromLocale(QLocale());
    return settings;
}
} // namespace

const NumberSymbols& currentNumberSymbols()
{
    return current();
}
void setNumberSymbols(const NumberSymbols& settings)
{
    current() = settings;
}

} // namespace kit
