// What the printing tests share: the private CUPS server that CTest starts
// for them (CUPS_SERVER, PRIVATE_CUPS) and its queues, the printed jobs read
// back from its spool, print servers that never answer, a proxy in front of
// the private server that spoils chosen requests, and the answers to the
// modal dialogs that printing brings up.
#pragma once

#include "planner_test_support.h"
#include "print_signals.h"

#include "printing/print_outcomes.h"
#include "sheet/sheet_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace printsupport {


using namespace support;
using Field = PlanSheet::Field;

inline QString privateCups()
{
    return qEnvironmentVariable("PRIVATE_CUPS");
}

// Fails the test unless it runs on the private server that CTest starts,
// never on the machine's own printers.
inline void requirePrivateCups()
{
    QVERIFY2(!privateCups().isEmpty(), "run through CTest, which starts the private CUPS server");
    QVERIFY2(qEnvironmentVariable("CUPS_SERVER").startsWith(privateCups()), "never the machine's own printers");
}

// The program's output, its messages in the words tested here whatever the
// machine's language.
inline QString runOnce(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    process.waitForFinished(60000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Whether the print server of CUPS_SERVER answers: lpstat says so in words.
inline bool serverAnswers()
{
    int rc = 0;
    return runOnce(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &rc)
        .contains(QLatin1String("scheduler is running"));
}

// Whether the command asks the print server: one of CUPS' commands, alone
// or in a shell's command line.
inline bool asksPrintServer(const QString& program, const QStringList& args)
{
    static const QRegularExpression cups(
        QStringLiteral("(^|[\\s/|&;(])(lp|lpstat|lpadmin|lpoptions|lpmove|cancel|cupsenable|cupsdisable|cupsaccept|"
                       "cupsreject)(\\s|$)"));
    return cups.match(program).hasMatch()
        || (program == QLatin1String("sh") && cups.match(args.join(QLatin1Char(' '))).hasMatch());
}

// Runs a program and returns what it said. A command to the print server
// that failed while the server did not answer is run again, for up to a
// minute: a server just started, or let go again, answers the command's own
// question before the test goes on. (CUPS' commands tell a server that is
// not there in many words: "Unable to connect", "Bad file descriptor",
// "Invalid destination".)
inline QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    const QDeadlineTimer patience(60000);
    const bool asksServer = asksPrintServer(program, args);
    for (;;) {
        int rc = 0;
        const QString said = runOnce(program, args, &rc);
        if (rc != 0 && asksServer && !patience.hasExpired() && !serverAnswers()) {
            QThread::msleep(100);
            continue;
        }
        if (exitCode)
            *exitCode = rc;
        return said;
    }
}

// The documents the server has kept, oldest first.
inline QStringList spooledJobs()
{
    QDir spool(privateCups() + QStringLiteral("/spool"));
    return spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
}

inline QString spoolPath(const QString& job)
{
    return privateCups() + QStringLiteral("/spool/") + job;
}

// The page's text with runs of white space folded, so that checks do not
// depend on where the text tool breaks lines.
// In layout mode the sentences of the sheet stay together; in reading order
// the note column does.
inline QString pageText(const QString& pdf, bool layout = true)
{
    QStringList args{pdf, QStringLiteral("-")};
    if (layout)
        args.prepend(QStringLiteral("-layout"));
    return run(QStringLiteral("pdftotext"), args).simplified();
}

// A PDF's page size in points, as pdfinfo gives it: "842 x 595".
inline QString pageSizeOf(const QString& pdf)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = size.match(info);
    return m.hasMatch() ? m.captured(1) : info;
}

// The server's note of the last job it printed: queue, copies, title, paper.
inline QString lastPageLogLine()
{
    QFile log(privateCups() + QStringLiteral("/log/page_log"));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("no page log");
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QStringLiteral("nothing in the page log") : lines.last();
}

struct Word {
    QString text;
    QRectF box; // in points, from the page's top left corner
};

