// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Opening help viewers in the tests: the file is read off the window thread, so a test waits for
// the read to end before it looks at the window.
#pragma once

#include "GuiTest.h"
#include "HelpViewer.h"
#include "HtmlHelp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <functional>

namespace helptest {

// Lets events run until the condition holds, for at most the given time; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

// The viewer HtmlHelp gives for the request, once its file has been read.
inline kit::HelpViewer* openViewer(const QString& file, const kit::HelpRequest& request)
{
    auto* viewer = qobject_cast<kit::HelpViewer*>(kit::htmlHelp(nullptr, file, request));
    if (viewer && !waitUntil([&] { return !viewer->loading(); })) return nullptr;
    return viewer;
}

// A test of viewers: each starts with nothing remembered of an earlier viewer, and ends with
// every viewer closed and no failure reported.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { kit::HelpViewer::forgetRemembered(); }
    void TearDown() override
    {
        kit::htmlHelp(nullptr, {}, kit::HelpRequest::closeAll());
        kit::HelpViewer::forgetRemembered();
        EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
    }
};

inline int openViewers()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) count += qobject_cast<kit::HelpViewer*>(w) != nullptr;
    return count;
}

} // namespace helptest
