// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The Home button's picture: the desktop theme's when it has one, else a small house drawn here
// (the toolkit's own "home" picture is a folder); the style's pictures for the other buttons.
#pragma once

#include <QIcon>
#include <QImage>
#include <QStyle>

namespace kit {

// A house on a transparent square of side pixels: a red roof over a light front with a door.
QImage drawHouse(int side);

QIcon homeIcon();

// One of the style's standard pictures, read once a run: the toolkit decodes its picture files
// again each time it is asked, for every viewer opened.
QIcon styleIcon(const QStyle* style, QStyle::StandardPixmap which);

} // namespace kit
