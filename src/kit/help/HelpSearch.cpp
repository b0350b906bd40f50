// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpSearch.h"

#include <algorithm>

namespace kit {

namespace {

// Code point at i, and how many UTF-16 units it takes.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype& length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    length = 1;
    return c.unicode();
}

void Append(FoldedText& out, char32_t folded, qsizetype start, qsizetype end)
{
    for (const QChar unit : QChar::fromUcs4(folded)) {
        out.Folded.append(unit);
        out.Start.push_back(start);
        out.End.push_back(end);
    }
}

void FoldCodePoint(char32_t c, qsizetype start, qsizetype end, FoldedText& out)
{
    // Ligatures that Unicode does not decompose, but a French reader types as two letters.
    const char* spelt = nullptr;
    switch (c) {
    case U'œ':
    case U'Œ':
        spelt = "oe";
        break;
    case U'æ':
    case U'Æ':
        spelt = "ae";
        break;
    case U'ß':
    case U'ẞ':
        spelt = "ss";
        break;
    default:
        break;
    }
    if (spelt) {
        for (; *spelt; ++spelt) Append(out, char32_t(*spelt), start, end);
        return;
    }
    const QString decomposed = QChar::decomposition(c);
    if (!decomposed.isEmpty()) {
        for (qsizetype i = 0, length = 1; i < decomposed.size(); i += length) {
            FoldCodePoint(CodePointAt(decomposed, i, length), start, end, out);
        }
        return;
    }
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        if (!out.End.empty()) out.End.back() = std::max(out.End.back(), end);
        return;
    default:
        Append(out, QChar::toCaseFolded(c), start, end);
    }
}

bool IsWordUnit(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[i - 1], c));
    }
    qsizetype length = 1;
    return QChar::isLetterOrNumber(CodePointAt(text, i, length));
}

// Calls word(begin, end) for every run of letters and digits of a folded text.
template <class Word> void ForEachWord(QStringView folded, Word&& word)
{
    qsizetype i = 0;
    while (i < folded.size()) {
        if (!IsWordUnit(folded, i)) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < folded.size() && IsWordUnit(folded, i)) ++i;
        word(begin, i);
    }
}

std::map<QString, int> CountWords(QStringView text)
{
    const QString folded = Fold(text).Folded;
    std::map<QString, int> words;
    ForEachWord(folded, [&](qsizetype begin, qsizetype end) { ++words[folded.mid(begin, end - begin)]; });
    return words;
}

// The weight of the words beginning with the term: a whole word counts twice.
int Weight(const std::map<QString, int>& words, const QString& term)
{
    int weight = 0;
    for (auto it = words.lower_bound(term); it != words.end() && it->first.startsWith(term); ++it) {
        weight += (it->first.size() == term.size() ? 2 : 1) * it->second;
    }
    return weight;
}

} // namespace

FoldedText Fold(QStringView text)
{
    FoldedText out;
    out.Folded.reserve(text.size());
    for (qsizetype i = 0, length = 1; i < text.size(); i += length) {
        const char32_t c = CodePointAt(text, i, length);
        FoldCodePoint(c, i, i + length, out);
    }
    return out;
}

QStringList SearchTerms(QStringView query)
{
    const QString folded = Fold(query).Folded;
    QStringList terms;
    ForEachWord(folded, [&](qsizetype begin, qsizetype end) {
        const QString term = folded.mid(begin, end - begin);
        if (!terms.contains(term)) terms << term;
    });
    return terms;
}

std::vector<TextSpan> WordHits(QStringView text, const QStringList& terms)
{
    std::vector<TextSpan> hits;
    if (terms.isEmpty()) return hits;
    const FoldedText folded = Fold(text);
    ForEachWord(folded.Folded, [&](qsizetype begin, qsizetype end) {
        const QStringView word = QStringView(folded.Folded).mid(begin, end - begin);
        const bool hit =
            std::any_of(terms.begin(), terms.end(), [&](const QString& term) { return word.startsWith(term); });
        if (hit) hits.push_back({folded.Start[begin], folded.End[end - 1] - folded.Start[begin]});
    });
    return hits;
}

std::vector<TextSpan> Occurrences(QStringView text, QStringView needle)
{
    std::vector<TextSpan> found;
    const QString wanted = Fold(needle).Folded;
    if (wanted.isEmpty()) return found;
    const FoldedText folded = Fold(text);
    for (qsizetype at = folded.Folded.indexOf(wanted); at >= 0;
         at = folded.Folded.indexOf(wanted, at + wanted.size())) {
        const qsizetype last = at + wanted.size() - 1;
        found.push_back({folded.Start[at], folded.End[last] - folded.Start[at]});
    }
    return found;
}

void SearchIndex::Add(const QString& path, const QString& title, QStringView text)
{
    m_pages.push_back({path, title, Fold(title).Folded, CountWords(title), CountWords(text)});
}

std::vector<SearchResult> SearchIndex::Find(QStringView query) const
{
    const QStringList terms = SearchTerms(query);
    std::vector<std::pair<SearchResult, const Page*>> ranked;
    if (terms.isEmpty()) return {};
    for (const Page& page : m_pages) {
        int score = 0;
        for (const QString& term : terms) {
            const int weight = 10 * Weight(page.TitleWords, term) + Weight(page.BodyWords, term);
            if (weight == 0) {
                score = 0;
                break;
            }
            score += weight;
        }
        if (score > 0) ranked.push_back({{page.Path, page.Title, score}, &page});
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first.Score != b.first.Score) return a.first.Score > b.first.Score;
        if (a.second->TitleKey != b.second->TitleKey) return a.second->TitleKey < b.second->TitleKey;
        return a.first.Path < b.first.Path;
    });
    std::vector<SearchResult> results;
    results.reserve(ranked.size());
    for (auto& [result, page] : ranked) results.push_back(std::move(result));
    return results;
}

} // namespace kit
