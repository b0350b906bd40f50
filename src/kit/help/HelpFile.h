// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help component of a window: the window's help file, found in the program's folder, and
// the F1 key, which asks the viewer for the help page of the focused control. When the window
// goes, the help windows go with it.
#pragma once

#include "HtmlHelp.h"

#include <QObject>
#include <QString>

class QWidget;

namespace kit {

struct HelpFileSettings {
    QString fileName; // a file name; empty: F1 asks for nothing
};

class HelpFile : public QObject {
    Q_OBJECT
public:
    // Attaches to the window (and lives as long as it): sees every key pressed while any of its
    // controls has the focus. programFolder defaults to the running program's folder.
    HelpFile(QWidget* form, const HelpFileSettings& settings, const QString& programFolder = {});
    ~HelpFile() override;

    QString fileName() const { return m_settings.fileName; }
    // The program's folder followed by the help file's name, fixed when attached.
    QString fullPath() const { return m_fullPath; }

    // A control's help context; 0 (none) unless set.
    static void setHelpContext(QWidget* control, int context);
    static int helpContext(const QWidget* control);
    // The context number F1 asks for: the focused control's, else its parent control's, else the
    // window's.
    static int contextFor(const QWidget* focused, const QWidget* form);

    // The viewer the requests go to; the real one unless a test counts the calls.
    HtmlHelpEntry htmlHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
    HelpFileSettings m_settings;
    QString m_fullPath;
};

} // namespace kit
