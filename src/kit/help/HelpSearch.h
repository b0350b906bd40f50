// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Full-text search over the help pages, and finding text in one page. Both ignore case and
// accents, so that a reader finds "Triglycérides" by typing "trigly" on any keyboard.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace kit {

// A stretch of an original text: [start, start + length).
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSpan&) const = default;
};

// A text as it is compared: lower case, accents and other marks dropped, ligatures spelt out.
// Character i of folded comes from [start[i], end[i]) of the original text (a dropped mark
// belongs to the character before it).
struct FoldedText {
    QString folded;
    std::vector<qsizetype> start;
    std::vector<qsizetype> end;
};
FoldedText fold(QStringView text);

// The words of a query, folded: runs of letters and digits, each once.
QStringList searchTerms(QStringView query);

// The words of the text that begin with one of the terms (searchTerms), in order.
std::vector<TextSpan> wordHits(QStringView text, const QStringList& terms);

// Every place where the needle occurs in the text, without overlaps, in order.
std::vector<TextSpan> occurrences(QStringView text, QStringView needle);

struct SearchResult {
    QString path;
    QString title;
    int score = 0;
    bool operator==(const SearchResult&) const = default;
};

class SearchIndex {
public:
    void add(const QString& path, const QString& title, QStringView text);
    int pageCount() const { return int(m_pages.size()); }

    // The pages that hold, for every term of the query, a word beginning with it; best first.
    // A word of the title weighs ten words of the body, a whole word twice its beginning; pages
    // that score the same come in title order.
    std::vector<SearchResult> find(QStringView query) const;

private:
    struct Page {
        QString path;
        QString title;
        QString titleKey;
        std::map<QString, int> titleWords; // folded word: occurrences
        std::map<QString, int> bodyWords;
    };
    std::vector<Page> m_pages;
};

} // namespace kit
