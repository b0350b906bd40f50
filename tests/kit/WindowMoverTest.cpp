// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The window mover: the snapping rules as a table, the task bar found from the screen's
// available area, and the mover attached to a window and driven by the pointer.
#include "WindowMover.h"
#include "LinkLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <optional>

namespace {

using kit::WindowMover;

const QRect kScreen(0, 0, 1280, 1024);
const QSize kWindow(704, 529);
const QRect kBottomBar(0, 984, 1280, 40); // top edge 984
const QRect kLeftBar(0, 0, 60, 1024);     // right edge 60 (exclusive)

TEST(MoverSnap, Rules)
{
    const struct {
        const char* name;
        QPoint pos;
        std::optional<QRect> taskBar;
        QPoint expected;
    } cases[] = {
        {"free", {300, 200}, std::nullopt, {300, 200}},
        {"left edge 9 px away snaps", {9, 200}, std::nullopt, {0, 200}},
        {"left edge 10 px away stays", {10, 200}, std::nullopt, {10, 200}},
        {"past the left edge stops flush", {-250, 200}, std::nullopt, {0, 200}},
        {"right edge 9 px away snaps", {1280 - 704 - 9, 200}, std::nullopt, {576, 200}},
        {"right edge 10 px away stays", {1280 - 704 - 10, 200}, std::nullopt, {566, 200}},
        {"past the right edge stops flush", {1100, 200}, std::nullopt, {576, 200}},
        {"top edge 9 px away snaps", {300, 9}, std::nullopt, {300, 0}},
        {"top edge 10 px away stays", {300, 10}, std::nullopt, {300, 10}},
        {"past the top edge stops flush", {300, -80}, std::nullopt, {300, 0}},
        {"bottom edge 9 px away snaps", {300, 1024 - 529 - 9}, std::nullopt, {300, 495}},
        {"bottom edge 10 px away stays", {300, 1024 - 529 - 10}, std::nullopt, {300, 485}},
        {"past a corner stops in it", {1500, 1500}, std::nullopt, {576, 495}},
        {"bottom bar: 9 px above its top snaps", {300, 984 - 529 - 9}, kBottomBar, {300, 455}},
        {"bottom bar: anywhere horizontally", {120, 984 - 529 - 9}, kBottomBar, {120, 455}},
        {"bottom bar: 10 px above its top stays", {300, 984 - 529 - 10}, kBottomBar, {300, 445}},
        {"bottom bar: 9 px into it snaps back", {300, 984 - 529 + 9}, kBottomBar, {300, 455}},
        {"bottom bar: overlapping it further stays", {300, 480}, kBottomBar, {300, 480}},
        {"bottom bar: the screen's bottom still stops it", {300, 700}, kBottomBar, {300, 495}},
        {"left bar: 9 px right of its edge snaps", {69, 200}, kLeftBar, {60, 200}},
        {"left bar: 9 px over it snaps out", {51, 200}, kLeftBar, {60, 200}},
        {"left bar: 10 px right of its edge stays", {70, 200}, kLeftBar, {70, 200}},
        {"left bar: the screen's edge comes after the bar", {5, 200}, kLeftBar, {0, 200}},
        {"a thin bar's snap is overridden by the screen's edge", {12, 200}, QRect(0, 0, 5, 1024), {0, 200}},
        {"top bar: bottom edge 9 px away snaps", {300, 39}, QRect(0, 0, 1280, 30), {300, 30}},
        {"right bar: the window's right edge snaps to its left",
         {1200 - 704 - 9, 200},
         QRect(1200, 0, 80, 1024),
         {496, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowMover::snap(c.pos, kWindow, kScreen, c.taskBar, 10), c.expected) << c.name;

    EXPECT_EQ(WindowMover::snap({15, 5}, kWindow, QRect(1280, 0, 1024, 768), std::nullopt, 10), QPoint(1280, 0))
        << "a primary screen away from the origin has its own edges";
}

TEST(MoverSnap, TaskBarFromTheScreensAvailableArea)
{
    const struct {
        const char* name;
        QRect available;
        std::optional<QRect> bar;
    } cases[] = {
        {"none", kScreen, std::nullopt},
        {"bottom", QRect(0, 0, 1280, 984), kBottomBar},
        {"left", QRect(60, 0, 1220, 1024), kLeftBar},
        {"top", QRect(0, 30, 1280, 994), QRect(0, 0, 1280, 30)},
        {"right", QRect(0, 0, 1200, 1024), QRect(1200, 0, 80, 1024)},
        {"two panels: the larger", QRect(0, 24, 1280, 960), kBottomBar},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowMover::taskBarStrip(kScreen, c.available), c.bar) << c.name;
}

// A 704 × 529 window at (100, 80) with a mover whose desktop is a 1280 × 1024 screen.
struct Dragged : ::testing::Test {
    QWidget window;
    QLineEdit field{&window};
    kit::LinkLabel link{&window, {}};
    WindowMover* mover = new WindowMover(&window, {});
    bool leftDown = true;
    std::optional<QRect> taskBar;
    int opened = 0;

    void SetUp() override
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.resize(kWindow);
        window.move(100, 80);
        field.setGeometry(231, 341, 106, 20);
        link.setGeometry(237, 488, 229, 25);
        link.opener = [this](const QString&) { ++opened; };
        mover->exclude(&field);
        mover->leftButtonDown = [this] { return leftDown; };
        mover->screenRect = [] { return kScreen; };
        mover->taskBar = [this] { return taskBar; };
        window.show();
    }
};

TEST_F(Dragged, FollowsThePointerFromThePressPoint)
{
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&window, QPoint(80, 70));
    EXPECT_EQ(window.pos(), QPoint(130, 100));
    QTest::mouseMove(&window, QPoint(40, 60)); // the pointer, relative to the moved window
    EXPECT_EQ(window.pos(), QPoint(120, 110));
    EXPECT_EQ(window.size(), kWindow);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(40, 60));
}

