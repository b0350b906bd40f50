// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Which drawing of a picture a screen gets.
#include "Pictures.h"

#include <gtest/gtest.h>

namespace {

// A density of 1.25 still takes the plain file, and a name without a double drawing comes back
// unchanged even at 2.0.
TEST(Pictures, TwiceTheDensityTakesTheDoubleDrawingWhereOneExists)
{
    const QString wordmark = QStringLiteral(":/artwork/wordmark.png");
    EXPECT_EQ(kit::pictureFileFor(wordmark, 1.0), wordmark);
    EXPECT_EQ(kit::pictureFileFor(wordmark, 1.25), wordmark);
    EXPECT_EQ(kit::pictureFileFor(wordmark, 2.0), QStringLiteral(":/artwork/wordmark@2x.png"));
    EXPECT_EQ(kit::pictureFileFor(QStringLiteral(":/artwork/none.png"), 2.0), QStringLiteral(":/artwork/none.png"));

    const QImage once = kit::loadImage(wordmark);
    // Measured in device-independent pixels, so a denser drawing that carries its ratio would give
    // the same size.
    EXPECT_EQ(once.deviceIndependentSize().toSize(), QSize(303, 53));
}

} // namespace
