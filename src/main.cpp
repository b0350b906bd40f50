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

#include "FirstFrame.h"

#include <QIcon>

#include <memory>

int main(int argc, char** argv)
{
    // Runs on xcb whenever an X display answers and the user chose no platform. (Debian 12 ships
    // the xcb plugin in libqt6gui6, which the package depends on already.) Declared first, it
    // outlives the application object: a display lost at any time is told in French.
    kit::StartupPlatform platform(argc, argv);
    kit::Application app(platform.argc(), platform.argv());
    platform.started();
    app.setApplicationName(QStringLiteral("qorvane"));
    app.setTitle(QStringLiteral("Qorvane " QORVANE_VERSION));
    app.setDesktopFileName(QStringLiteral(QORVANE_APP_ID)); // names the desktop entry too
    initArtworkResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));

    // Showing the main window runs its first recalculation. The two hidden windows, in their
    // order, are built once its first frame is on the screen: the user sees the window sooner.
    MainWindow mainWindow;
    mainWindow.setWindowTitle(app.title());
    std::unique_ptr<AboutWindow> aboutWindow;
    std::unique_ptr<ReportPage> reportPage;
    kit::afterFirstFrame(&mainWindow, [&] {
        aboutWindow = std::make_unique<AboutWindow>(&mainWindow);
        mainWindow.services().aboutWindow = aboutWindow.get();
        reportPage = std::make_unique<ReportPage>();
        mainWindow.services().reportPage = reportPage.get();
    });
    mainWindow.show();

    return app.exec(); // the About window goes before the main window, its parent: declared after it
}
