// Printing the plan sheet for real, through a private CUPS server that
// CTest starts for this test (CUPS_SERVER, PRIVATE_CUPS): the printed job is
// read back from the server's spool.
#include "planner_test_support.h"

#include "app/program.h"
#include "app/translations.h"
#include "screens/second_dive_screen.h"
#include "sheet/cups_jobs.h"
#include "sheet/plan_text.h"
#include "sheet/printed_plans.h"
#include "sheet/sheet_printer.h"
#include "tables/dive_tables.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>
#include <unistd.h>

using namespace support;
using Field = PlanSheet::Field;

namespace {

QString privateCups()
{
    return qEnvironmentVariable("PRIVATE_CUPS");
}

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The documents the server has kept, oldest first.
QStringList spooledJobs()
{
    QDir spool(privateCups() + QStringLiteral("/spool"));
    return spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
}

QString spoolPath(const QString& job)
{
    return privateCups() + QStringLiteral("/spool/") + job;
}

// The page's text with runs of white space folded, so that checks do not
// depend on where the text tool breaks lines.
// In layout mode the sentences of the sheet stay together; in reading order
// the note column does.
QString pageText(const QString& pdf, bool layout = true)
{
    QStringList args{pdf, QStringLiteral("-")};
    if (layout)
        args.prepend(QStringLiteral("-layout"));
    return run(QStringLiteral("pdftotext"), args).simplified();
}

struct Word {
    QString text;
    QRectF box; // in points, from the page's top left corner
};

// Every word on the PDF's pages with its box, as pdftotext reads them.
QList<Word> printedWords(const QString& pdf)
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

QRectF boxOf(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return w.box;
    return {};
}

// Prints the sheet into a PDF file on paper of `size`, as on a printer;
// returns the printable rectangle, in points.
QRectF printToPdf(PlanSheet& sheet, const QPageSize& size, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(size);
    if (printPlanSheet(sheet, printer))
        return {};
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

void addPrinter()
{
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"),
        {"-p", "PLAN", "-E", "-v", "file://" + privateCups() + "/out/job.pdf", "-P", QStringLiteral(PASSPDF_PPD)}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
    QCOMPARE(run(QStringLiteral("lpadmin"), {"-d", "PLAN"}, &rc), QString());
}

void removePrinter()
{
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"), {"-x", "PLAN"}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
}

// Plans a whole road and returns the second-dive screen.
QWidget& planRoad(WindowSet& windows)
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
const QStringList kPlannedRoadSentences = {"Dykplanering VELKOR v1.0", "Här ska du göra ditt 1:a dyk",
    "Gåsön, Norrtälje", "Du dyker på max 21 meters djup i 60 minuter första dyket", "(Timmar:minuter - Timmar:minuter)",
    "Där efter ska du ha en paus på mellan 0:29 - 0:49 innan du fortsätter dyk 2", "Varning!",
    "Här ska du göra ditt 2:a dyk", "Väddö kanal", "Dyk 2 har du valt att dyka på 15 meters djup",
    "Den justerade maximala dyktiden (AMDT) blir 0 min (Vänta minst 32 min",
    "och ditt kvarvarande kväveöverskott (RNT) är då 87", "LYCKA TILL MED DYKNINGEN!", "Kvimsel"};

QStringList visibleState(QWidget& form2)
{
    QStringList state;
    for (const QString& name : QStringList{"Text1", "Text2", "Text3", "Combo10"})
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
    QPointer<QWidget> m_last;
};

// Points the queue at a printer that never answers: nothing listens on
// the discard port, and CUPS keeps trying to reach it.
void silencePrinter()
{
    run(QStringLiteral("cancel"), {"-a", "PLAN"});
    int rc = 0;
    const QString out = run(QStringLiteral("lpadmin"), {"-p", "PLAN", "-v", "ipp://127.0.0.1:9/ipp/print"}, &rc);
    QVERIFY2(rc == 0, qPrintable(out));
}

// The ids of the jobs CUPS still has to print on the queue.
QStringList waitingJobs()
{
    return run(QStringLiteral("lpstat"), {"-o", "PLAN"}).split('\n', Qt::SkipEmptyParts);
}

// Empties the queue and points it at its file again.
void restorePrinter()
{
    run(QStringLiteral("cancel"), {"-a", "PLAN"});
    addPrinter();
}

// Notes a message box's text and the captions of its buttons, then presses
// the button that `which` finds.
DialogAnswers::Answer readBox(
    QString& prompt, QStringList& buttons, std::function<QAbstractButton*(QMessageBox*)> which)
{
    return [&prompt, &buttons, which](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            dialog->close(); // so that the test goes on to fail, rather than wait
        QVERIFY(box);
        prompt = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        which(box)->click();
    };
}

// Saves through the file dialog as a user does: the whole path typed into
// the name field.
DialogAnswers::Answer typePath(const QString& path)
{
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

// Where the test binary, started again as its own helper, writes the PDF
// that it reads from standard input; see tst_Printing::initMain.
constexpr char kWritePdfTo[] = "TST_PRINTING_WRITE_PDF_TO";

// Writes `pdf` as the plan is saved, to plan.pdf in a file system of its
// own: a tmpfs mounted with `mountOptions` in a private mount namespace, which only
// the helper process sees and which ends with it. No disk or device of the
// machine is reachable from there. Returns what the helper said, one line
// per failure text and the files left in the file system, or the reason no
// namespace could be made, as `skipped`.
QStringList writeInPrivateFileSystem(const QByteArray& pdf, const QString& mountOptions, QString* skipped)
{
    QTemporaryDir mountPoint;
    QStringList command{"--mount", "--propagation", "private"};
    if (geteuid() != 0)
        command.prepend("--map-root-user");
    command << QStringList{"sh", "-c", "mount -t tmpfs -o \"$1\" tmpfs \"$2\" && exec \"$3\"", "sh"} << mountOptions
            << mountPoint.path() << QCoreApplication::applicationFilePath();
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWritePdfTo, mountPoint.filePath("plan.pdf"));
    helper.setProcessEnvironment(env);
    helper.start(QStringLiteral("unshare"), command);
    helper.write(pdf);
    helper.closeWriteChannel();
    if (!helper.waitForFinished(30000)) {
        helper.kill();
        helper.waitForFinished();
        return {QStringLiteral("the helper did not end")};
    }
    QStringList said = QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString errors = QString::fromUtf8(helper.readAllStandardError());
    if (said.isEmpty())
        *skipped = "no private mount namespace here: " + errors;
    else if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        said << "the helper failed: " + errors;
    // The tmpfs was the helper's alone: the folder here stays empty.
    if (!QDir(mountPoint.path()).isEmpty())
        said << QStringLiteral("seen outside: ") + QDir(mountPoint.path()).entryList().join(' ');
    return said;
}

// A print server that takes connections and never answers: it holds each
// one for `holdFor`, then lets go and takes no more. On a thread of its own,
// so it keeps silent whatever the screens' thread does.
class HoldingServer : public QThread
{
public:
    explicit HoldingServer(std::chrono::milliseconds holdFor) : m_holdFor(holdFor) { }
    ~HoldingServer() override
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
    int connections() const { return m_connections; }
    bool letGo() const { return m_letGo; }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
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
        m_listening.release();
        exec();
    }

private:
    std::chrono::milliseconds m_holdFor;
    QSemaphore m_listening;
    std::atomic<quint16> m_port = 0;
    std::atomic<int> m_connections = 0;
    std::atomic<bool> m_letGo = false;
};

// The words of a PDF page whose boxes reach outside `area`, in points.
QStringList wordsOutside(const QString& pdf, const QRectF& area)
{
    QStringList outside;
    for (const Word& w : printedWords(pdf))
        if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
            outside << w.text;
    return outside;
}

// Points `printer` at a PDF file on A4 paper.
void printToPdfFile(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Runs a shell command line; fails the test if it fails.
void shell(const QString& command)
{
    int rc = 0;
    const QString out = run(QStringLiteral("sh"), {QStringLiteral("-c"), command}, &rc);
    QVERIFY2(rc == 0, qPrintable(command + QStringLiteral(": ") + out));
}

// The private print server's process.
pid_t cupsd()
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
QStringList waitingIds(const QString& queue = QStringLiteral("PLAN"))
{
    QStringList ids;
    for (const QString& line : run(QStringLiteral("lpstat"), {"-o", queue}).split('\n', Qt::SkipEmptyParts))
        ids << line.section(' ', 0, 0);
    return ids;
}

// How many times the watch has asked the server about a job.
int jobQuestions()
{
    QFile log(privateCups() + QStringLiteral("/log/access_log"));
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Get-Job-Attributes")) : 0;
}

// Holds every new job on the queue until it is let go.
void holdJobs()
{
    shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=indefinite"));
}

} // namespace

class tst_Printing : public QObject
{
    Q_OBJECT

public:
    static void initMain();

private slots:
    void initTestCase();
    void printsThePlannedRoad();
    void menuPrintAndPrintingTwice();
    void pageFitsAndKeepsProportions();
    void wordsStayInsideThePrintableArea_data();
    void wordsStayInsideThePrintableArea();
    void noPrinterOffersPdfAndPrintingWorksAgain();
    void printerFaults_data();
    void printerFaults();
    void printReturnsAtOnceAndALateFailureOffersThePlanSent();
    void silentPrinterIsToldOncePerJob();
    void saveAsPdfFromTheMenu();
    void silentServerIsToldInTimeAndScreensRespond_data();
    void silentServerIsToldInTimeAndScreensRespond();
    void askingWhetherTheServerAnswers_data();
    void askingWhetherTheServerAnswers();
    void delayIsToldOnceWithItsReason_data();
    void delayIsToldOnceWithItsReason();
    void heldJobTakenOutAloneAndSaved();
    void shortBreaksOfTheServerAreNotReported_data();
    void shortBreaksOfTheServerAreNotReported();
    void reusedJobNumberIsNotTakenAsPrinted();
    void anotherJobUnderTheNumberIsNotTheDivers_data();
    void anotherJobUnderTheNumberIsNotTheDivers();
    void endsAtOnceWhileTheServerIsStopped_data();
    void endsAtOnceWhileTheServerIsStopped();
    void printsOnTheChosenOrDefaultPaper_data();
    void printsOnTheChosenOrDefaultPaper();
    void previewShowsThePageAsItPrints_data();
    void previewShowsThePageAsItPrints();
    void printFromThePreviewOnAnotherPrinter_data();
    void printFromThePreviewOnAnotherPrinter();
    void printDialogWaitsForTheServer();
    void previewWithASilentPrintServer();
    void pdfNotWrittenWholeIsNotReportedSaved_data();
    void pdfNotWrittenWholeIsNotReportedSaved();
    void cleanup();
};

// Started as its own helper (writeInPrivateFileSystem), the test binary
// only saves the PDF from standard input and says how that went.
void tst_Printing::initMain()
{
    const QString path = qEnvironmentVariable(kWritePdfTo);
    if (path.isEmpty())
        return;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        std::exit(2);
    const auto failure = writePdf(in.readAll(), path);
    QTextStream out(stdout);
    out << (failure ? printtext::saveFailedPrompt(*failure).simplified() : QStringLiteral("saved")) << '\n';
    const QFileInfo target(path);
    const QStringList left = target.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    out << "left: " << left.join(' ') << '\n';
    out.flush();
    std::exit(0);
}

void tst_Printing::cleanup()
{
    // A job of one test is no news for the next: each test's window set
    // has its own print service, gone with it.
}

void tst_Printing::initTestCase()
{
    QVERIFY2(!privateCups().isEmpty(), "run through CTest, which starts the private CUPS server");
    QVERIFY2(qEnvironmentVariable("CUPS_SERVER").startsWith(privateCups()), "never the machine's own printers");
    installSwedishTranslations(*QCoreApplication::instance());
}

void tst_Printing::printsThePlannedRoad()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    const QStringList before = spooledJobs();
    const QStringList state = visibleState(form2);

