// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportPage.h"

#include "BarChart.h"
#include "EventGuard.h"
#include "ReportChart.h"
#include "ReportLabel.h"

#include <QScopeGuard>

ReportPage::ReportPage(QObject* parent) : QObject(parent), Fields(DefineReport(Page))
{
    setObjectName(QString::fromLatin1(kReportName));
    Page.OnNeedData = [this](kit::Report& sender, bool& moreData) { fillCharts(sender, moreData); };
}

void ReportPage::PrintFromFields(const std::array<QString, 10>& fieldTexts, const kit::BarChart& chart1,
                                 const kit::BarChart& chart2)
{
    kit::Guarded([&] {
        // A page in production keeps the texts and charts it started with; the report tells why
        // this request prints nothing.
        if (Page.Printing()) return Page.Print();
        for (std::size_t i = 0; i < Fields.ValueLabels.size(); ++i) Fields.ValueLabels[i]->SetCaption(fieldTexts[i]);
        m_sourceChart1 = &chart1;
        m_sourceChart2 = &chart2;
        const auto forget = qScopeGuard([this] { m_sourceChart1 = m_sourceChart2 = nullptr; });
        Page.Print();
    });
}

void ReportPage::fillCharts(kit::Report&, bool&)
{
    if (!m_sourceChart1 || !m_sourceChart2) return;
    CopyChartToReport(*m_sourceChart1, *Fields.MeasuredChart);
    CopyChartToReport(*m_sourceChart2, *Fields.EstimatesChart);
}

void ReportPage::CopyChartToReport(const kit::BarChart& srcChart, kit::ReportChart& qrChart)
{
    qrChart.SetChart(srcChart.Settings(), srcChart.Series().Settings(), srcChart.Series().Points());
}
