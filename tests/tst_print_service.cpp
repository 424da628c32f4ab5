// The print service's rules, against a print server that a test scripts:
// what is told, when, and only once; what is followed and what is taken
// out. No CUPS and no real waiting: each row runs in milliseconds.
#include "planner_test_support.h"
#include "print_signals.h"
#include "printing/printed_plans.h"
#include "scripted_print_server.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using Kind = printing::PrintFailure::Kind;
using Reason = printing::PrintDelay::Reason;
using Outcome = printing::Sent::Outcome;

namespace printing {
// A delay as a failed comparison shows it.
char* toString(const PrintDelay& delay)
{
    static const char* const reasons[] = {"Waiting", "HeldByPolicy", "HeldForPassword", "PrinterUnreachable",
        "QueueStopped", "PrinterNeedsAttention", "ServerSilent", "PrinterSays"};
    return QTest::toString(QStringLiteral("%1 on %2, words \"%3\", hold %4 %5, fault %6")
                               .arg(QLatin1String(reasons[int(delay.reason)]), delay.printer, delay.said.text)
                               .arg(int(delay.hold.until))
                               .arg(delay.hold.at)
                               .arg(int(delay.fault)));
}
} // namespace printing

namespace {

enum State { Pending = 3, Held = 4, Processing = 5, Stopped = 6, Cancelled = 7, Aborted = 8, Completed = 9 };

// A plan to print; plans with different `mark`s are different plans.
PlanImage somePlan(int mark = 0)
{
    PlanImage image;
    image.size = QSize(120, 90);
    QPainter painter(&image.picture);
    painter.drawRect(10, 10, 100, 70);
    painter.drawText(20, 40, QString::number(mark));
    painter.end();
    return image;
}

// The service on a scripted server. Its limits are long enough never to run
// out by themselves in a row that does not want them to: a row that wants a
// late answer holds the server's gate.
struct Service {
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    printing::PrintedPlans plans{QStringLiteral("Dykplanering"), server};
    QSignalSpy failed{&plans, &printing::PrintedPlans::failed};
    QSignalSpy delayed{&plans, &printing::PrintedPlans::delayed};

    explicit Service(std::chrono::milliseconds patience = 10s, std::chrono::milliseconds limit = 5s)
    {
        plans.setPatience(patience);
        plans.setHandOverLimit(limit);
        plans.setPollInterval(2ms);
    }
    ~Service()
    {
        server->findGate.release();
        server->creationGate.release();
        server->sendGate.release();
    }

    QList<Kind> failures() const { return printsupport::failureKinds(failed); }
    QList<Reason> delays() const { return printsupport::delayReasons(delayed); }
    quint64 failedPlan(int i) const { return failed.at(i).at(0).toULongLong(); }
    // Waits until the service follows nothing any more.
    [[nodiscard]] bool settled() const
    {
        return QTest::qWaitFor([this] { return plans.followed() == 0; }, 60000);
    }
};

} // namespace

class tst_PrintService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<printing::PrintFailure>();
        qRegisterMetaType<printing::PrintDelay>();
    }
    void jobsEndAsTheQueueSays_data();
    void jobsEndAsTheQueueSays();
    void handOverFailuresAreCertain_data();
    void handOverFailuresAreCertain();
    void aLateOrBrokenAnswerIsToldAsUnknown_data();
    void aLateOrBrokenAnswerIsToldAsUnknown();
    void aJobWithoutItsNumberIsLookedFor();
    void aJobNotSentWholeIsTakenOut();
    void aCertainFailureAfterALateAnswerReplacesIt_data();
    void aCertainFailureAfterALateAnswerReplacesIt();
    void aDocumentThatNeverArrivedIsTakenOutAndToldNotPrinted_data();
    void aDocumentThatNeverArrivedIsTakenOutAndToldNotPrinted();
    void theEmptyJobOfAnUnansweredCreationIsTakenOutQuietly();
    void theJobIsTheDiversByItsDestination_data();
    void theJobIsTheDiversByItsDestination();
    void aNewJobUnderAnOldNumberTellsTheFirstPlanLost();
    void aJobGoneAfterTheServerWasAwayMayHavePrinted();
    void delaysAreToldOnceWithTheirReason_data();
    void delaysAreToldOnceWithTheirReason();
    void aQueueWithoutReasonGetsTwiceThePatience();
    void aJobCupsStoppedIsToldAtOnce();
    void aDelayIsToldAgainWhenWorseAndItsEndToo_data();
    void aDelayIsToldAgainWhenWorseAndItsEndToo();
    void manyJobsAreAskedAboutInOneQuestion();
    void everyPressIsAPrintOfItsOwn();
    void cancelTakesOutOnlyThisPlanAndStopsWhenOver_data();
    void cancelTakesOutOnlyThisPlanAndStopsWhenOver();
    void aJobThatCannotBeTakenOutIsAskedOnce();
    void theWatchStopsWhenTheServiceGoes();
    void anAnswerAfterTheServiceHasGoneReachesNoOne();
    void aJobCompletedWithoutItsRecordIsNotToldPrinted();
    void aLostRecordCountsOnlyForTheJobItIsAbout_data();
    void aLostRecordCountsOnlyForTheJobItIsAbout();
    void printedAfterADelayOnAPrinterWithoutRecords();
    void aCreationUnansweredPromisesNothingAndLeavesNoJob();
    void aDocumentThatCameAfterAllIsFollowed();
    void aJobNotTakenOutIsTold_data();
    void aJobNotTakenOutIsTold();
    void aSearchEndsAtItsTime();
    void aHandOverIsSaid();
    void theEndWaitsForHandOversAndTakingsOut_data();
    void theEndWaitsForHandOversAndTakingsOut();
    void aStalledDocumentIsTakenOutAtTheEnd_data();
    void aStalledDocumentIsTakenOutAtTheEnd();
    void theEndComesAsSoonAsNothingIsLeft_data();
    void theEndComesAsSoonAsNothingIsLeft();
    void aHungServerHoldsOnlyItsOwnWorkers();
    void aHandOverGivenUpWhileWaitingItsTurnIsNotAsked();
    void noThreadIsStartedPerQuestion();
};

void tst_PrintService::jobsEndAsTheQueueSays_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<Kind>>("told");
    QTest::addRow("completed: nothing to tell") << int(Completed) << QList<Kind>{};
    QTest::addRow("aborted by the printer") << int(Aborted) << QList<Kind>{Kind::JobAborted};
    QTest::addRow("cancelled in the queue") << int(Cancelled) << QList<Kind>{Kind::JobCancelled};
}

void tst_PrintService::jobsEndAsTheQueueSays()
{
    QFETCH(int, state);
    QFETCH(QList<Kind>, told);
    Service service;
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    service.server->setJob(1, state);
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), told);
    QVERIFY(service.delayed.isEmpty());
    // Nothing was told before: nothing is replaced.
    for (const QList<QVariant>& failure : service.failed)
        QVERIFY(!failure.at(2).value<printing::PrintFailure>().replacesEarlier);
    // Asked about until it ended, never taken out.
    QVERIFY(service.server->cancelled().isEmpty());
}

