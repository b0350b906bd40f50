// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "CupsPrintService.h"

#include <QSizeF>

#include <cups/cups.h> // types and constants only: the library itself is opened on demand
#include <dlfcn.h>

#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace kit {

namespace {

const char* const kNoAnswer = "le service d'impression ne répond pas";
const char* const kUnreachable = "le service d'impression est injoignable";

QString text(const char* reason)
{
    return QString::fromUtf8(reason);
}

// The printing system's client library is opened on the first print, not when the program
// starts: with what it brings along (TLS, Kerberos, Avahi) it would cost every start-up time and
// memory for a command most runs never use. Each function is looked up once.
struct CupsApi {
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelDestJob) cupsCancelDestJob = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsCreateDestJob) cupsCreateDestJob = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsFinishDestDocument) cupsFinishDestDocument = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetDestMediaBySize) cupsGetDestMediaBySize = nullptr;
    decltype(&::cupsGetDestMediaCount) cupsGetDestMediaCount = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsStartDestDocument) cupsStartDestDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpFlushWrite) httpFlushWrite = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::ippErrorString) ippErrorString = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
};

template <class Function> void resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        throw PrintFailure(QStringLiteral("la bibliothèque du service d'impression est incomplète (%1)")
                               .arg(QString::fromLatin1(name)));
}

const CupsApi& cups()
{
    static const std::optional<CupsApi> kLoaded = []() -> std::optional<CupsApi> {
        void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return std::nullopt;
        CupsApi api;
        try {
            resolve(handle, "cupsAddOption", api.cupsAddOption);
            resolve(handle, "cupsCancelDestJob", api.cupsCancelDestJob);
            resolve(handle, "cupsCopyDestInfo", api.cupsCopyDestInfo);
            resolve(handle, "cupsCreateDestJob", api.cupsCreateDestJob);
            resolve(handle, "cupsEncryption", api.cupsEncryption);
            resolve(handle, "cupsFinishDestDocument", api.cupsFinishDestDocument);
            resolve(handle, "cupsFreeDestInfo", api.cupsFreeDestInfo);
            resolve(handle, "cupsFreeDests", api.cupsFreeDests);
            resolve(handle, "cupsFreeOptions", api.cupsFreeOptions);
            resolve(handle, "cupsGetDestMediaBySize", api.cupsGetDestMediaBySize);
            resolve(handle, "cupsGetDestMediaCount", api.cupsGetDestMediaCount);
            resolve(handle, "cupsGetDests2", api.cupsGetDests2);
            resolve(handle, "cupsGetOption", api.cupsGetOption);
            resolve(handle, "cupsLastError", api.cupsLastError);
            resolve(handle, "cupsLastErrorString", api.cupsLastErrorString);
            resolve(handle, "cupsServer", api.cupsServer);
            resolve(handle, "cupsStartDestDocument", api.cupsStartDestDocument);
            resolve(handle, "cupsWriteRequestData", api.cupsWriteRequestData);
            resolve(handle, "httpClose", api.httpClose);
            resolve(handle, "httpConnect2", api.httpConnect2);
            resolve(handle, "httpFlushWrite", api.httpFlushWrite);
            resolve(handle, "httpSetTimeout", api.httpSetTimeout);
            resolve(handle, "ippErrorString", api.ippErrorString);
            resolve(handle, "ippPort", api.ippPort);
        } catch (const PrintFailure&) {
            return std::nullopt;
        }
        return api; // the library stays loaded for the rest of the run
    }();
    if (!kLoaded) throw PrintFailure(QStringLiteral("la bibliothèque du service d'impression (libcups2) est absente"));
    return *kLoaded;
}

// A character of the server's words as a message may show it. The words are quoted between
// guillemets: none of their own may close the quote early. The error box reads a text that looks
// like markup as markup: with < > & in their wide forms, the words still read as they came, but
// cannot restyle the box or bring back, as an entity, a character taken out.
QChar quotable(QChar c)
{
    switch (c.unicode()) {
    case 0x00ab:
    case 0x00bb:
        return u'"';
    case u'<':
        return QChar(0xff1c);
    case u'>':
        return QChar(0xff1e);
    case u'&':
        return QChar(0xff06);
    default:
        return c;
    }
}

} // namespace

QString serverWords(const char* said)
{
    QString words;
    bool gap = false;
    for (const QChar c : QString::fromUtf8(said ? said : "")) {
        // Line breaks and tabs part words; control and format characters (bidirectional overrides
        // among them) would break the line or turn the box's text around: they go.
        if (c.isSpace()) {
            gap = !words.isEmpty();
            continue;
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) continue;
        if (gap) words += QLatin1Char(' ');
        gap = false;
        words += quotable(c);
    }
    if (words.size() > kServerWordsLength) {
        words.truncate(kServerWordsLength - 1);
        if (words.back().isHighSurrogate()) words.chop(1);
        words = words.trimmed() + QChar(0x2026);
    }
    return words;
}

