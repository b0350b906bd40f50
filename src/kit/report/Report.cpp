// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Report.h"

#include "BackgroundPrint.h"
#include "EventGuard.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <cmath>

namespace kit {

// The offsets are whole printer pixels, so taking them off after the scaling is the same as
// taking them off the position before it. Halves round away from zero.
int ReportPageMap::x(double tenths) const
{
    return int(std::lround(tenths * dpiX / 254.0)) - offsetX;
}
int ReportPageMap::y(double tenths) const
{
    return int(std::lround(tenths * dpiY / 254.0)) - offsetY;
}

QRect ReportPageMap::rect(const ReportRect& rect) const
{
    const QPoint topLeft(x(rect.left), y(rect.top));
    const QPoint bottomRight(x(rect.left + rect.width), y(rect.top + rect.height));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

ReportPageMap ReportPageMap::of(const QPagedPaintDevice& device)
{
    const QPageLayout layout = device.pageLayout();
    const QRect paper = layout.fullRectPixels(device.logicalDpiX());
    const QRect page = layout.paintRectPixels(device.logicalDpiX());
    return {device.logicalDpiX(), device.logicalDpiY(), page.left() - paper.left(), page.top() - paper.top()};
}

Report::Report(QObject* parent) : QObject(parent)
{
    openPrintService = systemPrintService();
}

// A print still running keeps its own data and thread, and its end finds no report to tell.
Report::~Report() = default;

std::vector<ReportPaint> Report::printBand() const
{
    std::vector<ReportPaint> band;
    band.push_back([rect = bandRect(), colour = detailBand.background](QPainter& painter, const ReportPageMap& map) {
        painter.fillRect(map.rect(rect), colour);
    });
    for (const auto& element : m_elements) band.push_back(element->print());
    return band;
}

QByteArray Report::producePage(const PrintJobSettings& job, const std::vector<ReportPaint>& band,
                               const QMarginsF& unprintable)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPrintResolution);
        writer.setTitle(job.title);
        // No margins of our own: the painter's origin becomes the corner of the printable area,
        // and the page map takes the printer's unprintable offsets off every position.
        writer.setPageLayout(
            QPageLayout(QPageSize(job.paperSize), job.orientation, unprintable, QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) throw pageNotProduced();
        painter.setRenderHint(QPainter::Antialiasing, false);
        const ReportPageMap map = ReportPageMap::of(writer);
        for (const ReportPaint& paint : band) paint(painter, map);
        if (!painter.end()) throw pageNotProduced();
    }
    return document;
}

void Report::print()
{
    if (m_printing) {
        reportFailure(printStillRunning());
        return;
    }
    m_printing = true;
    auto notStarted = qScopeGuard([this] { m_printing = false; });

    std::vector<ReportPaint> band;
    try {
        if (beforePrint) beforePrint();
        band = printBand();
    } catch (const SilentAbort&) {
        return;
    } catch (const PrintFailure& failure) {
        reportFailure(failure);
        return;
    } catch (const std::exception& failure) {
        reportFailure(PrintFailure(QString::fromUtf8(failure.what())));
        return;
    }
    const PrintJobSettings job{reportTitle, page.paperSize, page.orientation, page.copies};
    printInBackground(
        this, openPrintService, job,
        [job, band = std::move(band)](const QMarginsF& unprintable) { return producePage(job, band, unprintable); },
        [this](const PrintOutcome& outcome) { finish(outcome); });
    notStarted.dismiss();
}

void Report::finish(const PrintOutcome& outcome)
{
    m_printing = false;
    if (outcome.failure) reportFailure(*outcome.failure);
    emit finished();
}

} // namespace kit