    QVERIFY(click(form2, "Command4"));

    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
    const QString pdf = spoolPath(spooledJobs().last());
    QVERIFY2(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {pdf})));
    const QString text = pageText(pdf);
    for (const QString& expected : kPlannedRoadSentences)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- page:\n") + text));
    const QString note = form::fromTable(divetables::firstDiveRows()[3].note).simplified();
    // The whole depth limit note of 21 metres and the whole advice text, as their words run.
    const QString readingOrder = pageText(pdf, false);
    QVERIFY2(readingOrder.contains(note), qPrintable(readingOrder));
    QVERIFY2(readingOrder.contains("0 min (Vänta minst 32 min innan du dyker igen)"), qPrintable(readingOrder));

    // Every font is embedded in the job.
    const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)
        QVERIFY2(
            font.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")), qPrintable(font));

    QCOMPARE(visibleState(form2), state);
    QVERIFY(!windows.window(Window::PlanSheet).isVisible());
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
}

void tst_Printing::menuPrintAndPrintingTwice()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, "Text3", QStringLiteral("egen RNT ä"));
    const QStringList before = spooledJobs();
    QVERIFY(click(form2, "Command4"));
    QAction* print = form2.findChild<QAction*>("Print");
    QVERIFY(print);
    print->trigger();
    QTRY_COMPARE(spooledJobs().size(), before.size() + 2);
    const QStringList jobs = spooledJobs().mid(before.size());
    const QString first = pageText(spoolPath(jobs[0]));
    QCOMPARE(pageText(spoolPath(jobs[1])), first);
    QVERIFY2(first.contains("(RNT) är då egen RNT ä"), qPrintable(first));
    QVERIFY(!windows.window(Window::PlanSheet).isVisible());
}

