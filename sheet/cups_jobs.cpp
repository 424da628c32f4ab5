/*
 * Asks the CUPS print server, through a library loaded at run time, whether it answers and which
 * printer to use, and sends a PDF as a job that it can then cancel or follow. Each public function
 * takes the shared Library from Library::get and opens its own Connection with the caller's limit.
 * Attributes wraps one IPP request and its answer, and frees the answer with itself. Connection's
 * timeout callback marks it silent, so callers can tell a hung server from one that said no.
 * sendJob fills a Job with the printer, title, user and an earliest creation time; askJob later
 * checks the server's job against those fields and keeps the first creation time it sees in the
 * caller's createdAt.
 */
#include "sheet/cups_jobs.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QUrl>

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <type_traits>

namespace cups {

namespace {

// The CUPS functions the print service uses, looked up by name.
#define DYKTABELL_CUPS_FUNCTIONS(X)                                                                                   \
    X(httpConnect2)                                                                                                    \
    X(httpClose)                                                                                                       \
    X(httpSetTimeout)                                                                                                  \
    X(cupsServer)                                                                                                      \
    X(cupsSetServer)                                                                                                   \
    X(ippPort)                                                                                                         \
    X(cupsEncryption)                                                                                                  \
    X(cupsGetNamedDest)                                                                                                \
    X(cupsGetOption)                                                                                                   \
    X(cupsFreeDests)                                                                                                   \
    X(cupsLastError)                                                                                                   \
    X(cupsLastErrorString)                                                                                             \
    X(cupsCreateJob)                                                                                                   \
    X(cupsStartDocument)                                                                                               \
    X(cupsWriteRequestData)                                                                                            \
    X(cupsFinishDocument)                                                                                              \
    X(cupsCancelJob2)                                                                                                  \
    X(cupsDoRequest)                                                                                                   \
    X(cupsUser)                                                                                                        \
    X(cupsAddOption)                                                                                                   \
    X(cupsFreeOptions)                                                                                                 \
    X(ippNewRequest)                                                                                                   \
    X(ippAddString)                                                                                                    \
    X(ippAddStrings)                                                                                                   \
    X(ippFindAttribute)                                                                                                \
    X(ippGetInteger)                                                                                                   \
    X(ippGetString)                                                                                                    \
    X(ippGetCount)                                                                                                     \
    X(ippDelete)

// CUPS is loaded on the first print, not at start-up: linked in, it and the
// libraries it needs (TLS, Kerberos, service discovery) would be loaded into
// every start of the program. CUPS keeps its settings and last error per
// thread.
struct Library {
// Each pointer gets the exact type of its declaration in cups.h, so the header supplies the types
// only, and a name it does not declare would not compile. Each pointer starts null.
#define DYKTABELL_DECLARE(f) decltype(&::f) f = nullptr;
    DYKTABELL_CUPS_FUNCTIONS(DYKTABELL_DECLARE)
#undef DYKTABELL_DECLARE

    // Whether every function was found; without them nothing is printed.
    bool loaded() const
    {
        // ANDs the pointers in turn, so a single symbol missing from the loaded library makes the
        // whole library count as absent.
        bool all = true;
#define DYKTABELL_CHECK(f) all = all && f != nullptr;
        DYKTABELL_CUPS_FUNCTIONS(DYKTABELL_CHECK)
#undef DYKTABELL_CHECK
        return all;
    }

