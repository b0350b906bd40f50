// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The confirmation dialog at work: its look, its answers, its place over the main window, what
// it does to the window below when it opens, and Ctrl+C.
#include "ConfirmationDialog.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "GuiTest.h"

namespace {

using kit::ConfirmationDialog;
using Answer = ConfirmationDialog::Answer;

const QString kQuit = QString::fromUtf8("Voulez-vous vraiment quitter le programme ?           ");

// Records the alert sounds and clipboard writes in the order they happen.
struct FakeWorld {
    std::vector<QString> calls;
    bool clipboardAvailable = true;

    kit::ConfirmationServices services()
    {
        kit::ConfirmationServices services;
        services.beep = [this] { calls.push_back(QStringLiteral("beep")); };
        services.setClipboardText = [this](const QString& text) {
            if (!clipboardAvailable) return false;
            calls.push_back(QStringLiteral("clipboard:") + text);
            return true;
        };
        return services;
    }
};

class MessageFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::takeReportedFailures();
        m_owner.setGeometry(100, 80, 704, 529);
        m_owner.show();
        // The main window's own activation is over before any question opens.
        QCoreApplication::processEvents();
    }

    void TearDown() override { guitest::expectModal({}); }

    // Asks the question and runs the action on the open dialog once its loop runs. The watchdog
    // may look in once while the question is open (an access key clicks on its button's short
    // timer); a question still open at its second look is a failure and gets closed.
    Answer askAnd(std::function<void(ConfirmationDialog*)> action, QWidget* owner = nullptr)
    {
        int looks = 0;
        guitest::expectModal([&looks](QWidget* w) { return qobject_cast<ConfirmationDialog*>(w) && looks++ == 0; });
        QTimer::singleShot(0, [action] {
            auto* form = qobject_cast<ConfirmationDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr) << "no confirmation dialog open";
            // The activation the platform announces when the dialog shows.
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::activeWindow(), form);
            EXPECT_EQ(QApplication::focusWidget(), form->yesButton()) << "the focus starts on Oui";
            action(form);
        });
        return ConfirmationDialog::ask(owner ? owner : &m_owner, kQuit, m_world.services());
    }

    QWidget m_owner;
    FakeWorld m_world;
};

TEST_F(MessageFormTest, LooksLikeAFrenchYesNoQuestion)
{
    ConfirmationDialog form(&m_owner, kQuit, m_world.services());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(form.yesButton()->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(form.noButton()->text(), QStringLiteral("&Non"));
    EXPECT_TRUE(form.yesButton()->isDefault());
    EXPECT_EQ(form.focusWidget(), form.yesButton()) << "the focus starts on Oui";

    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));

    // The widgets stand where the layout rule puts them, and the size is fixed.
    const kit::ConfirmationLayout& layout = form.currentLayout();
    EXPECT_EQ(layout.client, QSize(323, 92));
    EXPECT_EQ(form.size(), layout.client);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.yesButton()->geometry(), layout.buttons[0]);
    EXPECT_EQ(form.noButton()->geometry(), layout.buttons[1]);
    EXPECT_EQ(form.yesButton()->font().pixelSize(), 11) << "the buttons use the message font";
}

TEST_F(MessageFormTest, PaintsTheIconAndTheQuestionWhereTheLayoutSays)
{
    ConfirmationDialog form(&m_owner, kQuit, m_world.services());
    const QImage shot = form.grab().toImage();
    const kit::ConfirmationLayout& layout = form.currentLayout();
    const QImage icon = ConfirmationDialog::questionIcon();
    EXPECT_EQ(shot.pixel(layout.icon.topLeft() + QPoint(6, 16)), icon.pixel(6, 16));
    EXPECT_EQ(shot.pixel(layout.icon.topLeft() + QPoint(16, 1)), icon.pixel(16, 1));

    auto darkPixels = [&shot](const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
        return dark;
    };
    EXPECT_GT(darkPixels(layout.text), 50) << "the question is written in its box";
    const QRect gap(layout.icon.right() + 1, layout.text.top(), layout.text.left() - layout.icon.right() - 1,
                    layout.text.height());
    EXPECT_EQ(darkPixels(gap), 0) << "nothing between the icon and the text";
}