void tst_Printing::pageFitsAndKeepsProportions()
{
    WindowSet windows;
    planRoad(windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    QVERIFY(!printToPdf(windows.planSheet(), QPageSize(QPageSize::A4), path).isNull());

    // The title and the closing wish stand centred across the landscape page.
    QVERIFY2(run("pdftotext", {"-bbox", path, "-"}).contains("<page width=\"842"), qPrintable(run("pdfinfo", {path})));
    const QList<Word> words = printedWords(path);
    const QRectF title = boxOf(words, "VELKOR");
    const QRectF wish = boxOf(words, "MED");
    QVERIFY2(!title.isNull() && !wish.isNull(), qPrintable(run("pdftotext", {"-bbox", path, "-"})));
    QVERIFY2(qAbs(wish.center().x() - 842 / 2.0) < 60, qPrintable(QString::number(wish.center().x())));
    // The sheet is 8.25 x 5.97 inches: scaled up to the page's printable
    // height, its title font grows from 21.75 pt accordingly.
    QVERIFY2(
        title.height() > 21.75 * 1.15 && title.height() < 21.75 * 1.6, qPrintable(QString::number(title.height())));
}

void tst_Printing::wordsStayInsideThePrintableArea_data()
{
    // A page wider than the sheet, one taller, and the saved PDF's own page.
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("saved");
    QTest::addRow("A4") << QPageSize(QPageSize::A4) << false;
    QTest::addRow("Letter") << QPageSize(QPageSize::Letter) << false;
    QTest::addRow("square") << QPageSize(QSizeF(200, 200), QPageSize::Millimeter, "square") << false;
    QTest::addRow("saved as PDF") << QPageSize(QPageSize::A4) << true;
}

void tst_Printing::wordsStayInsideThePrintableArea()
{
    QFETCH(QPageSize, paper);
    QFETCH(bool, saved);
    WindowSet windows;
    planRoad(windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    QRectF printable;
    if (saved) {
        QVERIFY(!writePdf(planPdf(recordPlanSheet(windows.planSheet())), path));
        const QPageLayout savedPage(paper, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printable = savedPage.paintRect(QPageLayout::Point);
    } else {
        printable = printToPdf(windows.planSheet(), paper, path);
    }
    QVERIFY(!printable.isNull());

    const QList<Word> words = printedWords(path);
    // The corners of the sheet are on the page: nothing was cut off.
    for (const char* text : {"Dykplanering", "Varning!", "LYCKA", "Kvimsel", "(RNT)"})
        QVERIFY2(!boxOf(words, text).isNull(), text);
    // Half a point for how the text tool rounds a glyph's box.
    const QRectF inside = printable.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const Word& w : words) {
        QString where;
        QDebug(&where) << w.text << "at" << w.box << "pt, printable" << printable;
        QVERIFY2(inside.contains(w.box), qPrintable(where));
    }
}

void tst_Printing::noPrinterOffersPdfAndPrintingWorksAgain()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    const QStringList state = visibleState(form2);
    removePrinter();
    auto restore = qScopeGuard([] { addPrinter(); });

    // First refuse the offer, then take it and save the plan as a PDF file.
    QString prompt;
    QStringList buttons;
    {
        DialogAnswers answers(
            {readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
        QVERIFY(click(form2, "Command4"));
        QTRY_COMPARE(answers.seen, QStringList{"PrintFailedBox"});
    }
    QVERIFY2(prompt.contains("Det finns ingen standardskrivare.") && prompt.contains("PDF-fil"), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Avbryt", "Spara"}));
    QCOMPARE(visibleState(form2), state);

    QTemporaryDir dir;
    const QString path = dir.filePath("min plan.pdf");
    {
        DialogAnswers answers(
            {[](QWidget* dialog) { qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Save)->click(); },
                typePath(path)});
        QVERIFY(click(form2, "Command4"));
        QTRY_COMPARE(answers.seen, (QStringList{"PrintFailedBox", "QFileDialog"}));
    }
    QVERIFY(QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"min plan.pdf"});
    QVERIFY(pageText(path).contains("Dyk 2 har du valt att dyka på 15 meters djup"));
    QCOMPARE(visibleState(form2), state);
    QVERIFY(windows.isLoaded(Window::SecondDive));

    restore.dismiss();
    addPrinter();
    const QStringList before = spooledJobs();
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
}

void tst_Printing::printerFaults_data()
{
    // Each fault: the commands that cause it, those that mend it, and a
    // word the message must hold.
    QTest::addColumn<QStringList>("cause");
    QTest::addColumn<QStringList>("mend");
    QTest::addColumn<QString>("says");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    QTest::addRow("no-server") << QStringList{script + " down " + privateCups()}
                               << QStringList{script + " up " + privateCups()} << "standardskrivare";
    QTest::addRow("no-printer") << QStringList{"lpadmin -x PLAN"} << QStringList{} << "standardskrivare";
    QTest::addRow("disabled") << QStringList{"cupsdisable PLAN"} << QStringList{"cupsenable PLAN"} << "stoppad";
    QTest::addRow("rejecting") << QStringList{"cupsreject PLAN"} << QStringList{"cupsaccept PLAN"} << "tar inte emot";
    // The device cannot be written: the job dies once the server works on it.
    QTest::addRow("fails-in-job") << QStringList{"lpadmin -p PLAN -v file:///nonexistent/folder/job.pdf"}
                                  << QStringList{} << "avbröt";
}

void tst_Printing::printerFaults()
{
    QFETCH(QStringList, cause);
    QFETCH(QStringList, mend);
    QFETCH(QString, says);

    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    QVERIFY(click(form2, "Command4")); // the sheet's AMDT and RNT are written now
    QTRY_COMPARE(windows.printedPlans().followed(), 0); // and that job is printed
    const QStringList state = visibleState(form2);
    QStringList sheetBefore;
    for (int f = 0; f <= int(Field::DiveSite2); ++f)
        sheetBefore << sheet(windows, Field(f));

    for (const QString& command : cause)
        shell(command);
    auto restore = qScopeGuard([&] {
        for (const QString& command : mend)
            shell(command);
        addPrinter(); // puts the queue back as it was, enabled and accepting
    });

    QString prompt;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            prompt = box->text();
            box->button(QMessageBox::Cancel)->click();
        }});
        QVERIFY(click(form2, "Command4"));
        // A job that dies in the queue is told once CUPS says so.
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen, QStringList{"PrintFailedBox"}, 20000);
    }
    QVERIFY2(prompt.contains(says), qPrintable(prompt));
    QCOMPARE(visibleState(form2), state);
    for (int f = 0; f <= int(Field::DiveSite2); ++f)
        QCOMPARE(sheet(windows, Field(f)), sheetBefore[f]);

    restore.dismiss();
    for (const QString& command : mend)
        shell(command);
    addPrinter();
    const QStringList before = spooledJobs();
    {
        DialogAnswers none({});
        QVERIFY(click(form2, "Command4"));
        QCOMPARE(none.seen, QStringList{});
    }
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
}

