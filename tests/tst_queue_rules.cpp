// The rules of the watch, row by row: what the queue says of a followed job
// and of its printer, as real print servers say it, and what becomes of the
// job. A pure function: each row runs in microseconds.
#include "printing/queue_rules.h"

#include <QtTest>

using namespace std::chrono_literals;
using namespace printing;
using Kind = PrintFailure::Kind;
using Reason = PrintDelay::Reason;
using Is = Verdict::Is;

Q_DECLARE_METATYPE(printing::Watch)
Q_DECLARE_METATYPE(printing::Heard)
Q_DECLARE_METATYPE(printing::Verdict)

namespace {

enum State { Pending = 3, Held = 4, Processing = 5, Stopped = 6, Cancelled = 7, Aborted = 8, Completed = 9 };
enum PrinterStates { Idle = 3, Busy = 4, Halted = 5 };

constexpr auto kPatience = 1000ms;

QueuedJob job(int state, QStringList reasons = {}, QString holdUntil = {})
{
    return QueuedJob{7, state, QStringLiteral("ipp://localhost/printers/PLAN"), QStringLiteral("Dykplanering"),
        QStringLiteral("diver"), 1000, std::move(reasons), std::move(holdUntil)};
}

// The job as the watch knows it: waited `waited`, nothing told yet.
Watch waited(std::chrono::milliseconds waited, std::optional<QueuedJob> lastSeen = job(Pending))
{
    return Watch{waited, kPatience, false, std::nullopt, false, std::move(lastSeen)};
}

Heard queue(QueuedJob queued, std::optional<PrinterState> printer = std::nullopt)
{
    return Heard{true, std::move(queued), false, std::move(printer)};
}

PrinterState printer(int state, QStringList reasons = {}, QString message = {})
{
    return PrinterState{state, std::move(reasons), std::move(message)};
}

Verdict watching()
{
    return {};
}

Verdict over(bool printed)
{
    return Verdict{Is::Over, printed};
}

Verdict failed(Kind kind)
{
    return Verdict{Is::Failed, false, kind};
}

Verdict delayed(Reason reason, QString detail = {})
{
    return Verdict{Is::Delayed, false, Kind::JobVanished, reason, std::move(detail)};
}

} // namespace

class tst_QueueRules : public QObject
{
    Q_OBJECT

private slots:
    void whatTheQueueSays_data();
    void whatTheQueueSays();
    void thePrinterIsAskedOnceAReasonMayBeTold_data();
    void thePrinterIsAskedOnceAReasonMayBeTold();
};

