// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The link label: hover look swapped in and restored, the hand pointer, and the click that
// runs the label's own notification and then hands the trimmed target to the opener.
#include "LinkLabel.h"
#include "GuiTest.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QEnterEvent>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kit::LabelLook;
using kit::LinkLabel;
using kit::LinkLabelSettings;

// The size is in pixels rather than points, so the height of the text does not follow the screen's
// resolution and the colour counts taken from a grab do not depend on it.
QFont arial(int pixels, bool underline = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setUnderline(underline);
    return font;
}

// Window calls this to build the label and the hover test calls it again for the expected looks,
// so two calls must return equal settings.
LinkLabelSettings mailLink()
{
    LinkLabelSettings s;
    // QColor built from a plain 0xRRGGBB number ignores the alpha byte and is opaque, so 0xFFFFE8
    // needs no leading FF.
    s.normal = {QStringLiteral("contact@exemple.fr"),
                arial(19),
                QColor(0xFFFFE8),
                Qt::AlignLeft,
                Qt::AlignVCenter,
                QColor(Qt::lightGray)};
    // Every hover field differs, so a field left out of the swap shows.
    s.hover = {QStringLiteral("ECRIRE"), arial(20, true), QColor(0xFFFF80),
               Qt::AlignRight,           Qt::AlignBottom, QColor(Qt::darkGray)};
    // The blanks on both sides are deliberate: the click tests expect the opener to receive the
    // address without them.
    s.url = QStringLiteral("  mailto:contact@exemple.fr \t");
    return s;
}

// A black parent window with the label inside it. The parent is declared first because the label
// is constructed with its address; members are destroyed in reverse, so the label leaves its
// parent before the parent goes. The other way round, the parent's destructor would try to delete
// a child that is a member, not a heap object.
struct Window {
    QWidget parent;
    LinkLabel label{&parent, mailLink()};
    Window()
    {
        parent.resize(300, 60);
        parent.setAutoFillBackground(true);
        QPalette palette;
        // Black is none of the colours the tests count, so the window's background adds nothing to
        // pixelsOf.
        palette.setColor(QPalette::Window, Qt::black);
        parent.setPalette(palette);
        label.setGeometry(10, 10, 229, 25);
    }
    // Counts exact matches only: a glyph's blended edge pixels are left out, and a count above
    // zero means some pixels carry the full text colour.
    int pixelsOf(QColor colour)
    {
        // RGB32 gives each pixel an alpha of 0xFF, as colour.rgb() does, so the comparison depends
        // on the colour alone.
        const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) n += shot.pixel(x, y) == colour.rgb();
        return n;
    }
};

// Sends the event straight to the widget without moving the real pointer. sendEvent returns once
// the widget has handled it, so the caller can check the label's state at once.
void enter(QWidget* w)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &enter);
}

// The event may live on the stack because sendEvent does not take ownership; postEvent would need
// one from the heap.
void leave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

TEST(LinkLabel, HoverLookSwappedInAndRestored)
{
    Window window;
    const LinkLabelSettings settings = mailLink();
    EXPECT_EQ(window.label.look(), settings.normal);
    EXPECT_GT(window.pixelsOf(QColor(0xFFFFE8)), 0);
    EXPECT_EQ(window.pixelsOf(QColor(0xFFFF80)), 0);

    enter(&window.label);
    EXPECT_TRUE(window.label.isHovered());
    EXPECT_EQ(window.label.look(), settings.hover);
    EXPECT_GT(window.pixelsOf(QColor(0xFFFF80)), 0) << "the repaint shows the hover colour";
    EXPECT_EQ(window.pixelsOf(QColor(0xFFFFE8)), 0);

    enter(&window.label); // a repeated enter keeps the normal look as the one to restore
    leave(&window.label);
    EXPECT_FALSE(window.label.isHovered());
    EXPECT_EQ(window.label.look(), settings.normal);
    EXPECT_GT(window.pixelsOf(QColor(0xFFFFE8)), 0);
    EXPECT_EQ(window.pixelsOf(QColor(0xFFFF80)), 0);

    EXPECT_EQ(window.pixelsOf(QColor(Qt::lightGray)), 0) << "a transparent label draws no background";
}

TEST(LinkLabel, HandPointerInBothLooks)
{
    Window window;
    EXPECT_EQ(window.label.cursor().shape(), Qt::PointingHandCursor);
    // The look is swapped here, and the swap must leave the pointer's shape alone.
    enter(&window.label);
    EXPECT_EQ(window.label.cursor().shape(), Qt::PointingHandCursor);
}

