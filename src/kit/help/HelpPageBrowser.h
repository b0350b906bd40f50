// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The page pane of the help viewer: shows the pages of one help file and reads every page, style
// sheet and picture from inside that file, never from the disk or the network. It zooms every
// text of the page alike, and marks the words a search found and the text being looked for.
#pragma once

#include "HelpSearch.h"

#include <QTextBrowser>
#include <QUrl>

#include <array>
#include <memory>

namespace kit {

class ChmFile;

class HelpPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // The scheme of the addresses of pages inside the help file.
    static constexpr QStringView kScheme = u"chm";
    // The zoom steps, in percent of the size the page asks for.
    static constexpr std::array<int, 12> kZoomSteps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

    explicit HelpPageBrowser(const ChmFile& file, QWidget* parent = nullptr);
    // A pane without a file: it loads nothing, and shows only what showMessage sets.
    explicit HelpPageBrowser(QWidget* parent = nullptr);

    // The file the pages come from; none before it is read.
    void setFile(const ChmFile* file) { m_file = file; }

    // Where a link found on the page at fromPage (a path inside the file) leads: an address of
    // kScheme, or an invalid address when the link leaves the file (another scheme, another
    // host, or ".." above the file's root).
    static QUrl resolve(const QString& fromPage, const QUrl& link);

    // A page's text from its bytes: the encoding its markup names, else UTF-8.
    static QString decodePage(const QByteArray& bytes);

    // A page of the file as the pane would show it: its markup, or the French notice shown in its
    // place when the file lacks it or it passes the page limits (PageLimits), which is then never
    // given to the toolkit. Its size is checked before it is decompressed.
    struct FilePage {
        enum State { Missing, Refused, Readable };
        State state = Missing;
        QString html;
    };
    static FilePage readPage(const ChmFile& file, const QString& path);

    // The path inside the file of a page a contents or index list names (relative to the file's
    // root); empty when it leads out of the file.
    static QString sitemapPath(const QString& local);

    // The path inside the file of the page shown, "/" before the first one.
    QString currentPage() const;

    // A page of the viewer's own (a notice), not from the file.
    void showMessage(const QString& html);

    // The page's text, one character for each position of the document: what the highlights
    // and the finding are counted in.
    QString pageText() const;

    int zoom() const { return m_zoom; }
    // Clamped to the steps' range; every text of the page and of the next pages is scaled.
    void setZoom(int percent);
    void stepZoomIn();
    void stepZoomOut();

    // Marks the words of the page that begin with one of the terms (searchTerms) and shows the
    // first; they stay marked until another page is shown.
    void markWords(const QStringList& terms);
    int markedWordCount() const { return int(m_marked.size()); }
    // Marks the occurrences of the text being looked for, the current one apart, and shows it.
    void markFound(const std::vector<TextSpan>& found, int current);

    // The page as it prints: at the size it asks for, whatever the zoom.
    std::unique_ptr<QTextDocument> printableCopy() const;

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void zoomChanged(int percent);

protected:
    // Notes the page before it loads, so that its pictures are looked for beside it: the
    // toolkit's own source() changes only after the page and its change notification.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    // Ctrl+wheel zooms the page as Ctrl++ and Ctrl+− do, not the pane's own font.
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pageLoaded();
    void applyZoom();
    void updateMarks();

    const ChmFile* m_file = nullptr;
    QString m_page = QStringLiteral("/");
    int m_zoom = 100;
    int m_wheelDelta = 0;
    std::vector<TextSpan> m_marked;
    std::vector<TextSpan> m_found;
    int m_currentFound = -1;
};

} // namespace kit
