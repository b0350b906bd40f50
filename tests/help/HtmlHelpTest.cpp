// The viewer behind the three help requests, on the offscreen platform.
#include "ChmBuilder.h"
#include "GuiTest.h"

#include "kit/HtmlHelp.h"
#include "kit/THHBrowser.h"
#include "kit/THHViewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using kit::HtmlHelp;

namespace {

const QString HelpFile = QStringLiteral(QORVANE_HELP_FILE);

int OpenViewers()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) count += qobject_cast<kit::THHViewer*>(w) != nullptr;
    return count;
}

class HtmlHelpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        HtmlHelp(nullptr, {}, kit::HH_CLOSE_ALL, 0);
        QDir::setCurrent(m_folder);
        EXPECT_EQ(OpenViewers(), 0);
        EXPECT_TRUE(guitest::TakeReportedFailures().isEmpty());
    }
    QString m_folder = QDir::currentPath();
};

template <class T> T* Part(QWidget* viewer, const char* name)
{
    return viewer->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(HtmlHelpTest, IndexOfAFileNamedWithoutAFolder)
{
    // The name alone is looked for in the current working folder, as the Help icon gives it.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(HelpFile).absolutePath()));
    QWidget* viewer = HtmlHelp(nullptr, QStringLiteral("qorvane.chm"), kit::HH_DISPLAY_INDEX, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide de Qorvane"));
    EXPECT_EQ(Part<QTabWidget>(viewer, "tabs")->currentIndex(), 1);
    auto* page = Part<kit::THHBrowser>(viewer, "page");
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Qorvane estime le cholestérol LDL")));

    auto* keywords = Part<QListWidget>(viewer, "keywords");
    ASSERT_GT(keywords->count(), 0);
    EXPECT_EQ(keywords->item(0)->text(), QStringLiteral("A propos"));
    // Typing a keyword's start selects it; Enter shows its page.
    auto* keyword = Part<QLineEdit>(viewer, "keyword");
    QTest::keyClicks(keyword, QStringLiteral("frie"));
    ASSERT_NE(keywords->currentItem(), nullptr);
    EXPECT_EQ(keywords->currentItem()->text(), QStringLiteral("Friedewald"));
    QTest::keyClick(keyword, Qt::Key_Return);
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/formules.htm"));

    // A second request for the same file reuses the window.
    EXPECT_EQ(HtmlHelp(nullptr, HelpFile, kit::HH_HELP_CONTEXT, 0), viewer);
    EXPECT_EQ(OpenViewers(), 1);
}

TEST_F(HtmlHelpTest, ContextTopicAndContentsNavigation)
{
    QWidget* viewer = HtmlHelp(nullptr, HelpFile, kit::HH_HELP_CONTEXT, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Part<QTabWidget>(viewer, "tabs")->currentIndex(), 0);
    auto* page = Part<kit::THHBrowser>(viewer, "page");
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_TRUE(Part<QLabel>(viewer, "status")->text().isEmpty());

    auto* contents = Part<QTreeWidget>(viewer, "contents");
    ASSERT_EQ(contents->topLevelItemCount(), 3);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Bienvenue dans Qorvane"));
    EXPECT_EQ(contents->currentItem(), contents->topLevelItem(0)) << "the tree follows the page shown";
    QTreeWidgetItem* values = contents->topLevelItem(1)->child(1);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->text(0), QStringLiteral("Les cinq valeurs mesurées"));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(values).center());
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/valeurs.htm"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("de 0,09 à 9,99 g/l")));

    // A link on the page, then back.
    emit page->anchorClicked(page->source().resolved(QUrl(QStringLiteral("formules.htm"))));
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/formules.htm"));
    page->backward();
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/valeurs.htm"));

    // A number the file maps to nothing shows the start page and says so.
    EXPECT_EQ(HtmlHelp(nullptr, HelpFile, kit::HH_HELP_CONTEXT, 1234), viewer);
    EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_TRUE(Part<QLabel>(viewer, "status")->text().contains(QStringLiteral("contexte 1234")));
}

