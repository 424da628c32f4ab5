// The message boxes of printing, driven by the print service on a scripted
// print server: one box at a time, news gathered, one outcome per print,
// every gathered print taken out, the server's words in the details. No
// CUPS: the boxes come as fast as the service tells its news.
#include "printing_test_support.h"
#include "scripted_print_server.h"

#include "app/translations.h"
#include "printing/cups_server.h"
#include "printing/printed_plans.h"
#include "screens/print_messages.h"
#include "screens/print_texts.h"
#include "sheet/sheet_printer.h"

using namespace printsupport;

namespace {

using Kind = printing::PrintFailure::Kind;
using Reason = printing::PrintDelay::Reason;

// News of the print service, as it tells it.
using News = std::function<void(printing::PrintedPlans&)>;

News failure(quint64 plan, Kind kind, const QString& printer = QStringLiteral("PLAN"), bool replaces = false)
{
    return [=](printing::PrintedPlans& plans) {
        printing::PrintFailure told{kind, printer};
        told.replacesEarlier = replaces;
        emit plans.failed(plan, PlanImage(), told);
    };
}

News delay(quint64 plan, Reason reason, const QString& printer = QStringLiteral("PLAN"))
{
    return [=](printing::PrintedPlans& plans) {
        emit plans.delayed(plan, PlanImage(), printing::PrintDelay{reason, printer});
    };
}

News printedAfterAll(quint64 plan, const QString& printer = QStringLiteral("PLAN"))
{
    return [=](printing::PrintedPlans& plans) { emit plans.printedAfterAll(plan, PlanImage(), printer); };
}

// A box as the diver reads it: its name, how many prints it speaks of, its
// title and text, and whether it offers to take them out and save the plan.
struct Read {
    QString name;
    int prints = 0;
    QString text;
    bool offersTakingOut = false;

    // "PrintDelayedBox 2 +take out"
    QString briefly() const
    {
        return name + ' ' + QString::number(prints) + (offersTakingOut ? QStringLiteral(" +take out") : QString());
    }
};

Read read(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box)
        return {dialog->objectName(), 0, {}};
    static const QRegularExpression many(QStringLiteral("Det gäller (\\d+) utskrifter"));
    const QRegularExpressionMatch m = many.match(box->text());
    const auto* takeOut
        = box->findChild<QAbstractButton*>(QString::fromLatin1(printmessages::kCancelAndSaveButtonName));
    return {box->objectName(), m.hasMatch() ? m.captured(1).toInt() : 1, box->windowTitle() + '\n' + box->text(),
        takeOut && takeOut->isVisible() && takeOut->isEnabled()};
}

// The print service on a scripted server, with its boxes, over a screen
// that shows.
struct Telling {
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    printing::PrintedPlans plans{planDocumentName(), server};
    PrintMessages* messages = new PrintMessages(plans);
    QWidget screen;

    Telling() { screen.show(); }
    // Prints a plan, as the print button does.
    void print()
    {
        PlanImage plan;
        plan.size = QSize(100, 100);
        plans.print(plan);
    }
};

// What is done to the service and its server.
using Step = std::function<void(Telling&)>;

// `prints` presses, each job held in the queue until someone lets it go:
// told at once in one box.
Step held(int prints)
{
    return [=](Telling& service) {
        service.server->script([](auto& script) {
            script.newJobState = 4;
            script.newJobHoldUntil = QStringLiteral("indefinite");
        });
        service.plans.setPatience(std::chrono::milliseconds(100));
        service.plans.setPollInterval(std::chrono::milliseconds(5));
        for (int press = 0; press < prints; ++press)
            service.print();
    };
}

// One press, whose job is in the queue when it is to be taken out, and the
// server does not answer the asking: told that it may still print.
Step notTakenOut()
{
    return [](Telling& service) {
        service.plans.setPollInterval(std::chrono::milliseconds(5));
        service.plans.setCancelTime(std::chrono::milliseconds(50));
        service.print();
        QVERIFY(waitBusy([&] { return service.plans.handingOver() == 0; }, support::kFailureLimit.count()));
        service.server->script([](auto& script) { script.cancelOutcome = printing::CancelOutcome::NoAnswer; });
        service.plans.cancel(1);
    };
}

