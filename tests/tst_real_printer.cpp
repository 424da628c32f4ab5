// Printing to a real network printer: an IPP Everywhere printer
// (ippeveprinter) behind the private CUPS server that CTest starts for this
// test, the queue made as a diver adds a driverless printer. The server,
// its backends, this test and its printers share a network of their own, so
// a printer's port is the one it chose, and no other test can take it.
// What only a printer can do to a plan: be switched off mid-page and come
// back without its jobs, keep no record of the jobs it has printed, stop
// answering for a while. The service is the program's own (PrintedPlans on
// CupsServer); what it tells is checked against the paper that came out.
#include "printing_test_support.h"

#include "printing/cups_server.h"
#include "printing/printed_plans.h"
#include "screens/print_texts.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace printsupport;
using namespace std::chrono_literals;
using Kind = printing::PrintFailure::Kind;
using Reason = printing::PrintDelay::Reason;

namespace {

// Whether this process runs in the network of the private server's cupsd:
// only there does the server's backend reach the printers the test starts.
bool inTheServersNetwork()
{
    struct stat own = {};
    struct stat server = {};
    const QByteArray serverNetwork = "/proc/" + QByteArray::number(cupsd()) + "/ns/net";
    return cupsd() > 0 && ::stat("/proc/self/ns/net", &own) == 0 && ::stat(serverNetwork.constData(), &server) == 0
        && own.st_ino == server.st_ino && own.st_dev == server.st_dev;
}

QString printerProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ippeveprinter"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

// The printer's print command: the page stays in the printer while the
// file "hold" is there, then comes out as a file in paper/. It ends with
// its printer, whatever becomes of the printer.
constexpr char kPrintCommand[] = R"(#!/bin/sh
here=$(dirname "$0")
printer=$PPID
: > "$here/taken/$$"
while [ -e "$here/hold" ]; do
    kill -0 "$printer" 2>/dev/null || exit 1
    sleep 0.05
done
kill -0 "$printer" 2>/dev/null || exit 1
cp "$1" "$here/paper/.$$" && mv "$here/paper/.$$" "$here/paper/$(date +%s%N).pdf"
)";

