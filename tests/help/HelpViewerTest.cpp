// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help viewer as a reader uses it, on the offscreen platform: the search tab, finding in the
// page, the zoom, the keys, the Home picture, printing, and what a closed viewer leaves for the
// next one.
#include "GuiTest.h"
#include "HelpViewerTestSupport.h"

#include "ChmFile.h"
#include "HelpIcons.h"
#include "HelpPageBrowser.h"
#include "HelpViewer.h"
#include "HtmlHelp.h"
#include "PageFindBar.h"
#include "PrintService.h"
#include "ScriptedPrintService.h"
#include "Sitemap.h"
#include "ViewerPlacement.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

using guitest::child;
using kit::HelpViewer;

namespace {

// The build supplies the macro, which has to be a string literal for QStringLiteral to accept it.
const QString kHelpPath = QStringLiteral(QORVANE_HELP_FILE);

class HelpViewerTest : public helptest::ViewerTest {
protected:
    // The viewer on the start page, active, its file read.
    HelpViewer* open(const kit::HelpRequest& request = kit::HelpRequest::index())
    {
        // A null viewer is passed on to the caller, whose own ASSERT_NE ends the test; an ASSERT
        // cannot be used here, in a function that returns a value.
        HelpViewer* viewer = helptest::openViewer(kHelpPath, request);
        if (viewer) {
            // Keyboard focus is given only within the active window, so the hasFocus() checks
            // depend on this wait.
            EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));
        }
        return viewer;
    }
};

kit::HelpPageBrowser* pageBrowser(HelpViewer* viewer)
{
    return child<kit::HelpPageBrowser>(*viewer, "page");
}

// The first block of the page that holds the text.
QTextBlock blockWith(kit::HelpPageBrowser* page, const QString& start)
{
    // The text may stand anywhere in a block and the first match wins, so callers pass words that
    // do not occur earlier on the page.
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(start)) return block;
    }
    ADD_FAILURE() << "no block starting with " << start.toStdString();
    return {};
}

double pointSize(const QTextBlock& block)
{
    QTextCursor cursor(block);
    // A cursor reports the format of the character before it; one step in, that is the block's
    // first character.
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().fontPointSize();
}

// The height of the block's first line in pixels, or 0 when the block has no line. Layout is done
// on demand, so the block must be laid out before its lines are read.
double lineHeight(kit::HelpPageBrowser* page, const QTextBlock& block)
{
    (void)page->document()->documentLayout()->blockBoundingRect(block); // lays it out
    return block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).height() : 0;
}

// Turns the wheel with Ctrl held. A delta of 120 is one notch of an ordinary mouse, positive for
// up. The event goes to the viewport, where a scroll area gets its wheel events, and sendEvent
// returns once it is handled, so the zoom can be checked straight away.
void ctrlWheel(kit::HelpPageBrowser* page, int delta)
{
    const QPointF at(20, 20);
    QWheelEvent wheel(at, page->viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->viewport(), &wheel);
}

