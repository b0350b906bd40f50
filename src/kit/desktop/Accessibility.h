// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What screen readers learn of the kit's own widgets: command pictures are buttons that can be
// pressed, charts are charts whose bars give their labels and values, link labels are links that
// can be pressed, the flat fields are text to read (spin buttons with a value for the input
// fields, their arrows buttons that can be pressed), and the program's own top-level windows are
// windows (dialogs stay dialogs). Each finds its parent and children in the tree a reader walks,
// where the widgets left out of it are passed over (AccessibleWidget.h).
#pragma once

namespace kit {

// Once, when the application object exists.
void installAccessibleRoles();

} // namespace kit
