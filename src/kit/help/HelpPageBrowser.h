// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The page pane of the help viewer: shows the pages of one help file and reads every page, style
// sheet and picture from inside that file, never from the disk or the network.
#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace kit {

class ChmFile;

class HelpPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // The scheme of the addresses of pages inside the help file.
    static constexpr QStringView Scheme = u"chm";

    explicit HelpPageBrowser(const ChmFile& file, QWidget* parent = nullptr);
    // A pane without a file: it loads nothing, and shows only what is set with setHtml.
    explicit HelpPageBrowser(QWidget* parent = nullptr);

    // Where a link found on the page at fromPage (a path inside the file) leads: an address of
    // the Scheme, or an invalid address when the link leaves the file (another scheme, another
    // host, or ".." above the file's root).
    static QUrl Resolve(const QString& fromPage, const QUrl& link);

    // The path inside the file of the page shown, "/" before the first one.
    QString CurrentPage() const;

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    // Notes the page before it loads, so that its pictures are looked for beside it: the
    // toolkit's own source() changes only after the page and its change notification.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    const ChmFile* m_file = nullptr;
    QString m_page = QStringLiteral("/");
};

} // namespace kit