void tst_Printing::printReturnsAtOnceAndALateFailureOffersThePlanSent()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    silencePrinter();
    auto restore = qScopeGuard([] { restorePrinter(); });

    // The job waits for the printer, and the screens carry on meanwhile.
    {
        DialogAnswers none({});
        QVERIFY(click(form2, "Command4"));
        QCOMPARE(windows.printedPlans().followed(), 1);
        QTRY_COMPARE(waitingJobs().size(), 1);
        QVERIFY(pick(form2, "Combo10", "12"));
        QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("12"));
        QVERIFY(click(form2, "Command1"));
        settle();
        QCOMPARE(none.seen, QStringList{});
    }
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(form1.isVisible());
    QVERIFY(!windows.isLoaded(Window::SecondDive));

    // Someone cancels the job in the queue: the diver is told over the
    // screen showing now, and the PDF holds the plan that was sent.
    QTemporaryDir dir;
    const QString path = dir.filePath("skickad plan.pdf");
    QWidget* over = nullptr;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
                                   auto* box = qobject_cast<QMessageBox*>(dialog);
                                   QVERIFY(box);
                                   over = box->parentWidget();
                                   QVERIFY2(box->text().contains("avbröts i utskriftskön"), qPrintable(box->text()));
                                   box->button(QMessageBox::Save)->click();
                               },
            typePath(path)});
        run(QStringLiteral("cancel"), {"-a", "PLAN"});
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen, (QStringList{"PrintFailedBox", "QFileDialog"}), 20000);
    }
    QCOMPARE(over, &form1);
    QCOMPARE(windows.printedPlans().followed(), 0);
    QTRY_VERIFY(QFile::exists(path));
    const QString text = pageText(path);
    QVERIFY2(text.contains("Dyk 2 har du valt att dyka på 15 meters djup"), qPrintable(text));
    QVERIFY2(text.contains("(RNT) är då 87"), qPrintable(text));
}

void tst_Printing::silentPrinterIsToldOncePerJob()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    silencePrinter();
    auto restore = qScopeGuard([] { restorePrinter(); });
    windows.printedPlans().setPatience(std::chrono::milliseconds(2500));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));

    QString prompt;
    QStringList buttons;
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    DialogAnswers answers(
        {readBox(prompt, buttons, [](QMessageBox* box) { return box->findChild<QPushButton*>("KeepWaiting"); }),
            [](QWidget* dialog) { dialog->findChild<QPushButton*>("CancelAndSave")->click(); }, typePath(path)});

    // The first job waits on, and is not asked about again while the second
    // one waits long enough to be asked about.
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, QStringList{"PrintDelayedBox"}, 20000);
    QVERIFY2(
        prompt.contains("Skrivaren PLAN svarar inte") && prompt.contains("väntar i utskriftskön"), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Ta bort och spara som PDF", "Vänta"}));
    const QStringList first = waitingJobs();
    QCOMPARE(first.size(), 1);

    type(form2, "Text3", QStringLiteral("andra"));
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, (QStringList{"PrintDelayedBox", "PrintDelayedBox", "QFileDialog"}), 20000);
    // Only the second job is taken out of the queue; its plan is saved.
    QTRY_COMPARE(waitingJobs(), first);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(pageText(path).contains("(RNT) är då andra"));
    QCOMPARE(windows.printedPlans().followed(), 1);

    // "Avsluta" ends the program at once and leaves the waiting job alone.
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    QVERIFY(click(form2, "Command2"));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(waitingJobs(), first);
}

void tst_Printing::saveAsPdfFromTheMenu()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, "Text2", QStringLiteral("egen AMDT"));
    QAction* save = form2.findChild<QAction*>("SaveAsPdf");
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("Spara som PDF…"));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(form2.findChild<QAction*>("Print")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    const QStringList jobsBefore = spooledJobs();

    // The dialog speaks Swedish throughout.
    QStringList texts;
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            QVERIFY(qobject_cast<QFileDialog*>(dialog));
            texts << dialog->windowTitle();
            for (auto* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                texts << button->text() << button->toolTip();
            for (auto* action : dialog->findChildren<QAction*>())
                texts << action->text();
            for (auto* view : dialog->findChildren<QAbstractItemView*>("sidebar"))
                for (int r = 0; r < view->model()->rowCount(); ++r)
                    texts << view->model()->index(r, 0).data().toString();
            for (auto* header : dialog->findChildren<QHeaderView*>())
                for (int c = 0; c < header->count(); ++c)
                    texts << header->model()->headerData(c, Qt::Horizontal).toString();
            typePath(path)(dialog);
        }});
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        QTest::keyClick(&form2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    }
    texts.removeAll(QString());
    QVERIFY2(texts.contains("Leta i:") && texts.contains("Dator") && texts.contains("&Ny mapp"),
        qPrintable(texts.join(" | ")));
    const QRegularExpression english(
        "\\b(Look|Computer|New|Show|Folder|File|Files|Back|Forward|Parent|Cancel|Save|Open|Name|Size|Type|Date|"
        "View|Detail|Create|Rename|Delete|Hidden)\\b");
    for (const QString& t : texts)
        QVERIFY2(!english.match(t).hasMatch(), qPrintable(t));

    // The sheet takes the screen's AMDT and RNT, as a print does, and
    // nothing goes to the printer.
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("egen AMDT"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
    const QString text = pageText(path);
    QVERIFY2(text.contains("(AMDT) blir egen AMDT") && text.contains("Väddö kanal"), qPrintable(text));
    QVERIFY2(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {path})));
    QCOMPARE(spooledJobs(), jobsBefore);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.pdf"});
}

void tst_Printing::previewShowsThePageAsItPrints_data()
{
    QTest::addColumn<QString>("queuePaper");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addRow("default printer on A4") << "A4" << QPageSize::A4;
    QTest::addRow("default printer on Letter") << "Letter" << QPageSize::Letter;
}

