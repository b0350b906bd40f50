// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The command bar, the confirmations, F1 and the context-menu requests of the main window.
#include "AboutWindow.h"
#include "GuiTest.h"
#include "MainWindow.h"

#include "BarChart.h"
#include "ClickableImage.h"
#include "ConfirmationDialog.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "HelpFile.h"
#include "HtmlHelp.h"
#include "LinkLabel.h"
#include "RoundedCard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

using kit::ConfirmationDialog;
constexpr ConfirmationDialog::Answer kYes = ConfirmationDialog::Answer::Yes;
constexpr ConfirmationDialog::Answer kNo = ConfirmationDialog::Answer::No;

// The trailing spaces belong to the question: the tests compare the asked text whole, so trimming
// them here would make the comparisons fail.
const QString kCopy = QString::fromUtf8("Copier les r\u00e9sultats vers le presse papiers ?         ");
const QString kPrint = QString::fromUtf8("Imprimer les diff\u00e9rents r\u00e9sultats affich\u00e9s ?         ");
const QString kQuit = QStringLiteral("Voulez-vous vraiment quitter le programme ?           ");

// One request for help as the window made it, kept in place of opening a viewer. The caller may be
// null, as it is for the index and for closing all help windows.
struct AskedHelp {
    QWidget* caller;
    QString file;
    kit::HelpRequest request;
};

// Gives each test a fresh French window whose ways out, ending the program and opening help, are
// replaced by recorders. A test can then answer Yes to Quit and go on to check the count.
class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the window is made, because the expected texts have a decimal comma, as in
        // 2,02 g/l. Setting the default locale sends no event by itself, so the application is
        // told by hand.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        m_form = std::make_unique<MainWindow>();
        m_form->services().terminate = [this] { ++m_terminations; };
        auto record = [this](QWidget* caller, const QString& file, const kit::HelpRequest& request) -> QWidget* {
            m_help.push_back({caller, file, request});
            return nullptr;
        };
        // The window's services and its help component each have their own hook. Both get the same
        // recorder, so m_help keeps the requests in the order they were made, whichever hook they
        // came through.
        m_form->services().htmlHelp = record;
        guitest::child<kit::HelpFile>(*m_form, "HHComp1")->htmlHelp = record;
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        // A known text on the clipboard lets a test tell that a refused Copy left it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w, button, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents(); // a right-click's request follows its release
    }
    kit::ClickableImage* icon(const char* name)
    {
        return m_form->findChild<kit::ClickableImage*>(QString::fromLatin1(name));
    }

    // Declared before the window: its help component still reports when the window goes.
    int m_terminations = 0;
    std::vector<AskedHelp> m_help;
    std::unique_ptr<MainWindow> m_form;
};

// The icons stand 48 pixels apart, each 32 wide, and end at 77 + 32 = 109, where the captions
// begin. A caption of 55 is centred under its icon to within a pixel: 370 + 27,5 = 397,5 against
// 382 + 16 = 398.
TEST_F(Commands, IconsAndCaptionsStandInTheBar)
{
    const struct {
        const char* icon;
        int left;
        const char* caption;
        int captionLeft;
        const char* text;
    } bar[] = {{"Image3", 382, "Label18", 370, "Copier"},
               {"Image2", 430, "Label27", 418, "Imprimer"},
               {"Image10", 478, "Label19", 466, "Aide"},
               {"Image5", 526, "Label25", 514, "A propos"},
               {"Image9", 574, "Label26", 563, "Quitter"}};
    for (const auto& b : bar) {
        // The lookup gives null for an unknown name, so this stops the test before the pointer is
        // used.
        ASSERT_NE(icon(b.icon), nullptr) << b.icon;
        EXPECT_EQ(icon(b.icon)->geometry(), QRect(b.left, 77, 32, 32)) << b.icon;
        EXPECT_EQ(icon(b.icon)->cursor().shape(), Qt::PointingHandCursor);
        const auto* label = m_form->findChild<QLabel*>(QString::fromLatin1(b.caption));
        ASSERT_NE(label, nullptr) << b.caption;
        EXPECT_EQ(label->geometry(), QRect(b.captionLeft, 109, 55, 18));
        EXPECT_EQ(label->text(), QString::fromLatin1(b.text));
    }
}

