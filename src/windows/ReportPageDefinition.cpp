// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportPageDefinition.h"

#include "Author.h"

#include "Report.h"
#include "ReportChart.h"
#include "ReportImage.h"
#include "ReportLabel.h"
#include "ReportShape.h"

namespace {

// Millimetres from the sheet's top-left corner, held in tenths.
constexpr kit::ReportRect mm(double left, double top, double width, double height)
{
    return {left * 10, top * 10, width * 10, height * 10};
}

struct LabelDefinition {
    const char* name;
    kit::ReportRect rect;
    int pointSize;
    bool bold;
    Qt::AlignmentFlag alignment;
    const char* caption; // nullptr: set before each print
};

constexpr auto kL = Qt::AlignLeft;
constexpr auto kR = Qt::AlignRight;
constexpr auto kC = Qt::AlignHCenter;

// Captions 58.68 mm from the left edge, values 165.05 to 182.25 mm, units 183.57 to 190.18 mm.
constexpr LabelDefinition kRowLabels[] = {
    {"QRLabel26", mm(58.68, 104.99, 53.18, 5.03), 12, false, kL, "Cholestérol total"},
    {"QRLabel6", mm(165.05, 104.99, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel24", mm(183.57, 104.99, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel21", mm(58.68, 111.34, 53.18, 5.03), 12, false, kL, "Cholestérol HDL"},
    {"QRLabel7", mm(165.05, 111.34, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel28", mm(183.57, 111.34, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel27", mm(58.68, 117.69, 53.18, 5.03), 12, false, kL, "Triglycérides"},
    {"QRLabel8", mm(165.05, 117.69, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel29", mm(183.57, 117.69, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel32", mm(58.68, 124.04, 53.18, 5.03), 12, false, kL, "Apolipoprotéines A1"},
    {"QRLabel10", mm(165.05, 124.04, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel34", mm(183.57, 124.04, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel22", mm(58.68, 130.39, 53.18, 5.03), 12, false, kL, "Apolipoprotéines B"},
    {"QRLabel33", mm(165.05, 130.39, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel30", mm(183.57, 130.39, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel4", mm(58.68, 208.70, 55.30, 5.03), 12, false, kL, "Cholestérol LDL Amoris"},
    {"QRLabel15", mm(165.05, 208.70, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel19", mm(183.57, 208.70, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel3", mm(58.68, 215.05, 55.30, 5.03), 12, false, kL, "Cholestérol LDL Friedewald"},
    {"QRLabel14", mm(165.05, 215.05, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel17", mm(183.57, 215.05, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel2", mm(58.68, 221.40, 55.30, 5.03), 12, false, kL, "Cholestérol LDL Hattori"},
    {"QRLabel5", mm(165.05, 221.40, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel16", mm(183.57, 221.40, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel23", mm(58.68, 227.75, 55.30, 5.03), 12, false, kL, "Cholestérol LDL Planella"},
    {"QRLabel12", mm(165.05, 227.75, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel31", mm(183.57, 227.75, 6.61, 5.29), 12, false, kR, "g/l"},
    {"QRLabel9", mm(58.68, 234.10, 55.30, 5.03), 12, false, kL, "Cholestérol LDL Wagner"},
    {"QRLabel18", mm(165.05, 234.10, 17.20, 5.29), 12, true, kR, nullptr},
    {"QRLabel35", mm(183.57, 234.10, 6.61, 5.29), 12, false, kR, "g/l"},
};

kit::ReportLabelSettings labelSettings(const LabelDefinition& label)
{
    kit::ReportLabelSettings settings;
    settings.pointSize = label.pointSize;
    settings.bold = label.bold;
    settings.horizontalAlignment = label.alignment;
    return settings;
}

kit::ReportLabel& addLabel(kit::Report& report, const LabelDefinition& label, const QString& caption)
{
    return report.add<kit::ReportLabel>(QString::fromLatin1(label.name), label.rect, labelSettings(label), caption);
}

} // namespace

ReportFields defineReport(kit::Report& report)
{
    ReportFields fields;
    report.reportTitle = QString::fromUtf8(kReportJobName);
    report.page = {}; // A4 portrait, 10 mm margins, one copy
    report.detailBand = {1899.7, 2862.8, Qt::white};

    report.add<kit::ReportImage>(QStringLiteral("QRImage1"), mm(10.00, 10.00, 37.57, 285.49),
                                 kit::ReportImageSettings{QStringLiteral(":/artwork/strip.jpg"), true});
    report.add<kit::ReportShape>(QStringLiteral("QRShape3"), mm(56.57, 18.47, 135.73, 0.53),
                                 kit::ReportShapeSettings{});

    kit::ReportLabelSettings title;
    title.pointSize = 24;
    title.horizontalAlignment = Qt::AlignHCenter;
    title.textColour = QColor(Qt::black);
    // One line: measured with our font the title runs about 0.6 mm wider than its label, and
    // wrapping would push its last word below the label's height, out of the page.
    title.wordWrap = false;
    report.add<kit::ReportLabel>(QStringLiteral("QRLabel1"), mm(76.15, 20.58, 100.28, 9.79), title,
                                 QStringLiteral("Calculer le LDL cholestérol"));

    report.add<kit::ReportShape>(QStringLiteral("QRShape1"), mm(56.57, 31.70, 135.73, 0.53),
                                 kit::ReportShapeSettings{});

    // The rows without a caption of their own take the field texts, in the fields' order.
    std::size_t values = 0;
    for (const LabelDefinition& label : kRowLabels) {
        kit::ReportLabel& added = addLabel(report, label, label.caption ? QString::fromUtf8(label.caption) : QString());
        if (!label.caption) fields.valueLabels.at(values++) = &added;
    }
    const LabelDefinition credit{"QRLabel11", mm(56.57, 274.05, 135.73, 5.03), 12, false, kC, nullptr};
    addLabel(report, credit,
             QStringLiteral("Programme réalisé par le %1 - %2")
                 .arg(QString::fromUtf8(author::kTitleAndName), QString::fromUtf8(author::kMail)));
    const LabelDefinition version{"QRLabel13", mm(56.57, 279.88, 135.73, 5.03), 12, false, kC, nullptr};
    addLabel(report, version, QStringLiteral("Qorvane version " QORVANE_VERSION " - 2024"));

    fields.measuredChart = &report.add<kit::ReportChart>(QStringLiteral("QRChart1"), mm(67.15, 39.63, 114.56, 61.65),
                                                         kit::ReportChartSettings{});
    fields.estimatesChart = &report.add<kit::ReportChart>(QStringLiteral("QRChart2"), mm(67.15, 143.35, 114.56, 61.65),
                                                          kit::ReportChartSettings{});
    return fields;
}
