// The print service: hands plans to the print server and follows each job
// to its end, and reports what became of it. It shows nothing itself:
// whoever owns it tells the diver.
//
// Every question to the print server runs on one of the service's few
// long-lived worker threads that nothing waits for: a handful for the
// hand-overs, and one of their own for the watch's rounds and cancels, so
// that a server holding hand-overs never holds up the watch. Workers take
// plain data in and give plain data back through one mailbox
// (printing/worker.h), and the plans, callbacks and timers stay here,
// on the GUI thread, found again by the number of the hand-over. A server
// that hangs, stops or goes away holds up no screen and never keeps the
// program from ending. Jobs handed over stay in the queue when the service
// ends, and the watch stops asking.
//
// The rules the diver can rely on:
// - Only what CUPS said is told as certain. A hand-over whose answer came
//   late or broken is told as unknown (the plan may still print); if its job
//   turns up it is followed like any other, and never taken out unasked.
//   What becomes certain later is told once more, saying that it replaces
//   the unknown; so is a plan that printed after all.
// - A job that still waits for its document after its hand-over has ended
//   cannot print: once a short grace is out it is taken out of the queue,
//   only while it still waits, and told as not printed once the server has
//   taken it out; a document that came after all is followed like any
//   other. It is never told as held. A job whose creation was never
//   answered, or answered broken, is told as not printed: nothing was sent,
//   and a job created after the time limit is taken out by the worker that
//   asked for it. The empty job the server may have made of it is looked
//   for as long as the search time, and taken out without a word once it
//   has waited the grace for its document, only while no other print of
//   this program's is being sent or looked for (its job could be that one).
// - A job is the diver's only if CUPS reports it with the same destination
//   (by name, whatever host and folder the address gives), title, user and
//   creation time, the earliest of which is the server's own time in its
//   answer to the job's creation: the computer's clock plays no part.
//   Records are kept by hand-over, not by job number: a new job under an
//   old number tells the earlier plan as lost.
// - What the queue says is judged by printing::judge (queue_rules.h).
//   A job that has not ended after the patience is told, with its reason;
//   told again only when the reason gets worse, and where a delay was told
//   its end is told too. A queue that gives no reason gets twice the
//   patience; a job that CUPS reports stopped, or whose queue has stopped,
//   is told at once: it waits for someone to act. A job last seen held is
//   told as held while the server is silent. A told delay whose reason
//   changes without getting worse is told too, only for a box still open
//   about it.
// - One question a round for all followed jobs, on one connection.
// - Every press is a print of its own, as the diver asked, also while an
//   earlier one is still being handed over; the screens gather their news.
// - A cancel takes out only the diver's job, and stops as soon as CUPS says
//   the job has ended. A server that does not answer is asked again every
//   round for as long as the program runs; when it will not take the job
//   out, or has not answered within the cancel time, the diver is told that
//   the plan may still print. A job told so that is taken out later is told
//   as taken out; one that has ended meanwhile as not known to have printed.
// - A job that CUPS completes while saying it lost track of it at the
//   printer is told as not known to have printed, never as printed.
// - When the program ends, no more is told: hand-overs under way are
//   finished within their time limit, and jobs to be taken out are taken
//   out. A document still on its way when its hand-over's time is out is
//   given up, and its job taken out while it waits for its document.
//   finish() says the service is done as soon as nothing of the program's
//   is left to see to in a queue, and at the latest at the end's limit;
//   nothing waits for a worker whose question no longer matters.
#pragma once

#include "printing/print_server.h"
#include "printing/queue_rules.h"
#include "printing/worker.h"
#include "sheet/sheet_printer.h"

#include <QHash>
#include <QObject>
#include <QPageSize>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace printing {

// Where a plan is on its way.
enum class Phase {
    Finding, // the printer is being looked up
    Sending, // the job is being created and sent
    Followed, // the job is in the queue
    Searching, // the answer never gave the job's number: looked for in the queue
    Cancelling, // to be taken out of the queue
    Clearing, // told as not printed; the empty job its unanswered creation may have left is looked for
    TakingOut, // still waiting for its document past the grace: taken out, told once it is
};

