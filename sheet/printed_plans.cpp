#include "sheet/printed_plans.h"

#include <QPointer>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Runs `work` on a thread of its own that nobody waits for: it may sit in a
// question to a hung print server long after the program has moved on, or
// ended. It keeps its own state and reaches the service only by its mailbox.
template <class Work>
void offThread(Work&& work)
{
    std::thread(std::forward<Work>(work)).detach();
}

} // namespace

// Where the worker threads leave their news for the service, on its thread,
// for as long as the service lives.
struct PrintedPlans::Mailbox {
    std::mutex mutex;
    PrintedPlans* owner = nullptr;

    template <class News>
    void post(News&& news)
    {
        const std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(
                owner, [plans = owner, news = std::forward<News>(news)]() mutable { news(*plans); },
                Qt::QueuedConnection);
    }

    void close()
    {
        const std::lock_guard lock(mutex);
        owner = nullptr;
    }
};

// Settled once, by whichever side comes first.
struct PrintedPlans::Once {
    std::atomic<bool> settled{false};
    bool settle() { return !settled.exchange(true); }
    bool open() const { return !settled.load(); }
};

// The jobs followed, asked about one after another on the watch's thread.
struct PrintedPlans::Watch {
    struct Followed {
        cups::Job job;
        qint64 createdAt = 0;
        Clock::time_point since = Clock::now();
        bool told = false;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::map<int, Followed> jobs;
    milliseconds patience = kDefaultPatience;
    milliseconds interval = kDefaultPollInterval;
    milliseconds limit = kDefaultHandOverLimit;
    quint64 changes = 0;
    bool running = false;
    bool ending = false;

    static void run(const std::shared_ptr<Watch>& watch, const std::shared_ptr<Mailbox>& mailbox)
    {
        std::unique_lock lock(watch->mutex);
        while (!watch->ending) {
            // Woken early by a new job or a new interval.
            const quint64 seen = watch->changes;
            if (watch->jobs.empty())
                watch->wake.wait(lock, [&] { return watch->ending || !watch->jobs.empty(); });
            else
                watch->wake.wait_for(lock, watch->interval, [&] { return watch->ending || watch->changes != seen; });
            if (watch->ending)
                break;
            const std::map<int, Followed> asked = watch->jobs;
            const milliseconds limit = watch->limit;
            lock.unlock();
            for (const auto& [id, followed] : asked) {
                qint64 createdAt = followed.createdAt;
                const cups::JobNews news = cups::askJob(followed.job, createdAt, limit);
                lock.lock();
                watch->heard(id, createdAt, news, *mailbox);
                lock.unlock();
            }
            lock.lock();
        }
    }