void tst_PrintService::handOverFailuresAreCertain_data()
{
    QTest::addColumn<std::optional<printing::PrintFailure>>("printerFailure");
    QTest::addColumn<Outcome>("sendOutcome");
    QTest::addColumn<Kind>("told");
    QTest::addRow("no default printer") << std::optional(printing::PrintFailure{Kind::NoDefaultPrinter})
                                        << Outcome::Sent << Kind::NoDefaultPrinter;
    QTest::addRow("printer stopped") << std::optional(printing::PrintFailure{Kind::PrinterStopped, "PLAN"})
                                     << Outcome::Sent << Kind::PrinterStopped;
    QTest::addRow("server says no to the job")
        << std::optional<printing::PrintFailure>() << Outcome::Failed << Kind::Refused;
}

void tst_PrintService::handOverFailuresAreCertain()
{
    QFETCH(std::optional<printing::PrintFailure>, printerFailure);
    QFETCH(Outcome, sendOutcome);
    QFETCH(Kind, told);
    Service service;
    service.server->script([&](auto& script) {
        script.printerFailure = printerFailure;
        script.sendOutcome = sendOutcome;
    });
    service.plans.print(somePlan());
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{told});
    QVERIFY(service.failed.at(0).at(2).value<printing::PrintFailure>().certain());
    QVERIFY(service.server->jobs().isEmpty());
}

void tst_PrintService::aLateOrBrokenAnswerIsToldAsUnknown_data()
{
    // How the hand-over's answer goes wrong, and how the job ends once it
    // turns up in the queue.
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<Kind>>("told");
    QTest::addRow("late, then prints") << true << false << int(Completed) << QList<Kind>{Kind::AnswerLate};
    // The answer that came late came broken too: still one box.
    QTest::addRow("late and broken, then prints") << true << true << int(Completed) << QList<Kind>{Kind::AnswerLate};
    QTest::addRow("late, then aborted") << true << false << int(Aborted)
                                        << QList<Kind>{Kind::AnswerLate, Kind::JobAborted};
    QTest::addRow("broken, then prints") << false << true << int(Completed) << QList<Kind>{Kind::AnswerUnreadable};
    QTest::addRow("broken, then cancelled in the queue")
        << false << true << int(Cancelled) << QList<Kind>{Kind::AnswerUnreadable, Kind::JobCancelled};
    // Nothing more is known than the diver was told: no second box.
    QTest::addRow("broken, then gone from the queue") << false << true << 0 << QList<Kind>{Kind::AnswerUnreadable};
}

void tst_PrintService::aLateOrBrokenAnswerIsToldAsUnknown()
{
    QFETCH(bool, late);
    QFETCH(bool, broken);
    QFETCH(int, end);
    QFETCH(QList<Kind>, told);
    Service service;
    QSignalSpy printedAfterAll(&service.plans, &printing::PrintedPlans::printedAfterAll);
    if (late)
        service.server->sendGate.hold();
    if (broken) {
        service.server->script([&](auto& script) {
            script.sendOutcome = Outcome::Unknown;
            script.sendFailure = printing::PrintFailure{Kind::AnswerUnreadable, "PLAN", "Unable to read response."};
        });
    }
    service.plans.print(somePlan());
    if (late) {
        // The document is on its way, and its answer outlasts the limit.
        TRY_COMPARE(service.server->documentsOnTheirWay.load(), 1);
        service.plans.setHandOverLimit(1ms);
    }
    // Told at once that it is not known, and never as "not printed".
    TRY_COMPARE(service.failed.size(), 1);
    QVERIFY(!service.failed.at(0).at(2).value<printing::PrintFailure>().certain());
    service.server->sendGate.release();
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    QCOMPARE(service.plans.followed(), 1);
    if (end == 0)
        service.server->forgetJob(1);
    else
        service.server->setJob(1, end);
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), told);
    // What became certain is told: a plan that printed after all, too.
    QCOMPARE(printedAfterAll.size(), end == Completed ? 1 : 0);
    // A job that turned up late is followed, never taken out unasked.
    QVERIFY(service.server->cancelled().isEmpty());
}

void tst_PrintService::aJobWithoutItsNumberIsLookedFor()
{
    Service service;
    service.server->script([&](auto& script) {
        script.sendOutcome = Outcome::Unknown;
        script.tellsJobId = false;
    });
    service.plans.print(somePlan());
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::AnswerUnreadable});
    // Found in the queue by printer, title, user and time, then followed.
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    QVERIFY(service.server->roundsPass(3)); // a few rounds of looking
    QCOMPARE(service.plans.followed(), 1);
    service.server->setJob(1, Aborted);
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), (QList<Kind>{Kind::AnswerUnreadable, Kind::JobAborted}));
}

void tst_PrintService::aJobNotSentWholeIsTakenOut()
{
    Service service;
    service.server->script([&](auto& script) {
        script.sendOutcome = Outcome::Failed;
        script.sendsWhole = false;
        script.sendFailure = printing::PrintFailure{Kind::NotSentWhole, "PLAN"};
        script.cancelOutcome = printing::CancelOutcome::NoAnswer;
    });
    service.plans.print(somePlan());
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::NotSentWhole});
    // Tried again while the server does not answer, and no more once it says it is done.
    TRY_VERIFY(service.server->cancelled().size() >= 3);
    // Another plan, held in the queue, keeps the watch asking from now on.
    service.server->script([](auto& script) {
        script = ScriptedServer::Script();
        script.newJobState = Held;
    });
    service.plans.print(somePlan(2));
    TRY_COMPARE(service.plans.followed(), 1);
    const qsizetype tries = service.server->cancelled().size();
    QVERIFY(service.server->roundsPass(3));
    QCOMPARE(service.server->cancelled().size(), tries);
    QVERIFY(!service.server->cancelled().contains(2));
}

void tst_PrintService::aCertainFailureAfterALateAnswerReplacesIt_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QList<int>>("takenOut");
    QTest::addRow("the server said no to the job") << true << QList<int>{};
    QTest::addRow("the document did not reach the server whole") << false << QList<int>{1};
}

void tst_PrintService::aCertainFailureAfterALateAnswerReplacesIt()
{
    QFETCH(bool, whole);
    QFETCH(QList<int>, takenOut);
    Service service;
    service.server->sendGate.hold();
    service.server->script([&](auto& script) {
        script.sendOutcome = Outcome::Failed;
        script.sendsWhole = whole;
    });
    if (!whole)
        service.server->script([&](auto& script) {
            script.sendFailure = printing::PrintFailure{Kind::NotSentWhole, "PLAN"};
        });
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->documentsOnTheirWay.load(), 1);
    service.plans.setHandOverLimit(1ms);
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::AnswerLate});
    service.server->sendGate.release();
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), (QList<Kind>{Kind::AnswerLate, whole ? Kind::Refused : Kind::NotSentWhole}));
    // One outcome per press: the certain one says it replaces the unknown.
    QVERIFY(!service.failed.at(0).at(2).value<printing::PrintFailure>().replacesEarlier);
    QVERIFY(service.failed.at(1).at(2).value<printing::PrintFailure>().replacesEarlier);
    QCOMPARE(service.server->cancelled(), takenOut);
}

