// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The built help file against itself: contents and index lead to pages it holds, titled as the
// contents name them, every link and picture on a page is inside the file, and the formulas'
// overview shows each formula as its own page does, and as the program computes it; every page a
// reader can reach is in the contents and the index.
#include "GuiTest.h"

#include "ChmFile.h"
#include "HelpPageBrowser.h"
#include "Sitemap.h"

#include "Estimators.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>
#include <string_view>

namespace {

QString text(const kit::ChmFile& file, const QString& path)
{
    const std::optional<QByteArray> bytes = file.read(path);
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

// Page path inside the file, with its contents name, for every entry that names a page.
void pages(const std::vector<kit::SitemapEntry>& entries, std::map<QString, QString>& out)
{
    for (const kit::SitemapEntry& entry : entries) {
        if (!entry.local.isEmpty()) out.emplace(u'/' + entry.local, entry.name);
        pages(entry.children, out);
    }
}

QString first(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Reads a formula as the help writes it (decimal commas, "·" or "×", "−", "/", parentheses, the
// five value names) and evaluates it for the given values; NaN when it cannot be read.
class Expression {
public:
    Expression(const QString& text, const std::map<QString, double>& values) : m_text(text), m_values(values) {}

    double value()
    {
        const double value = sum();
        return skip(), m_at == m_text.size() ? value : std::nan("");
    }

private:
    void skip()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace()) ++m_at;
    }
    bool take(QChar c)
    {
        skip();
        if (m_at < m_text.size() && m_text[m_at] == c) return ++m_at, true;
        return false;
    }
    double sum()
    {
        double value = product();
        for (;;) {
            if (take(u'+'))
                value += product();
            else if (take(u'−'))
                value -= product();
            else
                return value;
        }
    }
    double product()
    {
        double value = factor();
        for (;;) {
            if (take(u'·') || take(u'×'))
                value *= factor();
            else if (take(u'/'))
                value /= factor();
            else
                return value;
        }
    }
    double factor()
    {
        if (take(u'(')) {
            const double value = sum();
            return take(u')') ? value : std::nan("");
        }
        skip();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u',')) ++m_at;
        const QString word = m_text.mid(start, m_at - start);
        if (const auto it = m_values.find(word); it != m_values.end()) return it->second;
        bool ok = false;
        const double number = QString(word).replace(u',', u'.').toDouble(&ok);
        return ok ? number : std::nan("");
    }

    QString m_text;
    std::map<QString, double> m_values;
    qsizetype m_at = 0;
};

} // namespace