void tst_Printing::previewShowsThePageAsItPrints()
{
    QFETCH(QString, queuePaper);
    QFETCH(QPageSize::PageSizeId, paper);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] { restorePrinter(); });
    shell("lpadmin -p PLAN -o PageSize=" + queuePaper);
    const QStringList jobsBefore = spooledJobs();
    QTemporaryDir dir;
    const QString path = dir.filePath("preview.pdf");
    QPrinter page(QPrinter::HighResolution);
    printToPdfFile(page, path);
    // Margins as wide as a printer's that cannot print to the paper's edge.
    page.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);

    QStringList texts;
    QString description;
    {
        DialogAnswers answers({[&](QWidget* dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
            QVERIFY(preview);
            QVERIFY(preview->isVisible());
            texts << preview->windowTitle();
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->isVisible())
                    texts << action->text() << action->toolTip();
            description = preview->accessibleDescription();
            // A printer for the screen, not one of the print server's.
            QCOMPARE(preview->printer()->outputFormat(), QPrinter::PdfFormat);
            QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
            // on the paper it will print on.
            QCOMPARE(preview->printer()->pageLayout().pageSize().id(), paper);
            // The page the preview draws, drawn once more onto a PDF file.
            emit preview->paintRequested(&page);
            preview->reject();
        }});
        QAction* command = form2.findChild<QAction*>("PrintPreview");
        QVERIFY(command);
        QCOMPARE(command->text(), QStringLiteral("Förhandsgranska…"));
        command->trigger();
        QTRY_COMPARE(answers.seen, QStringList{"PlanPreview"});
    }

    QVERIFY2(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(run("pdfinfo", {path})));
    const QString text = pageText(path);
    for (const QString& expected : kPlannedRoadSentences)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- page:\n") + text));
    QCOMPARE(page.pageLayout().orientation(), QPageLayout::Landscape);
    const QPageLayout layout = page.pageLayout();
    const QRectF printable = layout.fullRect(QPageLayout::Point).marginsRemoved(layout.margins(QPageLayout::Point));
    const QStringList outside = wordsOutside(path, printable);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));

    // The sheet took the screen's AMDT and RNT, the screen reader gets the
    // plan as text, and nothing went to the printer.
    QCOMPARE(sheet(windows, Field::Amdt), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87"));
    QCOMPARE(description, planText(windows.planSheet()));
    QCOMPARE(spooledJobs(), jobsBefore);

    // Swedish throughout, Qt's own toolbar included.
    texts.removeAll(QString());
    QVERIFY2(texts.contains("Förhandsgranskning: Dykplanering") && texts.contains("Zooma in")
            && texts.contains("Skriv ut") && texts.contains("Anpassa till sidan"),
        qPrintable(texts.join(" | ")));
    const QRegularExpression english(
        "\\b(Print|Preview|Zoom|Fit|Page|Portrait|Landscape|Show|First|Last|Next|Previous|Setup|Export)\\b",
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& t : texts)
        QVERIFY2(!english.match(t).hasMatch(), qPrintable(t));
    // The page always prints landscape on the printer's own paper: the
    // preview offers no other.
    for (const QString& hidden : QStringList{"Stående", "Liggande", "Utskriftsformat"})
        QVERIFY2(!texts.contains(hidden), qPrintable(hidden));
}

namespace {

// Answers the preview by pressing its print command, as a click comes:
// after this answer, so that the dialog it opens is answered too.
DialogAnswers::Answer pressPreviewPrint(std::function<void()> before = {})
{
    return [before](QWidget* dialog) {
        QVERIFY(qobject_cast<QPrintPreviewDialog*>(dialog));
        auto* print = dialog->findChild<QAction*>("PreviewPrint");
        QVERIFY(print);
        QVERIFY(print->isVisible() && print->isEnabled());
        if (before)
            before();
        QTimer::singleShot(0, print, &QAction::trigger);
    };
}

} // namespace

void tst_Printing::printFromThePreviewOnAnotherPrinter_data()
{
    // The second queue's device, and whether the job prints there; a device
    // that cannot be written fails the job once the server works on it.
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("prints");
    QTest::addRow("prints") << "file://" + privateCups() + "/out/club.pdf" << true;
    QTest::addRow("fails in the job") << "file:///nonexistent/folder/club.pdf" << false;
}

void tst_Printing::printFromThePreviewOnAnotherPrinter()
{
    QFETCH(QString, device);
    QFETCH(bool, prints);

    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    type(form2, "Text3", QStringLiteral("till klubben"));
    shell("lpadmin -p CLUB -E -v " + device + " -P " + QStringLiteral(PASSPDF_PPD));
    auto restore = qScopeGuard([] {
        run(QStringLiteral("cancel"), {"-a", "CLUB"});
        run(QStringLiteral("lpadmin"), {"-x", "CLUB"});
    });
    const QStringList before = spooledJobs();

    QStringList dialogTexts;
    QTemporaryDir dir;
    const QString path = dir.filePath("klubbens plan.pdf");
    QList<DialogAnswers::Answer> steps = {pressPreviewPrint(), [&](QWidget* dialog) {
                                              auto* print = qobject_cast<QPrintDialog*>(dialog);
                                              QVERIFY(print);
                                              dialogTexts << print->windowTitle();
                                              for (auto* label : print->findChildren<QLabel*>())
                                                  dialogTexts << label->text();
                                              for (auto* button : print->findChildren<QAbstractButton*>())
                                                  dialogTexts << button->text();
                                              for (auto* box : print->findChildren<QGroupBox*>())
                                                  dialogTexts << box->title();
                                              auto* printers = print->findChild<QComboBox*>("printers");
                                              QVERIFY(printers);
                                              printers->setCurrentIndex(printers->findText("CLUB"));
                                              auto* copies = print->findChild<QSpinBox*>("copies");
                                              QVERIFY(copies);
                                              copies->setValue(2);
                                              print->accept();
                                          }};
    if (!prints)
        steps << [](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QVERIFY2(box->text().contains("avbröt"), qPrintable(box->text()));
            box->button(QMessageBox::Save)->click();
        } << typePath(path);
    {
        DialogAnswers answers(steps);
        form2.findChild<QAction*>("PrintPreview")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen.size(), steps.size(), 20000);
        QCOMPARE(answers.seen.mid(0, 2), (QStringList{"PlanPreview", "PrintDialog"}));
        QTRY_COMPARE_WITH_TIMEOUT(windows.printedPlans().followed(), 0, 20000);
    }

    // One job on the chosen queue, two copies of it, followed to its end.
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
    QVERIFY2(pageText(spoolPath(spooledJobs().last())).contains("(RNT) är då till klubben"),
        qPrintable(pageText(spoolPath(spooledJobs().last()))));
    QFile log(privateCups() + QStringLiteral("/log/page_log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList pages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    if (prints) {
        QVERIFY2(pages.last().startsWith("CLUB ") && pages.last().contains("total 2 "), qPrintable(pages.last()));
    } else {
        // The late failure offered the plan that was sent to that printer.
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY2(pageText(path).contains("(RNT) är då till klubben"), qPrintable(pageText(path)));
    }
    dialogTexts.removeAll(QString());
    QVERIFY2(dialogTexts.contains("&Skriv ut") && dialogTexts.contains("Kopior:"), qPrintable(dialogTexts.join(" | ")));
    const QRegularExpression english("\\b(Print|Printer|Copies|Options|Properties|Location|Type|Output|Name|Cancel|"
                                     "Pages|Color|Grayscale|Reverse|Collate|Preview|Settings|Double|Current)\\b");
    for (const QString& t : dialogTexts)
        QVERIFY2(!english.match(t).hasMatch(), qPrintable(dialogTexts.join(" | ")));
}