TEST_F(Commands, CopyPutsTheResultsTextOnTheClipboardOnlyOnYes)
{
    {
        // The block bounds the answerer's life: this one is gone before the one answering Yes is
        // made further down.
        guitest::QuestionAnswerer answer({kNo});
        click(icon("Image3"));
        EXPECT_EQ(answer.asked, QStringList{kCopy});
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // Two steps take CT from 2 to 2,02 before the copy, so the copied text must hold the current
    // values and not those the window opened with. Wagner moves with it, from 1,34 to 1,35.
    QTest::mouseClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->buttons()->upButton(), Qt::LeftButton, {},
                      QPoint(5, 5));
    QTest::mouseClick(guitest::child<kit::FlatSpinEdit>(*m_form, "EditCT")->buttons()->upButton(), Qt::LeftButton, {},
                      QPoint(5, 5));
    {
        guitest::QuestionAnswerer answer({kYes});
        click(icon("Image3"));
    }
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, m_form->resultsBuffer());
    EXPECT_TRUE(copied.startsWith(QString::fromUtf8("Cholest\u00e9rol total : 2,02 g/l\r\n")));
    EXPECT_TRUE(copied.endsWith(QStringLiteral("Wagner : 1,35 g/l")));
    EXPECT_EQ(m_terminations, 0);
}

TEST_F(Commands, QuitEndsTheProgramOnlyOnYes)
{
    {
        // The answers are used in order, the first click getting No and the second Yes. The count
        // is checked between the two, so an end of the program on No would show.
        guitest::QuestionAnswerer answer({kNo, kYes});
        click(icon("Image9"));
        EXPECT_EQ(m_terminations, 0);
        click(icon("Image9"));
        EXPECT_EQ(answer.asked, QStringList({kQuit, kQuit}));
    }
    EXPECT_EQ(m_terminations, 1);
}

TEST_F(Commands, PrintAsksItsQuestion)
{
    guitest::QuestionAnswerer answer({kNo});
    click(icon("Image2"));
    EXPECT_EQ(answer.asked, QStringList{kPrint});
}

