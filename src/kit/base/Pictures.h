// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Pictures from the resources, at the screen's density: the "@2x" drawing of a picture where
// the screen has twice the pixels and one exists, so nothing is blown up.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace kit {

// The file for a device pixel ratio: "name@2x.ext" from a ratio of 1.5 on, when it exists.
QString pictureFileFor(const QString& path, qreal devicePixelRatio);

// Loaded for the application's device pixel ratio; the result's device-independent size is the
// 1× size either way.
QImage loadImage(const QString& path);
QPixmap loadPixmap(const QString& path);

} // namespace kit