// A network printer of the test's own: ippeveprinter in a folder of the
// private server's, listening on the port it chose itself (or, switched on
// again, on the one it had), its pages coming out into that folder. It
// runs in a process group of its own with its print command: switched off,
// both are gone at once, the jobs it held with them.
class RealPrinter
{
public:
    explicit RealPrinter(const QString& name)
        : m_name(name), m_dir(privateCups() + QStringLiteral("/printers/") + name)
    {
        QDir(m_dir).removeRecursively();
        for (const char* folder : {"spool", "paper", "taken", "etc"})
            QDir().mkpath(m_dir + QLatin1Char('/') + QLatin1String(folder));
        QFile command(m_dir + QStringLiteral("/print-page"));
        if (command.open(QIODevice::WriteOnly))
            command.write(kPrintCommand);
        command.close();
        command.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    ~RealPrinter() { switchOff(); }
    RealPrinter(const RealPrinter&) = delete;
    RealPrinter& operator=(const RealPrinter&) = delete;

    // Starts the printer, on the port it had if it ran before; false if it
    // did not start (its words are in log()).
    [[nodiscard]] bool switchOn()
    {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(NO_DNSSD_LIBRARY));
        // Anything CUPS' library would keep (the keys of an encrypted
        // connection) stays in the printer's folder.
        env.insert(QStringLiteral("CUPS_SERVERROOT"), m_dir + QStringLiteral("/etc"));
        env.insert(QStringLiteral("HOME"), m_dir);
        m_process->setProcessEnvironment(env);
        m_process->setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process->start(printerProgram(),
            {"-v", "-p", QString::number(m_port), "-n", "localhost", "-d", m_dir + "/spool", "-f", "application/pdf",
                "-c", m_dir + "/print-page", m_name});
        // Its address is its own answer: the port it listens on, as it says.
        static const QRegularExpression uri(QStringLiteral("printer-uri-supported=\"ipp://[^\"]*:(\\d+)/ipp/print\""));
        QRegularExpressionMatch said;
        (void)QTest::qWaitFor(
            [&] {
                m_log += QString::fromLocal8Bit(m_process->readAll());
                said = uri.match(m_log);
                return said.hasMatch() || m_process->state() == QProcess::NotRunning;
            },
            int(support::kFailureLimit.count()));
        if (!said.hasMatch())
            return false;
        m_port = said.captured(1).toUShort();
        return true;
    }
    // Ends it at once, with the page it is printing: no job is finished.
    void switchOff()
    {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(m_process->processId()), SIGKILL);
        m_process->waitForFinished(int(support::kFailureLimit.count()));
    }
    // Its memory of jobs gone with it: switched on again, it knows none.
    void emptySpool()
    {
        QDir(m_dir + QStringLiteral("/spool")).removeRecursively();
        QDir().mkpath(m_dir + QStringLiteral("/spool"));
    }
    // It stops answering, and its page stops where it is; and goes on.
    void pause() { ::kill(-pid_t(m_process->processId()), SIGSTOP); }
    void resume() { ::kill(-pid_t(m_process->processId()), SIGCONT); }
    // The pages it takes stay in it until released.
    void holdPages()
    {
        QFile hold(m_dir + QStringLiteral("/hold"));
        QVERIFY(hold.open(QIODevice::WriteOnly));
    }
    void releasePages() { QFile::remove(m_dir + QStringLiteral("/hold")); }

    QString uri() const { return QStringLiteral("ipp://localhost:%1/ipp/print").arg(m_port); }
    quint16 port() const { return m_port; }
    // How many pages it has begun to print.
    int pagesTaken() const { return int(QDir(m_dir + QStringLiteral("/taken")).entryList(QDir::Files).size()); }
    // The pages that came out, oldest first.
    QStringList paper() const
    {
        QStringList pages;
        const QDir paper(m_dir + QStringLiteral("/paper"));
        for (const QString& page : paper.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            pages << paper.filePath(page);
        return pages;
    }
    QString log() { return m_log += m_process ? QString::fromLocal8Bit(m_process->readAll()) : QString(); }

private:
    QString m_name;
    QString m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0; // 0: the printer chooses
    QString m_log;
};

// Whole HTTP/1.1 messages out of a stream of bytes: a head, and a body of
// its Content-Length or in chunks. An interim answer ("100 Continue") has
// no body.
class HttpMessages
{
public:
    struct Message {
        QByteArray bytes; // as it came
        QByteArray body; // its chunks joined
        bool interim = false;
    };
    void append(const QByteArray& bytes) { m_buffer += bytes; }
    QByteArray rest() { return std::exchange(m_buffer, {}); }