TEST(LinkLabel, ClickRunsTheNotificationThenOpensTheTrimmedTarget)
{
    Window window;
    std::vector<std::string> calls;
    // The signal and the opener write into the same vector, so the comparison below checks their
    // order as well as their content.
    QObject::connect(&window.label, &kit::LinkLabel::clicked, [&] { calls.push_back("clicked"); });
    window.label.opener = [&](const QString& target) { calls.push_back("open " + target.toStdString()); };

    QTest::mouseClick(&window.label, Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "open mailto:contact@exemple.fr"}));

    calls.clear();
    QTest::mouseClick(&window.label, Qt::RightButton);
    QTest::mousePress(&window.label, Qt::LeftButton, {}, QPoint(5, 5));
    // The label is 25 pixels high, so y = 40 lies below it although the press was inside. This
    // release also ends that press, which leaves the next one without any.
    QTest::mouseRelease(&window.label, Qt::LeftButton, {}, QPoint(5, 40)); // released off the label
    QTest::mouseRelease(&window.label, Qt::LeftButton, {}, QPoint(5, 5));  // no press before it
    EXPECT_TRUE(calls.empty()) << "only a left press and release over the label is a click";
}

TEST(LinkLabel, FailingNotificationIsReportedAndOpensNothing)
{
    Window window;
    int opened = 0;
    // The exception leaves the slot while the label is still notifying, before the opener's turn,
    // so the count must stay at zero.
    QObject::connect(&window.label, &kit::LinkLabel::clicked, [] { throw std::runtime_error("refus"); });
    window.label.opener = [&](const QString&) { ++opened; };
    // The result is dropped on purpose: the call empties the list, so that the check below sees
    // this click's failure alone.
    guitest::takeReportedFailures();
    QTest::mouseClick(&window.label, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"refus"});
}

TEST(LinkLabel, WhatTheUserIsToldWhenNoProgramTookTheAddress)
{
    const struct {
        const char* target;
        const char* message;
    } cases[] = {
        {"mailto:contact@exemple.fr",
         "Aucun programme de courrier n'a pu \u00eatre ouvert pour \u00e9crire \u00e0 \u00ab\u00a0contact@exemple.fr"
         "\u00a0\u00bb. Recopiez cette adresse dans votre messagerie."},
        {"MAILTO:x@y.fr",
         "Aucun programme de courrier n'a pu \u00eatre ouvert pour \u00e9crire \u00e0 \u00ab\u00a0x@y.fr\u00a0\u00bb. "
         "Recopiez cette adresse dans votre messagerie."},
        {"https://exemple.fr/",
         "Aucun navigateur n'a pu \u00eatre ouvert pour l'adresse \u00ab\u00a0https://exemple.fr/\u00a0\u00bb. "
         "Recopiez cette adresse dans votre navigateur."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkLabel::cannotOpenMessage(QString::fromUtf8(c.target)), QString::fromUtf8(c.message)) << c.target;
}

TEST(LinkLabel, AnAddressNoProgramTookIsReported)
{
    // The offscreen platform has no opener at all, as a desktop without xdg-open and browser.
    Window window;
    // The real opener takes the place of a recording lambda, so the click goes all the way to the
    // failure report.
    window.label.opener = &LinkLabel::desktopOpener;
    guitest::takeReportedFailures();
    QTest::mouseClick(&window.label, Qt::LeftButton);
    // The expected text comes from the same function, given the trimmed address; its wording is
    // checked in the test before this one.
    EXPECT_EQ(guitest::takeReportedFailures(),
              QStringList{LinkLabel::cannotOpenMessage(QStringLiteral("mailto:contact@exemple.fr"))});
}

// The press action must end in the same two calls as a mouse click, but later: doAction returns
// first, and the click runs when the event loop next turns.
TEST(LinkLabel, AssistiveTechnologyPressesItAsAClickDoes)
{
    Window window;
    std::vector<std::string> calls;
    QObject::connect(&window.label, &kit::LinkLabel::clicked, [&] { calls.push_back("clicked"); });
    window.label.opener = [&](const QString& target) { calls.push_back("open " + target.toStdString()); };
    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(&window.label);
    ASSERT_EQ(link->role(), QAccessible::Link);
    // Fatal on purpose, since the lines below dereference this pointer.
    ASSERT_NE(link->actionInterface(), nullptr);
    EXPECT_EQ(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(calls.empty()) << "not while the reader waits for its answer";
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "open mailto:contact@exemple.fr"}));
}

TEST(LinkLabel, TrimBlanks)
{
    // Blanks go from both ends only; the one before the "a" stays.
    EXPECT_EQ(LinkLabel::trimBlanks(QStringLiteral(" \t\r\nhttp://exemple.fr/ a \n")),
              QStringLiteral("http://exemple.fr/ a"));
    // Qt compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(LinkLabel::trimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(LinkLabel::trimBlanks(QStringLiteral("mailto:x@y.fr")), QStringLiteral("mailto:x@y.fr"));
}

} // namespace