void tst_PrintService::theEmptyJobOfAnUnansweredCreationIsTakenOutQuietly()
{
    Service service;
    service.plans.setIncomingGrace(10min);
    // In the queue beside it: the diver's job that prints, another
    // program's that waits for its document, and the diver's from before.
    service.server->numberFrom(10);
    service.server->changeJob(1, [](printing::QueuedJob& job) {
        job = printing::queuedJobOf(1, Held, "ipp://localhost/printers/PLAN", "Brev", "diver", 900, {"job-incoming"});
    });
    service.server->changeJob(2, [](printing::QueuedJob& job) {
        job = printing::queuedJobOf(2, Processing, "ipp://localhost/printers/PLAN", "Dykplanering", "diver", 900, {"job-printing"});
    });
    service.server->script([](auto& script) { script.answersCreation = false; });
    service.plans.print(somePlan());
    // Told once, as certain: nothing was sent.
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::ServerSilent});
    QVERIFY(service.failed.at(0).at(2).value<printing::PrintFailure>().certain());
    QCOMPARE(service.plans.followed(), 0);

    // Nothing is taken out while another print is being sent: its job, its
    // number not known yet, could be the one waiting.
    service.server->sendGate.hold();
    service.server->script([](auto& script) { script.answersCreation = true; });
    service.plans.print(somePlan(1));
    TRY_COMPARE(service.server->sends.load(), 2);
    service.plans.setIncomingGrace(30ms);
    // Rounds stop early only where a fault took the job out.
    (void)service.server->roundsPass(20, 3000);
    QCOMPARE(service.server->cancelled(), QList<int>{});

    // Then the empty job, and no other, is taken out without a word.
    service.server->sendGate.release();
    TRY_COMPARE(service.server->cancelled(), QList<int>{10});
    service.server->setJob(11, Completed);
    QVERIFY(service.settled());
    QCOMPARE(service.server->cancelled(), QList<int>{10});
    QCOMPARE(service.failures(), QList<Kind>{Kind::ServerSilent});
    QVERIFY(service.delayed.isEmpty());
}

void tst_PrintService::aDocumentThatNeverArrivedIsTakenOutAndToldNotPrinted_data()
{
    QTest::addColumn<bool>("cancelPressed"); // "cancel and save" while it is being taken out
    QTest::addRow("taken out") << false;
    QTest::addRow("cancel pressed while it is taken out") << true;
}

void tst_PrintService::aDocumentThatNeverArrivedIsTakenOutAndToldNotPrinted()
{
    QFETCH(bool, cancelPressed);
    // The answer to the document never came, and the queue says the job
    // still waits for it: held, with no hold of its own.
    Service service(1ms);
    service.plans.setIncomingGrace(30ms);
    service.server->script([&](auto& script) {
        script.sendOutcome = Outcome::Unknown;
        script.sendFailure = printing::PrintFailure{Kind::AnswerLate, "PLAN"};
        script.newJobState = Held;
        script.newJobReasons = {"job-incoming"};
        script.newJobHoldUntil = "no-hold";
        if (cancelPressed)
            script.cancelOutcome = printing::CancelOutcome::NoAnswer;
    });
    service.plans.print(somePlan());
    if (cancelPressed) {
        // The diver asks for it to go while the service takes it out: the
        // word that the plan never arrived still comes.
        TRY_VERIFY(service.server->cancels > 0);
        service.plans.cancel(1);
        service.server->script([](auto& script) { script.cancelOutcome = printing::CancelOutcome::Cancelled; });
    }
    TRY_COMPARE(service.failures(), (QList<Kind>{Kind::AnswerLate, Kind::DocumentMissing}));
    const printing::PrintFailure told = service.failed.at(1).at(2).value<printing::PrintFailure>();
    QVERIFY(told.certain());
    QVERIFY(told.replacesEarlier);
    // Taken out of the queue, and never told as held.
    QVERIFY(service.settled());
    const QList<int> cancelled = service.server->cancelled(); // asked again where it went unanswered
    QCOMPARE(QSet<int>(cancelled.begin(), cancelled.end()), QSet<int>{1});
    QCOMPARE(service.delays(), QList<Reason>{});
}

void tst_PrintService::theJobIsTheDiversByItsDestination_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("folder");
    QTest::addRow("name with a Swedish letter") << "Dykklubb-Å"
                                                << "localhost"
                                                << "printers";
    QTest::addRow("a class as destination") << "KLUBB"
                                            << "localhost"
                                            << "classes";
    QTest::addRow("reported under another host name") << "Skrivare-Båt"
                                                      << "dykserver.local:631"
                                                      << "printers";
}

void tst_PrintService::theJobIsTheDiversByItsDestination()
{
    QFETCH(QString, printer);
    QFETCH(QString, host);
    QFETCH(QString, folder);
    Service service;
    service.server->script([&](auto& script) {
        script.printerName = printer;
        script.jobUriHost = host;
        script.jobUriFolder = folder;
    });
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    QVERIFY(service.server->roundsPass(3));
    QCOMPARE(service.failures(), QList<Kind>{});
    service.server->setJob(1, Completed);
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{});
}

void tst_PrintService::aNewJobUnderAnOldNumberTellsTheFirstPlanLost()
{
    Service service;
    service.plans.print(somePlan(1));
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    service.server->setJob(1, Held);
    // A fresh server numbers from 1 again, and the diver prints at once,
    // before the watch asks the new server.
    service.server->queueAnswers = false;
    service.server->forgetJob(1);
    service.server->numberFrom(1);
    service.plans.print(somePlan(2));
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::JobVanished});
    QCOMPARE(service.failedPlan(0), quint64(1));
    QCOMPARE(service.plans.followed(), 1);
    service.server->queueAnswers = true;
    service.server->setJob(1, Completed);
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{Kind::JobVanished});
}

void tst_PrintService::aJobGoneAfterTheServerWasAwayMayHavePrinted()
{
    Service service;
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    QVERIFY(service.server->roundsPass(1)); // the watch has seen the job
    service.server->queueAnswers = false;
    const int asked = service.server->queueQuestions;
    TRY_VERIFY(service.server->queueQuestions > asked + 1);
    service.server->forgetJob(1);
    service.server->queueAnswers = true;
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{Kind::ServerRestarted});
    QVERIFY(!service.failed.at(0).at(2).value<printing::PrintFailure>().certain());

    // Gone, or another job under the number, while the server answered all along.
    Service steady;
    steady.plans.print(somePlan(1));
    steady.plans.print(somePlan(2));
    TRY_COMPARE(steady.server->jobs(), (QList<int>{1, 2}));
    TRY_COMPARE(steady.plans.handingOver(), 0);
    // A whole round after both hand-overs: the watch has seen both jobs as they were.
    const int steadyAsked = steady.server->queueQuestions;
    TRY_VERIFY(steady.server->queueQuestions > steadyAsked + 1);
    steady.server->forgetJob(1);
    steady.server->changeJob(2, [](printing::QueuedJob& job) { job.createdAt += 60; });
    QVERIFY(steady.settled());
    QCOMPARE(steady.failures(), (QList<Kind>{Kind::JobVanished, Kind::JobVanished}));
}

