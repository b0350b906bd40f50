// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The viewer behind the three help requests, on the offscreen platform.
#include "ChmBuilder.h"
#include "GuiTest.h"
#include "HelpViewerTestSupport.h"

#include "ChmFile.h"
#include "HelpPageBrowser.h"
#include "HelpViewer.h"
#include "HtmlHelp.h"
#include "Placement.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <optional>

using kit::htmlHelp;

namespace {

// Both paths are string literals supplied by the build, which QStringLiteral requires. The tests
// tell the two files apart by title and start page: "Aide de Qorvane" with /pages/accueil.htm for
// the first, "Fixture" with /pages/start.htm for the second.
const QString kHelpFile = QStringLiteral(QORVANE_HELP_FILE);
const QString kFixtureFile = QStringLiteral(QORVANE_FIXTURE_CHM);

// Unlike ViewerTest, this fixture does not call forgetRemembered(), so a test here must not assume
// that nothing is remembered of an earlier viewer.
class HtmlHelpTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so the viewers and the working folder are
    // put back in that case too. The viewers are closed before they are counted; a count above
    // zero means that closeAll left one behind.
    void TearDown() override
    {
        htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
        QDir::setCurrent(m_folder);
        EXPECT_EQ(helptest::openViewers(), 0);
        EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
    }
    // Read when the fixture object is built. GoogleTest builds a new one for each test, so this is
    // the folder in force before the test body can change it.
    QString m_folder = QDir::currentPath();
};

// Both the type and the object name must match, at any depth below the viewer. The result is null
// when there is no such child, and most callers use it unchecked, so renaming a part in the viewer
// crashes these tests instead of failing them neatly.
template <class T> T* part(QWidget* viewer, const char* name)
{
    return viewer->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST(HelpFilePath, RelativeNamesLieInTheProgramsFolder)
{
    struct Case {
        const char* file;
        const char* expected;
    };
    // Dot segments disappear from absolute names as well as relative ones:
    // "/usr/share/doc/../aide.chm" loses "doc/.." and becomes "/usr/share/aide.chm". An absolute
    // name is otherwise left alone and the program's folder plays no part in it.
    const std::vector<Case> cases{
        {"qorvane.chm", "/opt/qorvane/qorvane.chm"},
        {"./qorvane.chm", "/opt/qorvane/qorvane.chm"},
        {"aide/qorvane.chm", "/opt/qorvane/aide/qorvane.chm"},
        {"aide/../qorvane.chm", "/opt/qorvane/qorvane.chm"},
        {"/usr/share/doc/aide.chm", "/usr/share/doc/aide.chm"},
        {"/usr/share/doc/../aide.chm", "/usr/share/aide.chm"},
    };
    for (const Case& c : cases) {
        // The program's folder is passed in, so the result does not depend on where the test
        // program itself is installed.
        EXPECT_EQ(kit::helpFilePath(QString::fromUtf8(c.file), QStringLiteral("/opt/qorvane")),
                  QString::fromUtf8(c.expected))
            << c.file;
    }
}

TEST_F(HtmlHelpTest, NameWithoutAFolderOpensTheProgramsFileNotOnePlantedInTheWorkingFolder)
{
    // The working folder holds a help file of its own under the program's name, and another
    // under a sub-folder: neither may be opened.
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    ASSERT_TRUE(QDir(working.path()).mkdir(QStringLiteral("aide")));
    // The fixture file is the bait because its title differs from that of the program's help.
    // Opening it by mistake would show in the window title, not only in the path.
    for (const char* planted : {"qorvane.chm", "aide/qorvane.chm"}) {
        ASSERT_TRUE(QFile::copy(kFixtureFile, working.filePath(QString::fromUtf8(planted)))) << planted;
    }
    ASSERT_TRUE(QDir::setCurrent(working.path()));

    // The test needs a real qorvane.chm beside the test program, and no aide/qorvane.chm there:
    // the first must open and the second must be reported as not found.
    const QString programFolder = QCoreApplication::applicationDirPath();
    kit::HelpViewer* viewer = helptest::openViewer(QStringLiteral("qorvane.chm"), kit::HelpRequest::index());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->fileName(), programFolder + QStringLiteral("/qorvane.chm"));
    EXPECT_EQ(viewer->failure(), QString());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide de Qorvane")) << "the planted file is titled Fixture";
    // An index request opens on tab 1, whereas a page request opens on tab 0, as the next test
    // checks.
    EXPECT_EQ(part<QTabWidget>(viewer, "tabs")->currentIndex(), 1);
    auto* page = part<kit::HelpPageBrowser>(viewer, "page");
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Qorvane estime le cholestérol LDL")));

    auto* keywords = part<QListWidget>(viewer, "keywords");
    ASSERT_GT(keywords->count(), 0);
    // The accented keyword comes first although À has a higher code point than every unaccented
    // letter; plain code point order would put it after them.
    EXPECT_EQ(keywords->item(0)->text(), QStringLiteral("À propos"));
    // Typing a keyword's start selects it; Enter shows its page.
    auto* keyword = part<QLineEdit>(viewer, "keyword");
    // Lower-case "frie" has to find "Friedewald", so the match ignores case.
    QTest::keyClicks(keyword, QStringLiteral("frie"));
    ASSERT_NE(keywords->currentItem(), nullptr);
    EXPECT_EQ(keywords->currentItem()->text(), QStringLiteral("Friedewald"));
    QTest::keyClick(keyword, Qt::Key_Return);
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/friedewald.htm"));

    // A second request for the same file, by its full path, reuses the window.
    EXPECT_EQ(htmlHelp(nullptr, programFolder + QStringLiteral("/qorvane.chm"), kit::HelpRequest::page(0)), viewer);
    EXPECT_EQ(helptest::openViewers(), 1);

    // A relative name with a folder is not looked for in the working folder either.
    kit::HelpViewer* other = helptest::openViewer(QStringLiteral("aide/qorvane.chm"), kit::HelpRequest::index());
    // A missing file still yields a window, so the pointer is not null. The failure is read from
    // the window, which keeps the full resolved name even though nothing was opened.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->fileName(), programFolder + QStringLiteral("/aide/qorvane.chm"));
    EXPECT_EQ(other->failure(), QStringLiteral("Fichier d'aide introuvable\u00a0: %1").arg(other->fileName()));
}