TEST_F(HtmlHelpTest, LinksLeavingTheFileAreNotFollowed)
{
    QWidget* viewer = HtmlHelp(nullptr, QStringLiteral(QORVANE_FIXTURE_CHM), kit::HH_DISPLAY_INDEX, 0);
    ASSERT_NE(viewer, nullptr);
    auto* page = Part<kit::THHBrowser>(viewer, "page");
    auto* status = Part<QLabel>(viewer, "status");
    for (const char* href : {"file:///etc/passwd", "ms-its:autre.chm::/pages/start.htm"}) {
        emit page->anchorClicked(page->source().resolved(QUrl(QString::fromUtf8(href))));
        EXPECT_EQ(page->CurrentPage(), QStringLiteral("/pages/start.htm")) << href;
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("Lien hors du fichier d'aide"))) << href;
    }
    // Climbing above the root ends at the root of the file, which holds no such page.
    emit page->anchorClicked(page->source().resolved(QUrl(QStringLiteral("../../../../etc/passwd"))));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Page introuvable")));
}

TEST_F(HtmlHelpTest, CloseAllClosesTheCallersViewersOrEveryViewer)
{
    QWidget caller;
    QPointer<QWidget> mine = HtmlHelp(&caller, HelpFile, kit::HH_DISPLAY_INDEX, 0);
    QPointer<QWidget> other = HtmlHelp(nullptr, QStringLiteral(QORVANE_FIXTURE_CHM), kit::HH_DISPLAY_INDEX, 0);
    ASSERT_TRUE(mine && other);
    EXPECT_EQ(HtmlHelp(&caller, {}, kit::HH_CLOSE_ALL, 0), nullptr);
    EXPECT_TRUE(mine.isNull());
    EXPECT_FALSE(other.isNull());
    HtmlHelp(nullptr, HelpFile, kit::HH_CLOSE_ALL, 0);
    EXPECT_TRUE(other.isNull());
    // A closed viewer is opened afresh.
    EXPECT_NE(HtmlHelp(nullptr, HelpFile, kit::HH_DISPLAY_INDEX, 0), nullptr);
    EXPECT_EQ(OpenViewers(), 1);
}

TEST_F(HtmlHelpTest, UnusableFilesAreReportedAndOpenNoWindow)
{
    QFile source(HelpFile);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray help = source.readAll();
    QByteArray corrupt = help;
    corrupt.replace(0x78, 4, "ABCD"); // the directory's signature
    const QString truncated = chmtest::WriteTemporary(QStringLiteral("tronque.chm"), help.left(help.size() / 2));
    const QString damaged = chmtest::WriteTemporary(QStringLiteral("abime.chm"), corrupt);

    struct Case {
        QString file;
        int command;
        QString message;
    };
    const std::vector<Case> cases{
        {truncated, kit::HH_DISPLAY_INDEX, QStringLiteral("Le fichier d'aide %1 est endommagé : fichier tronqué").arg(truncated)},
        {damaged, kit::HH_HELP_CONTEXT, QStringLiteral("Le fichier d'aide %1 est endommagé : répertoire invalide").arg(damaged)},
        {QStringLiteral("/nonexistent/qorvane.chm"), kit::HH_HELP_CONTEXT,
         QStringLiteral("Fichier d'aide introuvable : /nonexistent/qorvane.chm")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlHelp(nullptr, c.file, c.command, 0), nullptr);
        EXPECT_EQ(guitest::TakeReportedFailures(), QStringList{c.message});
        EXPECT_EQ(OpenViewers(), 0);
    }
    // Requests the viewer does not serve do nothing.
    EXPECT_EQ(HtmlHelp(nullptr, HelpFile, 1, 0), nullptr);
    EXPECT_EQ(OpenViewers(), 0);
}
