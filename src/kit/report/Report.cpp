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

ReportPageMap ReportPageMap::Of(const QPagedPaintDevice& device)
{
    const QPageLayout layout = device.pageLayout();
    const QRect paper = layout.fullRectPixels(device.logicalDpiX());
    const QRect page = layout.paintRectPixels(device.logicalDpiX());
    return {device.logicalDpiX(), device.logicalDpiY(), page.left() - paper.left(), page.top() - paper.top()};
}

Report::Report(QObject* parent) : QObject(parent)
{
    OpenPrintService = SystemPrintService();
}

// A print still running keeps its own data and thread, and its end finds no report to tell.
Report::~Report() = default;

void Report::NeedData(bool& moreData)
{
    if (OnNeedData) OnNeedData(*this, moreData);
}

std::vector<ReportPaint> Report::PrintBand() const
{
    std::vector<ReportPaint> band;
    band.push_back([rect = BandRect(), color = DetailBand.Color](QPainter& painter, const ReportPageMap& map) {
        painter.fillRect(map.Rect(rect), color);
    });
    for (const auto& element : m_elements) band.push_back(element->Print());
    return band;
}

QByteArray Report::ProducePage(const PrintJobSettings& job, const std::vector<ReportPaint>& band,
                               const QMarginsF& unprintable)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPrintResolution);
        writer.setTitle(job.Title);
        // No margins of our own: the painter's origin becomes the corner of the printable area,
        // and the page map takes the printer's unprintable offsets off every position.
        writer.setPageLayout(
            QPageLayout(QPageSize(job.PaperSize), job.Orientation, unprintable, QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) throw PageNotProduced();
        painter.setRenderHint(QPainter::Antialiasing, false);
        const ReportPageMap map = ReportPageMap::Of(writer);
        for (const ReportPaint& paint : band) paint(painter, map);
        if (!painter.end()) throw PageNotProduced();
    }
    return document;
}

void Report::Print()
{
    if (m_printing) {
        ReportFailure(PrintStillRunning());
        return;
    }
    m_printing = true;
    auto notStarted = qScopeGuard([this] { m_printing = false; });

    std::vector<ReportPaint> band;
    try {
        bool moreData = true;
        NeedData(moreData);
        if (moreData) band = PrintBand();
        moreData = false;
        NeedData(moreData);
    } catch (const SilentAbort&) {
        return;
    } catch (const PrintFailure& failure) {
        ReportFailure(failure);
        return;
    } catch (const std::exception& failure) {
        ReportFailure(PrintFailure(QString::fromUtf8(failure.what())));
        return;
    }
    const PrintJobSettings job{ReportTitle, Page.PaperSize, Page.Orientation, Page.Copies};
    PrintInBackground(
        this, OpenPrintService, job,
        [job, band = std::move(band)](const QMarginsF& unprintable) { return ProducePage(job, band, unprintable); },
        [this](const PrintOutcome& outcome) { Finish(outcome); });
    notStarted.dismiss();
}

void Report::Finish(const PrintOutcome& outcome)
{
    m_printing = false;
    if (outcome.Failure) ReportFailure(*outcome.Failure);
    emit finished();
}

} // namespace kit
