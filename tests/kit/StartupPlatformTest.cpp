// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Before the toolkit starts: the user's platform choice read as the toolkit reads it, a platform
// chosen only without one and only with an X display (xcb, or native Wayland under KWin and
// sway), the compositor told by its globals or the desktop's names, the command line handed on,
// the French message for a start-up that finds no platform, and the toolkit's word that the display
// went away told from its other messages, said in French with the display's name.
#include "StartupPlatform.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace {

using kit::StartupPlatform;

// Takes the arguments by value, so that putting the program name in front changes a copy and the
// rows can list just what follows argv[0].
std::optional<QByteArray> choice(std::vector<const char*> args, const char* environment)
{
    args.insert(args.begin(), "qorvane");
    return StartupPlatform::userChoice(int(args.size()), args.data(), QByteArray(environment));
}

// Fixes the order of precedence: the command line beats the environment, and a later option beats
// an earlier one.
TEST(StartupPlatform, TheUsersChoice)
{
    // In the row "-style", "-platform" the last word is either the value of -style or an option
    // with nothing after it; both readings name no platform. The list "wayland;xcb:foo" must come
    // back unsplit, because failureMessage takes such lists apart itself.
    const struct {
        const char* name;
        std::vector<const char*> args;
        const char* environment;
        std::optional<QByteArray> choice;
    } cases[] = {
        {"none", {}, "", std::nullopt},
        {"the environment", {}, "wayland", QByteArray("wayland")},
        {"the command line", {"-platform", "offscreen"}, "", QByteArray("offscreen")},
        {"the double-dash form", {"--platform", "vnc"}, "", QByteArray("vnc")},
        {"the command line over the environment", {"-platform", "xcb"}, "wayland", QByteArray("xcb")},
        {"the last of several", {"-platform", "xcb", "-platform", "wayland"}, "", QByteArray("wayland")},
        {"a list of fallbacks and options kept whole",
         {"-platform", "wayland;xcb:foo"},
         "",
         QByteArray("wayland;xcb:foo")},
        {"an option without its value names nothing", {"-platform"}, "", std::nullopt},
        {"other arguments name nothing", {"-style", "fusion", "platform"}, "", std::nullopt},
        {"a value that looks like the option", {"-style", "-platform"}, "", std::nullopt},
    };
    // Comparing the optionals keeps "no choice" apart from a choice that holds a value, which
    // programChoice treats differently.
    for (const auto& c : cases) EXPECT_EQ(choice(c.args, c.environment), c.choice) << c.name;
}

