// The rules of the watch, row by row: what the queue says of a followed job
// and of its printer, as real print servers say it, and what becomes of the
// job. A pure function: each row runs in microseconds.
#include "printing/cups_server.h"
#include "printing/queue_rules.h"

#include <QtTest>

using namespace std::chrono_literals;
using namespace printing;
using Kind = printing::PrintFailure::Kind;
using Reason = printing::PrintDelay::Reason;
using Is = Verdict::Is;

// QTest::addColumn and QFETCH carry only types the metatype system knows, so each struct the
// tables pass row by row is declared here.
Q_DECLARE_METATYPE(printing::Watch)
Q_DECLARE_METATYPE(printing::Heard)
Q_DECLARE_METATYPE(printing::Verdict)

namespace {

// Numbered as the IPP job-state values CUPS reports, so the rows hand judge the same raw integers
// a real queue would.
enum State { Pending = 3, Held = 4, Processing = 5, Stopped = 6, Cancelled = 7, Aborted = 8, Completed = 9 };
// Numbered as the IPP printer-state values; a state outside them, as printer(0) gives, stands for
// a state the server did not answer.
enum PrinterStates { Idle = 3, Busy = 4, Halted = 5 };

// Three waits are set against this: early (100 ms) is within it, late (1500 ms) is past it, and
// longer (2500 ms) is past twice it (2000 ms), which is the point where a job pending on an idle
// printer is told as waiting.
constexpr auto kPatience = 1000ms;

// A job as CUPS reports it, read as the program reads CUPS' answers.
QueuedJob job(int state, QStringList reasons = {}, QString holdUntil = {})
{
    // Every job in the tables has the same number, printer and owner, so rows differ only in
    // state, reasons and hold.
    return queuedJobOf(7, state, QStringLiteral("ipp://localhost/printers/PLAN"), QStringLiteral("Dykplanering"),
        QStringLiteral("diver"), 1000, reasons, holdUntil);
}

// A job whose backend last said `message` of the printer.
QueuedJob saying(int state, QString message)
{
    // Marked printing, as a job whose backend is at work would be.
    QueuedJob said = job(state, {"job-printing"});
    // The words go on the job itself, not on the printer, to show that a job's own message is
    // judged like the printer's.
    said.message = wordsOf(message);
    return said;
}

// The job as the watch knows it: waited `waited`, last seen pending, nothing told.
Watch waited(std::chrono::milliseconds waited, std::optional<QueuedJob> lastSeen = job(Pending))
{
    // Fields not named keep their defaults, so nothing has been told yet and no document or
    // printer absence has been seen.
    return Watch{.waited = waited, .patience = kPatience, .lastSeen = std::move(lastSeen)};
}

// Past the patience by default (1500 ms against 1000 ms), so the only thing keeping a delay from
// being told is the delay already told.
Watch told(Reason reason, std::chrono::milliseconds waited = 1500ms, std::optional<QueuedJob> lastSeen = job(Pending))
{
    return Watch{.waited = waited, .patience = kPatience, .toldDelay = reason, .lastSeen = std::move(lastSeen)};
}

// Seen waiting for its document since `since` ago, the hand-over over.
Watch incoming(std::chrono::milliseconds since, std::chrono::milliseconds waited = 100ms)
{
    // The grace is 3000 ms, and reaching it counts as past it: incoming(0ms) keeps watching,
    // incoming(3000ms) fails with DocumentMissing.
    return Watch{.waited = waited,
        .patience = kPatience,
        .lastSeen = job(Held, {"job-incoming"}, "no-hold"),
        .incomingFor = since,
        .incomingGrace = 3000ms};
}

// The first field says the server answered, the third that the job's number now belongs to another
// job; the rows built directly from Heard lean on that order.
Heard queue(QueuedJob queued, std::optional<PrinterState> printer = std::nullopt)
{
    // Heard{true} alone stands for a job gone from the queue, and Heard{false} for a server that
    // did not answer.
    return Heard{true, std::move(queued), false, std::move(printer)};
}

PrinterState printer(int state, QStringList reasons = {}, QString message = {})
{
    // The printer's words go in as the message, so delayed verdicts can carry them back verbatim.
    return printerStateOf(state, reasons, message);
}

Verdict watching()
{
    // The default Verdict means keep watching; for it the test checks only the kind and the
    // printed flag.
    return {};
}

Verdict over(bool printed)
{
    // Printed is false only where the end cannot be known and the diver has already been told so.
    return Verdict{.is = Is::Over, .printed = printed};
}

Verdict failed(Kind kind, bool takeOut = false)
{
    // takeOut is true only in the DocumentMissing rows, where the job must be taken out of the
    // queue.
    return Verdict{.is = Is::Failed, .failure = kind, .takeOut = takeOut};
}

// Told with the printer's words `detail`, and the queue's hold or the printer's fault.
Verdict delayed(Reason reason, QString detail = {}, Hold hold = {}, PrinterFault fault = PrinterFault::Other)
{
    // The hold defaults to an empty Hold and the fault to Other, and the test compares both, so
    // each delayed row states exactly what it expects.
    return Verdict{.is = Is::Delayed, .delay = reason, .said = wordsOf(detail), .hold = hold, .fault = fault};
}

// A backend's stop message, in the rows where a backend rather than an administrator stopped the
// queue; the verdict must hand it back word for word.
const QString kBackendStop
    = QStringLiteral("Printer stopped due to backend errors; please consult the error_log file for details.");

} // namespace