void tst_Printing::printDialogWaitsForTheServer()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(1500));
    HoldingServer server(std::chrono::seconds(10));
    server.start();
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", ownServer); });

    // The preview opens with the server answering; then it falls silent.
    QString prompt;
    QStringList buttons;
    DialogAnswers answers({pressPreviewPrint([&] { qputenv("CUPS_SERVER", server.address()); }),
        readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    QTRY_COMPARE(answers.seen, QStringList{"PlanPreview"});

    // The screens answer while the server keeps silent.
    QVERIFY2(!server.letGo(), "the print command waited for the print server on the screens' thread");
    QVERIFY(pick(form2, "Combo10", "12"));
    QCOMPARE(textOf(form2, "Text2"), QStringLiteral("14 min"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, (QStringList{"PlanPreview", "PrintDialogNotShownBox"}), 8000);
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte"), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Avbryt", "Spara"}));
    QTRY_VERIFY(server.connections() > 0); // asked from a thread of its own
    QVERIFY(!server.letGo());
}

void tst_Printing::previewWithASilentPrintServer()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    HoldingServer server(std::chrono::seconds(10));
    server.start();
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.address());
    auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", ownServer); });
    windows.secondDive().setPreviewPatience(std::chrono::milliseconds(1000));

    QString prompt;
    QStringList buttons;
    DialogAnswers answers({readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Ok); })});
    form2.findChild<QAction*>("PrintPreview")->trigger();
    QVERIFY2(!server.letGo(), "the preview waited for the print server on the screens' thread");
    // The screens answer while the server keeps silent.
    QVERIFY(pick(form2, "Combo10", "12"));
    QCOMPARE(textOf(form2, "Text2"), QStringLiteral("14 min"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, QStringList{"PreviewNotShownBox"}, 15000);
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte"), qPrintable(prompt));
    QCOMPARE(buttons, QStringList{"OK"});
    QTRY_VERIFY(server.connections() > 0); // asked from a thread of its own
    QVERIFY(!server.letGo());
    QVERIFY(form2.findChild<QAction*>("PrintPreview")->isEnabled());
}

void tst_Printing::pdfNotWrittenWholeIsNotReportedSaved_data()
{
    // Where the PDF goes, in a file system of its own mounted with these
    // options, or none; and what the message must say.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("says");
    QTest::addRow("full disk") << "" << "size=4k" << "det finns inte plats på disken";
    QTest::addRow("read-only disk") << "" << "ro" << "skrivskyddad";
    QTest::addRow("vanished folder") << "%1/borta/plan.pdf" << "" << "mappen finns inte";
    QTest::addRow("a folder") << "%1" << "" << "kunde inte skrivas";
}

void tst_Printing::pdfNotWrittenWholeIsNotReportedSaved()
{
    QFETCH(QString, path);
    QFETCH(QString, mount);
    QFETCH(QString, says);

    WindowSet windows;
    planRoad(windows);
    const QByteArray pdf = planPdf(recordPlanSheet(windows.planSheet()));
    QVERIFY(pdf.startsWith("%PDF"));

    if (!mount.isEmpty()) {
        QString skipped;
        const QStringList said = writeInPrivateFileSystem(pdf, mount, &skipped);
        if (!skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        // Nothing half-written is left behind under the name or beside it.
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[0].contains(says), qPrintable(said[0]));
        QCOMPARE(said[1], QStringLiteral("left: "));
        return;
    }
    QTemporaryDir dir;
    path = path.arg(dir.path());
    const auto failure = writePdf(pdf, path);
    QVERIFY(failure);
    QVERIFY2(printtext::saveFailedPrompt(*failure).contains(says), qPrintable(printtext::saveFailedPrompt(*failure)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_Printing::silentServerIsToldInTimeAndScreensRespond_data()
{
    QTest::addColumn<bool>("stopped");
    // A server that takes the connection and never answers: an office
    // server seen from home, or a firewall that drops what comes back.
    QTest::addRow("never answers") << false;
    // The private server itself, stopped.
    QTest::addRow("stopped") << true;
}

void tst_Printing::silentServerIsToldInTimeAndScreensRespond()
{
    QFETCH(bool, stopped);
    constexpr auto limit = std::chrono::milliseconds(2000);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    windows.printedPlans().setHandOverLimit(limit);
    std::optional<SilentServer> silent;
    if (stopped) {
        QVERIFY(cupsd() > 0);
        QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
    } else {
        silent.emplace();
        QVERIFY(silent->listening());
    }
    auto restore = qScopeGuard([&] {
        if (stopped)
            ::kill(cupsd(), SIGCONT);
    });

    // A 100 ms timer on the GUI thread keeps its time throughout.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(100);
    connect(&tick, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    QString prompt;
    QWidget* over = nullptr;
    qint64 told = 0;
    DialogAnswers answers({[&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        told = clock.elapsed();
        prompt = box->text();
        over = box->parentWidget();
        box->button(QMessageBox::Cancel)->click();
    }});
    clock.start();
    tick.start();
    QVERIFY(click(form2, "Command4"));
    // A control used meanwhile takes effect at once.
    QVERIFY(pick(form2, "Combo10", "12"));
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("12"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, QStringList{"PrintFailedBox"}, 10000);
    tick.stop();

    QVERIFY2(told <= limit.count() + 1000, qPrintable(QString::number(told)));
    QVERIFY2(longest < 100 + 400, qPrintable(QStringLiteral("the timer waited %1 ms").arg(longest)));
    QVERIFY2(prompt.contains("Utskriftssystemet svarar inte.") && prompt.contains("tas den bort ur kön igen")
            && prompt.contains("PDF-fil"),
        qPrintable(prompt));
    QCOMPARE(over, &form2);
    QCOMPARE(windows.printedPlans().followed(), 0);
}

void tst_Printing::askingWhetherTheServerAnswers_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addRow("answers") << false;
    QTest::addRow("never answers") << true;
}

void tst_Printing::askingWhetherTheServerAnswers()
{
    QFETCH(bool, silent);
    std::optional<SilentServer> server;
    if (silent)
        server.emplace();
    PrintedPlans plans;
    plans.setHandOverLimit(std::chrono::milliseconds(1500));
    QObject context;
    QList<std::optional<PrintFailure>> answers;
    plans.whenServerAnswers(&context, [&](std::optional<PrintFailure> failure) { answers << failure; });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 5000);
    QCOMPARE(answers.first().has_value(), silent);
    if (silent)
        QCOMPARE(answers.first()->kind, PrintFailure::Kind::ServerSilent);
    QTest::qWait(2000); // the worker's own answer comes after the limit, and is not told again
    QCOMPARE(answers.size(), 1);
}

void tst_Printing::delayIsToldOnceWithItsReason_data()
{
    // What keeps the job waiting, made before and after it is handed over,
    // and words its message must hold.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("says");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    const QString hold = QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=indefinite");
    const QString away = QStringLiteral("lpadmin -p PLAN -v ipp://127.0.0.1:9/ipp/print");
    QTest::addRow("held") << QStringList{hold} << QStringList{}
                          << QStringList{"håller kvar", "Kvarhållen till: tills vidare", "PDF-fil"};
    QTest::addRow("queue stopped") << QStringList{away} << QStringList{"cupsdisable PLAN"}
                                   << QStringList{"Skrivaren PLAN är stoppad", "PDF-fil"};
    QTest::addRow("server gone") << QStringList{hold} << QStringList{script + " down " + privateCups()}
                                 << QStringList{"Utskriftssystemet svarar inte", "kan ändå skrivas ut"};
}

void tst_Printing::delayIsToldOnceWithItsReason()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, says);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] {
        shell(QStringLiteral(PRIVATE_CUPS_SCRIPT) + " up " + privateCups() + " || true");
        shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
        shell(QStringLiteral("cupsenable PLAN"));
        restorePrinter();
    });
    constexpr auto patience = std::chrono::milliseconds(1500);
    windows.printedPlans().setPatience(patience);
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(1000));
    for (const QString& command : before)
        shell(command);

    QString prompt;
    QStringList buttons;
    DialogAnswers answers(
        {readBox(prompt, buttons, [](QMessageBox* box) { return box->findChild<QPushButton*>("KeepWaiting"); })});
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE(waitingIds().size(), 1);
    for (const QString& command : after)
        shell(command);
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, QStringList{"PrintDelayedBox"}, 20000);
    for (const QString& words : says)
        QVERIFY2(prompt.contains(words), qPrintable(prompt));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Ta bort och spara som PDF", "Vänta"}));
    // Told once: the job is still followed, and not asked about again.
    QTest::qWait(int(3 * patience.count()));
    QCOMPARE(answers.seen, QStringList{"PrintDelayedBox"});
    QCOMPARE(windows.printedPlans().followed(), 1);
}

