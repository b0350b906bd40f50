// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A help file whose read does not end (a stalled disk or network mount), stood in for by a reader
// that waits until the test lets it go: the windows keep answering, the viewer says it is
// reading, then fills itself, or says in French that the read did not end in time.
#include "GuiTest.h"
#include "HelpViewerTestSupport.h"

#include "ChmFile.h"
#include "ClickableImage.h"
#include "HelpFileLoad.h"
#include "HelpPageBrowser.h"
#include "HelpViewer.h"
#include "HtmlHelp.h"
#include "MainWindow.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <condition_variable>
#include <mutex>

using guitest::child;
using kit::HelpViewer;

namespace {

const QString kHelpPath = QStringLiteral(QORVANE_HELP_FILE);

// Stands in for the disk: every read waits until Release(), then reads the real file.
class StalledDisk {
public:
    StalledDisk()
    {
        m_previous = kit::setHelpFileReader([state = m_state](const QString& path) {
            std::unique_lock lock(state->mutex);
            ++state->started;
            ++state->inside;
            state->changed.notify_all();
            // Bounded, so that a viewer that waits for the read on the window thread makes the
            // test fail rather than hang.
            state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state->released; });
            --state->inside;
            state->changed.notify_all();
            lock.unlock();
            return kit::ChmFile::readWhole(path);
        });
    }
    ~StalledDisk()
    {
        release();
        // The reading threads outlive no test.
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_state->inside == 0; });
        lock.unlock();
        kit::setHelpFileReader(m_previous);
    }
    StalledDisk(const StalledDisk&) = delete;
    StalledDisk& operator=(const StalledDisk&) = delete;

    void release()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }
    // Reads begun, and reads still waiting on the disk.
    int started() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->started;
    }
    int waiting() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->inside;
    }
    bool waitUntilIdle()
    {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_state->inside == 0; });
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        int started = 0;
        int inside = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    kit::HelpFileReader m_previous;
};

class HelpFileStall : public helptest::ViewerTest {
protected:
    void TearDown() override
    {
        helptest::ViewerTest::TearDown();
        kit::setHelpReadLimits(m_limits);
    }
    // The window thread's wait short, the read's time as the test needs.
    void limit(std::chrono::milliseconds total) { kit::setHelpReadLimits({std::chrono::milliseconds(50), total}); }

    const kit::HelpReadLimits m_limits = kit::currentHelpReadLimits();
};

// The page's text as it is shown, no-break spaces kept (toPlainText makes them plain spaces).
QString pageText(HelpViewer* viewer)
{
    return child<kit::HelpPageBrowser>(*viewer, "page")->document()->toRawText();
}

} // namespace

TEST_F(HelpFileStall, TheViewerSaysItIsReadingThenFillsItselfWhenTheReadEnds)
{
    limit(std::chrono::seconds(30));
    StalledDisk disk;
    QElapsedTimer clock;
    clock.start();
    auto* viewer = qobject_cast<HelpViewer*>(kit::htmlHelp(nullptr, kHelpPath, kit::HelpRequest::index()));
    ASSERT_NE(viewer, nullptr);
    EXPECT_LT(clock.elapsed(), 5000) << "the request did not wait for the read";
    EXPECT_EQ(disk.waiting(), 1);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->loading());
    EXPECT_TRUE(viewer->failure().isEmpty());
    EXPECT_TRUE(pageText(viewer).startsWith(QStringLiteral("Lecture du fichier d'aide…")))
        << pageText(viewer).toStdString();
    EXPECT_TRUE(pageText(viewer).contains(kHelpPath));
    EXPECT_FALSE(child<QTabWidget>(*viewer, "tabs")->isEnabled());

    // Asked again meanwhile: the same window, and no second read.
    EXPECT_EQ(kit::htmlHelp(nullptr, kHelpPath, kit::HelpRequest::index()), viewer);
    EXPECT_EQ(disk.started(), 1);

    QSignalSpy loaded(viewer, &HelpViewer::loaded);
    disk.release();
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_FALSE(viewer->loading());
    EXPECT_TRUE(viewer->failure().isEmpty());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Aide de Qorvane"));
    EXPECT_TRUE(child<QTabWidget>(*viewer, "tabs")->isEnabled());
    // The request made while reading is served now: the index, on the start page.
    EXPECT_EQ(child<QTabWidget>(*viewer, "tabs")->currentIndex(), HelpViewer::IndexTab);
    EXPECT_EQ(child<kit::HelpPageBrowser>(*viewer, "page")->currentPage(), QStringLiteral("/pages/accueil.htm"));
}

