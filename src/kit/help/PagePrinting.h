// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Printing the page the help viewer shows, through the printing service the main window prints
// with: the document is produced on the window thread (its pictures are read through the page
// pane), then handed to the service off it.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kit {

class PrintFailure;

// The page as a PDF document on an A4 sheet, laid out as the toolkit lays out a printed text
// document: margins of 2 cm, wider than what any printer cannot reach. Throws PrintFailure
// when it cannot be produced.
QByteArray pagePdf(const QTextDocument& page, const QString& title);

// What the viewer says of a print that failed: a whole sentence.
QString viewerSentence(const PrintFailure& failure);

} // namespace kit