void tst_Printing::heldJobTakenOutAloneAndSaved()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] {
        shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
        restorePrinter();
    });
    windows.printedPlans().setPatience(std::chrono::milliseconds(1000));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    holdJobs();
    shell(QStringLiteral("echo annan | lp -d PLAN -t annan"));
    const QStringList other = waitingIds();
    QCOMPARE(other.size(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pdf");
    DialogAnswers answers(
        {[](QWidget* dialog) { dialog->findChild<QPushButton*>("CancelAndSave")->click(); }, typePath(path)});
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, (QStringList{"PrintDelayedBox", "QFileDialog"}), 20000);
    // Only the diver's job left the queue; the other one waits on.
    QTRY_COMPARE(waitingIds(), other);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(pageText(path).contains("Dyk 2 har du valt att dyka på 15 meters djup"));
    QCOMPARE(windows.printedPlans().followed(), 0);
}

void tst_Printing::shortBreaksOfTheServerAreNotReported_data()
{
    QTest::addColumn<QString>("pause");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    QTest::addRow("restarted") << script + " down " + privateCups() + " && " + script + " up " + privateCups();
    QTest::addRow("stopped and continued") << QStringLiteral("kill -STOP %1 && sleep 1.5 && kill -CONT %1");
}

void tst_Printing::shortBreaksOfTheServerAreNotReported()
{
    QFETCH(QString, pause);
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    auto restore = qScopeGuard([] {
        ::kill(cupsd(), SIGCONT);
        shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold"));
        restorePrinter();
    });
    windows.printedPlans().setPatience(std::chrono::milliseconds(8000));
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    windows.printedPlans().setHandOverLimit(std::chrono::milliseconds(500));
    holdJobs();

    DialogAnswers none({});
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE(waitingIds().size(), 1);
    const int asked = jobQuestions();
    QTRY_VERIFY(jobQuestions() > asked + 2); // the watch follows the job
    shell(pause.arg(cupsd()));
    // Once the server is back the job is let go and prints: nothing was lost.
    const QStringList spooled = spooledJobs();
    shell(QStringLiteral("lp -i %1 -H resume").arg(waitingIds().value(0)));
    QTRY_COMPARE_WITH_TIMEOUT(windows.printedPlans().followed(), 0, 10000);
    QCOMPARE(none.seen, QStringList{});
    // and the watch no longer asks about the job that ended.
    const int afterEnd = jobQuestions();
    QTest::qWait(600);
    QCOMPARE(jobQuestions(), afterEnd);
}

void tst_Printing::reusedJobNumberIsNotTakenAsPrinted()
{
    WindowSet windows;
    QWidget& form2 = planRoad(windows);
    // The crash leaves the server's books behind its spool: the next tests
    // get a server set up afresh.
    auto restore = qScopeGuard([] { shell(QStringLiteral(PRIVATE_CUPS_SCRIPT) + " start " + privateCups()); });
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    silencePrinter();
    QString prompt;
    QStringList buttons;
    DialogAnswers answers(
        {readBox(prompt, buttons, [](QMessageBox* box) { return box->button(QMessageBox::Cancel); })});
    QVERIFY(click(form2, "Command4"));
    QTRY_COMPARE(waitingIds().size(), 1);
    const QString number = waitingIds().first().section('-', -1);

    // The server crashes before it has written the job down, and comes back
    // without it; the watch is not asking meanwhile.
    windows.printedPlans().setPollInterval(std::chrono::hours(1));
    QTest::qWait(300);
    QCOMPARE(::kill(cupsd(), SIGKILL), 0);
    shell(QStringLiteral(PRIVATE_CUPS_SCRIPT) + " up " + privateCups());
    shell("lpadmin -p OTHER -E -v file:///dev/null -P " + QStringLiteral(PASSPDF_PPD));
    // Jobs printed on another queue take the numbers the server forgot,
    // the plan's among them.
    int given = 0;
    for (int tries = 0; tries < 20 && given < number.toInt(); ++tries) {
        const QString said = run(QStringLiteral("sh"), {"-c", "echo annan | lp -d OTHER -t Dykplanering"});
        given = QRegularExpression("OTHER-(\\d+)").match(said).captured(1).toInt();
        QVERIFY2(given > 0, qPrintable(said));
    }
    QCOMPARE(given, number.toInt());

    // Another job, completed, under the plan's number: the plan is lost.
    windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen, QStringList{"PrintFailedBox"}, 10000);
    QVERIFY2(prompt.contains("försvann ur kön"), qPrintable(prompt));
    QCOMPARE(windows.printedPlans().followed(), 0);
}

// What the watch is told of a job under the handed-over job's number
// that differs from it in one thing: each is another job, never the plan.
using JobChange = std::function<void(cups::Job&, qint64& createdAt)>;

void tst_Printing::anotherJobUnderTheNumberIsNotTheDivers_data()
{
    QTest::addColumn<JobChange>("change");
    QTest::addColumn<bool>("same");
    QTest::addRow("the job handed over") << JobChange([](cups::Job&, qint64&) {}) << true;
    QTest::addRow("on another printer") << JobChange([](cups::Job& job, qint64&) { job.printer = "OTHER"; }) << false;
    QTest::addRow("another title") << JobChange([](cups::Job& job, qint64&) { job.title += " (kopia)"; }) << false;
    QTest::addRow("another user") << JobChange([](cups::Job& job, qint64&) { job.user += "x"; }) << false;
    QTest::addRow("created before the hand-over")
        << JobChange([](cups::Job& job, qint64& createdAt) { job.notBefore = createdAt + 1; }) << false;
    QTest::addRow("created at another time than first seen")
        << JobChange([](cups::Job&, qint64& createdAt) { --createdAt; }) << false;
}

