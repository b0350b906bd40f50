// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Sitemap.h"

#include <QRegularExpression>

namespace kit {

namespace {

QString decodeEntities(const QString& text)
{
    static const QRegularExpression kEntity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = kEntity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        bool ok = false;
        uint code = 0;
        if (name.startsWith(u"#x", Qt::CaseInsensitive))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt(&ok, 10);
        else if (name == u"amp")
            code = '&', ok = true;
        else if (name == u"lt")
            code = '<', ok = true;
        else if (name == u"gt")
            code = '>', ok = true;
        else if (name == u"quot")
            code = '"', ok = true;
        else if (name == u"apos")
            code = '\'', ok = true;
        else if (name == u"nbsp")
            code = 0xa0, ok = true;
        if (ok && code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff)) {
            const char32_t c = code;
            out += QString::fromUcs4(&c, 1);
        } else {
            out += m.captured(0);
        }
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QRegularExpression attributePattern(QStringView name)
{
    return QRegularExpression(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                              QRegularExpression::CaseInsensitiveOption);
}

// Made once: compiling a pattern costs far more than matching it, and a list has a pattern's
// worth of tags for each entry.
const QRegularExpression& typePattern()
{
    static const QRegularExpression kPattern = attributePattern(u"type");
    return kPattern;
}
const QRegularExpression& namePattern()
{
    static const QRegularExpression kPattern = attributePattern(u"name");
    return kPattern;
}
const QRegularExpression& valuePattern()
{
    static const QRegularExpression kPattern = attributePattern(u"value");
    return kPattern;
}

QString attribute(const QString& attributes, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch m = pattern.match(attributes);
    if (!m.hasMatch()) return {};
    for (int i = 1; i <= 3; ++i) {
        if (m.capturedStart(i) >= 0) return decodeEntities(m.captured(i));
    }
    return {};
}

} // namespace

std::vector<SitemapEntry> Sitemap::parse(const QString& html)
{
    static const QRegularExpression kTag(QStringLiteral("<\\s*(/?)\\s*([a-zA-Z]+)([^>]*)>"));

    std::vector<SitemapEntry> top;
    // The open lists, outermost first; each nested list belongs to the last entry of its parent.
    std::vector<std::vector<SitemapEntry>*> lists;
    int depth = 0; // <UL> nesting, which may exceed the lists kept
    bool inObject = false;
    SitemapEntry current;

    auto target = [&]() -> std::vector<SitemapEntry>& { return lists.empty() ? top : *lists.back(); };

    for (auto it = kTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString attributes = m.captured(3);
        if (name == u"ul") {
            if (!closing) {
                ++depth;
                if (depth == 1) {
                    lists.push_back(&top);
                } else if (depth <= kMaxDepth) {
                    std::vector<SitemapEntry>& parent = target();
                    if (parent.empty()) parent.emplace_back();
                    lists.push_back(&parent.back().children);
                }
            } else if (depth > 0) {
                if (depth <= kMaxDepth) lists.pop_back();
                --depth;
            }
        } else if (name == u"object") {
            if (!closing && attribute(attributes, typePattern()).compare(u"text/sitemap", Qt::CaseInsensitive) == 0) {
                inObject = true;
                current = {};
            } else if (closing && inObject) {
                inObject = false;
                if (!current.name.isEmpty() || !current.local.isEmpty()) target().push_back(current);
            }
        } else if (name == u"param" && inObject) {
            const QString param = attribute(attributes, namePattern());
            const QString value = attribute(attributes, valuePattern());
            // An entry may name several pages; the first one is where it leads.
            if (param.compare(u"Name", Qt::CaseInsensitive) == 0 && current.name.isEmpty()) {
                current.name = value;
            } else if (param.compare(u"Local", Qt::CaseInsensitive) == 0 && current.local.isEmpty()) {
                current.local = value;
            }
        }
    }
    return top;
}

} // namespace kit