    std::optional<Message> next()
    {
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return std::nullopt;
        const QByteArray head = m_buffer.left(headEnd + 4).toLower();
        static const QRegularExpression contentLength(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"));
        Message message;
        message.interim = head.startsWith("http/1.1 1") || head.startsWith("http/1.0 1");
        qsizetype end = head.size();
        if (message.interim) {
            // No body.
        } else if (head.contains("\r\ntransfer-encoding: chunked")) {
            for (;;) {
                const qsizetype lineEnd = m_buffer.indexOf("\r\n", end);
                if (lineEnd < 0)
                    return std::nullopt;
                const qsizetype size = m_buffer.mid(end, lineEnd - end).split(';').first().trimmed().toLongLong(nullptr, 16);
                end = lineEnd + 2;
                if (size == 0) {
                    // Trailing lines, up to an empty one.
                    for (;;) {
                        const qsizetype trailer = m_buffer.indexOf("\r\n", end);
                        if (trailer < 0)
                            return std::nullopt;
                        const bool last = trailer == end;
                        end = trailer + 2;
                        if (last)
                            break;
                    }
                    break;
                }
                if (m_buffer.size() < end + size + 2)
                    return std::nullopt;
                message.body += m_buffer.mid(end, size);
                end += size + 2;
            }
        } else if (const QRegularExpressionMatch length = contentLength.match(QString::fromLatin1(head));
                   length.hasMatch()) {
            const qsizetype size = length.captured(1).toLongLong();
            if (m_buffer.size() < end + size)
                return std::nullopt;
            message.body = m_buffer.mid(end, size);
            end += size;
        }
        message.bytes = m_buffer.left(end);
        m_buffer.remove(0, end);
        return message;
    }

private:
    QByteArray m_buffer;
};

// IPP's operation, from a request's body: it follows the version.
int operationOf(const QByteArray& ipp)
{
    return ipp.size() < 4 ? -1 : (uchar(ipp.at(2)) << 8) | uchar(ipp.at(3));
}

// The job-state an IPP answer gives, 0 if none.
int jobStateOf(const QByteArray& ipp)
{
    qsizetype at = 8; // past the version, the status and the request's id
    const auto number = [&ipp](qsizetype where) { return (uchar(ipp.at(where)) << 8) | uchar(ipp.at(where + 1)); };
    while (at < ipp.size()) {
        const uchar tag = uchar(ipp.at(at++));
        if (tag == 0x03) // the end of the attributes
            break;
        if (tag < 0x10) // a group begins
            continue;
        if (at + 2 > ipp.size())
            break;
        const int nameLength = number(at);
        const QByteArray name = ipp.mid(at + 2, nameLength);
        at += 2 + nameLength;
        if (at + 2 > ipp.size())
            break;
        const int valueLength = number(at);
        const QByteArray value = ipp.mid(at + 2, valueLength);
        at += 2 + valueLength;
        if (tag == 0x23 && name == "job-state" && value.size() == 4) // an enum
            return qFromBigEndian<qint32>(value.constData());
    }
    return 0;
}

QByteArray ippAttribute(char tag, const QByteArray& name, const QByteArray& value)
{
    QByteArray bytes(1, tag);
    bytes += char(name.size() >> 8);
    bytes += char(name.size() & 0xff);
    bytes += name;
    bytes += char(value.size() >> 8);
    bytes += char(value.size() & 0xff);
    return bytes + value;
}

// The printer's answer that it knows no such job, to the request that
// `answer` answered.
QByteArray noSuchJob(const QByteArray& answer)
{
    QByteArray ipp("\x02\x00\x04\x06", 4); // IPP 2.0, client-error-not-found
    ipp += answer.mid(4, 4); // the request's id
    ipp += '\x01'; // operation attributes
    ipp += ippAttribute('\x47', "attributes-charset", "utf-8");
    ipp += ippAttribute('\x48', "attributes-natural-language", "en");
    ipp += '\x03';
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " + QByteArray::number(ipp.size())
        + "\r\n\r\n" + ipp;
}

// In front of a real printer, a printer that keeps no record of its jobs:
// every question about a job that has ended (printed, cancelled or
// aborted) is answered "not found", as by a printer that forgets a job as
// soon as it is done. Everything else passes as it is.
class ForgetfulFront : public LoopbackServer
{
public:
    explicit ForgetfulFront(quint16 printerPort) : m_printerPort(printerPort) { }
    ~ForgetfulFront() override
    {
        quit();
        wait();
    }
    QString uri() { return QStringLiteral("ipp://%1/ipp/print").arg(QString::fromLatin1(address())); }
    // The answers about a job that ended that it turned into "not found".
    std::atomic<int> forgotten = 0;

protected:
    void serve(QTcpServer& server) override
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* client = server.nextPendingConnection()) {
                auto* printer = new QTcpSocket(client);
                printer->connectToHost(QHostAddress::LocalHost, m_printerPort);
                auto requests = std::make_shared<HttpMessages>();
                auto answers = std::make_shared<HttpMessages>();
                auto operations = std::make_shared<QList<int>>(); // of the requests not answered yet
                QObject::connect(client, &QTcpSocket::readyRead, printer, [client, printer, requests, operations] {
                    const QByteArray bytes = client->readAll();
                    printer->write(bytes); // at once: a request may wait for "100 Continue"
                    requests->append(bytes);
                    while (const auto request = requests->next())
                        operations->append(operationOf(request->body));
                });
                QObject::connect(printer, &QTcpSocket::readyRead, client, [this, client, printer, answers, operations] {
                    answers->append(printer->readAll());
                    while (const auto answer = answers->next()) {
                        if (answer->interim) {
                            client->write(answer->bytes);
                            continue;
                        }
                        const int operation = operations->isEmpty() ? -1 : operations->takeFirst();
                        constexpr int kGetJobAttributes = 0x0009;
                        constexpr int kCancelled = 7; // cancelled, aborted and completed follow
                        if (operation == kGetJobAttributes && jobStateOf(answer->body) >= kCancelled) {
                            ++forgotten;
                            client->write(noSuchJob(answer->body));
                        } else {
                            client->write(answer->bytes);
                        }
                    }
                });
                const auto letGo = [client, answers] {
                    client->write(answers->rest());
                    client->disconnectFromHost();
                };
                QObject::connect(printer, &QTcpSocket::disconnected, client, letGo);
                QObject::connect(printer, &QTcpSocket::errorOccurred, client, letGo);
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }

private:
    quint16 m_printerPort;
};

