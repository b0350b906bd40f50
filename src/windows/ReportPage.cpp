// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportPage.h"

#include "BarChart.h"
#include "ReportChart.h"
#include "ReportLabel.h"

#include <QScopeGuard>

ReportPage::ReportPage(QObject* parent) : QObject(parent), fields(defineReport(page))
{
    setObjectName(QString::fromLatin1(kReportName));
    page.beforePrint = [this] { fillCharts(); };
}

void ReportPage::printFromFields(const std::array<QString, 10>& fieldTexts, const kit::BarChart& measuredChart,
                                 const kit::BarChart& estimatesChart)
{
    // A page in production keeps the texts and charts it started with; the report tells why
    // this request prints nothing.
    if (page.printing()) return page.print();
    for (std::size_t i = 0; i < fields.valueLabels.size(); ++i) fields.valueLabels[i]->setCaption(fieldTexts[i]);
    m_measuredSource = &measuredChart;
    m_estimatesSource = &estimatesChart;
    const auto forget = qScopeGuard([this] { m_measuredSource = m_estimatesSource = nullptr; });
    page.print();
}

void ReportPage::fillCharts()
{
    if (!m_measuredSource || !m_estimatesSource) return;
    copyChartToReport(*m_measuredSource, *fields.measuredChart);
    copyChartToReport(*m_estimatesSource, *fields.estimatesChart);
}

void ReportPage::copyChartToReport(const kit::BarChart& screenChart, kit::ReportChart& reportChart)
{
    reportChart.setChart(screenChart.settings(), screenChart.series().settings(), screenChart.series().points());
}
