// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What happens before the toolkit starts: the windowing system the program runs on, and a French
// message with exit status 1, instead of the toolkit's English message and abort, when it cannot
// start on any. The program places its own windows, cuts their corners and snaps them to the
// screen's edges, which only X11 allows; but XWayland is only as good as the compositor's
// handling of X11 windows. So when the user has chosen no platform and an X display answers:
// under GNOME's compositor (exact through XWayland) and under compositors it does not know, the
// program runs on xcb; under KWin and the wlroots compositors (sway), where XWayland leaves the
// corners square or stale and the window immovable, it runs as a native Wayland client. The
// compositor is asked what it is (the globals its display advertises), the desktop's variables
// only where it cannot be asked. A choice made with -platform or QT_QPA_PLATFORM is always
// followed.
#pragma once

#include "Compositor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kit {

class StartupPlatform {
public:
    // Decides from the command line, the environment and the X display, and reports start-up
    // failures in French until Started().
    StartupPlatform(int argc, char** argv);
    ~StartupPlatform();
    StartupPlatform(const StartupPlatform&) = delete;
    StartupPlatform& operator=(const StartupPlatform&) = delete;

    // The command line to hand to the application object: the user's, with "-platform xcb" or
    // "-platform wayland;xcb" added when the program chose.
    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }

    // The application object exists: later failures are the toolkit's to report.
    void started();

    // The platform the user asked for: the last "-platform NAME" (or "--platform NAME") of the
    // command line, else a non-empty QT_QPA_PLATFORM; none when neither names one.
    static std::optional<QByteArray> userChoice(int argc, const char* const* argv, const QByteArray& environment);
    // The platform the program adds to the command line, none when it leaves the choice to the
    // toolkit: only without the user's choice and only when an X display answers; then xcb,
    // except under a compositor where native Wayland is better ("wayland;xcb": xcb still where
    // the Wayland plugin is not installed).
    static std::optional<QByteArray> programChoice(const std::optional<QByteArray>& userChoice, bool xDisplayAnswers,
                                                   WaylandCompositor compositor);
    // Whether the X display named by DISPLAY accepts a connection.
    static bool xDisplayAnswers();

    // The compositor of the Wayland display named by WAYLAND_DISPLAY: asked for the globals it
    // advertises, else told by the desktop's variables; None without a Wayland display.
    static WaylandCompositor sessionCompositor();
    // The compositor that advertises these globals (interface names); Unknown when none tells.
    static WaylandCompositor compositorFromGlobals(const QList<QByteArray>& interfaces);
    // The compositor that the desktop's names tell (XDG_CURRENT_DESKTOP, a list separated by
    // colons, then XDG_SESSION_DESKTOP); Unknown when none tells.
    static WaylandCompositor compositorFromDesktop(const QByteArray& currentDesktop, const QByteArray& sessionDesktop);
    // The interface names the Wayland display advertises, asked once; empty when there is no
    // display to ask.
    static QList<QByteArray> waylandGlobals();

    // The message for a start-up that found no platform to run on. `choice` is the user's;
    // `installed` the platform names the toolkit can load (asked only with a choice).
    static QString failureMessage(const std::optional<QByteArray>& choice, const QStringList& installed);
    // The platform names that the installed plugins provide, sorted.
    static QStringList installedPlatforms();

private:
    int m_argc = 0;
    std::vector<char*> m_argv;
    static inline char s_platformOption[] = "-platform";
    static inline char s_xcb[] = "xcb";
    static inline char s_wayland[] = "wayland;xcb";
};

} // namespace kit
