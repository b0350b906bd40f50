// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The yes/no confirmation dialog: built for one question, shown modally over the main window and
// destroyed before the question returns. Its layout follows the message font's average character
// size, and Ctrl+C copies its content as plain text.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QPushButton;

namespace kit {

// The outside world the dialog touches, replaceable so a test counts calls instead.
struct ConfirmationServices {
    // The default alert sound.
    std::function<void()> beep;
    // Puts plain text on the clipboard; false when the clipboard cannot be taken.
    std::function<bool(const QString& text)> setClipboardText;

    static ConfirmationServices system();
};

// Where everything of the dialog stands, in client pixels.
struct ConfirmationLayout {
    QSize client;
    QRect icon;
    QRect text;
    std::array<QRect, 2> buttons;
};

// The question broken into lines and the size it takes.
struct ConfirmationText {
    QStringList lines;
    QSize size;
};

class ConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    // The answer: the Oui button, the Non button (also Esc), any other way of closing.
    enum class Answer { Yes, No, Cancel };

    static constexpr int kIconSize = 32;

    // Builds the dialog for the question, shows it modally over the owner, destroys it and
    // returns the answer.
    static Answer ask(QWidget* owner, const QString& text,
                      const ConfirmationServices& services = ConfirmationServices::system());

    ConfirmationDialog(QWidget* owner, const QString& text, const ConfirmationServices& services);

    // The stand-in for the system's message font.
    static QFont messageFont();

    // Average character width X and height Y of the font: the 52 letters A-Z and a-z in a row,
    // its width divided by 52 (truncated) and its height.
    static QSize averageCharSize(const QFont& font);

    // The question broken at word boundaries within maxWidth, tabs expanded; the text's own
    // final blanks count in its width.
    static ConfirmationText measureText(const QFont& font, const QString& text, int maxWidth);

    // The layout rule of the dialog from the font's X and Y, the measured question and the
    // widest button caption.
    static ConfirmationLayout computeLayout(QSize averageChar, QSize textSize, int widestCaption);

    // The dialog's content as Ctrl+C puts it on the clipboard.
    static QString contentText(const QString& title, const QString& text, const QStringList& captions);

    // The question-mark icon shown at the top left.
    static QImage questionIcon();

    const ConfirmationLayout& currentLayout() const { return m_layout; }
    const QString& question() const { return m_text; }
    QPushButton* yesButton() const { return m_buttons[0]; }
    QPushButton* noButton() const { return m_buttons[1]; }

    // Any way of closing other than the two buttons answers Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void copyContent();
    // Centres the dialog over its owner by its outer size, once the window manager's frame is
    // known.
    void centreByFrame();
    // Records the answer and ends the dialog's loop (Oui accepts the dialog, the rest rejects it).
    void finish(Answer answer);

    QString m_text;
    ConfirmationServices m_services;
    ConfirmationText m_lines;
    ConfirmationLayout m_layout;
    QImage m_icon;
    std::array<QPushButton*, 2> m_buttons{};
    QRect m_ownerFrame;
    Answer m_answer = Answer::Cancel;
};

} // namespace kit
