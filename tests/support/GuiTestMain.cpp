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
std::function<bool(QWidget*)>& modalHandler()
{
    static std::function<bool(QWidget*)> handler;
    return handler;
}
QStringList& failures()
{
    static QStringList failures;
    return failures;
}
} // namespace

void expectModal(std::function<bool(QWidget*)> handler)
{
    modalHandler() = std::move(handler);
}

QuestionAnswerer::QuestionAnswerer(std::vector<kit::ConfirmationDialog::Answer> answers) : m_answers(std::move(answers))
{
    expectModal([this](QWidget* modal) {
        auto* question = qobject_cast<kit::ConfirmationDialog*>(modal);
        if (!question) return false;
        asked << question->question();
        const bool expected = std::size_t(asked.size()) <= m_answers.size();
        EXPECT_TRUE(expected) << "an unexpected question: " << question->question().toStdString();
        using Answer = kit::ConfirmationDialog::Answer;
        const Answer answer = expected ? m_answers[std::size_t(asked.size() - 1)] : Answer::No;
        (answer == Answer::Yes ? question->yesButton() : question->noButton())->click();
        return true;
    });
}

QuestionAnswerer::~QuestionAnswerer()
{
    expectModal({});
}

QStringList takeReportedFailures()
{
    QStringList out = failures();
    failures().clear();
    return out;
}

} // namespace guitest

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    app.setTitle(QStringLiteral("Qorvane 1.0"));
    initArtworkResources();
    // Failures are recorded, never shown in a box a test would have to answer.
    kit::setFailureReporter([](const QString& message) { guitest::failures() << message; });

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto& handler = guitest::modalHandler();
        if (handler && handler(modal)) return;
        ADD_FAILURE() << "unexpected modal window: " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        modal->close();
    });
    watchdog.start(200);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
