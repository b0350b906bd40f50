// The command bar, the confirmations, F1 and the context-menu requests of the main window.
#include "GuiTest.h"
#include "Principal.h"
#include "Propos.h"

#include "kit/HtmlHelp.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TChart.h"
#include "kit/TClickImage.h"
#include "kit/TFlatEdit.h"
#include "kit/TFlatSpinEditFloat.h"
#include "kit/THHComp.h"
#include "kit/TMMJPanel.h"
#include "kit/TMessageForm.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

using kit::TMessageForm;
// The two replies a test scripts for a question; each answerer takes a list of them, one per
// question asked.
constexpr int Yes = TMessageForm::mrYes;
constexpr int No = TMessageForm::mrNo;

// The tests compare the questions as whole strings, so the trailing spaces count: dropping one
// here or in the window makes the comparison fail.
const QString kCopy = QString::fromUtf8("Copier les r\u00e9sultats vers le presse papiers ?         ");
const QString kPrint = QString::fromUtf8("Imprimer les diff\u00e9rents r\u00e9sultats affich\u00e9s ?         ");
const QString kQuit = QStringLiteral("Voulez-vous vraiment quitter le programme ?           ");

// One intercepted help call with its arguments as they came, so a test can check which file and
// command were asked for without a help viewer.
struct THelpRequest {
    QWidget* caller;
    QString file;
    int command;
    quintptr data;
};

// Each test gets a fresh French window and drives it with mouse or key events while a
// TQuestionAnswerer, alive for the length of the click, replies to the confirmation. The outcome
// is then read from the clipboard, the termination count or the recorded help requests.
class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale is set before the window is built because its texts, such as "1,35", use the
        // decimal comma. setDefault notifies nobody by itself, hence the event sent after it.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        form = std::make_unique<TForm1>();
        // Counting in place of ending lets a test carry on after a Yes and see how often the end
        // was requested.
        form->Terminate = [this] { ++terminations; };
        auto record = [this](QWidget* caller, const QString& file, int command, quintptr data) -> QWidget* {
            help.push_back({caller, file, command, data});
            return nullptr;
        };
        // Both hooks share one recorder, so help keeps the requests in the order they were made,
        // whichever of the two reported them.
        form->HtmlHelp = record;
        form->HHComp1->HtmlHelp = record;
        form->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no click goes to a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // A known text to start from: finding it again later proves that nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w, button, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents(); // a right-click's request follows its release
    }
    // Searches all descendants by object name and gives null when none matches; the bar test
    // asserts on that before it uses the result.
    kit::TClickImage* Icon(const char* name) { return form->findChild<kit::TClickImage*>(QString::fromLatin1(name)); }

    // Declared before the window: its help component still reports when the window goes.
    int terminations = 0;
    std::vector<THelpRequest> help;
    // Members are destroyed in reverse order, so the window goes first and its closing help
    // request still finds the vector alive.
    std::unique_ptr<TForm1> form;
};

// The icons stand 48 pixels apart, and each caption starts where its icon ends: 77 + 32 = 109. A
// caption is 55 wide and an icon 32, so centring needs 11.5 pixels on each side; the captions
// start 12 to the left of their icons, the last one 11 (574 - 563).
TEST_F(Commands, IconsAndCaptionsStandInTheBar)
{
    const struct {
        const char* icon;
        int left;
        const char* caption;
        int captionLeft;
        const char* text;
    } bar[] = {{"Image3", 382, "Label18", 370, "Copier"},   {"Image2", 430, "Label27", 418, "Imprimer"},
               {"Image10", 478, "Label19", 466, "Aide"},    {"Image5", 526, "Label25", 514, "A propos"},
               {"Image9", 574, "Label26", 563, "Quitter"}};
    for (const auto& b : bar) {
        ASSERT_NE(Icon(b.icon), nullptr) << b.icon;
        EXPECT_EQ(Icon(b.icon)->geometry(), QRect(b.left, 77, 32, 32)) << b.icon;
        EXPECT_EQ(Icon(b.icon)->cursor().shape(), Qt::PointingHandCursor);
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(b.caption));
        ASSERT_NE(label, nullptr) << b.caption;
        EXPECT_EQ(label->geometry(), QRect(b.captionLeft, 109, 55, 18));
        EXPECT_EQ(label->text(), QString::fromLatin1(b.text));
    }
}

