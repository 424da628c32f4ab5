// The questions to CUPS themselves, asked of the private CUPS server that
// CTest starts for this test: what the print service hears back, for every
// kind of destination CUPS allows.
#include "printing_test_support.h"

#include "printing/cups_server.h"
#include "printing/printed_plans.h"
#include "printing/queue_rules.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocalSocket>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>

#include <list>

using namespace printsupport;
using namespace std::chrono_literals;
using Kind = printing::PrintFailure::Kind;

namespace {

// A small one-page PDF.
QByteArray somePdf()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter(&writer).drawText(100, 100, QStringLiteral("Dyk"));
    return pdf;
}

// A hand-over's stage of its own, for one send: nothing gives it up.
printing::HandOverStage& fresh()
{
    static thread_local std::list<printing::HandOverStage> stages;
    return stages.emplace_back();
}

// What the queue says of the job, as the watch asks it.
std::optional<printing::QueuedJob> queued(printing::CupsServer& cups, int id)
{
    const printing::QueueNews news = cups.askQueue({{id}, false, {}}, 5s);
    if (!news.answered)
        return std::nullopt;
    for (const printing::QueuedJob& job : news.jobs)
        if (job.id == id)
            return job;
    return printing::QueuedJob{};
}

// A print server between CUPS and the program, on a loopback port: it
// passes every byte on, except the answer to a document, which it holds
// back for a while or garbles.
class AnswerSpoiler : public LoopbackServer
{
public:
    enum class Spoil {
        Late,
        Garbled,
        Stalled, // the document never reaches the server, nor any answer the program
        Cut, // the connection breaks in the middle of the document
        CreationLost, // the answer to the job's creation never reaches the program
        CreationFailed, // the job is made, and the program hears an HTTP 500 for it
        CreationCut, // the job is made, and the connection breaks before its answer
        CancelNotPossible, // a job's taking-out is answered "not possible", and never reaches the server
    };
    AnswerSpoiler(QString cupsSocket, Spoil spoil) : m_socket(std::move(cupsSocket)), m_spoil(spoil) { }
    ~AnswerSpoiler() override
    {
        quit();
        wait();
    }

protected:
    void serve(QTcpServer& server) override
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* client = server.nextPendingConnection()) {
                auto* cups = new QLocalSocket(client);
                cups->connectToServer(m_socket);
                auto sentDocument = std::make_shared<bool>(false);
                auto request = std::make_shared<QByteArray>();
                QObject::connect(client, &QTcpSocket::readyRead, cups, [this, client, cups, sentDocument, request] {
                    QByteArray bytes = client->readAll();
                    // The start of the latest request on this connection.
                    if (bytes.startsWith("POST "))
                        request->clear();
                    if (request->size() < 4096)
                        request->append(bytes);
                    if (m_spoil == Spoil::CancelNotPossible && operationOf(*request) == 0x0008) {
                        // Answered here, "not possible", as a server that
                        // will not take the job out.
                        ++cancelsRefused;
                        const QByteArray body = ippBody(*request);
                        QByteArray answer("\x02\x00\x04\x04", 4);
                        answer += body.mid(4, 4); // the request's id
                        answer += QByteArray("\x01\x47\x00\x12" "attributes-charset\x00\x05" "utf-8"
                                             "\x48\x00\x1b" "attributes-natural-language\x00\x05" "en-us\x03",
                            1 + 1 + 2 + 18 + 2 + 5 + 1 + 2 + 27 + 2 + 5 + 1);
                        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: "
                            + QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
                        request->clear();
                        return;
                    }
                    const qsizetype document = bytes.indexOf("%PDF");
                    if (m_spoil == Spoil::Stalled && (*sentDocument || document >= 0))
                        bytes = *sentDocument ? QByteArray() : bytes.left(document);
                    if (m_spoil == Spoil::Cut && (*sentDocument || document >= 0)) {
                        cups->write(*sentDocument ? QByteArray() : bytes.left(document));
                        client->abort();
                        return;
                    }
                    *sentDocument = *sentDocument || document >= 0;
                    cups->write(bytes);
                });
                QObject::connect(cups, &QLocalSocket::readyRead, client, [this, client, cups, sentDocument, request] {
                    QByteArray bytes = cups->readAll();
                    if (m_spoil == Spoil::CreationLost || m_spoil == Spoil::CreationFailed
                        || m_spoil == Spoil::CreationCut) {
                        // "100 Continue" lets the program send the rest of
                        // its request, which may be on its way already: it
                        // goes through, and only the server's answer to the
                        // creation, once the job is made, is spoiled.
                        if (bytes.startsWith("HTTP/1.1 100")) {
                            const qsizetype end = bytes.indexOf("\r\n\r\n");
                            const qsizetype interim = end < 0 ? bytes.size() : end + 4;
                            client->write(bytes.left(interim));
                            bytes = bytes.mid(interim);
                            if (bytes.isEmpty())
                                return;
                        }
                        // IPP's operation follows its version: Create-Job is 0x0005.
                        if (operationOf(*request) != 0x0005)
                            client->write(bytes);
                        else if (m_spoil == Spoil::CreationLost)
                            ++creationsHeld;
                        else if (m_spoil == Spoil::CreationFailed)
                            client->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
                        else if (m_spoil == Spoil::CreationCut)
                            client->abort();
                    } else if (!*sentDocument) {
                        client->write(bytes);
                    } else if (m_spoil == Spoil::Stalled) {
                        // Nothing: the server still waits for the document.
                    } else if (m_spoil == Spoil::Garbled) {
                        // Once, whole, and the connection ends: an answer that
                        // cannot be read, whatever pieces CUPS answered in.
                        if (client->state() != QAbstractSocket::ConnectedState)
                            return;
                        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 12\r\n\r\n"
                                      "\x02\x00garbage!!!");
                        client->disconnectFromHost();
                    } else {
                        QTimer::singleShot(3000, client, [client, bytes] { client->write(bytes); });
                    }
                });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }

