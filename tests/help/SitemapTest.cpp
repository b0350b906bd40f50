// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Reading the contents and index lists that help compilers write.
#include "Sitemap.h"

#include <gtest/gtest.h>

using kit::Sitemap;
using kit::SitemapEntry;

namespace {

// Builds one list entry and leaves its <LI> open, so the parser has to manage without closing
// tags. An empty local still writes a Local parameter, with an empty value.
QString object(const QString& name, const QString& local)
{
    // Both texts go in with a single arg call, so a "%2" inside the name would not be replaced by
    // the page.
    return QStringLiteral("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
                          "<param name=\"Local\" value=\"%2\"></OBJECT>")
        .arg(name, local);
}

} // namespace

TEST(Sitemap, ReadsNestedEntriesWithAndWithoutPages)
{
    // The site properties object also has a Name, but its type is not text/sitemap, so it gives no
    // entry. Dossier has no Local, and the list opened right after it becomes its children; once
    // that list closes, Fin is back at the top level.
    const QString html = QStringLiteral("<HTML><BODY><OBJECT type=\"text/site properties\">"
                                        "<param name=\"Name\" value=\"ignorée\"></OBJECT><UL>") +
                         object(u"Accueil"_qs, u"pages/a.htm"_qs) +
                         u"<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Dossier\"></OBJECT><UL>"_qs +
                         object(u"Première"_qs, u"pages/b.htm"_qs) + object(u"Seconde"_qs, u"pages/c.htm"_qs) +
                         u"</UL>"_qs + object(u"Fin"_qs, u"pages/d.htm"_qs) + u"</UL></BODY></HTML>"_qs;
    // Each entry is written as name, page, children.
    const std::vector<SitemapEntry> expected{
        {u"Accueil"_qs, u"pages/a.htm"_qs, {}},
        {u"Dossier"_qs, {}, {{u"Première"_qs, u"pages/b.htm"_qs, {}}, {u"Seconde"_qs, u"pages/c.htm"_qs, {}}}},
        {u"Fin"_qs, u"pages/d.htm"_qs, {}},
    };
    EXPECT_EQ(Sitemap::parse(html), expected);
}

// The attribute spellings that compilers and hand-written lists use.
TEST(Sitemap, AttributeForms)
{
    struct Case {
        const char* name;
        QString html;
        SitemapEntry expected;
    };
    // In the entities case, &#233; and &#xE9; are the decimal and hexadecimal forms of the same é,
    // and an unknown entity stays as written. Entities are decoded in the page path as well as in
    // the name. When Name or Local is repeated, the first value wins.
    const std::vector<Case> cases{
        {"lower-case tags, single quotes",
         u"<ul><li><object type='text/sitemap'><param name='name' value='Un'><param name='local' "
         "value='u.htm'></object></ul>"_qs,
         {u"Un"_qs, u"u.htm"_qs, {}}},
        {"unquoted values",
         u"<UL><LI><OBJECT type=text/sitemap><param name=Name value=Deux><param name=Local value=d.htm>"
         "</OBJECT></UL>"_qs,
         {u"Deux"_qs, u"d.htm"_qs, {}}},
        {"entities",
         u"<UL>"_qs + object(u"Copier &amp; coller &#233;t&#xE9; &quot;x&quot; &bogus;"_qs, u"a&amp;b.htm"_qs) +
             u"</UL>"_qs,
         {u"Copier & coller été \"x\" &bogus;"_qs, u"a&b.htm"_qs, {}}},
        {"first page of several",
         u"<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"K\"><param name=\"Name\" "
         "value=\"autre\"><param name=\"Local\" value=\"1.htm\"><param name=\"Local\" value=\"2.htm\">"
         "</OBJECT></UL>"_qs,
         {u"K"_qs, u"1.htm"_qs, {}}},
    };
    for (const Case& c : cases) {
        const std::vector<SitemapEntry> entries = Sitemap::parse(c.html);
        // A wrong count stops the test before entries[0] is read.
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0], c.expected) << c.name;
    }
}

TEST(Sitemap, BrokenOrHostileListsStayBounded)
{
    EXPECT_TRUE(Sitemap::parse(QString()).empty());
    // Closing tags with no open list are passed over, and an object cut off inside its parameter
    // gives no entry.
    EXPECT_TRUE(Sitemap::parse(u"</UL></UL><OBJECT type=\"text/sitemap\"><param name=\"Name\""_qs).empty());

    // Nesting far deeper than the limit lands on the deepest kept level.
    QString deep;
    // No list is closed, so each round asks for one level more, with names running from 0 to 999.
    for (int i = 0; i < 1000; ++i) deep += u"<UL>"_qs + object(QString::number(i), {});
    const std::vector<SitemapEntry> entries = Sitemap::parse(deep);
    int depth = 0;
    const std::vector<SitemapEntry>* level = &entries;
    // Follows the last entry of each level downwards, counting the top list as depth 1.
    while (!level->empty()) {
        ++depth;
        // Stopping before the step down leaves level on the deepest list that has entries, which
        // the last check reads.
        if (level->back().children.empty()) break;
        level = &level->back().children;
    }
    EXPECT_EQ(depth, Sitemap::kMaxDepth);
    // The last entry written is still there, at the end of the deepest list: passing the limit
    // flattens it and does not drop it.
    EXPECT_EQ(level->back().name, u"999"_qs);
}