// The job comes to `state` in the queue, and the watch has heard it: a
// round asked after the change has been answered, or the job's end taken in.
Step jobComesTo(int id, int state)
{
    return [=](Telling& service) {
        const int followed = service.plans.followed();
        const int asked = service.server->queueQuestions;
        service.server->setJob(id, state);
        QVERIFY(
            waitBusy([&] { return service.server->queueQuestions >= asked + 2 || service.plans.followed() < followed; },
                support::kFailureLimit.count()));
    };
}

// The server answers the asking to take the job out at last, and the
// service has taken in its answer.
Step cancelAnswered(printing::CancelOutcome outcome)
{
    return [=](Telling& service) {
        service.server->script([=](auto& script) { script.cancelOutcome = outcome; });
        QVERIFY(waitBusy([&] { return service.plans.followed() == 0; }, support::kFailureLimit.count()));
    };
}

} // namespace

class tst_PrintMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSwedishTranslations(*QCoreApplication::instance()); }
    void theServersWordsAreInTheDetails();
    void aBoxGoesWithItsWindow();
    void newsIsToldOncePerPrintAndGathered_data();
    void newsIsToldOncePerPrintAndGathered();
    void newsWhileABoxIsOpenIsCountedIntoIt();
    void takingOutTakesOutEveryGatheredPrint();
    void anOpenBoxFollowsItsPrints_data();
    void anOpenBoxFollowsItsPrints();
};

void tst_PrintMessages::aBoxGoesWithItsWindow()
{
    // The window a box stands over is unloaded while the box is open: the
    // box goes with it, and nothing is left to answer.
    Telling service;
    service.screen.hide();
    auto* window = new QWidget;
    window->show();
    QPointer<QWidget> boxSeen;
    service.server->script([](auto& script) {
        script.sendOutcome = printing::Sent::Outcome::Failed;
        script.sendFailure = printing::PrintFailure{printing::PrintFailure::Kind::Refused, "PLAN"};
    });
    DialogAnswers answers({[&](QWidget* dialog) {
        boxSeen = dialog;
        QCOMPARE(dialog->parentWidget(), window);
        delete window;
    }});
    service.print();
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, support::kFailureLimit.count());
    TRY_VERIFY(service.messages->idle());
    QVERIFY(!boxSeen);
}

void tst_PrintMessages::theServersWordsAreInTheDetails()
{
    // The printer's own words, where a delay has them, are the printer's, in the details.
    const printing::PrintDelay jam{printing::PrintDelay::Reason::PrinterNeedsAttention, QStringLiteral("PLAN"),
        printing::wordsOf(QStringLiteral("paper jam in tray 2")), {}, printing::PrinterFault::MediaJam};
    const QString jammed = PrintTexts::delayedPrompt(jam);
    QVERIFY2(jammed.contains(QStringLiteral("papper har fastnat")) && !jammed.contains(QStringLiteral("tray")),
        qPrintable(jammed));
    QCOMPARE(PrintTexts::delayDetails(jam), QStringLiteral("Skrivaren säger: paper jam in tray 2"));
    // CUPS' own standard words are told in Swedish.
    const printing::PrintDelay gone{printing::PrintDelay::Reason::PrinterUnreachable, QStringLiteral("PLAN"),
        printing::wordsOf(QStringLiteral("The printer may not exist or is unavailable at this time."))};
    const QString unreachable = PrintTexts::delayedPrompt(gone);
    QVERIFY2(unreachable.contains(QStringLiteral("Utskriftssystemet säger: Skrivaren finns kanske inte")),
        qPrintable(unreachable));
    QCOMPARE(PrintTexts::delayDetails(gone), QString());
    // A job cancelled in the queue names its printer.
    const QString cancelled = PrintTexts::reason(
        printing::PrintFailure{printing::PrintFailure::Kind::JobCancelled, QStringLiteral("KLUBB")});
    QVERIFY2(cancelled.contains(QStringLiteral("skrivaren KLUBB")), qPrintable(cancelled));

    // The box itself: the server said no, in its own words.
    Telling service;
    service.server->script([](auto& script) {
        script.sendOutcome = printing::Sent::Outcome::Failed;
        script.sendFailure
            = printing::PrintFailure{printing::PrintFailure::Kind::Refused, "PLAN", "Internal Server Error",
                printing::Refusal::ServerError};
    });
    QString text;
    QString details;
    DialogAnswers answers({[&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        text = box->text();
        details = box->detailedText();
        box->reject();
    }});
    service.print();
    WAIT_COMPARE(answers.seen, QStringList{printmessages::kPrintFailedBoxName}, support::kFailureLimit.count());
    QVERIFY2(text.contains(QStringLiteral("Utskriftssystemet fick ett internt fel.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Internal")), qPrintable(text));
    QCOMPARE(details, QStringLiteral("Utskriftssystemet svarade: Internal Server Error"));
}