public:
    std::atomic<int> cancelsRefused = 0;
    std::atomic<int> creationsHeld = 0; // answers to a job's creation held back (pieces of them)

private:
    // The IPP body of an HTTP request: past its head, and past the size of
    // its first chunk when it comes in chunks.
    static QByteArray ippBody(const QByteArray& request)
    {
        qsizetype body = request.indexOf("\r\n\r\n");
        if (body < 0)
            return {};
        body += 4;
        if (request.left(body).toLower().contains("transfer-encoding: chunked"))
            body = request.indexOf("\r\n", body) + 2;
        return request.mid(body);
    }
    // IPP's operation follows its version.
    static int operationOf(const QByteArray& request)
    {
        const QByteArray body = ippBody(request);
        return body.size() < 4 ? -1 : (uchar(body.at(2)) << 8) | uchar(body.at(3));
    }

    QString m_socket;
    Spoil m_spoil;
};

// The program's questions go through a spoiler in front of the private
// server, from creation until end(): CUPS_SERVER points at it meanwhile.
class Spoiled
{
public:
    explicit Spoiled(AnswerSpoiler::Spoil spoil)
        : m_own(qgetenv("CUPS_SERVER")),
          m_spoiler(std::make_unique<AnswerSpoiler>(privateCups() + QStringLiteral("/cups.sock"), spoil))
    {
        m_spoiler->start();
        qputenv("CUPS_SERVER", m_spoiler->address());
    }
    ~Spoiled() { end(); }
    Spoiled(const Spoiled&) = delete;
    Spoiled& operator=(const Spoiled&) = delete;
    // The private server straight again; the spoiler's connections let go.
    void end()
    {
        qputenv("CUPS_SERVER", m_own);
        m_spoiler.reset();
    }
    AnswerSpoiler& spoiler() { return *m_spoiler; }

private:
    QByteArray m_own;
    std::unique_ptr<AnswerSpoiler> m_spoiler;
};

constexpr auto kCompleted = printing::JobState::Completed;
constexpr auto kHeld = printing::JobState::Held;

} // namespace

