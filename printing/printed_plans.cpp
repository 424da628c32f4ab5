#include "printing/printed_plans.h"

#include "printing/cups_server.h"
#include "printing/queue_rules.h"
#include "printing/worker.h"

#include <QScopeGuard>
#include <QTimer>

#include <utility>

using namespace printing;

// One round of the watch: what was asked and what the queue said.
struct PrintedPlans::Round {
    QueueQuestion question;
    QueueNews news;
    QList<std::pair<quint64, CancelOutcome>> cancels;
};

namespace {

// A job to take out this round.
struct CancelAsk {
    quint64 serial;
    Job job;
    qint64 createdAt;
    bool onlyWhileWaitingForDocument;
};

} // namespace

PrintedPlans::PrintedPlans(QString jobTitle, std::shared_ptr<PrintServer> server, QObject* parent)
    : QObject(parent), m_server(server ? std::move(server) : std::make_shared<CupsServer>()),
      m_mailbox(std::make_shared<Mailbox>()), m_jobTitle(std::move(jobTitle))
{
    m_mailbox->owner = this;
    m_roundTimer.setSingleShot(true);
    connect(&m_roundTimer, &QTimer::timeout, this, [this] {
        m_roundDue = false;
        askRound();
    });
    m_finishLimit.setSingleShot(true);
    connect(&m_finishLimit, &QTimer::timeout, this, [this] {
        // What is still under way is left to the server.
        if (auto done = std::exchange(m_finished, {}))
            done();
    });
}

PrintedPlans::~PrintedPlans()
{
    // Nothing is waited for: a worker in a question to CUPS ends on its own
    // once its answer or its time limit comes, and finds no one to tell;
    // the questions that have not started yet are dropped with the workers.
    m_mailbox->close();
}

void PrintedPlans::print(const PlanImage& image, const PrintRequest& request)
{
    const quint64 serial = ++m_serial;
    Plan& plan = m_plans[serial];
    plan.image = image;
    plan.request = request;
    timeHandOver(serial, plan);
    ask(
        m_handOvers, m_mailbox,
        [server = m_server, printer = request.printer, stage = plan.stage,
            limit = m_limit]() -> std::variant<PrintFailure, Printer> {
            // Its time ran out while it waited its turn: told already, and
            // nothing is asked.
            if (stage->abandoned())
                return PrintFailure{PrintFailure::Kind::ServerSilent, printer};
            return server->findPrinter(printer, limit);
        },
        [this, serial](const std::variant<PrintFailure, Printer>& found) { printerFound(serial, found); });
}

PrintFailure PrintedPlans::toldOf(const Plan& plan, PrintFailure failure)
{
    // What is known now replaces what the diver was told was not known.
    failure.replacesEarlier = plan.toldUnknown && failure.certain();
    return failure;
}

void PrintedPlans::fail(quint64 serial, const PrintFailure& failure)
{
    const auto it = m_plans.find(serial);
    if (it == m_plans.end())
        return;
    const PlanImage image = it->second.image;
    const PrintFailure told = toldOf(it->second, failure);
    m_plans.erase(it);
    emit failed(serial, image, told);
}

void PrintedPlans::failAndTakeOut(quint64 serial, Plan& plan, const PrintFailure& failure)
{
    // A job that must not print must not stand in the queue either: it is
    // taken out, and no longer followed.
    const PrintFailure told = toldOf(plan, failure);
    const PlanImage image = plan.image;
    plan.phase = Phase::Cancelling;
    plan.cancelSince = Clock::now();
    scheduleRound();
    emit failed(serial, image, told);
}