// Every word on the PDF's pages with its box, as pdftotext reads them.
inline QList<Word> printedWords(const QString& pdf)
{
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<Word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(run("pdftotext", {"-bbox", pdf, "-"})))
        words.append({m.captured(5),
            QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

inline QRectF boxOf(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return w.box;
    return {};
}

// The page as it goes to the printer, on paper of `size`, written to
// `path`; returns the printable rectangle, in points.
inline QRectF printToPdf(const plan::Paper& paper, const QPageSize& size, const QString& path)
{
    if (writePdf(planPdf(recordPlan(paper), planDocumentName(), size), path))
        return {};
    const QPageLayout page(size, QPageLayout::Landscape,
        QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
    return page.paintRect(QPageLayout::Point);
}

inline void addPrinter()
{
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"),
        {"-p", "PLAN", "-E", "-v", "file://" + privateCups() + "/out/job.pdf", "-P", QStringLiteral(PASSPDF_PPD)}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
    QCOMPARE(run(QStringLiteral("lpadmin"), {"-d", "PLAN"}, &rc), QString());
}

inline void removePrinter()
{
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"), {"-x", "PLAN"}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
}

// Plans a whole road and returns the second-dive screen.
inline QWidget& planRoad(WindowSet& windows)
{
    windows.start();
    [&] {
        QVERIFY(playAll(windows,
            {"site1:Gåsön, Norrtälje", "site2:Väddö kanal", "depth:21", "time:60", "reveal", "interval:0:29 - 0:49",
                "go", "second:15"}));
    }();
    return windows.window(Window::SecondDive);
}

// What the page of the planned road says, as its sentences run.
inline const QStringList kPlannedRoadSentences = {"Dykplanering VELKOR v1.0", "Här ska du göra ditt 1:a dyk",
    "Gåsön, Norrtälje", "Du dyker på max 21 meters djup i 60 minuter första dyket", "(Timmar:minuter - Timmar:minuter)",
    "Där efter ska du ha en paus på mellan 0:29 - 0:49 innan du fortsätter dyk 2", "Varning!",
    "Här ska du göra ditt 2:a dyk", "Väddö kanal", "Dyk 2 har du valt att dyka på 15 meters djup",
    "Den justerade maximala dyktiden (AMDT) blir 0 min (Vänta minst 32 min",
    "och ditt kvarvarande kväveöverskott (RNT) är då 87", "LYCKA TILL MED DYKNINGEN!", "Kvimsel"};

inline QStringList visibleState(QWidget& form2)
{
    QStringList state;
    for (const QString& name : QStringList{seconddive::kNewGroupFieldName, seconddive::kAmdtFieldName,
             seconddive::kRntFieldName, secondDepthList("J")})
        state << textOf(form2, name);
    state << shownOf(form2, secondDepthLists());
    return state;
}

// Answers the next modal dialogs as they come, one answer each, and turns
// away any further one.
class DialogAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget*)>;
    explicit DialogAnswers(QList<Answer> answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            // A dialog counts once it is the active one at two looks in a
            // row: one whose own question has just been answered is active
            // again for a moment, on its way out.
            if (dialog != m_candidate) {
                m_candidate = dialog;
                return;
            }
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            seen << dialog->objectName();
            if (!m_answers.isEmpty()) {
                const QPointer<QWidget> answered = dialog;
                m_answers.takeFirst()(dialog);
                // A check in the answer that failed leaves the dialog open.
                if (QTest::currentTestFailed() && answered && answered->isVisible())
                    sendAway(answered);
                return;
            }
            // A dialog no one expected is noted and sent away, so that the
            // test goes on to fail at once rather than wait on it.
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                seen.last() += QStringLiteral(": ") + box->text();
            sendAway(dialog);
        });
        m_timer.start();
    }
    QStringList seen;

private:
    static void sendAway(QWidget* dialog)
    {
        if (auto* asking = qobject_cast<QDialog*>(dialog))
            asking->reject();
        else
            dialog->close();
    }

    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_candidate;
    QPointer<QWidget> m_last;
};

// Points the queue at a printer that never answers: nothing listens on
// the discard port, and CUPS keeps trying to reach it.
inline void silencePrinter()
{
    run(QStringLiteral("cancel"), {"-a", "PLAN"});
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"), {"-p", "PLAN", "-v", "ipp://127.0.0.1:9/ipp/print"}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
}

// The ids of the jobs CUPS still has to print on the queue.
inline QStringList waitingJobs()
{
    return run(QStringLiteral("lpstat"), {"-o", "PLAN"}).split('\n', Qt::SkipEmptyParts);
}

// Empties the queue and points it at its file again.
inline void restorePrinter()
{
    run(QStringLiteral("cancel"), {"-a", "PLAN"});
    addPrinter();
}

// Notes a message box's text and the captions of its buttons, then presses
// the button that `which` finds.
inline DialogAnswers::Answer readBox(
    QString& prompt, QStringList& buttons, std::function<QAbstractButton*(QMessageBox*)> which)
{
    return [&prompt, &buttons, which](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY2(box, qPrintable(dialog->objectName() + QStringLiteral(" is no message box")));
        prompt = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        QAbstractButton* button = which(box);
        if (!button)
            box->reject(); // so that the test goes on to fail, rather than crash or wait
        QVERIFY2(button, "the message box has no such button");
        button->click();
    };
}

// Presses a message box's standard button, or its button of that object
// name; fails the test, and sends the dialog away, if there is none.
inline DialogAnswers::Answer press(QMessageBox::StandardButton which)
{
    return [which](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY2(box, qPrintable(dialog->objectName() + QStringLiteral(" is no message box")));
        QAbstractButton* button = box->button(which);
        QVERIFY2(button, qPrintable(box->objectName() + QStringLiteral(" has no such button")));
        button->click();
    };
}