void tst_PrintService::delaysAreToldOnceWithTheirReason_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QString>("holdUntil");
    QTest::addColumn<int>("printerState");
    QTest::addColumn<QString>("printerMessage");
    QTest::addColumn<bool>("serverAnswers");
    QTest::addColumn<QString>("printer"); // as the job was handed over
    QTest::addColumn<QString>("reportedAs"); // the name the queue gives the printer's state; empty: the same
    QTest::addColumn<printing::PrintDelay>("told");
    QTest::addRow("held by the queue") << int(Held) << QStringList{"job-hold-until-specified"} << "indefinite" << 3
                                       << "" << true << "PLAN"
                                       << "" << printing::PrintDelay{Reason::HeldByPolicy, "PLAN", {}, printing::holdOf("indefinite")};
    QTest::addRow("held for a password") << int(Held) << QStringList{"cups-held-for-authentication"}
                                         << "auth-info-required" << 3 << "" << true << "PLAN"
                                         << "" << printing::PrintDelay{Reason::HeldForPassword, "PLAN"};
    QTest::addRow("the job stands stopped") << int(Stopped) << QStringList{} << "" << 5 << "Paper jam" << true << "PLAN"
                                            << "" << printing::PrintDelay{Reason::QueueStopped, "PLAN", printing::wordsOf("Paper jam")};
    QTest::addRow("the queue is stopped")
        << int(Pending) << QStringList{} << "" << 5 << "Stopped by admin" << true << "PLAN"
        << "" << printing::PrintDelay{Reason::QueueStopped, "PLAN", printing::wordsOf("Stopped by admin")};
    // CUPS compares destination names without regard to case.
    QTest::addRow("the queue is stopped, its state under the name in small letters")
        << int(Pending) << QStringList{} << "" << 5 << "Stopped by admin" << true << "PLAN"
        << "plan" << printing::PrintDelay{Reason::QueueStopped, "PLAN", printing::wordsOf("Stopped by admin")};
    QTest::addRow("the queue is stopped, its state under the name in capitals")
        << int(Pending) << QStringList{} << "" << 5 << "Stopped by admin" << true << "Klubb"
        << "KLUBB" << printing::PrintDelay{Reason::QueueStopped, "Klubb", printing::wordsOf("Stopped by admin")};
    QTest::addRow("the printer cannot be reached")
        << int(Processing) << QStringList{} << "" << 4 << "Printer not responding" << true << "PLAN"
        << "" << printing::PrintDelay{Reason::PrinterUnreachable, "PLAN", printing::wordsOf("Printer not responding")};
    QTest::addRow("the server does not answer") << int(Pending) << QStringList{} << "" << 3 << "" << false << "PLAN"
                                                << "" << printing::PrintDelay{Reason::ServerSilent, "PLAN"};
}

void tst_PrintService::delaysAreToldOnceWithTheirReason()
{
    QFETCH(int, state);
    QFETCH(QStringList, reasons);
    QFETCH(QString, holdUntil);
    QFETCH(int, printerState);
    QFETCH(QString, printerMessage);
    QFETCH(bool, serverAnswers);
    QFETCH(QString, printer);
    QFETCH(QString, reportedAs);
    QFETCH(printing::PrintDelay, told);
    Service service(60ms);
    service.server->script([&](auto& script) {
        script.printerName = printer;
        script.printerStateUnder = reportedAs;
        script.printerState = printing::printerStateOf(printerState, {}, printerMessage);
        script.newJobState = state;
        script.newJobReasons = reasons;
        script.newJobHoldUntil = holdUntil;
    });
    service.server->queueAnswers = serverAnswers;
    service.plans.print(somePlan());
    TRY_COMPARE(service.delayed.size(), 1);
    QCOMPARE(service.delayed.at(0).at(2).value<printing::PrintDelay>(), told);
    // Once, however long it waits on: rounds for more than the patience.
    QVERIFY(service.server->roundsPass(50));
    QCOMPARE(service.delayed.size(), 1);
    QCOMPARE(service.failures(), QList<Kind>{});
    QCOMPARE(service.plans.followed(), 1);
}

void tst_PrintService::aQueueWithoutReasonGetsTwiceThePatience()
{
    Service service(100ms);
    QElapsedTimer waited;
    waited.start();
    service.plans.print(somePlan());
    WAIT_COMPARE(service.delayed.size(), 1, support::kFailureLimit.count());
    QVERIFY2(waited.elapsed() >= 200, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(service.delays(), QList<Reason>{Reason::Waiting});
}

void tst_PrintService::aJobCupsStoppedIsToldAtOnce()
{
    // It waits for someone to start the printer again: no patience to wait out.
    Service service(10s);
    service.server->script([&](auto& script) {
        script.printerState = printing::printerStateOf(5, {}, QStringLiteral("Paper jam"));
    });
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    service.server->setJob(1, Stopped);
    TRY_COMPARE(service.delayed.size(), 1);
    QCOMPARE(service.delayed.at(0).at(2).value<printing::PrintDelay>(),
        (printing::PrintDelay{Reason::QueueStopped, "PLAN", printing::wordsOf("Paper jam")}));
    QVERIFY(service.failed.isEmpty());
}

void tst_PrintService::aDelayIsToldAgainWhenWorseAndItsEndToo_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QList<Kind>>("failures");
    QTest::addRow("printed after all") << int(Completed) << 1 << QList<Kind>{};
    QTest::addRow("aborted") << int(Aborted) << 0 << QList<Kind>{Kind::JobAborted};
}

void tst_PrintService::aDelayIsToldAgainWhenWorseAndItsEndToo()
{
    QFETCH(int, end);
    QFETCH(int, printed);
    QFETCH(QList<Kind>, failures);
    // A network printer switched off while it prints.
    Service service(30ms);
    QSignalSpy printedAfterAll(&service.plans, &printing::PrintedPlans::printedAfterAll);
    QSignalSpy delayChanged(&service.plans, &printing::PrintedPlans::delayChanged);
    service.server->setPrinter(4, {"offline-report"}, "The printer is not responding.");
    service.server->script([&](auto& script) { script.newJobState = Processing; });
    service.plans.print(somePlan());
    TRY_COMPARE(service.delays(), QList<Reason>{Reason::PrinterUnreachable});
    // CUPS gives up on it, stops the queue and puts the job back.
    service.server->setPrinter(5, {"paused"}, "Printer stopped due to backend errors.");
    service.server->setJob(1, Pending, {"printer-stopped"});
    TRY_COMPARE(service.delays(), (QList<Reason>{Reason::PrinterUnreachable, Reason::QueueStopped}));
    QCOMPARE(delayChanged.size(), 0);
    // Told again only when worse; a box still open about it hears the
    // lighter reason (a round between the printer's change and the job's
    // may first hear the stopped queue in the printer's new words).
    service.server->setPrinter(4, {"offline-report"}, "The printer is not responding.");
    service.server->setJob(1, Processing);
    QVERIFY(service.server->roundsPass(20));
    QCOMPARE(service.delays().size(), 2);
    QVERIFY(!delayChanged.isEmpty());
    QCOMPARE(delayChanged.last().at(0).toULongLong(), 1u);
    const auto lighter = delayChanged.last().at(1).value<printing::PrintDelay>();
    QCOMPARE(lighter.reason, Reason::PrinterUnreachable);
    QCOMPARE(lighter.printer, QStringLiteral("PLAN"));
    QCOMPARE(lighter.said.text, QStringLiteral("The printer is not responding."));
    service.server->setJob(1, end);
    QVERIFY(service.settled());
    QCOMPARE(printedAfterAll.size(), printed);
    QCOMPARE(service.failures(), failures);
}

