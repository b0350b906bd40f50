// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Entry of the GUI test programs: the offscreen platform unless told otherwise, the program's
// application object with its fonts, and a watchdog that fails a test instead of hanging on a
// modal window nobody expected.
#include "GuiTest.h"

#include "ArtworkResources.h"

#include "Application.h"
#include "ConfirmationDialog.h"
#include "EventGuard.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace guitest {

namespace {
std::function<bool(QWidget*)>& ModalHandler()
{
    static std::function<bool(QWidget*)> handler;
    return handler;
}
QStringList& Failures()
{
    static QStringList failures;
    return failures;
}
} // namespace

void ExpectModal(std::function<bool(QWidget*)> handler)
{
    ModalHandler() = std::move(handler);
}

QuestionAnswerer::QuestionAnswerer(std::vector<int> answers) : m_answers(std::move(answers))
{
    ExpectModal([this](QWidget* modal) {
        auto* question = qobject_cast<kit::ConfirmationDialog*>(modal);
        if (!question) return false;
        Asked << question->Question();
        const bool expected = std::size_t(Asked.size()) <= m_answers.size();
        EXPECT_TRUE(expected) << "an unexpected question: " << question->Question().toStdString();
        const int answer = expected ? m_answers[std::size_t(Asked.size() - 1)] : kit::ConfirmationDialog::mrNo;
        (answer == kit::ConfirmationDialog::mrYes ? question->YesButton() : question->NoButton())->click();
        return true;
    });
}

QuestionAnswerer::~QuestionAnswerer()
{
    ExpectModal({});
}

QStringList TakeReportedFailures()
{
    QStringList out = Failures();
    Failures().clear();
    return out;
}

} // namespace guitest

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    app.SetTitle(QStringLiteral("Qorvane 1.0"));
    InitArtworkResources();
    // Failures are recorded, never shown in a box a test would have to answer.
    kit::SetFailureReporter([](const QString& message) { guitest::Failures() << message; });

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto& handler = guitest::ModalHandler();
        if (handler && handler(modal)) return;
        ADD_FAILURE() << "unexpected modal window: " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        modal->close();
    });
    watchdog.start(200);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