TEST_F(Commands, CopyPutsTheResultsTextOnTheClipboardOnlyOnYes)
{
    {
        // The inner block ends this answerer before the second one, with the opposite reply, is
        // set up.
        guitest::TQuestionAnswerer answer({No});
        Click(Icon("Image3"));
        EXPECT_EQ(answer.Asked, QStringList{kCopy});
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // Two steps take total cholesterol from 2 to 2,02, so the copied text must hold the current
    // values; the text from start-up would fail below.
    QTest::mouseClick(form->EditCT->Buttons()->UpButton(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(form->EditCT->Buttons()->UpButton(), Qt::LeftButton, {}, QPoint(5, 5));
    {
        guitest::TQuestionAnswerer answer({Yes});
        Click(Icon("Image3"));
    }
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, form->ResultsBuffer());
    EXPECT_TRUE(copied.startsWith(QString::fromUtf8("Cholest\u00e9rol total : 2,02 g/l\r\n")));
    // Lines are separated by CR LF, but the last one has no line end after it.
    EXPECT_TRUE(copied.endsWith(QStringLiteral("Wagner : 1,35 g/l")));
    EXPECT_EQ(terminations, 0);
}

TEST_F(Commands, QuitEndsTheProgramOnlyOnYes)
{
    {
        // One answerer serves both clicks and gives its replies in order: No to the first, Yes to
        // the second. The count is read between them to show that the first ended nothing.
        guitest::TQuestionAnswerer answer({No, Yes});
        Click(Icon("Image9"));
        EXPECT_EQ(terminations, 0);
        Click(Icon("Image9"));
        EXPECT_EQ(answer.Asked, QStringList({kQuit, kQuit}));
    }
    EXPECT_EQ(terminations, 1);
}

TEST_F(Commands, PrintAsksItsQuestion)
{
    // Replying No stops at the question, so this test covers its wording and not the printing.
    guitest::TQuestionAnswerer answer({No});
    Click(Icon("Image2"));
    EXPECT_EQ(answer.Asked, QStringList{kPrint});
}

TEST_F(Commands, RightClicksAnywhereAskTheQuitQuestion)
{
    // The order matters for the focus check below: EditWAGNER is the last field in the list, and
    // the link label after it must not take the focus away.
    QWidget* places[] = {form.get(),      form->Chart1,    form->MMJPanel2,
                         Icon("Image3"),  form->EditAPOB,  form->EditAPOB->Buttons()->DownButton(),
                         form->EditWAGNER, form->AsUrlLabel2};
    for (QWidget* w : places) {
        // A new answerer for each place, so that exactly one question is expected per click rather
        // than a growing list.
        guitest::TQuestionAnswerer answer({No});
        Click(w, Qt::RightButton);
        EXPECT_EQ(answer.Asked, QStringList{kQuit}) << w->objectName().toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "a right-click on Copy is not Copy";
    EXPECT_EQ(form->EditAPOB->text(), "1") << "a right-click on an arrow never steps";
    EXPECT_EQ(form->focusWidget(), form->EditWAGNER) << "the last field right-clicked keeps the focus";
    // A field that gets the focus this way has its whole text selected.
    EXPECT_EQ(form->EditWAGNER->selectedText(), "1,34");
    EXPECT_EQ(terminations, 0);
}

TEST_F(Commands, MenuKeyAsksTheQuitQuestion)
{
    guitest::TQuestionAnswerer answer({No});
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10), form->mapToGlobal(QPoint(10, 10)));
    // The menu key acts on the focused widget, so the request goes there, or to the window when
    // nothing has the focus.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), &request);
    EXPECT_EQ(answer.Asked, QStringList{kQuit});
}

TEST_F(Commands, HelpIconOpensTheIndexAndF1TheContextInTheProgramsFolder)
{
    Click(Icon("Image10"));
    // Fatal on purpose: the lines after it index into the vector.
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].caller, nullptr);
    EXPECT_EQ(help[0].file, "qorvane.chm") << "named without a folder";
    EXPECT_EQ(help[0].command, kit::HH_DISPLAY_INDEX);
    EXPECT_EQ(help[0].data, 0u);

    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[1].command, kit::HH_HELP_CONTEXT);
    EXPECT_EQ(help[1].data, 0u);
    EXPECT_EQ(help[1].file, form->HHComp1->FullPath());
    EXPECT_TRUE(help[1].file.endsWith("/qorvane.chm"));
    // The folder is that of the executable, not the current directory, so the result doesn't
    // depend on where the tests are started.
    EXPECT_EQ(help[1].file, QCoreApplication::applicationDirPath() + "/qorvane.chm");

    // Destroys the window inside the test, since the request it makes on closing could not be
    // checked once the body has ended.
    form.reset();
    ASSERT_EQ(help.size(), 3u) << "the help windows close with the main window";
    EXPECT_EQ(help[2].caller, nullptr);
    EXPECT_EQ(help[2].command, kit::HH_CLOSE_ALL);
    EXPECT_TRUE(help[2].file.endsWith("/qorvane.chm"));
}

TEST_F(Commands, AboutOpensOverTheMainWindowWhereverItIsAndRecalculatesNothing)
{
    // A local with the window as parent: it is destroyed at the end of the body, before the
    // fixture's window, and detaches itself from its parent, so it is not deleted twice.
    TAboutForm about(form.get());
    form->AboutForm = &about;
    for (QPoint place : {QPoint(300, 200), QPoint(10, 5)}) {
        form->move(place);
        QPoint shownAt;
        // The handler must be in place before the click, because the dialog is modal and holds up
        // the click until it is hidden. It notes the position first and turns down any other
        // widget.
        guitest::ExpectModal([&](QWidget* w) {
            if (w != &about) return false;
            shownAt = w->pos();
            w->hide();
            return true;
        });
        Click(Icon("Image5"));
        // Replaces the handler, which refers to this pass's shownAt, before that variable goes out
        // of scope.
        guitest::ExpectModal({});
        // The offset centres the dialog on the 704 by 529 window: (704 - 404) / 2 = 150 and (529 -
        // 239) / 2 = 145. A window at (10, 5) thus gives (160, 150).
        EXPECT_EQ(shownAt, place + QPoint(150, 145));
        EXPECT_EQ(about.size(), QSize(404, 239));
        EXPECT_FALSE(about.isVisible());
    }
    // The one recalculation is that of start-up.
    EXPECT_EQ(form->RecalculationCount(), 1);
}

} // namespace
