/*
 * Talks to the CUPS print server through libcups, which is loaded while the program runs. Library
 * resolves each function by name once, Connection opens a server connection whose waits end after
 * a limit and records whether one did, and Answer sends one IPP request and flattens its reply
 * into Objects of named attributes. The free functions translate IPP job and printer states,
 * state-reason keywords, hold values, printer messages, error statuses and media names into the
 * program's own types. Each CupsServer method opens a fresh Connection, and findPrinter and
 * destinations open a second one after answers has checked that the server replies. send creates
 * the job, checks the hand-over stage, streams the PDF and reads the final reply itself; askQueue
 * and cancel query jobs and printers by number and URI.
 */
#include "printing/cups_server.h"

#include "printing/queue_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSizeF>
#include <QUrl>

#include <chrono>
#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

namespace printing {

namespace {

// The CUPS functions the print service uses, looked up by name.
#define DYKTABELL_CUPS_FUNCTIONS(X)                                                                                    \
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
    X(httpWrite2)                                                                                                      \
    X(httpGetField)                                                                                                    \
    X(httpGetStatus)                                                                                                   \
    X(httpGetDateTime)                                                                                                 \
    X(cupsGetResponse)                                                                                                 \
    X(ippGetStatusCode)                                                                                                \
    X(cupsDoRequest)                                                                                                   \
    X(cupsUser)                                                                                                        \
    X(cupsAddOption)                                                                                                   \
    X(cupsFreeOptions)                                                                                                 \
    X(ippNewRequest)                                                                                                   \
    X(ippAddString)                                                                                                    \
    X(ippAddStrings)                                                                                                   \
    X(ippAddInteger)                                                                                                   \
    X(ippAddIntegers)                                                                                                  \
    X(ippAddBoolean)                                                                                                   \
    X(ippFindAttribute)                                                                                                \
    X(ippFirstAttribute)                                                                                               \
    X(ippNextAttribute)                                                                                                \
    X(ippGetName)                                                                                                      \
    X(ippGetGroupTag)                                                                                                  \
    X(ippGetInteger)                                                                                                   \
    X(ippGetString)                                                                                                    \
    X(ippGetCount)                                                                                                     \
    X(ippDelete)

// CUPS is loaded on the first print, not at start-up: linked in, it and the
// libraries it needs (TLS, Kerberos, service discovery) would be loaded into
// every start of the program. CUPS keeps its settings and last error per
// thread.
struct Library {
// Each entry declares a pointer typed exactly like the function in cups.h, so every call through
// it is type-checked; all stay null until resolved.
#define DYKTABELL_DECLARE(f) decltype(&::f) f = nullptr;
    DYKTABELL_CUPS_FUNCTIONS(DYKTABELL_DECLARE)
#undef DYKTABELL_DECLARE

    // Whether every function was found; without them nothing is printed.
    bool loaded() const
    {
        // All pointers are folded into one flag, so a single symbol missing from the loaded
        // library makes loaded() false.
        bool all = true;
#define DYKTABELL_CHECK(f) all = all && f != nullptr;
        DYKTABELL_CUPS_FUNCTIONS(DYKTABELL_CHECK)
#undef DYKTABELL_CHECK
        return all;
    }

    // The function-local static is initialised once, with thread-safe initialisation guaranteed by
    // C++; every later call returns the same object, even one whose loading failed, with no retry.
    static const Library& get()
    {
        // Function pointers only, nothing to destroy; never unloaded, since a
        // worker may still be in CUPS as the program ends.
        static const Library library = [] {
            Library cups;
            // RTLD_NOW makes dlopen resolve the library's symbols before returning, so a library
            // that cannot be linked fails here rather than during a print.
            void* handle = dlopen("libcups.so.2", RTLD_NOW);
            // Without the library every pointer stays null and loaded() reports false.
            if (!handle)
                return cups;
// #f turns the member name into the symbol name looked up, and dlsym's void* is cast to the
// member's exact pointer type.
#define DYKTABELL_RESOLVE(f) cups.f = reinterpret_cast<decltype(cups.f)>(dlsym(handle, #f));
            DYKTABELL_CUPS_FUNCTIONS(DYKTABELL_RESOLVE)
#undef DYKTABELL_RESOLVE
            return cups;
        }();
        return library;
    }
};
// Ensures the static object needs no destructor at program exit.
static_assert(std::is_trivially_destructible_v<Library>);

// One connection to the print server whose every wait ends after the limit.
class Connection
{
public:
    // The Library reference is kept for the destructor, which must close with the same library.
    Connection(const Library& cups, milliseconds limit) : m_cups(cups)
    {
        // The server as the environment names it now, not as this thread
        // last read it.
        cups.cupsSetServer(nullptr);
        // The arguments are the host, the port, no address list, any address family, the
        // configured encryption, a blocking connection and a connect wait of at most `limit`
        // milliseconds, with no cancel flag.
        m_http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
            int(limit.count()), nullptr);
        // httpSetTimeout takes seconds, so a limit of 2500 ms becomes 2.5 s. Every later wait on
        // this connection that runs that long calls timedOut.
        if (m_http)
            cups.httpSetTimeout(m_http, double(limit.count()) / 1000.0, &Connection::timedOut, this);
    }
    // Closes only a handle that was opened.
    ~Connection()
    {
        if (m_http)
            m_cups.httpClose(m_http);
    }
    // Copying is deleted, which also removes moving: the timeout callback holds `this` and the
    // destructor closes the handle, so the object must stay where it was built.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A borrowed handle, valid only while this Connection lives.
    http_t* http() const { return m_http; }
    explicit operator bool() const { return m_http != nullptr; }
    // Whether the server let a question go unanswered for the whole limit.
    bool silent() const { return m_silent; }

private:
    // Returning 0 tells CUPS to abandon the wait. The flag is never cleared, so silent() reports
    // whether any wait on this connection timed out, not only the last one.
    static int timedOut(http_t*, void* self)
    {
        static_cast<Connection*>(self)->m_silent = true;
        return 0; // give up
    }

