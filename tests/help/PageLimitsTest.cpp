// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The limits a help page is held to before the toolkit lays it out: a page at each limit is
// shown, one past it is refused with its reason, and the program's own pages are far inside.
#include "PageLimits.h"
#include "ChmFile.h"
#include "HelpPageBrowser.h"

#include <gtest/gtest.h>

namespace {

// The piece is decoded as UTF-8 and joined end to end with no separator, so two times "<div>x"
// gives "<div>x<div>x". Pieces without a closing tag therefore nest, while pieces that close
// themselves stay side by side.
QString repeated(const char* piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

} // namespace

TEST(PageLimits, APageAtEachLimitIsShownAndOnePastItIsRefused)
{
    // Counts in the cases are taken from the limits in force, so most cases still sit exactly at
    // or one past a limit after it changes.
    const kit::PageLimits& limits = kit::kPageLimits;
    struct Case {
        const char* what;
        QString html;
        QString refusal; // empty: shown
    };
    // The figures in the refusal texts are written out, unlike the counts in the cases: changing a
    // limit means changing its text here too.
    const QString nesting = QStringLiteral("ses éléments s'imbriquent sur plus de 64 niveaux");
    const QString tables = QStringLiteral("ses tableaux s'imbriquent sur plus de 3 niveaux");
    // Each case is built to reach one limit while staying under the others. Four tables with their
    // rows and cells are only 12 levels deep, so the refusal names the tables and not the nesting.
    // One <th> completes the cells at the limit, which shows that header cells count like <td>.
    // "<i <div>" counts as two openings, so 64 / 2 + 1 = 33 pieces make 66 levels and are refused.
    const std::vector<Case> cases{
        {"nesting at the limit", repeated("<div>x", limits.nesting), {}},
        {"nesting past it", repeated("<div>x", limits.nesting + 1), nesting},
        {"tables inside tables at the limit", repeated("<table><tr><td>x", limits.tableNesting), {}},
        {"tables inside tables past it", repeated("<table><tr><td>x", limits.tableNesting + 1), tables},
        {"elements at the limit", repeated("<p>x</p>", limits.elements), {}},
        {"elements past it", repeated("<p>x</p>", limits.elements + 1),
         QStringLiteral("elle compte plus de 10\u202f000 éléments")},
        {"cells at the limit",
         "<table><tr>" + repeated("<td>x</td>", limits.tableCells - 1) + "<th>x</th></tr></table>",
         {}},
        {"cells past it", "<table><tr>" + repeated("<td>x</td>", limits.tableCells) + "<th>x</th></tr></table>",
         QStringLiteral("ses tableaux comptent plus de 1\u202f000 cases")},
        {"list items at the limit", "<ul>" + repeated("<li>x</li>", limits.listItems) + "</ul>", {}},
        {"list items past it", "<ol>" + repeated("<li>x</li>", limits.listItems + 1) + "</ol>",
         QStringLiteral("ses listes comptent plus de 1\u202f000 entrées")},
        // Counted as the markup opens and closes, never below the toolkit's count.
        {"a closing tag of nothing closes nothing", repeated("<div></span>", limits.nesting + 1), nesting},
        {"closing an element closes those inside it", repeated("<div><b><i>x</div>", 1000), {}},
        {"names in any case", repeated("<DIV>x", limits.nesting) + "</Div>" + repeated("<div>", 1), {}},
        {"upper-case tables", repeated("<TABLE><TR><TD>x", limits.tableNesting + 1), tables},
        {"empty elements hold nothing", repeated("<p>x<br><img src=a.png><hr></p>", 1000), {}},
        {"a self-closed element is still counted open", repeated("<div/>", limits.nesting + 1), nesting},
        {"what a comment holds is not counted", "<!-- " + repeated("<div>", 100) + " -->" + repeated("<div>", 64), {}},
        {"what follows a comment is", "<!-- <div> -->" + repeated("<div>", limits.nesting + 1), nesting},
        {"an unclosed comment hides the rest", "<!DOCTYPE html><!-- " + repeated("<div>", 100), {}},
        {"a tag inside a quoted value is counted", "<a title=\"" + repeated("<div>", limits.nesting + 1) + "\">x</a>",
         nesting},
        {"a tag inside an unfinished tag is counted", repeated("<i <div>", limits.nesting / 2 + 1), nesting},
        {"spaces after the bracket", repeated("< div>", limits.nesting + 1), nesting},
        {"a bare bracket in the text counts as an element", repeated("a < b ", limits.nesting + 1), nesting},
    };
    // An empty refusal means the page is shown; a null QString and an empty one compare equal, so
    // {} in a case matches either.
    for (const Case& c : cases) EXPECT_EQ(kit::markupRefusal(c.html), c.refusal) << c.what;

    // Size is judged from the byte count alone, so no page of that length has to be built.
    EXPECT_EQ(kit::pageSizeRefusal(limits.bytes), QString());
    EXPECT_EQ(kit::pageSizeRefusal(limits.bytes + 1), QStringLiteral("elle dépasse 256\u00a0Kio"));
}

// The limits keep a wide margin: every page of the program's own file is shown even under a
// quarter of each limit (tables inside tables: none at all).
TEST(PageLimits, TheProgramsOwnPagesAreFarInside)
{
    const kit::ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    // Values follow the member order of PageLimits. Table nesting is set to 1 because 3 / 4 would
    // round down to 0 and refuse even a single table. Nesting becomes 64 / 4 = 16.
    const kit::PageLimits quarter{
        kit::kPageLimits.bytes / 4,    kit::kPageLimits.nesting / 4,    1,
        kit::kPageLimits.elements / 4, kit::kPageLimits.tableCells / 4, kit::kPageLimits.listItems / 4};
    int pages = 0;
    for (const QString& path : file.paths()) {
        // The comparison is case-sensitive, and paths with another ending are neither checked nor
        // counted.
        if (!path.endsWith(u".htm")) continue;
        ++pages;
        const std::optional<QByteArray> bytes = file.read(path);
        // ASSERT ends the test here, since the lines below dereference the bytes.
        ASSERT_TRUE(bytes) << path.toStdString();
        EXPECT_EQ(kit::pageSizeRefusal(bytes->size(), quarter), QString()) << path.toStdString();
        // Markup is counted on decoded text, so the bytes first go through the browser's own
        // decoding.
        EXPECT_EQ(kit::markupRefusal(kit::HelpPageBrowser::decodePage(*bytes), quarter), QString())
            << path.toStdString();
        EXPECT_EQ(kit::HelpPageBrowser::readPage(file, path).state, kit::HelpPageBrowser::FilePage::Readable)
            << path.toStdString();
    }
    // Without this count, a file that lists no .htm path would skip every check in the loop and
    // pass.
    EXPECT_GE(pages, 10) << "the help file's pages were not found";
}
