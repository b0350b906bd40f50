// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The plain-text summary of one calculation, built from the texts the fields show.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lipid {

// The ten shown field texts, in the order CT, HDL, TG, APOA1, APOB,
// then Amoris, Friedewald, Hattori, Planella, Wagner.
using FieldTexts = std::array<std::string_view, 10>;

// Eleven lines joined by CR LF (none after the last), UTF-8 encoded. Texts are inserted as given.
std::string buildResultsText(const FieldTexts& texts);

} // namespace lipid
