// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "PageLimits.h"

#include <array>
#include <vector>

namespace kit {

namespace {

// French thousands, as the page's readers write them.
QString count(qsizetype n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u'\u202f');
    return digits;
}

QString kibibytes(qsizetype bytes)
{
    return count(bytes / 1024) + QStringLiteral("\u00a0Kio");
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The elements the toolkit never opens for children: nothing is nested under them.
bool isEmptyElement(QStringView name)
{
    static constexpr std::array<QStringView, 4> kEmpty{u"br", u"hr", u"img", u"meta"};
    for (QStringView empty : kEmpty) {
        if (name.compare(empty, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool named(QStringView name, QStringView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

class MarkupScan {
public:
    MarkupScan(QStringView html, const PageLimits& limits) : m_html(html), m_limits(limits)
    {
        m_open.reserve(std::size_t(limits.nesting) + 1);
    }

    QString run()
    {
        qsizetype at = 0;
        while (m_refusal.isEmpty()) {
            at = m_html.indexOf(u'<', at);
            if (at < 0) break;
            at = tag(at + 1);
        }
        return m_refusal;
    }

private:
    // A tag whose '<' is just before at; returns where the text goes on.
    qsizetype tag(qsizetype at)
    {
        if (m_html.mid(at).startsWith(u"!--")) {
            const qsizetype end = m_html.indexOf(u"-->", at + 3);
            return end < 0 ? m_html.size() : end + 3;
        }
        const bool closing = at < m_html.size() && m_html[at] == u'/';
        const bool declaration = at < m_html.size() && m_html[at] == u'!';
        if (closing || declaration) ++at;
        while (at < m_html.size() && isSpace(m_html[at])) ++at;
        const qsizetype nameStart = at;
        while (at < m_html.size() && !isSpace(m_html[at]) && m_html[at] != u'>' && m_html[at] != u'/' &&
               m_html[at] != u'<')
            ++at;
        const QStringView name = m_html.mid(nameStart, at - nameStart);
        // Attributes are not read: the tag ends at the next '>', or before the next '<', so that
        // no quoting, however odd, hides from this count a tag that the toolkit would see.
        while (at < m_html.size() && m_html[at] != u'>' && m_html[at] != u'<') ++at;
        if (closing)
            close(name);
        else if (!declaration)
            open(name);
        return at < m_html.size() && m_html[at] == u'>' ? at + 1 : at;
    }

    void open(QStringView name)
    {
        if (++m_elements > m_limits.elements) {
            refuse(QStringLiteral("elle compte plus de %1 éléments").arg(count(m_limits.elements)));
            return;
        }
        if (named(name, u"td") || named(name, u"th")) {
            if (++m_cells > m_limits.tableCells)
                refuse(QStringLiteral("ses tableaux comptent plus de %1 cases").arg(count(m_limits.tableCells)));
        } else if (named(name, u"li")) {
            if (++m_listItems > m_limits.listItems)
                refuse(QStringLiteral("ses listes comptent plus de %1 entrées").arg(count(m_limits.listItems)));
        }
        if (isEmptyElement(name)) return;
        m_open.push_back(name);
        if (int(m_open.size()) > m_limits.nesting) {
            refuse(QStringLiteral("ses éléments s'imbriquent sur plus de %1 niveaux").arg(m_limits.nesting));
        } else if (named(name, u"table") && ++m_tables > m_limits.tableNesting) {
            refuse(QStringLiteral("ses tableaux s'imbriquent sur plus de %1 niveaux").arg(m_limits.tableNesting));
        }
    }

    // Closes the innermost element of that name and all those opened inside it; a name that is
    // not open closes nothing.
    void close(QStringView name)
    {
        for (std::size_t i = m_open.size(); i-- > 0;) {
            if (!named(m_open[i], name)) continue;
            for (std::size_t j = i; j < m_open.size(); ++j) m_tables -= named(m_open[j], u"table");
            m_open.resize(i);
            return;
        }
    }

    void refuse(const QString& reason)
    {
        if (m_refusal.isEmpty()) m_refusal = reason;
    }

    QStringView m_html;
    const PageLimits& m_limits;
    std::vector<QStringView> m_open; // never more than the nesting limit and one
    int m_tables = 0;                // tables among the open elements
    int m_elements = 0;
    int m_cells = 0;
    int m_listItems = 0;
    QString m_refusal;
};

} // namespace

QString pageSizeRefusal(qsizetype bytes, const PageLimits& limits)
{
    if (bytes <= limits.bytes) return {};
    return QStringLiteral("elle dépasse %1").arg(kibibytes(limits.bytes));
}

QString markupRefusal(QStringView html, const PageLimits& limits)
{
    return MarkupScan(html, limits).run();
}

} // namespace kit