    // Refers to the static Library, which outlives every Connection.
    const Library& m_cups;
    http_t* m_http = nullptr;
    bool m_silent = false;
};

QByteArray printerUri(const QString& printer)
{
    return "ipp://localhost/printers/" + QUrl::toPercentEncoding(printer);
}

// One object of an answer (a job, a printer): its attributes by name.
struct Object {
    // All string values of each attribute, by attribute name; integers holds each attribute's
    // first value read as an integer.
    QHash<QByteArray, QStringList> strings;
    QHash<QByteArray, int> integers;

    // An attribute that is absent yields 0, an empty list or an empty string, through
    // QHash::value's defaults.
    int integer(const char* name) const { return integers.value(name); }
    QStringList list(const char* name) const { return strings.value(name); }
    QString string(const char* name) const
    {
        const QStringList values = list(name);
        return values.isEmpty() ? QString() : values.first();
    }
};

// A question to CUPS and its answer, read into plain objects.
class Answer
{
public:
    Answer(const Library& cups, Connection& connection, ipp_t* request)
    {
        // cupsDoRequest sends the request and frees it, so the caller must not use or delete
        // `request` afterwards.
        ipp_t* answer = cups.cupsDoRequest(connection.http(), request, "/");
        // Status and error text are read at once, since CUPS keeps them per thread and any later
        // call would replace them.
        m_status = cups.cupsLastError();
        m_words = QString::fromUtf8(cups.cupsLastErrorString());
        // With no reply, heard() stays false and there are no objects, but status() and words()
        // still give the reason.
        if (!answer)
            return;
        m_heard = true;
        // Objects follow each other in the answer, each a run of attributes
        // of one group, ended by a separator or another group.
        ipp_tag_t group = IPP_TAG_ZERO;
        for (ipp_attribute_t* a = cups.ippFirstAttribute(answer); a; a = cups.ippNextAttribute(answer)) {
            const char* name = cups.ippGetName(a);
            // An attribute with no name is IPP's separator between objects. Resetting the group
            // makes the next attribute start a new Object even in the same group, so two jobs give
            // two Objects.
            if (!name) {
                group = IPP_TAG_ZERO;
                continue;
            }
            // A change of group tag also starts a new Object, so the operation attributes at the
            // top of a reply form their own object.
            if (cups.ippGetGroupTag(a) != group) {
                group = cups.ippGetGroupTag(a);
                m_objects.append(std::pair<ipp_tag_t, Object>(group, Object{}));
            }
            Object& object = m_objects.last().second;
            QStringList texts;
            // Values that are not strings give null and are skipped, so an integer attribute has
            // an empty string list.
            for (int i = 0; i < cups.ippGetCount(a); ++i)
                if (const char* text = cups.ippGetString(a, i, nullptr))
                    texts << QString::fromUtf8(text);
            // A repeated attribute name within one object replaces the earlier values.
            object.strings.insert(name, texts);
            // ippGetInteger gives 0 for a value that is not an integer, so string attributes also
            // get an integer entry of 0.
            object.integers.insert(name, cups.ippGetInteger(a, 0));
        }
        // The reply is freed once copied; the Objects hold only Qt copies.
        cups.ippDelete(answer);
    }

    // Whether the server answered at all, yes or no.
    bool heard() const { return m_heard; }
    // IPP's successful statuses are numbered up to IPP_STATUS_OK_EVENTS_COMPLETE and every error
    // is higher, so answered() means that a reply came and it was a success.
    bool answered() const { return m_heard && m_status <= IPP_STATUS_OK_EVENTS_COMPLETE; }
    ipp_status_t status() const { return m_status; }
    QString words() const { return m_words; }

