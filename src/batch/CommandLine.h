// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The command line of qorvane-calc as plain data, the checks of its options' values, its usage
// errors, and the texts of --help and --version. Reading the arguments themselves is the
// program's (src/batchtool), with the C library.
#pragma once

#include "BatchConverter.h"

#include <string>
#include <string_view>
#include <vector>

namespace batch {

// The most threads -j takes: more than any machine the tool runs on has cores, fewer than would
// exhaust its memory (each holds a few runs of records).
inline constexpr unsigned kMostJobs = 1024;

struct CommandLine {
    ConverterOptions options;
    unsigned jobs = 0;              // -j: threads converting the rows; 0 when not given (one for each usable core)
    std::vector<std::string> files; // "-" is standard input; none means standard input alone
    std::string output;             // -o: the file written on success; empty for standard output
    bool help = false;
    bool version = false;
    std::string error; // French, UTF-8; set on a usage error
};

// The options that take a value, by what they set.
enum class ValueOption { Output, Delimiter, DecimalSeparator, Lipids, Apolipoproteins, InputEncoding, Jobs };

// Checks the value given to an option and sets it in commandLine; a value refused sets
// commandLine.error instead, naming the option as it was written ("-u", "--unite").
void setOptionValue(CommandLine& commandLine, ValueOption option, std::string_view written, std::string_view value);

// "option inconnue : --unit=mmol/l": the whole argument, its value included.
std::string unknownOptionError(std::string_view argument);

// "l'option --unite attend une valeur".
std::string missingValueError(std::string_view written);

std::string helpText();
std::string versionText();

} // namespace batch