void tst_QueueRules::whatTheQueueSays_data()
{
    QTest::addColumn<Watch>("watch");
    QTest::addColumn<Heard>("heard");
    QTest::addColumn<Verdict>("verdict");
    const Watch early = waited(100ms);
    const Watch late = waited(1500ms);
    const Watch long_ = waited(2500ms);

    // How a job ends.
    QTest::addRow("completed") << early << queue(job(Completed)) << over(true);
    QTest::addRow("aborted by the printer")
        << early << queue(job(Aborted, {"job-aborted-by-system"})) << failed(Kind::JobAborted);
    QTest::addRow("cancelled in the queue")
        << early << queue(job(Cancelled, {"job-canceled-by-user"})) << failed(Kind::JobCancelled);
    QTest::addRow("completed after a told delay") << Watch{late.waited, kPatience, false, Reason::QueueStopped, false,
        job(Pending)} << queue(job(Completed)) << over(true);

    // Gone from the queue.
    QTest::addRow("gone") << early << Heard{true} << failed(Kind::JobVanished);
    QTest::addRow("its number another job's") << early << Heard{true, std::nullopt, true} << failed(Kind::JobVanished);
    QTest::addRow("gone after the server was away") << Watch{early.waited, kPatience, false, std::nullopt, true,
        job(Pending)} << Heard{true} << failed(Kind::ServerRestarted);
    QTest::addRow("its number another job's after the server was away")
        << Watch{early.waited, kPatience, false, std::nullopt, true, job(Pending)} << Heard{true, std::nullopt, true}
        << failed(Kind::JobVanished);
    QTest::addRow("gone, told as unknown before")
        << Watch{early.waited, kPatience, true, std::nullopt, false, job(Pending)} << Heard{true} << over(false);

    // Held jobs.
    QTest::addRow("held, within the patience")
        << early << queue(job(Held, {"job-hold-until-specified"}, "indefinite")) << watching();
    QTest::addRow("held by the queue") << late << queue(job(Held, {"job-hold-until-specified"}, "indefinite"))
                                       << delayed(Reason::HeldByPolicy, "indefinite");
    QTest::addRow("held until the night")
        << late << queue(job(Held, {"job-hold-until-specified"}, "night")) << delayed(Reason::HeldByPolicy, "night");
    QTest::addRow("held for a password, by its hold")
        << late << queue(job(Held, {"cups-held-for-authentication"}, "auth-info-required"))
        << delayed(Reason::HeldForPassword);
    QTest::addRow("held for a password, by its reason")
        << late << queue(job(Held, {"cups-held-for-authentication"}, "no-hold")) << delayed(Reason::HeldForPassword);
    QTest::addRow("held, told already") << Watch{late.waited, kPatience, false, Reason::HeldByPolicy, false, job(Held)}
                                        << queue(job(Held, {"job-hold-until-specified"}, "indefinite")) << watching();

    // Waiting jobs, and what their printer says.
    QTest::addRow("pending, printer not asked") << late << queue(job(Pending)) << watching();
    QTest::addRow("pending on an idle printer, within twice the patience")
        << late << queue(job(Pending), printer(Idle)) << watching();
    QTest::addRow("pending on an idle printer, past twice the patience")
        << long_ << queue(job(Pending), printer(Idle)) << delayed(Reason::Waiting);
    QTest::addRow("pending, the printer's state not answered")
        << long_ << queue(job(Pending), printer(0)) << delayed(Reason::Waiting);
    QTest::addRow("processing, printer offline")
        << late << queue(job(Processing, {"job-printing"}), printer(Busy, {"offline-report"}, "Printer is offline"))
        << delayed(Reason::PrinterUnreachable, "Printer is offline");
    QTest::addRow("processing, connecting to the printer")
        << late << queue(job(Processing, {"job-printing"}), printer(Busy, {"connecting-to-device"}))
        << delayed(Reason::PrinterUnreachable);
    QTest::addRow("processing, printer not responding")
        << late << queue(job(Processing), printer(Busy, {}, "The printer is not responding."))
        << delayed(Reason::PrinterUnreachable, "The printer is not responding.");
    QTest::addRow("processing, printer not responding, within the patience")
        << early << queue(job(Processing), printer(Busy, {}, "The printer is not responding.")) << watching();
    QTest::addRow("pending on a paused queue")
        << late << queue(job(Pending, {"printer-stopped"}), printer(Halted, {"paused"}, "Stopped by admin"))
        << delayed(Reason::QueueStopped, "Stopped by admin");
    QTest::addRow("the job stands stopped, told at once")
        << early << queue(job(Stopped), printer(Halted, {}, "Paper jam")) << delayed(Reason::QueueStopped, "Paper jam");
    QTest::addRow("the job stands stopped, printer not asked") << early << queue(job(Stopped)) << watching();

    // A server that does not answer.
    QTest::addRow("server silent, within the patience") << early << Heard{false} << watching();
    QTest::addRow("server silent") << late << Heard{false} << delayed(Reason::ServerSilent);
    QTest::addRow("server silent, last seen stopped")
        << waited(100ms, job(Stopped)) << Heard{false} << delayed(Reason::ServerSilent);
    QTest::addRow("server silent, told already") << Watch{late.waited, kPatience, false, Reason::ServerSilent, false,
        job(Pending)} << Heard{false} << watching();
}

void tst_QueueRules::whatTheQueueSays()
{
    QFETCH(Watch, watch);
    QFETCH(Heard, heard);
    QFETCH(Verdict, verdict);
    const Verdict judged = judge(watch, heard);
    QCOMPARE(int(judged.is), int(verdict.is));
    QCOMPARE(judged.printed, verdict.printed);
    if (verdict.is == Is::Failed)
        QCOMPARE(int(judged.failure), int(verdict.failure));
    if (verdict.is == Is::Delayed) {
        QCOMPARE(int(judged.delay), int(verdict.delay));
        QCOMPARE(judged.detail, verdict.detail);
    }
}

void tst_QueueRules::thePrinterIsAskedOnceAReasonMayBeTold_data()
{
    QTest::addColumn<Watch>("watch");
    QTest::addColumn<bool>("asked");
    QTest::addRow("within the patience") << waited(100ms) << false;
    QTest::addRow("past the patience") << waited(1500ms) << true;
    QTest::addRow("a stopped job, at once") << waited(100ms, job(Stopped)) << true;
    QTest::addRow("told already") << Watch{1500ms, kPatience, false, Reason::Waiting, false, job(Pending)} << false;
}

void tst_QueueRules::thePrinterIsAskedOnceAReasonMayBeTold()
{
    QFETCH(Watch, watch);
    QFETCH(bool, asked);
    QCOMPARE(wantsPrinter(watch), asked);
}

QTEST_APPLESS_MAIN(tst_QueueRules)
#include "tst_queue_rules.moc"