// A plan to print, told apart from others by its mark.
PlanImage markedPlan(int mark)
{
    PlanImage image;
    image.size = QSize(400, 200);
    QPainter painter(&image.picture);
    painter.drawRect(10, 10, 380, 180);
    painter.drawText(40, 100, QStringLiteral("Dykplan %1").arg(mark));
    painter.end();
    return image;
}

// Whether a page that came out is the plan with this mark.
bool isPlan(const QString& page, int mark)
{
    return pageText(page).contains(QStringLiteral("Dykplan %1").arg(mark));
}

// A queue of the private server for the printer at `uri`, made as a diver
// adds a driverless printer: CUPS asks the printer what it can do. lpadmin
// returns before the server has done so; until then the queue is a raw one
// ("Local Raw Printer"), and CUPS aborts a PDF sent to it ("Unable to
// convert file 0 to printable format").
void addQueue(const QString& name, const QString& uri)
{
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", uri, "-m", "everywhere"}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
    QString options;
    const auto ready = [&] {
        return (options = run(QStringLiteral("lpoptions"), {"-p", name})).contains(QLatin1String("IPP Everywhere"));
    };
    (void)QTest::qWaitFor(ready, int(support::kFailureLimit.count()));
    QVERIFY2(ready(), qPrintable(QStringLiteral("the queue's driver never came: ") + options));
}

void removeQueue(const QString& name)
{
    run(QStringLiteral("cancel"), {"-a", name});
    run(QStringLiteral("lpadmin"), {"-x", name});
}

// What the private server says of the queue's printer: its reasons, in
// IPP's words, as CUPS' own command gives them.
QStringList printerReasons(const QString& queue)
{
    static const QRegularExpression reasons(QStringLiteral("(?:^|\\s)printer-state-reasons=(\\S+)"));
    const QString options = run(QStringLiteral("lpoptions"), {"-p", queue});
    const QRegularExpressionMatch said = reasons.match(options);
    return said.hasMatch() ? said.captured(1).split(QLatin1Char(',')) : QStringList{options};
}

// The print service as the program has it, on the private server, and
// everything it tells.
struct Service {
    printing::PrintedPlans plans{QStringLiteral("Dykplanering"), std::make_shared<printing::CupsServer>()};
    QSignalSpy failed{&plans, &printing::PrintedPlans::failed};
    QSignalSpy delayed{&plans, &printing::PrintedPlans::delayed};
    QSignalSpy printedAfterAll{&plans, &printing::PrintedPlans::printedAfterAll};

    explicit Service(std::chrono::milliseconds patience)
    {
        plans.setPatience(patience);
        plans.setPollInterval(100ms);
    }
    void print(const QString& queue, int mark)
    {
        printing::PrintRequest request;
        request.printer = queue;
        plans.print(markedPlan(mark), request);
    }

