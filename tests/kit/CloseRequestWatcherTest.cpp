// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The desktop's close request as the windowing system hands it to the toolkit (the way X11's
// WM_DELETE_WINDOW and Wayland's xdg_toplevel.close both arrive): announced while a question
// blocks the window, left to the toolkit otherwise.
#include "CloseRequestWatcher.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <qpa/qwindowsysteminterface.h>

namespace {

// Counts the close events that reach it.
class Window : public QWidget {
public:
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        event->ignore(); // stays open, so each case starts alike
    }
};

void requestClose(QWidget& window)
{
    QWindowSystemInterface::handleCloseEvent(window.windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
}

TEST(CloseRequestWatcher, AnnouncesOnlyARequestForTheWatchedWindowWhileAQuestionBlocksIt)
{
    Window main, other;
    for (QWidget* w : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&other)}) {
        w->resize(200, 100);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    kit::CloseRequestWatcher watcher(&main);
    QSignalSpy announced(&watcher, &kit::CloseRequestWatcher::closeRequested);

    requestClose(main);
    EXPECT_EQ(announced.count(), 0) << "unblocked, the window closes as usual";
    EXPECT_EQ(main.closeEvents, 1);

    QDialog question(&main);
    question.setModal(true);
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    ASSERT_EQ(QApplication::activeModalWidget(), &question);

    requestClose(main);
    EXPECT_EQ(announced.count(), 1) << "the request the toolkit would drop";
    EXPECT_EQ(main.closeEvents, 1);

    requestClose(other);
    EXPECT_EQ(announced.count(), 1) << "another window's request is not the watched one's";

    question.hide();
    requestClose(main);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(main.closeEvents, 2);
}

TEST(CloseRequestWatcher, WatchersComeAndGo)
{
    Window first, second;
    for (QWidget* w : {static_cast<QWidget*>(&first), static_cast<QWidget*>(&second)}) {
        w->resize(200, 100);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QDialog question(&first);
    question.setModal(true);
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));

    auto firstWatcher = std::make_unique<kit::CloseRequestWatcher>(&first);
    kit::CloseRequestWatcher secondWatcher(&second);
    QSignalSpy firstAnnounced(firstWatcher.get(), &kit::CloseRequestWatcher::closeRequested);
    QSignalSpy secondAnnounced(&secondWatcher, &kit::CloseRequestWatcher::closeRequested);
    requestClose(first);
    requestClose(second);
    EXPECT_EQ(firstAnnounced.count(), 1);
    EXPECT_EQ(secondAnnounced.count(), 1);

    firstWatcher.reset();
    requestClose(second);
    EXPECT_EQ(secondAnnounced.count(), 2) << "the others keep watching";
    requestClose(first);
    EXPECT_EQ(first.closeEvents, 0) << "unwatched, a blocked window's request is dropped as before";
}

} // namespace