// Runs a command line tool and returns what it wrote to standard output. A tool that is not
// installed, takes over 20 seconds or exits with an error fails the test, but the function still
// returns.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST_F(HelpViewerTest, SearchTabFindsWordsByTheirStartWhateverTheCaseAndAccents)
{
    HelpViewer* viewer = open();
    ASSERT_NE(viewer, nullptr);
    auto* tabs = child<QTabWidget>(*viewer, "tabs");
    QTest::keyClick(viewer, Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(tabs->currentIndex(), HelpViewer::SearchTab) << "Alt+R opens the search tab";
    auto* field = child<QLineEdit>(*viewer, "searchText");
    auto* results = child<QListWidget>(*viewer, "searchResults");
    EXPECT_TRUE(field->hasFocus()) << "ready for typing";

    // What an independent reader counts: the pages that spell the word, and how often.
    const kit::ChmFile file(kHelpPath);
    // Counts the word in the singular or plural, with or without its accent, by a plain pattern,
    // so that the expected numbers owe nothing to the folding under test.
    const QRegularExpression word(QStringLiteral("\\btriglyc[ée]rides?\\b"), QRegularExpression::CaseInsensitiveOption);
    std::map<QString, int> expected; // title: occurrences
    std::map<QString, QString> pathOfTitle;
    for (const QString& path : file.paths()) {
        if (!path.endsWith(u".htm")) continue;
        QTextDocument page;
        // The path comes from the file's own list, so the read is taken to succeed.
        page.setHtml(QString::fromUtf8(*file.read(path)));
        const int count = int(page.toPlainText().count(word));
        const QString title = page.metaInformation(QTextDocument::DocumentTitle);
        if (count > 0) expected[title] = count;
        // Every page is entered, even one without the word. The result list shows titles only, and
        // this map leads back from a title to its path, which requires the titles to be distinct.
        pathOfTitle[title] = path;
    }
    ASSERT_GE(expected.size(), 5u);

    // A beginning, a beginning in capitals with its accent, and the whole word without it must all
    // list the same pages.
    for (const char* typed : {"trigly", "TRIGLYCÉ", "Triglycerides"}) {
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(typed));
        std::map<QString, int> listed;
        int previous = std::numeric_limits<int>::max();
        for (int i = 0; i < results->count(); ++i) {
            const QString title = results->item(i)->text();
            // The count() test keeps the lookup from adding titles to expected. A page that should
            // not be listed gets 0 and makes the two maps differ below.
            listed[title] = expected.count(title) ? expected[title] : 0;
            // No title holds the word here: the body's count ranks the pages.
            EXPECT_LE(listed[title], previous) << typed << ": " << title.toStdString() << " ranked too low";
            previous = listed[title];
        }
        // Comparing the maps catches pages missing from the list as well as pages too many.
        EXPECT_EQ(listed, expected) << typed;
        // The best page is selected without any key, so that Enter has something to open.
        EXPECT_EQ(results->currentRow(), 0) << typed;
        EXPECT_EQ(child<QLabel>(*viewer, "searchStatus")->text(),
                  QStringLiteral("%1 pages trouvées").arg(expected.size()))
            << typed;
    }

    // Enter opens the best page with every hit marked, the first one in view.
    const QString best = results->item(0)->text();
    QTest::keyClick(field, Qt::Key_Return);
    kit::HelpPageBrowser* page = pageBrowser(viewer);
    EXPECT_EQ(page->currentPage(), pathOfTitle[best]);
    const QList<QTextEdit::ExtraSelection> marks = page->extraSelections();
    // One mark for each occurrence the independent count found on that page.
    EXPECT_EQ(int(marks.size()), expected[best]);
    for (const QTextEdit::ExtraSelection& mark : marks) {
        EXPECT_TRUE(mark.cursor.selectedText().toLower().startsWith(u"triglyc"))
            << mark.cursor.selectedText().toStdString();
    }
    ASSERT_FALSE(marks.isEmpty());
    QTextCursor first(page->document());
    first.setPosition(marks.front().cursor.selectionStart());
    // cursorRect() is in viewport coordinates, so it can be compared with the viewport's rectangle
    // directly.
    EXPECT_TRUE(page->viewport()->rect().contains(page->cursorRect(first))) << "the first hit is in view";
    EXPECT_EQ(child<QLabel>(*viewer, "status")->text(),
              QStringLiteral("%1 mots trouvés dans la page").arg(marks.size()));

    // Down in the field, then Enter: the second page. Another page keeps no marks of the first.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down);
    // The key was typed in the field, yet it moves the row of the list, so the reader need not
    // leave the field to choose a page.
    EXPECT_EQ(results->currentRow(), 1);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(page->currentPage(), pathOfTitle[results->item(1)->text()]);
    EXPECT_EQ(int(page->extraSelections().size()), expected[results->item(1)->text()]);
    page->backward();
    EXPECT_EQ(page->currentPage(), pathOfTitle[best]);
    // The marks belong to the opening from the search and not to the page: coming back through the
    // history shows the same page without them.
    EXPECT_TRUE(page->extraSelections().isEmpty());

    // Nothing found: said, and Enter opens nothing.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("zzzyx"));
    EXPECT_EQ(results->count(), 0);
    EXPECT_EQ(child<QLabel>(*viewer, "searchStatus")->text(), QStringLiteral("Aucune page ne contient ces mots."));
    QTest::keyClick(field, Qt::Key_Return);
    // With an empty list Enter must leave the page alone, so the one reached by going back is
    // still shown.
    EXPECT_EQ(page->currentPage(), pathOfTitle[best]);
}