void tst_PrintMessages::newsIsToldOncePerPrintAndGathered_data()
{
    // The news as it comes, together; each box as "name prints", and words its text must hold.
    QTest::addColumn<QList<News>>("news");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("says");
    QTest::addRow("one kind on one printer")
        << QList<News>{failure(1, Kind::ServerSilent), failure(2, Kind::ServerSilent), failure(3, Kind::ServerSilent)}
        << QStringList{"PrintFailedBox 3"} << QStringList{"svarar inte"};
    QTest::addRow("one kind on two printers") << QList<News>{failure(1, Kind::JobAborted),
        failure(2, Kind::JobAborted, "KLUBB"), failure(3, Kind::JobAborted)}
                                              << QStringList{"PrintFailedBox 2", "PrintFailedBox 1"}
                                              << QStringList{"Skrivaren PLAN avbröt", "Skrivaren KLUBB avbröt"};
    QTest::addRow("two kinds") << QList<News>{failure(1, Kind::JobAborted), failure(2, Kind::JobCancelled)}
                               << QStringList{"PrintFailedBox 1", "PrintFailedBox 1"}
                               << QStringList{"avbröt utskriften", "togs bort ur utskriftskön"};
    QTest::addRow("certain and unknown") << QList<News>{failure(1, Kind::JobAborted), failure(2, Kind::AnswerLate)}
                                         << QStringList{"PrintFailedBox 1", "PrintFailedBox 1"}
                                         << QStringList{"Utskriften misslyckades", "Osäkert om planen skrivs ut"};
    QTest::addRow("a delay on two printers")
        << QList<News>{delay(1, Reason::QueueStopped), delay(2, Reason::QueueStopped, "KLUBB")}
        << QStringList{"PrintDelayedBox 1", "PrintDelayedBox 1"} << QStringList{"PLAN", "KLUBB"};
    // One outcome per print: what is known now replaces news not yet read.
    QTest::addRow("unknown, then not printed, of one print")
        << QList<News>{failure(1, Kind::AnswerLate), failure(1, Kind::DocumentMissing, "PLAN", true)}
        << QStringList{"PrintFailedBox 1"} << QStringList{"Utskriften misslyckades"};
    QTest::addRow("a delay, then printed after all")
        << QList<News>{delay(1, Reason::PrinterUnreachable), printedAfterAll(1)} << QStringList{} << QStringList{};
    QTest::addRow("a delay, then a worse one")
        << QList<News>{delay(1, Reason::PrinterUnreachable), delay(1, Reason::QueueStopped)}
        << QStringList{"PrintDelayedBox 1"} << QStringList{"stoppad"};
}

void tst_PrintMessages::newsIsToldOncePerPrintAndGathered()
{
    QFETCH(QList<News>, news);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, says);
    Telling service;
    printing::PrintedPlans& plans = service.plans;
    QList<Read> seen;
    const DialogAnswers::Answer answer = [&](QWidget* dialog) {
        seen << read(dialog);
        dialog->close();
    };
    DialogAnswers answers({answer, answer, answer, answer});
    for (const News& each : news)
        each(plans);
    // Every box, and any box too many: nothing is left to tell.
    WAIT_VERIFY(service.messages->idle(), support::kFailureLimit.count());
    QStringList told;
    for (const Read& box : seen)
        told << box.name + ' ' + QString::number(box.prints);
    QCOMPARE(told, boxes);
    QCOMPARE(answers.seen.size(), boxes.size());
    for (qsizetype i = 0; i < says.size(); ++i)
        QVERIFY2(seen[i].text.contains(says[i]), qPrintable(seen[i].text));
}

