// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// qorvane-calc's inputs, all opened and checked before anything is written: a mistyped name or a
// folder costs no half output, and the output may not be one of them.
#pragma once

#include "TextEncoding.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace batch {

struct InputFile {
    std::string name; // empty for standard input
    std::FILE* file = nullptr;
    struct stat status {};
    std::optional<Encoding> wholeEncoding; // found by reading the whole file first
};

// "entrée standard" or the name given.
std::string shownName(const InputFile& input);

// Opens every name ("-" is standard input). Each one that cannot be read, or is a folder, adds
// its French message to problems.
std::vector<InputFile> openInputs(const std::vector<std::string>& names, std::vector<std::string>& problems);

// The output is one of the inputs when it is the same file (device and inode): standard output
// when output is empty, else the file -o names. Read while it is written, it would grow without
// end (">>"), or it was emptied before the program started (">"). The French message, or empty.
std::string outputAmongInputs(const std::vector<InputFile>& inputs, const std::string& output);

// Reads each regular file through once, from where its reading starts (standard input may stand
// anywhere in a file) and without moving that place, so that its encoding is decided on all of
// it. Adds a French message for each read that fails.
void scanEncodings(std::vector<InputFile>& inputs, std::vector<std::string>& problems);

} // namespace batch
