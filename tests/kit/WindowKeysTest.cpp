// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "WindowKeys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

// A field that counts the keys it is given.
class CountingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        QLineEdit::keyPressEvent(event);
    }
};

// A window with a field, and its keys counted; a second window beside it.
struct KeyedWindow {
    QWidget window;
    CountingField* field = new CountingField(&window);
    QWidget other;
    int copies = 0;
    int firsts = 0;
    KeyedWindow()
    {
        auto* keys = new kit::WindowKeys(&window);
        keys->bind(Qt::CTRL | Qt::SHIFT | Qt::Key_C, [this] { ++copies; });
        keys->bind(Qt::CTRL | Qt::Key_1, [this] { ++firsts; });
    }
    // Sends the key to the widget as the toolkit would, through the application's filters.
    void press(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(to, &event);
    }
};

TEST(WindowKeys, AKeyRunsItsHandlerFromAnyWidgetOfTheWindowWithItsExactModifiers)
{
    KeyedWindow w;
    const struct {
        const char* what;
        bool toField;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int copies, firsts;
    } cases[] = {
        {"Ctrl+Shift+C on the window", false, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 1, 0},
        {"Ctrl+Shift+C in the field", true, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 1, 0},
        {"Ctrl+C is another key", true, Qt::Key_C, Qt::ControlModifier, 0, 0},
        {"Ctrl+Alt+Shift+C is another key", false, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier,
         0, 0},
        {"Ctrl+1", true, Qt::Key_1, Qt::ControlModifier, 0, 1},
        {"Ctrl+Shift+1, as a French keyboard types it", true, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, 0, 1},
        {"Ctrl+1 on the keypad", false, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, 0, 1},
        {"1 alone", true, Qt::Key_1, Qt::NoModifier, 0, 0},
    };
    for (const auto& c : cases) {
        w.copies = w.firsts = 0;
        w.press(c.toField ? static_cast<QWidget*>(w.field) : &w.window, c.key, c.modifiers);
        EXPECT_EQ(w.copies, c.copies) << c.what;
        EXPECT_EQ(w.firsts, c.firsts) << c.what;
    }
}

TEST(WindowKeys, AKeyTakenGoesNoFurtherAndOtherWindowsKeepTheirKeys)
{
    KeyedWindow w;
    w.press(w.field, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w.field->keys, 0) << "the field never saw the key";
    w.press(w.field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.field->keys, 1) << "a key of no binding reaches the field";
    w.press(&w.other, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w.firsts, 1) << "a key pressed in another window is that window's";
}

} // namespace