void PrintedPlans::printerFound(quint64 serial, const std::variant<PrintFailure, Printer>& found)
{
    const auto it = m_plans.find(serial);
    if (it == m_plans.end() || it->second.phase != Phase::Finding)
        return; // told as unanswered meanwhile
    Plan& plan = it->second;
    if (const auto* failure = std::get_if<PrintFailure>(&found))
        return fail(serial, *failure);
    const auto& printer = std::get<Printer>(found);
    // The page is drawn here, from the recorded plan: the worker only sends its bytes.
    // The job and its document are called as the sheet is (the plan, the
    // cards); the service's own name where the sheet has none.
    const QString title = plan.image.title.isEmpty() ? m_jobTitle : plan.image.title;
    const QByteArray pdf = planPdf(plan.image, title, plan.request.paper.value_or(printer.paper));
    if (pdf.isEmpty())
        return fail(serial, PrintFailure{PrintFailure::Kind::Interrupted, printer.name});
    plan.phase = Phase::Sending;
    plan.job.printer = printer.name;
    ask(
        m_handOvers, m_mailbox,
        [server = m_server, name = printer.name, title, pdf,
            options = JobOptions{plan.request.copies, plan.request.paper}, stage = plan.stage, limit = m_limit] {
            // Given up while it waited its turn: nothing is asked, so no job is made.
            if (stage->abandoned())
                return Sent{.outcome = Sent::Outcome::Failed,
                    .job = Job{.printer = name, .id = 0, .title = {}, .user = {}, .notBefore = 0},
                    .failure = PrintFailure{PrintFailure::Kind::ServerSilent, name}};
            return server->send(name, title, pdf, options, *stage, limit);
        },
        [this, serial](const Sent& sent) { handedOver(serial, sent); });
}

void PrintedPlans::setHandOverLimit(milliseconds limit)
{
    m_limit = limit;
    for (const auto& [serial, plan] : m_plans)
        if (plan.phase == Phase::Finding || plan.phase == Phase::Sending)
            timeHandOver(serial, plan);
}

void PrintedPlans::timeHandOver(quint64 serial, const Plan& plan)
{
    using std::chrono::ceil;
    const auto left = std::max(milliseconds(0), ceil<milliseconds>(plan.handOverSince + m_limit - Clock::now()));
    QTimer::singleShot(left, Qt::PreciseTimer, this, [this, serial] { handOverTimedOut(serial); });
}

void PrintedPlans::handOverTimedOut(quint64 serial)
{
    const auto it = m_plans.find(serial);
    if (it == m_plans.end())
        return;
    Plan& plan = it->second;
    // A timer of a limit that was since made longer, or one a little early.
    if (Clock::now() - plan.handOverSince < m_limit)
        return timeHandOver(serial, plan);
    if (plan.phase == Phase::Finding) {
        // Nothing was sent: the plan cannot print, and its questions waiting
        // their turn are not asked.
        plan.stage->abandon();
        fail(serial, PrintFailure{PrintFailure::Kind::ServerSilent, plan.request.printer});
        return checkFinished();
    }
    if (plan.phase != Phase::Sending || plan.toldUnknown)
        return;
    if (plan.stage->abandon()) {
        // The job's creation is still unanswered: nothing was sent, and
        // nothing will be, since the worker takes out a job created from now
        // on. One the server made before may wait for its document: it is
        // looked for, and taken out without a word.
        const PrintFailure told = toldOf(plan, PrintFailure{PrintFailure::Kind::ServerSilent, plan.job.printer});
        const PlanImage image = plan.image;
        plan.phase = Phase::Clearing;
        plan.since = Clock::now();
        scheduleRound();
        emit failed(serial, image, told);
        return checkFinished();
    }
    if (m_finished) {
        // The program ends: the document, or its answer, is waited for no
        // longer. The worker says how far it got, and the job is taken out.
        plan.stage->giveUp();
        return;
    }
    // The plan may be on its way: the diver hears that the program does not
    // know, and the answer, if it comes, is still taken.
    plan.toldUnknown = true;
    emit failed(serial, plan.image, PrintFailure{PrintFailure::Kind::AnswerLate, plan.job.printer});
}

