// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The floor program: the floor window alone, titled by its argument; with --text it also shows
// one line of text, and starts the way the program starts, so that it pays what the program
// must pay before its first frame and nothing more: the kit's start-up (the platform chosen
// before the toolkit, the application object with the embedded fonts, the accessible roles and
// the French toolkit texts), the program's names (WM_CLASS, desktop entry, title) and icon, the
// label in the main window's face. --upto stops that path at one of its pieces, each adding to
// the one before, so each piece's cost can be measured on its own:
//
//   plain   plain QApplication, the label in the toolkit's default face (fontconfig's choice)
//   fonts   + the embedded fonts, the label in the main window's face (Liberation Sans)
//   start   + the kit's start-up: the platform choice and the kit's application object
//   names   + the program's names and its window icon (the whole text floor, the default)
//   region  + the main window's cut corners
//
//   qorvane_floor [--text [--upto plain|fonts|start|names|region]] [TITLE]
#include "FloorWindow.h"

#include "Application.h"
#include "ArtworkResources.h"
#include "EmbeddedFonts.h"
#include "StartupPlatform.h"

#include "BorderlessWindow.h"
#include "MainWindowDefinition.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace {

enum class Piece { Bare, Plain, Fonts, Start, Names, Region };

struct Arguments {
    Piece upto = Piece::Bare;
    QString title;
};

std::optional<Piece> pieceNamed(std::string_view name)
{
    if (name == "plain") return Piece::Plain;
    if (name == "fonts") return Piece::Fonts;
    if (name == "start") return Piece::Start;
    if (name == "names") return Piece::Names;
    if (name == "region") return Piece::Region;
    return std::nullopt;
}

// Read before any application object exists: the pieces decide which one is built.
std::optional<Arguments> parse(int argc, char** argv)
{
    Arguments a;
    bool text = false;
    std::optional<Piece> upto;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--text") {
            text = true;
        } else if (arg == "--upto" && i + 1 < argc) {
            upto = pieceNamed(argv[++i]);
            if (!upto) return std::nullopt;
        } else if (arg == "-platform" && i + 1 < argc) {
            ++i; // the toolkit's own option
        } else if (a.title.isEmpty() && !arg.starts_with('-')) {
            a.title = QString::fromLocal8Bit(argv[i]);
        } else {
            return std::nullopt;
        }
    }
    if (upto && !text) return std::nullopt;
    if (text) a.upto = upto.value_or(Piece::Names);
    if (a.title.isEmpty()) a.title = QStringLiteral("Qorvane floor");
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> args = parse(argc, argv);
    if (!args) {
        std::fputs("usage: qorvane_floor [--text [--upto plain|fonts|start|names|region]] [TITLE]\n", stderr);
        return 2;
    }
    const Piece upto = args->upto;
    // The kit's start-up: the platform before the toolkit, then the kit's application object
    // (which installs the embedded fonts itself).
    std::optional<kit::StartupPlatform> platform;
    std::unique_ptr<QApplication> app;
    if (upto >= Piece::Start) {
        platform.emplace(argc, argv);
        app = std::make_unique<kit::Application>(platform->argc(), platform->argv());
        platform->started();
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        if (upto == Piece::Fonts) kit::installEmbeddedFonts();
    }
    if (upto >= Piece::Names) {
        app->setApplicationName(QStringLiteral("qorvane"));
        static_cast<kit::Application*>(app.get())->setTitle(args->title);
        app->setDesktopFileName(QStringLiteral(QORVANE_APP_ID));
        initArtworkResources();
        app->setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));
    }

    FloorWindow window(upto >= Piece::Plain ? QStringLiteral("Cholest\u00e9rol total") : QString());
    if (upto >= Piece::Fonts) {
        QFont font(QString::fromLatin1(main_window::kDefaultFontFamily));
        font.setPixelSize(main_window::kDefaultFontPixels);
        window.setFont(font);
    }
    if (upto >= Piece::Region) borderless::applyRegion(window, main_window::kRegion);
    window.setWindowTitle(args->title);
    window.show();
    return app->exec();
}