    // The objects of one group tag, in the order the reply gave them.
    QList<Object> objects(ipp_tag_t group) const
    {
        QList<Object> found;
        for (const auto& [tag, object] : m_objects)
            if (tag == group)
                found.append(object);
        return found;
    }
    Object first(ipp_tag_t group) const
    {
        const QList<Object> found = objects(group);
        // With no object of that group an empty Object is returned, whose lookups give 0 and empty
        // strings.
        return found.isEmpty() ? Object{} : found.first();
    }

private:
    bool m_heard = false;
    ipp_status_t m_status = IPP_STATUS_OK;
    QString m_words;
    QList<std::pair<ipp_tag_t, Object>> m_objects;
};

ipp_t* request(const Library& cups, ipp_op_t operation, const char* uriName, const QByteArray& uri,
    std::initializer_list<const char*> wanted)
{
    // A null uriName leaves out the target URI, as CUPS-Get-Default and CUPS-Get-Printers need.
    ipp_t* question = cups.ippNewRequest(operation);
    if (uriName)
        cups.ippAddString(question, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    cups.ippAddString(question, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    // An empty list asks for nothing in particular, so the server sends its default set of
    // attributes.
    if (wanted.size() > 0)
        cups.ippAddStrings(question, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()),
            nullptr, wanted.begin());
    return question;
}

// Asked for in every job question; queuedJob reads exactly these names.
constexpr std::initializer_list<const char*> kJobAttributes = {"job-id", "job-state", "job-state-reasons",
    "job-printer-uri", "job-name", "job-originating-user-name", "time-at-creation", "job-hold-until",
    "job-printer-state-message"};

QueuedJob queuedJob(const Object& job)
{
    // Attributes the server left out become 0 or empty through Object's defaults.
    return queuedJobOf(job.integer("job-id"), job.integer("job-state"), job.string("job-printer-uri"),
        job.string("job-name"), job.string("job-originating-user-name"), job.integer("time-at-creation"),
        job.list("job-state-reasons"), job.string("job-hold-until"), job.string("job-printer-state-message"));
}

} // namespace

JobState jobStateOf(int ippJobState)
{
    // Each IPP job state maps to one value; any other number, including the 0 of an absent
    // attribute, gives Unknown.
    switch (ippJobState) {
    case IPP_JSTATE_PENDING:
        return JobState::Pending;
    case IPP_JSTATE_HELD:
        return JobState::Held;
    case IPP_JSTATE_PROCESSING:
        return JobState::Processing;
    case IPP_JSTATE_STOPPED:
        return JobState::Stopped;
    case IPP_JSTATE_CANCELED:
        return JobState::Cancelled;
    case IPP_JSTATE_ABORTED:
        return JobState::Aborted;
    case IPP_JSTATE_COMPLETED:
        return JobState::Completed;
    default:
        return JobState::Unknown;
    }
}

PrinterState::Run printerRunOf(int ippPrinterState)
{
    // Only the three IPP printer states are mapped; Gone is set by askQueue, not here.
    switch (ippPrinterState) {
    case IPP_PSTATE_IDLE:
        return PrinterState::Run::Idle;
    case IPP_PSTATE_PROCESSING:
        return PrinterState::Run::Processing;
    case IPP_PSTATE_STOPPED:
        return PrinterState::Run::Stopped;
    default:
        return PrinterState::Run::Unknown;
    }
}

StateReasons reasonsOf(const QStringList& keywords)
{
    using Severity = StateReason::Severity;
    static const std::pair<const char*, StateWord> kWords[] = {
        {"job-incoming", StateWord::JobIncoming},
        {"printer-stopped", StateWord::QueueStopped},
        {"auth-info-required", StateWord::NeedsPassword},
        {"cups-held-for-authentication", StateWord::NeedsPassword},
        {"job-completed-with-errors", StateWord::CompletedWithErrors},
        {"offline", StateWord::Offline},
        {"connecting-to-device", StateWord::ConnectingToDevice},
        {"timed-out", StateWord::TimedOut},
        {"shutdown", StateWord::Shutdown},
        {"cups-ipp-missing-job-history", StateWord::MissingJobHistory},
        {"cups-ipp-missing-get-job-attributes", StateWord::MissingJobQuestions},
        {"media-jam", StateWord::MediaJam},
        {"media-empty", StateWord::MediaEmpty},
        {"media-needed", StateWord::MediaNeeded},
        {"door-open", StateWord::DoorOpen},
        {"cover-open", StateWord::CoverOpen},
        {"interlock-open", StateWord::InterlockOpen},
        {"toner-empty", StateWord::TonerEmpty},
        {"marker-supply-empty", StateWord::MarkerSupplyEmpty},
        {"input-tray-missing", StateWord::InputTrayMissing},
        {"output-area-full", StateWord::OutputAreaFull},
    };
    // For example "media-jam-error" becomes the word "media-jam" with severity Error and gives
    // MediaJam; an unlisted keyword such as "none" stays Other and is dropped.
    StateReasons reasons;
    for (const QString& keyword : keywords) {
        // "media-jam-error" is "media-jam", an error; a reason without a
        // severity is an error.
        StateReason reason;
        QString word = keyword;
        // At most one suffix is stripped, the first that matches, and only once.
        for (const auto& [suffix, severity] : {std::pair{QLatin1String("-error"), Severity::Error},
                 std::pair{QLatin1String("-warning"), Severity::Warning},
                 std::pair{QLatin1String("-report"), Severity::Report}})
            if (keyword.endsWith(suffix)) {
                word = keyword.chopped(suffix.size());
                reason.severity = severity;
                break;
            }
        // The table lookup ignores case, while the suffix check above does not.
        for (const auto& [theirs, ours] : kWords)
            if (word.compare(QLatin1String(theirs), Qt::CaseInsensitive) == 0)
                reason.word = ours;
        // CUPS' reasons for a job held until someone authenticates.
        if (reason.word == StateWord::Other && word.contains(QLatin1String("authentication")))
            reason.word = StateWord::NeedsPassword;
        // Only recognised reasons are kept, so a list of unknown keywords gives an empty result.
        if (reason.word != StateWord::Other)
            reasons.append(reason);
    }
    return reasons;
}

Hold holdOf(const QString& jobHoldUntil)
{
    using Until = Hold::Until;
    static const std::pair<const char*, Until> kHolds[] = {
        {"no-hold", Until::None},
        {"indefinite", Until::Indefinite},
        {"auth-info-required", Until::Password},
        {"day-time", Until::DayTime},
        {"evening", Until::Evening},
        {"night", Until::Night},
        {"weekend", Until::Weekend},
        {"second-shift", Until::SecondShift},
        {"third-shift", Until::ThirdShift},
    };
    // An empty value gives a default-constructed Hold.
    if (jobHoldUntil.isEmpty())
        return {};
    // Named values must match exactly, case included.
    for (const auto& [theirs, ours] : kHolds)
        if (jobHoldUntil == QLatin1String(theirs))
            return {ours};
    // The expression checks only the digit pattern, H:MM or HH:MM:SS; a match keeps the text
    // itself as the time of day, and anything else gives Other.
    static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    if (time.match(jobHoldUntil).hasMatch())
        return {Until::TimeOfDay, jobHoldUntil};
    return {Until::Other};
}

PrinterWords wordsOf(const QString& message)
{
    using Sentence = PrinterWords::Sentence;
    static const std::pair<const char*, Sentence> kSentences[] = {
        {"The printer may not exist or is unavailable at this time.", Sentence::MayNotExist},
        {"The printer is not responding.", Sentence::NotResponding},
        {"Printer is not responding.", Sentence::NotResponding},
        {"The printer is unreachable at this time.", Sentence::Unreachable},
        {"Waiting for printer to become available.", Sentence::WaitingForPrinter},
        {"Connecting to printer.", Sentence::Connecting},
        {"Printer stopped due to backend errors; please consult the error_log file for details.",
            Sentence::StoppedOnBackendErrors},
        {"Paused", Sentence::Paused},
        {"Connected to printer.", Sentence::Connected},
        {"Unable to get printer status.", Sentence::StatusUnknown},
        {"The printer is in use.", Sentence::InUse},
        {"The printer is busy.", Sentence::Busy},
        {"Printer busy; will retry in 10 seconds.", Sentence::BusyWillRetry},
        {"Sending data to printer.", Sentence::Sending},
        {"Preparing to print.", Sentence::Preparing},
        {"Waiting for job to complete.", Sentence::WaitingForJob},
    };
    // The text is trimmed before matching, so trailing spaces or a newline from the server do not
    // block an exact sentence match.
    PrinterWords words{message.trimmed()};
    // Matching is exact and case-sensitive; a message matching no entry keeps its text and leaves
    // sentence at its default.
    for (const auto& [theirs, ours] : kSentences)
        if (words.text == QLatin1String(theirs))
            words.sentence = ours;
    // CUPS' backends and printers say in many ways that the printer cannot
    // be reached: off, unplugged, away from the network.
    for (const char* unreachable : {"not responding", "unreachable", "unavailable", "will retry", "offline",
             "waiting for printer", "not connected", "unable to connect", "unable to locate"})
        if (words.text.contains(QLatin1String(unreachable), Qt::CaseInsensitive))
            words.unreachable = true;
    return words;
}

Refusal refusalOf(int ippStatus, int httpStatus)
{
    // A connection that broke (or an answer that was no HTTP answer):
    // CUPS calls it an internal error with the system's words.
    if (httpStatus == HTTP_STATUS_ERROR)
        return Refusal::ConnectionBroken;
    // An HTTP error in place of an IPP answer: CUPS turns most of them into
    // "service unavailable".
    if (httpStatus == HTTP_STATUS_SERVER_ERROR)
        return Refusal::ServerError;
    // The HTTP checks above come first, so an HTTP failure wins over whatever IPP status was
    // recorded.
    switch (ippStatus) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return Refusal::NotAllowed;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return Refusal::NotFound;
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return Refusal::TooLarge;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return Refusal::FormatNotSupported;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return Refusal::NotAccepting;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
        return Refusal::Busy;
    case IPP_STATUS_ERROR_INTERNAL:
        return Refusal::ServerError;
    default:
        return Refusal::Other;
    }
}