TEST(HelpContent, SitemapsLinksAndTitlesAgree)
{
    const kit::ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    std::map<QString, QString> contents;
    std::map<QString, QString> keywords;
    pages(kit::Sitemap::parse(text(file, file.contentsFile())), contents);
    pages(kit::Sitemap::parse(text(file, file.indexFile())), keywords);
    ASSERT_FALSE(contents.empty());
    ASSERT_FALSE(keywords.empty());
    EXPECT_TRUE(contents.count(file.defaultTopic())) << "the start page is in the contents";

    for (const auto& [page, name] : keywords) {
        EXPECT_TRUE(contents.count(page)) << page.toStdString() << ": an index entry outside the contents";
    }
    const QRegularExpression reference(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    for (const auto& [page, name] : contents) {
        const QString html = text(file, page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        EXPECT_EQ(first(html, QStringLiteral("<title>([^<]*)</title>")), name) << page.toStdString();
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            const QUrl target = kit::HelpPageBrowser::resolve(page, QUrl(match.captured(1)));
            ASSERT_TRUE(target.isValid()) << page.toStdString() << " -> " << match.captured(1).toStdString();
            EXPECT_TRUE(file.contains(target.path()))
                << page.toStdString() << " -> " << match.captured(1).toStdString();
        }
    }
}

TEST(HelpContent, OverviewShowsEachFormulaAsItsPage)
{
    const kit::ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    const QString overview = text(file, QStringLiteral("/pages/formules.htm"));
    QSet<QString> seen;
    const QRegularExpression row(
        QStringLiteral(R"re(<td><a href="(\w+\.htm)">[^<]*</a></td><td class="formule">([^<]*)</td>)re"));
    for (const QRegularExpressionMatch& match : row.globalMatch(overview)) {
        const QString page = QStringLiteral("/pages/") + match.captured(1);
        const QString own = first(text(file, page), QStringLiteral(R"re(<p class="expression">LDL = ([^<]*)</p>)re"));
        EXPECT_EQ(own, match.captured(2)) << page.toStdString();
        seen.insert(match.captured(1));
    }
    EXPECT_EQ(seen, (QSet<QString>{"amoris.htm", "friedewald.htm", "hattori.htm", "planella.htm", "wagner.htm"}));
}

TEST(HelpContent, FormulasShownAreTheOnesComputed)
{
    const kit::ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    struct Formula {
        const char* page;
        double lipid::LdlEstimates::*estimate;
    };
    const std::vector<Formula> formulas{
        {"amoris", &lipid::LdlEstimates::amoris},   {"friedewald", &lipid::LdlEstimates::friedewald},
        {"hattori", &lipid::LdlEstimates::hattori}, {"planella", &lipid::LdlEstimates::planella},
        {"wagner", &lipid::LdlEstimates::wagner},
    };
    // The start values, and values apart enough that no coefficient can hide behind another.
    const std::vector<lipid::LipidInput> panels{
        {2, 0.5, 1, 1.4, 1}, {3.1, 0.7, 2.3, 1.9, 0.6}, {0.09, 9.99, 9.99, 0.09, 5}};
    for (const Formula& formula : formulas) {
        const QString html = text(file, QStringLiteral("/pages/%1.htm").arg(QLatin1String(formula.page)));
        // The page's first expression is the program's; the second, the same one simplified.
        const QRegularExpression expression(QStringLiteral(R"re(<p class="expression">LDL (?:=|≈) ([^<]*)</p>)re"));
        QStringList shown;
        for (const QRegularExpressionMatch& match : expression.globalMatch(html)) shown << match.captured(1);
        ASSERT_EQ(shown.size(), formula.page == std::string_view("friedewald") ? 1 : 2) << formula.page;
        for (const lipid::LipidInput& in : panels) {
            const std::map<QString, double> values{
                {"CT", in.ct}, {"HDL", in.hdl}, {"TG", in.tg}, {"APOA1", in.apoA1}, {"APOB", in.apoB}};
            const double computed = lipid::computeEstimates(in).*formula.estimate;
            EXPECT_NEAR(Expression(shown[0], values).value(), computed, 1e-12) << formula.page;
            // The simplified form of Planella has rounded coefficients.
            if (shown.size() > 1) {
                EXPECT_NEAR(Expression(shown[1], values).value(), computed, 1e-3) << formula.page;
            }
        }
    }
}

TEST(HelpContent, EveryPageReachedIsInTheContentsAndTheIndex)
{
    const kit::ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    std::map<QString, QString> contents;
    std::map<QString, QString> keywords;
    pages(kit::Sitemap::parse(text(file, file.contentsFile())), contents);
    pages(kit::Sitemap::parse(text(file, file.indexFile())), keywords);
    QSet<QString> indexed;
    for (const auto& [page, name] : keywords) indexed.insert(page);

    // Every page the start page leads to, link after link, as a reader would find them.
    const QRegularExpression link(QStringLiteral(R"re(href="([^"#]+\.htm)(?:#[^"]*)?")re"));
    QSet<QString> reached{file.defaultTopic()};
    QStringList pending{file.defaultTopic()};
    while (!pending.isEmpty()) {
        const QString page = pending.takeFirst();
        for (const QRegularExpressionMatch& match : link.globalMatch(text(file, page))) {
            const QString target = kit::HelpPageBrowser::resolve(page, QUrl(match.captured(1))).path();
            if (!reached.contains(target)) reached.insert(target), pending << target;
        }
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("/pages/recommandations.htm")));
    for (const auto& [page, name] : contents) reached.insert(page);
    for (const QString& page : reached) {
        EXPECT_TRUE(contents.count(page)) << page.toStdString() << ": linked, but not in the contents";
        EXPECT_TRUE(indexed.contains(page)) << page.toStdString() << ": no index keyword leads to it";
    }
}

TEST(HelpContent, CohortChecksAreTheProgramsCalculation)
{
    // Amoris and Wagner are cited from a comparison study; each page recomputes that study's
    // published cohort mean, in mg/dl, from the cohort's mean values.
    const kit::ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    struct Check {
        const char* page;
        double lipid::LdlEstimates::*estimate;
    };
    const lipid::LipidInput cohort{2.29, 0.52, 1.62, 1.38, 1.04}; // g/l
    const std::vector<Check> checks{{"amoris", &lipid::LdlEstimates::amoris}, {"wagner", &lipid::LdlEstimates::wagner}};
    const QRegularExpression worked(QStringLiteral(R"re(&nbsp;: ([0-9, ×+−]+) = ([0-9]+,[0-9])&nbsp;mg/dl\.</p>)re"));
    for (const Check& check : checks) {
        const QString html = text(file, QStringLiteral("/pages/%1.htm").arg(QLatin1String(check.page)));
        const QRegularExpressionMatch match = worked.match(html);
        ASSERT_TRUE(match.hasMatch()) << check.page;
        const double computed = 100 * (lipid::computeEstimates(cohort).*check.estimate);
        EXPECT_NEAR(Expression(match.captured(1), {}).value(), computed, 1e-9) << check.page;
        EXPECT_EQ(match.captured(2), QString::number(computed, 'f', 1).replace(u'.', u',')) << check.page;
    }
}