void tst_PrintService::manyJobsAreAskedAboutInOneQuestion()
{
    // Held from the start, so that the patience may run out before or
    // after the server falls silent: the reason is the same either way.
    Service service(60ms);
    service.server->script([](auto& script) {
        script.newJobState = Held;
        script.newJobHoldUntil = QStringLiteral("indefinite");
    });
    for (int i = 0; i < 6; ++i)
        service.plans.print(somePlan(i));
    TRY_COMPARE(service.plans.handingOver(), 0);
    QVERIFY(service.server->roundsPass(1));
    service.server->queueAnswers = false;
    // All six told, once each, and asked about in one question.
    TRY_COMPARE(service.delayed.size(), 6);
    QCOMPARE(service.delays(), QList<Reason>(6, Reason::HeldByPolicy));
    QCOMPARE(service.server->jobsAskedAtOnce.load(), 6);
}

void tst_PrintService::everyPressIsAPrintOfItsOwn()
{
    // The server holds every hand-over: presses meanwhile are prints all the
    // same. The server is asked at most the hand-over workers' number of
    // them at once; the others wait their turn, each a print of its own. The
    // hand-over's limit is no matter here: far off, and the waits are limits
    // for a failure, as on a loaded machine under a sanitizer.
    const PacedWatch pace(1ms);
    Service service(10s, 120s);
    service.server->sendGate.hold();
    for (int press = 0; press < 25; ++press)
        service.plans.print(somePlan());
    constexpr int workers = printing::PrintedPlans::kHandOverWorkers;
    TRY_VERIFY(service.server->sends >= workers);
    // A while on, no more are asked while those hang.
    QVERIFY(pace.roundsPass(20));
    QCOMPARE(service.server->sends.load(), workers);
    QCOMPARE(service.plans.handingOver(), 25);
    service.server->sendGate.release();
    WAIT_COMPARE(service.server->jobs().size(), 25, support::kFailureLimit.count());
    WAIT_COMPARE(service.server->jobsAskedAtOnce.load(), 25, support::kFailureLimit.count());
    QCOMPARE(service.plans.followed(), 25);
    QVERIFY(service.failed.isEmpty());
}

void tst_PrintService::cancelTakesOutOnlyThisPlanAndStopsWhenOver_data()
{
    QTest::addColumn<printing::CancelOutcome>("outcome");
    QTest::addRow("taken out") << printing::CancelOutcome::Cancelled;
    QTest::addRow("ended meanwhile") << printing::CancelOutcome::Over;
}

void tst_PrintService::cancelTakesOutOnlyThisPlanAndStopsWhenOver()
{
    QFETCH(printing::CancelOutcome, outcome);
    Service service(30ms);
    // Held from the start; handed over one after the other: the second
    // plan's job is number 2.
    service.server->script([&](auto& script) { script.newJobState = Held; });
    service.plans.print(somePlan(1));
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    service.plans.print(somePlan(2));
    TRY_COMPARE(service.server->jobs(), (QList<int>{1, 2}));
    TRY_COMPARE(service.delayed.size(), 2);
    service.server->script([&](auto& script) { script.cancelOutcome = outcome; });
    service.plans.cancel(2);
    TRY_COMPARE(service.plans.followed(), 1);
    QVERIFY(service.server->roundsPass(3));
    QCOMPARE(service.server->cancelled(), QList<int>{2});
    QCOMPARE(service.failures(), QList<Kind>{});
}

void tst_PrintService::aJobThatCannotBeTakenOutIsAskedOnce()
{
    // The service takes out a job whose document did not reach the server
    // whole; the server answers that it cannot be taken out. Another plan,
    // held in the queue, keeps the watch asking meanwhile.
    Service service;
    service.server->script([](auto& script) {
        script.newJobState = Held;
        script.cancelOutcome = printing::CancelOutcome::Over;
    });
    service.plans.print(somePlan(1));
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    service.server->script([](auto& script) {
        script.sendOutcome = Outcome::Failed;
        script.sendsWhole = false;
        script.sendFailure = printing::PrintFailure{Kind::NotSentWhole, "PLAN"};
    });
    service.plans.print(somePlan(2));
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::NotSentWhole});
    QVERIFY(waitBusy([&] { return service.server->cancels > 0; }, 5000));
    QVERIFY(service.server->roundsPass(5));
    // Asked once: there is nothing to take out, and nothing to ask again.
    QCOMPARE(service.server->cancelled(), QList<int>{2});
    QCOMPARE(service.plans.followed(), 1);
}

void tst_PrintService::theWatchStopsWhenTheServiceGoes()
{
    auto server = std::make_shared<ScriptedServer>();
    // Another watch at the same pace: what it asks meanwhile measures how
    // long the gone one had to ask on.
    const PacedWatch pace(1ms);
    {
        printing::PrintedPlans plans(QStringLiteral("Dykplanering"), server);
        plans.setPollInterval(1ms);
        plans.print(somePlan());
        TRY_VERIFY(server->queueQuestions > 2);
    }
    const int asked = server->queueQuestions;
    QVERIFY(pace.roundsPass(20));
    QVERIFY2(server->queueQuestions <= asked + 1, "the watch asked on after the service had gone");
}

void tst_PrintService::aJobCompletedWithoutItsRecordIsNotToldPrinted()
{
    // A network printer switched off in the middle of the page and on again
    // with its jobs forgotten: CUPS completes the job, and says it lost it.
    Service service(30ms);
    QSignalSpy printedAfterAll(&service.plans, &printing::PrintedPlans::printedAfterAll);
    service.server->setPrinter(4, {"offline-report"}, "The printer is not responding.");
    service.server->script([&](auto& script) { script.newJobState = Processing; });
    service.plans.print(somePlan());
    TRY_COMPARE(service.delays(), QList<Reason>{Reason::PrinterUnreachable});
    service.server->setJob(1, Completed, {"job-completed-successfully", "cups-ipp-missing-job-history"});
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{Kind::EndUnconfirmed});
    QVERIFY(!service.failed.at(0).at(2).value<printing::PrintFailure>().certain());
    QCOMPARE(printedAfterAll.size(), 0);
}

void tst_PrintService::aLostRecordCountsOnlyForTheJobItIsAbout_data()
{
    // CUPS says a printer lost a job's record on the printer, and the word
    // stays there for ever: only this job's life tells whether it is about
    // this job.
    QTest::addColumn<bool>("saidBefore"); // the word stands on the printer as the plan is printed
    QTest::addColumn<bool>("awayMeanwhile"); // the printer is away for a while as the job prints
    QTest::addColumn<QList<Kind>>("failures");
    QTest::addRow("left by an earlier job, the printer answering throughout: printed")
        << true << false << QList<Kind>{};
    QTest::addRow("left by an earlier job, the printer away meanwhile")
        << true << true << QList<Kind>{Kind::EndUnconfirmed};
    QTest::addRow("said while this job printed") << false << false << QList<Kind>{Kind::EndUnconfirmed};
}

