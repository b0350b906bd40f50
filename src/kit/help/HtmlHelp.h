// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help viewer's entry: the three requests the program makes of it, served by our own viewer
// window. One viewer per help file; a further request for the same file reuses it.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kit {

// What the program asks of the help viewer.
class HelpRequest {
public:
    enum class Kind { Index, Page, CloseAll };

    // The index tab, on the start page (the Help command).
    static constexpr HelpRequest index() { return {Kind::Index, 0}; }
    // The contents tab, on the page of a control's context number; 0: the start page (F1).
    static constexpr HelpRequest page(int contextId) { return {Kind::Page, contextId}; }
    // Closes the viewers the caller opened; every viewer when there is no caller.
    static constexpr HelpRequest closeAll() { return {Kind::CloseAll, 0}; }

    constexpr Kind kind() const { return m_kind; }
    // The context number of a page request; 0 for the others.
    constexpr int contextId() const { return m_contextId; }

    bool operator==(const HelpRequest&) const = default;

private:
    constexpr HelpRequest(Kind kind, int contextId) : m_kind(kind), m_contextId(contextId) {}

    Kind m_kind;
    int m_contextId;
};

// Where a requested help file is looked for: a relative name (with or without a folder) lies in
// the program's folder, never in the working folder, so that a file planted where the program
// was started from is not opened.
QString helpFilePath(const QString& file, const QString& programFolder);

// A relative name is resolved against the running program's folder (helpFilePath). Returns the
// viewer window for the file, or nullptr for closeAll. A file that is missing or cannot be used
// still gets its window, whose page says why; nothing is thrown and no error box is shown.
QWidget* htmlHelp(QWidget* caller, const QString& file, const HelpRequest& request);

// The shape of htmlHelp, for the windows that hold it as a replaceable seam.
using HtmlHelpEntry = std::function<QWidget*(QWidget* caller, const QString& file, const HelpRequest& request)>;

} // namespace kit