    // With the lock held.
    void heard(int id, qint64 createdAt, const cups::JobNews& news, Mailbox& mailbox)
    {
        const auto it = jobs.find(id);
        if (it == jobs.end() || ending)
            return; // forgotten or cancelled meanwhile
        Followed& followed = it->second;
        followed.createdAt = createdAt;
        using State = cups::JobNews::State;
        if (news.state == State::Ended) {
            jobs.erase(it);
            mailbox.post([id, failure = news.failure](PrintedPlans& plans) { plans.ended(id, failure); });
            return;
        }
        const PrintDelay delay = news.state == State::NoAnswer
            ? PrintDelay{PrintDelay::Reason::ServerSilent, followed.job.printer}
            : news.delay.value_or(PrintDelay{PrintDelay::Reason::Waiting, followed.job.printer});
        // A queue that gives no reason may just be busy, and a reason may
        // still come: such a job is given twice the patience.
        const auto waited = Clock::now() - followed.since;
        if (followed.told || waited < patience || (delay.reason == PrintDelay::Reason::Waiting && waited < 2 * patience))
            return;
        followed.told = true;
        mailbox.post([id, delay](PrintedPlans& plans) { plans.late(id, delay); });
    }
};

PrintedPlans::PrintedPlans(QObject* parent)
    : QObject(parent), m_mailbox(std::make_shared<Mailbox>()), m_watch(std::make_shared<Watch>())
{
    m_mailbox->owner = this;
}

PrintedPlans::~PrintedPlans()
{
    // Nothing is waited for: a thread in a question to CUPS ends on its own
    // once its answer or its time limit comes, and finds no one to tell.
    m_mailbox->close();
    const std::lock_guard lock(m_watch->mutex);
    m_watch->ending = true;
    m_watch->jobs.clear();
    m_watch->wake.notify_all();
}

void PrintedPlans::print(const PlanImage& plan, const PrintRequest& request)
{
    const quint64 serial = ++m_serial;
    auto told = std::make_shared<Once>();
    m_handing.insert(serial, {plan, request, told});
    QTimer::singleShot(m_handOverLimit, this, [this, serial] {
        const auto handing = m_handing.constFind(serial);
        if (handing == m_handing.cend() || !handing->told->settle())
            return;
        const Handing late = m_handing.take(serial);
        emit failed(late.plan, PrintFailure{PrintFailure::Kind::ServerSilent, late.request.printer});
    });
    offThread([mailbox = m_mailbox, serial, told, printer = request.printer, limit = m_handOverLimit] {
        const auto found = cups::findPrinter(printer, limit);
        if (told->open())
            mailbox->post([serial, found](PrintedPlans& plans) { plans.printerFound(serial, found); });
    });
}

void PrintedPlans::printerFound(quint64 serial, const std::variant<PrintFailure, cups::Printer>& found)
{
    const auto handing = m_handing.constFind(serial);
    if (handing == m_handing.cend() || !handing->told->open())
        return;
    if (const auto* failure = std::get_if<PrintFailure>(&found)) {
        handing->told->settle();
        const Handing failed = m_handing.take(serial);
        emit this->failed(failed.plan, *failure);
        return;
    }
    const auto& printer = std::get<cups::Printer>(found);
    // The page is drawn here, from the recorded plan: the worker only sends it.
    const QByteArray pdf = planPdf(handing->plan, handing->request.paper.value_or(printer.paper));
    if (pdf.isEmpty()) {
        handing->told->settle();
        const Handing failed = m_handing.take(serial);
        emit this->failed(failed.plan, PrintFailure{PrintFailure::Kind::Interrupted, printer.name});
        return;
    }
    const cups::JobOptions options{handing->request.copies, handing->request.paper};
    offThread([mailbox = m_mailbox, serial, told = handing->told, name = printer.name, pdf, options,
                  limit = m_handOverLimit] {
        const auto sent = cups::sendJob(name, pdf, options, limit);
        if (told->settle()) {
            mailbox->post([serial, sent](PrintedPlans& plans) { plans.handedOver(serial, sent); });
            return;
        }
        // The diver was told that nothing printed: a job that got through
        // after all is taken out, for as long as the server lets it be. The
        // pauses between tries are this worker's own; no screen waits on them.
        if (const auto* job = std::get_if<cups::Job>(&sent))
            for (int attempt = 0; attempt < 30 && !cups::cancelJob(*job, limit); ++attempt)
                std::this_thread::sleep_for(std::chrono::seconds(2));
    });
}

void PrintedPlans::handedOver(quint64 serial, const std::variant<PrintFailure, cups::Job>& sent)
{
    const Handing handing = m_handing.take(serial);
    if (const auto* failure = std::get_if<PrintFailure>(&sent)) {
        emit failed(handing.plan, *failure);
        return;
    }
    const auto& job = std::get<cups::Job>(sent);
    m_plans.insert(job.id, handing.plan);
    const std::lock_guard lock(m_watch->mutex);
    m_watch->jobs[job.id] = Watch::Followed{job};
    if (!m_watch->running) {
        m_watch->running = true;
        offThread([watch = m_watch, mailbox = m_mailbox] { Watch::run(watch, mailbox); });
    }
    m_watch->wake.notify_all();
}

void PrintedPlans::ended(int job, const std::optional<PrintFailure>& failure)
{
    const auto printed = m_plans.constFind(job);
    if (printed == m_plans.cend())
        return;
    const PlanImage plan = *printed;
    m_plans.erase(printed);
    if (failure)
        emit failed(plan, *failure);
}

void PrintedPlans::late(int job, const PrintDelay& delay)
{
    const auto printed = m_plans.constFind(job);
    if (printed == m_plans.cend())
        return;
    const PlanImage plan = *printed; // the plans may change while the diver is asked
    emit delayed(job, plan, delay);
}

void PrintedPlans::cancel(int job)
{
    m_plans.remove(job);
    std::optional<cups::Job> taken;
    {
        const std::lock_guard lock(m_watch->mutex);
        if (const auto it = m_watch->jobs.find(job); it != m_watch->jobs.end()) {
            taken = it->second.job;
            m_watch->jobs.erase(it);
        }
    }
    if (taken)
        offThread([job = *taken, limit = m_handOverLimit] { cups::cancelJob(job, limit); });
}

void PrintedPlans::forgetAll()
{
    m_plans.clear();
    const std::lock_guard lock(m_watch->mutex);
    m_watch->jobs.clear();
}

void PrintedPlans::setPatience(milliseconds patience)
{
    const std::lock_guard lock(m_watch->mutex);
    m_watch->patience = patience;
}

void PrintedPlans::setPollInterval(milliseconds interval)
{
    const std::lock_guard lock(m_watch->mutex);
    m_watch->interval = interval;
    ++m_watch->changes;
    m_watch->wake.notify_all();
}

void PrintedPlans::setHandOverLimit(milliseconds limit)
{
    m_handOverLimit = limit;
    const std::lock_guard lock(m_watch->mutex);
    m_watch->limit = limit;
}

void PrintedPlans::whenServerAnswers(QObject* context, std::function<void(std::optional<PrintFailure>)> answer)
{
    auto told = std::make_shared<Once>();
    const QPointer<QObject> asking(context);
    auto tell = [asking, told, answer = std::move(answer)](const std::optional<PrintFailure>& failure) {
        if (asking && told->settle())
            answer(failure);
    };
    QTimer::singleShot(m_handOverLimit, context,
        [tell] { tell(PrintFailure{PrintFailure::Kind::ServerSilent, QString()}); });
    offThread([mailbox = m_mailbox, tell, limit = m_handOverLimit] {
        const auto failure = cups::serverAnswers(limit);
        mailbox->post([tell, failure](PrintedPlans&) { tell(failure); });
    });
}
