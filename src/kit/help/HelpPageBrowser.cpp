// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpPageBrowser.h"

#include "ChmFile.h"

#include <QImage>
#include <QStringDecoder>
#include <QStringList>
#include <QTextDocument>

namespace kit {

namespace {

QString DecodePage(const QByteArray& bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(bytes);
}

QString MissingPage(const QString& path)
{
    return QStringLiteral("<html><body><h2>Page introuvable</h2>"
                          "<p>Le fichier d'aide ne contient pas la page %1, ou elle est illisible.</p>"
                          "</body></html>")
        .arg(path.toHtmlEscaped());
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
    // Going back and forward in the history loads pages without passing through doSetSource.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { m_page = url.path(); });
}

QUrl HelpPageBrowser::Resolve(const QString& fromPage, const QUrl& link)
{
    if (!link.isValid() || !link.host().isEmpty()) return {};
    if (!link.scheme().isEmpty() && link.scheme() != Scheme) return {};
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
    out.setScheme(Scheme.toString());
    out.setPath(u'/' + kept.join(u'/'));
    if (link.hasFragment()) out.setFragment(link.fragment());
    return out;
}

QString HelpPageBrowser::CurrentPage() const
{
    return m_page;
}

void HelpPageBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    const QUrl url = Resolve(m_page, name);
    if (!url.isValid()) return;
    m_page = url.path();
    QTextBrowser::doSetSource(url, type);
}

QVariant HelpPageBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = Resolve(CurrentPage(), name);
    if (!url.isValid() || !m_file) return {};
    const std::optional<QByteArray> bytes = m_file->Read(url.path());
    if (type == QTextDocument::HtmlResource) return bytes ? DecodePage(*bytes) : MissingPage(url.path());
    if (!bytes) return {};
    if (type == QTextDocument::StyleSheetResource) return DecodePage(*bytes);
    if (type == QTextDocument::ImageResource) return QImage::fromData(*bytes);
    return *bytes;
}

} // namespace kit
