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
constexpr kit::ReportRect Mm(double left, double top, double width, double height)
{
    return {left * 10, top * 10, width * 10, height * 10};
}

struct LabelDefinition {
    const char* Name;
    kit::ReportRect Rect;
    int PointSize;
    bool Bold;
    Qt::AlignmentFlag Alignment;
    const char* Caption; // nullptr: set before each print
};

constexpr auto L = Qt::AlignLeft;
constexpr auto R = Qt::AlignRight;
constexpr auto C = Qt::AlignHCenter;

// Captions 58.68 mm from the left edge, values 165.05 to 182.25 mm, units 183.57 to 190.18 mm.
constexpr LabelDefinition kRowLabels[] = {
    {"QRLabel26", Mm(58.68, 104.99, 53.18, 5.03), 12, false, L, "Cholestérol total"},
    {"QRLabel6", Mm(165.05, 104.99, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel24", Mm(183.57, 104.99, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel21", Mm(58.68, 111.34, 53.18, 5.03), 12, false, L, "Cholestérol HDL"},
    {"QRLabel7", Mm(165.05, 111.34, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel28", Mm(183.57, 111.34, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel27", Mm(58.68, 117.69, 53.18, 5.03), 12, false, L, "Triglycérides"},
    {"QRLabel8", Mm(165.05, 117.69, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel29", Mm(183.57, 117.69, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel32", Mm(58.68, 124.04, 53.18, 5.03), 12, false, L, "Apolipoprotéines A1"},
    {"QRLabel10", Mm(165.05, 124.04, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel34", Mm(183.57, 124.04, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel22", Mm(58.68, 130.39, 53.18, 5.03), 12, false, L, "Apolipoprotéines B"},
    {"QRLabel33", Mm(165.05, 130.39, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel30", Mm(183.57, 130.39, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel4", Mm(58.68, 208.70, 55.30, 5.03), 12, false, L, "Cholestérol LDL Amoris"},
    {"QRLabel15", Mm(165.05, 208.70, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel19", Mm(183.57, 208.70, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel3", Mm(58.68, 215.05, 55.30, 5.03), 12, false, L, "Cholestérol LDL Friedewald"},
    {"QRLabel14", Mm(165.05, 215.05, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel17", Mm(183.57, 215.05, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel2", Mm(58.68, 221.40, 55.30, 5.03), 12, false, L, "Cholestérol LDL Hattori"},
    {"QRLabel5", Mm(165.05, 221.40, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel16", Mm(183.57, 221.40, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel23", Mm(58.68, 227.75, 55.30, 5.03), 12, false, L, "Cholestérol LDL Planella"},
    {"QRLabel12", Mm(165.05, 227.75, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel31", Mm(183.57, 227.75, 6.61, 5.29), 12, false, R, "g/l"},
    {"QRLabel9", Mm(58.68, 234.10, 55.30, 5.03), 12, false, L, "Cholestérol LDL Wagner"},
    {"QRLabel18", Mm(165.05, 234.10, 17.20, 5.29), 12, true, R, nullptr},
    {"QRLabel35", Mm(183.57, 234.10, 6.61, 5.29), 12, false, R, "g/l"},
};

kit::ReportLabelSettings LabelSettings(const LabelDefinition& label)
{
    kit::ReportLabelSettings settings;
    settings.PointSize = label.PointSize;
    settings.Bold = label.Bold;
    settings.Alignment = label.Alignment;
    return settings;
}

kit::ReportLabel& AddLabel(kit::Report& report, const LabelDefinition& label, const QString& caption)
{
    return report.Add<kit::ReportLabel>(QString::fromLatin1(label.Name), label.Rect, LabelSettings(label), caption);
}

} // namespace

ReportFields DefineReport(kit::Report& report)
{
    ReportFields fields;
    report.ReportTitle = QString::fromUtf8(kReportJobName);
    report.Page = {}; // A4 portrait, 10 mm margins, one copy
    report.DetailBand = {1899.7, 2862.8, Qt::white};

    report.Add<kit::ReportImage>(QStringLiteral("QRImage1"), Mm(10.00, 10.00, 37.57, 285.49),
                                 kit::ReportImageSettings{QStringLiteral(":/artwork/strip.jpg"), true});
    report.Add<kit::ReportShape>(QStringLiteral("QRShape3"), Mm(56.57, 18.47, 135.73, 0.53),
                                 kit::ReportShapeSettings{});

    kit::ReportLabelSettings title;
    title.PointSize = 24;
    title.Alignment = Qt::AlignHCenter;
    title.FontColor = QColor(Qt::black);
    // One line: measured with our font the title runs about 0.6 mm wider than its label, and
    // wrapping would push its last word below the label's height, out of the page.
    title.WordWrap = false;
    report.Add<kit::ReportLabel>(QStringLiteral("QRLabel1"), Mm(76.15, 20.58, 100.28, 9.79), title,
                                 QStringLiteral("Calculer le LDL cholestérol"));

    report.Add<kit::ReportShape>(QStringLiteral("QRShape1"), Mm(56.57, 31.70, 135.73, 0.53),
                                 kit::ReportShapeSettings{});

    // The rows without a caption of their own take the field texts, in the fields' order.
    std::size_t values = 0;
    for (const LabelDefinition& label : kRowLabels) {
        kit::ReportLabel& added = AddLabel(report, label, label.Caption ? QString::fromUtf8(label.Caption) : QString());
        if (!label.Caption) fields.ValueLabels.at(values++) = &added;
    }
    const LabelDefinition credit{"QRLabel11", Mm(56.57, 274.05, 135.73, 5.03), 12, false, C, nullptr};
    AddLabel(report, credit,
             QStringLiteral("Programme réalisé par le %1 - %2")
                 .arg(QString::fromUtf8(author::kTitleAndName), QString::fromUtf8(author::kMail)));
    const LabelDefinition version{"QRLabel13", Mm(56.57, 279.88, 135.73, 5.03), 12, false, C, nullptr};
    AddLabel(report, version, QStringLiteral("Qorvane version " QORVANE_VERSION " - 2024"));

    fields.MeasuredChart = &report.Add<kit::ReportChart>(QStringLiteral("QRChart1"), Mm(67.15, 39.63, 114.56, 61.65),
                                                         kit::ReportChartSettings{});
    fields.EstimatesChart = &report.Add<kit::ReportChart>(QStringLiteral("QRChart2"), Mm(67.15, 143.35, 114.56, 61.65),
                                                          kit::ReportChartSettings{});
    return fields;
}
