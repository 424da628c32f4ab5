#include "printing/queue_rules.h"

namespace printing {

namespace {

using Kind = PrintFailure::Kind;
using Reason = PrintDelay::Reason;
using Run = PrinterState::Run;

// Whether the printer's reasons say it cannot be reached: it is off,
// unplugged, away from the network.
bool cannotBeReached(const StateReasons& reasons)
{
    return says(reasons, StateWord::Offline) || says(reasons, StateWord::ConnectingToDevice)
        || says(reasons, StateWord::TimedOut) || says(reasons, StateWord::Shutdown);
}

// The fault the printer reports that someone must mend before it prints
// (a jam, no paper, an open door); empty if none.
std::optional<PrinterFault> faultOf(const PrinterState& printer)
{
    for (const StateReason& reason : printer.reasons) {
        if (reason.severity != StateReason::Severity::Error)
            continue;
        switch (reason.word) {
        case StateWord::MediaJam:
            return PrinterFault::MediaJam;
        case StateWord::MediaEmpty:
            return PrinterFault::MediaEmpty;
        case StateWord::MediaNeeded:
            return PrinterFault::MediaNeeded;
        case StateWord::DoorOpen:
        case StateWord::CoverOpen:
        case StateWord::InterlockOpen:
            return PrinterFault::DoorOpen;
        case StateWord::TonerEmpty:
        case StateWord::MarkerSupplyEmpty:
            return PrinterFault::MarkerEmpty;
        case StateWord::InputTrayMissing:
            return PrinterFault::InputTrayMissing;
        case StateWord::OutputAreaFull:
            return PrinterFault::OutputAreaFull;
        default:
            break;
        }
    }
    return std::nullopt;
}

// Whether the job stands still until someone starts its queue again.
bool stopped(const QueuedJob& job)
{
    return job.state == JobState::Stopped || says(job.reasons, StateWord::QueueStopped);
}

// Whether a completed job may not have reached paper.
//
// Of the job itself: it ended with errors, or CUPS says it lost track of it.
// Of its printer: CUPS' network backend says a printer lost a job's record
// (a printer switched off mid-page and on again without its jobs) on the
// printer, not on the job, and that word then stays on the printer for
// ever, also while later jobs print; a printer that keeps no history of its
// jobs gets it with its first job. So it counts against this job only where
// this job's life gives it cause: the printer was seen away meanwhile, or
// the word came while this job was followed (it was not there when the job
// was first seen, or the job was never seen before it ended).
bool endUnconfirmed(const Watch& watch, const Heard& heard)
{
    const QueuedJob& job = *heard.job;
    if (says(job.reasons, StateWord::CompletedWithErrors) || says(job.reasons, StateWord::MissingJobHistory)
        || says(job.reasons, StateWord::MissingJobQuestions))
        return true;
    if (!heard.printer || !saysRecordLost(*heard.printer))
        return false;
    return watch.printerAwaySeen || printerAway(heard) || !watch.lostRecordAtFirst.value_or(false);
}

// How bad a delay is: one that passes by itself, one that may, or one that
// waits for someone to act. A delay is told again only when it gets worse.
int weight(Reason reason)
{
    switch (reason) {
    case Reason::Waiting:
        return 0;
    case Reason::ServerSilent:
    case Reason::PrinterUnreachable:
    case Reason::PrinterSays:
        return 1;
    case Reason::HeldByPolicy:
    case Reason::HeldForPassword:
    case Reason::QueueStopped:
    case Reason::PrinterNeedsAttention:
        return 2;
    }
    return 0;
}

Verdict over(bool printed)
{
    return Verdict{Verdict::Is::Over, printed};
}

Verdict failed(Kind kind, bool takeOut = false)
{
    return Verdict{Verdict::Is::Failed, false, kind, takeOut};
}

// A delay is told once the patience is out; a queue that gives no reason
// may just be busy, and a reason may still come: it is given twice the
// patience. A job that stands still until someone acts is told at once,
// and so is a delay worse than the one told.
Verdict delayed(const Watch& watch, bool stopped, Verdict told)
{
    if (watch.toldDelay && weight(told.delay) <= weight(*watch.toldDelay))
        return {};
    if (!stopped && !watch.toldDelay
        && (watch.waited < watch.patience || (told.delay == Reason::Waiting && watch.waited < 2 * watch.patience)))
        return {};
    told.is = Verdict::Is::Delayed;
    return told;
}

Verdict because(Reason reason, PrinterWords said = {})
{
    Verdict verdict;
    verdict.delay = reason;
    verdict.said = std::move(said);
    return verdict;
}

// Why a held job is held: a password, or the queue's hold (a job that is
// held with no hold of the queue's is told without one).
Verdict held(const Watch& watch, const QueuedJob& job)
{
    if (job.hold.until == Hold::Until::Password || says(job.reasons, StateWord::NeedsPassword))
        return delayed(watch, false, because(Reason::HeldForPassword));
    Verdict verdict = because(Reason::HeldByPolicy);
    verdict.hold = job.hold;
    return delayed(watch, false, verdict);
}

} // namespace

bool waitsForDocument(const QueuedJob& job)
{
    return !hasEnded(job.state) && says(job.reasons, StateWord::JobIncoming);
}

bool saysRecordLost(const PrinterState& printer)
{
    return says(printer.reasons, StateWord::MissingJobHistory) || says(printer.reasons, StateWord::MissingJobQuestions);
}

bool printerAway(const Heard& heard)
{
    if (!heard.answered || !heard.printer || heard.printer->run == Run::Unknown || heard.printer->run == Run::Gone)
        return false;
    const PrinterState& printer = *heard.printer;
    // What the job's backend says of the printer counts only while the job
    // has not ended: an ended job keeps its backend's last words.
    const bool backendSaysAway = heard.job && !hasEnded(heard.job->state) && heard.job->message.unreachable;
    return cannotBeReached(printer.reasons) || printer.message.unreachable || backendSaysAway;
}

bool wantsPrinter(const Watch&)
{
    // Every round: from the first, a queue that stops is told at once; and
    // whether a completed job printed is judged by what CUPS says of its
    // printer in the round that sees it completed, and in the rounds before.
    return true;
}

Verdict judge(const Watch& watch, const Heard& heard)
{
    if (!heard.answered) {
        // What the queue said last still holds: a held job is no nearer
        // printing when the server answers again.
        if (watch.lastSeen && watch.lastSeen->state == JobState::Held && !waitsForDocument(*watch.lastSeen))
            return held(watch, *watch.lastSeen);
        if (watch.lastSeen && stopped(*watch.lastSeen))
            return delayed(watch, true, because(Reason::QueueStopped));
        return delayed(watch, false, because(Reason::ServerSilent));
    }
    if (!heard.job) {
        // A job the queue held cannot have printed: where its printer is
        // gone, the job went with it.
        if (watch.lastSeen && watch.lastSeen->state == JobState::Held && heard.printer
            && heard.printer->run == Run::Gone && !heard.another)
            return failed(Kind::PrinterRemoved);
        // Gone from the queue, or its number given to another job. A server
        // that was away meanwhile may have lost it after printing it.
        if (watch.toldUnknown)
            return over(false); // the diver was told it may or may not print, and no more is known now
        return failed(watch.missedSinceSeen && !heard.another ? Kind::ServerRestarted : Kind::JobVanished);
    }
    const QueuedJob& job = *heard.job;
    switch (job.state) {
    case JobState::Completed:
        // Completed without knowing whether it reached paper: told as not
        // known, never as printed.
        if (endUnconfirmed(watch, heard))
            return watch.toldUnknown ? over(false) : failed(Kind::EndUnconfirmed);
        {
            Verdict printed = over(true);
            printed.printerKeptNoRecord = heard.printer && saysRecordLost(*heard.printer);
            return printed;
        }
    case JobState::Aborted:
        return failed(Kind::JobAborted);
    case JobState::Cancelled:
        return failed(Kind::JobCancelled);
    default:
        break;
    }
    // The hand-over has ended, and the document never came: nothing of the
    // plan is there to print. Once the grace is out it is taken out, never
    // told as held.
    if (waitsForDocument(job)) {
        if (watch.incomingFor && *watch.incomingFor >= watch.incomingGrace)
            return failed(Kind::DocumentMissing, true);
        return {};
    }
    if (job.state == JobState::Held)
        return held(watch, job);
    // Pending, processing, or stopped with its printer: the printer's state
    // says why, and is told only from a round that asked it.
    if (!heard.printer)
        return {};
    const PrinterState& printer = *heard.printer;
    if (printer.run == Run::Stopped || stopped(job))
        return delayed(watch, true, because(Reason::QueueStopped, printer.message));
    // What the job's backend last said of the printer, else what the queue
    // says of it.
    const PrinterWords said = job.message.text.isEmpty() ? printer.message : job.message;
    if (const auto fault = faultOf(printer)) {
        Verdict verdict = because(Reason::PrinterNeedsAttention, said);
        verdict.fault = *fault;
        return delayed(watch, false, verdict);
    }
    if (printerAway(heard))
        return delayed(watch, false, because(Reason::PrinterUnreachable, said));
    // Whatever else is said of the printer while the plan waits is its
    // reason, in those words.
    if (!said.text.isEmpty())
        return delayed(watch, false, because(Reason::PrinterSays, said));
    // Nothing said now, but the printer was away a moment ago (a backend
    // between its tries says nothing): that is still the reason.
    if (watch.printerAwaySeen && watch.awayFor <= watch.patience)
        return delayed(watch, false, because(Reason::PrinterUnreachable));
    return delayed(watch, false, because(Reason::Waiting));
}

} // namespace printing
