// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The command line of qorvane-calc, and the texts of --help and --version.
#pragma once

#include "BatchConverter.h"

#include <string>
#include <string_view>
#include <vector>

namespace batch {

struct CommandLine {
    ConverterOptions options;
    std::vector<std::string> files; // "-" is standard input; none means standard input alone
    std::string output;             // -o: the file written on success; empty for standard output
    bool help = false;
    bool version = false;
    std::string error; // French, UTF-8; set on a usage error
};

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

std::string helpText();
std::string versionText();

} // namespace batch