// Here nullopt as the result means that the program adds no choice of its own and leaves the
// toolkit to what the user or its defaults say.
TEST(StartupPlatform, ChoosesOnlyWithoutAChoiceAndWithAnXDisplay)
{
    using kit::WaylandCompositor;
    // The semicolon makes a list that Qt tries in order, so native Wayland falls back to xcb if it
    // cannot start.
    const std::optional<QByteArray> xcb = QByteArray("xcb"), wayland = QByteArray("wayland;xcb");
    // Two conditions come before the compositor: a user's choice gives nullopt even when it equals
    // what the program would pick, and so does a missing X display. After that KWin and Wlroots
    // lead to the Wayland list, while None, Mutter and Unknown lead to xcb.
    const struct {
        const char* name;
        std::optional<QByteArray> user;
        bool xDisplay;
        WaylandCompositor compositor;
        std::optional<QByteArray> chosen;
    } cases[] = {
        {"X11 alone", std::nullopt, true, WaylandCompositor::None, xcb},
        {"GNOME: exact through XWayland", std::nullopt, true, WaylandCompositor::Mutter, xcb},
        {"KWin: native", std::nullopt, true, WaylandCompositor::KWin, wayland},
        {"sway: native", std::nullopt, true, WaylandCompositor::Wlroots, wayland},
        {"a compositor not known: as before, XWayland", std::nullopt, true, WaylandCompositor::Unknown, xcb},
        {"no X display: the toolkit decides", std::nullopt, false, WaylandCompositor::KWin, std::nullopt},
        {"no X display under GNOME", std::nullopt, false, WaylandCompositor::Mutter, std::nullopt},
        {"the user's xcb under KWin is followed", QByteArray("xcb"), true, WaylandCompositor::KWin, std::nullopt},
        {"the user's wayland under GNOME is followed", QByteArray("wayland"), true, WaylandCompositor::Mutter,
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupPlatform::programChoice(c.user, c.xDisplay, c.compositor), c.chosen) << c.name;
}

TEST(StartupPlatform, TellsTheCompositorByTheGlobalsItAdvertises)
{
    using kit::WaylandCompositor;
    // The interfaces each advertised here (wayland-info): KWin 5.27, sway 1.7, mutter 43.
    const QList<QByteArray> kwin = {"wl_compositor",
                                    "xdg_wm_base",
                                    "zwlr_layer_shell_v1",
                                    "zwlr_data_control_manager_v1",
                                    "org_kde_kwin_idle",
                                    "org_kde_plasma_shell",
                                    "org_kde_kwin_server_decoration_manager",
                                    "kde_output_device_v2",
                                    "org_kde_kwin_fake_input",
                                    "xdg_activation_v1"};
    // This list shares zwlr_layer_shell_v1 and two org_kde_kwin names with the KWin one, so
    // neither prefix is enough to decide. What sets them apart here are names such as
    // org_kde_plasma_shell on one side and zwlr_output_manager_v1 on the other.
    const QList<QByteArray> sway = {"wl_compositor",
                                    "xdg_wm_base",
                                    "zwlr_layer_shell_v1",
                                    "org_kde_kwin_idle",
                                    "org_kde_kwin_server_decoration_manager",
                                    "zwlr_output_manager_v1",
                                    "zwlr_screencopy_manager_v1",
                                    "zwlr_virtual_pointer_manager_v1",
                                    "xdg_activation_v1"};
    // The two gtk names appear in none of the other lists, while wl_compositor, xdg_wm_base and
    // xdg_activation_v1 prove nothing.
    const QList<QByteArray> mutter = {
        "wl_compositor",           "xdg_wm_base",      "gtk_shell1", "gtk_primary_selection_device_manager",
        "zwp_pointer_gestures_v1", "xdg_activation_v1"};
    // A working compositor with no telling name must come out as Unknown, for which programChoice
    // takes xcb when there is an X display.
    const QList<QByteArray> weston = {"wl_compositor", "xdg_wm_base", "weston_desktop_shell", "zwp_linux_dmabuf_v1"};
    const struct {
        const char* name;
        QList<QByteArray> globals;
        WaylandCompositor compositor;
    } cases[] = {
        {"KWin, which also has wlroots' layer shell", kwin, WaylandCompositor::KWin},
        {"sway, which also has KDE's idle and decoration", sway, WaylandCompositor::Wlroots},
        {"mutter", mutter, WaylandCompositor::Mutter},
        {"weston: none of them", weston, WaylandCompositor::Unknown},
        {"nothing advertised", {}, WaylandCompositor::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(StartupPlatform::compositorFromGlobals(c.globals), c.compositor) << c.name;
}

// This is the second way to the same WaylandCompositor values, from two strings instead of the
// list of globals.
TEST(StartupPlatform, TellsTheCompositorByTheDesktopsNamesWhereItCannotBeAsked)
{
    using kit::WaylandCompositor;
    // Either string is enough by itself, as the KDE and plasmawayland rows show. The first may be
    // a list separated by colons, and GNOME counts there as the second entry too. Cinnamon is
    // recognised by neither string and stays Unknown.
    const struct {
        const char* current;
        const char* session;
        WaylandCompositor compositor;
    } cases[] = {
        {"KDE", "", WaylandCompositor::KWin},
        {"", "plasmawayland", WaylandCompositor::KWin},
        {"ubuntu:GNOME", "ubuntu", WaylandCompositor::Mutter},
        {"GNOME-Classic:GNOME", "", WaylandCompositor::Mutter},
        {"sway", "", WaylandCompositor::Wlroots},
        {"", "sway", WaylandCompositor::Wlroots},
        {"X-Cinnamon", "cinnamon", WaylandCompositor::Unknown},
        {"", "", WaylandCompositor::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupPlatform::compositorFromDesktop(c.current, c.session), c.compositor)
            << c.current << " / " << c.session;
}

// The assertion on the environment is a precondition: without a user's choice the program could
// make one itself, and the count of three arguments would no longer be a fair expectation.
TEST(StartupPlatform, HandsOnTheCommandLineOfAUserWhoChose)
{
    // The tests choose the offscreen platform through the environment: nothing is added.
    ASSERT_FALSE(qgetenv("QT_QPA_PLATFORM").isEmpty());
    // The arguments are writable arrays because argv holds char*, to which a string literal does
    // not convert in C++.
    char program[] = "qorvane";
    char style[] = "-style";
    char fusion[] = "fusion";
    // The closing null pointer is not counted in the 3 passed below, just as argv[argc] is null in
    // main.
    char* argv[] = {program, style, fusion, nullptr};
    StartupPlatform platform(3, argv);
    // The arguments are read after started(), so they must still be there and unchanged once the
    // start-up is over.
    platform.started();
    ASSERT_EQ(platform.argc(), 3);
    // Compares the text and not the pointers, which leaves the class free to hand on copies.
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(platform.argv()[i], argv[i]);
    // Code that walks argv up to its null pointer relies on this entry, so it must be kept beside
    // the count.
    EXPECT_EQ(platform.argv()[3], nullptr);
}

// The message depends on two questions: was a platform chosen, and is at least one of the chosen
// names installed?
TEST(StartupPlatform, FailureMessages)
{
    // The list is passed in, so the expected texts do not depend on the plugins of the machine
    // that runs the test.
    const QStringList installed = {QStringLiteral("offscreen"), QStringLiteral("wayland"), QStringLiteral("xcb")};
    // To find a name, the choice is split at semicolons, the options after a colon are dropped and
    // case is ignored: "XCB:fontengine=freetype" counts as xcb. The message still quotes the
    // choice exactly as the user wrote it. For "nosuch;wayland" one installed name is enough to
    // blame the screen and not the installation.
    const struct {
        const char* name;
        std::optional<QByteArray> choice;
        const char* message;
    } cases[] = {
        {"no display at all", std::nullopt,
         "Qorvane ne peut pas d\u00e9marrer : aucun \u00e9cran n'est accessible (ni serveur X par DISPLAY, ni "
         "compositeur Wayland par WAYLAND_DISPLAY)."},
        {"a platform that is not installed", QByteArray("nosuch"),
         "Qorvane ne peut pas d\u00e9marrer : la plateforme graphique \u00ab\u00a0nosuch\u00a0\u00bb demand\u00e9e "
         "(par -platform ou QT_QPA_PLATFORM) n'est pas install\u00e9e. Plateformes install\u00e9es : offscreen, "
         "wayland, xcb."},
        {"an installed platform that finds no screen", QByteArray("xcb"),
         "Qorvane ne peut pas d\u00e9marrer : la plateforme graphique \u00ab\u00a0xcb\u00a0\u00bb demand\u00e9e "
         "(par -platform ou QT_QPA_PLATFORM) n'a trouv\u00e9 aucun \u00e9cran."},
        {"options and case do not hide an installed one", QByteArray("XCB:fontengine=freetype"),
         "Qorvane ne peut pas d\u00e9marrer : la plateforme graphique \u00ab\u00a0XCB:fontengine=freetype\u00a0\u00bb "
         "demand\u00e9e (par -platform ou QT_QPA_PLATFORM) n'a trouv\u00e9 aucun \u00e9cran."},
        {"one installed among fallbacks", QByteArray("nosuch;wayland"),
         "Qorvane ne peut pas d\u00e9marrer : la plateforme graphique \u00ab\u00a0nosuch;wayland\u00a0\u00bb "
         "demand\u00e9e (par -platform ou QT_QPA_PLATFORM) n'a trouv\u00e9 aucun \u00e9cran."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupPlatform::failureMessage(c.choice, installed), QString::fromUtf8(c.message)) << c.name;
    // With no plugin at all the sentence must still end properly, with "aucune" in place of the
    // names.
    EXPECT_TRUE(StartupPlatform::failureMessage(QByteArray("nosuch"), {})
                    .endsWith(QStringLiteral("Plateformes install\u00e9es : aucune.")));
}

// The text of the message is all there is to go by, so this test pins which wordings count as a
// loss and for which kind of display.
TEST(StartupPlatform, TheToolkitsWordThatTheDisplayWentAway)
{
    using kit::DisplayKind;
    // The phrase must stand at the start: the row that has "The X11 connection broke" at its end
    // is not a loss. What follows the phrase may vary, as the error numbers 1 and 4 do. An
    // ordinary XCB error such as BadWindow leaves the connection alive and must not match.
    const struct {
        const char* message;
        std::optional<DisplayKind> lost;
    } cases[] = {
        {"The X11 connection broke (error 1). Did the X11 server die?", DisplayKind::X11},
        {"The X11 connection broke (error 4). Did the X11 server die?", DisplayKind::X11},
        {"The X11 connection broke: I/O error (code 1)", DisplayKind::X11},
        {"The Wayland connection broke. Did the Wayland compositor die?", DisplayKind::Wayland},
        {"The Wayland connection experienced a fatal error: Protocol error", DisplayKind::Wayland},
        // Other warnings pass through to the standard handler untouched.
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", std::nullopt},
        {"qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)", std::nullopt},
        {"Did the X11 server die? The X11 connection broke", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupPlatform::lostDisplay(QString::fromUtf8(c.message)), c.lost) << c.message;
}

// The kind chooses between "au serveur X" and "au compositeur Wayland", and the name is put in
// after it.
TEST(StartupPlatform, LostDisplayMessagesNameTheDisplay)
{
    using kit::DisplayKind;
    // When the name is missing its separating space must go too, so that "Wayland" is followed by
    // a single space and "a été perdue".
    const struct {
        DisplayKind kind;
        const char* name;
        const char* message;
    } cases[] = {
        {DisplayKind::X11, ":99", "Qorvane s'arr\u00eate : la connexion au serveur X :99 a \u00e9t\u00e9 perdue."},
        {DisplayKind::X11, "localhost:10.0",
         "Qorvane s'arr\u00eate : la connexion au serveur X localhost:10.0 a \u00e9t\u00e9 perdue."},
        {DisplayKind::Wayland, "wayland-1",
         "Qorvane s'arr\u00eate : la connexion au compositeur Wayland wayland-1 a \u00e9t\u00e9 perdue."},
        {DisplayKind::Wayland, "",
         "Qorvane s'arr\u00eate : la connexion au compositeur Wayland a \u00e9t\u00e9 perdue."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupPlatform::lostDisplayMessage(c.kind, QString::fromUtf8(c.name)), QString::fromUtf8(c.message))
            << c.name;
}

// The display follows the same precedence as the platform: command line over environment, last
// option over earlier ones.
TEST(StartupPlatform, TheXDisplayNamedAsTheToolkitReadsIt)
{
    // An option left without its value does not cancel the environment: "-display" alone with ":3"
    // still gives ":3".
    const struct {
        const char* name;
        std::vector<const char*> args;
        const char* environment;
        const char* display;
    } cases[] = {
        {"the environment", {}, ":3", ":3"},
        {"the command line over the environment", {"-display", ":7"}, ":3", ":7"},
        {"the double-dash form, the last of several", {"--display", ":7", "-display", "host:1.0"}, "", "host:1.0"},
        {"an option without its value names nothing", {"-display"}, ":3", ":3"},
        {"neither", {"-platform", "xcb"}, "", ""},
    };
    for (const auto& c : cases) {
        // The row is const, so the program name goes into a copy. The pointers in it refer to
        // string literals and stay valid.
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "qorvane");
        // The size must be read after the insertion, or the last argument would be cut off.
        EXPECT_EQ(StartupPlatform::xDisplayName(int(args.size()), args.data(), QByteArray(c.environment)),
                  QString::fromUtf8(c.display))
            << c.name;
    }
}

// Unlike the test of the messages, this one looks at the real plugins, so it needs both offscreen
// and xcb installed where it runs.
TEST(StartupPlatform, InstalledPlatformsAreReadFromThePlugins)
{
    // The tests themselves run on the offscreen plugin.
    const QStringList installed = StartupPlatform::installedPlatforms();
    EXPECT_TRUE(installed.contains(QStringLiteral("offscreen"))) << installed.join(u' ').toStdString();
    EXPECT_TRUE(installed.contains(QStringLiteral("xcb"))) << "qt6-qpa-plugins provides it";
    QStringList sorted = installed;
    // Sorts a copy with case ignored and compares it with the original, which proves the order
    // without knowing the other names.
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(installed, sorted);
    // removeDuplicates returns how many entries it took out, so 0 means that no name was listed
    // twice.
    EXPECT_EQ(sorted.removeDuplicates(), 0);
}

} // namespace