QueuedJob queuedJobOf(int id, int ippJobState, const QString& printerUri, const QString& title, const QString& user,
    qint64 createdAt, const QStringList& reasons, const QString& jobHoldUntil, const QString& message)
{
    // Each raw field goes through its own translator above; id, printer URI, title, user and
    // creation time pass through unchanged.
    return QueuedJob{id, jobStateOf(ippJobState), printerUri, title, user, createdAt, reasonsOf(reasons),
        holdOf(jobHoldUntil), wordsOf(message)};
}

PrinterState printerStateOf(int ippPrinterState, const QStringList& reasons, const QString& message)
{
    return PrinterState{printerRunOf(ippPrinterState), reasonsOf(reasons), wordsOf(message)};
}

std::optional<QPageSize> paperOf(const QString& media)
{
    // "<class>_<name>_<width>x<height><unit>"
    const qsizetype cut = media.lastIndexOf(QLatin1Char('_'));
    // The size is taken after the last underscore, so "iso_a4_210x297mm" gives "210x297mm"; a name
    // with no underscore gives nothing.
    if (cut < 0)
        return std::nullopt;
    QString size = media.mid(cut + 1);
    QPageSize::Unit unit;
    // Only the mm and in units are read; any other ending gives nothing.
    if (size.endsWith(QLatin1String("mm")))
        unit = QPageSize::Millimeter;
    else if (size.endsWith(QLatin1String("in")))
        unit = QPageSize::Inch;
    else
        return std::nullopt;
    size.chop(2);
    const QStringList sides = size.split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const QSizeF dimensions(sides.value(0).toDouble(&wide), sides.value(1).toDouble(&high));
    if (sides.size() != 2 || !wide || !high || dimensions.isEmpty())
        return std::nullopt;
    // FuzzyMatch lets dimensions close to a standard size become that size, so 210x297 mm is taken
    // as A4 and "na_letter_8.5x11in" as Letter.
    const QPageSize paper(dimensions, unit, QString(), QPageSize::FuzzyMatch);
    return paper.isValid() ? std::optional(paper) : std::nullopt;
}