class tst_CupsServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void serverThatNeverAnswersIsToldWithinTheLimit_data();
    void serverThatNeverAnswersIsToldWithinTheLimit();
    void everyKindOfDestinationKnowsItsJob_data();
    void everyKindOfDestinationKnowsItsJob();
    void anotherJobUnderTheNumberIsNotTheDivers_data();
    void anotherJobUnderTheNumberIsNotTheDivers();
    void aLateOrGarbledAnswerLeavesTheOutcomeUnknown_data();
    void aLateOrGarbledAnswerLeavesTheOutcomeUnknown();
    void aNumberNeverGivenOutIsNotInTheQueue();
    void aDocumentThatNeverArrivedLeavesItsJobWaitingForIt();
    void aDocumentCutOffIsNotSentWhole();
    void theEmptyJobOfAnUnansweredCreationIsTakenOut_data();
    void theEmptyJobOfAnUnansweredCreationIsTakenOut();
    void aJobThatCannotBeTakenOutIsAskedOnceAndTold();
    void aQueueThatTakesNoJobsIsSeen();
    void aServerThatIsNotThereIsSilentNotWithoutPrinters();
    void aServerWithItsOwnClockKnowsTheJob_data();
    void aServerWithItsOwnClockKnowsTheJob();
    void cancelTakesOutOnlyTheDiversJob();
    void aJobTheServerWouldNotCreateIsAFailure();
    void destinationsComeWithTheirPapers();
    void paperNames_data();
    void paperNames();
};

void tst_CupsServer::initTestCase()
{
    QVERIFY2(!privateCups().isEmpty(), "run through CTest, which starts the private CUPS server");
    QVERIFY2(qEnvironmentVariable("CUPS_SERVER").startsWith(privateCups()), "never the machine's own printers");
}

void tst_CupsServer::cleanup()
{
    shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
    restorePrinter();
}

void tst_CupsServer::serverThatNeverAnswersIsToldWithinTheLimit_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addRow("answers") << false;
    QTest::addRow("never answers") << true;
}

void tst_CupsServer::serverThatNeverAnswersIsToldWithinTheLimit()
{
    QFETCH(bool, silent);
    std::optional<SilentServer> server;
    if (silent)
        server.emplace();
    printing::CupsServer cups;
    QElapsedTimer clock;
    clock.start();
    const auto failure = cups.answers(1500ms);
    QCOMPARE(failure.has_value(), silent);
    if (silent) {
        QCOMPARE(failure->kind, Kind::ServerSilent);
        QVERIFY2(clock.elapsed() < 1500 + 3000, qPrintable(QString::number(clock.elapsed())));
    }
}

void tst_CupsServer::everyKindOfDestinationKnowsItsJob_data()
{
    // Commands that make the default destination, and its name.
    QTest::addColumn<QStringList>("make");
    QTest::addColumn<QString>("name");
    const QString ppd = QStringLiteral(PASSPDF_PPD);
    const QString device = "file://" + privateCups() + "/out/other.pdf";
    QTest::addRow("a queue named with a Swedish letter")
        << QStringList{"lpadmin -p Dykklubb-Å -E -v " + device + " -P " + ppd, "lpadmin -d Dykklubb-Å"} << "Dykklubb-Å";
    QTest::addRow("another one") << QStringList{"lpadmin -p Skrivare-Båt -E -v " + device + " -P " + ppd,
        "lpadmin -d Skrivare-Båt"}
                                 << "Skrivare-Båt";
    QTest::addRow("a printer class") << QStringList{"lpadmin -p PLAN -c KLUBB", "cupsenable KLUBB", "cupsaccept KLUBB",
        "lpadmin -d KLUBB"} << "KLUBB";
}

void tst_CupsServer::everyKindOfDestinationKnowsItsJob()
{
    QFETCH(QStringList, make);
    QFETCH(QString, name);
    auto remove = qScopeGuard([&] {
        run(QStringLiteral("cancel"), {"-a", name});
        run(QStringLiteral("lpadmin"), {"-x", name});
    });
    for (const QString& command : make)
        shell(command);

    printing::CupsServer cups;
    const auto found = cups.findPrinter(QString(), 5s);
    QVERIFY(std::holds_alternative<printing::Printer>(found));
    QCOMPARE(std::get<printing::Printer>(found).name, name);
    const printing::Sent sent = cups.send(name, QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), 5s);
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Sent);
    QVERIFY(sent.job.id > 0);
    // The server names the job's printer in its own way; the job is the diver's all the same.
    std::optional<printing::QueuedJob> job;
    TRY_VERIFY((job = queued(cups, sent.job.id)) && job->state == kCompleted);
    QVERIFY2(printing::isTheJob(sent.job, 0, *job), qPrintable(job->printerUri));
    QCOMPARE(printing::destinationOf(job->printerUri), name);
}

// What the watch is told of a job under the handed-over job's number
// that differs from it in one thing: each is another job, never the plan.
using JobChange = std::function<void(printing::Job&, qint64& createdAt)>;