void tst_PrintService::aLostRecordCountsOnlyForTheJobItIsAbout()
{
    QFETCH(bool, saidBefore);
    QFETCH(bool, awayMeanwhile);
    QFETCH(QList<Kind>, failures);
    const QStringList lost{QStringLiteral("cups-ipp-missing-job-history")};
    Service service(10s);
    service.server->setPrinter(4, saidBefore ? lost : QStringList{});
    service.server->script([&](auto& script) { script.newJobState = Processing; });
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->jobs(), QList<int>{1});
    QVERIFY(service.server->roundsPass(3));
    if (awayMeanwhile) {
        service.server->setPrinter(4, lost + QStringList{"offline-report"}, "The printer is not responding.");
        QVERIFY(service.server->roundsPass(3));
        service.server->setPrinter(4, lost);
        QVERIFY(service.server->roundsPass(3));
    }
    service.server->setPrinter(3, lost);
    service.server->setJob(1, Completed, {"job-completed-successfully"});
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), failures);
    QCOMPARE(service.plans.followed(), 0);
}

void tst_PrintService::printedAfterADelayOnAPrinterWithoutRecords()
{
    // A printer that keeps no record of its jobs, answering throughout: the
    // delay told, then the plan printed, with why "printed" is all there is.
    Service service(30ms);
    QSignalSpy printedAfterAll(&service.plans, &printing::PrintedPlans::printedAfterAll);
    const QStringList lost{QStringLiteral("cups-ipp-missing-job-history")};
    service.server->setPrinter(4, lost, "Connected to printer.");
    service.server->script([&](auto& script) { script.newJobState = Processing; });
    service.plans.print(somePlan());
    TRY_COMPARE(service.delays(), QList<Reason>{Reason::PrinterSays});
    service.server->setPrinter(3, lost);
    service.server->setJob(1, Completed, {"job-completed-successfully"});
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{});
    QCOMPARE(printedAfterAll.size(), 1);
    QCOMPARE(printedAfterAll.at(0).at(3).toBool(), true);
}

void tst_PrintService::aCreationUnansweredPromisesNothingAndLeavesNoJob()
{
    // The job's creation hangs past the limit: nothing was sent, so the
    // plan is told as not printed, certain, with no word that it may print.
    Service service;
    service.plans.setSearchTime(100ms);
    service.server->creationGate.hold();
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->sends.load(), 1);
    service.plans.setHandOverLimit(1ms);
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::ServerSilent});
    QVERIFY(service.failed.at(0).at(2).value<printing::PrintFailure>().certain());
    // The creation answered late: the job made then goes again at once,
    // and nothing is sent.
    service.server->creationGate.release();
    TRY_COMPARE(service.server->abandoned.load(), 1);
    QVERIFY(service.settled());
    QCOMPARE(service.server->jobs(), QList<int>{});
    QCOMPARE(service.failures(), QList<Kind>{Kind::ServerSilent});
}

void tst_PrintService::aDocumentThatCameAfterAllIsFollowed()
{
    // The job waits for its document past the grace; as it is to be taken
    // out, the document arrives: it is followed, and prints.
    Service service(10s);
    service.plans.setIncomingGrace(20ms);
    QSignalSpy printedAfterAll(&service.plans, &printing::PrintedPlans::printedAfterAll);
    service.server->script([&](auto& script) {
        script.sendOutcome = Outcome::Unknown;
        script.sendFailure = printing::PrintFailure{Kind::AnswerLate, "PLAN"};
        script.newJobState = Held;
        script.newJobReasons = {"job-incoming"};
        script.newJobHoldUntil = "no-hold";
        script.documentArrivesOnCancel = true;
    });
    service.plans.print(somePlan());
    TRY_VERIFY(service.server->cancels > 0);
    QVERIFY(service.server->roundsPass(3));
    QCOMPARE(service.server->cancelled(), QList<int>{});
    QCOMPARE(service.plans.followed(), 1);
    service.server->setJob(1, Completed);
    QVERIFY(service.settled());
    // Told only that it was not known, then that it printed after all.
    QCOMPARE(service.failures(), QList<Kind>{Kind::AnswerLate});
    QCOMPARE(printedAfterAll.size(), 1);
}

void tst_PrintService::aJobNotTakenOutIsTold_data()
{
    QTest::addColumn<printing::CancelOutcome>("outcome");
    QTest::addRow("the server will not") << printing::CancelOutcome::Refused;
    QTest::addRow("the server does not answer") << printing::CancelOutcome::NoAnswer;
}

void tst_PrintService::aJobNotTakenOutIsTold()
{
    QFETCH(printing::CancelOutcome, outcome);
    Service service(30ms);
    service.plans.setCancelTime(50ms);
    service.server->script([&](auto& script) { script.newJobState = Held; });
    service.plans.print(somePlan());
    TRY_COMPARE(service.delayed.size(), 1);
    service.server->script([&](auto& script) { script.cancelOutcome = outcome; });
    service.plans.cancel(1);
    // Told once that it may still print.
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::NotTakenOut});
    QVERIFY(!service.failed.at(0).at(2).value<printing::PrintFailure>().certain());
    if (outcome == printing::CancelOutcome::Refused) {
        // Asked once.
        QVERIFY(service.settled());
        QCOMPARE(service.server->cancels.load(), 1);
        return;
    }
    // A server that does not answer is asked again, round after round, and
    // when it answers at last the job goes, and that is told: it will not
    // print.
    QSignalSpy takenOut(&service.plans, &printing::PrintedPlans::takenOutAfterAll);
    const int asked = service.server->cancels;
    TRY_VERIFY(service.server->cancels > asked + 2);
    QCOMPARE(takenOut.size(), 0);
    service.server->script([&](auto& script) { script.cancelOutcome = printing::CancelOutcome::Cancelled; });
    QVERIFY(service.settled());
    QCOMPARE(service.failures(), QList<Kind>{Kind::NotTakenOut});
    QCOMPARE(takenOut.size(), 1);
    QCOMPARE(takenOut.at(0).at(0).toULongLong(), 1u);
    QCOMPARE(takenOut.at(0).at(2).toString(), QStringLiteral("PLAN"));
}

void tst_PrintService::aSearchEndsAtItsTime()
{
    // The answer never gave the job's number, and no job of the diver's
    // turns up: looked for for the search time, and no longer.
    Service service;
    service.plans.setSearchTime(150ms);
    service.server->script([&](auto& script) {
        script.sendOutcome = Outcome::Unknown;
        script.tellsJobId = false;
        script.queuesJob = false;
    });
    QElapsedTimer since;
    since.start();
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->sends.load(), 1);
    QVERIFY(QTest::qWaitFor([&] { return since.elapsed() > 150; }, 60000));
    // The round after the time is out is the last: the plan is dropped, or,
    // were it still looked for, rounds go on.
    const int asked = service.server->queueQuestions;
    QVERIFY(QTest::qWaitFor(
        [&] { return service.plans.followed() == 0 || service.server->queueQuestions > asked + 3; }, 60000));
    QCOMPARE(service.plans.followed(), 0);
}

