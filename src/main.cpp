// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Program entry: the title, the three windows in their order, the message loop. Nothing is
// saved when it ends.
#include "AboutWindow.h"
#include "MainWindow.h"
#include "ReportPage.h"

#include "Application.h"
#include "ArtworkResources.h"
#include "StartupPlatform.h"

#include <QIcon>

int main(int argc, char** argv)
{
    // Runs on xcb whenever an X display answers and the user chose no platform. The xcb plugin is
    // not a library the program links, so the Debian package must name its package itself:
    // Depends: qt6-qpa-plugins.
    kit::StartupPlatform platform(argc, argv);
    kit::Application app(platform.Argc(), platform.Argv());
    platform.Started();
    app.setApplicationName(QStringLiteral("qorvane"));
    app.SetTitle(QStringLiteral("Qorvane " QORVANE_VERSION));
    app.setDesktopFileName(QStringLiteral("example.qorvane.Qorvane")); // matches the desktop entry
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
