// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "PagePrinting.h"

#include "PrintService.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace kit {

QByteArray pagePdf(const QTextDocument& page, const QString& title)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPrintResolution);
        writer.setTitle(title);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // No margins of the sheet's own: the document then takes the toolkit's 2 cm.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        page.print(&writer);
    }
    if (!document.startsWith("%PDF-")) throw pageNotProduced();
    return document;
}

QString viewerSentence(const PrintFailure& failure)
{
    return failure.message() + u'.';
}

} // namespace kit
