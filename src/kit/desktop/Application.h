// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The application object: its title, the error box for failures escaping event handlers,
// and the locale's number symbols, re-read when the desktop announces a locale change.
#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace kit {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // What the desktop shows for the program (task bar, window list) and the error box caption.
    void setTitle(const QString& title);
    QString title() const { return m_title; }

    // The error box: standard message box, the title as caption, error icon, one OK button.
    void showError(const QString& message);

    // A message gets a final "." unless it is empty or ends in a character at or below ".".
    static QString withFinalPeriod(const QString& message);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    QString m_title;
};

} // namespace kit