std::optional<PrintFailure> CupsServer::answers(milliseconds limit)
{
    // Returns nullopt when the server replies, otherwise the failure to report.
    const Library& cups = Library::get();
    // Without the library no answer of the print system could be checked:
    // better no print than one reported done that never came.
    if (!cups.loaded())
        return PrintFailure{PrintFailure::Kind::CupsMissing};
    // A server that cannot be reached is a server that does not answer, not
    // a missing printer.
    Connection connection(cups, limit);
    if (!connection)
        return PrintFailure{PrintFailure::Kind::ServerSilent};
    // heard() rather than answered(): even a refusal, such as no default printer being set, shows
    // that the server is there.
    const Answer answer(cups, connection, request(cups, IPP_OP_CUPS_GET_DEFAULT, nullptr, {}, {"printer-name"}));
    if (!answer.heard())
        return PrintFailure{PrintFailure::Kind::ServerSilent};
    return std::nullopt;
}

std::variant<PrintFailure, Printer> CupsServer::findPrinter(const QString& name, milliseconds limit)
{
    using Kind = PrintFailure::Kind;
    // A failure from the reachability check is returned as it is, without the printer's name.
    if (auto silent = answers(limit))
        return *silent;
    const Library& cups = Library::get();
    Connection connection(cups, limit);
    if (!connection)
        return PrintFailure{Kind::ServerSilent, name};
    const QByteArray wanted = name.toUtf8();
    // A null name asks CUPS for the default destination, which is how an empty name selects the
    // default printer.
    cups_dest_t* dest
        = cups.cupsGetNamedDest(connection.http(), name.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!dest) {
        // A timeout is told apart from a missing printer, so that a slow server is not reported as
        // having no such printer.
        if (connection.silent())
            return PrintFailure{Kind::ServerSilent, name};
        return PrintFailure{name.isEmpty() ? Kind::NoDefaultPrinter : Kind::PrinterMissing, name};
    }
    const QString found = QString::fromUtf8(dest->name);
    // The option values are copied into QByteArrays before cupsFreeDests frees them; an absent
    // option gives an empty array and stops neither check below.
    const QByteArray state = cups.cupsGetOption("printer-state", dest->num_options, dest->options);
    const QByteArray accepting = cups.cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    cups.cupsFreeDests(1, dest);
    // The state option is the decimal form of the IPP state, so it is compared with
    // IPP_PSTATE_STOPPED written as a number.
    if (state == QByteArray::number(IPP_PSTATE_STOPPED))
        return PrintFailure{Kind::PrinterStopped, found};
    if (accepting == "false")
        return PrintFailure{Kind::PrinterRejecting, found};

    // Only a timeout on this question is a failure; any other refusal falls through to the A4
    // default below.
    const Answer media(cups, connection,
        request(cups, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(found), {"media-default"}));
    if (connection.silent())
        return PrintFailure{Kind::ServerSilent, found};
    const auto paper = paperOf(media.first(IPP_TAG_PRINTER).string("media-default"));
    // A4 when the printer names no default medium or one that paperOf cannot read.
    return Printer{found, paper.value_or(QPageSize(QPageSize::A4))};
}

