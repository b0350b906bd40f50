// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpFileLoad.h"

#include "ChmFile.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace kit {

using Clock = std::chrono::steady_clock;

// Shared by the reading thread and every load that follows it; the thread keeps it alive for as
// long as the read lasts, which may be longer than the viewer that asked.
struct HelpFileReadState {
    QString path;
    Clock::time_point deadline;
    std::chrono::milliseconds total{};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QByteArray bytes;
    QString failure;
};

namespace {

// A read that never ends outlives everything, the program's end included: what its thread still
// touches when it finishes (this lock and the list of reads) is made once and never destroyed,
// so a late read cannot find them gone while the program exits.
std::mutex& settingsMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
HelpFileReader& installedReader()
{
    static HelpFileReader reader;
    return reader;
}
HelpReadLimits& installedLimits()
{
    static HelpReadLimits limits;
    return limits;
}
// The reads under way, by file.
std::map<QString, std::weak_ptr<HelpFileReadState>>& running()
{
    static auto* running = new std::map<QString, std::weak_ptr<HelpFileReadState>>;
    return *running;
}

QString readFailure(const QString& path)
{
    return QStringLiteral("Impossible de lire le fichier d'aide %1").arg(path);
}

QString timeoutFailure(const HelpFileReadState& state)
{
    const auto seconds = (state.total.count() + 999) / 1000;
    return QStringLiteral(
               "Le fichier d'aide %1 n'a pas pu être lu\u00a0: la lecture ne s'est pas terminée en %2\u00a0%3\u00a0; "
               "rouvrez l'aide\u00a0; si le problème persiste, réinstallez le programme")
        .arg(state.path, QString::number(seconds),
             seconds > 1 ? QStringLiteral("secondes") : QStringLiteral("seconde"));
}

void read(const std::shared_ptr<HelpFileReadState>& state, const HelpFileReader& reader)
{
    QByteArray bytes;
    QString failure;
    try {
        bytes = reader(state->path);
    } catch (const ChmError& error) {
        failure = QString::fromStdString(error.what());
    } catch (const std::exception&) {
        failure = readFailure(state->path);
    }
    {
        const std::lock_guard lock(settingsMutex());
        const auto it = running().find(state->path);
        if (it != running().end() && it->second.lock() == state) running().erase(it);
    }
    {
        const std::lock_guard lock(state->mutex);
        state->bytes = std::move(bytes);
        state->failure = std::move(failure);
        state->finished = true;
    }
    state->done.notify_all();
}

} // namespace

HelpFileReader setHelpFileReader(HelpFileReader reader)
{
    const std::lock_guard lock(settingsMutex());
    std::swap(installedReader(), reader);
    return reader;
}

HelpReadLimits setHelpReadLimits(HelpReadLimits limits)
{
    const std::lock_guard lock(settingsMutex());
    std::swap(installedLimits(), limits);
    return limits;
}

HelpReadLimits currentHelpReadLimits()
{
    const std::lock_guard lock(settingsMutex());
    return installedLimits();
}

HelpFileLoad::HelpFileLoad(const QString& path)
{
    const std::lock_guard lock(settingsMutex());
    if (const auto it = running().find(path); it != running().end()) {
        m_state = it->second.lock();
        if (m_state) return;
    }
    m_state = std::make_shared<HelpFileReadState>();
    m_state->path = path;
    m_state->total = installedLimits().total;
    m_state->deadline = Clock::now() + m_state->total;
    HelpFileReader reader = installedReader() ? installedReader() : HelpFileReader(&ChmFile::readWhole);
    try {
        // Detached: a read stalled in the kernel cannot be called off, and must not hold up the
        // program's end.
        std::thread(read, m_state, std::move(reader)).detach();
        running()[path] = m_state;
    } catch (const std::system_error&) {
        m_state->finished = true;
        m_state->failure = readFailure(path);
    }
}

HelpFileLoad::~HelpFileLoad() = default;

bool HelpFileLoad::wait(std::chrono::milliseconds most)
{
    std::unique_lock lock(m_state->mutex);
    const Clock::time_point until = std::min(Clock::now() + most, m_state->deadline);
    m_state->done.wait_until(lock, until, [this] { return m_state->finished; });
    return m_state->finished || Clock::now() >= m_state->deadline;
}

bool HelpFileLoad::ended() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->finished || Clock::now() >= m_state->deadline;
}

QByteArray HelpFileLoad::bytes() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->finished ? m_state->bytes : QByteArray();
}

QString HelpFileLoad::failure() const
{
    const std::lock_guard lock(m_state->mutex);
    if (m_state->finished) return m_state->failure;
    return Clock::now() >= m_state->deadline ? timeoutFailure(*m_state) : QString();
}

} // namespace kit