// The index and search tabs make their widgets when first shown, and the find bar at its first
// opening: each as if it had been there from the start.
TEST_F(HelpViewerTest, TabsMadeWhenFirstShownListEverythingAndKeepTheFocusOrder)
{
    // page(0) opens the viewer on the contents tab, so that neither the index tab nor the search
    // tab has been shown yet. The index request used by default would open the index.
    HelpViewer* viewer = open(kit::HelpRequest::page(0));
    ASSERT_NE(viewer, nullptr);
    auto* tabs = child<QTabWidget>(*viewer, "tabs");
    ASSERT_EQ(tabs->currentIndex(), HelpViewer::ContentsTab);

    // Every keyword of the file, as an independent reading of its index counts them.
    const kit::ChmFile file(kHelpPath);
    const std::optional<QByteArray> index = file.read(file.indexFile());
    ASSERT_TRUE(index);
    // A std::function, because the lambda calls itself for the children. Each entry counts as 1
    // plus all entries nested under it, at any depth.
    std::function<int(const std::vector<kit::SitemapEntry>&)> count = [&](const auto& entries) {
        int n = 0;
        for (const kit::SitemapEntry& entry : entries) n += 1 + count(entry.children);
        return n;
    };
    const int keywordCount = count(kit::Sitemap::parse(kit::ChmFile::decodeText(*index)));
    // Guards the comparison below: if parsing yielded nothing, an empty list would pass as
    // complete.
    ASSERT_GT(keywordCount, 20);
    QTest::keyClick(viewer, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(tabs->currentIndex(), HelpViewer::IndexTab);
    auto* keyword = child<QLineEdit>(*viewer, "keyword");
    auto* keywords = child<QListWidget>(*viewer, "keywords");
    EXPECT_TRUE(keyword->hasFocus());
    EXPECT_TRUE(keywords->isVisible());
    // The list is flat, so a nested keyword takes a row of its own just like a top one.
    EXPECT_EQ(keywords->count(), keywordCount);
    QTest::keyClicks(keyword, QStringLiteral("frie"));
    ASSERT_NE(keywords->currentItem(), nullptr);
    // The text is compared untrimmed, so the row found must be a top entry; nested ones are
    // indented with spaces.
    EXPECT_EQ(keywords->currentItem()->text(), QStringLiteral("Friedewald"));
    QTest::keyClick(keyword, Qt::Key_Return);
    EXPECT_EQ(pageBrowser(viewer)->currentPage(), QStringLiteral("/pages/friedewald.htm"));

    QTest::keyClick(viewer, Qt::Key_R, Qt::AltModifier);
    auto* field = child<QLineEdit>(*viewer, "searchText");
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(child<QListWidget>(*viewer, "searchResults")->isVisible());

    // Tab goes through the tabs' widgets in their order, before the page, as when all were made
    // with the window.
    std::vector<QString> chain;
    // The focus chain is a ring, so the walk ends when it is back at the viewer. Widgets without a
    // name are left out, as the order below goes by names.
    for (QWidget* w = viewer->nextInFocusChain(); w != viewer; w = w->nextInFocusChain()) {
        if (!w->objectName().isEmpty()) chain.push_back(w->objectName());
    }
    const auto at = [&](const char* name) {
        // A name that is not in the chain gets the chain's length, which puts it after all that
        // were found.
        return std::find(chain.begin(), chain.end(), QString::fromLatin1(name)) - chain.begin();
    };
    const std::vector<const char*> order{"contents", "keyword", "keywords", "searchText", "searchResults", "page"};
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    // The chain is one thing and the key another: this checks that a real Tab goes where the chain
    // says.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("searchResults"));

    // F3 before any Ctrl+F opens the bar, ready for typing.
    pageBrowser(viewer)->setFocus();
    QTest::keyClick(pageBrowser(viewer), Qt::Key_F3);
    EXPECT_TRUE(child<kit::PageFindBar>(*viewer, "findBar")->isVisible());
    EXPECT_TRUE(child<QLineEdit>(*viewer, "findText")->hasFocus());

    // Opened again on the search tab, made while the window is hidden: it searches at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(pageBrowser(viewer), Qt::Key_Escape);
    // A closed viewer is deleted by a posted event. It is delivered by hand here, so that the next
    // open() makes a new viewer instead of meeting the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    viewer = open();
    ASSERT_NE(viewer, nullptr);
    // The earlier pointer went with the first viewer, so the field is looked up again in the new
    // one.
    field = child<QLineEdit>(*viewer, "searchText");
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("trigly"));
    EXPECT_GT(child<QListWidget>(*viewer, "searchResults")->count(), 0);
    EXPECT_TRUE(child<QLabel>(*viewer, "searchStatus")->text().endsWith(QStringLiteral("pages trouvées")));
}

