#include "sheet/cups_jobs.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>
#include <dlfcn.h>
#include <type_traits>

namespace cups {

namespace {

// CUPS is loaded on the first print to a printer, not at start-up: linked
// in, it and the libraries it needs (TLS, Kerberos, service discovery) would
// be loaded into every start of the program. Qt's own print support loads
// the same library once a printer is looked up, so both share its state.
// CUPS keeps its connection and last error per thread.
struct Library {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsGetJobs2) getJobs2 = nullptr;
    decltype(&cupsFreeJobs) freeJobs = nullptr;
    decltype(&cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&cupsUser) user = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&ippAddString) addString = nullptr;
    decltype(&ippAddStrings) addStrings = nullptr;
    decltype(&ippFindAttribute) findAttribute = nullptr;
    decltype(&ippGetInteger) getInteger = nullptr;
    decltype(&ippGetString) getString = nullptr;
    decltype(&ippGetCount) getCount = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;

    // Whether every function was found; without them nothing is printed.
    bool loaded() const
    {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString && getJobs2 && freeJobs
            && cancelJob2 && doRequest && user && newRequest && addString && addStrings && findAttribute
            && getInteger && getString && getCount && deleteIpp;
    }

    static const Library& get()
    {
        static const Library library = [] {
            Library cups;
            void* handle = dlopen("libcups.so.2", RTLD_NOW);
            if (!handle)
                return cups;
            const auto resolve = [handle](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            };
            resolve(cups.getNamedDest, "cupsGetNamedDest");
            resolve(cups.getOption, "cupsGetOption");
            resolve(cups.freeDests, "cupsFreeDests");
            resolve(cups.lastError, "cupsLastError");
            resolve(cups.lastErrorString, "cupsLastErrorString");
            resolve(cups.getJobs2, "cupsGetJobs2");
            resolve(cups.freeJobs, "cupsFreeJobs");
            resolve(cups.cancelJob2, "cupsCancelJob2");
            resolve(cups.doRequest, "cupsDoRequest");
            resolve(cups.user, "cupsUser");
            resolve(cups.newRequest, "ippNewRequest");
            resolve(cups.addString, "ippAddString");
            resolve(cups.addStrings, "ippAddStrings");
            resolve(cups.findAttribute, "ippFindAttribute");
            resolve(cups.getInteger, "ippGetInteger");
            resolve(cups.getString, "ippGetString");
            resolve(cups.getCount, "ippGetCount");
            resolve(cups.deleteIpp, "ippDelete");
            return cups;
        }();
        return library;
    }
};

// The newest of this user's jobs on `printer`, or 0.
int newestJob(const Library& cups, const QByteArray& printer)
{
    int newest = 0;
    cups_job_t* jobs = nullptr;
    const int count = cups.getJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.constData(), 1, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        newest = qMax(newest, jobs[i].id);
    cups.freeJobs(count, jobs);
    return newest;
}

// Asks CUPS for some attributes of one object (a job or a printer). The
// answer is freed with the object.
class Attributes
{
public:
    Attributes(const Library& cups, ipp_op_t operation, const char* uriName, const QByteArray& uri,
        std::initializer_list<const char*> wanted)
        : m_cups(cups)
    {
        ipp_t* request = cups.newRequest(operation);
        cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
        cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.user());
        cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()),
            nullptr, wanted.begin());
        m_answer = cups.doRequest(CUPS_HTTP_DEFAULT, request, "/");
        m_status = cups.lastError();
    }
    ~Attributes()
    {
        if (m_answer)
            m_cups.deleteIpp(m_answer);
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    bool answered() const { return m_answer && m_status <= IPP_STATUS_OK_EVENTS_COMPLETE; }
    ipp_status_t status() const { return m_status; }

    int integer(const char* name) const
    {
        ipp_attribute_t* a = m_answer ? m_cups.findAttribute(m_answer, name, IPP_TAG_ZERO) : nullptr;
        return a ? m_cups.getInteger(a, 0) : 0;
    }

    QStringList strings(const char* name) const
    {
        QStringList values;
        ipp_attribute_t* a = m_answer ? m_cups.findAttribute(m_answer, name, IPP_TAG_ZERO) : nullptr;
        for (int i = 0; a && i < m_cups.getCount(a); ++i)
            values << QString::fromUtf8(m_cups.getString(a, i, nullptr));
        return values;
    }

private:
    const Library& m_cups;
    ipp_t* m_answer = nullptr;
    ipp_status_t m_status = IPP_STATUS_OK;
};