TEST_F(HtmlHelpTest, ContextTopicAndContentsNavigation)
{
    QWidget* viewer = helptest::openViewer(kHelpFile, kit::HelpRequest::page(0));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(part<QTabWidget>(viewer, "tabs")->currentIndex(), 0);
    auto* page = part<kit::HelpPageBrowser>(viewer, "page");
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/accueil.htm"));
    // Context number 0 brings up the start page with no remark, unlike the unmapped number 1234 at
    // the end of this test, which brings up the same page with a message.
    EXPECT_TRUE(part<QLabel>(viewer, "status")->text().isEmpty());

    auto* contents = part<QTreeWidget>(viewer, "contents");
    // This has to be an ASSERT: the lines below use items 0 and 1 without a null check.
    ASSERT_EQ(contents->topLevelItemCount(), 6); // the last: "Calcul sur un fichier"
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Bienvenue dans Qorvane"));
    EXPECT_EQ(contents->currentItem(), contents->topLevelItem(0)) << "the tree follows the page shown";
    QTreeWidgetItem* values = contents->topLevelItem(1)->child(1);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->text(0), QStringLiteral("Les cinq valeurs mesurées"));
    // Item rectangles are in viewport coordinates, and the viewport is what receives the mouse.
    // The click also relies on the parent branch being expanded, because an item in a collapsed
    // branch has no valid rectangle to aim at.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(values).center());
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/valeurs.htm"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("de 0,09 à 9,99 g/l")));

    // A link on the page, then back.
    emit page->anchorClicked(page->source().resolved(QUrl(QStringLiteral("formules.htm"))));
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/formules.htm"));
    page->backward();
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/valeurs.htm"));

    // A number the file maps to nothing shows the start page and says so.
    EXPECT_EQ(htmlHelp(nullptr, kHelpFile, kit::HelpRequest::page(1234)), viewer);
    EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_TRUE(part<QLabel>(viewer, "status")->text().contains(QStringLiteral("contexte 1234")));
}