std::variant<PrintFailure, QList<Destination>> CupsServer::destinations(milliseconds limit)
{
    using Kind = PrintFailure::Kind;
    if (auto silent = answers(limit))
        return *silent;
    const Library& cups = Library::get();
    Connection connection(cups, limit);
    if (!connection)
        return PrintFailure{Kind::ServerSilent};
    QString defaultName;
    // With no default destination defaultName stays empty, and since nameless printers are skipped
    // below, no printer is then marked as the default.
    if (cups_dest_t* dest = cups.cupsGetNamedDest(connection.http(), nullptr, nullptr)) {
        defaultName = QString::fromUtf8(dest->name);
        cups.cupsFreeDests(1, dest);
    }
    // One CUPS-Get-Printers question returns every queue with its media; only a missing reply is a
    // failure.
    const Answer all(cups, connection,
        request(cups, IPP_OP_CUPS_GET_PRINTERS, nullptr, {}, {"printer-name", "media-default", "media-supported"}));
    if (!all.heard())
        return PrintFailure{Kind::ServerSilent};
    QList<Destination> found;
    for (const Object& printer : all.objects(IPP_TAG_PRINTER)) {
        Destination destination;
        destination.name = printer.string("printer-name");
        destination.isDefault = destination.name == defaultName;
        destination.paper = paperOf(printer.string("media-default")).value_or(QPageSize(QPageSize::A4));
        // Supported media that paperOf cannot read are skipped, and sizes already listed are not
        // added again.
        for (const QString& media : printer.list("media-supported"))
            if (const auto paper = paperOf(media); paper && !destination.papers.contains(*paper))
                destination.papers.append(*paper);
        // The default paper always appears in papers, first if it was not already listed.
        if (!destination.papers.contains(destination.paper))
            destination.papers.prepend(destination.paper);
        // Objects with no printer name are left out of the list.
        if (!destination.name.isEmpty())
            found.append(destination);
    }
    return found;
}