void tst_PrintMessages::newsWhileABoxIsOpenIsCountedIntoIt()
{
    Telling service;
    printing::PrintedPlans& plans = service.plans;
    QList<Read> seen;
    const DialogAnswers::Answer answer = [&](QWidget* dialog) {
        // News of the same kind comes while the diver reads, and news of another.
        for (quint64 plan = 2; plan <= 5; ++plan)
            failure(plan, Kind::ServerSilent)(plans);
        failure(6, Kind::JobAborted)(plans);
        seen << read(dialog);
        dialog->close();
    };
    const DialogAnswers::Answer then = [&](QWidget* dialog) {
        seen << read(dialog);
        // Once it is read, an unknown print turns out certain: the box says it replaces what was told.
        failure(7, Kind::AnswerLate)(plans);
        dialog->close();
    };
    const DialogAnswers::Answer last = [&](QWidget* dialog) {
        seen << read(dialog);
        failure(7, Kind::JobAborted, "PLAN", true)(plans);
        dialog->close();
    };
    const DialogAnswers::Answer close = [&](QWidget* dialog) {
        seen << read(dialog);
        dialog->close();
    };
    DialogAnswers answers({answer, then, last, close});
    failure(1, Kind::ServerSilent)(plans);
    WAIT_COMPARE(seen.size(), 4, support::kFailureLimit.count());
    WAIT_VERIFY(service.messages->idle(), support::kFailureLimit.count());
    QCOMPARE(answers.seen.size(), 4);
    QCOMPARE(seen[0].prints, 5);
    QVERIFY2(seen[1].text.contains("avbröt") && !seen[1].text.contains("ersätter"), qPrintable(seen[1].text));
    QVERIFY2(seen[2].text.contains("Osäkert"), qPrintable(seen[2].text));
    QVERIFY2(
        seen[3].text.contains("Utskriften misslyckades") && seen[3].text.contains("ersätter det tidigare beskedet"),
        qPrintable(seen[3].text));
}

void tst_PrintMessages::takingOutTakesOutEveryGatheredPrint()
{
    // Three held prints told in one box; "Ta bort och spara som PDF" takes
    // out every one of them.
    Telling service;
    service.server->script([](auto& script) {
        script.newJobState = 4;
        script.newJobHoldUntil = QStringLiteral("indefinite");
    });
    service.plans.setPatience(std::chrono::milliseconds(100));
    service.plans.setPollInterval(std::chrono::milliseconds(5));
    int prints = 0;
    DialogAnswers answers({[&](QWidget* dialog) {
                               // Read until it speaks of all three, however slow the machine.
                               (void)QTest::qWaitFor([&] { return read(dialog).prints == 3; }, 60000);
                               prints = read(dialog).prints;
                               press(printmessages::kCancelAndSaveButtonName)(dialog);
                           },
        [](QWidget* dialog) { dialog->close(); }});
    for (int press = 0; press < 3; ++press)
        service.print();
    WAIT_COMPARE(answers.seen, (QStringList{printmessages::kPrintDelayedBoxName, "QFileDialog"}), support::kFailureLimit.count());
    QCOMPARE(prints, 3);
    WAIT_COMPARE(service.plans.followed(), 0, support::kFailureLimit.count());
    QList<int> cancelled = service.server->cancelled();
    std::sort(cancelled.begin(), cancelled.end());
    QCOMPARE(cancelled, (QList<int>{1, 2, 3}));
}

