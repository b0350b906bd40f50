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

void Snapshot(const MainWindow& form, QStringList& out)
{
    for (const auto* field : form.InputFields()) out << field->text();
    for (const auto* box : form.ResultBoxes()) out << box->text();
    out << form.ResultsBuffer();
    for (const kit::BarChart* chart :
         {guitest::Child<kit::BarChart>(form, "Chart1"), guitest::Child<kit::BarChart>(form, "Chart2")})
        for (const QString& mark : chart->MarkTexts()) out << mark;
}

// Everything the window shows for its start values and a few stepped states, and the
// conversions underneath them for values the fields never reach (exponent forms, negatives).
QStringList EverythingWritten()
{
    QStringList out;
    {
        MainWindow form;
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        Snapshot(form, out);
        for (int i = 0; i < 7; ++i) guitest::Child<kit::FlatSpinEdit>(form, "EditCT")->StepUp();
        for (int i = 0; i < 45; ++i) guitest::Child<kit::FlatSpinEdit>(form, "EditTG")->StepDown();
        guitest::Child<kit::FlatSpinEdit>(form, "EditAPOB")->StepUp();
        Snapshot(form, out);
        for (int i = 0; i < 1000; ++i)
            guitest::Child<kit::FlatSpinEdit>(form, "EditHDL")->StepUp(); // to the top of the range
        Snapshot(form, out);
    }
    for (const double value : {1234567890.0, 1.0e-7, -1.25, 0.1 + 0.2, 123.456})
        for (const char separator : {',', '.'}) {
            out << kit::FlatSpinEdit::FormatGeneral(value, 9, 2, separator);
            out << QString::fromStdString(lipid::FormatEstimate(value, separator));
            kit::NumberSymbols symbols;
            symbols.DecimalSeparator = separator;
            out << kit::FormatNumber(value, {.MaxDecimals = 3}, symbols);
            out << QString::number(lipid::ParseValue(separator == ',' ? "1,05" : "1.05", separator), 'g', 17);
        }
    return out;
}

TEST(LocaleIndependence, TheWindowWritesTheSameBytesUnderEveryCLocale)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);

    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const QStringList reference = EverythingWritten();
    ASSERT_TRUE(reference.contains(QStringLiteral("0,5"))) << reference.join(u'|').toStdString();

    for (const TCLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name);
        ASSERT_NE(std::setlocale(LC_ALL, locale.name), nullptr)
            << "the locale is not available here: the tests generate it under LOCPATH";
        ASSERT_STREQ(std::localeconv()->decimal_point, locale.decimalPoint);
        EXPECT_EQ(EverythingWritten(), reference);
    }
    std::setlocale(LC_ALL, "");
}

} // namespace
