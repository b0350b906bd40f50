// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Searching the help without minding case or accents: the folding, the words a query finds, the
// occurrences of a text, and the ranking of pages.
#include "GuiTest.h"

#include "HelpSearch.h"

#include <gtest/gtest.h>

using kit::TextSpan;

namespace {

// The stretches of the text the spans cover, for readable comparisons.
QStringList covered(const QString& text, const std::vector<TextSpan>& spans)
{
    QStringList out;
    for (const TextSpan& span : spans) out << text.mid(span.start, span.length);
    return out;
}

} // namespace

// The folded text comes with two parallel arrays: for each folded character, where its stretch of
// the original text starts and ends. They let a match in the folded text be marked in the page as
// written.
TEST(HelpSearch, FoldingIgnoresCaseAccentsAndLigatures)
{
    struct Case {
        const char* name;
        QString text;
        QString folded;
    };
    const std::vector<Case> cases{
        {"accents and capitals", u"Triglycérides À Jeun, Œuvre"_qs, u"triglycerides a jeun, oeuvre"_qs},
        {"cedilla and diaeresis", u"Reçu naïf NOËL"_qs, u"recu naif noel"_qs},
        {"ligatures", u"cœur Æther straße ﬁn"_qs, u"coeur aether strasse fin"_qs},
        {"combining marks", u"e\u0301te\u0301"_qs, u"ete"_qs},
        {"no-break space", u"10\u00a0%"_qs, u"10 %"_qs},
        {"outside the basic plane", u"\U0001D400b"_qs, u"ab"_qs},
    };
    for (const Case& c : cases) {
        const kit::FoldedText folded = kit::fold(c.text);
        EXPECT_EQ(folded.folded, c.folded) << c.name;
        // Asserted rather than expected, because the loop below indexes both arrays by one size.
        ASSERT_EQ(folded.start.size(), std::size_t(folded.folded.size())) << c.name;
        ASSERT_EQ(folded.end.size(), std::size_t(folded.folded.size())) << c.name;
        for (std::size_t i = 0; i < folded.start.size(); ++i) {
            // Each folded character covers at least one unit of the original, even where several
            // come from a single letter, as "oe" from "œ".
            EXPECT_LT(folded.start[i], folded.end[i]) << c.name << " " << i;
            // The end is exclusive, so it may equal the length of the text.
            EXPECT_LE(folded.end[i], c.text.size()) << c.name << " " << i;
        }
    }
    // A dropped mark belongs to its letter: the letter's stretch covers it.
    const kit::FoldedText decomposed = kit::fold(u"e\u0301t"_qs);
    // The text holds e at 0, its mark at 1 and t at 2, so e covers 0 to 2 and t covers 2 to 3.
    EXPECT_EQ(decomposed.start, (std::vector<qsizetype>{0, 2}));
    EXPECT_EQ(decomposed.end, (std::vector<qsizetype>{2, 3}));
}

TEST(HelpSearch, QueryWordsAndTheWordsTheyFind)
{
    // Terms come out folded, split at spaces, commas and hyphens, and in the order typed; the
    // second "trigly" is dropped as a duplicate.
    EXPECT_EQ(kit::searchTerms(u"  Trigly, HDL-cholestérol trigly "_qs), QStringList({"trigly", "hdl", "cholesterol"}));
    EXPECT_TRUE(kit::searchTerms(u" , ; "_qs).isEmpty());

    struct Case {
        const char* name;
        QString text;
        QString query;
        QStringList hits;
    };
    const std::vector<Case> cases{
        {"a word's start, any case or accent",
         u"Les TRIGLYCÉRIDES et les triglycérides."_qs,
         u"trigly"_qs,
         {u"TRIGLYCÉRIDES"_qs, u"triglycérides"_qs}},
        {"accents typed where the page has none", u"Cholesterol total"_qs, u"cholestérol"_qs, {u"Cholesterol"_qs}},
        {"not inside a word", u"hypertriglycéridémie"_qs, u"trigly"_qs, {}},
        {"either of two words", u"Apo B et Apo A1, HDL"_qs, u"a1 hdl"_qs, {u"A1"_qs, u"HDL"_qs}},
        {"decomposed accents kept with their letter", u"Ame\u0301lie"_qs, u"ame"_qs, {u"Ame\u0301lie"_qs}},
        {"ligature", u"le cœur"_qs, u"coe"_qs, {u"cœur"_qs}},
    };
    for (const Case& c : cases) {
        // A hit spans the whole word and not just the part typed: "trigly" covers all of
        // "triglycérides".
        EXPECT_EQ(covered(c.text, kit::wordHits(c.text, kit::searchTerms(c.query))), c.hits) << c.name;
    }
}

