// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The system's printing service, CUPS, reached through its client library as the system and the
// user set it up (the server from CUPS_SERVER or client.conf, the default queue from PRINTER,
// LPDEST or lpoptions). Every wait for the server is bounded: when it sends nothing for the
// timeout, the request is given up and the print fails as unanswered. The job's fate comes from
// the server's own answers: a queue that refuses jobs, or a refused document, is a failure, told
// with the server's words where they say why; so is a queue whose printer lists its paper without
// the job's, told before anything is sent.
#pragma once

#include "PrintService.h"

#include <chrono>
#include <memory>

namespace kit {

class CupsPrintService : public PrintService {
public:
    explicit CupsPrintService(std::chrono::milliseconds answerTimeout);
    ~CupsPrintService() override;
    CupsPrintService(const CupsPrintService&) = delete;
    CupsPrintService& operator=(const CupsPrintService&) = delete;

    PrintQueue openQueue(const PrintJobSettings& job) override;
    void submit(const PrintQueue& queue, const PrintJobSettings& job, const QByteArray& document) override;

private:
    struct Session;
    std::unique_ptr<Session> m_session;
};

// What a refusal by the server means to the user: the reason for an IPP status code, about the
// named queue, followed by what the server said of it (`said`, from serverWords) where the
// reason alone does not say why.
QString refusalReason(int ippStatus, const QString& queueName, const QString& said = {});

// The longest the server's words may run in a message; longer ones are cut, ending in "…".
inline constexpr qsizetype kServerWordsLength = 160;

// What the server said of a refusal, fit to be quoted in a message: on one line, without control
// or format characters, nothing in it that reads as markup or closes the quote (guillemets become
// straight quotes; < > & their wide forms), cut to kServerWordsLength characters. Empty when it
// said nothing.
QString serverWords(const char* said);

} // namespace kit
