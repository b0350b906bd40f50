// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Program entry: the title, the three windows in their order, the message loop. Nothing is
// saved when it ends.
#include "AboutWindow.h"
#include "MainWindow.h"
#include "ReportPage.h"

#include "Application.h"
#include "ArtworkResources.h"

#include <QIcon>

int main(int argc, char** argv)
{
    kit::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("qorvane"));
    app.SetTitle(QStringLiteral("Qorvane " QORVANE_VERSION));
    app.setDesktopFileName(QStringLiteral(QORVANE_APP_ID)); // names the desktop entry too
    InitArtworkResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));

    // Showing the main window runs its first recalculation; only then do the others exist.
    MainWindow mainWindow;
    mainWindow.setWindowTitle(app.Title());
    mainWindow.show();
    AboutWindow aboutWindow(&mainWindow);
    mainWindow.services().aboutWindow = &aboutWindow;
    ReportPage reportPage;
    mainWindow.services().reportPage = &reportPage;

    return app.exec();
}