TEST_F(HtmlHelpTest, LinksLeavingTheFileAreNotFollowed)
{
    QWidget* viewer = helptest::openViewer(kFixtureFile, kit::HelpRequest::index());
    ASSERT_NE(viewer, nullptr);
    auto* page = part<kit::HelpPageBrowser>(viewer, "page");
    auto* status = part<QLabel>(viewer, "status");
    // Each address has its own scheme, so resolving it against the page leaves it unchanged. The
    // second names a page with the same path as the one shown, only in another file; the page path
    // alone could not reveal that it had been followed, which is why the status text is checked
    // too.
    for (const char* href : {"file:///etc/passwd", "ms-its:autre.chm::/pages/start.htm"}) {
        emit page->anchorClicked(page->source().resolved(QUrl(QString::fromUtf8(href))));
        EXPECT_EQ(page->currentPage(), QStringLiteral("/pages/start.htm")) << href;
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("Lien hors du fichier d'aide"))) << href;
    }
    // Climbing above the root ends at the root of the file, which holds no such page.
    emit page->anchorClicked(page->source().resolved(QUrl(QStringLiteral("../../../../etc/passwd"))));
    // From /pages/ the first ".." reaches the root and the other three have nothing left to
    // remove, which gives /etc/passwd inside the help file. The address never leaves the file, so
    // the answer is a missing page and not a refused link.
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Page introuvable")));
}

TEST_F(HtmlHelpTest, CloseAllClosesTheCallersViewersOrEveryViewer)
{
    QWidget caller;
    // A QPointer becomes null when its widget is destroyed, so the checks below prove that a
    // viewer was deleted and not merely hidden. Nothing waits for the files to be read here, so
    // closing may come while a read is still under way.
    QPointer<QWidget> mine = htmlHelp(&caller, kHelpFile, kit::HelpRequest::index());
    QPointer<QWidget> other = htmlHelp(nullptr, kFixtureFile, kit::HelpRequest::index());
    ASSERT_TRUE(mine && other);
    // With a caller, only the viewers opened for that caller are closed, and the request itself
    // returns no window.
    EXPECT_EQ(htmlHelp(&caller, {}, kit::HelpRequest::closeAll()), nullptr);
    EXPECT_TRUE(mine.isNull());
    EXPECT_FALSE(other.isNull());
    // Without a caller every viewer goes, and the file name is ignored: the help file is named
    // here, yet it is the fixture's viewer that must close.
    htmlHelp(nullptr, kHelpFile, kit::HelpRequest::closeAll());
    EXPECT_TRUE(other.isNull());
    // A closed viewer is opened afresh.
    EXPECT_NE(htmlHelp(nullptr, kHelpFile, kit::HelpRequest::index()), nullptr);
    EXPECT_EQ(helptest::openViewers(), 1);
}

// The viewer is owned by the window it opens over only where the application says the desktop
// wants it (sway, which tiles a window without an owner); elsewhere it stands on its own.
TEST_F(HtmlHelpTest, TheViewerIsOwnedByTheWindowItOpensOverOnlyWhereAsked)
{
    // The setting is shared by the whole process. The guard turns it off again even when an ASSERT
    // leaves the test early; otherwise later tests would open owned viewers.
    const auto reset = qScopeGuard([] { kit::setCompanionWindowsOwned(false); });
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "on its own");
        kit::setCompanionWindowsOwned(owned);
        QWidget caller;
        // A top-level widget gets its native window when it is first shown. Without this the
        // caller's windowHandle() would be null and there would be no owner to compare with.
        caller.show();
        QPointer<QWidget> viewer = htmlHelp(&caller, kHelpFile, kit::HelpRequest::index());
        ASSERT_TRUE(viewer && viewer->windowHandle() && caller.windowHandle());
        EXPECT_EQ(viewer->windowHandle()->transientParent(), owned ? caller.windowHandle() : nullptr);
        // Closing inside the loop makes the next turn create a new viewer under the new setting
        // instead of reusing this one, and it happens before the caller is destroyed.
        htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
    }
}

