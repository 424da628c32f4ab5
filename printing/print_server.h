// The questions the print service asks the print server, as plain data in
// and out. CupsServer asks the real one; tests script one of their own.
//
// Every function may wait for the server, each question at most `limit`, and
// is called only on a worker thread, never on the GUI thread. The
// implementation must be safe to call from several workers at once.
#pragma once

#include "printing/print_outcomes.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <variant>

namespace printing {

using std::chrono::milliseconds;

// A printer that can take a job now, and the paper it prints on unless told otherwise.
struct Printer {
    QString name;
    QPageSize paper;
};

// A destination as the print dialog offers it.
struct Destination {
    QString name;
    bool isDefault = false;
    QPageSize paper; // its default paper
    QList<QPageSize> papers; // the papers it can print on, the default among them
};

struct JobOptions {
    int copies = 1;
    std::optional<QPageSize> paper; // empty: the printer's own default
};

// A job as it was handed over: what the watch checks the queue's jobs against.
struct Job {
    QString printer;
    int id = 0; // 0: the server's answer never told it
    QString title;
    QString user;
    qint64 notBefore = 0; // the server's job was created at or after this (seconds since the epoch)
};

// How a hand-over ended.
struct Sent {
    enum class Outcome {
        Sent, // the job is in the queue, whole
        Failed, // the server said no: `failure`
        Unknown, // the answer did not come, or came broken: the job may be in the queue
    };
    Outcome outcome = Outcome::Unknown;
    Job job; // id 0 when the server never told it
    std::optional<PrintFailure> failure = {};
    bool whole = true; // false: the document was not all sent, so the job must not print
    // The job's creation was asked and never answered: the server may hold
    // an empty job of it, which waits for a document that never comes.
    bool creationUnanswered = false;
};

// A job's state as the queue reports it.
enum class JobState { Unknown, Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };

// Whether a job in `state` has ended, printed or not.
constexpr bool hasEnded(JobState state)
{
    return state == JobState::Cancelled || state == JobState::Aborted || state == JobState::Completed;
}

// A word of a job's or a printer's state reasons that the watch acts on,
// without its severity.
enum class StateWord {
    Other,
    // Of a job.
    JobIncoming, // the job waits for its document
    QueueStopped, // the job waits for its stopped queue
    NeedsPassword, // the job waits for someone to log in
    CompletedWithErrors,
    // Of a printer.
    Offline,
    ConnectingToDevice,
    TimedOut,
    Shutdown,
    MissingJobHistory, // the printer no longer knows a job sent to it
    MissingJobQuestions, // the printer cannot be asked about its jobs
    // Of a printer: faults someone must mend.
    MediaJam,
    MediaEmpty,
    MediaNeeded,
    DoorOpen,
    CoverOpen,
    InterlockOpen,
    TonerEmpty,
    MarkerSupplyEmpty,
    InputTrayMissing,
    OutputAreaFull,
};

struct StateReason {
    enum class Severity { Error, Warning, Report };
    StateWord word = StateWord::Other;
    Severity severity = Severity::Error;

    friend bool operator==(const StateReason&, const StateReason&) = default;
};
using StateReasons = QList<StateReason>;

// Whether `reasons` holds `word`, of any severity.
inline bool says(const StateReasons& reasons, StateWord word)
{
    return std::any_of(reasons.begin(), reasons.end(), [word](const StateReason& r) { return r.word == word; });
}

// A job as the queue reports it.
struct QueuedJob {
    int id = 0;
    JobState state = JobState::Unknown;
    QString printerUri; // job-printer-uri, as the server names it
    QString title;
    QString user;
    qint64 createdAt = 0;
    StateReasons reasons = {};
    Hold hold = {};
    PrinterWords message = {}; // what its backend last said of the printer
};

// The state of a printer, where a job has waited long.
struct PrinterState {
    enum class Run {
        Unknown, // no answer to the question
        Idle,
        Processing,
        Stopped,
        Gone, // the server has no such printer (any more)
    };
    Run run = Run::Unknown;
    StateReasons reasons = {};
    PrinterWords message = {};
};

// One round of the watch: what the queue says about the jobs asked for.
struct QueueNews {
    bool answered = false; // false: the server could not be asked (down, restarting or hung)
    QList<QueuedJob> jobs; // the jobs asked for that the server knows, and the diver's that it was asked to look for
    QList<std::pair<QString, PrinterState>> printers; // the printers asked about
};

struct QueueQuestion {
    QList<int> ids; // the jobs to ask about
    bool lookForUnknown = false; // also list the diver's own jobs, for hand-overs whose number never came
    QStringList printers; // the printers whose state is wanted
};

enum class CancelOutcome {
    Cancelled, // the server took the job out
    Over, // the job had ended, or is no longer the one handed over: there is nothing to cancel
    Refused, // the server will not take it out: it may still print
    NotWaiting, // asked only while it waits for its document, and it does not: its document came
    NoAnswer, // try again later
};

// Where a hand-over is, shared by the service and the worker that does it:
// each moves it on only from where the other left it, so that exactly one
// of them decides the fate of a job created late.
struct HandOverStage {
    enum : int {
        Creating, // the job's creation is asked
        Abandoned, // the service gave the plan up before its document went: a job created now is taken out at once
        Sending, // the document is on its way
    };
    std::atomic<int> stage{Creating};

    // For the service: gives the plan up if nothing was sent yet.
    bool abandon()
    {
        int creating = Creating;
        return stage.compare_exchange_strong(creating, Abandoned);
    }
    // For the worker: goes on to the document unless the plan was given up.
    bool startSending()
    {
        int creating = Creating;
        return stage.compare_exchange_strong(creating, Sending);
    }
};

class PrintServer
{
public:
    virtual ~PrintServer() = default;

    // Finds `name`, or the diver's default printer when it is empty, and checks that it takes jobs.
    virtual std::variant<PrintFailure, Printer> findPrinter(const QString& name, milliseconds limit) = 0;
    // Every destination with its papers; a failure if the server cannot be asked.
    virtual std::variant<PrintFailure, QList<Destination>> destinations(milliseconds limit) = 0;
    // Creates a job on `printer` called `title` and sends it `pdf`, unless
    // `stage` says the plan was given up by the time the job is created:
    // then the job is taken out again, and the plan is not sent.
    virtual Sent send(const QString& printer, const QString& title, const QByteArray& pdf, const JobOptions& options,
        HandOverStage& stage, milliseconds limit)
        = 0;
    // One question for every job, on one connection.
    virtual QueueNews askQueue(const QueueQuestion& question, milliseconds limit) = 0;
    // Takes the job out of the queue, if the job under its number is still
    // the one handed over (`createdAt`: the creation time first seen, or 0)
    // and, with `onlyWhileWaitingForDocument`, still waits for its document.
    virtual CancelOutcome cancel(
        const Job& job, qint64 createdAt, bool onlyWhileWaitingForDocument, milliseconds limit)
        = 0;
};

// The name of the printer or class that a job's printer address names,
// whatever host it gives: "ipp://h:631/printers/Dykklubb-%C3%85" names
// "Dykklubb-Å", "ipp://h/classes/KLUBB" names "KLUBB". Empty if it names none.
QString destinationOf(const QString& printerUri);

// Whether `queued` is the job handed over as `job`: the same destination,
// title and user, created at or after the hand-over and, once seen, at the
// time first seen. A number given again after the server lost its jobs
// belongs to another job.
bool isTheJob(const Job& job, qint64 createdAt, const QueuedJob& queued);

} // namespace printing
