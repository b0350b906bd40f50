// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpPageBrowser.h"

#include "ChmFile.h"
#include "PageLimits.h"

#include <QImage>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>

namespace kit {

namespace {

// A scaled text keeps the size its page asked for, so that each zoom starts from it.
constexpr int kOriginalPointSize = QTextFormat::UserProperty + 1;
constexpr int kOriginalPixelSize = QTextFormat::UserProperty + 2;

const QColor kMarkedColour(255, 236, 64);
const QColor kFoundColour(255, 214, 150);
const QColor kCurrentColour(255, 150, 50);

QString missingPage(const QString& path)
{
    return QStringLiteral("<html><body><h2>Page introuvable</h2>"
                          "<p>Le fichier d'aide ne contient pas la page %1, ou elle est illisible.</p>"
                          "</body></html>")
        .arg(path.toHtmlEscaped());
}

// In the viewer's words for a damaged file: the page is what the file holds wrongly.
QString refusedPage(const ChmFile& file, const QString& path, const QString& reason)
{
    const QString damage =
        QString::fromStdString(
            ChmError::damaged(file.fileName(),
                              QStringLiteral("la page %1 ne peut pas être affichée, %2").arg(path, reason))
                .what()) +
        u'.';
    return QStringLiteral("<html><body><h2>Page non affichée</h2><p>%1</p>"
                          "<p>Les autres pages de l'aide restent disponibles. Le calcul et les autres "
                          "commandes fonctionnent normalement&nbsp;; pour retrouver toute l'aide, "
                          "réinstallez le programme.</p></body></html>")
        .arg(damage.toHtmlEscaped());
}

// The change that gives a text its zoomed size; empty when its size is the document's own.
QTextCharFormat zoomedSize(const QTextCharFormat& format, double factor)
{
    QTextCharFormat change;
    // A text never zoomed is at its own size already: changing it to the same would lay it out again.
    const bool wasZoomed = format.hasProperty(kOriginalPointSize) || format.hasProperty(kOriginalPixelSize);
    if (factor == 1.0 && !wasZoomed) return change;
    const double points = format.hasProperty(kOriginalPointSize) ? format.doubleProperty(kOriginalPointSize)
                                                                 : format.doubleProperty(QTextFormat::FontPointSize);
    if (points > 0) {
        change.setProperty(kOriginalPointSize, points);
        change.setFontPointSize(points * factor);
    }
    const int pixels = format.hasProperty(kOriginalPixelSize) ? format.intProperty(kOriginalPixelSize)
                                                              : format.intProperty(QTextFormat::FontPixelSize);
    if (pixels > 0) {
        change.setProperty(kOriginalPixelSize, pixels);
        change.setProperty(QTextFormat::FontPixelSize, std::max(1, int(pixels * factor + 0.5)));
    }
    return change;
}

// Scales every text of the document: by the default font for text without a size of its own
// (headings are sized relative to it), and one by one for the sizes the page sets itself.
void zoomDocument(QTextDocument& document, QFont base, double factor)
{
    if (base.pointSizeF() > 0)
        base.setPointSizeF(base.pointSizeF() * factor);
    else
        base.setPixelSize(std::max(1, int(base.pixelSize() * factor + 0.5)));
    // Setting it lays the whole document out again, even when it is the same font.
    if (document.defaultFont() != base) document.setDefaultFont(base);

    // Gathered first, since changing a format may join fragments under the walk.
    struct Change {
        int start, end;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QTextCharFormat change = zoomedSize(fragment.charFormat(), factor);
            if (!change.properties().isEmpty()) {
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), std::move(change)});
            }
        }
        // An empty line's height comes from the block's own character format.
        const QTextCharFormat blockChange = zoomedSize(block.charFormat(), factor);
        if (!blockChange.properties().isEmpty()) QTextCursor(block).mergeBlockCharFormat(blockChange);
    }
    if (changes.empty()) return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Change& change : changes) {
        cursor.setPosition(change.start);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(change.format);
    }
    cursor.endEditBlock();
}

QTextEdit::ExtraSelection mark(QTextDocument* document, const TextSpan& span, const QColor& colour)
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(int(span.start));
    mark.cursor.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
    mark.format.setBackground(colour);
    mark.format.setForeground(QColor(0, 0, 0));
    return mark;
}

} // namespace

HelpPageBrowser::HelpPageBrowser(const ChmFile& file, QWidget* parent) : HelpPageBrowser(parent)
{
    m_file = &file;
}

HelpPageBrowser::HelpPageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed by the viewer, which refuses those that leave the file.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    document()->setUndoRedoEnabled(false);
    // Going back and forward in the history loads pages without passing through doSetSource.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        m_page = url.path();
        pageLoaded();
    });
}

QUrl HelpPageBrowser::resolve(const QString& fromPage, const QUrl& link)
{
    if (!link.isValid() || !link.host().isEmpty()) return {};
    if (!link.scheme().isEmpty() && link.scheme() != kScheme) return {};
    QString path = link.path(QUrl::FullyDecoded);
    path.replace(u'\\', u'/'); // pages written on Windows separate folders so
    if (path.isEmpty()) {
        path = fromPage;
    } else if (!path.startsWith(u'/')) {
        path = fromPage.left(fromPage.lastIndexOf(u'/') + 1) + path;
    }
    QStringList kept;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".") continue;
        if (segment == u"..") {
            if (kept.isEmpty()) return {};
            kept.removeLast();
            continue;
        }
        kept << segment;
    }
    QUrl out;
    out.setScheme(kScheme.toString());
    out.setPath(u'/' + kept.join(u'/'));
    if (link.hasFragment()) out.setFragment(link.fragment());
    return out;
}