void tst_PrintService::aHandOverIsSaid()
{
    Service service;
    QSignalSpy handedOver(&service.plans, &printing::PrintedPlans::handedOverTo);
    service.plans.print(somePlan());
    TRY_COMPARE(handedOver.size(), 1);
    QCOMPARE(handedOver.at(0).at(1).toString(), QStringLiteral("PLAN"));
    // Not where the server said no.
    service.server->script([&](auto& script) { script.sendOutcome = Outcome::Failed; });
    service.plans.print(somePlan(1));
    TRY_COMPARE(service.failures(), QList<Kind>{Kind::Refused});
    QCOMPARE(handedOver.size(), 1);
}

void tst_PrintService::theEndWaitsForHandOversAndTakingsOut_data()
{
    QTest::addColumn<bool>("whole"); // false: the document does not reach the server whole
    QTest::addRow("a plan being handed over") << true;
    QTest::addRow("a plan whose document broke on the way") << false;
}

void tst_PrintService::theEndWaitsForHandOversAndTakingsOut()
{
    QFETCH(bool, whole);
    Service service(10s, 10s);
    if (!whole)
        service.server->script([](auto& script) {
            script.sendOutcome = Outcome::Failed;
            script.sendsWhole = false;
            script.sendFailure = printing::PrintFailure{Kind::NotSentWhole, "PLAN"};
        });
    service.server->sendGate.hold();
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->sends.load(), 1);
    bool ended = false;
    service.plans.finish([&] { ended = true; });
    QCoreApplication::processEvents();
    QVERIFY(!ended);
    service.server->sendGate.release();
    WAIT_VERIFY(ended, support::kFailureLimit.count());
    if (whole) {
        // Handed over whole: it prints.
        QCOMPARE(service.server->jobs(), QList<int>{1});
        QCOMPARE(service.server->cancelled(), QList<int>{});
    } else {
        // Taken out before the end: no job without its document is left.
        QCOMPARE(service.server->cancelled(), QList<int>{1});
    }
    // Nothing was told, to no one.
    QVERIFY(service.failed.isEmpty());
    QVERIFY(service.delayed.isEmpty());

    // A creation whose answer was lost as the program ends: its empty job
    // is looked for and taken out before the end.
    Service lost(10s, 10s);
    lost.plans.setIncomingGrace(50ms);
    lost.server->script([](auto& script) { script.answersCreation = false; });
    lost.server->sendGate.hold();
    lost.plans.print(somePlan());
    TRY_COMPARE(lost.server->sends.load(), 1);
    bool lostEnded = false;
    lost.plans.finish([&] { lostEnded = true; });
    lost.server->sendGate.release();
    WAIT_VERIFY(lostEnded, support::kFailureLimit.count());
    QCOMPARE(lost.server->cancelled(), QList<int>{1});

    // A server that never answers: the end comes at its bound, twice the
    // hand-over's limit, and not before (a machine under load can only make
    // it later).
    Service silent(10s, 200ms);
    silent.server->creationGate.hold();
    silent.plans.print(somePlan());
    TRY_COMPARE(silent.server->sends.load(), 1);
    bool silentEnded = false;
    QElapsedTimer sinceTheEnd;
    qint64 endedAfter = -1;
    sinceTheEnd.start();
    silent.plans.finish([&] {
        silentEnded = true;
        endedAfter = sinceTheEnd.elapsed();
    });
    WAIT_VERIFY(silentEnded, support::kFailureLimit.count());
    QVERIFY2(endedAfter >= 300, qPrintable(QStringLiteral("ended after %1 ms of a 400 ms bound").arg(endedAfter)));
}

void tst_PrintService::aStalledDocumentIsTakenOutAtTheEnd_data()
{
    QTest::addColumn<bool>("limitOutBeforeTheEnd"); // the hand-over's limit ran out before "Avsluta", or after
    QTest::addColumn<bool>("afterTheDocument"); // only the answer was held, the document all written
    QTest::addColumn<bool>("documentArrives"); // the document reached the server after all
    QTest::addColumn<QList<int>>("takenOut");
    QTest::addRow("held on its way, the limit out after the end") << false << false << false << QList<int>{1};
    QTest::addRow("held on its way, the limit out before the end") << true << false << false << QList<int>{1};
    QTest::addRow("its answer held, the limit out after the end") << false << true << false << QList<int>{1};
    QTest::addRow("its answer held, the limit out before the end") << true << true << false << QList<int>{1};
    // Its answer held, and the document there: the job prints, and stays.
    QTest::addRow("its answer held, the document there") << false << true << true << QList<int>{};
}

void tst_PrintService::aStalledDocumentIsTakenOutAtTheEnd()
{
    // The job is made and its document does not get through, or its answer
    // does not come back, as the program ends. Once the hand-over's limit
    // is out the worker stops waiting, and the job goes: the end comes as
    // soon as it is out, long before the end's own limit.
    QFETCH(bool, limitOutBeforeTheEnd);
    QFETCH(bool, afterTheDocument);
    QFETCH(bool, documentArrives);
    QFETCH(QList<int>, takenOut);
    const PacedWatch pace(1ms);
    Service service(10s, 10min);
    service.plans.setEndLimit(10min);
    service.server->script([&](auto& script) {
        script.givenUpAfterTheDocument = afterTheDocument;
        script.documentArrivesOnCancel = documentArrives;
    });
    service.server->sendGate.hold();
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->documentsOnTheirWay.load(), 1);
    if (limitOutBeforeTheEnd) {
        service.plans.setHandOverLimit(1ms);
        TRY_COMPARE(service.failures(), QList<Kind>{Kind::AnswerLate});
    }
    bool ended = false;
    service.plans.finish([&] { ended = true; });
    if (!limitOutBeforeTheEnd) {
        // Within its limit the document is still waited for.
        QVERIFY(pace.roundsPass(20));
        QCOMPARE(service.server->givenUp.load(), 0);
        QVERIFY2(!ended, "the end came while the document still had time");
        service.plans.setHandOverLimit(1ms);
    }
    QVERIFY2(pace.within(500, [&] { return service.server->givenUp == 1; }),
        "the worker went on waiting for the document as the program ended");
    QVERIFY2(pace.within(500, [&] { return ended || !service.server->cancelled().isEmpty(); }),
        "neither taken out nor ended");
    QCOMPARE(service.server->cancelled(), takenOut);
    // Nothing of it left waiting for its document; told nothing more.
    QVERIFY2(pace.within(500, [&] { return ended; }), "the end waited on with nothing left to see to");
    QCOMPARE(service.server->unended(), documentArrives ? QList<int>{1} : QList<int>{});
    QCOMPARE(service.failures(), limitOutBeforeTheEnd ? QList<Kind>{Kind::AnswerLate} : QList<Kind>{});
}

void tst_PrintService::theEndComesAsSoonAsNothingIsLeft_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QList<int>>("takenOut");
    QTest::addRow("a document broken on the way, its job taken out") << "broken" << QList<int>{1};
    QTest::addRow("a creation answered after it was given up, its job taken out by the worker")
        << "late creation" << QList<int>{};
    QTest::addRow("a creation never answered, its empty job found and taken out") << "lost creation"
                                                                                 << QList<int>{1};
}

