// The rounded card: its clip against the pixel sets of the desktop's own rounded-rectangle
// regions, and its white face with the one-pixel bevel.
#include "kit/TMMJPanel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {

using kit::TMMJPanel;

// Reads "y: x0-x1 ..." rows (half-open spans) into a region.
QRegion LoadSpans(const QString& name)
{
    // The directory is a macro that expands to a string literal, joined to "/regions/" by the
    // compiler.
    QFile file(QStringLiteral(QORVANE_TESTDATA_DIR "/regions/") + name);
    // A fatal assertion cannot be used in a function that returns a value. A file that does not
    // open therefore gives an empty region, which the callers' comparisons then reject.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
    QRegion region;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // A blank line has no colon, so without this skip parts[1] below would be out of range.
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        const QStringList parts = line.split(':');
        const int y = parts[0].toInt();
        // For a row "5: 12-299" this gives y = 5 and one span of 299 - 12 = 287 columns; the space
        // after the colon leaves an empty part that is dropped.
        for (const QString& span : parts[1].split(' ', Qt::SkipEmptyParts)) {
            const QStringList ends = span.split('-');
            region += QRect(ends[0].toInt(), y, ends[1].toInt() - ends[0].toInt(), 1);
        }
    }
    return region;
}

// The rectangles of a QRegion do not overlap, so their areas can simply be added.
long long Area(const QRegion& region)
{
    long long area = 0;
    for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
    return area;
}

TEST(TMMJPanel, RoundedRegionMatchesTheDesktopsPixelSets)
{
    // The boxes are given as x, y, width and height: 2, 2, 702, 527 ends before column 704 and row
    // 529.
    const struct {
        const char* file;
        QRect box;
        int cornerWidth, cornerHeight;
        long long pixels;
    } cases[] = {
        {"region_card_box.spans", {0, 0, 311, 195}, 32, 32, 60425},
        {"region_about_box.spans", {1, 1, 403, 238}, 58, 54, 95234},
        {"region_main_box.spans", {2, 2, 702, 527}, 125, 125, 366586},
    };
    for (const auto& c : cases) {
        const QRegion expected = LoadSpans(c.file);
        ASSERT_EQ(Area(expected), c.pixels) << c.file;
        // RoundedRegion builds at the origin, while the files use the position of the box, so the
        // result is moved before comparing.
        const QRegion built =
            TMMJPanel::RoundedRegion(c.box.width(), c.box.height(), c.cornerWidth, c.cornerHeight).translated(c.box.topLeft());
        EXPECT_EQ(Area(built), c.pixels) << c.file;
        EXPECT_TRUE((built ^ expected).isEmpty()) << c.file;
    }
    EXPECT_TRUE(TMMJPanel::RoundedRegion(0, 10, 32, 32).isEmpty());
    // The limit is applied per axis, 32 to 10 and 32 to 6; this compares the areas alone.
    EXPECT_EQ(Area(TMMJPanel::RoundedRegion(10, 6, 32, 32)), Area(TMMJPanel::RoundedRegion(10, 6, 10, 6)))
        << "corners larger than the box are cut to its size";
}

TEST(TMMJPanel, WhiteCardWithARaisedBevelCutAtTheCorners)
{
    TMMJPanel card;
    kit::TMMJPanelSettings settings;
    settings.BevelHighlight = QColor(0, 0, 255); // told apart from the white face
    card.SetSettings(settings);
    card.resize(311, 195);
    card.show();
    EXPECT_TRUE((card.mask() ^ LoadSpans("region_card_box.spans")).isEmpty()) << "the clip follows the size";

    QImage image(card.size(), QImage::Format_ARGB32);
    // Starting from transparent lets an alpha of 0 below mean that nothing was painted there.
    image.fill(Qt::transparent);
    card.render(&image, QPoint(), card.mask());
    const QColor blue(0, 0, 255), grey(128, 128, 128), white(255, 255, 255);
    EXPECT_EQ(image.pixelColor(150, 0), blue) << "top edge";
    EXPECT_EQ(image.pixelColor(0, 100), blue) << "left edge";
    EXPECT_EQ(image.pixelColor(150, 194), grey) << "bottom edge";
    EXPECT_EQ(image.pixelColor(310, 100), grey) << "right edge";
    // One pixel inside the edge the face is already white, so the bevel is a single pixel wide.
    EXPECT_EQ(image.pixelColor(150, 1), white);
    EXPECT_EQ(image.pixelColor(309, 100), white);
    EXPECT_EQ(image.pixelColor(150, 100), white);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the rounded outline";
    EXPECT_EQ(image.pixelColor(11, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(12, 0), blue) << "the bevel starts where the corner ends";
}

} // namespace