QString HelpPageBrowser::decodePage(const QByteArray& bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(bytes);
}

HelpPageBrowser::FilePage HelpPageBrowser::readPage(const ChmFile& file, const QString& path)
{
    const std::optional<quint64> length = file.length(path);
    if (!length) return {FilePage::Missing, missingPage(path)};
    const QString tooLarge =
        pageSizeRefusal(qsizetype(std::min<quint64>(*length, quint64(ChmFile::kMaxObjectSize) + 1)));
    if (!tooLarge.isEmpty()) return {FilePage::Refused, refusedPage(file, path, tooLarge)};
    const std::optional<QByteArray> bytes = file.read(path);
    if (!bytes) return {FilePage::Missing, missingPage(path)};
    QString html = decodePage(*bytes);
    const QString refusal = markupRefusal(html);
    if (!refusal.isEmpty()) return {FilePage::Refused, refusedPage(file, path, refusal)};
    return {FilePage::Readable, std::move(html)};
}

QString HelpPageBrowser::sitemapPath(const QString& local)
{
    const QUrl url = resolve(QStringLiteral("/"), QUrl(local));
    return url.isValid() ? url.path() : QString();
}

QString HelpPageBrowser::currentPage() const
{
    return m_page;
}

void HelpPageBrowser::showMessage(const QString& html)
{
    setHtml(html);
    pageLoaded();
}

QString HelpPageBrowser::pageText() const
{
    const QTextDocument* page = document();
    // Positions that hold no block text (block ends, frame edges) read as line breaks.
    QString text(page->characterCount(), u'\n');
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        text.replace(block.position(), line.size(), line);
    }
    return text;
}

void HelpPageBrowser::setZoom(int percent)
{
    percent = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    if (percent == m_zoom) return;
    // The line at the top stays at the top.
    const int top = cursorForPosition(QPoint(0, 0)).position();
    m_zoom = percent;
    applyZoom();
    QTextCursor anchor(document());
    anchor.setPosition(std::min(top, document()->characterCount() - 1));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(anchor).top());
    updateMarks();
    emit zoomChanged(m_zoom);
}

void HelpPageBrowser::stepZoomIn()
{
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoom);
    if (next != kZoomSteps.end()) setZoom(*next);
}

void HelpPageBrowser::stepZoomOut()
{
    const auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoom);
    if (below != kZoomSteps.begin()) setZoom(*std::prev(below));
}

void HelpPageBrowser::applyZoom()
{
    zoomDocument(*document(), font(), m_zoom / 100.0);
}

std::unique_ptr<QTextDocument> HelpPageBrowser::printableCopy() const
{
    // Its pictures are read as the page's are, through this pane.
    std::unique_ptr<QTextDocument> copy(document()->clone(const_cast<HelpPageBrowser*>(this)));
    zoomDocument(*copy, font(), 1.0);
    return copy;
}

void HelpPageBrowser::markWords(const QStringList& terms)
{
    m_marked = wordHits(pageText(), terms);
    updateMarks();
    if (m_marked.empty()) return;
    QTextCursor first(document());
    first.setPosition(int(m_marked.front().start));
    setTextCursor(first);
    ensureCursorVisible();
}

void HelpPageBrowser::markFound(const std::vector<TextSpan>& found, int current)
{
    m_found = found;
    m_currentFound = current >= 0 && current < int(found.size()) ? current : -1;
    updateMarks();
    if (m_currentFound < 0) return;
    QTextCursor at(document());
    at.setPosition(int(found[std::size_t(m_currentFound)].start));
    setTextCursor(at);
    ensureCursorVisible();
}

void HelpPageBrowser::updateMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument* page = document();
    for (const TextSpan& span : m_marked) marks << mark(page, span, kMarkedColour);
    for (int i = 0; i < int(m_found.size()); ++i) {
        if (i != m_currentFound) marks << mark(page, m_found[std::size_t(i)], kFoundColour);
    }
    if (m_currentFound >= 0) marks << mark(page, m_found[std::size_t(m_currentFound)], kCurrentColour);
    setExtraSelections(marks);
}

void HelpPageBrowser::pageLoaded()
{
    m_marked.clear();
    m_found.clear();
    m_currentFound = -1;
    applyZoom();
    updateMarks();
}

void HelpPageBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    const QUrl url = resolve(m_page, name);
    if (!url.isValid()) return;
    m_page = url.path();
    QTextBrowser::doSetSource(url, type);
}

void HelpPageBrowser::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextBrowser::wheelEvent(event);
        return;
    }
    m_wheelDelta += event->angleDelta().y();
    for (; m_wheelDelta >= 120; m_wheelDelta -= 120) stepZoomIn();
    for (; m_wheelDelta <= -120; m_wheelDelta += 120) stepZoomOut();
    event->accept();
}

void HelpPageBrowser::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    // The toolkit gives the document the pane's font again: zoom it back.
    if (event->type() == QEvent::FontChange) applyZoom();
}

QVariant HelpPageBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = resolve(currentPage(), name);
    if (!url.isValid() || !m_file) return {};
    if (type == QTextDocument::HtmlResource) return readPage(*m_file, url.path()).html;
    // A style sheet past the page's own limit is left out, as the toolkit would parse it whole.
    const std::optional<quint64> length = m_file->length(url.path());
    if (type == QTextDocument::StyleSheetResource && length && *length > quint64(kPageLimits.bytes)) return {};
    const std::optional<QByteArray> bytes = m_file->read(url.path());
    if (!bytes) return {};
    if (type == QTextDocument::StyleSheetResource) return decodePage(*bytes);
    if (type == QTextDocument::ImageResource) return QImage::fromData(*bytes);
    return *bytes;
}

} // namespace kit