TEST_F(MessageFormTest, AnswersFromTheKeyboard)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const struct {
        const char* name;
        std::vector<Key> keys;
        Answer expected;
    } cases[] = {
        {"Enter at once", {{Qt::Key_Return}}, Answer::Yes},
        {"keypad Enter", {{Qt::Key_Enter, Qt::KeypadModifier}}, Answer::Yes},
        {"Esc", {{Qt::Key_Escape}}, Answer::No},
        {"Tab to Non, then Enter", {{Qt::Key_Tab}, {Qt::Key_Return}}, Answer::No},
        {"Tab twice comes back to Oui", {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Return}}, Answer::Yes},
    };
    for (const auto& c : cases) {
        const Answer result = askAnd([&c](ConfirmationDialog*) {
            for (const Key& k : c.keys) QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        });
        EXPECT_EQ(result, c.expected) << c.name;
    }
    EXPECT_TRUE(m_world.calls.empty()) << "answering neither sounds nor copies";
}

TEST_F(MessageFormTest, AccessKeysPressTheirButton)
{
    const struct {
        Qt::Key key;
        Answer expected;
    } cases[] = {{Qt::Key_O, Answer::Yes}, {Qt::Key_N, Answer::No}};
    for (const auto& c : cases) {
        // An access key shows its button going down and clicks it on the button's own timer.
        bool pressed = false;
        const Answer result = askAnd([&](ConfirmationDialog* f) {
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            pressed = (c.expected == Answer::Yes ? f->yesButton() : f->noButton())->isDown();
        });
        EXPECT_TRUE(pressed) << char(c.key);
        EXPECT_EQ(result, c.expected) << "Alt+" << char(c.key);
    }
}

TEST_F(MessageFormTest, AnswersFromTheMouseAndTheSystem)
{
    const struct {
        const char* name;
        std::function<void(ConfirmationDialog*)> action;
        Answer expected;
    } cases[] = {
        {"click Oui", [](ConfirmationDialog* f) { QTest::mouseClick(f->yesButton(), Qt::LeftButton); }, Answer::Yes},
        {"click Non", [](ConfirmationDialog* f) { QTest::mouseClick(f->noButton(), Qt::LeftButton); }, Answer::No},
        // What the close box and Alt+F4 deliver: a close request from the system.
        {"close box",
         [](ConfirmationDialog* f) {
             QCloseEvent close;
             QApplication::sendEvent(f->windowHandle(), &close);
         },
         Answer::Cancel},
    };
    for (const auto& c : cases) EXPECT_EQ(askAnd(c.action), c.expected) << c.name;
}

TEST_F(MessageFormTest, OpensCentredModalAndReleasesTheMouse)
{
    struct BlockWatcher : QObject {
        int blocked = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            blocked += event->type() == QEvent::WindowBlocked;
            return false;
        }
    } watcher;
    m_owner.installEventFilter(&watcher);
    m_owner.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &m_owner);

    QPointer<ConfirmationDialog> seen;
    QRect dialogFrame;
    QWidget* grabberWhileOpen = &m_owner;
    const Answer result = askAnd([&](ConfirmationDialog* f) {
        seen = f;
        dialogFrame = f->frameGeometry();
        grabberWhileOpen = QWidget::mouseGrabber();
        f->reject();
    });
    EXPECT_EQ(result, Answer::Cancel);
    // Centred by the outer sizes, frames included: with no frame, 100 + (704 - 323) div 2 = 290.
    const QRect ownerFrame = m_owner.frameGeometry();
    EXPECT_EQ(dialogFrame.topLeft(), ownerFrame.topLeft() + QPoint((ownerFrame.width() - dialogFrame.width()) / 2,
                                                                   (ownerFrame.height() - dialogFrame.height()) / 2));
    EXPECT_EQ(grabberWhileOpen, nullptr);
    EXPECT_EQ(watcher.blocked, 1) << "the main window takes no input while the question is open";
    EXPECT_TRUE(seen.isNull()) << "the dialog is destroyed before the question returns";
    EXPECT_TRUE(m_owner.findChildren<ConfirmationDialog*>().isEmpty());
}