    QList<Kind> failures() const { return printsupport::failureKinds(failed); }
    QList<Reason> delays() const { return printsupport::delayReasons(delayed); }
    // Everything told so far, for a failure's message.
    QString told() const
    {
        QStringList said;
        for (const QList<QVariant>& signal : failed) {
            const auto failure = signal.at(2).value<printing::PrintFailure>();
            said << QStringLiteral("failed: \"%1: %2\" (kind %3)")
                        .arg(PrintTexts::failedTitle(failure), PrintTexts::reason(failure))
                        .arg(int(failure.kind));
        }
        for (const QList<QVariant>& signal : delayed) {
            const auto delay = signal.at(2).value<printing::PrintDelay>();
            said << QStringLiteral("delayed (reason %1, \"%2\")").arg(int(delay.reason)).arg(delay.said.text);
        }
        if (!printedAfterAll.isEmpty())
            said << QStringLiteral("printed after all, %1 times").arg(printedAfterAll.size());
        if (said.isEmpty())
            said << QStringLiteral("nothing told");
        said << QStringLiteral("%1 plans still followed").arg(plans.followed());
        return said.join(QStringLiteral("; "));
    }
    // Waits until the service follows no plan any more: each is told, or
    // known to have printed.
    [[nodiscard]] bool settled() const
    {
        return QTest::qWaitFor([this] { return plans.followed() == 0; }, int(support::kFailureLimit.count()));
    }
};

// Switches the printer off while it prints a page of the plan with this
// mark, and on again, the job gone from its memory; returns once CUPS has
// ended the job. What the service tells of it is the caller's to check.
void cutOffMidPage(RealPrinter& printer, const QString& queue, Service& service, int mark, bool delayToldFirst)
{
    printer.holdPages();
    const int taken = printer.pagesTaken();
    service.print(queue, mark);
    WAIT_VERIFY(printer.pagesTaken() > taken, support::kFailureLimit.count());
    if (delayToldFirst)
        WAIT_VERIFY(!service.delayed.isEmpty(), support::kFailureLimit.count());
    printer.switchOff();
    printer.emptySpool();
    printer.releasePages();
    QVERIFY2(printer.switchOn(), qPrintable(printer.log()));
    QVERIFY2(service.settled(), qPrintable(service.told()));
    // The page never came out, and the queue says its printer lost the job.
    QVERIFY2(printer.paper().isEmpty(), qPrintable(printer.paper().join(' ')));
    QVERIFY2(printerReasons(queue).contains(QStringLiteral("cups-ipp-missing-job-history")),
        qPrintable(printerReasons(queue).join(' ')));
}

enum class PrinterKind {
    ForgotAJob, // a job was cut off by switching it off mid-page, and forgotten
    KeepsNoHistory, // it forgets every job as soon as it is done
};

} // namespace

class tst_RealPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aPlanCutOffMidPageIsNeverToldPrinted_data();
    void aPlanCutOffMidPageIsNeverToldPrinted();
    void plansThatPrintAreToldPrinted_data();
    void plansThatPrintAreToldPrinted();
    void aPrinterThatStopsAnsweringIsToldAndPrintsAfterAll_data();
    void aPrinterThatStopsAnsweringIsToldAndPrintsAfterAll();

private:
    // A name of its own for each row's printer and queue: nothing an earlier
    // row left on the server (its queue's jobs, what CUPS says of its
    // printer) is taken for this row's.
    QString nameFor(const QString& printer) { return QStringLiteral("%1-%2").arg(printer).arg(++m_rows); }

    QString m_queue;
    int m_rows = 0;
};

void tst_RealPrinter::initTestCase()
{
    requirePrivateCups();
    QVERIFY2(inTheServersNetwork(),
        "run through CTest, which runs this test in the network of its print server (tests/cups/in-server-network.sh)");
    QVERIFY2(!printerProgram().isEmpty(), "ippeveprinter is missing (the package cups-ipp-utils)");
    QVERIFY2(QFile::exists(QStringLiteral(NO_DNSSD_LIBRARY)), NO_DNSSD_LIBRARY);
    qRegisterMetaType<printing::PrintFailure>();
    qRegisterMetaType<printing::PrintDelay>();
}

