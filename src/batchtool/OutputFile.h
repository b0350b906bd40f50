// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The file -o names, written whole or not at all: the output goes to a temporary file beside it,
// which takes its place only once everything was written and handed to the disk. A failure, or
// the program stopped by a signal, removes the temporary file and leaves the old one as it was.
// A symbolic link is followed: the file it names is replaced, the link stays.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace batch {

class OutputFile {
public:
    // Null, with the reason in French, when the temporary file cannot be made.
    static std::unique_ptr<OutputFile> create(const std::string& path, std::string& problem);
    ~OutputFile(); // removes the temporary file unless committed

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() const { return m_stream; }

    // Flushes, syncs and renames the temporary file into place, with the mode the old file had
    // (or the one a new file gets). False, with the reason, on failure.
    bool commit(std::string& problem);

private:
    OutputFile(std::string path, std::string temporary, std::FILE* stream);

    std::string m_path;
    std::string m_temporary;
    std::FILE* m_stream;
    bool m_committed = false;
};

} // namespace batch
