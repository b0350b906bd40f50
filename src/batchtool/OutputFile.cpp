// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "OutputFile.h"

#include "FrenchText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace batch {

namespace {

// The temporary file's name where a signal handler can reach it: only async-signal-safe calls
// are allowed there.
char g_temporaryPath[4096];

extern "C" void removeTemporaryAndStop(int signal)
{
    if (g_temporaryPath[0] != '\0') unlink(g_temporaryPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnSignals(const std::string& path)
{
    if (path.size() >= sizeof g_temporaryPath) return;
    std::memcpy(g_temporaryPath, path.c_str(), path.size() + 1);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(s, removeTemporaryAndStop);
}

void forgetOnSignals()
{
    g_temporaryPath[0] = '\0';
}

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::OutputFile(std::string path, std::string temporary, std::FILE* stream)
    : m_path(std::move(path)), m_temporary(std::move(temporary)), m_stream(stream)
{
}

std::unique_ptr<OutputFile> OutputFile::create(const std::string& named, std::string& problem)
{
    // Through a symbolic link to the file it names, which is replaced, the link kept.
    std::string path = named;
    if (char* real = realpath(named.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    // Beside the file, so that the rename stays on one file system.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "/." + base + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        problem = "impossible d'écrire dans " + folder + " : " +
                  (errno == ENOENT ? std::string("dossier introuvable") : systemReason(errno));
        return nullptr;
    }
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        problem = systemReason(errno);
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    removeOnSignals(temporary);
    return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(temporary), stream));
}

OutputFile::~OutputFile()
{
    if (m_stream != nullptr) std::fclose(m_stream);
    if (!m_committed) unlink(m_temporary.c_str());
    forgetOnSignals();
}

bool OutputFile::commit(std::string& problem)
{
    struct stat old {};
    const mode_t mode = stat(m_path.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    const int fd = fileno(m_stream);
    errno = 0;
    if (std::fflush(m_stream) != 0 || fchmod(fd, mode) != 0 || fsync(fd) != 0) {
        problem = "erreur d'écriture : " + systemReason(errno);
        return false;
    }
    const int closed = std::fclose(m_stream);
    m_stream = nullptr;
    if (closed != 0) {
        problem = "erreur d'écriture : " + systemReason(errno);
        return false;
    }
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        problem = "le fichier ne peut être remplacé : " + systemReason(errno);
        return false;
    }
    m_committed = true;
    return true;
}

} // namespace batch
