// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The fonts travel inside the program (a distribution's build reads the installed ones instead);
// the family names the windows ask for ("Arial", "MS Sans Serif") map onto them.
#pragma once

namespace kit {

// Registers the embedded faces and maps "Arial" and "MS Sans Serif" onto Liberation Sans
// (metric-compatible with Arial). Call once, after the application object exists.
void installEmbeddedFonts();

} // namespace kit
