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
    std::vector<kit::PrintQueueListing> Queues{{QStringLiteral("PDF"), true, false}};
    QMarginsF Margins;
    std::optional<kit::PrintFailure> SubmitFailure;
    std::function<void()> OpenFailure; // throws

    std::mutex Mutex;
    std::condition_variable Changed;
    bool Hold = false;
    bool Held = false;
    bool Released = false;
    bool ReleasedInTime = false;
    int Ended = 0; // services destroyed
    std::vector<kit::PrintJobSettings> Opened;
    std::vector<Qt::HANDLE> Threads;
    std::vector<QByteArray> Documents;

    void Release()
    {
        std::lock_guard lock(Mutex);
        Released = true;
        Changed.notify_all();
    }
    void WaitUntilHeld()
    {
        std::unique_lock lock(Mutex);
        ASSERT_TRUE(Changed.wait_for(lock, std::chrono::seconds(30), [this] { return Held; }))
            << "the service was never opened";
    }
    void WaitUntilEnded(int count)
    {
        std::unique_lock lock(Mutex);
        ASSERT_TRUE(Changed.wait_for(lock, std::chrono::seconds(30), [&] { return Ended >= count; }));
    }
};

class ScriptedService : public kit::PrintService {
public:
    explicit ScriptedService(ServiceScript& script) : m(script) {}
    ~ScriptedService() override
    {
        std::lock_guard lock(m.Mutex);
        ++m.Ended;
        m.Changed.notify_all();
    }

    kit::PrintQueue OpenQueue(const kit::PrintJobSettings& job) override
    {
        std::unique_lock lock(m.Mutex);
        m.Opened.push_back(job);
        m.Threads.push_back(QThread::currentThreadId());
        if (m.Hold) {
            m.Held = true;
            m.Changed.notify_all();
            m.ReleasedInTime = m.Changed.wait_for(lock, std::chrono::seconds(30), [this] { return m.Released; });
        }
        if (m.OpenFailure) m.OpenFailure();
        return {kit::ChooseQueue(m.Queues).Name, m.Margins};
    }
    void Submit(const kit::PrintQueue&, const kit::PrintJobSettings&, const QByteArray& document) override
    {
        if (m.SubmitFailure) throw *m.SubmitFailure;
        std::lock_guard lock(m.Mutex);
        m.Documents.push_back(document);
    }

private:
    ServiceScript& m;
};

} // namespace testsupport