    // A function-local static is initialised once, safely even when several worker threads make
    // their first call at the same moment; a failed load is kept as well and never tried again.
    static const Library& get()
    {
        // Never unloaded: a worker thread may still be in CUPS as the program ends.
        static const Library library = [] {
            Library cups;
            // RTLD_NOW resolves the library's own symbols at load time, so a broken install fails
            // here rather than in the middle of a print. When dlopen fails, every pointer stays
            // null and loaded() is false.
            void* handle = dlopen("libcups.so.2", RTLD_NOW);
            if (!handle)
                return cups;
// dlsym returns null for a name it cannot find, which leaves that one pointer null for loaded() to
// catch.
#define DYKTABELL_RESOLVE(f) cups.f = reinterpret_cast<decltype(cups.f)>(dlsym(handle, #f));
            DYKTABELL_CUPS_FUNCTIONS(DYKTABELL_RESOLVE)
#undef DYKTABELL_RESOLVE
            return cups;
        }();
        return library;
    }
};

// One connection to the print server whose every wait ends after the limit.
class Connection
{
public:
    Connection(const Library& cups, milliseconds limit) : m_cups(cups)
    {
        // The server as the environment names it now, not as this thread
        // last read it.
        cups.cupsSetServer(nullptr);
        // The arguments are the host cupsServer names, its IPP port, no address list, any address
        // family, the default encryption, blocking mode, a connect wait of at most the limit in
        // milliseconds, and no cancel flag. On failure m_http stays null and operator bool is
        // false.
        m_http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
            int(limit.count()), nullptr);
        if (m_http)
            cups.httpSetTimeout(m_http, double(limit.count()) / 1000.0, &Connection::timedOut, this);
    }
    ~Connection()
    {
        if (m_http)
            m_cups.httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }
    explicit operator bool() const { return m_http != nullptr; }
    // Whether the server let a question go unanswered for the whole limit.
    bool silent() const { return m_silent; }

private:
    // CUPS calls this when a wait passes the timeout. Returning 0 ends the wait and fails the
    // request, and the flag lets the caller tell afterwards that the failure came from silence and
    // not from a refusal.
    static int timedOut(http_t*, void* self)
    {
        static_cast<Connection*>(self)->m_silent = true;
        return 0; // give up
    }

    const Library& m_cups;
    http_t* m_http = nullptr;
    bool m_silent = false;
};

QByteArray printerUri(const QString& printer)
{
    return "ipp://localhost/printers/" + QUrl::toPercentEncoding(printer);
}

// Asks CUPS for some attributes of one object (a job or a printer). The
// answer is freed with the object.
class Attributes
{
public:
    // Builds one IPP request with the object's URI (when uriName is given; Get-Default takes
    // none), the user's name and the attributes wanted. cupsDoRequest sends the request, frees it,
    // and returns the answer or null. The status is read at once, because CUPS keeps one last
    // error per thread and the next CUPS call would overwrite it.
    Attributes(const Library& cups, Connection& connection, ipp_op_t operation, const char* uriName,
        const QByteArray& uri, std::initializer_list<const char*> wanted)
        : m_cups(cups)
    {
        ipp_t* request = cups.ippNewRequest(operation);
        if (uriName)
            cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
        cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
        cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()),
            nullptr, wanted.begin());
        m_answer = cups.cupsDoRequest(connection.http(), request, "/");
        m_status = cups.cupsLastError();
    }
    ~Attributes()
    {
        if (m_answer)
            m_cups.ippDelete(m_answer);
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    // Whether the server answered at all, yes or no.
    bool heard() const { return m_answer != nullptr; }
    // IPP success codes run up to IPP_STATUS_OK_EVENTS_COMPLETE. An error reply such as not-found
    // is therefore heard but not answered.
    bool answered() const { return m_answer && m_status <= IPP_STATUS_OK_EVENTS_COMPLETE; }
    ipp_status_t status() const { return m_status; }

    // IPP_TAG_ZERO matches the attribute whatever its value tag. Gives the first value, or 0 when
    // there is no answer or no such attribute, so callers cannot tell a missing value from a real
    // 0.
    int integer(const char* name) const
    {
        ipp_attribute_t* a = m_answer ? m_cups.ippFindAttribute(m_answer, name, IPP_TAG_ZERO) : nullptr;
        return a ? m_cups.ippGetInteger(a, 0) : 0;
    }

    // Gives every value of a multi-valued attribute in order, or an empty list when the answer or
    // the attribute is missing.
    QStringList strings(const char* name) const
    {
        QStringList values;
        ipp_attribute_t* a = m_answer ? m_cups.ippFindAttribute(m_answer, name, IPP_TAG_ZERO) : nullptr;
        for (int i = 0; a && i < m_cups.ippGetCount(a); ++i)
            values << QString::fromUtf8(m_cups.ippGetString(a, i, nullptr));
        return values;
    }

    // A missing attribute gives a null QString, which compares equal to an empty one.
    QString string(const char* name) const
    {
        const QStringList values = strings(name);
        return values.isEmpty() ? QString() : values.first();
    }

private:
    const Library& m_cups;
    ipp_t* m_answer = nullptr;
    ipp_status_t m_status = IPP_STATUS_OK;
};

