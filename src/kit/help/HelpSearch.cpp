// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpSearch.h"

#include <algorithm>

namespace kit {

namespace {

// Code point at i, and how many UTF-16 units it takes.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype& length)
{
    const QChar c = text[i];
    // A pair is joined only when both halves are present. A lone half comes back as itself with
    // length 1, so a caller that steps by length moves on at every call and stays within the text.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    length = 1;
    return c.unicode();
}

// Every UTF-16 unit appended gets its own entry in start and end, so the three stay equally long
// and one index serves them all.
void append(FoldedText& out, char32_t folded, qsizetype start, qsizetype end)
{
    for (const QChar unit : QChar::fromUcs4(folded)) {
        out.folded.append(unit);
        out.start.push_back(start);
        out.end.push_back(end);
    }
}

// The range passed in is that of the original character and goes unchanged through the recursion:
// "é" at 3 decomposes into "e" and an accent, of which only "e" is kept, with the range [3, 4).
void foldCodePoint(char32_t c, qsizetype start, qsizetype end, FoldedText& out)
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
        // Both letters carry the ligature's whole range: "œ" at 5 gives "o" and "e", each with [5,
        // 6), so a match on either one covers the full character.
        for (; *spelt; ++spelt) append(out, char32_t(*spelt), start, end);
        return;
    }
    const QString decomposed = QChar::decomposition(c);
    if (!decomposed.isEmpty()) {
        for (qsizetype i = 0, length = 1; i < decomposed.size(); i += length) {
            foldCodePoint(codePointAt(decomposed, i, length), start, end, out);
        }
        return;
    }
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        // An accent typed as a separate character widens the letter before it: "e" at 0 followed
        // by its accent at 1 ends at 2 instead of 1, so a mark on the page covers both. A mark
        // with no letter before it just vanishes.
        if (!out.end.empty()) out.end.back() = std::max(out.end.back(), end);
        return;
    default:
        append(out, QChar::toCaseFolded(c), start, end);
    }
}

// Both halves of a surrogate pair get the same answer, that of the joined character, so a word
// never begins or ends in the middle of one.
bool isWordUnit(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[i - 1], c));
    }
    qsizetype length = 1;
    return QChar::isLetterOrNumber(codePointAt(text, i, length));
}

// Calls word(begin, end) for every run of letters and digits of a folded text.
template <class Word> void forEachWord(QStringView folded, Word&& word)
{
    qsizetype i = 0;
    while (i < folded.size()) {
        if (!isWordUnit(folded, i)) {
            ++i;
            continue;
        }
        // The run holds at least one unit, so end - 1 is a valid index for the callbacks.
        const qsizetype begin = i;
        while (i < folded.size() && isWordUnit(folded, i)) ++i;
        word(begin, i);
    }
}

std::map<QString, int> countWords(QStringView text)
{
    const QString folded = fold(text).folded;
    std::map<QString, int> words;
    forEachWord(folded, [&](qsizetype begin, qsizetype end) { ++words[folded.mid(begin, end - begin)]; });
    return words;
}

// The weight of the words beginning with the term: a whole word counts twice.
int weightOf(const std::map<QString, int>& words, const QString& term)
{
    int weight = 0;
    // The map is sorted, so the words sharing a prefix are neighbours starting at lower_bound, and
    // the first one that differs ends the search. With "lip" twice and "lipide" three times, the
    // term "lip" weighs 2 × 2 + 1 × 3 = 7.
    for (auto it = words.lower_bound(term); it != words.end() && it->first.startsWith(term); ++it) {
        weight += (it->first.size() == term.size() ? 2 : 1) * it->second;
    }
    return weight;
}

} // namespace

FoldedText fold(QStringView text)
{
    FoldedText out;
    out.folded.reserve(text.size());
    for (qsizetype i = 0, length = 1; i < text.size(); i += length) {
        const char32_t c = codePointAt(text, i, length);
        foldCodePoint(c, i, i + length, out);
    }
    return out;
}

QStringList searchTerms(QStringView query)
{
    const QString folded = fold(query).folded;
    QStringList terms;
    forEachWord(folded, [&](qsizetype begin, qsizetype end) {
        const QString term = folded.mid(begin, end - begin);
        // A repeated word is kept once, in its first place; otherwise typing it twice would count
        // its weight twice in SearchIndex::find.
        if (!terms.contains(term)) terms << term;
    });
    return terms;
}

std::vector<TextSpan> wordHits(QStringView text, const QStringList& terms)
{
    std::vector<TextSpan> hits;
    if (terms.isEmpty()) return hits;
    const FoldedText folded = fold(text);
    forEachWord(folded.folded, [&](qsizetype begin, qsizetype end) {
        const QStringView word = QStringView(folded.folded).mid(begin, end - begin);
        const bool hit =
            std::any_of(terms.begin(), terms.end(), [&](const QString& term) { return word.startsWith(term); });
        // The run is counted in folded units and must be turned back into original positions:
        // "œuf" at 0 folds to the four units "oeuf", but start[0] = 0 and end[3] = 3 give a length
        // of 3.
        if (hit) hits.push_back({folded.start[begin], folded.end[end - 1] - folded.start[begin]});
    });
    return hits;
}

std::vector<TextSpan> occurrences(QStringView text, QStringView needle)
{
    std::vector<TextSpan> found;
    const QString wanted = fold(needle).folded;
    // A needle of nothing but marks also folds to nothing. It has to stop here, as an empty string
    // matches everywhere and the loop below would step by zero.
    if (wanted.isEmpty()) return found;
    const FoldedText folded = fold(text);
    for (qsizetype at = folded.folded.indexOf(wanted); at >= 0;
         at = folded.folded.indexOf(wanted, at + wanted.size())) {
        const qsizetype last = at + wanted.size() - 1;
        found.push_back({folded.start[at], folded.end[last] - folded.start[at]});
    }
    return found;
}

void SearchIndex::add(const QString& path, const QString& title, QStringView text)
{
    m_pages.push_back({path, title, fold(title).folded, countWords(title), countWords(text)});
}

std::vector<SearchResult> SearchIndex::find(QStringView query) const
{
    const QStringList terms = searchTerms(query);
    // The pointers into m_pages give the sort its title keys without copying them; they hold
    // because nothing is added during the search.
    std::vector<std::pair<SearchResult, const Page*>> ranked;
    if (terms.isEmpty()) return {};
    for (const Page& page : m_pages) {
        int score = 0;
        for (const QString& term : terms) {
            // A title holding "lipides" once and a body holding it twice give the term "lipi" 10 ×
            // 1 + 2 = 12.
            const int weight = 10 * weightOf(page.titleWords, term) + weightOf(page.bodyWords, term);
            // One term without a match drops the page, so what the earlier terms added is thrown
            // away as well.
            if (weight == 0) {
                score = 0;
                break;
            }
            score += weight;
        }
        if (score > 0) ranked.push_back({{page.path, page.title, score}, &page});
    }
    // Title keys are folded, so "Élément" sorts among the words in "e". The path settles the
    // remaining ties, as std::sort does not keep equal entries in their order.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first.score != b.first.score) return a.first.score > b.first.score;
        if (a.second->titleKey != b.second->titleKey) return a.second->titleKey < b.second->titleKey;
        return a.first.path < b.first.path;
    });
    std::vector<SearchResult> results;
    results.reserve(ranked.size());
    for (auto& [result, page] : ranked) results.push_back(std::move(result));
    return results;
}

} // namespace kit
