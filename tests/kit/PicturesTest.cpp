// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Which drawing of a picture a screen gets.
#include "Pictures.h"

#include <gtest/gtest.h>

namespace {

TEST(Pictures, TwiceTheDensityTakesTheDoubleDrawingWhereOneExists)
{
    const QString wordmark = QStringLiteral(":/artwork/wordmark.png");
    EXPECT_EQ(kit::PictureFileFor(wordmark, 1.0), wordmark);
    EXPECT_EQ(kit::PictureFileFor(wordmark, 1.25), wordmark);
    EXPECT_EQ(kit::PictureFileFor(wordmark, 2.0), QStringLiteral(":/artwork/wordmark@2x.png"));
    EXPECT_EQ(kit::PictureFileFor(QStringLiteral(":/artwork/none.png"), 2.0), QStringLiteral(":/artwork/none.png"));

    const QImage once = kit::LoadImage(wordmark);
    EXPECT_EQ(once.deviceIndependentSize().toSize(), QSize(303, 53));
}

} // namespace
