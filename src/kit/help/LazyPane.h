// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help viewer's panes that make their widgets only when first needed.
#pragma once

#include <QLayout>
#include <QWidget>

namespace kit {

// Widgets made in a pane already shown stay hidden until told, and are placed only at the next
// pass of the event loop: shown and placed at once here, so that they appear as if made with it.
inline void showBuilt(QWidget* pane)
{
    if (!pane->isVisible()) return;
    for (QWidget* child : pane->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
    pane->layout()->activate();
}

} // namespace kit
