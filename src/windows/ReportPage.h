// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The one-page A4 report, never shown on screen: the ten shown field texts and the values of the
// two screen charts, sent to the default printer by the Print command.
#pragma once

#include "Report.h"
#include "ReportPageDefinition.h"

#include <QObject>
#include <QString>

#include <array>

namespace kit {
class BarChart;
class ReportChart;
} // namespace kit

class ReportPage : public QObject {
    Q_OBJECT
public:
    explicit ReportPage(QObject* parent = nullptr);

    // The Print command after its Yes: the texts the window's fields show (the five measured
    // values, total cholesterol, HDL, triglycerides, Apo A1 and Apo B, then the five estimates,
    // Amoris, Friedewald, Hattori, Planella and Wagner), and the screen charts of the measured
    // values and of the estimates. Returns at once; the report tells every failure, and a request
    // made while a page is still being printed prints nothing and says so.
    void printFromFields(const std::array<QString, 10>& fieldTexts, const kit::BarChart& measuredChart,
                         const kit::BarChart& estimatesChart);

    // Before each print: the values of both screen charts taken onto the report's chart areas.
    void fillCharts();
    // Gives the report chart what the screen chart shows, replacing what it held.
    static void copyChartToReport(const kit::BarChart& screenChart, kit::ReportChart& reportChart);

    kit::Report page;
    // The two chart areas and the ten labels the field texts go to, as the definition made them.
    const ReportFields fields;

private:
    const kit::BarChart* m_measuredSource = nullptr;
    const kit::BarChart* m_estimatesSource = nullptr;
};
