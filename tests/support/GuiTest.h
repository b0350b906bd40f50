// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Helpers shared by the GUI tests.
#pragma once

#include "ComponentLookup.h"

#include "ConfirmationDialog.h"

#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class QWidget;

namespace kit {
// Readable failure messages for the confirmation's answers.
inline void PrintTo(ConfirmationDialog::Answer answer, std::ostream* os)
{
    switch (answer) {
    case ConfirmationDialog::Answer::Yes:
        *os << "Yes";
        return;
    case ConfirmationDialog::Answer::No:
        *os << "No";
        return;
    case ConfirmationDialog::Answer::Cancel:
        *os << "Cancel";
        return;
    }
}
} // namespace kit

namespace guitest {

// The next modal windows go to this handler (true: handled); others fail the test and close.
void expectModal(std::function<bool(QWidget*)> handler);

// Answers the confirmation questions that open while it lives, in order, with the given answers
// (Yes presses Oui, any other Non); a question beyond the list fails the test and is answered Non.
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(std::vector<kit::ConfirmationDialog::Answer> answers);
    ~QuestionAnswerer();
    QuestionAnswerer(const QuestionAnswerer&) = delete;
    QuestionAnswerer& operator=(const QuestionAnswerer&) = delete;

    // The questions asked so far, texts as shown.
    QStringList asked;

private:
    std::vector<kit::ConfirmationDialog::Answer> m_answers;
};

// The failure messages the program reported since the last call (instead of an error box).
QStringList takeReportedFailures();

} // namespace guitest
