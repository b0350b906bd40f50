// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A printing service of the test's own, standing in for the machine's print server.
#pragma once

#include "PrintService.h"

#include <gtest/gtest.h>

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace testsupport {

// A printing service of the test's making, shared by the prints of one test: it lists its queues
// through the real choice, records what it was asked, refuses where told, and can hold the
// opening until the test lets it go.
struct ServiceScript {
    std::vector<kit::PrintQueueListing> queues{{QStringLiteral("PDF"), true, false}};
    QMarginsF margins;
    std::optional<kit::PrintFailure> submitFailure;
    std::function<void()> openFailure; // throws

    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    bool held = false;
    bool released = false;
    bool releasedInTime = false;
    int ended = 0; // services destroyed
    std::vector<kit::PrintJobSettings> opened;
    std::vector<Qt::HANDLE> threads;
    std::vector<QByteArray> documents;

    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    void waitUntilHeld()
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [this] { return held; }))
            << "the service was never opened";
    }
    void waitUntilEnded(int count)
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return ended >= count; }));
    }
};

class ScriptedService : public kit::PrintService {
public:
    explicit ScriptedService(ServiceScript& script) : m_script(script) {}
    ~ScriptedService() override
    {
        std::lock_guard lock(m_script.mutex);
        ++m_script.ended;
        m_script.changed.notify_all();
    }

    kit::PrintQueue openQueue(const kit::PrintJobSettings& job) override
    {
        std::unique_lock lock(m_script.mutex);
        m_script.opened.push_back(job);
        m_script.threads.push_back(QThread::currentThreadId());
        if (m_script.hold) {
            m_script.held = true;
            m_script.changed.notify_all();
            m_script.releasedInTime =
                m_script.changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_script.released; });
        }
        if (m_script.openFailure) m_script.openFailure();
        return {kit::chooseQueue(m_script.queues).name, m_script.margins};
    }
    void submit(const kit::PrintQueue&, const kit::PrintJobSettings&, const QByteArray& document) override
    {
        if (m_script.submitFailure) throw *m_script.submitFailure;
        std::lock_guard lock(m_script.mutex);
        m_script.documents.push_back(document);
    }

private:
    ServiceScript& m_script;
};

} // namespace testsupport