void tst_CupsServer::anotherJobUnderTheNumberIsNotTheDivers_data()
{
    QTest::addColumn<JobChange>("change");
    QTest::addColumn<bool>("same");
    QTest::addRow("the job handed over") << JobChange([](printing::Job&, qint64&) {}) << true;
    // CUPS takes names of printers without regard to case.
    QTest::addRow("its printer named in another case")
        << JobChange([](printing::Job& job, qint64&) { job.printer = "plan"; }) << true;
    QTest::addRow("on another printer") << JobChange([](printing::Job& job, qint64&) { job.printer = "OTHER"; })
                                        << false;
    QTest::addRow("another title") << JobChange([](printing::Job& job, qint64&) { job.title += " (kopia)"; }) << false;
    QTest::addRow("another user") << JobChange([](printing::Job& job, qint64&) { job.user += "x"; }) << false;
    QTest::addRow("created before the hand-over")
        << JobChange([](printing::Job& job, qint64& createdAt) { job.notBefore = createdAt + 1; }) << false;
    QTest::addRow("created at another time than first seen")
        << JobChange([](printing::Job&, qint64& createdAt) { --createdAt; }) << false;
}

void tst_CupsServer::anotherJobUnderTheNumberIsNotTheDivers()
{
    QFETCH(JobChange, change);
    QFETCH(bool, same);
    holdJobs();
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), 5s);
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Sent);
    printing::Job job = sent.job;
    const auto held = queued(cups, job.id);
    QVERIFY(held);
    QCOMPARE(held->state, kHeld);
    QVERIFY(printing::isTheJob(job, 0, *held));
    qint64 createdAt = held->createdAt;
    QVERIFY(createdAt > 0);
    QVERIFY(printing::isTheJob(job, createdAt, *held));

    change(job, createdAt);
    QCOMPARE(printing::isTheJob(job, createdAt, *held), same);
    // Nor is another job taken out in the diver's name.
    QCOMPARE(
        cups.cancel(job, createdAt, false, 5s), same ? printing::CancelOutcome::Cancelled : printing::CancelOutcome::Over);
}

void tst_CupsServer::aLateOrGarbledAnswerLeavesTheOutcomeUnknown_data()
{
    QTest::addColumn<AnswerSpoiler::Spoil>("spoil");
    QTest::addColumn<Kind>("told");
    QTest::addColumn<int>("limitMs");
    // The late answer comes 3 s after the document, past the limit; the
    // garbled one at once, and its limit leaves room for a slow machine.
    QTest::addRow("late") << AnswerSpoiler::Spoil::Late << Kind::AnswerLate << 1500;
    QTest::addRow("garbled") << AnswerSpoiler::Spoil::Garbled << Kind::AnswerUnreadable << 10000;
}

void tst_CupsServer::aLateOrGarbledAnswerLeavesTheOutcomeUnknown()
{
    QFETCH(AnswerSpoiler::Spoil, spoil);
    QFETCH(Kind, told);
    QFETCH(int, limitMs);
    Spoiled spoiled(spoil);
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(
        QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), std::chrono::milliseconds(limitMs));
    spoiled.end();
    // The server has the document; only its answer went missing.
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Unknown);
    QVERIFY(sent.failure);
    QCOMPARE(sent.failure->kind, told);
    QVERIFY(!sent.failure->certain());
    QVERIFY(sent.job.id > 0);
    // And indeed the plan prints.
    std::optional<printing::QueuedJob> job;
    WAIT_VERIFY((job = queued(cups, sent.job.id)) && job->state == kCompleted, support::kFailureLimit.count());
    QVERIFY(printing::isTheJob(sent.job, 0, *job));
}

void tst_CupsServer::aDocumentThatNeverArrivedLeavesItsJobWaitingForIt()
{
    // The hand-over stalls after the job was created: the job stands in the
    // queue waiting for its document, as the watch must know it.
    Spoiled spoiled(AnswerSpoiler::Spoil::Stalled);
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(
        QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), std::chrono::milliseconds(1500));
    // The server lets go of the request that never ended.
    spoiled.end();
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Unknown);
    QVERIFY(sent.job.id > 0);
    const auto waiting = queued(cups, sent.job.id);
    QVERIFY(waiting);
    QVERIFY2(printing::waitsForDocument(*waiting),
        qPrintable(QStringLiteral("state %1, %2 reasons").arg(int(waiting->state)).arg(waiting->reasons.size())));
    QVERIFY(printing::isTheJob(sent.job, 0, *waiting));
    QCOMPARE(cups.cancel(sent.job, waiting->createdAt, true, 5s), printing::CancelOutcome::Cancelled);
}

