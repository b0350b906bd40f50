// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help viewer window: a contents tree and a keyword index beside the page pane, for one
// help file read in-process. A file that cannot be used still gets its window, which says why.
#pragma once

#include "Sitemap.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace kit {

class ChmFile;
class HelpPageBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Throws ChmError when the file's start page, contents or index cannot be read.
    HelpViewer(std::unique_ptr<ChmFile> file, QWidget* caller);
    // The window of a file that could not be used: its page area shows the failure (a French
    // message naming the file) and nothing else is loaded.
    HelpViewer(const QString& fileName, const QString& failure, QWidget* caller);
    ~HelpViewer() override;

    QString FileName() const { return m_fileName; }
    // The failure shown instead of the file; empty when the file is shown.
    QString Failure() const { return m_failure; }
    // The window that asked for this viewer; null when the application itself did.
    QWidget* Caller() const { return m_caller; }

    // The index side with the start page.
    void ShowIndex();
    // The page of a context number: the start page for 0. The file carries no context map, so
    // another number shows the start page too and says so in the status line.
    void ShowContext(quintptr context);

    void ShowPage(const QString& path);

private:
    void Build(const std::vector<SitemapEntry>& contents, const std::vector<SitemapEntry>& keywords);
    void FollowLink(const QUrl& link);
    void PageChanged();
    void AddContents(QTreeWidgetItem* parent, const std::vector<SitemapEntry>& entries);
    void AddKeywords(const std::vector<SitemapEntry>& entries, int depth);
    void FindKeyword(const QString& text);
    void ShowKeyword();
    std::vector<SitemapEntry> ReadSitemap(const QString& path) const;

    std::unique_ptr<ChmFile> m_file; // null when the file could not be used
    QString m_fileName;
    QString m_failure;
    QPointer<QWidget> m_caller;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_keyword = nullptr;
    QListWidget* m_keywords = nullptr;
    HelpPageBrowser* m_browser = nullptr;
    QWidget* m_home = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace kit
