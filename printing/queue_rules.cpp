#include "printing/queue_rules.h"

namespace printing {

namespace {

using Kind = PrintFailure::Kind;
using Reason = PrintDelay::Reason;

// IPP job states.
enum JobState { Pending = 3, Held = 4, Processing = 5, Stopped = 6, Cancelled = 7, Aborted = 8, Completed = 9 };
constexpr int kPrinterStopped = 5;

// An IPP reason without its severity: "media-jam-error" is "media-jam".
// A reason without one is an error.
std::pair<QString, QString> severed(const QString& reason)
{
    for (const QLatin1String severity : {QLatin1String("-error"), QLatin1String("-warning"), QLatin1String("-report")})
        if (reason.endsWith(severity))
            return {reason.chopped(severity.size()), severity.mid(1)};
    return {reason, QStringLiteral("error")};
}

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

// The fault the printer reports that someone must mend before it prints
// (a jam, no paper, an open door), as IPP's word without its severity;
// empty if none.
QString faultOf(const PrinterState& printer)
{
    static const QStringList kFaults = {QStringLiteral("media-jam"), QStringLiteral("media-empty"),
        QStringLiteral("media-needed"), QStringLiteral("door-open"), QStringLiteral("cover-open"),
        QStringLiteral("toner-empty"), QStringLiteral("marker-supply-empty"), QStringLiteral("input-tray-missing"),
        QStringLiteral("output-area-full"), QStringLiteral("interlock-open")};
    for (const QString& reason : printer.reasons) {
        const auto [word, severity] = severed(reason);
        if (severity == QLatin1String("error") && kFaults.contains(word))
            return word;
    }
    return {};
}

// Whether the job stands still until someone starts its queue again.
bool stopped(const QueuedJob& job)
{
    return job.state == Stopped || job.reasons.contains(QLatin1String("printer-stopped"));
}

// Whether one of `reasons` is one with which CUPS says it could not follow a
// job's end at the printer: the printer lost the job's record, or cannot be
// asked about its jobs, or the job ended with errors.
bool lostTrack(const QStringList& reasons)
{
    for (const QString& reason : reasons)
        for (const char* unknown :
            {"cups-ipp-missing-job-history", "cups-ipp-missing-get-job-attributes", "job-completed-with-errors"})
            if (severed(reason).first.compare(QLatin1String(unknown), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Whether a completed job may not have reached paper. The job's backend
// says so of the printer, not of the job: a network printer switched off
// mid-page and on again without its jobs leaves the job "completed" and
// the printer "cups-ipp-missing-job-history". That word stays on the
// printer after later jobs have printed, and nothing tells which job it was
// about: while it stands, no job on that printer is told as printed.
bool endUnconfirmed(const QueuedJob& job, const std::optional<PrinterState>& printer)
{
    return lostTrack(job.reasons) || (printer && lostTrack(printer->reasons));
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
Verdict delayed(
    const Watch& watch, bool stopped, Reason reason, const QString& detail = {}, const QString& keyword = {})
{
    if (watch.toldDelay && weight(reason) <= weight(*watch.toldDelay))
        return {};
    if (!stopped && !watch.toldDelay
        && (watch.waited < watch.patience || (reason == Reason::Waiting && watch.waited < 2 * watch.patience)))
        return {};
    return Verdict{Verdict::Is::Delayed, false, Kind::JobVanished, false, reason, detail, keyword};
}

// Why a held job is held: a password, or the queue's hold ("no-hold" is
// none: such a job is held for another reason, told without a hold).
Verdict held(const Watch& watch, const QueuedJob& job)
{
    const bool password = job.holdUntil == QLatin1String("auth-info-required")
        || std::any_of(job.reasons.begin(), job.reasons.end(), [](const QString& reason) {
               return reason.contains(QLatin1String("authentication")) || reason == QLatin1String("auth-info-required");
           });
    if (password)
        return delayed(watch, false, Reason::HeldForPassword);
    const QString hold = job.holdUntil == QLatin1String("no-hold") ? QString() : job.holdUntil;
    return delayed(watch, false, Reason::HeldByPolicy, {}, hold);
}

} // namespace

bool waitsForDocument(const QueuedJob& job)
{
    return job.state < Cancelled && job.reasons.contains(QLatin1String("job-incoming"));
}

bool wantsPrinter(const Watch&)
{
    // Every round: from the first, a queue that stops is told at once; and
    // whether a completed job printed is judged by what CUPS says of its
    // printer in the round that sees it completed.
    return true;
}

Verdict judge(const Watch& watch, const Heard& heard)
{
    if (!heard.answered) {
        // What the queue said last still holds: a held job is no nearer
        // printing when the server answers again.
        if (watch.lastSeen && watch.lastSeen->state == Held && !waitsForDocument(*watch.lastSeen))
            return held(watch, *watch.lastSeen);
        if (watch.lastSeen && stopped(*watch.lastSeen))
            return delayed(watch, true, Reason::QueueStopped);
        return delayed(watch, false, Reason::ServerSilent);
    }
    if (!heard.job) {
        // Gone from the queue, or its number given to another job. A server
        // that was away meanwhile may have lost it after printing it.
        if (watch.toldUnknown)
            return over(false); // the diver was told it may or may not print, and no more is known now
        return failed(watch.missedSinceSeen && !heard.another ? Kind::ServerRestarted : Kind::JobVanished);
    }
    const QueuedJob& job = *heard.job;
    switch (job.state) {
    case Completed:
        // Completed without knowing whether it reached paper: told as not
        // known, never as printed.
        if (endUnconfirmed(job, heard.printer))
            return watch.toldUnknown ? over(false) : failed(Kind::EndUnconfirmed);
        return over(true);
    case Aborted:
        return failed(Kind::JobAborted);
    case Cancelled:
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
    if (job.state == Held)
        return held(watch, job);
    // Pending, processing, or stopped with its printer: the printer's state
    // says why, and is told only from a round that asked it.
    if (!heard.printer)
        return {};
    // What the job's backend last said of the printer, else what the queue
    // says of it.
    PrinterState said = *heard.printer;
    if (!job.message.trimmed().isEmpty())
        said.message = job.message.trimmed();
    if (said.state == kPrinterStopped || stopped(job))
        return delayed(watch, true, Reason::QueueStopped, heard.printer->message);
    if (const QString fault = faultOf(said); !fault.isEmpty())
        return delayed(watch, false, Reason::PrinterNeedsAttention, said.message, fault);
    if (cannotBeReached(said))
        return delayed(watch, false, Reason::PrinterUnreachable, said.message);
    // Whatever else is said of the printer while the plan waits is its
    // reason, in those words.
    if (!said.message.trimmed().isEmpty())
        return delayed(watch, false, Reason::PrinterSays, said.message.trimmed());
    return delayed(watch, false, Reason::Waiting);
}

} // namespace printing
