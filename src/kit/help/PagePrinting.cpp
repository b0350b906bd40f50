// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "PagePrinting.h"

#include "PrintService.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <stdexcept>

namespace kit {

QString NoPrinterMessage()
{
    return NoPrinterInstalled().Message() + u'.'; // the viewer writes whole sentences
}

std::unique_ptr<QPrinter> DefaultPrinter()
{
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull()) {
        const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
        if (installed.isEmpty()) return nullptr;
        chosen = installed.first();
    }
    return std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
}

void PrintDocument(const QTextDocument& page, QPrinter* printer, const QString& title)
{
    if (!printer) throw std::runtime_error(NoPrinterMessage().toStdString());
    printer->setDocName(title);
    page.print(printer);
    if (printer->printerState() == QPrinter::Error) {
        throw std::runtime_error(QStringLiteral("Rien n'a été imprimé : l'imprimante %1 n'a pas accepté la page.")
                                     .arg(printer->printerName())
                                     .toStdString());
    }
}

} // namespace kit