// A file that cannot be shown still opens its window, whose page says which file and what is
// wrong; nothing else is loaded and no error box is shown.
TEST_F(HtmlHelpTest, UnusableFilesOpenAWindowThatSaysWhy)
{
    QFile source(kHelpFile);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray help = source.readAll();
    QByteArray corrupt = help;
    // Four bytes replace four, so the length and every offset stay as they were and the signature
    // is the only thing wrong.
    corrupt.replace(0x78, 4, "ABCD"); // the directory's signature
    const QString truncated = chmtest::writeTemporary(QStringLiteral("tronque.chm"), help.left(help.size() / 2));
    const QString damaged = chmtest::writeTemporary(QStringLiteral("abime.chm"), corrupt);
    // Sound in structure, but its start page is not in it.
    const QByteArray system = chmtest::systemRecord("absente.htm", "Essai");
    const QString startless = chmtest::writeTemporary(
        QStringLiteral("sans-accueil.chm"),
        chmtest::file({chmtest::listing({{"/#SYSTEM", 0, 0, quint64(system.size())}})}, -1, 0, system));
    // Its first page's recorded length reaches into the next page.
    QFile fixtureSource(kFixtureFile);
    ASSERT_TRUE(fixtureSource.open(QIODevice::ReadOnly));
    const QByteArray fixture = fixtureSource.readAll();
    const std::optional<QByteArray> start = kit::ChmFile(kFixtureFile).read(QStringLiteral("/pages/start.htm"));
    ASSERT_TRUE(start);
    const std::optional<QByteArray> second = kit::ChmFile(kFixtureFile).read(QStringLiteral("/pages/deux.htm"));
    ASSERT_TRUE(second);
    // The new length is the first page's own size plus the second's. With sizes of 300 and 200,
    // the first object would claim 500 bytes and run over the page stored after it. Both sizes are
    // read from the intact file, so the case still holds if the fixture is rebuilt.
    const QByteArray enlargedBytes =
        chmtest::withObjectLength(fixture, "/pages/start.htm", quint64(start->size() + second->size()));
    ASSERT_FALSE(enlargedBytes.isEmpty());
    const QString enlarged = chmtest::writeTemporary(QStringLiteral("agrandi.chm"), enlargedBytes);
    // Other things than a file in its place; reading a pipe would wait for a writer for ever.
    QTemporaryDir folder;
    // The folder must outlive the loop over the cases, since the pipe, the directory and the link
    // are removed with it.
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath(QStringLiteral("tube.chm"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString directory = folder.filePath(QStringLiteral("dossier.chm"));
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString zero = folder.filePath(QStringLiteral("zero.chm"));
    // The link leads to a device that never reaches its end, so reading it whole would not finish.
    // The expected message names the kind of the target, a device, and not the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // Passing both values to a single arg() call fills them in together, so a percent sign
    // followed by a digit in the path is not taken for a placeholder.
    const auto notRegular = [](const QString& file, const QString& kind) {
        return QStringLiteral("Le fichier d'aide %1 n'est pas un fichier ordinaire (%2)").arg(file, kind);
    };
    // A path holding tags shows whether the message is escaped: if it were rendered as HTML, the
    // tags would vanish from the text and the comparison would fail.
    const QString marked = QStringLiteral("/nonexistent/<b>gras</b>.chm");

    struct Case {
        QString file;
        kit::HelpRequest request;
        QString message;
    };
    const std::vector<Case> cases{
        {truncated, kit::HelpRequest::index(),
         QStringLiteral("Le fichier d'aide %1 est endommagé\u00a0: fichier tronqué").arg(truncated)},
        {damaged, kit::HelpRequest::page(0),
         QStringLiteral("Le fichier d'aide %1 est endommagé\u00a0: répertoire invalide").arg(damaged)},
        {startless, kit::HelpRequest::index(),
         QStringLiteral("Le fichier d'aide %1 est endommagé\u00a0: page d'accueil illisible").arg(startless)},
        {QStringLiteral("/nonexistent/qorvane.chm"), kit::HelpRequest::page(0),
         QStringLiteral("Fichier d'aide introuvable\u00a0: /nonexistent/qorvane.chm")},
        {enlarged, kit::HelpRequest::index(),
         QStringLiteral("Le fichier d'aide %1 est endommagé\u00a0: l'objet /pages/start.htm empiète sur "
                        "/pages/deux.htm")
             .arg(enlarged)},
        {pipe, kit::HelpRequest::page(0), notRegular(pipe, QStringLiteral("un tube nommé"))},
        {directory, kit::HelpRequest::index(), notRegular(directory, QStringLiteral("un dossier"))},
        {zero, kit::HelpRequest::page(0), notRegular(zero, QStringLiteral("un périphérique"))},
        {marked, kit::HelpRequest::index(), QStringLiteral("Fichier d'aide introuvable\u00a0: %1").arg(marked)},
    };
    for (const Case& c : cases) {
        kit::HelpViewer* viewer = helptest::openViewer(c.file, c.request);
        ASSERT_NE(viewer, nullptr) << c.file.toStdString();
        EXPECT_TRUE(viewer->isVisible());
        // Every path in the table is already absolute and without dot segments, so the viewer's
        // resolved name must equal it exactly.
        EXPECT_EQ(viewer->fileName(), c.file);
        EXPECT_EQ(viewer->failure(), c.message);
        // A failed file lends the window no title of its own, not even the one without a start
        // page, whose record carries "Essai".
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide"));
        // The message, markup and all, as text in the page area.
        const QString text =
            part<kit::HelpPageBrowser>(viewer, "page")->document()->toRawText(); // no-break spaces kept
        EXPECT_TRUE(text.startsWith(QStringLiteral("Aide indisponible"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.message)) << text.toStdString();
        EXPECT_EQ(part<QTreeWidget>(viewer, "contents")->topLevelItemCount(), 0);
        // The index tab makes its list when first shown, which a failed file never lets it be.
        const auto* keywords = part<QListWidget>(viewer, "keywords");
        EXPECT_TRUE(!keywords || keywords->count() == 0);
        EXPECT_FALSE(part<QTabWidget>(viewer, "tabs")->isEnabled());
        // Checked within the loop so that a reported failure is tied to the file that caused it;
        // TearDown could only say that there had been one.
        EXPECT_TRUE(guitest::takeReportedFailures().isEmpty()) << c.file.toStdString();
        htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
    }
    EXPECT_EQ(helptest::openViewers(), 0);
}

TEST_F(HtmlHelpTest, AFailedWindowIsKeptWhileTheFileFailsAndReplacedOnceItOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plus-tard.chm"));
    QPointer<QWidget> failed = helptest::openViewer(path, kit::HelpRequest::index());
    ASSERT_TRUE(failed);
    // The request is of another kind than the first, yet the same window must come back while the
    // file is still missing.
    EXPECT_EQ(htmlHelp(nullptr, path, kit::HelpRequest::page(0)), failed.data());
    EXPECT_EQ(helptest::openViewers(), 1);

    ASSERT_TRUE(QFile::copy(kFixtureFile, path));
    kit::HelpViewer* viewer = helptest::openViewer(path, kit::HelpRequest::index());
    ASSERT_NE(viewer, nullptr);
    // The old window must really be destroyed. Comparing the two pointers would not settle it,
    // since a new window may be given the address of a freed one.
    EXPECT_TRUE(failed.isNull());
    EXPECT_TRUE(viewer->failure().isEmpty());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Fixture"));
    EXPECT_EQ(helptest::openViewers(), 1);
}

TEST_F(HtmlHelpTest, AViewerShowsTheFileAsItIsNowNotAsAnEarlierViewerOpenedIt)
{
    // A viewer given the same bytes as the last one shares what that one read: a file changed
    // between them, or damaged since, must be read anew.
    QFile help(kHelpFile);
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray helpBytes = help.readAll();
    QFile fixture(kFixtureFile);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray fixtureBytes = fixture.readAll();
    QByteArray damaged = helpBytes;
    damaged.replace(0x78, 4, "ABCD"); // the directory's signature

    struct Step {
        const char* what;
        QByteArray bytes;
        QString title;
        QString start;
    };
    // The order matters. The second step repeats the first so that sharing can take place, and the
    // later ones each change the bytes, so that a result kept from the step before would show the
    // wrong title or page. The last returns to sound bytes just after a failure.
    const std::vector<Step> steps{
        {"the program's file", helpBytes, QStringLiteral("Aide de Qorvane"), QStringLiteral("/pages/accueil.htm")},
        {"the same again", helpBytes, QStringLiteral("Aide de Qorvane"), QStringLiteral("/pages/accueil.htm")},
        {"another file in its place", fixtureBytes, QStringLiteral("Fixture"), QStringLiteral("/pages/start.htm")},
        {"a damaged one", damaged, QStringLiteral("Aide"), QStringLiteral("/")},
        {"the program's file back", helpBytes, QStringLiteral("Aide de Qorvane"), QStringLiteral("/pages/accueil.htm")},
    };
    for (const Step& step : steps) {
        const QString path = chmtest::writeTemporary(QStringLiteral("change.chm"), step.bytes);
        ASSERT_FALSE(path.isEmpty()) << step.what;
        kit::HelpViewer* viewer = helptest::openViewer(path, kit::HelpRequest::page(0));
        ASSERT_NE(viewer, nullptr) << step.what;
        // The damaged bytes are the only ones expected to fail; in every other step the failure
        // text must be empty.
        EXPECT_EQ(viewer->failure().isEmpty(), step.bytes != damaged) << step.what;
        EXPECT_EQ(viewer->windowTitle(), step.title) << step.what;
        EXPECT_EQ(part<kit::HelpPageBrowser>(viewer, "page")->currentPage(), step.start) << step.what;
        // A request for a file whose window is open reuses that window, so each step closes its
        // viewer to make the next one open the file again.
        htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
    }
}
