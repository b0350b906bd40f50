// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// How an input field reads its text back and writes its next step, on any text and locale
// symbols: never a crash, and the written text always within the limits and readable again.
#include "Estimators.h"
#include "FlatSpinEdit.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    kit::NumberSymbols format;
    format.decimalSeparator = (data[0] & 1) ? ',' : '.';
    const char symbols[] = {' ', '.', ',', '\'', '$'};
    format.thousandSeparator = QString(QChar(symbols[data[1] % 5]));
    format.currencyString = (data[2] & 1) ? QStringLiteral("\u20ac") : QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    bool negate = false;
    const QByteArray reading = kit::FlatSpinEdit::textForReading(text, format, negate).toUtf8();
    double value = 0.09;
    try {
        value = lipid::parseValue(std::string_view(reading.constData(), std::size_t(reading.size())),
                                  format.decimalSeparator);
        if (negate) value = -value;
    } catch (const lipid::ConvertError&) {
    }
    double next = value + 0.01;
    if (!(next >= 0.09)) next = 0.09; // also catches NaN
    if (next > 9.99) next = 9.99;
    const QString shown = kit::FlatSpinEdit::formatGeneral(next, 9, 2, format.decimalSeparator);
    const QByteArray shownUtf8 = shown.toUtf8();
    const double back = lipid::parseValue(std::string_view(shownUtf8.constData(), std::size_t(shownUtf8.size())),
                                          format.decimalSeparator);
    if (back < 0.09 || back > 9.99 || shown.size() > 12) std::abort(); // "0,0" and nine digits at most
    return 0;
}
