// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// An independent reader for the tests: a number written with "." as the separator, read
// correctly rounded by the standard library whatever the C library's locale (the tests run under
// real French and German locales, where strtod would stop at the point).
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace testsupport {

// The whole text must be the number: an optional "-", digits, an optional "." and digits.
inline std::optional<double> readPointDecimal(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace testsupport
