// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The artwork generator: draws every picture of the program into the build tree.
// Usage: artwork PICTURE_DIR HICOLOR_DIR SERIF_BOLD_FONT
#include "Pictures.h"

#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

bool save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.isNull() || !image.save(path, format, quality)) {
        std::fprintf(stderr, "artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: artwork PICTURE_DIR HICOLOR_DIR SERIF_BOLD_FONT\n");
        return 2;
    }
    const QString pictures = args[1];
    const QString hicolor = args[2];
    const int font = QFontDatabase::addApplicationFont(args[3]);
    const QStringList families = QFontDatabase::applicationFontFamilies(font);
    if (families.isEmpty()) {
        std::fprintf(stderr, "artwork: cannot load the font %s\n", qPrintable(args[3]));
        return 1;
    }
    const QString serif = families.front();

    using artwork::Command;
    const struct {
        const char* name;
        Command command;
    } commands[] = {
        {"copy", Command::Copy},   {"print", Command::Print}, {"help", Command::Help},
        {"about", Command::About}, {"quit", Command::Quit},
    };

    bool ok = true;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        auto path = [&](const char* name, const char* ext) {
            return pictures + QLatin1Char('/') + QLatin1String(name) + suffix + QLatin1Char('.') + QLatin1String(ext);
        };
        ok &= save(artwork::wordmark(QSize(303, 53), scale, serif), path("wordmark", "png"), "PNG");
        ok &= save(artwork::wordmark(QSize(261, 46), scale, serif), path("wordmark-about", "png"), "PNG");
        ok &= save(artwork::ball(scale), path("ball", "png"), "PNG");
        for (const auto& c : commands) ok &= save(artwork::commandIcon(c.command, scale), path(c.name, "png"), "PNG");
        ok &= save(artwork::appIcon(32 * scale, false), path("icon", "png"), "PNG");
        ok &= save(artwork::strip(scale, serif), path("strip", "jpg"), "JPEG", 92);
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        ok &= save(artwork::appIcon(size, true), QStringLiteral("%1/%2x%2/apps/qorvane.png").arg(hicolor).arg(size),
                   "PNG");
    }
    return ok ? 0 : 1;
}
