// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What a help page may hold to be shown. The toolkit lays a page out on the window thread, and
// some pages cost it far more than their size says: each level of elements inside elements adds
// to the styling of everything below it, each table inside a table doubles the table layout, a
// long list numbers its items again for every item. A page past these limits, which the
// program's own pages are far from, is refused before the toolkit sees it, so that a hostile or
// damaged help file can never freeze the windows.
#pragma once

#include <QString>
#include <QStringView>

namespace kit {

struct PageLimits {
    // The program's own pages, for the margin: at most 15 KiB, 6 levels, tables never inside
    // tables, 148 elements, 82 cells and 13 list items.
    qsizetype bytes = 256 * 1024; // as the help file holds the page, before decoding
    int nesting = 64;             // elements open inside each other
    int tableNesting = 3;         // tables inside tables, the outer one counted
    int elements = 10000;
    int tableCells = 1000;
    int listItems = 1000;
};
inline constexpr PageLimits kPageLimits{};

// Why a page of that many bytes cannot be shown (French, to follow "la page … "), or empty.
QString pageSizeRefusal(qsizetype bytes, const PageLimits& limits = kPageLimits);

// Why the page's markup cannot be shown, or empty. One pass over the text, in constant memory
// (the elements open are kept up to the nesting limit only), stopping at the first limit passed.
// Elements are counted as the markup opens and closes them: a closing tag that closes nothing is
// ignored, as the toolkit ignores it, and an element it would close by itself (a paragraph left
// open) stays open here, so the count is never below the toolkit's.
QString markupRefusal(QStringView html, const PageLimits& limits = kPageLimits);

} // namespace kit
