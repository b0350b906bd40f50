// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What happens before the toolkit starts: the windowing system the program runs on, and a French
// message with exit status 1, instead of the toolkit's English message and abort, when it cannot
// start on any. The program places its own windows, cuts their corners and snaps them to the
// screen's edges, which only X11 allows: so when the user has chosen no platform and an X display
// answers (XWayland on a Wayland desktop), it runs on xcb. A choice made with -platform or
// QT_QPA_PLATFORM is always followed.
#pragma once

#include <QByteArray>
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

    // The command line to hand to the application object: the user's, with "-platform xcb" added
    // when the program chose it.
    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }

    // The application object exists: later failures are the toolkit's to report.
    void started();

    // The platform the user asked for: the last "-platform NAME" (or "--platform NAME") of the
    // command line, else a non-empty QT_QPA_PLATFORM; none when neither names one.
    static std::optional<QByteArray> userChoice(int argc, const char* const* argv, const QByteArray& environment);
    // Whether the program adds "-platform xcb": only without the user's choice, and only when an
    // X display answers.
    static bool choosesX11(const std::optional<QByteArray>& userChoice, bool xDisplayAnswers);
    // Whether the X display named by DISPLAY accepts a connection.
    static bool xDisplayAnswers();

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
};

} // namespace kit
