// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The pictures the build draws: sizes at both scales, formats, transparency, and the colours the
// windows rely on (the ball's magenta key, the disc's gradient, the icons' symbols).
#include "ArtworkResources.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum class Alpha { Soft, Mask, None };

struct Picture {
    const char* name;
    const char* ext;
    int w;
    int h;
    Alpha alpha;
};

const Picture kPictures[] = {
    {"wordmark", "png", 303, 53, Alpha::Soft}, {"wordmark-about", "png", 261, 46, Alpha::Soft},
    {"ball", "png", 70, 70, Alpha::None},      {"copy", "png", 32, 32, Alpha::Soft},
    {"print", "png", 32, 32, Alpha::Soft},     {"help", "png", 32, 32, Alpha::Soft},
    {"about", "png", 32, 32, Alpha::Soft},     {"quit", "png", 32, 32, Alpha::Soft},
    {"icon", "png", 32, 32, Alpha::Mask},      {"strip", "jpg", 140, 1044, Alpha::None},
};

class Artwork : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initArtworkResources(); }

    static QString picturePath(const char* name, const char* ext, int scale)
    {
        return QStringLiteral(":/artwork/%1%2.%3")
            .arg(QLatin1String(name), scale == 2 ? QStringLiteral("@2x") : QString(), QLatin1String(ext));
    }
    static QImage load(const char* name, int scale, const char* ext = "png")
    {
        QImage image(picturePath(name, ext, scale));
        return image.convertToFormat(QImage::Format_ARGB32);
    }
};

int grey(QRgb c)
{
    return int(std::lrint(qRed(c) * 0.30 + qGreen(c) * 0.59 + qBlue(c) * 0.11));
}

bool near(QRgb c, QRgb want, int tolerance)
{
    return std::abs(qRed(c) - qRed(want)) <= tolerance && std::abs(qGreen(c) - qGreen(want)) <= tolerance &&
           std::abs(qBlue(c) - qBlue(want)) <= tolerance;
}

std::string hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')).toStdString();
}

TEST_F(Artwork, EveryPictureHasItsSizeFormatAndTransparencyAtBothScales)
{
    for (const Picture& p : kPictures) {
        for (int scale : {1, 2}) {
            const QString path = picturePath(p.name, p.ext, scale);
            SCOPED_TRACE(path.toStdString());
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(std::strcmp(p.ext, "jpg") == 0 ? "jpeg" : "png"));
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.size(), QSize(p.w * scale, p.h * scale));
            EXPECT_EQ(image.hasAlphaChannel(), p.alpha != Alpha::None);
            if (p.alpha == Alpha::None) continue;

            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            int clear = 0, opaque = 0, partial = 0;
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x) {
                    const int a = qAlpha(argb.pixel(x, y));
                    (a == 0 ? clear : a == 255 ? opaque : partial)++;
                }
            EXPECT_GT(clear, 0);
            EXPECT_GT(opaque, 0);
            if (p.alpha == Alpha::Soft)
                EXPECT_GT(partial, 0) << "edges and shadow need levels between clear and opaque";
            else
                EXPECT_EQ(partial, 0) << "the window icon's transparency is one bit";
        }
    }
}

TEST_F(Artwork, DoubleSizeFilesAreNamedForQtsHighDpiLookup)
{
    // Qt takes "@2x" in a file name as a device pixel ratio of 2: the picture then stands in
    // exactly the place of its 1x twin.
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        const QImage sharp(picturePath(p.name, p.ext, 2));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(p.w, p.h));
    }
}

TEST_F(Artwork, BallStandsOnMagentaThatTurnsIntoTheKeyGrey)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage ball = load("ball", scale);
        const int n = ball.width();
        const QRgb magenta = qRgb(0xFF, 0x00, 0xFF);
        for (QPoint corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
            EXPECT_EQ(ball.pixel(corner), magenta) << corner.x() << "," << corner.y();
        EXPECT_EQ(grey(ball.pixel(0, n - 1)), 105);

        // The disc's own colours, top to bottom along the middle column.
        const int mid = n / 2;
        int top = 0, bottom = n - 1;
        while (ball.pixel(mid, top) == magenta) ++top;
        while (ball.pixel(mid, bottom) == magenta) --bottom;
        EXPECT_TRUE(near(ball.pixel(mid, top + scale), qRgb(0xFF, 0xFE, 0xFC), 3)) << hex(ball.pixel(mid, top + scale));
        const int lower = bottom - 4 * scale;
        EXPECT_TRUE(near(ball.pixel(mid, lower), qRgb(0xFF, 0x92, 0x22), 16)) << hex(ball.pixel(mid, lower));
        const int lastGrey = grey(ball.pixel(mid, bottom - scale));
        EXPECT_GE(lastGrey, 0x94);
        EXPECT_LE(lastGrey, 0xA8);

        // Inside the disc nothing may take the key grey, or the window would punch holes in it.
        const double r = (bottom - top + 1) / 2.0 - 2 * scale;
        const double cy = (top + bottom + 1) / 2.0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (std::hypot(x + 0.5 - n / 2.0, y + 0.5 - cy) < r) {
                    ASSERT_NE(grey(ball.pixel(x, y)), 105) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Artwork, WordmarkLettersAreSilverGrey)
{
    for (const char* name : {"wordmark", "wordmark-about"}) {
        for (int scale : {1, 2}) {
            SCOPED_TRACE(std::string(name) + " x" + std::to_string(scale));
            const QImage image = load(name, scale);
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    if (qAlpha(c) < 255) continue;
                    ++opaque;
                    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
                    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
                    ASSERT_LE(hi - lo, 16) << "not grey at " << x << "," << y << ": " << hex(c);
                }
            // The letters fill a good part of the box, not a thin line of it.
            EXPECT_GT(opaque, image.width() * image.height() / 5);
            for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        }
    }
}

