// The screens' questions to the print server, against a server that a test
// scripts: each is answered once, by the server or by the time limit, and
// never to a screen or a questioner that has gone.
#include "planner_test_support.h"
#include "printing/printer_questions.h"
#include "scripted_print_server.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A worker still in its question when the questions go: its answer comes
// after. Run in a process of its own, so that an answer delivered to what
// has gone fails this test alone, with its reason.
int answerAfterTheQuestionsWent(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto server = std::make_shared<ScriptedServer>();
    server->findGate.hold();
    QObject screen;
    {
        printing::PrinterQuestions questions(server);
        questions.askDefaultPrinter(&screen, [](const auto&) {});
        if (!QTest::qWaitFor([&] { return server->finds == 1; }, 60000))
            return 2;
    }
    server->findGate.release();
    // The worker lets go of the server once its answer is on its way.
    if (!QTest::qWaitFor([&] { return server.use_count() == 1; }, 60000))
        return 3;
    QCoreApplication::processEvents();
    return 0;
}

} // namespace

class tst_PrinterQuestions : public QObject
{
    Q_OBJECT

private slots:
    void answeredOnceByTheServerOrTheLimit();
    void notAnsweredOnceTheScreenHasGone();
    void aFewWorkersAskEveryQuestion();
    void aQuestionAnsweredByItsLimitBeforeItsTurnIsNotAsked();
    void anAnswerAfterTheQuestionsHaveGoneReachesNoOne();
};

void tst_PrinterQuestions::answeredOnceByTheServerOrTheLimit()
{
    auto server = std::make_shared<ScriptedServer>();
    printing::PrinterQuestions questions(server);
    QObject screen;
    QList<std::variant<printing::PrintFailure, printing::Printer>> answers;
    const auto keep = [&](const auto& found) { answers << found; };

    // By the server, well within a limit that no machine's slowness reaches;
    // then the question and its limit are gone, and the limit answers no more.
    questions.setLimit(10min);
    questions.askDefaultPrinter(&screen, keep);
    TRY_COMPARE(answers.size(), 1);
    QVERIFY(std::holds_alternative<printing::Printer>(answers[0]));
    QCOMPARE(std::get<printing::Printer>(answers[0]).name, QStringLiteral("PLAN"));
    QCOMPARE(questions.waiting(), 0);

    // By the limit, and not again when the server answers late.
    questions.setLimit(50ms);
    server->findGate.hold();
    questions.askDefaultPrinter(&screen, keep);
    TRY_COMPARE(answers.size(), 2);
    QVERIFY(std::holds_alternative<printing::PrintFailure>(answers[1]));
    QCOMPARE(std::get<printing::PrintFailure>(answers[1]).kind, printing::PrintFailure::Kind::ServerSilent);
    QCOMPARE(questions.waiting(), 0);
    server->findGate.release();
    // The worker lets go of the server once its answer is on its way.
    TRY_COMPARE(server.use_count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(answers.size(), 2);
}

void tst_PrinterQuestions::notAnsweredOnceTheScreenHasGone()
{
    auto server = std::make_shared<ScriptedServer>();
    printing::PrinterQuestions questions(server);
    questions.setLimit(50ms);
    int answers = 0;
    auto* gone = new QObject;
    questions.askDestinations(gone, [&](const auto&) { ++answers; });
    questions.askDefaultPrinter(gone, [&](const auto&) { ++answers; });
    delete gone;
    // Not by the server: its answers are on their way once the workers
    // let go of it.
    TRY_COMPARE(server.use_count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    // Nor by the limit: the questions answered are gone, with their limits.
    QCOMPARE(questions.waiting(), 0);
}

namespace {

// The threads of this process now.
int threadsNow()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

void tst_PrinterQuestions::aFewWorkersAskEveryQuestion()
{
    // Fifty questions while the server holds them: the server is asked as
    // many at once as the questions have workers, no thread is started for
    // each, and every question is answered by the server once it lets go.
    auto server = std::make_shared<ScriptedServer>();
    server->findGate.hold();
    const int before = threadsNow();
    printing::PrinterQuestions questions(server);
    questions.setLimit(10min);
    QObject screen;
    int answers = 0;
    for (int asked = 0; asked < 50; ++asked)
        questions.askDefaultPrinter(&screen, [&](const auto& found) {
            answers += std::holds_alternative<printing::Printer>(found) ? 1 : 0;
        });
    constexpr int workers = printing::PrinterQuestions::kWorkers;
    TRY_VERIFY(server->finds >= workers);
    QVERIFY2(threadsNow() <= before + workers,
        qPrintable(QStringLiteral("%1 threads more for 50 questions").arg(threadsNow() - before)));
    QCOMPARE(server->finds.load(), workers);
    server->findGate.release();
    TRY_COMPARE(answers, 50);
    QCOMPARE(questions.waiting(), 0);
    QVERIFY(threadsNow() <= before + workers);
}

void tst_PrinterQuestions::aQuestionAnsweredByItsLimitBeforeItsTurnIsNotAsked()
{
    // The server holds every question: the later ones, answered by their
    // limit while they waited their turn, are never asked.
    auto server = std::make_shared<ScriptedServer>();
    server->findGate.hold();
    printing::PrinterQuestions questions(server);
    questions.setLimit(50ms);
    QObject screen;
    int answers = 0;
    for (int asked = 0; asked < 10; ++asked)
        questions.askDefaultPrinter(&screen, [&](const auto&) { ++answers; });
    TRY_COMPARE(answers, 10);
    server->findGate.release();
    // Every worker has let go of the server: nothing is left to ask.
    TRY_COMPARE(server.use_count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(server->finds.load(), printing::PrinterQuestions::kWorkers);
    QCOMPARE(answers, 10);
}

void tst_PrinterQuestions::anAnswerAfterTheQuestionsHaveGoneReachesNoOne()
{
    const QString ended = support::runAgainWith("--answer-after-the-questions-went");
    QVERIFY2(ended.isEmpty(), qPrintable("the answer reached the questions after they had gone: " + ended));
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--answer-after-the-questions-went") == 0)
        return answerAfterTheQuestionsWent(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_PrinterQuestions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printer_questions.moc"
