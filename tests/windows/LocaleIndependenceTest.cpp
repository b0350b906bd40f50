// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The guard on the one rule of every conversion: numbers become text, and text numbers, with the
// decimal separator the program is given and nothing else. Whatever the C library's LC_NUMERIC
// says (a French or German desktop has a comma there), the window writes the same bytes.
#include "GuiTest.h"
#include "MainWindow.h"

#include "BarChart.h"
#include "ChartNumberFormat.h"
#include "Estimators.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "NumberSymbols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>

#include <clocale>
#include <string>

namespace {

// The real locales the tests generate (tests/support/generate_locales.sh); the test fails when
// one cannot be set, rather than comparing "C" with itself.
struct TCLocale {
    const char* name;
    const char* decimalPoint; // what the C library itself writes there
};
const TCLocale kLocales[] = {{"fr_FR.UTF-8", ","}, {"de_DE.UTF-8", ","}, {"de_CH.UTF-8", "."}, {"en_US.UTF-8", "."}};

void snapshot(const MainWindow& form, QStringList& out)
{
    for (const auto* field : form.inputFields()) out << field->text();
    for (const auto* box : form.resultBoxes()) out << box->text();
    out << form.resultsBuffer();
    for (const kit::BarChart* chart :
         {guitest::child<kit::BarChart>(form, "Chart1"), guitest::child<kit::BarChart>(form, "Chart2")})
        for (const QString& mark : chart->markTexts()) out << mark;
}

// Everything the window shows for its start values and a few stepped states, and the
// conversions underneath them for values the fields never reach (exponent forms, negatives).
QStringList everythingWritten()
{
    QStringList out;
    {
        MainWindow form;
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        snapshot(form, out);
        for (int i = 0; i < 7; ++i) guitest::child<kit::FlatSpinEdit>(form, "EditCT")->stepUp();
        for (int i = 0; i < 45; ++i) guitest::child<kit::FlatSpinEdit>(form, "EditTG")->stepDown();
        guitest::child<kit::FlatSpinEdit>(form, "EditAPOB")->stepUp();
        snapshot(form, out);
        for (int i = 0; i < 1000; ++i)
            guitest::child<kit::FlatSpinEdit>(form, "EditHDL")->stepUp(); // to the top of the range
        snapshot(form, out);
    }
    for (const double value : {1234567890.0, 1.0e-7, -1.25, 0.1 + 0.2, 123.456})
        for (const char separator : {',', '.'}) {
            out << kit::FlatSpinEdit::formatGeneral(value, 9, 2, separator);
            out << QString::fromStdString(lipid::formatEstimate(value, separator));
            kit::NumberSymbols symbols;
            symbols.decimalSeparator = separator;
            out << kit::formatNumber(value, {.maxDecimals = 3}, symbols);
            out << QString::number(lipid::parseValue(separator == ',' ? "1,05" : "1.05", separator), 'g', 17);
        }
    return out;
}

TEST(LocaleIndependence, TheWindowWritesTheSameBytesUnderEveryCLocale)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);

    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const QStringList reference = everythingWritten();
    ASSERT_TRUE(reference.contains(QStringLiteral("0,5"))) << reference.join(u'|').toStdString();

    for (const TCLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name);
        ASSERT_NE(std::setlocale(LC_ALL, locale.name), nullptr)
            << "the locale is not available here: the tests generate it under LOCPATH";
        ASSERT_STREQ(std::localeconv()->decimal_point, locale.decimalPoint);
        EXPECT_EQ(everythingWritten(), reference);
    }
    std::setlocale(LC_ALL, "");
}

} // namespace