// What the diver chose; the defaults are a plain "Skriv ut".
struct PrintRequest {
    QString printer; // empty: the default printer
    int copies = 1;
    std::optional<QPageSize> paper; // empty: the printer's default paper
};

class PrintedPlans : public QObject
{
    Q_OBJECT

public:
    using milliseconds = std::chrono::milliseconds;
    // How long a job may wait before the diver is told why.
    static constexpr milliseconds kDefaultPatience{30000};
    // How long the print server may take to answer a question.
    static constexpr milliseconds kDefaultHandOverLimit{10000};
    static constexpr milliseconds kDefaultPollInterval{500};
    // How long a hand-over whose answer never came is looked for in the queue.
    static constexpr milliseconds kDefaultSearchTime{120000};
    // How long a cancel is tried while the server does not answer.
    static constexpr milliseconds kDefaultCancelTime{60000};
    // How long a job may still wait for its document once its hand-over
    // has ended: a server that was stopped reads what is on its way when it
    // runs again.
    static constexpr milliseconds kDefaultIncomingGrace{3000};
    // How many hand-overs are asked of the print server at once; further
    // presses wait their turn, each timed from its press.
    static constexpr int kHandOverWorkers = 4;

    // The job title under which plans are handed over.
    explicit PrintedPlans(
        QString jobTitle, std::shared_ptr<printing::PrintServer> server = {}, QObject* parent = nullptr);
    ~PrintedPlans() override;

    // Hands the plan over and returns at once; the job is then followed to
    // its end. A failure, early or late, comes as failed().
    void print(const PlanImage& plan, const PrintRequest& request = {});
    // Stops following the plan and takes its job out of the queue.
    void cancel(quint64 plan);
    // The plans being handed over or followed in the queue.
    int followed() const;
    // The plans whose hand-over has not been answered yet.
    int handingOver() const;
    // The rounds of the watch that have come back, answered by the server
    // or not: what a round could have told has been told by then.
    int roundsTaken() const { return m_roundsTaken; }

    void setPatience(milliseconds patience) { m_patience = patience; }
    void setPollInterval(milliseconds interval);
    // Also for the hand-overs under way, counted from their start.
    void setHandOverLimit(milliseconds limit);
    void setSearchTime(milliseconds time) { m_searchTime = time; }
    void setCancelTime(milliseconds time) { m_cancelTime = time; }
    void setIncomingGrace(milliseconds grace) { m_incomingGrace = grace; }
    // How long the end may wait at most; twice the hand-over's limit unless set.
    void setEndLimit(milliseconds limit) { m_endLimit = limit; }

