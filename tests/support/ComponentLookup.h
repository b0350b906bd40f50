// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Finding a window's components from outside it, for the tests and the benchmarks.
#pragma once

#include <QObject>

#include <stdexcept>
#include <string>

namespace guitest {

// A window's component, found by the object name it carries (the accessibility tree and the
// end-to-end tests know it by the same name). A missing one fails the test that asked for it.
template <class T> T* child(const QObject& window, const char* objectName)
{
    T* child = window.findChild<T*>(QString::fromLatin1(objectName));
    if (!child) throw std::runtime_error(std::string("no component named ") + objectName);
    return child;
}

} // namespace guitest
