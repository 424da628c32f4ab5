// A print server that answers as a test scripts it, in microseconds, and
// counts what it was asked: the print service's rules are checked against
// it without CUPS and without real waiting.
#pragma once

#include "printing/cups_server.h"
#include "printing/print_server.h"
#include "printing/printed_plans.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Holds the workers that reach it until the test lets them go: a question
// the server has not answered yet, for as long as the test wants.
class Gate
{
public:
    void hold()
    {
        const std::lock_guard lock(m_mutex);
        m_open = false;
    }
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }
    // Passes once open, unless `stop` says so first: false then.
    bool passUnless(const std::function<bool()>& stop)
    {
        std::unique_lock lock(m_mutex);
        while (!m_open) {
            if (stop())
                return false;
            m_opened.wait_for(lock, std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = true;
};

// Like QTest::qWaitFor, but the events are handled all the while, with no
// sleep between two looks: a watch that asks every few milliseconds keeps
// its pace meanwhile.
template <class Condition> bool waitBusy(Condition condition, int ms)
{
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    look.start();
    if (!condition())
        loop.exec();
    return condition();
}

class ScriptedServer final : public printing::PrintServer
{
public:
    ~ScriptedServer() override
    {
        findGate.release();
        creationGate.release();
        sendGate.release();
    }

    using milliseconds = std::chrono::milliseconds;
    using Sent = printing::Sent;
    using QueuedJob = printing::QueuedJob;

    // How the server answers. The test changes it through script() at any
    // time, while workers ask: each question reads it under the lock.
    struct Script {
        // What the next hand-overs find and send.
        std::optional<printing::PrintFailure> printerFailure;
        QString printerName = QStringLiteral("PLAN");
        Sent::Outcome sendOutcome = Sent::Outcome::Sent;
        std::optional<printing::PrintFailure> sendFailure;
        bool tellsJobId = true; // false: the answer that never gave the number
        // false: the server makes the job, waiting for its document, and the
        // answer to its creation is lost: nothing more is sent.
        bool answersCreation = true;
        bool sendsWhole = true;
        // false: the hand-over leaves no job in the queue, whatever its answer.
        bool queuesJob = true;
        // How a job stands in the queue as it is handed over (3 pending); set
        // before the print, so that no round of the watch sees it otherwise.
        int newJobState = 3;
        QStringList newJobReasons;
        QString newJobHoldUntil;
        // How the queue names the jobs' printers.
        QString jobUriHost = QStringLiteral("localhost");
        QString jobUriFolder = QStringLiteral("printers");
        // What the printers say of themselves, and the name the queue
        // reports it under (empty: as it was asked).
        printing::PrinterState printerState = printing::printerStateOf(3);
        QString printerStateUnder;
        printing::CancelOutcome cancelOutcome = printing::CancelOutcome::Cancelled;
        // The job's document arrives as the job is to be taken out for want of it.
        bool documentArrivesOnCancel = false;
        // Where a hand-over that sendGate holds stands when the service
        // gives it up: its document all written and only the answer held
        // (true), or the document itself held on its way.
        bool givenUpAfterTheDocument = false;
    };
    void script(const std::function<void(Script&)>& change)
    {
        const std::lock_guard lock(m_mutex);
        change(m_script);
    }

    Gate findGate;
    Gate creationGate;
    Gate sendGate;
    // Whether the queue answers at all.
    std::atomic<bool> queueAnswers = true;

    // Numbers the next job as this one; counts on from there.
    void numberFrom(int id)
    {
        const std::lock_guard lock(m_mutex);
        m_nextId = id;
    }
    // Sets the state of a job in the queue (3 pending … 9 completed).
    void setJob(int id, int state, QStringList reasons = {}, QString holdUntil = {})
    {
        const std::lock_guard lock(m_mutex);
        m_queue[id].state = printing::jobStateOf(state);
        m_queue[id].reasons = printing::reasonsOf(reasons);
        m_queue[id].hold = printing::holdOf(holdUntil);
    }
    // Changes what the printer says of itself, while the watch asks, in
    // IPP's words (3 idle, 4 processing, 5 stopped).
    void setPrinter(int state, QStringList reasons = {}, QString message = {})
    {
        const std::lock_guard lock(m_mutex);
        m_script.printerState = printing::printerStateOf(state, reasons, message);
    }
    // Changes what the queue says of a job's identity, as after a crash.
    void changeJob(int id, const std::function<void(QueuedJob&)>& change)
    {
        const std::lock_guard lock(m_mutex);
        change(m_queue[id]);
    }
    void forgetJob(int id)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.remove(id);
    }
    QList<int> jobs() const
    {
        const std::lock_guard lock(m_mutex);
        return m_queue.keys();
    }
    // The jobs in the queue that have not ended: pending, held, printing or stopped.
    QList<int> unended() const
    {
        const std::lock_guard lock(m_mutex);
        QList<int> ids;
        for (const QueuedJob& job : m_queue)
            if (!printing::hasEnded(job.state))
                ids << job.id;
        return ids;
    }

    std::atomic<int> finds{0};
    std::atomic<int> sends{0};
    std::atomic<int> documentsOnTheirWay{0}; // hand-overs past their job's creation
    std::atomic<int> queueQuestions{0};
    std::atomic<int> cancels{0}; // questions to take a job out
    std::atomic<int> abandoned{0}; // hand-overs whose job was created after the service gave them up
    std::atomic<int> givenUp{0}; // hand-overs whose document, or its answer, the service stopped waiting for
    std::atomic<int> handOversBack{0}; // hand-overs whose worker has come back with its answer
    std::atomic<int> jobsAskedAtOnce{0}; // the most job numbers in one question
    // Waits until the watch has asked the queue `rounds` more times and
    // taken in the answer to every one of them: the next question comes
    // only once the last answer is in. Rounds that only take jobs out ask
    // the queue nothing and are not counted. False if not within `ms`.
    [[nodiscard]] bool roundsPass(int rounds, int ms = 60000) const
    {
        const int from = queueQuestions;
        return waitBusy([&] { return queueQuestions >= from + rounds + 1; }, ms);
    }
    QList<int> cancelled() const
    {
        const std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

    std::variant<printing::PrintFailure, printing::Printer> findPrinter(const QString& name, milliseconds) override
    {
        ++finds;
        findGate.pass();
        const Script script = scripted();
        if (script.printerFailure)
            return *script.printerFailure;
        return printing::Printer{name.isEmpty() ? script.printerName : name, QPageSize(QPageSize::A4)};
    }

    std::variant<printing::PrintFailure, QList<printing::Destination>> destinations(milliseconds) override
    {
        return QList<printing::Destination>{
            {scripted().printerName, true, QPageSize(QPageSize::A4), {QPageSize(QPageSize::A4)}}};
    }

    Sent send(const QString& printer, const QString& title, const QByteArray&, const printing::JobOptions&,
        printing::HandOverStage& stage, milliseconds) override
    {
        ++sends;
        struct Back {
            std::atomic<int>& count;
            ~Back() { ++count; }
        } back{handOversBack};
        // The job's creation is answered when creationGate lets it.
        creationGate.pass();
        if (scripted().answersCreation && !stage.startSending()) {
            // Given up while the creation was unanswered: the job made now is
            // taken out at once, and nothing is sent.
            ++abandoned;
            return {.outcome = Sent::Outcome::Failed,
                .job = {printer, 0, title, QStringLiteral("diver"), 0},
                .failure = printing::PrintFailure{printing::PrintFailure::Kind::ServerSilent, printer}};
        }
        // The document is on its way; its answer comes when sendGate lets
        // it, unless the service gives it up first.
        ++documentsOnTheirWay;
        const bool answered = sendGate.passUnless([&] { return stage.givenUp(); });
        const std::lock_guard lock(m_mutex);
        const Script& script = m_script;
        if (!answered) {
            // The job was made, and waits for the document that did not come.
            ++givenUp;
            const int id = m_nextId++;
            m_queue[id] = printing::queuedJobOf(
                id, 4, uri(printer), title, QStringLiteral("diver"), 1000 + id, {QStringLiteral("job-incoming")});
            const printing::Job job{printer, id, title, QStringLiteral("diver"), 1000};
            if (script.givenUpAfterTheDocument)
                return {.outcome = Sent::Outcome::Unknown,
                    .job = job,
                    .failure = printing::PrintFailure{printing::PrintFailure::Kind::AnswerLate, printer}};
            return {.outcome = Sent::Outcome::Failed,
                .job = job,
                .failure = printing::PrintFailure{printing::PrintFailure::Kind::NotSentWhole, printer},
                .whole = false};
        }
        if (!script.answersCreation) {
            const int id = m_nextId++;
            m_queue[id] = printing::queuedJobOf(
                id, 4, uri(printer), title, QStringLiteral("diver"), 1000 + id, {QStringLiteral("job-incoming")});
            return {.outcome = Sent::Outcome::Failed,
                .job = {printer, 0, title, QStringLiteral("diver"), 0},
                .failure = printing::PrintFailure{printing::PrintFailure::Kind::ServerSilent, printer},
                .creationUnanswered = true};
        }
        Sent sent{script.sendOutcome, {printer, 0, title, QStringLiteral("diver"), 1000}, script.sendFailure,
            script.sendsWhole};
        if (script.sendOutcome == Sent::Outcome::Failed && script.sendsWhole && !script.sendFailure)
            sent.failure = printing::PrintFailure{printing::PrintFailure::Kind::Refused, printer};
        // The job is in the queue unless the server said no before the document.
        if (script.queuesJob && (script.sendOutcome != Sent::Outcome::Failed || !script.sendsWhole)) {
            const int id = m_nextId++;
            m_queue[id] = printing::queuedJobOf(id, script.newJobState, uri(printer), title, QStringLiteral("diver"),
                1000 + id, script.newJobReasons, script.newJobHoldUntil);
            if (script.tellsJobId || script.sendOutcome == Sent::Outcome::Failed)
                sent.job.id = id;
        }
        return sent;
    }

    printing::QueueNews askQueue(const printing::QueueQuestion& question, milliseconds) override
    {
        ++queueQuestions;
        jobsAskedAtOnce = std::max(jobsAskedAtOnce.load(), int(question.ids.size()));
        const std::lock_guard lock(m_mutex);
        printing::QueueNews news;
        if (!queueAnswers)
            return news;
        news.answered = true;
        for (const QueuedJob& job : m_queue)
            if (question.ids.contains(job.id) || question.lookForUnknown)
                news.jobs.append(job);
        for (const QString& printer : question.printers)
            news.printers.append(
                {m_script.printerStateUnder.isEmpty() ? printer : m_script.printerStateUnder, m_script.printerState});
        return news;
    }

    printing::CancelOutcome cancel(const printing::Job& job, qint64, bool onlyWhileWaitingForDocument,
        milliseconds) override
    {
        ++cancels;
        const std::lock_guard lock(m_mutex);
        if (m_script.documentArrivesOnCancel && m_queue.contains(job.id)) {
            m_queue[job.id].state = printing::JobState::Processing;
            m_queue[job.id].reasons = {};
        }
        if (onlyWhileWaitingForDocument && m_queue.contains(job.id) && !printing::waitsForDocument(m_queue[job.id]))
            return printing::CancelOutcome::NotWaiting;
        m_cancelled.append(job.id);
        if (m_script.cancelOutcome == printing::CancelOutcome::Cancelled && m_queue.contains(job.id))
            m_queue[job.id].state = printing::JobState::Cancelled;
        return m_script.cancelOutcome;
    }

private:
    Script scripted() const
    {
        const std::lock_guard lock(m_mutex);
        return m_script;
    }
    // Called under the lock.
    QString uri(const QString& printer) const
    {
        return QStringLiteral("ipp://%1/%2/%3")
            .arg(m_script.jobUriHost, m_script.jobUriFolder, QString::fromLatin1(QUrl::toPercentEncoding(printer)));
    }

    mutable std::mutex m_mutex;
    Script m_script;
    int m_nextId = 1;
    QMap<int, QueuedJob> m_queue;
    QList<int> m_cancelled;
};

// A print service of its own, on a scripted server, following one job at
// `interval`: the rounds of its watch measure a while as a watch at that
// pace lives it, however slow or busy the machine.
class PacedWatch
{
public:
    explicit PacedWatch(std::chrono::milliseconds interval)
    {
        m_plans.setPollInterval(interval);
        PlanImage plan;
        plan.size = QSize(10, 10);
        m_plans.print(plan);
    }
    // Waits until its watch has asked `rounds` more times and taken in the answers.
    [[nodiscard]] bool roundsPass(int rounds) const { return m_server->roundsPass(rounds); }
    // Whether `condition` holds before its watch has asked `rounds` more
    // times: a while as a watch at its pace lives it, however slow or busy
    // the machine. Events are handled meanwhile.
    template <class Condition> [[nodiscard]] bool within(int rounds, Condition condition) const
    {
        const int from = m_server->queueQuestions;
        (void)waitBusy([&] { return condition() || m_server->queueQuestions >= from + rounds; }, 60000);
        return condition();
    }

private:
    std::shared_ptr<ScriptedServer> m_server = std::make_shared<ScriptedServer>();
    printing::PrintedPlans m_plans{QStringLiteral("Tid"), m_server};
};
