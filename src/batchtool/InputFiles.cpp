// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "InputFiles.h"

#include "FrenchText.h"

#include <unistd.h>

#include <cerrno>

namespace batch {

namespace {

// An inode number is unique only within its device, so both must match. Comparing these instead of
// names also catches a link or another path to the same file.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// False, with errno, on a read error.
bool scanEncoding(InputFile& input)
{
    // The descriptor's offset is where reading will start only while nothing has been read through
    // the FILE, whose buffer would have moved it ahead. The scan therefore has to come before the
    // first buffered read.
    const int fd = fileno(input.file);
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0) return true; // not seekable after all: decided on the beginning
    EncodingScan scan;
    std::vector<char> buffer(std::size_t(1) << 20);
    while (scan.stillUtf8()) {
        // pread leaves the place reading starts from as it is.
        const ssize_t n = pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0) {
            // Interrupted by a signal before reading anything: at has not moved, so the same place
            // is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        scan.feed(std::string_view(buffer.data(), std::size_t(n)));
        at += n;
    }
    // Stays unset when the input cannot be sought or a read fails.
    input.wholeEncoding = scan.result();
    return true;
}

} // namespace

std::string shownName(const InputFile& input)
{
    return input.name.empty() ? "entrée standard" : input.name;
}

std::vector<InputFile> openInputs(const std::vector<std::string>& names, std::vector<std::string>& problems)
{
    std::vector<InputFile> inputs;
    for (const std::string& name : names) {
        InputFile input;
        if (name == "-") {
            input.file = stdin;
        } else {
            input.name = name;
            input.file = std::fopen(name.c_str(), "rb");
            if (input.file == nullptr) {
                problems.push_back(name + " : " + systemReason(errno));
                // A file that does not open is left out, so the result may be shorter than names
                // and positions in the two may differ.
                continue;
            }
        }
        // Opening a folder for reading can succeed, so it is caught here by its status. An input
        // refused at this step is still returned with its stream open: callers must look at
        // problems, not at the number of inputs.
        if (fstat(fileno(input.file), &input.status) != 0) {
            problems.push_back(shownName(input) + " : " + systemReason(errno));
        } else if (S_ISDIR(input.status.st_mode)) {
            problems.push_back(shownName(input) + " : " + systemReason(EISDIR));
        }
        // The stream goes with the InputFile, which has no destructor to close it.
        inputs.push_back(std::move(input));
    }
    return inputs;
}

std::string outputAmongInputs(const std::vector<InputFile>& inputs, const std::string& output)
{
    struct stat status {};
    const bool toStandardOutput = output.empty();
    // A failed stat, as for an output file that does not exist yet, means there is nothing to
    // match.
    if ((toStandardOutput ? fstat(STDOUT_FILENO, &status) : stat(output.c_str(), &status)) != 0) return {};
    // A terminal or a pipe is never an input file.
    if (toStandardOutput && !S_ISREG(status.st_mode)) return {};
    for (const InputFile& input : inputs) {
        // Relies on the status openInputs stored; the first input that matches is the one named.
        if (!sameFile(input.status, status)) continue;
        const std::string what =
            (toStandardOutput ? std::string("la sortie standard") : output) + " est aussi l'entrée " + shownName(input);
        // "> a.csv" has emptied the file before the program started: say so, it is lost already.
        if (toStandardOutput && input.status.st_size == 0)
            return what + ", que la redirection a vidée avant le démarrage : rien n'est écrit (écrivez avec -o dans "
                          "un autre fichier)";
        return what + " : rien n'est écrit (écrivez dans un autre fichier)";
    }
    return {};
}

void scanEncodings(std::vector<InputFile>& inputs, std::vector<std::string>& problems)
{
    // One failed read does not stop the others, so every failure is reported. Pipes and terminals
    // are skipped, since reading them here would use up their data; their wholeEncoding stays
    // empty.
    for (InputFile& input : inputs)
        if (S_ISREG(input.status.st_mode) && !scanEncoding(input))
            problems.push_back(shownName(input) + " : erreur de lecture : " + systemReason(errno));
}

} // namespace batch