namespace {

// The program's sentence, then what the server said of it, quoted so that it never reads as the
// program's own words. The library's name for the status is not the server's reason: the
// sentence already says as much.
QString withServerWords(const QString& sentence, ipp_status_t status, const QString& said)
{
    if (said.isEmpty()) return sentence;
    try {
        if (said == QString::fromUtf8(cups().ippErrorString(status))) return sentence;
    } catch (const PrintFailure&) {
        // without the library, the words as they came
    }
    return sentence + QStringLiteral("\u00a0: «\u00a0%1\u00a0»").arg(said);
}

} // namespace

QString refusalReason(int ippStatus, const QString& queueName, const QString& said)
{
    const QString queue = quotedQueueName(queueName);
    const auto status = static_cast<ipp_status_t>(ippStatus);
    // Where the sentence names the cause itself, the server's words would only repeat it.
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("l'imprimante %1 refuse les travaux").arg(queue);
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return QStringLiteral("l'imprimante %1 est désactivée").arg(queue);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("l'imprimante %1 n'existe plus").arg(queue);
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("l'imprimante %1 n'accepte pas les documents PDF").arg(queue);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_CUPS_PKI:
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
        return text(kUnreachable);
    case IPP_STATUS_ERROR_TIMEOUT:
        return text(kNoAnswer);
    default:
        break;
    }
    // The rest say that the server refused, not why: its own words may.
    QString sentence;
    switch (status) {
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        sentence = QStringLiteral("le service d'impression refuse un document de cette taille");
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        sentence = QStringLiteral("le service d'impression n'autorise pas ce travail");
        break;
    case IPP_STATUS_ERROR_BUSY:
        sentence = QStringLiteral("le service d'impression est occupé");
        break;
    case IPP_STATUS_ERROR_INTERNAL: // also what the library says of a connection that broke
        sentence = QStringLiteral("l'échange avec le service d'impression a échoué");
        break;
    default: {
        sentence = QStringLiteral("le service d'impression a refusé le travail");
        const QString withWords = withServerWords(sentence, status, said);
        if (withWords != sentence) return withWords;
        // Without words of the server's, the status is all there is to go on.
        QString code = QString::number(ippStatus);
        try {
            code = QString::fromUtf8(cups().ippErrorString(status));
        } catch (const PrintFailure&) {
            // without the library, the number alone
        }
        return sentence + QStringLiteral(" (%1)").arg(code);
    }
    }
    return withServerWords(sentence, status, said);
}

// One connection to the server for one print, and what was learnt on it.
struct CupsPrintService::Session {
    explicit Session(std::chrono::milliseconds timeout) : timeout(timeout) {}
    ~Session()
    {
        if (info) cups().cupsFreeDestInfo(info);
        if (dests) cups().cupsFreeDests(destCount, dests);
        if (http) cups().httpClose(http);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Called by the library when the server has been silent for the timeout: the request is
    // given up. The library may go on with requests of its own on the same connection (listing
    // the queues takes two); a server that did not answer one is not waited for again.
    static int giveUp(http_t* http, void* session)
    {
        static_cast<Session*>(session)->timedOut = true;
        cups().httpSetTimeout(http, 0.01, &giveUp, session);
        return 0;
    }

    http_t* connect()
    {
        http_t* http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                           cups().cupsEncryption(), 1, int(timeout.count()), nullptr);
        if (http) cups().httpSetTimeout(http, std::chrono::duration<double>(timeout).count(), &giveUp, this);
        return http;
    }

    // Why the last request failed, with the server's own words where it gave some.
    QString reason(const QString& queue) const
    {
        if (timedOut) return text(kNoAnswer);
        return refusalReason(cups().cupsLastError(), queue, serverWords(cups().cupsLastErrorString()));
    }

    // Why the document could not be sent. A server that refuses it while it arrives (its spool
    // full) answers and closes the connection: the write that fails then on this side (a broken
    // pipe) is not the reason, the answer waiting to be read is.
    QString refusedWhileSending(const QString& queue, http_status_t written) const
    {
        if (written == HTTP_STATUS_ERROR && !timedOut) cups().cupsFinishDestDocument(http, dest, info);
        return reason(queue);
    }

    // A job that will not get its whole document goes, so that the queue does not keep it. A
    // server that stopped answering is not asked again: a job without its document never prints.
    void withdraw(int jobId) const
    {
        if (timedOut || !http) return;
        cups().cupsCancelDestJob(http, dest, jobId);
    }

    std::chrono::milliseconds timeout;
    http_t* http = nullptr;
    bool timedOut = false;
    int destCount = 0;
    cups_dest_t* dests = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
};

CupsPrintService::CupsPrintService(std::chrono::milliseconds answerTimeout)
    : m_session(std::make_unique<Session>(answerTimeout))
{
}

CupsPrintService::~CupsPrintService() = default;

namespace {

bool stopped(const cups_dest_t& dest)
{
    const char* state = cups().cupsGetOption("printer-state", dest.num_options, dest.options);
    int value = 0;
    return state && std::from_chars(state, state + std::strlen(state), value).ec == std::errc() &&
           value == int(IPP_PSTATE_STOPPED);
}

QString destName(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance) name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

} // namespace