TEST_F(HelpViewerTest, FindInThePageWithCtrlFAndF3)
{
    HelpViewer* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->showPage(QStringLiteral("/pages/friedewald.htm"));
    kit::HelpPageBrowser* page = pageBrowser(viewer);
    auto* bar = child<kit::PageFindBar>(*viewer, "findBar");
    EXPECT_FALSE(bar->isVisible());

    // The bar's field is made by the first Ctrl+F.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    auto* field = child<QLineEdit>(*viewer, "findText");
    auto* status = child<QLabel>(*viewer, "findStatus");
    EXPECT_TRUE(field->hasFocus());

    // Typed without its accent, found with it, in any case, inside words too.
    QTest::keyClicks(field, QStringLiteral("CHOLESTEROL"));
    const QString text = page->toPlainText();
    // Both spellings are counted with plain string searches, independent of the folding that the
    // find bar relies on.
    const int count = int(text.count(QStringLiteral("cholestérol"), Qt::CaseInsensitive) +
                          text.count(QStringLiteral("cholesterol"), Qt::CaseInsensitive));
    // The steps below walk as far as the third occurrence, so fewer than three would break their
    // expected numbers.
    ASSERT_GE(count, 3);
    EXPECT_EQ(bar->matchCount(), count);
    EXPECT_EQ(bar->current(), 0);
    EXPECT_EQ(status->text(), QStringLiteral("1 sur %1").arg(count));
    EXPECT_EQ(int(page->extraSelections().size()), count);
    for (const QTextEdit::ExtraSelection& mark : page->extraSelections()) {
        EXPECT_EQ(mark.cursor.selectedText().toLower().replace(u'é', u'e'), QStringLiteral("cholesterol"));
    }

    // F3 and Shift+F3 from the field or the page, Enter and Shift+Enter in the field; round the ends.
    struct Step {
        QWidget* target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;
    };
    // With five occurrences, for example, the current one goes 0, 1, 2, 3, 2, 1, 0, then back
    // round to 4 and forward round to 0. With just three, the third step already wraps to 0, hence
    // the remainder.
    const std::vector<Step> steps{
        {field, Qt::Key_F3, {}, 1},
        {page, Qt::Key_F3, {}, 2},
        {field, Qt::Key_Return, {}, 3 % count},
        {page, Qt::Key_F3, Qt::ShiftModifier, 2},
        {field, Qt::Key_Return, Qt::ShiftModifier, 1},
        {field, Qt::Key_F3, Qt::ShiftModifier, 0},
        {field, Qt::Key_F3, Qt::ShiftModifier, count - 1},
        {field, Qt::Key_F3, {}, 0},
    };
    for (const Step& step : steps) {
        QTest::keyClick(step.target, step.key, step.modifiers);
        EXPECT_EQ(bar->current(), step.current) << "after key " << step.key;
    }
    // The mark of the current occurrence is the last in the list, and the text cursor stands at
    // its start.
    EXPECT_EQ(page->textCursor().position(), page->extraSelections().back().cursor.selectionStart())
        << "the current occurrence is where the page stands";

    field->clear();
    QTest::keyClicks(field, QStringLiteral("introuvable-ici"));
    EXPECT_EQ(bar->matchCount(), 0);
    EXPECT_EQ(status->text(), QStringLiteral("Aucune occurrence"));

    // Esc in the field closes the field only, and unmarks the page; Esc again closes the viewer.
    QPointer<HelpViewer> alive(viewer);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(page->extraSelections().isEmpty());
    // F3 with the field closed opens it on the text looked for last.
    QTest::keyClick(page, Qt::Key_F3);
    EXPECT_TRUE(bar->isVisible());
    // The old text comes back selected, so that typing replaces it.
    EXPECT_EQ(field->selectedText(), QStringLiteral("introuvable-ici"));
    QTest::keyClick(field, Qt::Key_Escape);
    // The field is closed by now, so this Esc, sent to the page, reaches the viewer.
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(HelpViewerTest, ZoomScalesEveryTextAndHoldsAcrossPages)
{
    HelpViewer* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->showPage(QStringLiteral("/pages/friedewald.htm"));
    kit::HelpPageBrowser* page = pageBrowser(viewer);
    auto* keyword = child<QLineEdit>(*viewer, "keyword");
    // Looked up afresh at each call: showing another page replaces the document's content, and a
    // QTextBlock kept from before would no longer be good.
    const auto heading = [&] { return blockWith(page, QStringLiteral("Formule de Friedewald")); };
    const auto body = [&] { return blockWith(page, QStringLiteral("La plus ancienne")); };
    // Sizes and line heights at 100 %, against which the zoomed ones are measured below.
    const double headingPoints = pointSize(heading());
    const double bodyPoints = pointSize(body());
    const double headingLine = lineHeight(page, heading());
    const double bodyLine = lineHeight(page, body());
    EXPECT_EQ(headingPoints, 15.0) << "the style sheet's size";
    EXPECT_EQ(bodyPoints, 10.0);

    // Ctrl++ (and Ctrl+=), Ctrl+−, Ctrl+0 from the keyword field, Ctrl+wheel over the page.
    struct Step {
        // An action and the zoom in percent that must hold after it. Each step starts from the
        // zoom the one before left.
        const char* what;
        std::function<void()> act;
        int zoom;
    };
    // The keys move along fixed steps, 90, 100, 110, 125, 150, and not by a fixed amount. One
    // wheel notch is one step, so -240 goes from 110 to 90. A turn of 60 changes nothing yet but
    // is kept, and the next 60 completes the notch.
    const std::vector<Step> steps{
        {"Ctrl++", [&] { QTest::keyClick(keyword, Qt::Key_Plus, Qt::ControlModifier); }, 110},
        {"Ctrl+=", [&] { QTest::keyClick(keyword, Qt::Key_Equal, Qt::ControlModifier); }, 125},
        {"Ctrl+Shift++, as a shifted + arrives",
         [&] { QTest::keyClick(keyword, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); }, 150},
        {"Ctrl+-", [&] { QTest::keyClick(keyword, Qt::Key_Minus, Qt::ControlModifier); }, 125},
        {"Ctrl+Shift+0, as on a French keyboard",
         [&] { QTest::keyClick(keyword, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier); }, 100},
        {"Ctrl++", [&] { QTest::keyClick(keyword, Qt::Key_Plus, Qt::ControlModifier); }, 110},
        {"Ctrl+0", [&] { QTest::keyClick(keyword, Qt::Key_0, Qt::ControlModifier); }, 100},
        {"Ctrl+wheel up", [&] { ctrlWheel(page, 120); }, 110},
        {"Ctrl+wheel down twice", [&] { ctrlWheel(page, -240); }, 90},
        {"half a notch", [&] { ctrlWheel(page, 60); }, 90},
        {"the other half", [&] { ctrlWheel(page, 60); }, 100},
        {"Ctrl++ thrice",
         [&] {
             for (int i = 0; i < 3; ++i) QTest::keyClick(page, Qt::Key_Plus, Qt::ControlModifier);
         },
         150},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(page->zoom(), step.zoom) << step.what;
    }
    EXPECT_EQ(child<QLabel>(*viewer, "status")->text(), QStringLiteral("Zoom\u00a0: 150\u00a0%"));
    // Headings and body alike, as sizes and as laid out.
    EXPECT_DOUBLE_EQ(pointSize(heading()), 1.5 * headingPoints);
    EXPECT_DOUBLE_EQ(pointSize(body()), 1.5 * bodyPoints);
    // Font sizes scale exactly, but laid out line heights may be rounded to pixels, so the ratio
    // gets a tolerance.
    EXPECT_NEAR(lineHeight(page, heading()) / headingLine, 1.5, 0.1);
    EXPECT_NEAR(lineHeight(page, body()) / bodyLine, 1.5, 0.1);

    // Another page, and back through the history: still at 150 %.
    viewer->showPage(QStringLiteral("/pages/wagner.htm"));
    EXPECT_DOUBLE_EQ(pointSize(blockWith(page, QStringLiteral("Formule de Wagner"))), 1.5 * headingPoints);
    page->backward();
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/friedewald.htm"));
    EXPECT_DOUBLE_EQ(pointSize(heading()), 1.5 * headingPoints);
    EXPECT_DOUBLE_EQ(pointSize(body()), 1.5 * bodyPoints);

    // The ends of the range hold.
    for (int i = 0; i < 20; ++i) page->stepZoomIn();
    EXPECT_EQ(page->zoom(), kit::HelpPageBrowser::kZoomSteps.back());
    for (int i = 0; i < 20; ++i) page->stepZoomOut();
    EXPECT_EQ(page->zoom(), kit::HelpPageBrowser::kZoomSteps.front());
    // The smallest step is 50 %, which makes the 10 point body text 5 points. The text is measured
    // too, since the number alone would not show that the page followed.
    EXPECT_DOUBLE_EQ(pointSize(body()), 0.5 * bodyPoints);
}

TEST_F(HelpViewerTest, EscAndCtrlWCloseFromAnywhere)
{
    // A tab to show, the name of the widget on it or beside it that gets the focus, and the key
    // typed there.
    struct Case {
        const char* where;
        int tab;
        const char* focus;
        QKeyCombination key;
    };
    const std::vector<Case> cases{
        {"Esc in the keyword field", HelpViewer::IndexTab, "keyword", Qt::Key_Escape},
        {"Esc in the search field", HelpViewer::SearchTab, "searchText", Qt::Key_Escape},
        {"Esc on the page", HelpViewer::ContentsTab, "page", Qt::Key_Escape},
        {"Ctrl+W in the contents", HelpViewer::ContentsTab, "contents", Qt::CTRL | Qt::Key_W},
        {"Ctrl+W on the page", HelpViewer::IndexTab, "page", Qt::CTRL | Qt::Key_W},
    };
    for (const Case& c : cases) {
        HelpViewer* viewer = open();
        ASSERT_NE(viewer, nullptr) << c.where;
        // The tab comes first: the index and search tabs make their widgets when first shown, so
        // the lookup by name would find nothing before that.
        child<QTabWidget>(*viewer, "tabs")->setCurrentIndex(c.tab);
        auto* focus = child<QWidget>(*viewer, c.focus);
        focus->setFocus();
        QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
        EXPECT_FALSE(viewer->isVisible()) << c.where;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing must delete the viewer and not merely hide it. The count of 0 also ensures that
        // the next case starts with a new one.
        EXPECT_EQ(helptest::openViewers(), 0) << c.where;
    }
}

TEST_F(HelpViewerTest, AltLeftAndAltRightFromAnywhereInTheWindow)
{
    HelpViewer* viewer = open();
    ASSERT_NE(viewer, nullptr);
    kit::HelpPageBrowser* page = pageBrowser(viewer);
    // Together with the start page this gives a history of accueil, formules, friedewald, standing
    // at its end.
    for (const char* path : {"/pages/formules.htm", "/pages/friedewald.htm"}) viewer->showPage(QString::fromUtf8(path));
    auto* contents = child<QTreeWidget>(*viewer, "contents");
    struct Step {
        QWidget* target;
        Qt::Key key;
        const char* page;
    };
    // One step each, whether or not the page itself has the focus.
    const std::vector<Step> steps{
        {child<QLineEdit>(*viewer, "keyword"), Qt::Key_Left, "/pages/formules.htm"},
        {page, Qt::Key_Left, "/pages/accueil.htm"},
        {page, Qt::Key_Right, "/pages/formules.htm"},
        {child<QToolButton>(*viewer, "home"), Qt::Key_Right, "/pages/friedewald.htm"},
        {contents, Qt::Key_Left, "/pages/formules.htm"},
    };
    for (const Step& step : steps) {
        // The tree is on the first tab, and a widget on a hidden tab cannot take the focus.
        if (step.target == contents) child<QTabWidget>(*viewer, "tabs")->setCurrentIndex(0);
        step.target->setFocus();
        QTest::keyClick(step.target, step.key, Qt::AltModifier);
        EXPECT_EQ(page->currentPage(), QString::fromUtf8(step.page)) << step.target->objectName().toStdString();
    }
}

TEST_F(HelpViewerTest, TheHomeButtonShowsAHouse)
{
    // Drawn on a 16-unit grid: the roof's top, the front, the door, and the sky around.
    for (const int side : {16, 32}) {
        const QImage house = kit::drawHouse(side);
        // Turns grid units into pixels for either size: x = 4.8 is pixel 4 at 16 pixels and pixel
        // 9 at 32, so both drawings are probed at the same place.
        const auto at = [&](double x, double y) { return house.pixelColor(int(x * side / 16), int(y * side / 16)); };
        EXPECT_EQ(at(0, 0).alpha(), 0) << side;
        EXPECT_EQ(at(15, 0).alpha(), 0) << side;
        EXPECT_EQ(at(1, 15).alpha(), 0) << side;
        // Colours are checked by range and not by exact value, which leaves room for smoothed
        // edges and small changes of shade.
        const QColor roof = at(8, 4.5);
        EXPECT_GT(roof.red(), 150) << side;
        EXPECT_LT(roof.green(), 90) << side;
        const QColor front = at(4.8, 10);
        EXPECT_GT(front.lightness(), 200) << side;
        const QColor door = at(8, 12.5);
        EXPECT_LT(door.lightness(), 120) << side;
        EXPECT_GT(door.red(), door.blue()) << side;
    }
    HelpViewer* viewer = open();
    ASSERT_NE(viewer, nullptr);
    const QImage shown = child<QToolButton>(*viewer, "home")->icon().pixmap(16).toImage();
    const QImage folder = viewer->style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(16).toImage();
    // Images in different formats never compare equal, so both are brought to one format first;
    // otherwise this check would pass for the wrong reason.
    EXPECT_NE(shown.convertToFormat(QImage::Format_ARGB32), folder.convertToFormat(QImage::Format_ARGB32));
    // An icon theme may bring its own go-home picture, so the drawn house is required only where
    // the theme has none.
    if (!QIcon::hasThemeIcon(QStringLiteral("go-home"))) {
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                  kit::drawHouse(16).convertToFormat(QImage::Format_ARGB32));
    }
}

