// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help viewer's entry: the three requests the program makes of it, served by our own viewer
// window. One viewer per help file; a further request for the same file reuses it.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace kit {

constexpr int kHhDisplayIndex = 2; // show the index; data: unused (0)
constexpr int kHhHelpContext = 15; // show the page of the context number in data
constexpr int kHhCloseAll = 18;    // close the viewers the caller opened; every viewer for none

// Where a requested help file is looked for: a relative name (with or without a folder) lies in
// the program's folder, never in the working folder, so that a file planted where the program
// was started from is not opened.
QString helpFilePath(const QString& file, const QString& programFolder);

// A relative name is resolved against the running program's folder (HelpFilePath). Returns the
// viewer window for the file, or nullptr for close-all and unknown commands. A file that is
// missing or cannot be used still gets its window, whose page says why; nothing is thrown and
// no error box is shown.
QWidget* htmlHelp(QWidget* caller, const QString& file, int command, quintptr data);

} // namespace kit
