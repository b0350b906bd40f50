// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The search tab of the help viewer: every page of the file searched for words beginning with
// what is typed, the pages listed by their titles, best first.
#pragma once

#include "HelpSearch.h"

#include <QWidget>

#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kit {

class ChmFile;

class HelpSearchPane : public QWidget {
    Q_OBJECT
public:
    explicit HelpSearchPane(QWidget* parent = nullptr);

    // The file searched, with the contents' names of its pages (for pages without a title). The
    // pages are read when the tab is first shown, or at the first search if that comes first:
    // reading them all takes longer than a keystroke should.
    void setFile(const ChmFile* file, std::map<QString, QString> pageNames);

    // The field the words are typed in; the tab's widgets are made on first asking.
    QLineEdit* field();
    // Puts the tab's widgets after previous in the window's focus chain, as they would be had they
    // been made with the window; returns the last of them, or previous when they are not made yet.
    QWidget* chainFocusAfter(QWidget* previous) const;

    // The pages of a file for searching: every HTML page it holds, with its title and its text.
    static SearchIndex indexPages(const ChmFile& file, const std::map<QString, QString>& pageNames);

signals:
    // A result chosen: the page, and the words to mark in it.
    void pageRequested(const QString& path, const QStringList& terms);
    // The tab's widgets were made.
    void built();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildIndex();
    void search();
    void openCurrent();

    const ChmFile* m_file = nullptr;
    std::map<QString, QString> m_pageNames;
    std::optional<SearchIndex> m_index;
    QLineEdit* m_text = nullptr;
    QListWidget* m_results = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_display = nullptr;
};

} // namespace kit