// Whether CUPS' word on a printer says it cannot be reached: it is off,
// unplugged, away from the network, or the queue was stopped after a failure.
bool cannotBeReached(int state, const QStringList& reasons, const QString& message)
{
    if (state == IPP_PSTATE_STOPPED)
        return true;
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

} // namespace

std::optional<PrintFailure> refusal(const QString& printer)
{
    using Kind = PrintFailure::Kind;
    const Library& cups = Library::get();
    // Without the library no answer of the print system could be checked:
    // better no print than one reported done that never came.
    if (!cups.loaded())
        return PrintFailure{Kind::CupsMissing, printer};
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    if (!dest)
        return PrintFailure{Kind::PrinterMissing, printer};
    const QByteArray state = cups.getOption("printer-state", dest->num_options, dest->options);
    const QByteArray accepting = cups.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    cups.freeDests(1, dest);
    if (state == QByteArray::number(IPP_PSTATE_STOPPED))
        return PrintFailure{Kind::PrinterStopped, printer};
    if (accepting == "false")
        return PrintFailure{Kind::PrinterRejecting, printer};
    return std::nullopt;
}

HandOver::HandOver(const QString& printer)
    : m_printer(printer),
      m_jobBefore(Library::get().loaded() ? newestJob(Library::get(), printer.toUtf8()) : 0)
{ }

std::optional<PrintFailure> HandOver::check()
{
    const Library& cups = Library::get();
    if (!cups.loaded())
        return PrintFailure{PrintFailure::Kind::CupsMissing, m_printer};
    if (cups.lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return PrintFailure{
            PrintFailure::Kind::Refused, m_printer, QString::fromUtf8(cups.lastErrorString())};
    const int newest = newestJob(cups, m_printer.toUtf8());
    if (newest <= m_jobBefore)
        return PrintFailure{PrintFailure::Kind::JobLost, m_printer};
    m_job = newest;
    return std::nullopt;
}

// Lives on the watch's thread and asks CUPS there, one job after another.
class JobPoller : public QObject
{
public:
    explicit JobPoller(JobWatch* watch) : m_watch(watch), m_timer(new QTimer(this))
    {
        connect(m_timer, &QTimer::timeout, this, &JobPoller::poll);
    }

    void add(const QString& printer, int job)
    {
        Watched& watched = m_jobs[job];
        watched.printer = printer;
        watched.waiting.start();
        if (!m_timer->isActive())
            m_timer->start(m_interval);
    }

    void remove(int job)
    {
        m_jobs.remove(job);
        if (m_jobs.isEmpty())
            m_timer->stop();
    }

    void cancel(const QString& printer, int job)
    {
        remove(job);
        const Library& cups = Library::get();
        if (cups.loaded())
            cups.cancelJob2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), job, 0);
    }

    std::chrono::milliseconds patience = JobWatch::kDefaultPatience;

    void setInterval(std::chrono::milliseconds interval)
    {
        m_interval = interval;
        if (m_timer->isActive())
            m_timer->start(m_interval);
    }