// A colour test on one pixel of an icon, on the 32 grid.
struct Sample {
    const char* name;
    QPoint at;
    const char* what;
    bool (*holds)(QRgb);
};

bool white(QRgb c)
{
    return qAlpha(c) == 255 && std::min({qRed(c), qGreen(c), qBlue(c)}) >= 0xEA;
}
bool clear(QRgb c)
{
    return qAlpha(c) == 0;
}
bool blue(QRgb c)
{
    return qAlpha(c) == 255 && qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 20;
}
bool orange(QRgb c)
{
    return qAlpha(c) == 255 && qRed(c) > 0xD0 && qGreen(c) < 0xB0 && qBlue(c) < 0x70;
}
bool green(QRgb c)
{
    return qAlpha(c) == 255 && qGreen(c) > qRed(c) + 50 && qGreen(c) > qBlue(c) + 50;
}
bool lightGrey(QRgb c)
{
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return qAlpha(c) == 255 && lo >= 0xC0 && hi - lo <= 8;
}
bool dark(QRgb c)
{
    return qAlpha(c) == 255 && std::max({qRed(c), qGreen(c), qBlue(c)}) <= 0x60;
}
bool skin(QRgb c)
{
    return qAlpha(c) == 255 && qRed(c) > qGreen(c) + 20 && qGreen(c) > qBlue(c) + 20;
}

const Sample kSamples[] = {
    {"copy", {8, 5}, "bare sheet", white},
    {"copy", {30, 2}, "the folded-away corner", clear},
    {"copy", {15, 21}, "the second sheet's text line", blue},
    {"print", {8, 5}, "bare sheet", white},
    {"print", {16, 21}, "the printer's band", blue},
    {"help", {8, 5}, "bare sheet", white},
    {"help", {12, 16}, "a lifebuoy quarter", orange},
    {"help", {16, 14}, "a white quarter", white},
    {"about", {8, 5}, "bare sheet", white},
    {"about", {22, 21}, "the disc", blue},
    {"about", {20, 19}, "the letter i", white},
    {"quit", {8, 5}, "bare sheet", white},
    {"quit", {19, 12}, "the runner's head", green},
    {"icon", {0, 0}, "the tile's cut corner", clear},
    {"icon", {31, 31}, "the tile's cut corner", clear},
    {"icon", {6, 16}, "the tile", lightGrey},
    {"icon", {0, 16}, "the outline", dark},
    {"icon", {21, 20}, "the face", skin},
};

TEST_F(Artwork, IconsCarryTheirSymbolsAtBothScales)
{
    for (const Sample& s : kSamples) {
        for (int scale : {1, 2}) {
            const QImage image = load(s.name, scale);
            // The middle of the 1x pixel's area at 2x, so both scales are asked the same thing.
            const QPoint at = s.at * scale + QPoint(scale / 2, scale / 2);
            const QRgb c = image.pixel(at);
            EXPECT_TRUE(s.holds(c)) << s.name << " x" << scale << " " << s.what << " at " << at.x() << "," << at.y()
                                    << ": " << hex(c);
        }
    }
}

TEST_F(Artwork, DesktopIconIsDrawnAtEverySize)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image(QStringLiteral(":/artwork/hicolor/%1x%1/apps/qorvane.png").arg(size));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(size, size));
        ASSERT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
        EXPECT_TRUE(lightGrey(image.pixel(size / 5, size / 2))) << hex(image.pixel(size / 5, size / 2));
        const QPoint face(size * 21 / 32, size * 20 / 32);
        EXPECT_TRUE(skin(image.pixel(face))) << hex(image.pixel(face));
    }
}

TEST_F(Artwork, StripIsAJpegOfGreyFadingToWhiteAtBothEnds)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QFile file(picturePath("strip", "jpg", scale));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(3) == QByteArray("\xFF\xD8\xFF", 3)) << "not a JPEG stream";
        const QImage strip = load("strip", scale, "jpg");
        const int h = strip.height();
        const int edge = 3 * scale; // beside the letters
        EXPECT_GE(grey(strip.pixel(edge, 2 * scale)), 0xE8);
        EXPECT_GE(grey(strip.pixel(edge, h - 1 - 2 * scale)), 0xE8);
        const int middle = grey(strip.pixel(edge, h / 2));
        EXPECT_GE(middle, 0x70);
        EXPECT_LE(middle, 0xA0);
        // The white letters run along the middle of the strip.
        int white = 0;
        for (int y = h / 3; y < 2 * h / 3; ++y) white += grey(strip.pixel(strip.width() / 2, y)) >= 0xF0;
        EXPECT_GT(white, h / 20);
    }
}

TEST_F(Artwork, ResourceHoldsOnlyLoadablePictures)
{
    QDirIterator it(QStringLiteral(":/artwork"), QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

} // namespace
