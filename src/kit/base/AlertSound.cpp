// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AlertSound.h"

#include <QApplication>

#include <utility>

namespace kit {

namespace {
// One handler serves the whole process, built on first use; beep() tests it before each call
// because calling an empty std::function throws.
std::function<void()>& installedBeepHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void beep()
{
    if (installedBeepHandler())
        installedBeepHandler()();
    else
        QApplication::beep();
}

void setBeepHandler(std::function<void()> handler)
{
    installedBeepHandler() = std::move(handler);
}

} // namespace kit