// Each data function fills a table that the slot of the same name without _data runs once per row.
class tst_QueueRules : public QObject
{
    Q_OBJECT

private slots:
    void whatTheQueueSays_data();
    void whatTheQueueSays();
    void thePrinterIsAskedEveryRound_data();
    void thePrinterIsAskedEveryRound();
};

void tst_QueueRules::whatTheQueueSays_data()
{
    QTest::addColumn<Watch>("watch");
    QTest::addColumn<Heard>("heard");
    QTest::addColumn<Verdict>("verdict");
    const Watch early = waited(100ms);
    const Watch late = waited(1500ms);
    const Watch longer = waited(2500ms);

    // How a job ends.
    QTest::addRow("completed") << early << queue(job(Completed)) << over(true);
    QTest::addRow("aborted by the printer")
        << early << queue(job(Aborted, {"job-aborted-by-system"})) << failed(Kind::JobAborted);
    QTest::addRow("cancelled in the queue")
        << early << queue(job(Cancelled, {"job-canceled-by-user"})) << failed(Kind::JobCancelled);
    // A delay told earlier does not stand in the way of a completed job being over and printed.
    QTest::addRow("completed after a told delay") << told(Reason::QueueStopped) << queue(job(Completed)) << over(true);
    // Completed, while CUPS says in the same breath that it could not follow
    // the job to the printer: not known to be on paper, never printed.
    QTest::addRow("completed, the printer lost its record of it")
        << early << queue(job(Completed, {"cups-ipp-missing-job-history"})) << failed(Kind::EndUnconfirmed);
    // The missing-attributes reason outweighs the success reason beside it.
    QTest::addRow("completed, the printer cannot be asked about its jobs")
        << early << queue(job(Completed, {"job-completed-successfully", "cups-ipp-missing-get-job-attributes"}))
        << failed(Kind::EndUnconfirmed);
    // Errors make the end unconfirmed, while warnings (row "completed with warnings") still count
    // as printed.
    QTest::addRow("completed with errors") << early << queue(job(Completed, {"job-completed-with-errors"}))
                                           << failed(Kind::EndUnconfirmed);
    // As CUPS' network backend says it: of the printer, in the round that
    // sees the job completed; and it stays said of the printer.
    QTest::addRow("completed, its printer lost the record of a job")
        << early << queue(job(Completed, {"processing-to-stop-point"}), printer(Idle, {"cups-ipp-conformance-failure-report", "cups-ipp-missing-job-history"}))
        << failed(Kind::EndUnconfirmed);
    // The "-warning" suffix does not soften this reason, unlike media-low-warning in a later row,
    // which counts as no fault.
    QTest::addRow("completed, its printer cannot be asked about jobs, as a warning")
        << early << queue(job(Completed), printer(Idle, {"cups-ipp-missing-get-job-attributes-warning"}))
        << failed(Kind::EndUnconfirmed);
    // A conformance report alone is not enough; only the reasons that say the printer lost or
    // cannot give a job's record count against the job.
    QTest::addRow("completed, its printer has other words: printed")
        << early << queue(job(Completed), printer(Idle, {"cups-ipp-conformance-failure-report", "media-low-warning"}))
        << over(true);
    QTest::addRow("completed with warnings: printed")
        << early << queue(job(Completed, {"job-completed-with-warnings"})) << over(true);
    Watch toldUnknown = early;
    toldUnknown.toldUnknown = true;
    // With unknown told before, a second unknown end is not failed again; it is over, not printed.
    QTest::addRow("completed without its record, told as unknown before: nothing more known")
        << toldUnknown << queue(job(Completed, {"cups-ipp-missing-job-history"})) << over(false);
    // The printer's word that it lost a job's record stays on the printer
    // for ever once said: it counts against this job only where this job's
    // life gives cause.
    const PrinterState lostRecord = printer(Idle, {"cups-ipp-missing-job-history"});
    Watch answeredThroughout = early;
    // The lost-record word was already on the printer when the job was first seen.
    answeredThroughout.lostRecordAtFirst = true;
    // With the word standing from the start and the printer never away, the word is taken as left
    // by an earlier job.
    QTest::addRow("completed, the word left by an earlier job, the printer answered throughout: printed")
        << answeredThroughout << queue(job(Completed), lostRecord) << over(true);
    Watch awayMeanwhile = answeredThroughout;
    awayMeanwhile.printerAwaySeen = true;
    // Away for 5000 ms during the job's life is enough for the standing word to count again.
    awayMeanwhile.awayFor = 5000ms;
    QTest::addRow("completed, the word left before, the printer away during its life")
        << awayMeanwhile << queue(job(Completed), lostRecord) << failed(Kind::EndUnconfirmed);
    // offline-report in the very round that sees the completion counts as away, even though the
    // job's life had none.
    QTest::addRow("completed, the word left before, the printer away as it completes")
        << answeredThroughout
        << queue(job(Completed), printer(Idle, {"cups-ipp-missing-job-history", "offline-report"}))
        << failed(Kind::EndUnconfirmed);
    Watch cameDuringItsLife = early;
    // The word was absent when the job was first seen, so it came during this job's life and
    // counts.
    cameDuringItsLife.lostRecordAtFirst = false;
    QTest::addRow("completed, the word came during its life")
        << cameDuringItsLife << queue(job(Completed), lostRecord) << failed(Kind::EndUnconfirmed);
    // A reason on the job itself counts whatever the printer had said before.
    QTest::addRow("completed, the word left before, said of the job itself")
        << answeredThroughout << queue(job(Completed, {"cups-ipp-missing-job-history"}), lostRecord)
        << failed(Kind::EndUnconfirmed);
    // Absence alone proves nothing; only together with the lost-record word does it make the end
    // unconfirmed.
    QTest::addRow("completed, the printer away during its life, no word of a lost record: printed")
        << awayMeanwhile << queue(job(Completed), printer(Idle)) << over(true);
    // An abort is a failure even after a delay has been told.
    QTest::addRow("aborted after a told delay")
        << told(Reason::PrinterUnreachable) << queue(job(Aborted)) << failed(Kind::JobAborted);

    // Gone from the queue.
    QTest::addRow("gone") << early << Heard{true} << failed(Kind::JobVanished);
    // A reused number is a vanished job, never a finished one.
    QTest::addRow("its number another job's") << early << Heard{true, std::nullopt, true} << failed(Kind::JobVanished);
    Watch away = early;
    away.missedSinceSeen = true;
    // A job missed while the server was away is put down to a restart.
    QTest::addRow("gone after the server was away") << away << Heard{true} << failed(Kind::ServerRestarted);
    // A reused number outweighs the server's absence.
    QTest::addRow("its number another job's after the server was away")
        << away << Heard{true, std::nullopt, true} << failed(Kind::JobVanished);
    // A job last seen held cannot have printed: gone with its printer, it never will.
    const Watch lastHeld = waited(1500ms, job(Held, {"job-hold-until-specified"}, "indefinite"));
    // The printer itself is gone from the server.
    const PrinterState removed{PrinterState::Run::Gone};
    // Held jobs alone get PrinterRemoved; the next rows show that a printer still there, a pending
    // job or a reused number each give JobVanished instead.
    QTest::addRow("held, gone with its printer")
        << lastHeld << Heard{true, std::nullopt, false, removed} << failed(Kind::PrinterRemoved);
    QTest::addRow("held, gone, its printer still there")
        << lastHeld << Heard{true, std::nullopt, false, printer(Idle)} << failed(Kind::JobVanished);
    // A pending job may have reached paper before its printer went, so its loss is not put down to
    // the printer's removal.
    QTest::addRow("pending, gone with its printer: it may have printed")
        << waited(1500ms, job(Pending)) << Heard{true, std::nullopt, false, removed} << failed(Kind::JobVanished);
    QTest::addRow("held, its number another job's, its printer gone")
        << lastHeld << Heard{true, std::nullopt, true, removed} << failed(Kind::JobVanished);
    Watch unknown = early;
    unknown.toldUnknown = true;
    // Told unknown before, a gone job is over and not printed, not a failure.
    QTest::addRow("gone, told as unknown before") << unknown << Heard{true} << over(false);

    // A document that never arrived: the job is the diver's, and cannot print.
    QTest::addRow("waiting for its document, within the grace")
        << incoming(0ms) << queue(job(Held, {"job-incoming"}, "no-hold")) << watching();
    QTest::addRow("waiting for its document, past the grace")
        << incoming(3000ms) << queue(job(Held, {"job-incoming"}, "no-hold")) << failed(Kind::DocumentMissing, true);
    // Pending with job-incoming is judged the same way as held.
    QTest::addRow("waiting for its document, pending, past the grace")
        << incoming(3000ms) << queue(job(Pending, {"job-incoming"})) << failed(Kind::DocumentMissing, true);
    // Past the patience yet within the grace (1000 of 3000 ms), the wait for a document is not
    // told as a hold.
    QTest::addRow("waiting for its document past the patience: never told as held")
        << incoming(1000ms, 5000ms) << queue(job(Held, {"job-incoming"}, "no-hold")) << watching();
    // With no incomingFor set, the first round to see job-incoming only starts the grace, even
    // after 5000 ms.
    QTest::addRow("waiting for its document, the round's first sighting")
        << waited(5000ms) << queue(job(Held, {"job-incoming"}, "no-hold")) << watching();
    // Once the job is processing, the grace no longer applies.
    QTest::addRow("its document came after all")
        << incoming(3000ms) << queue(job(Processing, {"job-printing"})) << watching();

    // Held jobs.
    QTest::addRow("held, within the patience")
        << early << queue(job(Held, {"job-hold-until-specified"}, "indefinite")) << watching();
    // The hold is told by its value, so the diver hears what kind of hold keeps the job.
    QTest::addRow("held by the queue") << late << queue(job(Held, {"job-hold-until-specified"}, "indefinite"))
                                       << delayed(Reason::HeldByPolicy, {}, holdOf("indefinite"));
    QTest::addRow("held until the night") << late << queue(job(Held, {"job-hold-until-specified"}, "night"))
                                          << delayed(Reason::HeldByPolicy, {}, holdOf("night"));
    // With no hold value, the verdict keeps the empty default Hold.
    QTest::addRow("held with no hold of its own")
        << late << queue(job(Held, {"job-held-on-create"}, "no-hold")) << delayed(Reason::HeldByPolicy);
    // Either the hold value or the job's reason alone is enough to tell the password hold.
    QTest::addRow("held for a password, by its hold")
        << late << queue(job(Held, {"cups-held-for-authentication"}, "auth-info-required"))
        << delayed(Reason::HeldForPassword);
    QTest::addRow("held for a password, by its reason")
        << late << queue(job(Held, {"cups-held-for-authentication"}, "no-hold")) << delayed(Reason::HeldForPassword);
    // The same reason told again is not repeated.
    QTest::addRow("held, told already") << told(Reason::HeldByPolicy, 1500ms, job(Held))
                                        << queue(job(Held, {"job-hold-until-specified"}, "indefinite")) << watching();
    // A different reason than the one told is told, even after a server silence.
    QTest::addRow("held, where the server's silence was told")
        << told(Reason::ServerSilent) << queue(job(Held, {"job-hold-until-specified"}, "indefinite"))
        << delayed(Reason::HeldByPolicy, {}, holdOf("indefinite"));

    // Waiting jobs, and what their printer says.
    QTest::addRow("pending, printer not asked") << late << queue(job(Pending)) << watching();
    // Without the printer's state, a pending job is not told as delayed, even past the patience.
    QTest::addRow("pending on an idle printer, within twice the patience")
        << late << queue(job(Pending), printer(Idle)) << watching();
    QTest::addRow("pending on an idle printer, past twice the patience")
        << longer << queue(job(Pending), printer(Idle)) << delayed(Reason::Waiting);
    // An unanswered printer state is treated as idle: at 2500 ms it is told as waiting.
    QTest::addRow("pending, the printer's state not answered")
        << longer << queue(job(Pending), printer(0)) << delayed(Reason::Waiting);
    QTest::addRow("processing, printer offline")
        << late << queue(job(Processing, {"job-printing"}), printer(Busy, {"offline-report"}, "Printer is offline"))
        << delayed(Reason::PrinterUnreachable, "Printer is offline");
    // Reasons as well as words can show that the printer cannot be reached.
    QTest::addRow("processing, connecting to the printer")
        << late << queue(job(Processing, {"job-printing"}), printer(Busy, {"connecting-to-device"}))
        << delayed(Reason::PrinterUnreachable);
    QTest::addRow("processing, printer not responding")
        << late << queue(job(Processing), printer(Busy, {}, "The printer is not responding."))
        << delayed(Reason::PrinterUnreachable, "The printer is not responding.");
    // Within the patience, even an unreachable printer is not told.
    QTest::addRow("processing, printer not responding, within the patience")
        << early << queue(job(Processing), printer(Busy, {}, "The printer is not responding.")) << watching();
    // The printer's words are matched without regard to case, yet handed back unchanged.
    QTest::addRow("processing, printer not responding, in other capitals")
        << late << queue(job(Processing), printer(Busy, {}, "THE PRINTER IS NOT RESPONDING."))
        << delayed(Reason::PrinterUnreachable, "THE PRINTER IS NOT RESPONDING.");
    // Whatever the printer or the job's backend says while the plan waits
    // is told, in its words.
    QTest::addRow("processing, the backend connected")
        << late << queue(job(Processing, {"job-printing"}), printer(Busy, {}, "Connected to printer."))
        << delayed(Reason::PrinterSays, "Connected to printer.");
    // Words with no known meaning are told as the printer's saying.
    QTest::addRow("processing, the job's backend says the printer is in use")
        << late << queue(saying(Processing, "The printer is in use."), printer(Busy))
        << delayed(Reason::PrinterSays, "The printer is in use.");
    // The job's own message is read for unreachability like the printer's.
    QTest::addRow("processing, the job's backend says the printer does not answer")
        << late << queue(saying(Processing, "Unable to get printer status. Printer not responding."), printer(Busy))
        << delayed(Reason::PrinterUnreachable, "Unable to get printer status. Printer not responding.");
    QTest::addRow("processing, the printer's words, within the patience")
        << early << queue(job(Processing), printer(Busy, {}, "Connected to printer.")) << watching();
    // An error reason gives the fault, and the printer's message goes with it.
    QTest::addRow("processing, paper jammed")
        << late << queue(job(Processing, {"job-printing"}), printer(Busy, {"media-jam-error"}, "Jam in tray 2"))
        << delayed(Reason::PrinterNeedsAttention, "Jam in tray 2", {}, PrinterFault::MediaJam);
    // A reason with no severity suffix counts as an error.
    QTest::addRow("processing, out of paper, no severity given")
        << late << queue(job(Processing), printer(Busy, {"media-empty"}))
        << delayed(Reason::PrinterNeedsAttention, {}, {}, PrinterFault::MediaEmpty);
    // Low-paper warnings are no fault and are not told at all.
    QTest::addRow("processing, paper running low: a warning, no fault")
        << late << queue(job(Processing), printer(Busy, {"media-low-warning", "media-empty-warning"})) << watching();
    // A stopped queue is told at once, even at 100 ms, within the patience.
    QTest::addRow("pending on a paused queue, at once")
        << early << queue(job(Pending, {"printer-stopped"}), printer(Halted, {"paused"}, "Stopped by admin"))
        << delayed(Reason::QueueStopped, "Stopped by admin");
    QTest::addRow("pending on a queue the backend stopped")
        << late << queue(job(Pending, {"printer-stopped"}), printer(Halted, {"paused"}, kBackendStop))
        << delayed(Reason::QueueStopped, kBackendStop);
    // A stopped job is told with the halted printer's words; without the printer's state, in the
    // next row, nothing is told.
    QTest::addRow("the job stands stopped, told at once")
        << early << queue(job(Stopped), printer(Halted, {}, "Paper jam")) << delayed(Reason::QueueStopped, "Paper jam");
    QTest::addRow("the job stands stopped, printer not asked") << early << queue(job(Stopped)) << watching();
    // A halted printer stops the job even in the middle of processing.
    QTest::addRow("a queue stopped in the middle of the page, with its reason, at once")
        << early << queue(job(Processing, {"job-printing"}), printer(Halted, {"paused"}, "Service i dag"))
        << delayed(Reason::QueueStopped, "Service i dag");

    // Queued behind another job on a printer that stopped answering: the
    // printer's reason, also in a round where its backend, between two
    // tries, says nothing.
    Watch awayAMomentAgo = longer;
    awayAMomentAgo.printerAwaySeen = true;
    awayAMomentAgo.awayFor = 500ms;
    // At 2500 ms, printer absence 500 ms ago still counts as unreachable.
    QTest::addRow("pending behind another, the printer away a moment ago")
        << awayAMomentAgo << queue(job(Pending), printer(Busy)) << delayed(Reason::PrinterUnreachable);
    Watch awayLongAgo = awayAMomentAgo;
    awayLongAgo.awayFor = 5000ms;
    // An absence 5000 ms past no longer counts, and the job is only waiting.
    QTest::addRow("pending behind another, the printer away long ago")
        << awayLongAgo << queue(job(Pending), printer(Busy)) << delayed(Reason::Waiting);
    // A backend's retry message counts as unreachable even on a printer that is not offline.
    QTest::addRow("pending behind another, the printer's backend retrying")
        << late << queue(job(Pending), printer(Busy, {}, "Network host \"printer\" is busy; will retry in 30 seconds."))
        << delayed(Reason::PrinterUnreachable, "Network host \"printer\" is busy; will retry in 30 seconds.");
    // A stopped queue is told in the queue's words, not in what the job's
    // backend said last.
    QueuedJob sending = saying(Processing, "Sending data to printer.");
    // The halted printer's words win over the job's own message.
    QTest::addRow("a queue stopped while its backend was sending: the queue's words")
        << early << queue(sending, printer(Halted, {"paused"}, "Stopped by admin"))
        << delayed(Reason::QueueStopped, "Stopped by admin");

    // Told again when it gets worse, never when it stays or gets better.
    QTest::addRow("the printer off, then the backend stops the queue")
        << told(Reason::PrinterUnreachable)
        << queue(job(Pending, {"printer-stopped"}), printer(Halted, {"paused"}, kBackendStop))
        << delayed(Reason::QueueStopped, kBackendStop);
    // Waiting gives way to unreachable, and unreachable gives way to a stopped queue (the row
    // before).
    QTest::addRow("waiting told, then the printer off")
        << told(Reason::Waiting, 2500ms) << queue(job(Processing), printer(Busy, {"offline-report"}))
        << delayed(Reason::PrinterUnreachable);
    QTest::addRow("waiting told, then a jam")
        << told(Reason::Waiting, 2500ms) << queue(job(Processing), printer(Busy, {"media-jam-error"}))
        << delayed(Reason::PrinterNeedsAttention, {}, {}, PrinterFault::MediaJam);
    // The printer's mere words give way to a fault that needs attention.
    QTest::addRow("the printer's words told, then a jam")
        << told(Reason::PrinterSays) << queue(job(Processing), printer(Busy, {"media-jam-error"}, "Jam"))
        << delayed(Reason::PrinterNeedsAttention, "Jam", {}, PrinterFault::MediaJam);
    QTest::addRow("the printer off, still off")
        << told(Reason::PrinterUnreachable) << queue(job(Processing), printer(Busy, {"offline-report"})) << watching();
    // After a stopped queue, a printer that is only offline, or idle, is not told again.
    QTest::addRow("the queue stopped, then the printer only off")
        << told(Reason::QueueStopped) << queue(job(Processing), printer(Busy, {"offline-report"})) << watching();
    QTest::addRow("the queue stopped, then idle")
        << told(Reason::QueueStopped) << queue(job(Pending), printer(Idle)) << watching();

    // A server that does not answer.
    QTest::addRow("server silent, within the patience") << early << Heard{false} << watching();
    QTest::addRow("server silent") << late << Heard{false} << delayed(Reason::ServerSilent);
    // A job last seen stopped is told at once as stopped, even if the server is silent.
    QTest::addRow("server silent, last seen stopped, at once")
        << waited(100ms, job(Stopped)) << Heard{false} << delayed(Reason::QueueStopped);
    QTest::addRow("server silent, last seen pending on a stopped queue, at once")
        << waited(100ms, job(Pending, {"printer-stopped"})) << Heard{false} << delayed(Reason::QueueStopped);
    // A held job stays held while the server is silent, and is told as held.
    QTest::addRow("server silent, last seen held: still held")
        << waited(1500ms, job(Held, {"job-hold-until-specified"}, "indefinite")) << Heard{false}
        << delayed(Reason::HeldByPolicy, {}, holdOf("indefinite"));
    QTest::addRow("server silent, last seen held, within the patience")
        << waited(100ms, job(Held, {"job-hold-until-specified"}, "indefinite")) << Heard{false} << watching();
    QTest::addRow("server silent, last seen held for a password")
        << waited(1500ms, job(Held, {}, "auth-info-required")) << Heard{false} << delayed(Reason::HeldForPassword);
    // A wait for a document is not a hold, so silence is told as the server's.
    QTest::addRow("server silent, last seen waiting for its document")
        << incoming(1000ms, 1500ms) << Heard{false} << delayed(Reason::ServerSilent);
    // Silence told once is not told again.
    QTest::addRow("server silent, told already") << told(Reason::ServerSilent) << Heard{false} << watching();
}