void tst_CupsServer::aDocumentCutOffIsNotSentWhole()
{
    // The connection breaks while the document is on its way: one too big
    // for the connection's buffers, so that its sending sees the break.
    QByteArray pdf = somePdf();
    pdf.append(QByteArray(64 * 1024 * 1024, ' '));
    Spoiled spoiled(AnswerSpoiler::Spoil::Cut);
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), pdf, {}, fresh(), 5s);
    spoiled.end();
    // Certain: the plan cannot print, and its job is to be taken out.
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Failed);
    QVERIFY(sent.failure);
    QCOMPARE(sent.failure->kind, Kind::NotSentWhole);
    QVERIFY(!sent.whole);
    QVERIFY(sent.job.id > 0);
    QCOMPARE(cups.cancel(sent.job, 0, false, 5s), printing::CancelOutcome::Cancelled);
}

void tst_CupsServer::theEmptyJobOfAnUnansweredCreationIsTakenOut_data()
{
    QTest::addColumn<AnswerSpoiler::Spoil>("spoil");
    QTest::addColumn<QString>("title");
    QTest::addRow("the answer hangs") << AnswerSpoiler::Spoil::CreationLost << "Dykplanering utan svar";
    QTest::addRow("the answer is an HTTP 500") << AnswerSpoiler::Spoil::CreationFailed << "Dykplanering med fel";
    QTest::addRow("the connection breaks") << AnswerSpoiler::Spoil::CreationCut << "Dykplanering avbruten";
}

void tst_CupsServer::theEmptyJobOfAnUnansweredCreationIsTakenOut()
{
    // The server makes the job, and its answer is lost on the way: the
    // program can send nothing, the job would wait for a document for ever.
    QFETCH(AnswerSpoiler::Spoil, spoil);
    QFETCH(QString, title);
    printing::PrintedPlans plans(title, std::make_shared<printing::CupsServer>());
    // The worker waits this long for the creation's answer.
    plans.setHandOverLimit(3000ms);
    plans.setPollInterval(100ms);
    plans.setIncomingGrace(500ms);
    qRegisterMetaType<printing::PrintFailure>();
    QSignalSpy failed(&plans, &printing::PrintedPlans::failed);
    Spoiled spoiled(spoil);
    const PlanImage plan;
    plans.print(plan);
    if (spoil == AnswerSpoiler::Spoil::CreationLost) {
        // The job is made and its answer held back: now the hand-over's
        // time is out, whatever time finding the printer took.
        WAIT_VERIFY(spoiled.spoiler().creationsHeld.load() > 0, support::kFailureLimit.count());
        plans.setHandOverLimit(1ms);
    }
    // Told once, as not printed: certain, and no word that it may print.
    WAIT_VERIFY(!failed.isEmpty(), support::kFailureLimit.count());
    plans.setHandOverLimit(3000ms); // for the questions that follow
    QCOMPARE(failed.size(), 1);
    const printing::PrintFailure told = failed.last().at(2).value<printing::PrintFailure>();
    QVERIFY(told.certain());
    QVERIFY(!told.replacesEarlier);
    QCOMPARE(told.kind, spoil == AnswerSpoiler::Spoil::CreationLost ? Kind::ServerSilent : Kind::Refused);
    // The cause as it was: the server's own error, or a broken connection.
    if (spoil == AnswerSpoiler::Spoil::CreationFailed)
        QCOMPARE(told.refusal, printing::Refusal::ServerError);
    if (spoil == AnswerSpoiler::Spoil::CreationCut)
        QCOMPARE(told.refusal, printing::Refusal::ConnectionBroken);
    spoiled.end();

    printing::CupsServer cups;
    // Every job made of it (the library may ask again on a broken
    // connection) is taken out, none left waiting.
    const auto statesOf = [&] {
        QList<int> states;
        const printing::QueueNews news = cups.askQueue({{}, true, {}}, 5s);
        for (const printing::QueuedJob& job : news.jobs)
            if (job.title == title)
                states << int(job.state);
        return states;
    };
    QList<int> states;
    const auto allOver = [&] {
        states = statesOf();
        return !states.isEmpty() && std::ranges::all_of(states, [](int s) { return printing::hasEnded(printing::JobState(s)); });
    };
    (void)QTest::qWaitFor(allOver, int(support::kFailureLimit.count()));
    QVERIFY2(allOver(), qPrintable(QStringLiteral("the states of its jobs: %1").arg(QDebug::toString(states))));
    QCOMPARE(states, QList<int>(states.size(), int(printing::JobState::Cancelled)));
    QCOMPARE(failed.size(), 1);
}