void tst_Printing::anotherJobUnderTheNumberIsNotTheDivers()
{
    QFETCH(JobChange, change);
    QFETCH(bool, same);
    using namespace std::chrono_literals;
    auto restore = qScopeGuard([] { shell(QStringLiteral("lpadmin -p PLAN -o job-hold-until-default=no-hold")); });
    holdJobs();
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter(&writer).drawText(100, 100, QStringLiteral("Dyk"));
    }
    const auto sent = cups::sendJob(QStringLiteral("PLAN"), pdf, {}, 5s);
    QVERIFY(std::holds_alternative<cups::Job>(sent));
    cups::Job job = std::get<cups::Job>(sent);
    auto cancel = qScopeGuard([job] { cups::cancelJob(job, 5s); });
    qint64 createdAt = 0;
    QCOMPARE(cups::askJob(job, createdAt, 5s).state, cups::JobNews::State::Waiting);
    QVERIFY(createdAt > 0);

    change(job, createdAt);
    const cups::JobNews news = cups::askJob(job, createdAt, 5s);
    if (same) {
        QCOMPARE(news.state, cups::JobNews::State::Waiting);
        return;
    }
    QCOMPARE(news.state, cups::JobNews::State::Ended);
    QVERIFY(news.failure);
    QCOMPARE(news.failure->kind, PrintFailure::Kind::JobVanished);
}

void tst_Printing::endsAtOnceWhileTheServerIsStopped_data()
{
    QTest::addColumn<QByteArrayList>("how");
    QTest::addRow("Avsluta") << QByteArrayList{"Avsluta\n"};
    QTest::addRow("frame's close button") << QByteArrayList{"close\n"};
    QTest::addRow("Avsluta while a preview waits for the server") << QByteArrayList{"Preview\n", "Avsluta\n"};
}

void tst_Printing::endsAtOnceWhileTheServerIsStopped()
{
    QFETCH(QByteArrayList, how);
    // The real program in a process of its own, with a plan in the queue
    // that its watch follows.
    silencePrinter();
    auto restore = qScopeGuard([] {
        ::kill(cupsd(), SIGCONT);
        restorePrinter();
    });
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A leak check as the process ends takes longer than the second allowed.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-then-end")});
    QVERIFY(program.waitForStarted());
    auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    QTRY_COMPARE_WITH_TIMEOUT(waitingIds().size(), 1, 20000);
    QTest::qWait(500); // the watch asks about the job now and then
    QCOMPARE(::kill(cupsd(), SIGSTOP), 0);
    QTest::qWait(500); // and has asked the stopped server by now

    for (const QByteArray& line : how.first(how.size() - 1)) {
        program.write(line);
        QTest::qWait(500); // taken in, and waiting for the server
    }
    QElapsedTimer clock;
    clock.start();
    program.write(how.last());
    QVERIFY2(program.waitForFinished(5000), "the program did not end");
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("it took %1 ms").arg(clock.elapsed())));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    stop.dismiss();
    // The plan stays in the queue.
    QCOMPARE(::kill(cupsd(), SIGCONT), 0);
    QCOMPARE(waitingIds().size(), 1);
}

void tst_Printing::printsOnTheChosenOrDefaultPaper_data()
{
    // The queue's own paper, what the diver chose, and what comes out: the
    // page's size in points and the server's note of copies and paper.
    QTest::addColumn<QString>("queuePaper");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("chosenPaper");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("logged");
    QTest::addRow("queue's A4") << "A4" << 1 << ""
                                << "842 x 595"
                                << "total 1 - localhost Dykplanering -";
    QTest::addRow("queue's Letter") << "Letter" << 1 << ""
                                    << "792 x 612"
                                    << "total 1 - localhost Dykplanering -";
    QTest::addRow("Letter and 2 copies chosen") << "A4" << 2 << "Letter"
                                                << "792 x 612"
                                                << "total 2 - localhost Dykplanering Letter";
}

void tst_Printing::printsOnTheChosenOrDefaultPaper()
{
    QFETCH(QString, queuePaper);
    QFETCH(int, copies);
    QFETCH(QString, chosenPaper);
    QFETCH(QString, page);
    QFETCH(QString, logged);
    WindowSet windows;
    planRoad(windows);
    auto restore = qScopeGuard([] { restorePrinter(); });
    shell("lpadmin -p PLAN -o PageSize=" + queuePaper);

    PrintRequest request;
    request.copies = copies;
    if (!chosenPaper.isEmpty())
        request.paper = QPageSize(chosenPaper == QLatin1String("Letter") ? QPageSize::Letter : QPageSize::A4);
    const QStringList before = spooledJobs();
    DialogAnswers none({});
    windows.printedPlans().print(recordPlanSheet(windows.planSheet()), request);
    QTRY_COMPARE(spooledJobs().size(), before.size() + 1);
    QTRY_COMPARE_WITH_TIMEOUT(windows.printedPlans().followed(), 0, 20000);
    QCOMPARE(none.seen, QStringList{});
    const QString info = run("pdfinfo", {spoolPath(spooledJobs().last())});
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + page + " pts")), qPrintable(info));
    QFile log(privateCups() + QStringLiteral("/log/page_log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString last = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts).last();
    QVERIFY2(last.startsWith("PLAN ") && last.contains(logged), qPrintable(last));
}

namespace {

// The program as it runs for the diver, with a plan printed. A line on
// standard input asks for the preview ("P…") or ends the program.
int printThenEnd(int argc, char** argv)
{
    QApplication app(argc, argv);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    return runPlanner(app, [&input](WindowSet& windows) {
        windows.printedPlans().setPollInterval(std::chrono::milliseconds(100));
        if (!playAll(windows, {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "second:15"})
            || !click(windows.window(Window::SecondDive), "Command4"))
            QCoreApplication::exit(2);
        // "Avsluta", or back to the first dive and its frame's close button.
        QObject::connect(&input, &QSocketNotifier::activated, &windows, [&windows] {
            char line[64] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0)
                return;
            if (line[0] == 'P') {
                if (auto* preview = windows.window(Window::SecondDive).findChild<QAction*>("PrintPreview"))
                    preview->trigger();
                else
                    QCoreApplication::exit(3);
                return;
            }
            if (line[0] == 'A') {
                if (!click(windows.window(Window::SecondDive), "Command2"))
                    QCoreApplication::exit(3);
                return;
            }
            if (!click(windows.window(Window::SecondDive), "Command1"))
                QCoreApplication::exit(3);
            windows.window(Window::FirstDive).close();
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    tst_Printing::initMain();
    if (argc > 1 && qstrcmp(argv[1], "--print-then-end") == 0)
        return printThenEnd(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_Printing test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printing.moc"
