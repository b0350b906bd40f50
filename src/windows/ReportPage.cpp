// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportPage.h"

#include "ReportPageDefinition.h"

#include "BarChart.h"
#include "EventGuard.h"
#include "ReportChart.h"
#include "ReportLabel.h"

#include <QScopeGuard>

ReportPage::ReportPage(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(kReportName));
    DefineReport(Page);
    MeasuredChart = Page.Find<kit::ReportChart>(QStringLiteral("QRChart1"));
    EstimatesChart = Page.Find<kit::ReportChart>(QStringLiteral("QRChart2"));
    for (std::size_t i = 0; i < kValueLabelNames.size(); ++i)
        ValueLabels[i] = Page.Find<kit::ReportLabel>(QString::fromLatin1(kValueLabelNames[i]));
    Page.OnNeedData = [this](kit::Report& sender, bool& moreData) { fillCharts(sender, moreData); };
}

void ReportPage::PrintFromFields(const std::array<QString, 10>& fieldTexts, const kit::BarChart& chart1,
                                 const kit::BarChart& chart2)
{
    // A page in production keeps the texts and charts it started with.
    if (Page.Printing()) return;
    kit::Guarded([&] {
        for (std::size_t i = 0; i < ValueLabels.size(); ++i) ValueLabels[i]->SetCaption(fieldTexts[i]);
        m_sourceChart1 = &chart1;
        m_sourceChart2 = &chart2;
        const auto forget = qScopeGuard([this] { m_sourceChart1 = m_sourceChart2 = nullptr; });
        Page.Print();
    });
}

void ReportPage::fillCharts(kit::Report&, bool&)
{
    if (!m_sourceChart1 || !m_sourceChart2) return;
    CopyChartToReport(*m_sourceChart1, *MeasuredChart);
    CopyChartToReport(*m_sourceChart2, *EstimatesChart);
}

void ReportPage::CopyChartToReport(const kit::BarChart& srcChart, kit::ReportChart& qrChart)
{
    qrChart.Chart().Assign(srcChart);
}