void PrintedPlans::handedOver(quint64 serial, const Sent& sent)
{
    const auto it = m_plans.find(serial);
    if (it == m_plans.end())
        return;
    it->second.workerBack = true;
    if (it->second.phase == Phase::Clearing) {
        if (sent.job.user.isEmpty()) {
            // Given up before its creation was asked (while it waited its
            // turn, or with no connection to ask on): no job was made, and
            // the worker knew no user to look for one under.
            m_plans.erase(it);
            return checkFinished();
        }
        // Given up meanwhile: a job created late was taken out by the
        // worker. The one its unanswered creation may have made is looked
        // for under the name, user and time only the worker knew.
        Job& job = it->second.job;
        job.title = sent.job.title;
        job.user = sent.job.user;
        job.notBefore = sent.job.notBefore;
        return;
    }
    if (it->second.phase != Phase::Sending)
        return;
    Plan& plan = it->second;
    plan.job = sent.job;
    const auto finished = qScopeGuard([this] { checkFinished(); });
    switch (sent.outcome) {
    case Sent::Outcome::Sent:
        emit handedOverTo(serial, sent.job.printer);
        follow(serial, plan, sent.job);
        return;
    case Sent::Outcome::Failed:
        if (sent.creationUnanswered && sent.failure) {
            // Nothing was sent: the plan cannot print, and the diver is
            // told so now. The job the server may have made of the question
            // would wait for its document for ever: it is looked for.
            const PrintFailure told = toldOf(plan, *sent.failure);
            const PlanImage image = plan.image;
            plan.phase = Phase::Clearing;
            plan.since = Clock::now();
            scheduleRound();
            emit failed(serial, image, told);
            return;
        }
        if (!sent.whole && sent.job.id > 0)
            // A job without its whole document.
            return failAndTakeOut(
                serial, plan, sent.failure.value_or(PrintFailure{PrintFailure::Kind::NotSentWhole, sent.job.printer}));
        return fail(serial, sent.failure.value_or(PrintFailure{PrintFailure::Kind::Refused, sent.job.printer}));
    case Sent::Outcome::Unknown:
        if (m_finished) {
            // The program ends with no word of the document: its job, if
            // it still waits for it, is taken out. One whose document came
            // stays in the queue, and so does one whose number never came.
            if (sent.job.id <= 0) {
                m_plans.erase(serial);
                return;
            }
            plan.phase = Phase::TakingOut;
            plan.cancelSince = Clock::now();
            scheduleRound();
            return;
        }
        if (!plan.toldUnknown) {
            plan.toldUnknown = true;
            emit failed(serial, plan.image, sent.failure.value_or(PrintFailure{PrintFailure::Kind::AnswerUnreadable}));
        }
        if (sent.job.id > 0) {
            follow(serial, plan, sent.job);
        } else {
            plan.phase = Phase::Searching;
            scheduleRound();
        }
        return;
    }
}

void PrintedPlans::follow(quint64 serial, Plan& plan, const Job& job)
{
    // A server can hold only one job under a number: an earlier plan whose
    // job had this number is no longer in the queue.
    for (auto it = m_plans.begin(); it != m_plans.end();) {
        const Plan& other = it->second;
        if (it->first != serial && other.phase == Phase::Followed && other.job.id == job.id) {
            const quint64 lost = it->first;
            const PlanImage image = other.image;
            const QString printer = other.job.printer;
            it = m_plans.erase(it);
            emit failed(lost, image, PrintFailure{PrintFailure::Kind::JobVanished, printer});
        } else {
            ++it;
        }
    }
    plan.phase = Phase::Followed;
    plan.job = job;
    if (m_finished) {
        // The program ends: the job is in the queue, and no one is told more.
        m_plans.erase(serial);
        return;
    }
    scheduleRound();
}

int PrintedPlans::followed() const
{
    return int(std::count_if(
        m_plans.begin(), m_plans.end(), [](const auto& entry) { return entry.second.phase != Phase::Clearing; }));
}

int PrintedPlans::handingOver() const
{
    return int(std::count_if(m_plans.begin(), m_plans.end(), [](const auto& entry) {
        return entry.second.phase == Phase::Finding || entry.second.phase == Phase::Sending;
    }));
}

void PrintedPlans::cancel(quint64 serial)
{
    const auto it = m_plans.find(serial);
    if (it == m_plans.end())
        return;
    Plan& plan = it->second;
    if (plan.phase == Phase::Clearing || plan.phase == Phase::Cancelling || plan.phase == Phase::TakingOut)
        return; // already on its way out of the queue
    if (plan.job.id <= 0) {
        // No number to take out: the plan is no longer followed.
        m_plans.erase(it);
        return;
    }
    plan.phase = Phase::Cancelling;
    plan.cancelSince = Clock::now();
    scheduleRound();
}