PrintQueue CupsPrintService::openQueue(const PrintJobSettings& job)
{
    Session& s = *m_session;
    s.http = s.connect();
    if (!s.http) throw PrintFailure(text(kUnreachable));

    s.destCount = cups().cupsGetDests2(s.http, &s.dests);
    if (s.destCount == 0) {
        // No queue is an answer too; anything else means the list could not be had.
        const ipp_status_t status = cups().cupsLastError();
        if (s.timedOut || (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND))
            throw PrintFailure(s.reason({}));
    }
    std::vector<PrintQueueListing> listings;
    for (int i = 0; i < s.destCount; ++i) {
        const cups_dest_t& dest = s.dests[i];
        listings.push_back({destName(dest), dest.is_default != 0, stopped(dest)});
    }
    const PrintQueueListing& chosen = chooseQueue(listings);
    s.dest = &s.dests[&chosen - listings.data()];

    s.info = cups().cupsCopyDestInfo(s.http, s.dest);
    if (!s.info) throw PrintFailure(s.reason(chosen.name));

    PrintQueue queue{chosen.name, {}};
    const QSizeF paper = QPageSize(job.paperSize).size(QPageSize::Millimeter);
    cups_size_t size{};
    const bool offered =
        cups().cupsGetDestMediaBySize(s.http, s.dest, s.info, int(std::lround(paper.width() * 100)),
                                      int(std::lround(paper.height() * 100)), CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
    if (s.timedOut) throw PrintFailure(text(kNoAnswer));
    if (offered)
        queue.margins = QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
    // A queue that lists its paper without this one would print the page on another sheet, cut or
    // shrunk, and say nothing: it is told before anything is sent. One that lists no paper at all
    // is not known to lack it, and gets the job as before.
    else if (cups().cupsGetDestMediaCount(s.http, s.dest, s.info, CUPS_MEDIA_FLAGS_DEFAULT) > 0)
        throw PrintFailure(QStringLiteral("l'imprimante %1 n'accepte pas le papier %2")
                               .arg(quotedQueueName(chosen.name), QPageSize(job.paperSize).key()));
    if (s.timedOut) throw PrintFailure(text(kNoAnswer));
    return queue;
}

void CupsPrintService::submit(const PrintQueue& queue, const PrintJobSettings& job, const QByteArray& document)
{
    Session& s = *m_session;
    if (!s.dest || !s.info) throw PrintFailure(text(kUnreachable));

    // What the toolkit's own printing asked for: the paper by its name, one side, the copies.
    cups_option_t* options = nullptr;
    int count = 0;
    count = cups().cupsAddOption("media", QPageSize(job.paperSize).key().toUtf8().constData(), count, &options);
    count = cups().cupsAddOption("sides", "one-sided", count, &options);
    if (job.copies > 1)
        count = cups().cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
    if (job.orientation == QPageLayout::Landscape)
        count = cups().cupsAddOption("orientation-requested", "4", count, &options);
    const QByteArray title = job.title.toUtf8();
    int jobId = 0;
    const ipp_status_t created =
        cups().cupsCreateDestJob(s.http, s.dest, s.info, &jobId, title.constData(), count, options);
    cups().cupsFreeOptions(count, options);
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0) throw PrintFailure(s.reason(queue.name));

    if (cups().cupsStartDestDocument(s.http, s.dest, s.info, jobId, title.constData(), CUPS_FORMAT_PDF, 0, nullptr,
                                     1) != HTTP_STATUS_CONTINUE) {
        const QString reason = s.reason(queue.name);
        s.withdraw(jobId);
        throw PrintFailure(reason);
    }
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; at < document.size(); at += kChunk) {
        const qsizetype length = std::min(kChunk, document.size() - at);
        const http_status_t written = cups().cupsWriteRequestData(s.http, document.constData() + at, size_t(length));
        if (written != HTTP_STATUS_CONTINUE) {
            const QString reason = s.refusedWhileSending(queue.name, written);
            s.withdraw(jobId);
            throw PrintFailure(reason);
        }
    }
    // Until the last byte has left, the server cannot have the document whole: a stall up to here
    // prints nothing. After it, a server that stops answering may still print the page later.
    if (cups().httpFlushWrite(s.http) < 0) {
        const QString reason = s.refusedWhileSending(queue.name, HTTP_STATUS_ERROR);
        s.withdraw(jobId);
        throw PrintFailure(reason);
    }
    const ipp_status_t finished = cups().cupsFinishDestDocument(s.http, s.dest, s.info);
    if (finished <= IPP_STATUS_OK_EVENTS_COMPLETE) return;
    if (s.timedOut)
        throw PrintFailure(
            QStringLiteral("le service d'impression ne répond plus depuis que la page lui a été envoyée\u00a0; "
                           "elle sera peut-être imprimée quand il répondra de nouveau\u00a0: vérifiez la file "
                           "d'attente avant de relancer, "
                           "pour ne pas imprimer deux fois"),
            PrintFailure::Outcome::Unconfirmed);
    const QString reason = s.reason(queue.name);
    s.withdraw(jobId);
    throw PrintFailure(reason);
}

} // namespace kit
