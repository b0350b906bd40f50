// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Placement.h"

namespace kit {

namespace {

bool g_companionWindowsOwned = false;

} // namespace

void setCompanionWindowsOwned(bool owned)
{
    g_companionWindowsOwned = owned;
}

bool companionWindowsOwned()
{
    return g_companionWindowsOwned;
}

} // namespace kit
