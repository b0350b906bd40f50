// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ByteStreams.h"

#include "FrenchText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace batch {

// The view is its own read position: each call copies from its front and shortens it, so 5 bytes
// read 3 at a time return 3, 2, then 0 for the end.
std::size_t MemorySource::read(char* buffer, std::size_t size)
{
    const std::size_t n = std::min(size, m_data.size());
    std::memcpy(buffer, m_data.data(), n);
    m_data.remove_prefix(n);
    return n;
}

std::size_t ReplaySource::read(char* buffer, std::size_t size)
{
    // A call never mixes the two sources: the last replayed bytes may fill only part of the
    // buffer, and the next call goes to m_rest.
    if (m_replayed.empty()) return m_rest.read(buffer, size);
    const std::size_t n = std::min(size, m_replayed.size());
    std::memcpy(buffer, m_replayed.data(), n);
    m_replayed.remove_prefix(n);
    return n;
}

std::size_t FileSource::read(char* buffer, std::size_t size)
{
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, size, m_file);
    // Bytes read before an error are still returned; only a call that got none throws.
    if (n == 0 && std::ferror(m_file)) throw StreamError("erreur de lecture : " + systemReason(errno));
    return n;
}

void FileSink::write(std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) throw WriteError(writeFailure(errno));
}

void FileSink::flush()
{
    errno = 0;
    if (std::fflush(m_file) != 0) throw WriteError(writeFailure(errno));
}

std::string writeFailure(int error)
{
    return "erreur d'écriture sur la sortie : " + systemReason(error);
}

} // namespace batch
