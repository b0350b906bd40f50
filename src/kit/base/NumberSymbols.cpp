// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "NumberSymbols.h"

namespace kit {

NumberSymbols NumberSymbols::FromLocale(const QLocale& locale)
{
    NumberSymbols s;
    const QString decimal = locale.decimalPoint();
    // The conversions work on single bytes; a longer or non-ASCII mark, or one the number
    // grammar already uses, falls back to ".".
    const char16_t c = decimal.size() == 1 ? decimal[0].unicode() : u'.';
    const bool usable = c > 0x20 && c < 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'E' && c != 'e';
    s.DecimalSeparator = usable ? static_cast<char>(c) : '.';
    s.ThousandSeparator = locale.groupSeparator();
    s.CurrencyString = locale.currencySymbol();
    return s;
}

namespace {
NumberSymbols& Current()
{
    static NumberSymbols settings = NumberSymbols::FromLocale(QLocale());
    return settings;
}
} // namespace

const NumberSymbols& CurrentNumberSymbols()
{
    return Current();
}
void SetNumberSymbols(const NumberSymbols& settings)
{
    Current() = settings;
}

} // namespace kit
