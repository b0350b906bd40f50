// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Reading a help file off the window thread. A file on a slow or stalled disk or network mount
// must never freeze the windows: the read runs on a thread of its own, the window thread waits
// for it a short while only, and a read that has not ended within the time limit is a failure.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace kit {

// Reads a help file whole; throws ChmError with the French message. Runs on a thread of its own.
using HelpFileReader = std::function<QByteArray(const QString& path)>;

// The reader of every help file: ChmFile::readWhole unless a test stands in for a disk. Returns
// the one it replaces; an empty reader puts the disk's back.
HelpFileReader setHelpFileReader(HelpFileReader reader);

struct HelpReadLimits {
    // How long the window thread waits before showing the viewer as reading: a file on a
    // working disk is read well within it, so the viewer opens on its page.
    std::chrono::milliseconds windowWait{250};
    // From the start of the read; a read that has not ended then is a failure.
    std::chrono::milliseconds total{10000};
};
// Returns the limits it replaces.
HelpReadLimits setHelpReadLimits(HelpReadLimits limits);
HelpReadLimits currentHelpReadLimits();

struct HelpFileReadState;

class HelpFileLoad {
public:
    // Starts reading the file, or follows a read of the same file still under way (a stalled
    // read is not started twice).
    explicit HelpFileLoad(const QString& path);
    ~HelpFileLoad();
    HelpFileLoad(const HelpFileLoad&) = delete;
    HelpFileLoad& operator=(const HelpFileLoad&) = delete;

    // Waits on the calling thread at most for the given time, or until the read's time is up;
    // returns ended().
    bool wait(std::chrono::milliseconds most);
    // The read has ended, or its time is up.
    bool ended() const;
    // Once ended: the bytes read, when the read succeeded in time.
    QByteArray bytes() const;
    // Once ended: the French failure (a read that failed or did not end in time); empty on success.
    QString failure() const;

private:
    std::shared_ptr<HelpFileReadState> m_state;
};

} // namespace kit