// Whether CUPS' word on a printer says it cannot be reached: it is off,
// unplugged, away from the network.
bool cannotBeReached(const QStringList& reasons, const QString& message)
{
    // Reasons are matched by prefix, so suffixed forms such as "offline-report" or
    // "timed-out-error" count too. The message is free text from the backend, so it is searched
    // case-insensitively for the listed phrases.
    for (const QString& reason : reasons)
        if (reason.startsWith(QLatin1String("offline")) || reason.startsWith(QLatin1String("connecting-to-device"))
            || reason.startsWith(QLatin1String("timed-out")) || reason.startsWith(QLatin1String("shutdown")))
            return true;
    for (const char* words : {"not responding", "unreachable", "unavailable", "will retry", "offline",
             "waiting for printer", "not connected", "unable to connect", "unable to locate"})
        if (message.contains(QLatin1String(words), Qt::CaseInsensitive))
            return true;
    return false;
}

// The paper a PWG media name such as "iso_a4_210x297mm" or
// "na_letter_8.5x11in" stands for; A4 when it cannot be read.
QPageSize paperOf(const QString& media)
{
    // Takes the two sizes and the unit from the end of the name: "iso_a4_210x297mm" gives 210, 297
    // and mm, and "na_letter_8.5x11in" gives 8.5, 11 and inch. FuzzyMatch lets a size close to a
    // standard one become that standard size. An invalid size, such as zero by zero, falls back to
    // A4.
    static const QRegularExpression size(QStringLiteral("_([\\d.]+)x([\\d.]+)(mm|in)$"));
    const QRegularExpressionMatch m = size.match(media);
    if (!m.hasMatch())
        return QPageSize(QPageSize::A4);
    const QSizeF dimensions(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPageSize paper(dimensions, m.captured(3) == QLatin1String("mm") ? QPageSize::Millimeter : QPageSize::Inch,
        QString(), QPageSize::FuzzyMatch);
    return paper.isValid() ? paper : QPageSize(QPageSize::A4);
}

// Reads this thread's last CUPS error, so it must run straight after the call that failed and
// before any other CUPS call.
PrintFailure refused(const Library& cups, const QString& printer)
{
    return PrintFailure{PrintFailure::Kind::Refused, printer, QString::fromUtf8(cups.cupsLastErrorString())};
}

} // namespace

// Any reply to CUPS-Get-Default, even an error, shows that the server is alive; printer-name is
// requested only so that the request is complete. When the connection itself fails, the result is
// reported as NoDefaultPrinter.
std::optional<PrintFailure> serverAnswers(milliseconds limit)
{
    const Library& cups = Library::get();
    // Without the library no answer of the print system could be checked:
    // better no print than one reported done that never came.
    if (!cups.loaded())
        return PrintFailure{PrintFailure::Kind::CupsMissing, QString()};
    Connection connection(cups, limit);
    if (!connection)
        return PrintFailure{PrintFailure::Kind::NoDefaultPrinter, QString()};
    const Attributes answer(
        cups, connection, IPP_OP_CUPS_GET_DEFAULT, nullptr, {}, {"printer-name"});
    if (!answer.heard())
        return PrintFailure{PrintFailure::Kind::ServerSilent, QString()};
    return std::nullopt;
}

