// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The desktop's default alert sound, replaceable so tests can count it.
#pragma once

#include <functional>

namespace kit {

void beep();
// Replaces what Beep() does; an empty function restores the desktop's sound.
void setBeepHandler(std::function<void()> handler);

} // namespace kit