void tst_PrintService::theEndComesAsSoonAsNothingIsLeft()
{
    // The end's limit is far off: the end comes once the worker is back and
    // nothing of the plan is left in the queue, not at the limit.
    QFETCH(QString, road);
    QFETCH(QList<int>, takenOut);
    const PacedWatch pace(1ms);
    Service service(10s, 10min);
    service.plans.setEndLimit(10min);
    service.plans.setIncomingGrace(10ms);
    if (road == QLatin1String("broken")) {
        service.server->script([](auto& script) {
            script.sendOutcome = Outcome::Failed;
            script.sendsWhole = false;
            script.sendFailure = printing::PrintFailure{Kind::NotSentWhole, "PLAN"};
        });
        service.server->sendGate.hold();
    } else if (road == QLatin1String("late creation")) {
        service.server->creationGate.hold();
    } else {
        service.server->script([](auto& script) { script.answersCreation = false; });
        service.server->sendGate.hold();
    }
    service.plans.print(somePlan());
    TRY_COMPARE(service.server->sends.load(), 1);
    bool ended = false;
    service.plans.finish([&] { ended = true; });
    if (road == QLatin1String("late creation")) {
        // Given up by its limit while its creation was unanswered; the
        // creation is answered then, and the worker takes the job out.
        service.plans.setHandOverLimit(1ms);
        QVERIFY(pace.roundsPass(5));
        QVERIFY2(!ended, "the end came while the worker could still make a job");
        service.server->creationGate.release();
        TRY_COMPARE(service.server->abandoned.load(), 1);
    } else {
        service.server->sendGate.release();
    }
    TRY_VERIFY(ended || (service.server->handOversBack == 1 && service.server->unended().isEmpty()));
    QVERIFY2(pace.within(200, [&] { return ended; }), "the end waited on with nothing left in the queue");
    QCOMPARE(service.server->cancelled(), takenOut);
    QCOMPARE(service.server->unended(), QList<int>{});
    QVERIFY(service.failed.isEmpty());
}

void tst_PrintService::aHungServerHoldsOnlyItsOwnWorkers()
{
    // Every hand-over worker of the service hangs at a job's creation that
    // is never answered: the watch of the same service goes on, a cancel is
    // asked at once, and a service on another server prints meanwhile.
    Service hung(10s, 10min);
    hung.server->script([](auto& script) { script.newJobState = Held; });
    hung.plans.print(somePlan(0));
    TRY_COMPARE(hung.server->jobs(), QList<int>{1});
    hung.server->creationGate.hold();
    constexpr int workers = printing::PrintedPlans::kHandOverWorkers;
    for (int press = 1; press <= 2 * workers; ++press)
        hung.plans.print(somePlan(press));
    TRY_VERIFY(hung.server->sends >= 1 + workers);
    QVERIFY2(hung.server->roundsPass(3), "the hung hand-overs held the watch");
    hung.plans.cancel(1);
    TRY_COMPARE(hung.server->cancelled(), QList<int>{1});
    const PacedWatch other(1ms);
    QVERIFY2(other.roundsPass(3), "the hung server held another server's service");
    QCOMPARE(hung.server->sends.load(), 1 + workers);
}

void tst_PrintService::aHandOverGivenUpWhileWaitingItsTurnIsNotAsked()
{
    // The server hangs at every job's creation: the first presses hold every
    // hand-over worker, and the later ones wait their turn. All their limits
    // run out; the later ones, told already, are then never asked.
    const PacedWatch pace(1ms);
    Service service(10s, 10min);
    service.server->creationGate.hold();
    constexpr int workers = printing::PrintedPlans::kHandOverWorkers;
    for (int press = 0; press < 2 * workers; ++press)
        service.plans.print(somePlan(press));
    TRY_VERIFY(service.server->sends >= workers);
    service.plans.setHandOverLimit(1ms);
    TRY_COMPARE(service.failures(), QList<Kind>(2 * workers, Kind::ServerSilent));
    service.server->creationGate.release();
    TRY_VERIFY(service.server->abandoned >= workers);
    QVERIFY(pace.roundsPass(20));
    QCOMPARE(service.server->sends.load(), workers);
    QCOMPARE(service.server->abandoned.load(), workers);
    QCOMPARE(service.server->unended(), QList<int>{});
}

namespace {

// The threads of this process now.
int threadsNow()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

void tst_PrintService::noThreadIsStartedPerQuestion()
{
    // Fifty presses while the server holds every creation, then fifty
    // hand-overs and the rounds that follow them: the threads of the
    // process grow by the service's workers at most.
    const PacedWatch pace(1ms);
    QVERIFY(pace.roundsPass(2));
    const int before = threadsNow();
    Service service(10s, 10min);
    service.server->creationGate.hold();
    for (int press = 0; press < 50; ++press)
        service.plans.print(somePlan(press));
    constexpr int workers = printing::PrintedPlans::kHandOverWorkers;
    TRY_VERIFY(service.server->sends >= workers);
    QVERIFY(pace.roundsPass(20));
    QVERIFY2(threadsNow() <= before + workers,
        qPrintable(QStringLiteral("%1 threads more for 50 presses").arg(threadsNow() - before)));
    QCOMPARE(service.server->sends.load(), workers);
    service.server->creationGate.release();
    TRY_COMPARE(service.server->jobs().size(), 50);
    TRY_COMPARE(service.plans.handingOver(), 0);
    QVERIFY(service.server->roundsPass(3));
    QVERIFY2(threadsNow() <= before + workers + 1,
        qPrintable(QStringLiteral("%1 threads more for 50 hand-overs and their rounds").arg(threadsNow() - before)));
    QCOMPARE(service.plans.followed(), 50);
}

namespace {

// A worker still in the hand-over when the service goes: its answer comes
// after. Run in a process of its own, so that an answer delivered to the
// service that has gone fails this test alone, with its reason.
int answerAfterTheServiceWent(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto server = std::make_shared<ScriptedServer>();
    server->sendGate.hold();
    {
        printing::PrintedPlans plans(QStringLiteral("Dykplanering"), server);
        plans.setHandOverLimit(5s);
        plans.print(somePlan());
        if (!QTest::qWaitFor([&] { return server->sends == 1; }, 60000))
            return 2;
    }
    server->sendGate.release();
    if (!QTest::qWaitFor([&] { return server->jobs() == QList<int>{1}; }, 60000))
        return 3;
    // The worker lets go of the server once its answer is on its way, or
    // found no one to tell: anything posted is then delivered here.
    if (!QTest::qWaitFor([&] { return server.use_count() == 1; }, 60000))
        return 4;
    QCoreApplication::processEvents();
    return 0;
}

} // namespace

void tst_PrintService::anAnswerAfterTheServiceHasGoneReachesNoOne()
{
    const QString ended = support::runAgainWith("--answer-after-the-service-went");
    QVERIFY2(ended.isEmpty(), qPrintable("the answer reached the service after it had gone: " + ended));
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--answer-after-the-service-went") == 0)
        return answerAfterTheServiceWent(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_PrintService test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_print_service.moc"