// The viewer's prints go to a service of the test's own; the page is checked as the printer
// would get it.
class HelpViewerPrinting : public HelpViewerTest {
protected:
    // The viewer gets a factory whose services all work from the one m_script, so a test can
    // change the script between prints and read from it what was printed. The script is used by
    // reference and must outlive the print.
    HelpViewer* openPrinting()
    {
        HelpViewer* viewer = open();
        if (viewer)
            viewer->openPrintService = [this] { return std::make_unique<testsupport::ScriptedService>(m_script); };
        return viewer;
    }

    // Ctrl+P on the widget, then the print's end.
    void printAndWait(HelpViewer* viewer, QWidget* target)
    {
        // The spy is connected before the key is sent, and wait() runs the event loop, through
        // which the end of a print made on another thread reaches this one.
        QSignalSpy printed(viewer, &HelpViewer::printed);
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        // A failed ASSERT leaves only this helper; the calling test goes on, which is why the
        // tests check the documents themselves.
        ASSERT_TRUE(printed.wait(30000)) << "the print never ended";
        EXPECT_FALSE(viewer->printing());
    }

    // Writes the document to the test's temporary folder and returns its path. The QFile is closed
    // on return, so all bytes are on disk before a tool opens the path.
    QString saved(const QByteArray& document, const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(document) == document.size());
        return path;
    }
    int pageCount(const QByteArray& document, const QString& name)
    {
        const QString info = runTool(QStringLiteral("pdfinfo"), {saved(document, name)});
        // If pdfinfo prints no such line, the capture is empty and the result is 0.
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    }

    // Shared with the thread that prints, so the tests read its records after the print has ended.
    testsupport::ServiceScript m_script;
    QTemporaryDir m_folder;
};