std::variant<PrintFailure, Printer> findPrinter(const QString& name, milliseconds limit)
{
    using Kind = PrintFailure::Kind;
    // The server is checked on a connection of its own first, so a server that does not answer is
    // reported as silent before any printer lookup.
    if (auto silent = serverAnswers(limit))
        return *silent;
    const Library& cups = Library::get();
    Connection connection(cups, limit);
    if (!connection)
        return PrintFailure{name.isEmpty() ? Kind::NoDefaultPrinter : Kind::PrinterMissing, name};
    // A null name asks CUPS for the default destination. The temporary UTF-8 array lives until the
    // end of the full expression, so its pointer stays valid for the whole call.
    cups_dest_t* dest = cups.cupsGetNamedDest(
        connection.http(), name.isEmpty() ? nullptr : name.toUtf8().constData(), nullptr);
    if (!dest) {
        if (connection.silent())
            return PrintFailure{Kind::ServerSilent, name};
        return PrintFailure{name.isEmpty() ? Kind::NoDefaultPrinter : Kind::PrinterMissing, name};
    }
    const QString found = QString::fromUtf8(dest->name);
    // The option strings point into dest, so they are copied into QByteArrays before
    // cupsFreeDests. printer-state is held as the number in text, so it is compared with the
    // state's number written out.
    const QByteArray state = cups.cupsGetOption("printer-state", dest->num_options, dest->options);
    const QByteArray accepting = cups.cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    cups.cupsFreeDests(1, dest);
    if (state == QByteArray::number(IPP_PSTATE_STOPPED))
        return PrintFailure{Kind::PrinterStopped, found};
    if (accepting == "false")
        return PrintFailure{Kind::PrinterRejecting, found};

    // A silent server fails the lookup. Any other outcome, an error reply included, leads to
    // paperOf on a possibly empty string, which gives A4.
    const Attributes media(cups, connection, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(found),
        {"media-default"});
    if (connection.silent())
        return PrintFailure{Kind::ServerSilent, found};
    return Printer{found, paperOf(media.string("media-default"))};
}