Sent CupsServer::send(const QString& printer, const QString& title, const QByteArray& pdf, const JobOptions& options,
    HandOverStage& stage, milliseconds limit)
{
    using Kind = PrintFailure::Kind;
    using Outcome = Sent::Outcome;
    // Early failures return before job has any fields set; later results carry the job with its
    // printer, title and user.
    Sent sent;
    const Library& cups = Library::get();
    if (!cups.loaded())
        return {Outcome::Failed, {}, PrintFailure{Kind::CupsMissing, printer}};
    Connection connection(cups, limit);
    if (!connection)
        return {Outcome::Failed, {}, PrintFailure{Kind::ServerSilent, printer}};

    Job& job = sent.job;
    job.printer = printer;
    job.title = title;
    job.user = QString::fromUtf8(cups.cupsUser());

    cups_option_t* list = nullptr;
    int count = 0;
    // A copy count of zero or less is sent as 1.
    count = cups.cupsAddOption("copies", QByteArray::number(qMax(1, options.copies)).constData(), count, &list);
    if (options.paper)
        count = cups.cupsAddOption("media", options.paper->key().toUtf8().constData(), count, &list);
    // These arrays must live across the calls that take their constData().
    const QByteArray name = printer.toUtf8();
    const QByteArray titleBytes = title.toUtf8();
    const auto asked = std::chrono::steady_clock::now();
    // cupsCreateJob gives 0 when no job was made.
    job.id = cups.cupsCreateJob(connection.http(), name.constData(), titleBytes.constData(), count, list);
    // The options are freed as soon as the job request has been sent.
    cups.cupsFreeOptions(count, list);
    // The job was created by the server's clock, which may be minutes off
    // the computer's: the earliest it can have been created is read from
    // the server's own time in its answer, less the time the question took.
    // Without that time there is no earliest; the job's number and the
    // creation time first seen still tell it apart.
    const auto took = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - asked);
    const char* date = cups.httpGetField(connection.http(), HTTP_FIELD_DATE);
    // A missing or empty Date header, or one that cannot be parsed, gives 0, and with it notBefore
    // 0, meaning no earliest time.
    const time_t serverNow = date && *date ? cups.httpGetDateTime(date) : 0;
    job.notBefore = serverNow > 0 ? qint64(serverNow) - took.count() - 1 : 0;
    // Reads CUPS's last error and the current HTTP status when it is called, not when it is
    // defined, so it reflects the latest exchange.
    const auto said = [&] {
        return PrintFailure{Kind::Refused, printer, QString::fromUtf8(cups.cupsLastErrorString()),
            refusalOf(int(cups.cupsLastError()), int(cups.httpGetStatus(connection.http())))};
    };
    // Until the document is sent whole nothing can print: a failure here is
    // certain.
    if (job.id <= 0) {
        // Any non-positive number becomes 0 so that a failed job never carries a number.
        job.id = 0;
        // A timeout means that the server may have made the job without replying, so the creation
        // is marked unanswered.
        if (connection.silent())
            return {.outcome = Outcome::Failed,
                .job = job,
                .failure = PrintFailure{Kind::ServerSilent, printer},
                .creationUnanswered = true};
        // An answer that was no IPP answer (an HTTP error, a connection cut
        // off) says nothing of whether the server made the job: an empty
        // one may wait for its document.
        return {.outcome = Outcome::Failed,
            .job = job,
            .failure = said(),
            .creationUnanswered = cups.httpGetStatus(connection.http()) != HTTP_STATUS_OK};
    }
    if (!stage.startSending()) {
        // The service gave the plan up while its creation was unanswered,
        // and has told the diver it did not print: the job goes again.
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job.id);
        // Cancels the empty job so that it does not wait on the server for a document; whether the
        // cancel succeeded is not used.
        const Answer cancelled(cups, connection, request(cups, IPP_OP_CANCEL_JOB, "job-uri", uri, {}));
        return {.outcome = Outcome::Failed, .job = job, .failure = PrintFailure{Kind::ServerSilent, printer}};
    }
    // The final argument marks this as the job's only and last document; both starting it and
    // writing the PDF must give HTTP_STATUS_CONTINUE.
    if (cups.cupsStartDocument(connection.http(), name.constData(), job.id, titleBytes.constData(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE
        || cups.cupsWriteRequestData(connection.http(), pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE)
        // The connection broke on the way: no word of the server's to give.
        return {Outcome::Failed, job, PrintFailure{Kind::NotSentWhole, printer}, false};
    // The document is there; only the answer can still go missing. It is
    // read here rather than through cupsFinishDocument, whose status is the
    // last one CUPS recorded: an answer that never came would read as the
    // Create-Job's "OK".
    if (cups.httpWrite2(connection.http(), "", 0) < 0)
        return {Outcome::Unknown, job, PrintFailure{Kind::AnswerUnreadable, printer}};
    // The zero-length write above ends the request body; cupsGetResponse then reads the server's
    // reply to the document.
    ipp_t* answer = cups.cupsGetResponse(connection.http(), "/");
    // A timeout anywhere on this connection makes the result Unknown even if a reply arrived, and
    // that reply is freed unread.
    if (!answer || connection.silent()) {
        if (answer)
            cups.ippDelete(answer);
        return {Outcome::Unknown, job,
            connection.silent() ? PrintFailure{Kind::AnswerLate, printer}
                                : PrintFailure{Kind::AnswerUnreadable, printer, said().detail, said().refusal}};
    }
    // The status is taken from this reply itself, so it belongs to the document, not to the
    // earlier Create-Job.
    const ipp_status_t finished = cups.ippGetStatusCode(answer);
    cups.ippDelete(answer);
    if (finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {Outcome::Sent, job};
    // The refusal is worked out from the reply's own status together with the connection's HTTP
    // status.
    return {Outcome::Failed, job,
        PrintFailure{Kind::Refused, printer, QString::fromUtf8(cups.cupsLastErrorString()),
            refusalOf(int(finished), int(cups.httpGetStatus(connection.http())))}};
}

QueueNews CupsServer::askQueue(const QueueQuestion& question, milliseconds limit)
{
    // news.answered stays false on every early return, which tells the caller to ask again.
    QueueNews news;
    const Library& cups = Library::get();
    if (!cups.loaded())
        return news;
    Connection connection(cups, limit);
    if (!connection)
        return news; // down, or starting again: asked again later
    if (!question.ids.isEmpty()) {
        // The Get-Jobs question goes to the whole server, and job-ids narrows it to the numbers
        // asked about, whatever their printer.
        ipp_t* ask = request(cups, IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/", kJobAttributes);
        cups.ippAddIntegers(
            ask, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-ids", int(question.ids.size()), question.ids.constData());
        const Answer jobs(cups, connection, ask);
        // No job of these numbers at all is "not found"; any other failure
        // is no answer.
        if (!jobs.answered() && jobs.status() != IPP_STATUS_ERROR_NOT_FOUND)
            return news;
        for (const Object& job : jobs.objects(IPP_TAG_JOB))
            news.jobs.append(queuedJob(job));
    }
    if (question.lookForUnknown) {
        ipp_t* ask = request(cups, IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/", kJobAttributes);
        // "all" includes jobs that have ended, and my-jobs limits them to the requesting user's,
        // so the caller can find jobs it has no number for.
        cups.ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        cups.ippAddBoolean(ask, IPP_TAG_OPERATION, "my-jobs", 1);
        const Answer mine(cups, connection, ask);
        // An empty QueueNews is returned, dropping the jobs already found above, so a partial
        // answer is never reported as answered.
        if (!mine.answered() && mine.status() != IPP_STATUS_ERROR_NOT_FOUND)
            return QueueNews{};
        for (const Object& job : mine.objects(IPP_TAG_JOB))
            news.jobs.append(queuedJob(job));
    }
    for (const QString& printer : question.printers) {
        const Answer state(cups, connection,
            request(cups, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(printer),
                {"printer-state", "printer-state-reasons", "printer-state-message"}));
        // Only a missing reply discards the whole answer; a refusal other than not found leaves
        // this printer out of the news.
        if (!state.heard())
            return QueueNews{};
        const Object said = state.first(IPP_TAG_PRINTER);
        if (state.answered())
            news.printers.append({printer,
                printerStateOf(said.integer("printer-state"), said.list("printer-state-reasons"),
                    said.string("printer-state-message"))});
        else if (state.status() == IPP_STATUS_ERROR_NOT_FOUND)
            news.printers.append({printer, PrinterState{PrinterState::Run::Gone}});
    }
    // Set only when every question asked has had a usable reply.
    news.answered = true;
    return news;
}

CancelOutcome CupsServer::cancel(const Job& job, qint64 createdAt, bool onlyWhileWaitingForDocument, milliseconds limit)
{
    const Library& cups = Library::get();
    // Without CUPS or a job number there is nothing to cancel, so it counts as over.
    if (!cups.loaded() || job.id <= 0)
        return CancelOutcome::Over;
    Connection connection(cups, limit);
    if (!connection)
        return CancelOutcome::NoAnswer;
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job.id);
    // Only this job: a number given again belongs to someone else's job.
    const Answer asked(cups, connection, request(cups, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, kJobAttributes));
    // No reply at all leaves the job's fate open, so the result is NoAnswer.
    if (!asked.heard())
        return CancelOutcome::NoAnswer;
    if (!asked.answered())
        return asked.status() == IPP_STATUS_ERROR_NOT_FOUND ? CancelOutcome::Over : CancelOutcome::NoAnswer;
    const QueuedJob queued = queuedJob(asked.first(IPP_TAG_JOB));
    // isTheJob checks the queued job against the one sent, using createdAt; a different job under
    // the same number, or one that has ended, is not cancelled.
    if (!isTheJob(job, createdAt, queued) || hasEnded(queued.state))
        return CancelOutcome::Over;
    // When asked, only a job still waiting for its document is cancelled; one that is already
    // printing is left alone and reported as NotWaiting.
    if (onlyWhileWaitingForDocument && !waitsForDocument(queued))
        return CancelOutcome::NotWaiting;
    // Cancelled by its job URI, the one already checked to be this job.
    const Answer cancelled(cups, connection, request(cups, IPP_OP_CANCEL_JOB, "job-uri", uri, {}));
    if (!cancelled.heard())
        return CancelOutcome::NoAnswer;
    if (cancelled.answered())
        return CancelOutcome::Cancelled;
    // A job gone between the two questions counts as over.
    if (cancelled.status() == IPP_STATUS_ERROR_NOT_FOUND)
        return CancelOutcome::Over;
    // The server will not: the job may print. Asked once; nothing more to try.
    if (cancelled.status() == IPP_STATUS_ERROR_NOT_POSSIBLE || cancelled.status() == IPP_STATUS_ERROR_FORBIDDEN
        || cancelled.status() == IPP_STATUS_ERROR_NOT_AUTHORIZED)
        return CancelOutcome::Refused;
    // Any other refusal is treated like no reply, so the caller may ask again.
    return CancelOutcome::NoAnswer;
}

} // namespace printing
