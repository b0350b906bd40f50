// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What screen readers learn of the kit's own widgets: command pictures are buttons that can be
// pressed, charts are charts, link labels are links. Text fields need nothing: they are line edits.
#pragma once

namespace kit {

// Once, when the application object exists.
void InstallAccessibleRoles();

} // namespace kit