std::variant<PrintFailure, Job> sendJob(
    const QString& printer, const QByteArray& pdf, const JobOptions& options, milliseconds limit)
{
    using Kind = PrintFailure::Kind;
    const Library& cups = Library::get();
    if (!cups.loaded())
        return PrintFailure{Kind::CupsMissing, printer};
    Connection connection(cups, limit);
    if (!connection)
        return PrintFailure{Kind::JobLost, printer};
    // The failure is decided before cancelJob runs, because cancelling makes new CUPS calls on
    // this thread that would replace the last error text. A job that was already created is
    // cancelled, so that a half-sent document is not printed.
    const auto failed = [&](const Job& job) -> PrintFailure {
        const PrintFailure failure = connection.silent() ? PrintFailure{Kind::ServerSilent, printer}
                                                         : refused(cups, printer);
        if (job.id > 0)
            cancelJob(job, limit);
        return failure;
    };

    Job job;
    job.printer = printer;
    job.title = printtext::documentName();
    job.user = QString::fromUtf8(cups.cupsUser());
    // A job on the server created before this moment cannot be this one; askJob uses that to spot
    // a reused job number.
    job.notBefore = QDateTime::currentSecsSinceEpoch() - 5; // a little leeway for the server's clock

    cups_option_t* list = nullptr;
    int count = 0;
    // qMax turns a copy count of 0 or below into 1. The media option is added only when a paper
    // was chosen; otherwise the printer uses its own default.
    count = cups.cupsAddOption("copies", QByteArray::number(qMax(1, options.copies)).constData(), count, &list);
    if (options.paper)
        count = cups.cupsAddOption("media", options.paper->key().toUtf8().constData(), count, &list);
    const QByteArray name = printer.toUtf8();
    const QByteArray title = job.title.toUtf8();
    // An id of 0 or below means that no job was created; the option list is freed either way.
    job.id = cups.cupsCreateJob(connection.http(), name.constData(), title.constData(), count, list);
    cups.cupsFreeOptions(count, list);
    if (job.id <= 0)
        return failed(job);
    // The final 1 marks this PDF as the job's last document. HTTP_STATUS_CONTINUE means the server
    // is waiting for the data.
    if (cups.cupsStartDocument(connection.http(), name.constData(), job.id, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return failed(job);
    if (cups.cupsWriteRequestData(connection.http(), pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE)
        return failed(job);
    // cupsFinishDocument returns an IPP status; anything above the success range counts as a
    // failure.
    if (cups.cupsFinishDocument(connection.http(), name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failed(job);
    return job;
}

bool cancelJob(const Job& job, milliseconds limit)
{
    const Library& cups = Library::get();
    if (!cups.loaded())
        return false;
    Connection connection(cups, limit);
    if (!connection)
        return false;
    // A purge argument of 0 cancels the job but leaves it in the server's job history.
    return cups.cupsCancelJob2(connection.http(), job.printer.toUtf8().constData(), job.id, 0)
        <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Returns a default JobNews, State::NoAnswer, whenever the library, the connection or the answer
// is missing, so the caller asks again later.
JobNews askJob(const Job& job, qint64& createdAt, milliseconds limit)
{
    using Kind = PrintFailure::Kind;
    using State = JobNews::State;
    const Library& cups = Library::get();
    if (!cups.loaded())
        return {};
    Connection connection(cups, limit);
    if (!connection)
        return {}; // down, or starting again: asked again later
    // The job URI carries only the number, so the fields checked below are what tell this job
    // apart from another one that reuses the number.
    const Attributes answer(cups, connection, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri",
        "ipp://localhost/jobs/" + QByteArray::number(job.id),
        {"job-state", "job-state-reasons", "job-printer-uri", "job-name", "job-originating-user-name",
            "time-at-creation", "job-hold-until"});
    if (!answer.heard())
        return {};
    const auto vanished = [&] { return JobNews{State::Ended, PrintFailure{Kind::JobVanished, job.printer}}; };
    if (!answer.answered())
        // Only a server that answers that it knows no such job has lost it.
        return answer.status() == IPP_STATUS_ERROR_NOT_FOUND ? vanished() : JobNews{};

    // The number may have been given to another job after a crash.
    const qint64 created = answer.integer("time-at-creation");
    // For example, a job created before notBefore, or one whose creation time differs from the
    // time stored by an earlier call, is treated as gone. A createdAt of 0 means nothing is stored
    // yet, so the first matching answer stores it.
    if (!answer.string("job-printer-uri").endsWith(QLatin1String("/printers/") + job.printer)
        || answer.string("job-name") != job.title || answer.string("job-originating-user-name") != job.user
        || created < job.notBefore || (createdAt != 0 && created != createdAt))
        return vanished();
    createdAt = created;

    // Completed, aborted, cancelled and stopped jobs have ended. A held job is waiting, with a
    // reason. Pending and processing jobs fall through to the question about the printer.
    switch (answer.integer("job-state")) {
    case IPP_JSTATE_COMPLETED:
        return {State::Ended};
    case IPP_JSTATE_ABORTED:
        return {State::Ended, PrintFailure{Kind::JobAborted, job.printer}};
    case IPP_JSTATE_CANCELED:
        return {State::Ended, PrintFailure{Kind::JobCancelled, job.printer}};
    case IPP_JSTATE_STOPPED:
        return {State::Ended, PrintFailure{Kind::JobStopped, job.printer}};
    case IPP_JSTATE_HELD: {
        const QStringList reasons = answer.strings("job-state-reasons");
        // A hold reason that mentions authentication means the job waits for a password; any other
        // hold is passed on with the job-hold-until value.
        for (const QString& reason : reasons)
            if (reason.contains(QLatin1String("authentication")))
                return {State::Waiting, {}, PrintDelay{PrintDelay::Reason::HeldForPassword, job.printer}};
        return {State::Waiting, {},
            PrintDelay{PrintDelay::Reason::HeldByPolicy, job.printer, answer.string("job-hold-until")}};
    }
    default:
        break;
    }

    // The printer is asked only about a job that has not ended and is not held. If it does not
    // answer, the job is reported as waiting with no reason.
    const Attributes printer(cups, connection, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(job.printer),
        {"printer-state", "printer-state-reasons", "printer-state-message"});
    if (!printer.answered())
        return {State::Waiting};
    const QString said = printer.string("printer-state-message");
    // A stopped queue holds the job as surely as a printer that is away.
    if (printer.integer("printer-state") == IPP_PSTATE_STOPPED)
        return {State::Waiting, {}, PrintDelay{PrintDelay::Reason::QueueStopped, job.printer, said}};
    if (cannotBeReached(printer.strings("printer-state-reasons"), said))
        return {State::Waiting, {}, PrintDelay{PrintDelay::Reason::PrinterUnreachable, job.printer, said}};
    return {State::Waiting, {}, PrintDelay{PrintDelay::Reason::Waiting, job.printer}};
}

} // namespace cups