void tst_CupsServer::aJobThatCannotBeTakenOutIsAskedOnceAndTold()
{
    holdJobs();
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), 5s);
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Sent);
    Spoiled spoiled(AnswerSpoiler::Spoil::CancelNotPossible);
    // The server will not: nothing to ask again, and the plan may print.
    QCOMPARE(cups.cancel(sent.job, 0, false, 5s), printing::CancelOutcome::Refused);
    QCOMPARE(spoiled.spoiler().cancelsRefused.load(), 1);
    spoiled.end();
    QCOMPARE(waitingIds(), QStringList{QStringLiteral("PLAN-%1").arg(sent.job.id)});
}

void tst_CupsServer::aQueueThatTakesNoJobsIsSeen()
{
    shell(QStringLiteral("cupsreject PLAN"));
    printing::CupsServer cups;
    const auto found = cups.findPrinter(QString(), 5s);
    QVERIFY(std::holds_alternative<printing::PrintFailure>(found));
    QCOMPARE(std::get<printing::PrintFailure>(found).kind, Kind::PrinterRejecting);
    QCOMPARE(std::get<printing::PrintFailure>(found).where, QStringLiteral("PLAN"));
}

void tst_CupsServer::aServerThatIsNotThereIsSilentNotWithoutPrinters()
{
    // Nothing listens on the server's socket: the cause is the server, not
    // a missing printer.
    const QByteArray own = qgetenv("CUPS_SERVER");
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", own); });
    qputenv("CUPS_SERVER", (privateCups() + QStringLiteral("/nobody.sock")).toLocal8Bit());
    printing::CupsServer cups;
    const auto found = cups.findPrinter(QString(), 5s);
    QVERIFY(std::holds_alternative<printing::PrintFailure>(found));
    QCOMPARE(std::get<printing::PrintFailure>(found).kind, Kind::ServerSilent);
}

void tst_CupsServer::aNumberNeverGivenOutIsNotInTheQueue()
{
    printing::CupsServer cups;
    const printing::QueueNews news = cups.askQueue({{987654}, false, {}}, 5s);
    QVERIFY(news.answered);
    QVERIFY(news.jobs.isEmpty());
}

void tst_CupsServer::aServerWithItsOwnClockKnowsTheJob_data()
{
    // How far the print server's clock is off the computer's, in seconds.
    QTest::addColumn<int>("offset");
    QTest::addRow("ten seconds behind") << -10;
    QTest::addRow("ten minutes behind") << -600;
    QTest::addRow("ten minutes ahead") << 600;
}

void tst_CupsServer::aServerWithItsOwnClockKnowsTheJob()
{
    QFETCH(int, offset);
    // A server of its own, in a folder inside the test's, with a clock of
    // its own: only it sees the shifted time. It answers before start
    // returns, and this test asks no other server meanwhile.
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    const QString folder = privateCups() + QStringLiteral("/clock");
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    auto restore = qScopeGuard([&] {
        qputenv("CUPS_SERVER", ownServer);
        shell(script + " stop " + folder);
    });
    shell(QStringLiteral("%1 start %2 %3%4").arg(script, folder, offset > 0 ? "+" : "", QString::number(offset)));
    qputenv("CUPS_SERVER", (folder + QStringLiteral("/cups.sock")).toLocal8Bit());
    holdJobs();
    printing::CupsServer cups;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const printing::Sent sent = cups.send(QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), 5s);
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Sent);
    const auto held = queued(cups, sent.job.id);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QVERIFY(held);
    QCOMPARE(held->state, kHeld);
    // The server's clock is indeed off, and its job is the diver's all the same.
    QVERIFY2(held->createdAt >= before + offset - 1 && held->createdAt <= after + offset + 1,
        qPrintable(QStringLiteral("created at %1, the computer's time %2 to %3").arg(held->createdAt).arg(before).arg(after)));
    QVERIFY2(printing::isTheJob(sent.job, 0, *held),
        qPrintable(QStringLiteral("created at %1, not before %2").arg(held->createdAt).arg(sent.job.notBefore)));
    // The earliest is the server's time, as close as a second or two.
    QVERIFY2(sent.job.notBefore > 0 && held->createdAt - sent.job.notBefore <= 3,
        qPrintable(QString::number(sent.job.notBefore)));
    // A job of the same title, user and printer created before the hand-over is not.
    printing::QueuedJob older = *held;
    older.createdAt = sent.job.notBefore - 1;
    QVERIFY(!printing::isTheJob(sent.job, 0, older));
}

