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
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

using kit::ConfirmationDialog;
constexpr int Yes = ConfirmationDialog::mrYes;
constexpr int No = ConfirmationDialog::mrNo;

const QString kCopy = QString::fromUtf8("Copier les r\u00e9sultats vers le presse papiers ?         ");
const QString kPrint = QString::fromUtf8("Imprimer les diff\u00e9rents r\u00e9sultats affich\u00e9s ?         ");
const QString kQuit = QStringLiteral("Voulez-vous vraiment quitter le programme ?           ");

struct HelpRequest {
    QWidget* caller;
    QString file;
    int command;
    quintptr data;
};

class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        form = std::make_unique<MainWindow>();
        form->services().terminate = [this] { ++terminations; };
        auto record = [this](QWidget* caller, const QString& file, int command, quintptr data) -> QWidget* {
            help.push_back({caller, file, command, data});
            return nullptr;
        };
        form->services().htmlHelp = record;
        guitest::Child<kit::HelpFile>(*form, "HHComp1")->HtmlHelp = record;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w, button, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents(); // a right-click's request follows its release
    }
    kit::ClickableImage* Icon(const char* name)
    {
        return form->findChild<kit::ClickableImage*>(QString::fromLatin1(name));
    }

    // Declared before the window: its help component still reports when the window goes.
    int terminations = 0;
    std::vector<HelpRequest> help;
    std::unique_ptr<MainWindow> form;
};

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
        guitest::QuestionAnswerer answer({No});
        Click(Icon("Image3"));
        EXPECT_EQ(answer.Asked, QStringList{kCopy});
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    QTest::mouseClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->Buttons()->UpButton(), Qt::LeftButton, {},
                      QPoint(5, 5));
    QTest::mouseClick(guitest::Child<kit::FlatSpinEdit>(*form, "EditCT")->Buttons()->UpButton(), Qt::LeftButton, {},
                      QPoint(5, 5));
    {
        guitest::QuestionAnswerer answer({Yes});
        Click(Icon("Image3"));
    }
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, form->ResultsBuffer());
    EXPECT_TRUE(copied.startsWith(QString::fromUtf8("Cholest\u00e9rol total : 2,02 g/l\r\n")));
    EXPECT_TRUE(copied.endsWith(QStringLiteral("Wagner : 1,35 g/l")));
    EXPECT_EQ(terminations, 0);
}

TEST_F(Commands, QuitEndsTheProgramOnlyOnYes)
{
    {
        guitest::QuestionAnswerer answer({No, Yes});
        Click(Icon("Image9"));
        EXPECT_EQ(terminations, 0);
        Click(Icon("Image9"));
        EXPECT_EQ(answer.Asked, QStringList({kQuit, kQuit}));
    }
    EXPECT_EQ(terminations, 1);
}

TEST_F(Commands, PrintAsksItsQuestion)
{
    guitest::QuestionAnswerer answer({No});
    Click(Icon("Image2"));
    EXPECT_EQ(answer.Asked, QStringList{kPrint});
}

TEST_F(Commands, RightClicksAnywhereAskTheQuitQuestion)
{
    QWidget* places[] = {form.get(),
                         guitest::Child<kit::BarChart>(*form, "Chart1"),
                         guitest::Child<kit::RoundedCard>(*form, "MMJPanel2"),
                         Icon("Image3"),
                         guitest::Child<kit::FlatSpinEdit>(*form, "EditAPOB"),
                         guitest::Child<kit::FlatSpinEdit>(*form, "EditAPOB")->Buttons()->DownButton(),
                         guitest::Child<kit::FlatEdit>(*form, "EditWAGNER"),
                         guitest::Child<kit::LinkLabel>(*form, "AsUrlLabel2")};
    for (QWidget* w : places) {
        guitest::QuestionAnswerer answer({No});
        Click(w, Qt::RightButton);
        EXPECT_EQ(answer.Asked, QStringList{kQuit}) << w->objectName().toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "a right-click on Copy is not Copy";
    EXPECT_EQ(guitest::Child<kit::FlatSpinEdit>(*form, "EditAPOB")->text(), "1")
        << "a right-click on an arrow never steps";
    EXPECT_EQ(form->focusWidget(), guitest::Child<kit::FlatEdit>(*form, "EditWAGNER"))
        << "the last field right-clicked keeps the focus";
    EXPECT_EQ(guitest::Child<kit::FlatEdit>(*form, "EditWAGNER")->selectedText(), "1,34");
    EXPECT_EQ(terminations, 0);
}

TEST_F(Commands, MenuKeyAsksTheQuitQuestion)
{
    guitest::QuestionAnswerer answer({No});
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10), form->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), &request);
    EXPECT_EQ(answer.Asked, QStringList{kQuit});
}

TEST_F(Commands, HelpIconOpensTheIndexAndF1TheContextInTheProgramsFolder)
{
    Click(Icon("Image10"));
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].caller, nullptr);
    EXPECT_EQ(help[0].file, "qorvane.chm") << "named without a folder";
    EXPECT_EQ(help[0].command, kit::HH_DISPLAY_INDEX);
    EXPECT_EQ(help[0].data, 0u);

    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[1].command, kit::HH_HELP_CONTEXT);
    EXPECT_EQ(help[1].data, 0u);
    EXPECT_EQ(help[1].file, guitest::Child<kit::HelpFile>(*form, "HHComp1")->FullPath());
    EXPECT_TRUE(help[1].file.endsWith("/qorvane.chm"));
    EXPECT_EQ(help[1].file, QCoreApplication::applicationDirPath() + "/qorvane.chm");

    form.reset();
    ASSERT_EQ(help.size(), 3u) << "the help windows close with the main window";
    EXPECT_EQ(help[2].caller, nullptr);
    EXPECT_EQ(help[2].command, kit::HH_CLOSE_ALL);
    EXPECT_TRUE(help[2].file.endsWith("/qorvane.chm"));
}

TEST_F(Commands, AboutOpensOverTheMainWindowWhereverItIsAndRecalculatesNothing)
{
    AboutWindow about(form.get());
    form->services().aboutWindow = &about;
    for (QPoint place : {QPoint(300, 200), QPoint(10, 5)}) {
        form->move(place);
        QPoint shownAt;
        guitest::ExpectModal([&](QWidget* w) {
            if (w != &about) return false;
            shownAt = w->pos();
            w->hide();
            return true;
        });
        Click(Icon("Image5"));
        guitest::ExpectModal({});
        EXPECT_EQ(shownAt, place + QPoint(150, 145));
        EXPECT_EQ(about.size(), QSize(404, 239));
        EXPECT_FALSE(about.isVisible());
    }
    EXPECT_EQ(form->RecalculationCount(), 1);
}

} // namespace
