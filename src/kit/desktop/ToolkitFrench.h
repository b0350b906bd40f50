// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The toolkit's own words the windows show, in French: the menus a right-click opens on a text
// field or a page (Annuler, Couper, Copier, Coller, Tout sélectionner, Copier l'adresse du lien).
// A translator of a few entries, built in: the program needs no translation package, and no
// other text of the toolkit changes.
#pragma once

#include <QTranslator>

namespace kit {

class ToolkitFrench : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace kit
