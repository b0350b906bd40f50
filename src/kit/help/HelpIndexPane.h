// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The index tab of the help viewer: the file's keywords, the first one that begins with what is
// typed chosen as the reader types.
#pragma once

#include "Sitemap.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kit {

class HelpIndexPane : public QWidget {
    Q_OBJECT
public:
    explicit HelpIndexPane(QWidget* parent = nullptr);

    // The keywords, nested ones indented under theirs.
    void setKeywords(const std::vector<SitemapEntry>& keywords);
    // The same, read only when the tab is first shown or typed in: most readers never open it,
    // and sorting every keyword would slow the viewer's opening.
    void setKeywords(std::function<std::vector<SitemapEntry>()> read);

    // The field the keyword is typed in; the tab's widgets are made on first asking.
    QLineEdit* field();
    // Puts the tab's widgets after previous in the window's focus chain, as they would be had they
    // been made with the window; returns the last of them, or previous when they are not made yet.
    QWidget* chainFocusAfter(QWidget* previous) const;

signals:
    // A keyword chosen: its page, a path inside the file (empty when it names none).
    void pageRequested(const QString& path);
    // The tab's widgets were made.
    void built();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void listKeywords();
    void addKeywords(const std::vector<SitemapEntry>& entries, int depth);
    void findKeyword(const QString& text);
    void showKeyword();

    QLineEdit* m_keyword = nullptr;
    QListWidget* m_keywords = nullptr;
    QPushButton* m_display = nullptr;
    std::function<std::vector<SitemapEntry>()> m_readKeywords; // until they are listed
};

} // namespace kit