TEST_F(HelpViewerPrinting, CtrlPPrintsThePageAtItsOwnSizeOffTheWindowThread)
{
    HelpViewer* viewer = openPrinting();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(m_folder.isValid());
    viewer->showPage(QStringLiteral("/pages/formules.htm"));
    kit::HelpPageBrowser* page = pageBrowser(viewer);

    printAndWait(viewer, child<QLineEdit>(*viewer, "keyword"));
    ASSERT_EQ(m_script.documents.size(), 1u);
    // The script records which thread each service ran on; a slow service would freeze the window
    // if it were this one.
    EXPECT_NE(m_script.threads[0], QThread::currentThreadId()) << "the service is talked to off the window thread";
    EXPECT_EQ(m_script.opened[0].paperSize, QPageSize::A4);
    EXPECT_FALSE(m_script.opened[0].title.isEmpty());
    EXPECT_EQ(child<QLabel>(*viewer, "status")->text(),
              QStringLiteral("Page envoyée à l'imprimante «\u00a0PDF\u00a0»."));
    // The "-" makes pdftotext write to standard output, which is what runTool() returns.
    const QString text = runTool(QStringLiteral("pdftotext"), {saved(m_script.documents[0], "page1.pdf"), "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Les cinq formules"))) << text.toStdString();
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {m_folder.filePath("page1.pdf")}).contains(QStringLiteral("A4")));

    // At 300 % the page shown is three times as long; the printed page is not.
    page->setZoom(300);
    printAndWait(viewer, page);
    ASSERT_EQ(m_script.documents.size(), 2u);
    // The count would differ if the zoomed document were sent, being three times as long.
    EXPECT_EQ(pageCount(m_script.documents[1], "page2.pdf"), pageCount(m_script.documents[0], "page1.pdf"));
    // The heading's 15 points times three. The view must keep its zoom after the print, while the
    // copy made for the printer has the plain 15 points.
    EXPECT_DOUBLE_EQ(pointSize(blockWith(page, QStringLiteral("Les cinq formules"))), 45.0);
    const std::unique_ptr<QTextDocument> copy = page->printableCopy();
    EXPECT_DOUBLE_EQ(pointSize(copy->begin()), 15.0);
}