void tst_RealPrinter::cleanup()
{
    if (!m_queue.isEmpty())
        removeQueue(std::exchange(m_queue, {}));
}

void tst_RealPrinter::aPlanCutOffMidPageIsNeverToldPrinted_data()
{
    QTest::addColumn<bool>("delayToldFirst");
    QTest::addRow("nothing told before") << false;
    QTest::addRow("its delay told before") << true;
}

void tst_RealPrinter::aPlanCutOffMidPageIsNeverToldPrinted()
{
    // The printer is switched off mid-page and on again at once, its spool
    // empty: CUPS finds the job gone from it and ends it "completed". No
    // paper came out; the diver hears that it is not known.
    QFETCH(bool, delayToldFirst);
    RealPrinter printer(m_queue = nameFor(QStringLiteral("Klubbskrivare")));
    QVERIFY2(printer.switchOn(), qPrintable(printer.log()));
    addQueue(m_queue, printer.uri());
    Service service(delayToldFirst ? 1s : support::kFailureLimit);
    cutOffMidPage(printer, m_queue, service, 1, delayToldFirst);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(service.printedAfterAll.isEmpty(), qPrintable(service.told()));
    QVERIFY2(service.failures() == QList<Kind>{Kind::EndUnconfirmed}, qPrintable(service.told()));
    const auto told = service.failed.first().at(2).value<printing::PrintFailure>();
    QVERIFY(!told.certain());
    QVERIFY(told.endedUnseen());
    QCOMPARE(told.where, m_queue);
}

void tst_RealPrinter::plansThatPrintAreToldPrinted_data()
{
    QTest::addColumn<PrinterKind>("kind");
    QTest::addColumn<bool>("delayToldFirst");
    QTest::addRow("after a job forgotten mid-page") << PrinterKind::ForgotAJob << false;
    QTest::addRow("after a job forgotten mid-page, a delay told first") << PrinterKind::ForgotAJob << true;
    QTest::addRow("on a printer that keeps no job history") << PrinterKind::KeepsNoHistory << false;
    QTest::addRow("on a printer that keeps no job history, a delay told first") << PrinterKind::KeepsNoHistory << true;
}

