#include "Impression.h"

#include "ImpressionDefinition.h"

#include "kit/EventGuard.h"
#include "kit/TChart.h"
#include "kit/TQRChart.h"
#include "kit/TQRLabel.h"

#include <QScopeGuard>

TQuickReportImage::TQuickReportImage(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(kReportName));
    DefineReport(QuickRep);
    QRChart1 = QuickRep.Find<kit::TQRChart>(QStringLiteral("QRChart1"));
    QRChart2 = QuickRep.Find<kit::TQRChart>(QStringLiteral("QRChart2"));
    for (std::size_t i = 0; i < kValueLabelNames.size(); ++i)
        ValueLabels[i] = QuickRep.Find<kit::TQRLabel>(QString::fromLatin1(kValueLabelNames[i]));
    QuickRep.OnNeedData = [this](kit::TQuickRep& sender, bool& moreData) { QuickRepNeedData(sender, moreData); };
}

void TQuickReportImage::PrintFromFields(const std::array<QString, 10>& fieldTexts, const kit::TChart& chart1,
                                        const kit::TChart& chart2)
{
    // A page in production keeps the texts and charts it started with.
    if (QuickRep.Printing()) return;
    kit::Guarded([&] {
        for (std::size_t i = 0; i < ValueLabels.size(); ++i) ValueLabels[i]->SetCaption(fieldTexts[i]);
        m_sourceChart1 = &chart1;
        m_sourceChart2 = &chart2;
        const auto forget = qScopeGuard([this] { m_sourceChart1 = m_sourceChart2 = nullptr; });
        QuickRep.Print();
    });
}

void TQuickReportImage::QuickRepNeedData(kit::TQuickRep&, bool&)
{
    if (!m_sourceChart1 || !m_sourceChart2) return;
    CopyChartToReport(*m_sourceChart1, *QRChart1);
    CopyChartToReport(*m_sourceChart2, *QRChart2);
}

void TQuickReportImage::CopyChartToReport(const kit::TChart& srcChart, kit::TQRChart& qrChart)
{
    qrChart.Chart().Assign(srcChart);
}
