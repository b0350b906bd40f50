// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Help files whose start page would hold the window thread for seconds in the toolkit's layout
// (lists and tables nested thousands deep; 14 MB of text): the windows keep answering, the
// viewer says in French why the page is not shown, and the file's other pages, its contents and
// its search still work.
#include "GuiTest.h"
#include "HelpViewerTestSupport.h"

#include "HelpFile.h"
#include "HelpPageBrowser.h"
#include "HelpViewer.h"
#include "HtmlHelp.h"
#include "MainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using guitest::child;
using kit::HelpViewer;

namespace {

class HostilePage : public helptest::ViewerTest {};

HelpViewer* shownViewer()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<HelpViewer*>(w); viewer && viewer->isVisible()) return viewer;
    }
    return nullptr;
}

QString pageText(HelpViewer* viewer)
{
    return child<kit::HelpPageBrowser>(*viewer, "page")->document()->toRawText();
}

// The longest the window thread went without running its events, while it lives.
class Pulse {
public:
    Pulse()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longest() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

// F1 on the main window with each hostile file: the page is refused before any layout, and the
// Quit question comes at once on a right-click and on Ctrl+Q.
TEST_F(HostilePage, TheWindowsAnswerAndTheViewerSaysWhyThePageIsNotShown)
{
    struct Case {
        const char* file;
        const char* reason;
    };
    const std::vector<Case> cases{
        {QORVANE_HOSTILE_NESTING_CHM, "ses éléments s'imbriquent sur plus de 64 niveaux"},
        {QORVANE_HOSTILE_SIZE_CHM, "elle dépasse 256\u00a0Kio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QString::fromUtf8(c.file);
        MainWindow form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        auto* help = form.findChild<kit::HelpFile*>();
        ASSERT_NE(help, nullptr);
        help->htmlHelp = [path](QWidget* caller, const QString&, const kit::HelpRequest& request) {
            return kit::htmlHelp(caller, path, request);
        };

        const Pulse pulse;
        QTest::keyClick(&form, Qt::Key_F1);
        HelpViewer* viewer = nullptr;
        ASSERT_TRUE(helptest::waitUntil([&] { return (viewer = shownViewer()) && !viewer->loading(); }, 30000));
        QApplication::setActiveWindow(&form);
        for (const bool byKey : {false, true}) {
            guitest::QuestionAnswerer answerer({kit::ConfirmationDialog::Answer::No});
            QElapsedTimer clock;
            clock.start();
            if (byKey)
                QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
            else
                QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(300, 20));
            ASSERT_TRUE(helptest::waitUntil([&] { return !answerer.asked.isEmpty(); }, 5000)) << byKey;
            EXPECT_LT(clock.elapsed(), 1000) << byKey;
            EXPECT_TRUE(answerer.asked.front().startsWith(QStringLiteral("Voulez-vous vraiment quitter")));
        }
        EXPECT_LT(pulse.longest(), 1000) << "the window thread stopped answering";

        // The file opened; only its page is refused, in the viewer's words for a damaged file.
        EXPECT_TRUE(viewer->failure().isEmpty()) << viewer->failure().toStdString();
        const QString message = QStringLiteral("Le fichier d'aide %1 est endommagé\u00a0: la page /pages/start.htm ne "
                                               "peut pas être affichée, %2.")
                                    .arg(path, QString::fromUtf8(c.reason));
        EXPECT_TRUE(pageText(viewer).startsWith(QStringLiteral("Page non affichée"))) << pageText(viewer).toStdString();
        EXPECT_TRUE(pageText(viewer).contains(message)) << pageText(viewer).toStdString();
        // None of the page's own text or links is shown in its place.
        auto* page = child<kit::HelpPageBrowser>(*viewer, "page");
        EXPECT_FALSE(pageText(viewer).contains(QStringLiteral("introuvable")));
        EXPECT_FALSE(page->toHtml().contains(QStringLiteral("href")));

        // The other page, from the contents, and back to the refused one through the history.
        auto* contents = child<QTreeWidget>(*viewer, "contents");
        const QList<QTreeWidgetItem*> second = contents->findItems(QStringLiteral("Deux"), Qt::MatchExactly);
        ASSERT_EQ(second.size(), 1);
        emit contents->itemActivated(second.front(), 0);
        EXPECT_TRUE(pageText(viewer).contains(QStringLiteral("Page paisible")));
        page->backward();
        EXPECT_TRUE(pageText(viewer).contains(message));

        // The search finds the other page, and never reads the refused one.
        child<QTabWidget>(*viewer, "tabs")->setCurrentIndex(HelpViewer::SearchTab);
        auto* field = child<QLineEdit>(*viewer, "searchText");
        auto* results = child<QListWidget>(*viewer, "searchResults");
        QTest::keyClicks(field, QStringLiteral("paisible"));
        ASSERT_EQ(results->count(), 1);
        EXPECT_EQ(results->item(0)->text(), QStringLiteral("Deux"));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("introuvable"));
        EXPECT_EQ(results->count(), 0);
        EXPECT_EQ(child<QLabel>(*viewer, "searchStatus")->text(), QStringLiteral("Aucune page ne contient ces mots."));
        EXPECT_LT(pulse.longest(), 1000) << "the window thread stopped answering";

        kit::htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
    }
}
