// The locale's number symbols in force, process-wide; every conversion reads them when it runs.
#pragma once

#include <QLocale>
#include <QString>

namespace kit {

struct TFormatSettings {
    char DecimalSeparator = '.'; // one ASCII character, "." when the locale offers no such one
    QString ThousandSeparator;
    QString CurrencyString;

    static TFormatSettings FromLocale(const QLocale& locale);
};

const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

} // namespace kit
