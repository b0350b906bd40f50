// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The one-page A4 report, never shown on screen: the ten shown field texts and copies of the
// two screen charts, sent to the default printer by the Print command.
#pragma once

#include "Report.h"

#include <QObject>
#include <QString>

#include <array>

namespace kit {
class BarChart;
class ReportChart;
class ReportLabel;
} // namespace kit

class ReportPage : public QObject {
    Q_OBJECT
public:
    explicit ReportPage(QObject* parent = nullptr);

    // The Print command after its Yes: the texts shown by the fields in the order EditCT,
    // EditHDL, EditTG, EditAPOA1, EditAPOB, EditAMORIS, EditFRIEDEWALD, EditHATTORI,
    // EditPLANELLA, EditWAGNER, and the screen charts of the measured values and of the
    // estimates. Ignored while a page is being produced; a failure reaches the error box.
    void PrintFromFields(const std::array<QString, 10>& fieldTexts, const kit::BarChart& chart1,
                         const kit::BarChart& chart2);

    // The need-data handler: both screen charts copied onto the report's chart areas.
    void fillCharts(kit::Report& sender, bool& moreData);
    // Makes the report chart an exact copy of the screen chart, replacing what it held.
    static void CopyChartToReport(const kit::BarChart& srcChart, kit::ReportChart& qrChart);

    kit::Report Page;
    kit::ReportChart* MeasuredChart = nullptr;
    kit::ReportChart* EstimatesChart = nullptr;
    // QRLabel6, QRLabel7, QRLabel8, QRLabel10, QRLabel33, QRLabel15, QRLabel14, QRLabel5,
    // QRLabel12, QRLabel18: the labels the field texts go to.
    std::array<kit::ReportLabel*, 10> ValueLabels{};

private:
    const kit::BarChart* m_sourceChart1 = nullptr;
    const kit::BarChart* m_sourceChart2 = nullptr;
};
