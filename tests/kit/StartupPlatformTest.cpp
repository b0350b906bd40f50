// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Before the toolkit starts: the user's platform choice read as the toolkit reads it, xcb chosen
// only without one and only with an X display, the command line handed on, and the French
// message for a start-up that finds no platform.
#include "StartupPlatform.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace {

using kit::StartupPlatform;

std::optional<QByteArray> choice(std::vector<const char*> args, const char* environment)
{
    args.insert(args.begin(), "qorvane");
    return StartupPlatform::userChoice(int(args.size()), args.data(), QByteArray(environment));
}

TEST(StartupPlatform, TheUsersChoice)
{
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
    for (const auto& c : cases) EXPECT_EQ(choice(c.args, c.environment), c.choice) << c.name;
}

TEST(StartupPlatform, ChoosesX11OnlyWithoutAChoiceAndWithADisplay)
{
    EXPECT_TRUE(StartupPlatform::choosesX11(std::nullopt, true));
    EXPECT_FALSE(StartupPlatform::choosesX11(std::nullopt, false)) << "no X display: the toolkit decides";
    EXPECT_FALSE(StartupPlatform::choosesX11(QByteArray("wayland"), true)) << "the user's choice is followed";
}

TEST(StartupPlatform, HandsOnTheCommandLineOfAUserWhoChose)
{
    // The tests choose the offscreen platform through the environment: nothing is added.
    ASSERT_FALSE(qgetenv("QT_QPA_PLATFORM").isEmpty());
    char program[] = "qorvane";
    char style[] = "-style";
    char fusion[] = "fusion";
    char* argv[] = {program, style, fusion, nullptr};
    StartupPlatform platform(3, argv);
    platform.started();
    ASSERT_EQ(platform.argc(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(platform.argv()[i], argv[i]);
    EXPECT_EQ(platform.argv()[3], nullptr);
}

TEST(StartupPlatform, FailureMessages)
{
    const QStringList installed = {QStringLiteral("offscreen"), QStringLiteral("wayland"), QStringLiteral("xcb")};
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
    EXPECT_TRUE(StartupPlatform::failureMessage(QByteArray("nosuch"), {})
                    .endsWith(QStringLiteral("Plateformes install\u00e9es : aucune.")));
}

TEST(StartupPlatform, InstalledPlatformsAreReadFromThePlugins)
{
    // The tests themselves run on the offscreen plugin.
    const QStringList installed = StartupPlatform::installedPlatforms();
    EXPECT_TRUE(installed.contains(QStringLiteral("offscreen"))) << installed.join(u' ').toStdString();
    EXPECT_TRUE(installed.contains(QStringLiteral("xcb"))) << "qt6-qpa-plugins provides it";
    QStringList sorted = installed;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(installed, sorted);
    EXPECT_EQ(sorted.removeDuplicates(), 0);
}

} // namespace