void PrintedPlans::scheduleRound()
{
    if (m_roundAsked || m_roundDue)
        return;
    const bool watching = std::any_of(m_plans.begin(), m_plans.end(), [](const auto& entry) {
        const Phase phase = entry.second.phase;
        return phase == Phase::Followed || phase == Phase::Searching || phase == Phase::Cancelling
            || phase == Phase::Clearing || phase == Phase::TakingOut;
    });
    if (!watching)
        return;
    m_roundDue = true;
    m_roundTimer.start(m_interval);
}

void PrintedPlans::setPollInterval(milliseconds interval)
{
    m_interval = interval;
    // A round already due comes after the new interval, not the old one.
    if (m_roundTimer.isActive())
        m_roundTimer.start(m_interval);
}

void PrintedPlans::askRound()
{
    QueueQuestion question;
    QList<CancelAsk> cancels;
    const auto now = Clock::now();
    for (const auto& [serial, plan] : m_plans) {
        switch (plan.phase) {
        case Phase::Followed:
            question.ids.append(plan.job.id);
            // The printer's state while a reason may still be told: a queue
            // that stops is told at once.
            if (wantsPrinter(watchOf(plan, now)) && !question.printers.contains(plan.job.printer))
                question.printers.append(plan.job.printer);
            break;
        case Phase::Searching:
        case Phase::Clearing:
            question.lookForUnknown = true;
            break;
        case Phase::Cancelling:
            cancels.append({serial, plan.job, plan.createdAt, false});
            break;
        case Phase::TakingOut:
            cancels.append({serial, plan.job, plan.createdAt, true});
            break;
        default:
            break;
        }
    }
    if (question.ids.isEmpty() && !question.lookForUnknown && cancels.isEmpty())
        return;
    m_roundAsked = true;
    ask(
        m_watch, m_mailbox,
        [server = m_server, question, cancels, limit = m_limit] {
            Round round;
            round.question = question;
            for (const CancelAsk& asked : cancels)
                round.cancels.append({asked.serial,
                    server->cancel(asked.job, asked.createdAt, asked.onlyWhileWaitingForDocument, limit)});
            if (!question.ids.isEmpty() || question.lookForUnknown)
                round.news = server->askQueue(question, limit);
            return round;
        },
        [this](const Round& round) { roundAnswered(round); });
}

void PrintedPlans::roundAnswered(const Round& round)
{
    m_roundAsked = false;
    ++m_roundsTaken;
    const auto now = Clock::now();
    for (const auto& [serial, outcome] : round.cancels) {
        const auto it = m_plans.find(serial);
        if (it != m_plans.end() && (it->second.phase == Phase::Cancelling || it->second.phase == Phase::TakingOut))
            cancelAnswered(serial, it->second, outcome, now);
    }
    const bool asked = !round.question.ids.isEmpty() || round.question.lookForUnknown;
    for (auto it = m_plans.begin(); asked && it != m_plans.end();) {
        const quint64 serial = it->first;
        Plan& plan = it->second;
        const bool inRound = (plan.phase == Phase::Followed && round.question.ids.contains(plan.job.id))
            || ((plan.phase == Phase::Searching || plan.phase == Phase::Clearing) && round.question.lookForUnknown);
        ++it; // heardOf may erase this plan, and emit
        if (inRound)
            heardOf(serial, plan, round);
    }
    scheduleRound();
    checkFinished();
}

