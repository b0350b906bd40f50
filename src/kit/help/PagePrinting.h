// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Printing the page the help viewer shows, on the printer the main window prints on.
#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

namespace kit {

// The main window's own sentence for a print with no printer installed.
QString NoPrinterMessage();

// The default printer, else the first one installed; null when no printer is installed.
std::unique_ptr<QPrinter> DefaultPrinter();

// Prints the page on the printer, titled for the print queue; throws std::runtime_error with a
// French message that says nothing was printed when there is no printer (null) or it fails.
void PrintDocument(const QTextDocument& page, QPrinter* printer, const QString& title);

} // namespace kit