void tst_CupsServer::cancelTakesOutOnlyTheDiversJob()
{
    holdJobs();
    shell(QStringLiteral("echo annan | lp -d PLAN -t annan"));
    const QStringList other = waitingIds();
    QCOMPARE(other.size(), 1);
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), 5s);
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Sent);
    QCOMPARE(cups.cancel(sent.job, 0, false, 5s), printing::CancelOutcome::Cancelled);
    QCOMPARE(waitingIds(), other);
    // Once it has ended there is nothing more to take out, and no more to try.
    QCOMPARE(cups.cancel(sent.job, 0, false, 5s), printing::CancelOutcome::Over);
}

void tst_CupsServer::aJobTheServerWouldNotCreateIsAFailure()
{
    // The queue stops taking jobs between the look-up and the hand-over.
    shell(QStringLiteral("cupsreject PLAN"));
    printing::CupsServer cups;
    const printing::Sent sent = cups.send(QStringLiteral("PLAN"), QStringLiteral("Dykplanering"), somePdf(), {}, fresh(), 5s);
    QCOMPARE(sent.outcome, printing::Sent::Outcome::Failed);
    QVERIFY(sent.failure);
    QCOMPARE(sent.failure->kind, Kind::Refused);
    // client-error-not-accepting-jobs, as the creation was answered
    QCOMPARE(sent.failure->refusal, printing::Refusal::NotAccepting);
    QVERIFY(sent.failure->certain());
    QCOMPARE(sent.job.id, 0);
    QVERIFY(waitingIds().isEmpty());
}

void tst_CupsServer::destinationsComeWithTheirPapers()
{
    shell("lpadmin -p CLUB -E -v file:///dev/null -P " + QStringLiteral(PASSPDF_PPD) + " -o PageSize=Letter");
    auto remove = qScopeGuard([] { run(QStringLiteral("lpadmin"), {"-x", "CLUB"}); });
    printing::CupsServer cups;
    const auto found = cups.destinations(5s);
    QVERIFY(std::holds_alternative<QList<printing::Destination>>(found));
    QMap<QString, printing::Destination> byName;
    for (const printing::Destination& destination : std::get<QList<printing::Destination>>(found))
        byName.insert(destination.name, destination);
    QCOMPARE(byName.keys(), (QStringList{"CLUB", "PLAN"}));
    QVERIFY(byName["PLAN"].isDefault);
    QVERIFY(!byName["CLUB"].isDefault);
    QCOMPARE(byName["PLAN"].paper.id(), QPageSize::A4);
    QCOMPARE(byName["CLUB"].paper.id(), QPageSize::Letter);
    for (const printing::Destination& destination : byName) {
        QList<QPageSize::PageSizeId> papers;
        for (const QPageSize& paper : destination.papers)
            papers << paper.id();
        QVERIFY2(papers.contains(QPageSize::A4) && papers.contains(QPageSize::Letter), qPrintable(destination.name));
    }
}

void tst_CupsServer::paperNames_data()
{
    QTest::addColumn<QString>("media");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addRow("A4") << "iso_a4_210x297mm" << QPageSize::A4;
    QTest::addRow("Letter") << "na_letter_8.5x11in" << QPageSize::Letter;
    QTest::addRow("A5") << "iso_a5_148x210mm" << QPageSize::A5;
    QTest::addRow("no size") << "custom_min" << QPageSize::Custom;
    QTest::addRow("garbled") << "iso_a4_210xmm" << QPageSize::Custom;
}

void tst_CupsServer::paperNames()
{
    QFETCH(QString, media);
    QFETCH(QPageSize::PageSizeId, paper);
    const auto read = printing::paperOf(media);
    QCOMPARE(read.has_value(), paper != QPageSize::Custom);
    if (read)
        QCOMPARE(read->id(), paper);
}

QTEST_MAIN(tst_CupsServer)
#include "tst_cups_server.moc"
