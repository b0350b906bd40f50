// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Finding text in the page shown (Ctrl+F): a field under the page, case and accents ignored.
// Enter or F3 goes to the next occurrence, Shift+Enter or Shift+F3 to the previous one, round
// the page's end; every occurrence is marked while the field is open.
#pragma once

#include "HelpSearch.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kit {

class HelpPageBrowser;

class PageFindBar : public QWidget {
    Q_OBJECT
public:
    explicit PageFindBar(HelpPageBrowser* page, QWidget* parent = nullptr);

    // Shown with the focus in its field, the text there selected.
    void open();
    void dismiss();
    // Open the field first when it is closed or empty.
    void findNext();
    void findPrevious();

    int matchCount() const { return int(m_found.size()); }
    // The occurrence shown, from 0; -1 for none.
    int current() const { return m_current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void search();
    void step(int direction);
    void showStatus();

    HelpPageBrowser* m_page;
    QLineEdit* m_text = nullptr;
    QLabel* m_status = nullptr;
    std::vector<TextSpan> m_found;
    int m_current = -1;
};

} // namespace kit
