// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The contents (.hhc) and index (.hhk) lists of a help file: nested entries with a name and the
// page they lead to, read from the loose HTML that help compilers write.
#pragma once

#include <QString>

#include <vector>

namespace kit {

struct SitemapEntry {
    QString name;
    QString local; // the page as the list names it, relative to the file's root; may be empty
    std::vector<SitemapEntry> children;

    bool operator==(const SitemapEntry&) const = default;
};

class Sitemap {
public:
    // Nesting deeper than this is flattened onto the deepest level, so a hostile list cannot
    // make the tree unbounded in depth.
    static constexpr int kMaxDepth = 16;

    static std::vector<SitemapEntry> parse(const QString& html);
};

} // namespace kit
