// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help component: the F1 key and the help windows' end with the window.
#include "HelpFile.h"
#include "HtmlHelp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using kit::HelpFile;

namespace {

struct Request {
    QWidget* caller;
    QString file;
    kit::HelpRequest request;
    // Equality takes in all three fields, so a test can compare the whole list of requests at
    // once, and an extra, missing or reordered request fails it.
    bool operator==(const Request&) const = default;
};

// gtest finds this function by argument-dependent lookup and prints a failed comparison through
// it, instead of the object's raw bytes.
void PrintTo(const Request& r, std::ostream* out)
{
    // The numeric value of kind() picks the word, so the words must stand in the order of the
    // enumerators.
    static constexpr const char* kKinds[] = {"index", "page", "closeAll"};
    *out << "{caller " << r.caller << ", " << r.file.toStdString() << ", " << kKinds[int(r.request.kind())] << ' '
         << r.request.contextId() << '}';
}

// Notes the keys that reach the control itself. A key consumed before delivery leaves no entry,
// which is how the tests tell a consumed key from one passed on.
class KeyRecorder : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keys.push_back(event->key());
        QLineEdit::keyPressEvent(event);
    }
};

// A shown, active window with one edit and the component. The component's htmlHelp is replaced by
// a recorder, so F1 opens no viewer and each request lands in requests.
struct Form {
    explicit Form(const QString& helpFile = QStringLiteral("qorvane.chm"))
    {
        // The edit and the component are children of the window, which deletes them; the raw
        // pointers are good only as long as it lives.
        edit = new KeyRecorder(&window);
        comp = new HelpFile(&window, {helpFile}, QStringLiteral("/opt/qorvane"));
        // The recorder holds this, so a Form has to stay where it was built.
        comp->htmlHelp = [this](QWidget* caller, const QString& file, const kit::HelpRequest& request) {
            requests.push_back({caller, file, request});
            return nullptr;
        };
        window.show();
        edit->setFocus();
        QApplication::setActiveWindow(&window);
    }
    std::vector<Request> requests; // outlives the window, whose end makes a last request
    // Members are destroyed in reverse order, so being declared after requests makes the window,
    // and the component with it, go first.
    QWidget window;
    KeyRecorder* edit = nullptr;
    HelpFile* comp = nullptr;
};

} // namespace

TEST(HelpFile, FullPathIsTheProgramFolderAndTheName)
{
    QWidget window;
    // With the folder argument left out, the component takes the application's own directory.
    const HelpFile comp(&window, {QStringLiteral("qorvane.chm")});
    EXPECT_EQ(comp.fileName(), QStringLiteral("qorvane.chm"));
    EXPECT_EQ(comp.fullPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/qorvane.chm"));
}

TEST(HelpFile, F1AsksForTheContextTopicAndIsConsumed)
{
    Form form;
    QTest::keyClick(form.edit, Qt::Key_F1);
    // No widget has been given a context here, and page(0) is what is asked for then.
    EXPECT_EQ(form.requests,
              (std::vector<Request>{{nullptr, u"/opt/qorvane/qorvane.chm"_qs, kit::HelpRequest::page(0)}}));
    EXPECT_TRUE(form.edit->keys.empty()) << "the control never sees F1";

    // With a modifier F1 is an ordinary key; other keys pass untouched.
    form.requests.clear();
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(form.edit, Qt::Key_F1, held);
    }
    QTest::keyClick(form.edit, Qt::Key_A);
    EXPECT_TRUE(form.requests.empty());
    // The F1 presses are counted by themselves, because QTest may also send presses of the held
    // modifier keys: three modifiers, three F1.
    EXPECT_EQ(std::count(form.edit->keys.begin(), form.edit->keys.end(), Qt::Key_F1), 3);
    EXPECT_EQ(form.edit->keys.back(), Qt::Key_A);
}

TEST(HelpFile, F1AsksForThePageOfTheFocusedControlsContext)
{
    Form form;
    auto* other = new QLineEdit(&form.window);
    other->show();
    HelpFile::setHelpContext(&form.window, 3);
    HelpFile::setHelpContext(form.edit, 7);
    QTest::keyClick(form.edit, Qt::Key_F1);
    // The topic follows the focus, so the focus has to move before the second F1.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(form.requests,
              (std::vector<Request>{{nullptr, u"/opt/qorvane/qorvane.chm"_qs, kit::HelpRequest::page(7)},
                                    {nullptr, u"/opt/qorvane/qorvane.chm"_qs, kit::HelpRequest::page(3)}}))
        << "the edit's own context, then the window's for a control without one";
}

TEST(HelpFile, F1WithoutHelpFileAsksNothingButIsConsumed)
{
    Form form{QString()};
    QTest::keyClick(form.edit, Qt::Key_F1);
    EXPECT_TRUE(form.requests.empty());
    EXPECT_TRUE(form.edit->keys.empty());
}

TEST(HelpFile, F1InAnotherWindowIsNotOurs)
{
    Form form;
    KeyRecorder elsewhere;
    elsewhere.show();
    // This edit is a window of its own, outside the form's, so its F1 must arrive like an ordinary
    // key.
    QTest::keyClick(&elsewhere, Qt::Key_F1);
    EXPECT_TRUE(form.requests.empty());
    EXPECT_EQ(elsewhere.keys, std::vector<int>{Qt::Key_F1});
}

TEST(HelpFile, ContextOfTheFocusedControlItsParentOrTheWindow)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* control = new QWidget(panel);
    // A context of 0 means none: the search then goes on from the control to its parent, and from
    // there to the window.
    struct Case {
        const char* name;
        int window, panel, control, expected;
    };
    const std::vector<Case> cases{
        {"none", 0, 0, 0, 0},
        {"control's own", 1, 2, 3, 3},
        {"parent's", 1, 2, 0, 2},
        {"window's", 1, 0, 0, 1},
    };
    // The widgets are shared by the cases, so each case sets all three contexts; a 0 wipes what
    // the case before left.
    for (const Case& c : cases) {
        HelpFile::setHelpContext(&window, c.window);
        HelpFile::setHelpContext(panel, c.panel);
        HelpFile::setHelpContext(control, c.control);
        EXPECT_EQ(HelpFile::contextFor(control, &window), c.expected) << c.name;
    }
    // The last case left the window's context at 1.
    EXPECT_EQ(HelpFile::contextFor(&window, &window), 1) << "the window itself focused";
}

TEST(HelpFile, ClosesTheHelpWindowsWhenTheWindowGoes)
{
    // Declared outside the block, so that the request made while the window is being destroyed
    // still has a list to go to.
    std::vector<Request> requests;
    {
        QWidget window;
        auto* comp = new HelpFile(&window, {QStringLiteral("qorvane.chm")}, QStringLiteral("/opt/qorvane"));
        comp->htmlHelp = [&](QWidget* caller, const QString& file, const kit::HelpRequest& request) {
            requests.push_back({caller, file, request});
            return nullptr;
        };
    }
    EXPECT_EQ(requests,
              (std::vector<Request>{{nullptr, u"/opt/qorvane/qorvane.chm"_qs, kit::HelpRequest::closeAll()}}));
}