TEST_F(MessageFormTest, FollowsTheOwnerAndKeepsOnScreen)
{
    const struct {
        const char* name;
        QRect owner;
        QPoint expected;
    } cases[] = {
        {"moved right and down", {400, 300, 704, 529}, {-1, -1}}, // -1: centred by the outer sizes
        {"hanging off the top left", {-600, -500, 704, 529}, {0, 0}},
    };
    for (const auto& c : cases) {
        m_owner.setGeometry(c.owner);
        QRect dialogFrame;
        askAnd([&](ConfirmationDialog* f) {
            dialogFrame = f->frameGeometry();
            f->reject();
        });
        const QRect ownerFrame = m_owner.frameGeometry();
        const QPoint centred = ownerFrame.topLeft() + QPoint((ownerFrame.width() - dialogFrame.width()) / 2,
                                                             (ownerFrame.height() - dialogFrame.height()) / 2);
        EXPECT_EQ(dialogFrame.topLeft(), c.expected.x() < 0 ? centred : c.expected) << c.name;
    }
}

TEST_F(MessageFormTest, ClosingTheOwnerDuringTheQuestionIsSafe)
{
    auto* owner = new QWidget;
    owner->setGeometry(0, 0, 300, 200);
    owner->show();
    EXPECT_EQ(askAnd([owner](ConfirmationDialog*) { delete owner; }, owner), Answer::Cancel);
}

TEST_F(MessageFormTest, CtrlCCopiesTheContentAfterTheAlert)
{
    const Answer result = askAnd([](ConfirmationDialog* f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(f->isVisible()) << "copying does not answer";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, Answer::No);
    const QString expected = QString::fromUtf8("---------------------------\r\n"
                                               "Confirmation\r\n"
                                               "---------------------------\r\n"
                                               "Voulez-vous vraiment quitter le programme ?           \r\n"
                                               "---------------------------\r\n"
                                               "Oui   Non   \r\n"
                                               "---------------------------\r\n");
    ASSERT_EQ(m_world.calls.size(), 2u);
    EXPECT_EQ(m_world.calls[0], QStringLiteral("beep"));
    EXPECT_EQ(m_world.calls[1].toUtf8(), (QStringLiteral("clipboard:") + expected).toUtf8());
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
}

TEST_F(MessageFormTest, CIsCopyOnlyWithCtrlAlone)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"C alone", Qt::NoModifier},
        {"Ctrl+Shift+C", Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Alt+C", Qt::ControlModifier | Qt::AltModifier},
    };
    for (const auto& c : cases) {
        askAnd([&c](ConfirmationDialog* f) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, c.modifiers);
            f->reject();
        });
        EXPECT_TRUE(m_world.calls.empty()) << c.name;
    }
}

TEST_F(MessageFormTest, UnavailableClipboardIsReportedAndTheQuestionStays)
{
    m_world.clipboardAvailable = false;
    bool stillOpen = false;
    const Answer result = askAnd([&stillOpen](ConfirmationDialog* f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        stillOpen = f->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, Answer::Yes);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(m_world.calls, std::vector<QString>{QStringLiteral("beep")});
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{QStringLiteral("Impossible d'ouvrir le Presse-papiers")});
}

TEST(MessageFormServices, SystemClipboardReceivesTheText)
{
    const QString text = QStringLiteral("un\r\ndeux\r\n");
    ASSERT_TRUE(kit::ConfirmationServices::system().setClipboardText(text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

} // namespace
