// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ToolkitFrench.h"

#include <cstring>

namespace kit {

namespace {

struct Entry {
    const char* source;
    const char* french; // UTF-8; "&" marks the access key, as in the source
};

// The items of the standard menus of a one-line field (context QLineEdit) and of a text or page
// (context QWidgetTextControl), as the toolkit writes them; the key names after a tab are the
// toolkit's own and read the same in French.
constexpr Entry kMenuItems[] = {
    {"&Undo", "&Annuler"},
    {"&Redo", "&Rétablir"},
    {"Cu&t", "Co&uper"},
    {"&Copy", "&Copier"},
    {"&Paste", "C&oller"},
    {"Delete", "Supprimer"},
    {"Select All", "Tout sélectionner"},
    {"Copy &Link Location", "Copier l'adresse du &lien"},
};

bool isMenuContext(const char* context)
{
    return std::strcmp(context, "QLineEdit") == 0 || std::strcmp(context, "QWidgetTextControl") == 0;
}

} // namespace

QString ToolkitFrench::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (context == nullptr || sourceText == nullptr || !isMenuContext(context)) return {};
    for (const Entry& e : kMenuItems)
        if (std::strcmp(e.source, sourceText) == 0) return QString::fromUtf8(e.french);
    return {};
}

} // namespace kit