bool PrintedPlans::cancelAnswered(quint64 serial, Plan& plan, CancelOutcome outcome, Clock::time_point now)
{
    const QString printer = plan.job.printer;
    const auto end = [&](std::optional<PrintFailure> told) {
        const PlanImage image = plan.image;
        m_plans.erase(serial);
        if (told)
            emit failed(serial, image, *told);
        return false;
    };
    if (plan.phase == Phase::TakingOut) {
        switch (outcome) {
        case CancelOutcome::Cancelled:
            // Gone for certain: only now is it told that the plan never arrived.
            return end(toldOf(plan, PrintFailure{PrintFailure::Kind::DocumentMissing, printer}));
        case CancelOutcome::NotWaiting:
        case CancelOutcome::Over:
            // Its document came after all, or it ended: followed as any
            // other job, to learn what became of it; as the program ends,
            // left to the queue.
            if (m_finished)
                return end(std::nullopt);
            plan.phase = Phase::Followed;
            plan.incomingSince.reset();
            return true;
        case CancelOutcome::Refused:
            return end(PrintFailure{PrintFailure::Kind::NotTakenOut, printer});
        case CancelOutcome::NoAnswer:
            // A server that does not answer is told as such by the watch.
            if (now - plan.cancelSince >= m_cancelTime && !m_finished) {
                plan.phase = Phase::Followed;
                plan.incomingSince.reset();
            }
            return true;
        }
    }
    switch (outcome) {
    case CancelOutcome::Cancelled:
    case CancelOutcome::Over:
    case CancelOutcome::NotWaiting:
        if (plan.clearing) {
            // Looked for again, until the search time ends or, as the
            // program ends, until a round finds nothing more of it.
            plan.phase = Phase::Clearing;
            plan.lastSeen.reset();
            plan.incomingSince.reset();
            return true;
        }
        if (plan.toldNotTakenOut) {
            // The diver was told that it could not be taken out and may
            // still print: now it cannot.
            if (outcome == CancelOutcome::Cancelled) {
                const PlanImage image = plan.image;
                m_plans.erase(serial);
                emit takenOutAfterAll(serial, image, printer);
                return false;
            }
            // It ended, or its number is another job's: whether it printed
            // first, the server's answer does not say.
            return end(PrintFailure{PrintFailure::Kind::JobVanished, printer});
        }
        return end(std::nullopt);
    case CancelOutcome::Refused:
        return end(plan.tellIfNotTakenOut && !plan.toldNotTakenOut
                ? std::optional(PrintFailure{PrintFailure::Kind::NotTakenOut, printer})
                : std::nullopt);
    case CancelOutcome::NoAnswer:
        // Asked again every round while the program runs; the diver hears,
        // once, that it has not been taken out yet and may print.
        if (plan.tellIfNotTakenOut && !plan.toldNotTakenOut && now - plan.cancelSince >= m_cancelTime) {
            plan.toldNotTakenOut = true;
            emit failed(serial, plan.image, PrintFailure{PrintFailure::Kind::NotTakenOut, printer});
        }
        return true;
    }
    return true;
}

void PrintedPlans::finish(std::function<void()> done)
{
    m_finished = std::move(done);
    // Nothing more is told, to no one.
    blockSignals(true);
    // Only what is being handed over and what is being taken out is seen
    // to its end, the empty job of a creation never answered included.
    const auto now = Clock::now();
    for (auto it = m_plans.begin(); it != m_plans.end();) {
        Plan& plan = it->second;
        const Phase phase = plan.phase;
        // A document still on its way past its hand-over's limit is waited
        // for no longer; one within it has the rest of its time.
        if (phase == Phase::Sending && now - plan.handOverSince >= m_limit)
            plan.stage->giveUp();
        if (phase == Phase::Finding || phase == Phase::Sending || phase == Phase::Cancelling
            || phase == Phase::TakingOut || phase == Phase::Clearing)
            ++it;
        else
            it = m_plans.erase(it);
    }
    m_finishLimit.start(m_endLimit.value_or(2 * m_limit));
    checkFinished();
}

void PrintedPlans::checkFinished()
{
    if (!m_finished)
        return;
    const bool underWay = std::any_of(m_plans.begin(), m_plans.end(), [](const auto& entry) {
        const Phase phase = entry.second.phase;
        return phase == Phase::Finding || phase == Phase::Sending || phase == Phase::Cancelling
            || phase == Phase::TakingOut || phase == Phase::Clearing;
    });
    if (underWay)
        return;
    m_finishLimit.stop();
    // Later, from the event loop: this may be deep in a handler of the plans.
    QTimer::singleShot(0, this, [this] {
        if (auto done = std::exchange(m_finished, {}))
            done();
    });
}