    // The program ends: nothing more is told; `done` runs as soon as the
    // plans being handed over are handed over or given up, and nothing of
    // theirs or of the jobs being taken out is left in a queue; at the
    // latest when the end's limit runs out.
    void finish(std::function<void()> done);

signals:
    // `plan` is the number of the hand-over, as cancel() takes it.
    void failed(quint64 plan, const PlanImage& image, const PrintFailure& failure);
    // The job has not ended after the patience; told once per plan, and
    // again only when the reason gets worse.
    void delayed(quint64 plan, const PlanImage& image, const PrintDelay& delay);
    // The plan whose delay was told, or of which it was told that it was
    // not known whether it prints, has printed after all.
    // `noRecord`: the printer keeps no record of its jobs, and the queue's
    // word that it printed is all there is.
    void printedAfterAll(quint64 plan, const PlanImage& image, const QString& printer, bool noRecord = false);
    // The plan is in the queue of `printer`, whole.
    void handedOverTo(quint64 plan, const QString& printer);
    // The told delay is now `delay`: another reason, or other words of the
    // printer's, no worse than the one told. Only for a box still open about
    // it: no news of its own.
    void delayChanged(quint64 plan, const PrintDelay& delay);
    // The plan of which it was told that it could not be taken out of the
    // queue, and may still print, has been taken out after all: it will not print.
    void takenOutAfterAll(quint64 plan, const PlanImage& image, const QString& printer);

private:
    using Clock = std::chrono::steady_clock;
    struct Plan {
        PlanImage image;
        PrintRequest request;
        printing::Phase phase = printing::Phase::Finding;
        printing::Job job;
        qint64 createdAt = 0; // as the queue first reported it
        Clock::time_point since = Clock::now();
        Clock::time_point cancelSince = {};
        Clock::time_point handOverSince = Clock::now(); // when "Skriv ut" gave it
        bool toldUnknown = false; // the diver was told the plan may or may not print
        std::optional<PrintDelay::Reason> toldDelay; // the delay told last
        std::optional<PrintDelay> delayNow; // the delay as told last, or changed since
        bool missedSinceSeen = false; // the server could not be asked since the job was last seen
        std::optional<printing::QueuedJob> lastSeen; // as the queue reported it last
        // Since when the queue reports it still waiting for its document.
        std::optional<Clock::time_point> incomingSince;
        // When its printer was last seen away during its life.
        std::optional<Clock::time_point> printerAwayAt;
        // Whether its printer said it lost a job's record in the first round
        // that asked it, for this job.
        std::optional<bool> lostRecordAtFirst;
        // Where its hand-over is, shared with the worker doing it.
        std::shared_ptr<HandOverStage> stage = std::make_shared<HandOverStage>();
        // Cancelling: the diver is told if it cannot be taken out.
        bool tellIfNotTakenOut = true;
        bool toldNotTakenOut = false;
        // Cancelling an empty job found by clearing: more may follow it (a
        // creation asked again by the library on a broken connection).
        bool clearing = false;
        // The worker handing it over has come back: nothing more of it is on its way to the server.
        bool workerBack = false;
    };
    struct Round;
    void printerFound(quint64 serial, const std::variant<PrintFailure, printing::Printer>& found);
    void handOverTimedOut(quint64 serial);
    void timeHandOver(quint64 serial, const Plan& plan);
    void handedOver(quint64 serial, const printing::Sent& sent);
    void follow(quint64 serial, Plan& plan, const printing::Job& job);
    void scheduleRound();
    void askRound();
    void roundAnswered(const Round& round);
    // What the queue says of one followed plan; false once it is over.
    bool heardOf(quint64 serial, Plan& plan, const Round& round);
    // Looks for the empty job of a plan whose creation was never answered,
    // and takes it out; false once there is nothing more to do.
    bool clearEmptyJob(quint64 serial, Plan& plan, const QueueNews& news);
    printing::Watch watchOf(const Plan& plan, Clock::time_point now) const;
    // Tells a change of a told delay that the rules keep quiet about.
    void followDelay(quint64 serial, Plan& plan, printing::Watch watch, const printing::Heard& heard);
    // Does what the rules decided for one followed plan; false once it is over.
    bool act(quint64 serial, Plan& plan, const printing::Verdict& verdict);
    static PrintFailure toldOf(const Plan& plan, PrintFailure failure);
    void fail(quint64 serial, const PrintFailure& failure);
    void failAndTakeOut(quint64 serial, Plan& plan, const PrintFailure& failure);
    // What a cancel asked in the round came to; false once the plan is over.
    bool cancelAnswered(quint64 serial, Plan& plan, CancelOutcome outcome, Clock::time_point now);
    // Whether the program may end now, and if so ends it.
    void checkFinished();

    std::shared_ptr<printing::PrintServer> m_server;
    std::shared_ptr<printing::Mailbox> m_mailbox;
    QString m_jobTitle;
    quint64 m_serial = 0;
    std::map<quint64, Plan> m_plans; // by hand-over
    bool m_roundAsked = false;
    bool m_roundDue = false;
    int m_roundsTaken = 0;
    std::function<void()> m_finished; // set while the program ends
    QTimer m_finishLimit;
    QTimer m_roundTimer;
    milliseconds m_patience = kDefaultPatience;
    milliseconds m_interval = kDefaultPollInterval;
    milliseconds m_limit = kDefaultHandOverLimit;
    milliseconds m_searchTime = kDefaultSearchTime;
    milliseconds m_cancelTime = kDefaultCancelTime;
    milliseconds m_incomingGrace = kDefaultIncomingGrace;
    std::optional<milliseconds> m_endLimit;
    // Last, so that they go first: the questions not started are dropped
    // while everything they would have reached is still here.
    Workers m_handOvers{kHandOverWorkers};
    Workers m_watch{1};
};

} // namespace printing
