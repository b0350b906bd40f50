// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The small grammar of the tool's French messages: lists, plurals, and the operating system's
// reasons for a failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// "a", "a et b", "a, b et c".
std::string frenchList(const std::vector<std::string>& items);

// "1 champ", "0 champ", "7 champs": French takes the singular below two.
std::string countOf(std::uint64_t count, std::string_view singular, std::string_view plural);

// What the error number means, in French: "plus de place sur le périphérique" for ENOSPC.
std::string systemReason(int error);

} // namespace batch
