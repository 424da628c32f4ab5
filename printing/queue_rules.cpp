#include "printing/queue_rules.h"

namespace printing {

namespace {

using Kind = PrintFailure::Kind;
using Reason = PrintDelay::Reason;

// IPP job states.
enum JobState { Pending = 3, Held = 4, Processing = 5, Stopped = 6, Cancelled = 7, Aborted = 8, Completed = 9 };
constexpr int kPrinterStopped = 5;

// Whether CUPS' word on a printer says it cannot be reached: it is off,
// unplugged, away from the network.
bool cannotBeReached(const PrinterState& printer)
{
    for (const QString& reason : printer.reasons)
        if (reason.startsWith(QLatin1String("offline")) || reason.startsWith(QLatin1String("connecting-to-device"))
            || reason.startsWith(QLatin1String("timed-out")) || reason.startsWith(QLatin1String("shutdown")))
            return true;
    for (const char* words : {"not responding", "unreachable", "unavailable", "will retry", "offline",
             "waiting for printer", "not connected", "unable to connect", "unable to locate"})
        if (printer.message.contains(QLatin1String(words), Qt::CaseInsensitive))
            return true;
    return false;
}

Verdict over(bool printed)
{
    return Verdict{Verdict::Is::Over, printed};
}

Verdict failed(Kind kind)
{
    return Verdict{Verdict::Is::Failed, false, kind};
}

// A delay is told once the patience is out; a queue that gives no reason
// may just be busy, and a reason may still come: it is given twice the
// patience. A job that CUPS has stopped will not go on by itself: it is
// told at once.
Verdict delayed(const Watch& watch, bool stopped, Reason reason, const QString& detail = {})
{
    if (watch.toldDelay)
        return {};
    if (!stopped && (watch.waited < watch.patience || (reason == Reason::Waiting && watch.waited < 2 * watch.patience)))
        return {};
    return Verdict{Verdict::Is::Delayed, false, Kind::JobVanished, reason, detail};
}

} // namespace

bool wantsPrinter(const Watch& watch)
{
    const bool stopped = watch.lastSeen && watch.lastSeen->state == Stopped;
    return !watch.toldDelay && (stopped || watch.waited >= watch.patience);
}

Verdict judge(const Watch& watch, const Heard& heard)
{
    if (!heard.answered)
        return delayed(watch, watch.lastSeen && watch.lastSeen->state == Stopped, Reason::ServerSilent);
    if (!heard.job) {
        // Gone from the queue, or its number given to another job. A server
        // that was away meanwhile may have lost it after printing it.
        if (watch.toldUnknown)
            return over(false); // the diver was told it may or may not print, and no more is known now
        return failed(watch.missedSinceSeen && !heard.another ? Kind::ServerRestarted : Kind::JobVanished);
    }
    const QueuedJob& job = *heard.job;
    const bool stopped = job.state == Stopped;
    switch (job.state) {
    case Completed:
        return over(true);
    case Aborted:
        return failed(Kind::JobAborted);
    case Cancelled:
        return failed(Kind::JobCancelled);
    case Held: {
        const bool password = job.holdUntil == QLatin1String("auth-info-required")
            || std::any_of(job.reasons.begin(), job.reasons.end(),
                [](const QString& reason) { return reason.contains(QLatin1String("authentication")); });
        return password ? delayed(watch, stopped, Reason::HeldForPassword)
                        : delayed(watch, stopped, Reason::HeldByPolicy, job.holdUntil);
    }
    default:
        break;
    }
    // Pending, processing, or stopped with its printer: the printer's state
    // says why, and is told only from a round that asked it.
    if (!heard.printer)
        return {};
    const PrinterState& said = *heard.printer;
    if (said.state == kPrinterStopped || stopped)
        return delayed(watch, stopped, Reason::QueueStopped, said.message);
    if (cannotBeReached(said))
        return delayed(watch, stopped, Reason::PrinterUnreachable, said.message);
    return delayed(watch, stopped, Reason::Waiting);
}

} // namespace printing