bool PrintedPlans::heardOf(quint64 serial, Plan& plan, const Round& round)
{
    const QueueNews& news = round.news;
    if (plan.phase == Phase::Clearing)
        return clearEmptyJob(serial, plan, news);
    const QString printer = plan.job.printer;
    if (!news.answered) {
        const Watch watch = watchOf(plan, Clock::now());
        const Verdict verdict = judge(watch, Heard{false});
        if (plan.phase == Phase::Followed && verdict.is == Verdict::Is::Watching)
            followDelay(serial, plan, watch, Heard{false});
        plan.missedSinceSeen = true;
        // The grace for a missing document counts only while the server answers.
        plan.incomingSince.reset();
        return plan.phase == Phase::Followed ? act(serial, plan, verdict) : true;
    }

    if (plan.phase == Phase::Searching) {
        // The diver's job that no other plan has claimed, created after the hand-over.
        for (const QueuedJob& queued : news.jobs) {
            Job candidate = plan.job;
            candidate.id = queued.id;
            const bool claimed = std::any_of(m_plans.begin(), m_plans.end(), [&](const auto& entry) {
                return entry.second.job.id == queued.id && entry.second.phase != Phase::Searching;
            });
            if (!claimed && isTheJob(candidate, 0, queued)) {
                follow(serial, plan, candidate);
                return heardOf(serial, plan, round);
            }
        }
        if (Clock::now() - plan.since >= m_searchTime)
            m_plans.erase(serial); // the diver was told it may or may not print; no more is known
        return false;
    }

    Heard heard{true};
    const auto found = std::find_if(
        news.jobs.begin(), news.jobs.end(), [&](const QueuedJob& queued) { return queued.id == plan.job.id; });
    if (found != news.jobs.end() && isTheJob(plan.job, plan.createdAt, *found))
        heard.job = *found;
    else
        heard.another = found != news.jobs.end();
    // The printer's reason only from a round that asked it.
    if (round.question.printers.contains(printer)) {
        const auto state = std::find_if(news.printers.begin(), news.printers.end(),
            [&](const auto& entry) { return entry.first.compare(printer, Qt::CaseInsensitive) == 0; });
        heard.printer = state != news.printers.end() ? state->second : PrinterState{};
    }
    const auto now = Clock::now();
    if (!heard.job || !waitsForDocument(*heard.job))
        plan.incomingSince.reset();
    else if (!plan.incomingSince)
        plan.incomingSince = now;
    const Watch watch = watchOf(plan, now);
    const Verdict verdict = judge(watch, heard);
    if (verdict.is == Verdict::Is::Watching)
        followDelay(serial, plan, watch, heard);
    // What this round saw of the printer, for the rounds to come.
    if (heard.printer && heard.printer->run != PrinterState::Run::Unknown && heard.printer->run != PrinterState::Run::Gone) {
        if (!plan.lostRecordAtFirst)
            plan.lostRecordAtFirst = saysRecordLost(*heard.printer);
        if (printerAway(heard))
            plan.printerAwayAt = now;
    }
    if (heard.job) {
        plan.createdAt = heard.job->createdAt;
        plan.lastSeen = heard.job;
        plan.missedSinceSeen = false;
    }
    return act(serial, plan, verdict);
}

