// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportPage.h"

#include "BarChart.h"
#include "EventGuard.h"
#include "ReportChart.h"
#include "ReportLabel.h"

#include <QScopeGuard>

ReportPage::ReportPage(QObject* parent) : QObject(parent), fields(defineReport(page))
{
    setObjectName(QString::fromLatin1(kReportName));
    page.onNeedData = [this](kit::Report& sender, bool& moreData) { fillCharts(sender, moreData); };
}

void ReportPage::printFromFields(const std::array<QString, 10>& fieldTexts, const kit::BarChart& chart1,
                                 const kit::BarChart& chart2)
{
    kit::guarded([&] {
        // A page in production keeps the texts and charts it started with; the report tells why
        // this request prints nothing.
        if (page.printing()) return page.print();
        for (std::size_t i = 0; i < fields.valueLabels.size(); ++i) fields.valueLabels[i]->setCaption(fieldTexts[i]);
        m_sourceChart1 = &chart1;
        m_sourceChart2 = &chart2;
        const auto forget = qScopeGuard([this] { m_sourceChart1 = m_sourceChart2 = nullptr; });
        page.print();
    });
}

void ReportPage::fillCharts(kit::Report&, bool&)
{
    if (!m_sourceChart1 || !m_sourceChart2) return;
    copyChartToReport(*m_sourceChart1, *fields.measuredChart);
    copyChartToReport(*m_sourceChart2, *fields.estimatesChart);
}

void ReportPage::copyChartToReport(const kit::BarChart& srcChart, kit::ReportChart& qrChart)
{
    qrChart.setChart(srcChart.settings(), srcChart.series().settings(), srcChart.series().points());
}
