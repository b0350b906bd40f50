// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "PrintService.h"

#include <algorithm>

namespace kit {

namespace {

QString failureMessage(const QString& reason, PrintFailure::Outcome outcome)
{
    return (outcome == PrintFailure::Outcome::NothingPrinted
                ? QStringLiteral("Rien n'a été imprimé\u00a0: ")
                : QStringLiteral("L'impression n'est pas confirmée\u00a0: ")) +
           reason;
}

} // namespace

PrintFailure::PrintFailure(const QString& reason, Outcome outcome)
    : std::runtime_error(failureMessage(reason, outcome).toStdString()), m_reason(reason), m_outcome(outcome)
{
}

QString quotedQueueName(const QString& name)
{
    return QStringLiteral("«\u00a0%1\u00a0»").arg(name);
}

QString PrintFailure::message() const
{
    return failureMessage(m_reason, m_outcome);
}

PrintFailure noPrinterInstalled()
{
    return PrintFailure(QStringLiteral(
        "aucune imprimante n'est installée\u00a0: installez-en une ou choisissez une imprimante par défaut"));
}

PrintFailure printStillRunning()
{
    return PrintFailure(
        QStringLiteral("l'impression précédente n'est pas encore terminée\u00a0: attendez qu'elle s'achève"));
}

PrintFailure pageNotProduced()
{
    return PrintFailure(QStringLiteral("la page n'a pas pu être produite"));
}

const PrintQueueListing& chooseQueue(const std::vector<PrintQueueListing>& queues)
{
    if (queues.empty()) throw noPrinterInstalled();
    const auto chosen = std::find_if(queues.begin(), queues.end(), [](const auto& q) { return q.isDefault; });
    const PrintQueueListing& queue = chosen != queues.end() ? *chosen : queues.front();
    if (queue.stopped)
        throw PrintFailure(QStringLiteral("l'imprimante %1 est arrêtée\u00a0: remettez-la en service")
                               .arg(quotedQueueName(queue.name)));
    return queue;
}

} // namespace kit