bool PrintedPlans::clearEmptyJob(quint64 serial, Plan& plan, const QueueNews& news)
{
    const auto now = Clock::now();
    if (now - plan.since >= m_searchTime) {
        m_plans.erase(serial); // none turned up: the server made no job of it
        return false;
    }
    // Only a job waiting for its document that nothing else of this
    // program's can own: while another plan is being sent, or looked for,
    // its job may be the one waiting, before its number is known here.
    const bool sending = std::any_of(m_plans.begin(), m_plans.end(), [](const auto& entry) {
        return entry.second.phase == Phase::Sending || entry.second.phase == Phase::Searching;
    });
    std::optional<QueuedJob> empty;
    for (const QueuedJob& queued : news.jobs) {
        if (sending || !news.answered)
            break;
        Job candidate = plan.job;
        candidate.id = queued.id;
        const bool owned = std::any_of(m_plans.begin(), m_plans.end(),
            [&](const auto& entry) { return entry.first != serial && entry.second.job.id == queued.id; });
        if (!owned && waitsForDocument(queued) && isTheJob(candidate, 0, queued)) {
            empty = queued;
            break;
        }
    }
    // As the program ends, once the worker that asked for the job has come
    // back, a round that finds no empty job of it says that nothing of it
    // is left in the queue: no more is waited for.
    if (m_finished && plan.workerBack && news.answered && !sending && !empty) {
        m_plans.erase(serial);
        return false;
    }
    // Waiting for its document the grace long, over answered rounds, as
    // for any job: another program's document may still be on its way.
    if (!empty || !plan.lastSeen || plan.lastSeen->id != empty->id)
        plan.incomingSince = empty ? std::optional(now) : std::nullopt;
    plan.lastSeen = empty;
    if (!empty || now - *plan.incomingSince < m_incomingGrace)
        return true;
    // Taken out without a word: the diver was told the plan did not print.
    plan.job.id = empty->id;
    plan.createdAt = empty->createdAt;
    plan.phase = Phase::Cancelling;
    plan.cancelSince = now;
    plan.tellIfNotTakenOut = false;
    plan.clearing = true;
    return true;
}

Watch PrintedPlans::watchOf(const Plan& plan, Clock::time_point now) const
{
    using std::chrono::duration_cast;
    Watch watch{duration_cast<milliseconds>(now - plan.since), m_patience, plan.toldUnknown, plan.toldDelay,
        plan.missedSinceSeen, plan.lastSeen};
    if (plan.incomingSince)
        watch.incomingFor = duration_cast<milliseconds>(now - *plan.incomingSince);
    watch.incomingGrace = m_incomingGrace;
    if (plan.printerAwayAt) {
        watch.printerAwaySeen = true;
        watch.awayFor = duration_cast<milliseconds>(now - *plan.printerAwayAt);
    }
    watch.lostRecordAtFirst = plan.lostRecordAtFirst;
    return watch;
}

void PrintedPlans::followDelay(quint64 serial, Plan& plan, Watch watch, const Heard& heard)
{
    if (!plan.toldDelay)
        return;
    // The delay as the rules would tell it now had none been told: a reason
    // no worse than the one told is not told again, and yet a box still open
    // about it must not go on saying what no longer holds.
    watch.toldDelay.reset();
    watch.waited = std::max(watch.waited, 2 * watch.patience);
    const Verdict now = judge(watch, heard);
    if (now.is != Verdict::Is::Delayed)
        return;
    const PrintDelay delay{now.delay, plan.job.printer, now.said, now.hold, now.fault};
    if (plan.delayNow == delay)
        return;
    plan.delayNow = delay;
    emit delayChanged(serial, delay);
}

bool PrintedPlans::act(quint64 serial, Plan& plan, const Verdict& verdict)
{
    const QString printer = plan.job.printer;
    switch (verdict.is) {
    case Verdict::Is::Watching:
        return true;
    case Verdict::Is::Over: {
        // Where the diver was told of a delay, or that it was not known
        // whether the plan prints, the end is told too.
        const bool tell = verdict.printed && (plan.toldDelay || plan.toldUnknown);
        const PlanImage image = plan.image;
        m_plans.erase(serial);
        if (tell)
            emit printedAfterAll(serial, image, printer, verdict.printerKeptNoRecord);
        return false;
    }
    case Verdict::Is::Failed:
        if (verdict.takeOut && verdict.failure == PrintFailure::Kind::DocumentMissing) {
            // Told only once it is out of the queue, or its document came.
            plan.phase = Phase::TakingOut;
            plan.cancelSince = Clock::now();
            scheduleRound();
            return true;
        }
        if (verdict.takeOut)
            failAndTakeOut(serial, plan, PrintFailure{verdict.failure, printer});
        else
            fail(serial, PrintFailure{verdict.failure, printer});
        return false;
    case Verdict::Is::Delayed:
        plan.toldDelay = verdict.delay;
        plan.delayNow = PrintDelay{verdict.delay, printer, verdict.said, verdict.hold, verdict.fault};
        emit delayed(serial, plan.image, *plan.delayNow);
        return true;
    }
    return true;
}
