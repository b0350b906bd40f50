// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::ParseValue for the texts files hold nearly always, without its digit-by-digit
// double-extended sum: five values a row, millions of rows.
#pragma once

#include <string_view>

namespace calc {

// The very double lipid::ParseValue(text, decimalSeparator) returns, and the same ConvertError
// when it throws one.
double ReadFieldValue(std::string_view text, char decimalSeparator);

} // namespace calc