TEST_F(Commands, RightClicksAnywhereAskTheQuitQuestion)
{
    // Order matters for the focus check at the end: EditWAGNER has to be the last field in the
    // list. The link after it must not take the focus away.
    QWidget* places[] = {m_form.get(),
                         guitest::child<kit::BarChart>(*m_form, "Chart1"),
                         guitest::child<kit::RoundedCard>(*m_form, "MMJPanel2"),
                         icon("Image3"),
                         guitest::child<kit::FlatSpinEdit>(*m_form, "EditAPOB"),
                         guitest::child<kit::FlatSpinEdit>(*m_form, "EditAPOB")->buttons()->downButton(),
                         guitest::child<kit::FlatEdit>(*m_form, "EditWAGNER"),
                         guitest::child<kit::LinkLabel>(*m_form, "AsUrlLabel2")};
    for (QWidget* w : places) {
        // A new answerer for each place, so its list must hold exactly one question and a failure
        // names the widget it came from.
        guitest::QuestionAnswerer answer({kNo});
        click(w, Qt::RightButton);
        EXPECT_EQ(answer.asked, QStringList{kQuit}) << w->objectName().toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "a right-click on Copy is not Copy";
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditAPOB")->text(), "1")
        << "a right-click on an arrow never steps";
    EXPECT_EQ(m_form->focusWidget(), guitest::child<kit::FlatEdit>(*m_form, "EditWAGNER"))
        << "the last field right-clicked keeps the focus";
    EXPECT_EQ(guitest::child<kit::FlatEdit>(*m_form, "EditWAGNER")->selectedText(), "1,34");
    EXPECT_EQ(m_terminations, 0);
}

TEST_F(Commands, MenuKeyAsksTheQuitQuestion)
{
    guitest::QuestionAnswerer answer({kNo});
    // The Keyboard reason marks a request from the menu key, not from a mouse button. It goes to
    // the widget with the focus, as a real key would, or to the window when none has it; Qt passes
    // it on to the parents if the widget ignores it.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10), m_form->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get(), &request);
    EXPECT_EQ(answer.asked, QStringList{kQuit});
}

TEST_F(Commands, HelpIconOpensTheIndexAndF1TheContextInTheProgramsFolder)
{
    click(icon("Image10"));
    // Stops the test if nothing was recorded, since the next lines index the list.
    ASSERT_EQ(m_help.size(), 1u);
    EXPECT_EQ(m_help[0].caller, nullptr);
    EXPECT_EQ(m_help[0].file, "qorvane.chm") << "named without a folder";
    EXPECT_EQ(m_help[0].request, kit::HelpRequest::index());

    QTest::keyClick(m_form.get(), Qt::Key_F1);
    ASSERT_EQ(m_help.size(), 2u);
    EXPECT_EQ(m_help[1].request, kit::HelpRequest::page(0));
    EXPECT_EQ(m_help[1].file, guitest::child<kit::HelpFile>(*m_form, "HHComp1")->fullPath());
    EXPECT_TRUE(m_help[1].file.endsWith("/qorvane.chm"));
    EXPECT_EQ(m_help[1].file, QCoreApplication::applicationDirPath() + "/qorvane.chm");

    // Destroys the window in mid-test to see what it asks on its way out. m_form is null from here
    // on, so only the recorded requests may be read.
    m_form.reset();
    ASSERT_EQ(m_help.size(), 3u) << "the help windows close with the main window";
    EXPECT_EQ(m_help[2].caller, nullptr);
    EXPECT_EQ(m_help[2].request, kit::HelpRequest::closeAll());
    EXPECT_TRUE(m_help[2].file.endsWith("/qorvane.chm"));
}

TEST_F(Commands, AboutOpensOverTheMainWindowWhereverItIsAndRecalculatesNothing)
{
    // Made after the main window and destroyed before it, at the end of the test, so the parent
    // never deletes this stack object.
    AboutWindow about(m_form.get());
    m_form->services().aboutWindow = &about;
    for (QPoint place : {QPoint(300, 200), QPoint(10, 5)}) {
        m_form->move(place);
        QPoint shownAt;
        // Set before the click that opens the window. The position is taken while the window is
        // up, then hiding it closes it; any other window is declined by returning false.
        guitest::expectModal([&](QWidget* w) {
            if (w != &about) return false;
            shownAt = w->pos();
            w->hide();
            return true;
        });
        click(icon("Image5"));
        guitest::expectModal({});
        // The offset is fixed from the main window's position: 300, 200 gives 450, 345 and 10, 5
        // gives 160, 150.
        EXPECT_EQ(shownAt, place + QPoint(150, 145));
        EXPECT_EQ(about.size(), QSize(404, 239));
        EXPECT_FALSE(about.isVisible());
    }
    // The one recalculation is that of the window's start; opening About twice adds none.
    EXPECT_EQ(m_form->recalculationCount(), 1);
}

// The keys a keyboard alone has beside the window's own: each asks what its icon asks, wherever the
// focus is in the window, and only the question's Oui acts.
TEST_F(Commands, KeysTakeTheIconsPathsFromWhereverTheFocusIs)
{
    const struct {
        QKeyCombination key;
        QString question;
    } keys[] = {
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, kCopy},
        {Qt::CTRL | Qt::Key_P, kPrint},
        {Qt::CTRL | Qt::Key_Q, kQuit},
    };
    const std::pair<const char*, QWidget*> focus[] = {
        {"the window", guitest::child<kit::RoundedCard>(*m_form, "MMJPanel1")},
        {"an input field", guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")},
        {"a result box", guitest::child<kit::FlatEdit>(*m_form, "EditPLANELLA")},
    };
    // Three places times three keys make nine questions, all answered No, so the clipboard, the
    // count of endings and the HDL field must be untouched afterwards.
    for (const auto& [where, widget] : focus) {
        widget->setFocus(Qt::OtherFocusReason);
        for (const auto& k : keys) {
            // Keys go to the active window, which the question just answered handed back.
            m_form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
            guitest::QuestionAnswerer answer({kNo});
            QTest::keyClick(widget, k.key.key(), k.key.keyboardModifiers());
            EXPECT_EQ(answer.asked, QStringList{k.question})
                << QKeySequence(k.key).toString().toStdString() << " from " << where;
        }
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(m_terminations, 0);
    EXPECT_EQ(guitest::child<kit::FlatSpinEdit>(*m_form, "EditHDL")->text(), "0,5") << "no key stepped a field";

    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    {
        guitest::QuestionAnswerer answer({kYes});
        QTest::keyClick(m_form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_form->resultsBuffer()) << "Oui copies the whole results";
}

TEST_F(Commands, AboutHasAKeyToo)
{
    AboutWindow about(m_form.get());
    m_form->services().aboutWindow = &about;
    // Without this flag the test would pass even if the key opened nothing, since the handler
    // would never be called.
    bool shown = false;
    guitest::expectModal([&](QWidget* w) {
        if (w != &about) return false;
        shown = true;
        w->hide();
        return true;
    });
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_I, Qt::ControlModifier);
    guitest::expectModal({});
    EXPECT_TRUE(shown);
}

// Ctrl+1 to Ctrl+5 reach the five input fields, which are no Tab stop: the field takes the focus
// with its text selected, and Up and Down then step it, as after a right-click.
TEST_F(Commands, CtrlAndARowNumberReachThatRowsInputField)
{
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    const char* fields[] = {"EditCT", "EditHDL", "EditTG", "EditAPOA1", "EditAPOB"};
    for (int row = 0; row < 5; ++row) {
        // Qt's digit keys have consecutive codes, so row 0 gives Key_1 and EditCT, and row 4 gives
        // Key_5 and EditAPOB. The names above must therefore stay in row order.
        QTest::keyClick(m_form.get(), Qt::Key(Qt::Key_1 + row), Qt::ControlModifier);
        auto* field = guitest::child<kit::FlatSpinEdit>(*m_form, fields[row]);
        EXPECT_EQ(QApplication::focusWidget(), field) << fields[row];
        EXPECT_EQ(field->selectedText(), field->text()) << fields[row];
    }
    auto* tg = guitest::child<kit::FlatSpinEdit>(*m_form, "EditTG");
    // The loop left the focus on EditAPOB, so TG has to be reached again before it can be stepped.
    QTest::keyClick(m_form.get(), Qt::Key_3, Qt::ControlModifier);
    // Read after the focus has moved, so the difference below counts the Up key alone.
    const int before = m_form->recalculationCount();
    QTest::keyClick(tg, Qt::Key_Up);
    EXPECT_EQ(tg->text(), "1,01");
    EXPECT_EQ(m_form->recalculationCount(), before + 1);
    // The box shows two decimals, so 1,298 reads 1,30, the same text as at the start. The
    // recalculation count above is what shows that the step was taken into account.
    EXPECT_EQ(guitest::child<kit::FlatEdit>(*m_form, "EditFRIEDEWALD")->text(), "1,30")
        << "TG 1,01 g/l: Friedewald 2 - 0,5 - 0,202 = 1,298";
}

} // namespace