TEST_F(HelpFileStall, AReadThatDoesNotEndInTimeIsAFailureSaidInFrench)
{
    limit(std::chrono::milliseconds(400));
    StalledDisk disk;
    QPointer<HelpViewer> viewer =
        qobject_cast<HelpViewer*>(kit::htmlHelp(nullptr, kHelpPath, kit::HelpRequest::page(0)));
    ASSERT_TRUE(viewer);
    QSignalSpy loaded(viewer.data(), &HelpViewer::loaded);
    ASSERT_TRUE(loaded.wait(10000));
    const QString message =
        QStringLiteral(
            "Le fichier d'aide %1 n'a pas pu être lu\u00a0: la lecture ne s'est pas terminée en 1\u00a0seconde\u00a0; "
            "rouvrez l'aide\u00a0; si le problème persiste, réinstallez le programme")
            .arg(kHelpPath);
    EXPECT_EQ(viewer->failure(), message);
    EXPECT_TRUE(pageText(viewer).startsWith(QStringLiteral("Aide indisponible")));
    EXPECT_TRUE(pageText(viewer).contains(message));
    EXPECT_EQ(disk.waiting(), 1) << "the disk still holds the read";

    // Asked again while the read is still stalled: the same window, no second read.
    EXPECT_EQ(kit::htmlHelp(nullptr, kHelpPath, kit::HelpRequest::page(0)), viewer.data());
    EXPECT_EQ(disk.started(), 1);

    // The late read changes nothing; the next request reads the file afresh and shows it.
    disk.release();
    ASSERT_TRUE(disk.waitUntilIdle());
    QTest::qWait(50);
    EXPECT_EQ(viewer->failure(), message);
    HelpViewer* again = helptest::openViewer(kHelpPath, kit::HelpRequest::page(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(disk.started(), 2);
    EXPECT_TRUE(again->failure().isEmpty());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Aide de Qorvane"));
    EXPECT_TRUE(viewer.isNull()) << "the failed window made way";
    EXPECT_EQ(helptest::openViewers(), 1);
}

// The Help icon and F1 with the file stalled: the main window still asks its Quit question on a
// right-click, within a second, while the read is still waiting.
TEST_F(HelpFileStall, TheMainWindowAnswersWhileTheFileIsStalled)
{
    limit(std::chrono::seconds(30));
    StalledDisk disk;
    MainWindow form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);

    auto* icon = child<kit::ClickableImage>(form, "Image10");
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(helptest::openViewers(), 1);
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(helptest::openViewers(), 1);

    for (int round = 0; round < 2; ++round) {
        guitest::QuestionAnswerer answerer({kit::ConfirmationDialog::Answer::No});
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(300, 20));
        ASSERT_TRUE(helptest::waitUntil([&] { return !answerer.asked.isEmpty(); }, 5000)) << round;
        EXPECT_LT(clock.elapsed(), 1000) << round;
        ASSERT_EQ(answerer.asked.size(), 1) << round;
        EXPECT_TRUE(answerer.asked.front().startsWith(QStringLiteral("Voulez-vous vraiment quitter"))) << round;
        EXPECT_EQ(disk.waiting(), 1) << "the read was still stalled";
    }
    EXPECT_EQ(disk.started(), 1);
}
