// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The one place that holds the author's details, shown on the main window, the About window
// and the printed page.
#pragma once

namespace author {

inline constexpr const char* kTitleAndName = "projet Qorvane";
inline constexpr const char* kProfession = "Outils de calcul en biologie m\u00e9dicale";
inline constexpr const char* kMail = "contact@qorvane.example";
inline constexpr const char* kWebSite = "https://qorvane.example/";

} // namespace author
