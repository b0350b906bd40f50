// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// qorvane-calc's arguments, read by the C library's getopt_long into a CommandLine.
#pragma once

#include "CommandLine.h"

#include <string_view>
#include <vector>

namespace batch {

// The arguments after the program's name. Options and files may come in any order; "--" ends the
// options, "-" is standard input. A long option is written in full, "--unite=mmol/l" or
// "--unite mmol/l"; a short one alone, its value in the next argument ("-u mmol/l"). The first
// usage error stops the reading and is the one set. getopt_long keeps its place in globals: one
// reading at a time, from one thread.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

} // namespace batch