void tst_RealPrinter::plansThatPrintAreToldPrinted()
{
    // Plans that came out of a printer that answered all through their
    // jobs' lives have printed, and are told so: nothing at all, or, where
    // a delay was told, that they printed after all. CUPS keeps saying that
    // the printer lost track of a job (cups-ipp-missing-job-history): of one
    // before them, or, on a printer that keeps no record of its jobs, of
    // every job once it is done.
    QFETCH(PrinterKind, kind);
    QFETCH(bool, delayToldFirst);
    RealPrinter printer(m_queue = nameFor(QStringLiteral("Båtskrivare")));
    QVERIFY2(printer.switchOn(), qPrintable(printer.log()));
    std::optional<ForgetfulFront> front;
    if (kind == PrinterKind::KeepsNoHistory) {
        front.emplace(printer.port());
        front->start();
        addQueue(m_queue, front->uri());
    } else {
        addQueue(m_queue, printer.uri());
        Service earlier(support::kFailureLimit);
        cutOffMidPage(printer, m_queue, earlier, 0, false);
        if (QTest::currentTestFailed())
            return;
    }

    for (const int mark : {1, 2, 3}) {
        // The first job a printer without job history forgets looks to CUPS
        // exactly like one cut off mid-page: the printer gets its word of a
        // lost record with it. That plan is told as not known; from then on
        // the word was there before each job, and the printer answered
        // throughout.
        const bool firstForgotten = kind == PrinterKind::KeepsNoHistory && mark == 1;
        Service service(delayToldFirst ? 1s : support::kFailureLimit);
        const int pages = int(printer.paper().size());
        if (delayToldFirst) {
            // The page stays in the printer until the delay is told.
            printer.holdPages();
            service.print(m_queue, mark);
            WAIT_VERIFY(!service.delayed.isEmpty(), support::kFailureLimit.count());
            printer.releasePages();
        } else {
            service.print(m_queue, mark);
        }
        QVERIFY2(service.settled(), qPrintable(service.told()));
        // It came out whole ...
        QCOMPARE(printer.paper().size(), pages + 1);
        QVERIFY2(isPlan(printer.paper().last(), mark), qPrintable(pageText(printer.paper().last())));
        // ... where CUPS says the printer lost track of a job ...
        QVERIFY2(printerReasons(m_queue).contains(QStringLiteral("cups-ipp-missing-job-history")),
            qPrintable(printerReasons(m_queue).join(' ')));
        if (front)
            QVERIFY(front->forgotten.load() >= mark);
        if (firstForgotten) {
            // ... and is told as not known, never as printed.
            QVERIFY2(service.failed.size() == 1
                    && service.failed.at(0).at(2).value<printing::PrintFailure>().kind
                        == printing::PrintFailure::Kind::EndUnconfirmed,
                qPrintable(service.told()));
            QVERIFY2(service.printedAfterAll.isEmpty(), qPrintable(service.told()));
            continue;
        }
        // ... and is told as printed.
        QVERIFY2(service.failed.isEmpty(), qPrintable(service.told()));
        QVERIFY2(service.printedAfterAll.size() == (delayToldFirst ? 1 : 0), qPrintable(service.told()));
    }
}

void tst_RealPrinter::aPrinterThatStopsAnsweringIsToldAndPrintsAfterAll_data()
{
    QTest::addColumn<bool>("midPage");
    QTest::addRow("stopped before the plan reaches it") << false;
    QTest::addRow("stopped mid-page") << true;
}

void tst_RealPrinter::aPrinterThatStopsAnsweringIsToldAndPrintsAfterAll()
{
    // The printer stops answering while the plan waits for it, and goes on
    // later: the delay is told with what the queue says of it, and then
    // that the plan printed after all.
    QFETCH(bool, midPage);
    RealPrinter printer(m_queue = nameFor(QStringLiteral("Skrivare-Å")));
    QVERIFY2(printer.switchOn(), qPrintable(printer.log()));
    addQueue(m_queue, printer.uri());
    Service service(1s);
    if (midPage) {
        printer.holdPages();
        service.print(m_queue, 1);
        WAIT_VERIFY(printer.pagesTaken() == 1, support::kFailureLimit.count());
        printer.pause();
        printer.releasePages(); // seen once it runs again
    } else {
        printer.pause();
        service.print(m_queue, 1);
    }
    // A queue that gives no reason may be told so first; the printer's
    // state gives one.
    const auto withAReason = [&] {
        return std::ranges::any_of(service.delays(), [](Reason reason) { return reason != Reason::Waiting; });
    };
    (void)QTest::qWaitFor(withAReason, int(support::kFailureLimit.count()));
    QVERIFY2(withAReason(), qPrintable(service.told()));
    const auto delay = service.delayed.first().at(2).value<printing::PrintDelay>();
    QCOMPARE(delay.printer, m_queue);
    QVERIFY2(service.failed.isEmpty(), qPrintable(service.told()));
    QVERIFY2(printer.paper().isEmpty(), "a printer that does not answer prints nothing");

    printer.resume();
    QVERIFY2(service.settled(), qPrintable(service.told()));
    QCOMPARE(printer.paper().size(), 1);
    QVERIFY2(isPlan(printer.paper().first(), 1), qPrintable(pageText(printer.paper().first())));
    QVERIFY2(service.failed.isEmpty(), qPrintable(service.told()));
    QVERIFY2(service.printedAfterAll.size() == 1, qPrintable(service.told()));
}

QTEST_MAIN(tst_RealPrinter)
#include "tst_real_printer.moc"