private:
    struct Watched {
        QString printer;
        QElapsedTimer waiting;
        bool told = false;
    };

    void poll()
    {
        const Library& cups = Library::get();
        if (!cups.loaded())
            return;
        const QList<int> jobs = m_jobs.keys();
        for (int job : jobs)
            if (m_jobs.contains(job))
                pollJob(cups, job);
    }

    void pollJob(const Library& cups, int job)
    {
        using Kind = PrintFailure::Kind;
        Watched& watched = m_jobs[job];
        const Attributes answer(cups, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri",
            "ipp://localhost/jobs/" + QByteArray::number(job), {"job-state"});
        if (!answer.answered()) {
            // A server that is down or busy is asked again later; only a
            // server that answers that it knows no such job has lost it.
            if (answer.status() == IPP_STATUS_ERROR_NOT_FOUND)
                finish(job, PrintFailure{Kind::JobVanished, watched.printer});
            return;
        }
        switch (answer.integer("job-state")) {
        case IPP_JSTATE_COMPLETED:
            finish(job, std::nullopt);
            return;
        case IPP_JSTATE_ABORTED:
            finish(job, PrintFailure{Kind::JobAborted, watched.printer});
            return;
        case IPP_JSTATE_CANCELED:
            finish(job, PrintFailure{Kind::JobCancelled, watched.printer});
            return;
        case IPP_JSTATE_STOPPED:
            finish(job, PrintFailure{Kind::JobStopped, watched.printer});
            return;
        default:
            break;
        }
        if (watched.told || std::chrono::milliseconds(watched.waiting.elapsed()) < patience)
            return;
        const Attributes printer(cups, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
            "ipp://localhost/printers/" + watched.printer.toUtf8(),
            {"printer-state", "printer-state-reasons", "printer-state-message"});
        if (!printer.answered())
            return;
        const QStringList message = printer.strings("printer-state-message");
        const QString said = message.isEmpty() ? QString() : message.first();
        if (!cannotBeReached(printer.integer("printer-state"), printer.strings("printer-state-reasons"), said))
            return;
        watched.told = true;
        const QString name = watched.printer;
        QMetaObject::invokeMethod(
            m_watch, [watch = m_watch, job, name, said] { emit watch->notAnswering(job, name, said); },
            Qt::QueuedConnection);
    }

    void finish(int job, const std::optional<PrintFailure>& failure)
    {
        remove(job);
        QMetaObject::invokeMethod(
            m_watch,
            [watch = m_watch, job, failure] {
                if (failure)
                    emit watch->failed(job, *failure);
                else
                    emit watch->completed(job);
            },
            Qt::QueuedConnection);
    }

    JobWatch* m_watch;
    QTimer* m_timer;
    std::chrono::milliseconds m_interval{500};
    QHash<int, Watched> m_jobs;
};

JobWatch::JobWatch(QObject* parent) : QObject(parent), m_thread(new QThread(this)), m_poller(new JobPoller(this))
{
    m_thread->setObjectName(QStringLiteral("print job watch"));
    m_poller->moveToThread(m_thread);
    // Deleted on its own thread as that ends, with nothing posted: the watch
    // may end while the application itself is being torn down, when events
    // are no longer delivered.
    connect(
        m_thread, &QThread::finished, m_poller, [poller = m_poller] { delete poller; }, Qt::DirectConnection);
    m_thread->start();
}

JobWatch::~JobWatch()
{
    // Jobs stay in the queue; only the watching ends, once the question to
    // CUPS under way, if any, has its answer.
    m_thread->quit();
    m_thread->wait();
}

void JobWatch::watch(const QString& printer, int job)
{
    QMetaObject::invokeMethod(m_poller, [poller = m_poller, printer, job] { poller->add(printer, job); });
}

void JobWatch::forget(int job)
{
    QMetaObject::invokeMethod(m_poller, [poller = m_poller, job] { poller->remove(job); });
}

void JobWatch::cancel(const QString& printer, int job)
{
    QMetaObject::invokeMethod(m_poller, [poller = m_poller, printer, job] { poller->cancel(printer, job); });
}

void JobWatch::setPatience(std::chrono::milliseconds patience)
{
    QMetaObject::invokeMethod(m_poller, [poller = m_poller, patience] { poller->patience = patience; });
}

void JobWatch::setPollInterval(std::chrono::milliseconds interval)
{
    QMetaObject::invokeMethod(m_poller, [poller = m_poller, interval] { poller->setInterval(interval); });
}

} // namespace cups