TEST_F(Dragged, StaysWhenTheButtonIsUpOrTheDragIsNotOnTheSurface)
{
    leftDown = false;
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&window, QPoint(80, 70));
    EXPECT_EQ(window.pos(), QPoint(100, 80)) << "the left button is not physically down";

    leftDown = true;
    QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&field, QPoint(45, 25));
    QTest::mouseMove(&window, QPoint(300, 400));
    EXPECT_EQ(window.pos(), QPoint(100, 80)) << "a press on a value field is the field's";
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(45, 25));

    QWidget fresh;
    WindowMover freshMover(&fresh, {});
    freshMover.leftButtonDown = [] { return true; };
    fresh.resize(200, 100);
    fresh.move(300, 300);
    fresh.show();
    QTest::mousePress(&fresh, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseMove(&fresh, QPoint(80, 70));
    EXPECT_EQ(fresh.pos(), QPoint(300, 300)) << "only a left press starts a move";
}

TEST_F(Dragged, DragOnTheLinkMovesTheWindowAndEndsWithAClick)
{
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&link, QPoint(35, 25));
    EXPECT_EQ(window.pos(), QPoint(130, 100));
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened, 1) << "the pointer is still over the link, which moved along";
}

TEST_F(Dragged, SnapsToTheTaskBarReadAtThePress)
{
    taskBar = kBottomBar;
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 10));
    taskBar.reset(); // the bar read at the press holds for the whole drag
    QTest::mouseMove(&window, QPoint(10, 10 + (984 - 529 - 9) - 80)); // bottom edge 9 px above the bar
    EXPECT_EQ(window.pos(), QPoint(100, 455));
    QTest::mouseRelease(&window, Qt::LeftButton);
}

// Where the compositor places the windows (native Wayland), it also moves them: the mover asks it
// once the pressed pointer has moved by the drag distance, and moves nothing itself.
TEST_F(Dragged, HandsTheMoveToTheCompositorOnceThePointerMoves)
{
    int asked = 0;
    mover->startSystemMove = [&] {
        ++asked;
        return true;
    };
    const int distance = QApplication::startDragDistance();

    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(asked, 0) << "a click stays a click";
    EXPECT_EQ(opened, 1);

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&window, QPoint(50 + distance - 1, 50));
    EXPECT_EQ(asked, 0) << "not before the drag distance";
    QTest::mouseMove(&window, QPoint(50 + distance, 50));
    QTest::mouseMove(&window, QPoint(90, 80));
    EXPECT_EQ(asked, 1) << "once per press";
    EXPECT_EQ(window.pos(), QPoint(100, 80)) << "the compositor moves the window, not the mover";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(90, 80));

    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5)); // it passes through the window too
    QTest::mouseMove(&link, QPoint(35, 25));
    EXPECT_EQ(asked, 2) << "a drag from a link moves the window as well";
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(35, 25));

    QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&field, QPoint(45, 25));
    EXPECT_EQ(asked, 2) << "a press on a value field is the field's";
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(45, 25));

    // A compositor that refuses: the mover drags the window itself, as on X11.
    mover->startSystemMove = [&] {
        ++asked;
        return false;
    };
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&window, QPoint(80, 70));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(window.pos(), QPoint(130, 100));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(80, 70));
}

TEST_F(Dragged, InactiveMoverLeavesTheWindow)
{
    QWidget other;
    WindowMover inactive(&other, {false});
    inactive.leftButtonDown = [] { return true; };
    other.resize(200, 100);
    other.move(300, 300);
    other.show();
    QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&other, QPoint(80, 70));
    EXPECT_EQ(other.pos(), QPoint(300, 300));
}

} // namespace