TEST(HelpSearch, OccurrencesOfATextInAPage)
{
    struct Case {
        const char* name;
        QString text;
        QString needle;
        // Positions count in the original text. In "Élevé, relevé" the second match starts at 8,
        // just after the r at 7.
        std::vector<TextSpan> found;
    };
    const std::vector<Case> cases{
        {"inside words, any case or accent", u"Élevé, relevé"_qs, u"eleve"_qs, {{0, 5}, {8, 5}}},
        {"across words", u"LDL = CT − HDL"_qs, u"ct − h"_qs, {{6, 6}}},
        {"no overlaps", u"aaaa"_qs, u"aa"_qs, {{0, 2}, {2, 2}}},
        {"nothing to find", u"Friedewald"_qs, u"wagner"_qs, {}},
        {"an empty needle finds nothing", u"Friedewald"_qs, u""_qs, {}},
        {"a needle of marks only finds nothing", u"été"_qs, u"\u0301"_qs, {}},
    };
    // After a match the search resumes at its end, so "aa" is found in "aaaa" at 0 and 2 but not
    // at 1. A needle that folds to nothing must give no match, since it would otherwise fit at
    // every position.
    for (const Case& c : cases) EXPECT_EQ(kit::occurrences(c.text, c.needle), c.found) << c.name;
}

TEST(HelpSearch, PagesRankedByRelevance)
{
    kit::SearchIndex index;
    index.add(u"/corps.htm"_qs, u"Une page"_qs, u"triglycérides triglycérides triglycérides"_qs);
    index.add(u"/titre.htm"_qs, u"Les triglycérides"_qs, u"rien d'autre"_qs);
    index.add(u"/mot.htm"_qs, u"Mot entier"_qs, u"TG TG"_qs);
    index.add(u"/debut.htm"_qs, u"Début de mot"_qs, u"TGx TGy TGz"_qs);
    // This page, /a.htm and /b.htm each hold the word once in the body. The tie is settled by the
    // folded titles: "deux mots", "egalite a", "egalite b".
    index.add(u"/deux.htm"_qs, u"Deux mots"_qs, u"Friedewald et triglycérides"_qs);
    index.add(u"/b.htm"_qs, u"Égalité B"_qs, u"triglycérides"_qs);
    index.add(u"/a.htm"_qs, u"égalité a"_qs, u"triglycérides"_qs);
    EXPECT_EQ(index.pageCount(), 7);

    const auto paths = [&](const char* query) {
        QStringList out;
        for (const kit::SearchResult& result : index.find(QString::fromUtf8(query))) out << result.path;
        return out;
    };
    // A title word outweighs several in the body; equal scores go by title, case and accents aside.
    EXPECT_EQ(paths("trigly"), QStringList({"/titre.htm", "/corps.htm", "/deux.htm", "/a.htm", "/b.htm"}));
    // A whole word weighs twice its beginning: two whole words outweigh three beginnings.
    const std::vector<kit::SearchResult> tg = index.find(u"tg"_qs);
    // The last number is the score: two whole words at 2 each make 4, three words that merely
    // begin with "tg" make 3.
    EXPECT_EQ(tg, (std::vector<kit::SearchResult>{{u"/mot.htm"_qs, u"Mot entier"_qs, 4},
                                                  {u"/debut.htm"_qs, u"Début de mot"_qs, 3}}));
    // Every word of the query must be on the page.
    EXPECT_EQ(paths("friedewald trigly"), QStringList({"/deux.htm"}));
    EXPECT_TRUE(paths("friedewald wagner").isEmpty());
    EXPECT_TRUE(paths(" ; ").isEmpty());
    const std::vector<kit::SearchResult> titled = index.find(u"TRIGLY"_qs);
    ASSERT_FALSE(titled.empty());
    // The title is given back as it was added, accents and capitals included, although the search
    // ran on folded text.
    EXPECT_EQ(titled[0].title, u"Les triglycérides"_qs);
}
