// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What happens before the toolkit starts: the windowing system the program runs on, and a French
// message with exit status 1, instead of the toolkit's English message and abort, when it cannot
// start on any or when the display it runs on goes away later. The program places its own
// windows, cuts their corners and snaps them to the screen's edges, which only X11 allows; but
// XWayland is only as good as the compositor's handling of X11 windows. So when the user has
// chosen no platform and an X display answers: under GNOME's compositor (exact through XWayland)
// and under compositors it does not know, the program runs on xcb; under KWin and the wlroots
// compositors (sway), where XWayland leaves the corners square or stale and the window immovable,
// it runs as a native Wayland client. The compositor is asked what it is (the globals its display
// advertises), the desktop's variables only where it cannot be asked. A choice made with -platform
// or QT_QPA_PLATFORM is always followed.
#pragma once

#include "Compositor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kit {

enum class DisplayKind { X11, Wayland };

class StartupPlatform {
public:
    // Decides from the command line, the environment and the X display, reports start-up
    // failures in French until started(), and the loss of the display in French until destroyed.
    StartupPlatform(int argc, char** argv);
    ~StartupPlatform();
    StartupPlatform(const StartupPlatform&) = delete;
    StartupPlatform& operator=(const StartupPlatform&) = delete;

    // The command line to hand to the application object: the user's, with "-platform xcb" or
    // "-platform wayland;xcb" added when the program chose.
    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }

    // The application object exists: later failures are the toolkit's to report, except the
    // loss of the display.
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

    // The display whose loss the toolkit's message tells (it ends the program right after it);
    // none for any other message.
    static std::optional<DisplayKind> lostDisplay(const QString& toolkitMessage);
    // The message for a display lost while the program runs; `name` as the environment or the
    // command line gave it, empty when unknown.
    static QString lostDisplayMessage(DisplayKind kind, const QString& name);
    // The name of the X display the toolkit connects to: the last "-display NAME" of the command
    // line, else DISPLAY.
    static QString xDisplayName(int argc, const char* const* argv, const QByteArray& environment);

private:
    int m_argc = 0;
    std::vector<char*> m_argv;
    static inline char s_platformOption[] = "-platform";
    static inline char s_xcb[] = "xcb";
    static inline char s_wayland[] = "wayland;xcb";
};

} // namespace kit