TEST_F(HelpViewerPrinting, EveryFailureReachesTheErrorBoxAsASentence)
{
    HelpViewer* viewer = openPrinting();
    ASSERT_NE(viewer, nullptr);
    const struct {
        const char* name;
        // Sets up one failure in a script that has just been put back to its working state.
        std::function<void(testsupport::ServiceScript&)> arrange;
        QString message;
    } rows[] = {
        {"no printer installed", [](testsupport::ServiceScript& s) { s.queues.clear(); },
         QStringLiteral("Rien n'a été imprimé\u00a0: aucune imprimante n'est installée\u00a0: installez-en une ou "
                        "choisissez une imprimante par défaut.")},
        {"the queue refuses the job",
         [](testsupport::ServiceScript& s) {
             // The service's reason is a bare clause. The viewer adds "Rien n'a été imprimé"
             // before it and the full stop after it, as the expected message shows.
             s.submitFailure = kit::PrintFailure(QStringLiteral("l'imprimante «\u00a0PDF\u00a0» refuse les travaux"));
         },
         QStringLiteral("Rien n'a été imprimé\u00a0: l'imprimante «\u00a0PDF\u00a0» refuse les travaux.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one script. The first row empties the queues, so each row starts again
        // from one working printer and no failure.
        m_script.queues = {{QStringLiteral("PDF"), true, false}};
        m_script.submitFailure.reset();
        row.arrange(m_script);
        printAndWait(viewer, pageBrowser(viewer));
        // Exactly one message for each failed print; a second box, or one left from the row
        // before, would fail here.
        EXPECT_EQ(guitest::takeReportedFailures(), QStringList{row.message});
        // The notice that a page is being printed must not stay behind once the print has failed.
        EXPECT_TRUE(child<QLabel>(*viewer, "status")->text().isEmpty());
    }
    EXPECT_TRUE(m_script.documents.empty());
}

TEST_F(HelpViewerPrinting, AStalledServiceLeavesTheViewerFreeAndItsFailureIsToldOnceTheViewerIsClosed)
{
    // A QPointer turns null when the viewer is deleted, which is checked further down.
    QPointer<HelpViewer> viewer = openPrinting();
    ASSERT_NE(viewer, nullptr);
    // The hold is set before the key is typed, because the printing thread reads the script as
    // soon as it starts.
    m_script.hold = true;
    // The failure is thrown only after the release, so the print stays pending for the whole
    // middle of the test.
    m_script.openFailure = [] { throw kit::PrintFailure(QStringLiteral("le service d'impression ne répond pas")); };
    QTest::keyClick(pageBrowser(viewer), Qt::Key_P, Qt::ControlModifier);
    // Without this wait the second Ctrl+P could come before the service is stalled, and the
    // outcome would depend on timing.
    m_script.waitUntilHeld();
    // The window thread is free: the viewer still answers, and a second print is refused at once.
    EXPECT_EQ(child<QLabel>(*viewer, "status")->text(), QStringLiteral("Impression de la page…"));
    QTest::keyClick(pageBrowser(viewer), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(guitest::takeReportedFailures(),
              QStringList{QStringLiteral("Rien n'a été imprimé\u00a0: l'impression précédente n'est pas encore "
                                         "terminée\u00a0: attendez qu'elle s'achève.")});
    viewer->showPage(QStringLiteral("/pages/formules.htm"));
    EXPECT_EQ(pageBrowser(viewer)->currentPage(), QStringLiteral("/pages/formules.htm"));

    QTest::keyClick(viewer, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(viewer.isNull());
    // Released only now that the viewer is gone, so the failure has to be reported without it.
    m_script.release();
    QStringList told;
    EXPECT_TRUE(helptest::waitUntil(
        [&] {
            // Each poll takes what has been reported so far, so the messages are gathered rather
            // than overwritten.
            told += guitest::takeReportedFailures();
            return !told.isEmpty();
        },
        30000));
    EXPECT_EQ(told, QStringList{QStringLiteral("Rien n'a été imprimé\u00a0: le service d'impression ne répond pas.")});
    EXPECT_TRUE(m_script.documents.empty());
}

TEST_F(HelpViewerTest, ANewViewerStartsAsTheLastOneWasClosed)
{
    // Opening on page(0) shows the contents tab, so the search tab found later can only come from
    // the saved state.
    HelpViewer* viewer = open(kit::HelpRequest::page(0));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(child<QTabWidget>(*viewer, "tabs")->currentIndex(), HelpViewer::ContentsTab);
    viewer->resize(640, 420);
    viewer->move(30, 40);
    child<QTabWidget>(*viewer, "tabs")->setCurrentIndex(HelpViewer::SearchTab);
    pageBrowser(viewer)->setZoom(125);
    QTest::keyClick(viewer, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(helptest::openViewers(), 0);

    // Opened again from the Help icon, which asks for the index: as it was left.
    viewer = open(kit::HelpRequest::index());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->size(), QSize(640, 420));
    EXPECT_EQ(viewer->pos(), QPoint(30, 40));
    EXPECT_EQ(child<QTabWidget>(*viewer, "tabs")->currentIndex(), HelpViewer::SearchTab);
    EXPECT_TRUE(child<QLineEdit>(*viewer, "searchText")->hasFocus());
    EXPECT_EQ(pageBrowser(viewer)->zoom(), 125);
    // The zoom must reach the first page as well as the stored number: 15 points at 125 % are
    // 18.75.
    EXPECT_DOUBLE_EQ(pointSize(blockWith(pageBrowser(viewer), QStringLiteral("Bienvenue"))), 15.0 * 1.25);
    // A request to the open viewer is served as asked.
    EXPECT_EQ(kit::htmlHelp(nullptr, kHelpPath, kit::HelpRequest::index()), viewer);
    EXPECT_EQ(child<QTabWidget>(*viewer, "tabs")->currentIndex(), HelpViewer::IndexTab);
}

TEST_F(HelpViewerTest, OpensInsideTheAvailableAreaOverTheAskingWindow)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setWindowTitle(QStringLiteral("principale"));
    // A small window in the bottom right corner of the screen. A viewer simply centred on it would
    // stick out past the edges, so the placement has to push it back inside.
    main.setGeometry(area.right() - 300, area.bottom() - 200, 280, 180);
    main.show();
    QApplication::setActiveWindow(&main);
    // No window is handed to openViewer(), so the main window is made the active one before the
    // viewer is asked for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    HelpViewer* viewer = helptest::openViewer(kHelpPath, kit::HelpRequest::index());
    ASSERT_NE(viewer, nullptr);
    const QRect frame = viewer->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "viewer at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    // Overlap is all that can be asked here, because the push back inside moves the viewer off the
    // main window's centre.
    EXPECT_TRUE(frame.intersects(main.frameGeometry()));
    // Placed again once the frame is known (the offscreen platform draws one 2 px wide).
    const QSize border = frame.size() - viewer->size();
    // With no frame the check below could not tell a placement by outer size from one by inner
    // size.
    EXPECT_FALSE(border.isEmpty());
    // The expected place is worked out for the viewer's size with its frame included. Placed by
    // the inner size alone, it would reach past the available area by the width of the border.
    EXPECT_EQ(frame, kit::placeOver(area, main.frameGeometry(), HelpViewer::kDefaultSize + border));
}
