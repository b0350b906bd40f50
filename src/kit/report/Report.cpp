// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Report.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

#include <cmath>
#include <stdexcept>

namespace kit {

// The offsets are whole printer pixels, so taking them off after the scaling is the same as
// taking them off the position before it. Halves round away from zero.
int ReportPageMap::X(double tenths) const
{
    return int(std::lround(tenths * DpiX / 254.0)) - OffsetX;
}
int ReportPageMap::Y(double tenths) const
{
    return int(std::lround(tenths * DpiY / 254.0)) - OffsetY;
}

QRect ReportPageMap::Rect(const ReportRect& rect) const
{
    const QPoint topLeft(X(rect.Left), Y(rect.Top));
    const QPoint bottomRight(X(rect.Left + rect.Width), Y(rect.Top + rect.Height));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

ReportPageMap ReportPageMap::Of(const QPrinter& printer)
{
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {printer.logicalDpiX(), printer.logicalDpiY(), page.left() - paper.left(), page.top() - paper.top()};
}

PrinterServices PrinterServices::System()
{
    PrinterServices services;
    services.PrinterNames = [] { return QPrinterInfo::availablePrinterNames(); };
    services.DefaultPrinterName = [] { return QPrinterInfo::defaultPrinterName(); };
    services.OpenPrinter = [](const QString& name) {
        return std::make_shared<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    };
    services.ProcessEvents = [] { QCoreApplication::processEvents(); };
    return services;
}

void Report::SetUpJob(QPrinter& printer) const
{
    printer.setDocName(ReportTitle);
    printer.setPageSize(QPageSize(Page.PaperSize));
    printer.setPageOrientation(Page.Orientation);
    // No margins of our own: the painter's origin becomes the corner of the printable area,
    // and the page map takes the printer's unprintable offsets off every position.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(Page.Copies);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
    printer.setPrintRange(QPrinter::AllPages);
}

void Report::NeedData(bool& moreData)
{
    if (OnNeedData) OnNeedData(*this, moreData);
}

void Report::LetEventsRun() const
{
    if (Printer.ProcessEvents) Printer.ProcessEvents();
}

std::vector<ReportPaint> Report::PrintBand(const ReportPageMap& map) const
{
    std::vector<ReportPaint> band;
    const QRect area = map.Rect(BandRect());
    const QColor color = DetailBand.Color;
    band.push_back([area, color](QPainter& painter) { painter.fillRect(area, color); });
    for (const auto& element : m_elements) band.push_back(element->Print(map));
    return band;
}

void Report::Print()
{
    if (m_printing) return;
    m_printing = true;
    const auto done = qScopeGuard([this] { m_printing = false; });

    const QStringList names = Printer.PrinterNames();
    if (names.isEmpty()) return;
    // Without a default queue the first installed one serves, rather than printing nowhere.
    QString name = Printer.DefaultPrinterName();
    if (name.isEmpty()) name = names.front();
    const std::shared_ptr<QPrinter> printer = Printer.OpenPrinter(name);
    if (!printer) throw std::runtime_error(QStringLiteral("Imprimante introuvable : %1").arg(name).toStdString());
    SetUpJob(*printer);
    const ReportPageMap map = ReportPageMap::Of(*printer);
    LetEventsRun();

    bool moreData = true;
    NeedData(moreData);
    LetEventsRun();
    std::vector<ReportPaint> page;
    if (moreData) page = PrintBand(map);
    LetEventsRun();
    moreData = false;
    NeedData(moreData);
    LetEventsRun();

    // The job is handed to the printer only once the whole page has been produced: the printing
    // system cannot withdraw a job it has begun, and a failure above must print nothing.
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw std::runtime_error(QStringLiteral("Impossible d'imprimer sur %1").arg(name).toStdString());
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ReportPaint& paint : page) paint(painter);
    if (!painter.end())
        throw std::runtime_error(QStringLiteral("L'impression sur %1 a échoué").arg(name).toStdString());
}

} // namespace kit