inline DialogAnswers::Answer press(const char* objectName)
{
    return [objectName](QWidget* dialog) {
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
        QVERIFY2(button, qPrintable(dialog->objectName() + QStringLiteral(" has no ") + objectName));
        button->click();
    };
}

// Saves through the file dialog as a user does: the whole path typed into
// the name field.
inline DialogAnswers::Answer typePath(const QString& path)
{
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY2(files, qPrintable(dialog->objectName() + QStringLiteral(" is no file dialog")));
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

// A server on a loopback port, on a thread of its own, so that it keeps to
// its script whatever the screens' thread does. `serve` sets up how it
// answers the connections it takes.
class LoopbackServer : public QThread
{
public:
    ~LoopbackServer() override
    {
        quit();
        wait();
    }
    QByteArray address()
    {
        m_listening.acquire();
        m_listening.release();
        return "127.0.0.1:" + QByteArray::number(m_port);
    }

protected:
    virtual void serve(QTcpServer& server) = 0;
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        serve(server);
        m_listening.release();
        exec();
    }

private:
    QSemaphore m_listening;
    std::atomic<quint16> m_port = 0;
};

// A print server that takes connections and never answers: it holds each
// one for `holdFor`, then lets go and takes no more.
class HoldingServer : public LoopbackServer
{
public:
    explicit HoldingServer(std::chrono::milliseconds holdFor) : m_holdFor(holdFor) { }
    ~HoldingServer() override
    {
        quit();
        wait();
    }
    int connections() const { return m_connections; }
    bool letGo() const { return m_letGo; }

protected:
    void serve(QTcpServer& server) override
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++m_connections;
                QTimer::singleShot(m_holdFor, &server, [this, &server, socket] {
                    m_letGo = true;
                    server.close();
                    socket->abort();
                });
            }
        });
    }

private:
    std::chrono::milliseconds m_holdFor;
    std::atomic<int> m_connections = 0;
    std::atomic<bool> m_letGo = false;
};

// The words of a PDF page whose boxes reach outside `area`, in points.
inline QStringList wordsOutside(const QString& pdf, const QRectF& area)
{
    QStringList outside;
    for (const Word& w : printedWords(pdf))
        if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
            outside << w.text;
    return outside;
}

// Runs a shell command line; fails the test if it fails.
inline void shell(const QString& command)
{
    int rc = 0;
    const QString out = run(QStringLiteral("sh"), {QStringLiteral("-c"), command}, &rc);
    QVERIFY2(rc == 0, qPrintable(command + QStringLiteral(": ") + out));
}

// The private print server's process.
inline pid_t cupsd()
{
    QFile file(privateCups() + QStringLiteral("/cupsd.pid"));
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

// A print server on a loopback port that takes every connection and never
// says a word: CUPS_SERVER points there while it lives.
class SilentServer
{
public:
    SilentServer() : m_before(qgetenv("CUPS_SERVER"))
    {
        if (m_listener.listen(QHostAddress::LocalHost))
            qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(m_listener.serverPort()));
    }
    ~SilentServer() { qputenv("CUPS_SERVER", m_before); }
    bool listening() const { return m_listener.isListening(); }

private:
    QByteArray m_before;
    QTcpServer m_listener;
};

// The ids of the jobs on the queue still to print, as "PLAN-7".
inline QStringList waitingIds(const QString& queue = QStringLiteral("PLAN"))
{
    QStringList ids;
    for (const QString& line : run(QStringLiteral("lpstat"), {"-o", queue}).split('\n', Qt::SkipEmptyParts))
        ids << line.section(' ', 0, 0);
    return ids;
}

// How many times the watch has asked the server about its jobs.
inline int jobQuestions()
{
    QFile log(privateCups() + QStringLiteral("/log/access_log"));
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Get-Jobs")) : 0;
}

// The server running again, holding no jobs, and its queue as it was.
inline void putServerBack()
{
    ::kill(cupsd(), SIGCONT);
    shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
    restorePrinter();
}

// Holds every new job on the queue until it is let go.
inline void holdJobs()
{
    shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=indefinite"));
}

// A 100 ms timer on the GUI thread: the longest it waited between two
// firings is how long the GUI thread was held meanwhile.
class GuiTick
{
public:
    GuiTick()
    {
        m_tick.setInterval(100);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_clock.elapsed() - m_last);
            m_last = m_clock.elapsed();
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_tick.start();
    }
    void stop() { m_tick.stop(); }
    qint64 elapsed() const { return m_clock.elapsed(); }
    qint64 longestWait() const { return m_longest; }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};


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

} // namespace printsupport
