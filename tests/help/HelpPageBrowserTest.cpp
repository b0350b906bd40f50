// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Links inside help pages: where they lead, and that nothing outside the help file is read.
#include "HelpPageBrowser.h"
#include "ChmFile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextDocument>

using kit::HelpPageBrowser;

// Links are resolved from /pages/start.htm. Thus ../images/bouee.png climbs one folder to
// /images/bouee.png, while ../../etc/passwd climbs past the root and is refused, with backslashes
// or escaped dots just the same.
TEST(HelpPageBrowser, ResolvesLinksInsideTheFileOnly)
{
    struct Case {
        const char* link;
        const char* expected; // "" when refused
    };
    const std::vector<Case> cases{
        {"deux.htm", "chm:/pages/deux.htm"},
        {"./deux.htm#haut", "chm:/pages/deux.htm#haut"},
        {"../images/bouee.png", "chm:/images/bouee.png"},
        {"/qorvane.hhc", "chm:/qorvane.hhc"},
        {"..\\images\\bouee.png", "chm:/images/bouee.png"},
        {"#ancre", "chm:/pages/start.htm#ancre"},
        {"a%20b.htm", "chm:/pages/a b.htm"},
        {"chm:/pages/deux.htm", "chm:/pages/deux.htm"},
        {"../../etc/passwd", ""},
        {"..\\..\\etc\\passwd", ""},
        {"%2e%2e/%2e%2e/etc/passwd", ""},
        {"file:///etc/passwd", ""},
        {"//serveur/partage/x.htm", ""},
        {"https://example.org/", ""},
        {"mailto:someone@example.org", ""},
        {"ms-its:autre.chm::/pages/x.htm", ""},
        {"chm://hote/pages/x.htm", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = HelpPageBrowser::resolve(QStringLiteral("/pages/start.htm"), QUrl(QString::fromUtf8(c.link)));
        // A refused link comes back as an empty URL, whose string is "". An accepted one is
        // compared decoded, so a%20b.htm reads as "a b.htm".
        EXPECT_EQ(url.toString().toStdString(), c.expected) << c.link;
    }
}

TEST(HelpPageBrowser, LoadsResourcesFromTheFileAndNothingElse)
{
    const kit::ChmFile file(QStringLiteral(QORVANE_FIXTURE_CHM));
    HelpPageBrowser browser(file);
    // The page set here is the base from which the relative names below are resolved.
    browser.setSource(QUrl(QStringLiteral("chm:/pages/start.htm")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Départ")));

    const QImage image =
        browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("point.png"))).value<QImage>();
    EXPECT_EQ(image.size(), QSize(32, 32));
    for (const char* outside :
         {"file:///usr/share/pixmaps/debian-logo.png", "file:///etc/passwd", "../../../../etc/passwd"}) {
        for (int type : {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource)}) {
            // An invalid QVariant is the refusal. Images and style sheets are both tried, since a
            // page can pull in either without a click.
            EXPECT_FALSE(browser.loadResource(type, QUrl(QString::fromUtf8(outside))).isValid()) << outside;
        }
    }
    // A page the file lacks is shown as a French notice, not read from anywhere else.
    browser.setSource(QUrl(QStringLiteral("chm:/etc/passwd")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Page introuvable")));
    // On a Unix system the real file would show "root:", so its absence tells that the path was
    // looked up in the help file and not on the disk.
    EXPECT_FALSE(browser.toPlainText().contains(QStringLiteral("root:")));
}