void tst_QueueRules::whatTheQueueSays()
{
    QFETCH(Watch, watch);
    QFETCH(Heard, heard);
    QFETCH(Verdict, verdict);
    // judge is a pure function of what the watch knows and what was heard.
    const Verdict judged = judge(watch, heard);
    // Enums are compared as int so QCOMPARE can print the mismatched values.
    QCOMPARE(int(judged.is), int(verdict.is));
    QCOMPARE(judged.printed, verdict.printed);
    // Fields of a failure or a delay are checked only where the expected verdict has them;
    // elsewhere their values are not pinned.
    if (verdict.is == Is::Failed) {
        QCOMPARE(int(judged.failure), int(verdict.failure));
        QCOMPARE(judged.takeOut, verdict.takeOut);
    }
    if (verdict.is == Is::Delayed) {
        QCOMPARE(int(judged.delay), int(verdict.delay));
        // The text is compared first so a mismatch prints both strings; the full equality then
        // checks the rest of the words.
        QCOMPARE(judged.said.text, verdict.said.text);
        QVERIFY(judged.said == verdict.said);
        QVERIFY(judged.hold == verdict.hold);
        QCOMPARE(int(judged.fault), int(verdict.fault));
    }
}

// Every row expects true: the printer is asked in every round, whatever was told.
void tst_QueueRules::thePrinterIsAskedEveryRound_data()
{
    QTest::addColumn<Watch>("watch");
    QTest::addColumn<bool>("asked");
    // From the first round: a queue that stops is told at once.
    QTest::addRow("within the patience") << waited(100ms) << true;
    QTest::addRow("past the patience") << waited(1500ms) << true;
    QTest::addRow("a stopped job, at once") << waited(100ms, job(Stopped)) << true;
    QTest::addRow("a job on a stopped queue, at once") << waited(100ms, job(Pending, {"printer-stopped"})) << true;
    // After a delay that may pass, the printer must still be asked, so that a worse one can be
    // told.
    QTest::addRow("told a delay that may pass, so a worse one may come") << told(Reason::PrinterUnreachable) << true;
    // Still asked: the round that sees the job completed judges it by what
    // CUPS says of the printer.
    QTest::addRow("told that the queue stopped") << told(Reason::QueueStopped) << true;
    // After the worst delays too, the completing round needs the printer's reasons to judge the
    // end.
    QTest::addRow("told of a jam") << told(Reason::PrinterNeedsAttention) << true;
}

void tst_QueueRules::thePrinterIsAskedEveryRound()
{
    QFETCH(Watch, watch);
    QFETCH(bool, asked);
    // wantsPrinter decides whether a round asks the server for the printer's state alongside the
    // job.
    QCOMPARE(wantsPrinter(watch), asked);
}

// No QApplication is made, as judge and wantsPrinter need no event loop.
QTEST_APPLESS_MAIN(tst_QueueRules)
#include "tst_queue_rules.moc"
