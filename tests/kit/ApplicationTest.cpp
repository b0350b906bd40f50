// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The error box's wording rule, and failures raised inside guarded handlers.
#include "Application.h"
#include "EventGuard.h"
#include "GuiTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kit::Application;

TEST(ErrorBoxText, FinalPeriodRule)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'0,5' n'est pas une valeur en virgule flottante correcte",
         "'0,5' n'est pas une valeur en virgule flottante correcte."},
        {"Done.", "Done."},
        {"Trailing blank ", "Trailing blank "},
        {"Bang!", "Bang!"},
        {"(paren)", "(paren)"},
        {"", ""},
        {"ends in digit 5", "ends in digit 5."},
        {"slash/", "slash/."}, // "/" comes right after "." in the code table
        {"comma,", "comma,"},  // "," is below "."
        {"\u00e9t\u00e9", "\u00e9t\u00e9."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::WithFinalPeriod(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(Guarded, ReportsTheMessageAndStopsTheHandler)
{
    guitest::TakeReportedFailures();
    bool reachedEnd = false;
    kit::Guarded([&] {
        throw std::runtime_error("Impossible d'ouvrir le Presse-papiers");
        reachedEnd = true;
    });
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(guitest::TakeReportedFailures(), QStringList{"Impossible d'ouvrir le Presse-papiers"});

    kit::Guarded([] { throw kit::SilentAbort(); });
    EXPECT_TRUE(guitest::TakeReportedFailures().isEmpty()) << "a silent abort shows nothing";
}

} // namespace
