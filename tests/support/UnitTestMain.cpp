// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Entry of the unit test programs: the C library's locale taken from the environment, as the
// program has it (the toolkit sets it at start-up), so a run under a French locale exercises the
// conversions with a comma as the C library's decimal separator.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