void tst_PrintMessages::anOpenBoxFollowsItsPrints_data()
{
    QTest::addColumn<Step>("start"); // the presses, on a server scripted for them
    QTest::addColumn<QString>("first"); // the box the diver reads, briefly
    QTest::addColumn<Step>("change"); // what becomes of the jobs while it is open
    // The box in front of the diver once the service has heard it, briefly,
    // and each box after that, and words each of them must hold.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QString>("never"); // words that no longer hold, in none of those boxes
    // The jobs taken out: each box that offers it is answered "Ta bort och spara som PDF".
    QTest::addColumn<QList<int>>("takenOut");
    using Outcome = printing::CancelOutcome;
    enum { Pending = 3, Aborted = 8, Completed = 9 };
    const QString stillHeld = QStringLiteral("släpper den");
    QTest::addRow("a held print prints")
        << held(1) << "PrintDelayedBox 1 +take out" << jobComesTo(1, Completed) << QStringList{"PrintedAfterAllBox 1"}
        << QStringList{"har skrivits ut på skrivaren PLAN"} << stillHeld << QList<int>{};
    QTest::addRow("a held print is aborted")
        << held(1) << "PrintDelayedBox 1 +take out" << jobComesTo(1, Aborted) << QStringList{"PrintFailedBox 1"}
        << QStringList{"Skrivaren PLAN avbröt utskriften"} << stillHeld << QList<int>{};
    QTest::addRow("one of three held prints prints")
        << held(3) << "PrintDelayedBox 3 +take out" << jobComesTo(2, Completed)
        << QStringList{"PrintDelayedBox 2 +take out", "PrintedAfterAllBox 1"}
        << QStringList{"håller kvar planen", "har skrivits ut"} << QString() << QList<int>{1, 3};
    QTest::addRow("a held print is let go")
        << held(1) << "PrintDelayedBox 1 +take out" << jobComesTo(1, Pending)
        << QStringList{"PrintDelayedBox 1 +take out"} << QStringList{"Planen väntar fortfarande i utskriftskön"}
        << stillHeld << QList<int>{1};
    // No box of its own for news that is no worse than what the diver read.
    QTest::addRow("one of three held prints is let go")
        << held(3) << "PrintDelayedBox 3 +take out" << jobComesTo(3, Pending)
        << QStringList{"PrintDelayedBox 2 +take out"} << QStringList{"håller kvar planen"} << QString()
        << QList<int>{1, 2};
    QTest::addRow("a print not taken out is taken out")
        << notTakenOut() << "PrintFailedBox 1" << cancelAnswered(Outcome::Cancelled)
        << QStringList{"PrintTakenOutBox 1"}
        << QStringList{"Planen togs bort ur kön\nUtskriften till skrivaren PLAN är nu borttagen ur kön, så planen "
                       "skrivs inte ut."}
        << QStringLiteral("kan ändå komma ut") << QList<int>{1};
    QTest::addRow("a print not taken out has ended")
        << notTakenOut() << "PrintFailedBox 1" << cancelAnswered(Outcome::Over) << QStringList{"PrintFailedBox 1"}
        << QStringList{"Det går inte att veta om planen skrevs ut"} << QStringLiteral("kan ändå komma ut")
        << QList<int>{1};
}

void tst_PrintMessages::anOpenBoxFollowsItsPrints()
{
    QFETCH(Step, start);
    QFETCH(QString, first);
    QFETCH(Step, change);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, says);
    QFETCH(QString, never);
    QFETCH(QList<int>, takenOut);
    Telling service;
    QString firstRead;
    bool changed = false;
    QList<Read> after;
    const DialogAnswers::Answer answer = [&](QWidget* dialog) {
        if (qobject_cast<QFileDialog*>(dialog)) {
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        if (!changed) {
            // Read once it speaks of every press, however slow the machine.
            (void)QTest::qWaitFor([&] { return read(dialog).briefly() == first; }, support::kFailureLimit.count());
            firstRead = read(dialog).briefly();
            changed = true;
            change(service);
            // It gave way: what the diver reads now is the next box.
            if (!dialog->isVisible())
                return;
        }
        after << read(dialog);
        if (auto* takeOut = dialog->findChild<QAbstractButton*>(printmessages::kCancelAndSaveButtonName))
            takeOut->click();
        else
            static_cast<QDialog*>(dialog)->reject();
    };
    DialogAnswers answers(QList<DialogAnswers::Answer>(8, answer));
    start(service);
    WAIT_VERIFY(changed && service.messages->idle(), support::kFailureLimit.count());
    QCOMPARE(firstRead, first);
    QStringList told;
    for (const Read& box : after)
        told << box.briefly();
    QCOMPARE(told, boxes);
    for (qsizetype i = 0; i < says.size(); ++i)
        QVERIFY2(after[i].text.contains(says[i]), qPrintable(after[i].text));
    for (const Read& box : after)
        QVERIFY2(never.isEmpty() || !box.text.contains(never), qPrintable(box.text));
    QList<int> cancelled = service.server->cancelled();
    std::sort(cancelled.begin(), cancelled.end());
    cancelled.erase(std::unique(cancelled.begin(), cancelled.end()), cancelled.end());
    QCOMPARE(cancelled, takenOut);
}

QTEST_MAIN(tst_PrintMessages)
#include "tst_print_messages.moc"
