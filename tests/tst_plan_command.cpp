// The plan from the command line: for the same road, the text, the page and
// the dive cards that `dyktabell --plan` writes are those the screens give,
// byte for byte: the text as it is, the page and the cards as drawn. (Two PDF files of one page
// differ anyway: each records when it was made, and Qt stores the font
// subsets in an order of its own each run.) A value between two of a list's
// is the plan of the list's value a dive-table card says to use, each one so
// taken said on standard error; a value beyond the tables, or none at all,
// is told with the values they have, and no plan is written. A command line
// the program does not take is refused with the usage and status 2, never
// with a window; what cannot be written is told with the reason and status 1.
// A FIFO, or standard output on a pipe, gets the whole PDF however slowly it
// is read, the bytes a plain file gets; a reader that goes away is told.
// The program runs in a clean environment: no display, no platform chosen.
#include "planner_test_support.h"

#include "app/plan_command.h"
#include "app/program_setup.h"
#include "plan/plan_text.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace support;

namespace {

struct Ran {
    int status = -1;
    QByteArray out;
    QString err;
};

// The program run with `args`, in a clean environment with the desktop's
// language `language`; `prepare` may set up its standard output and its
// environment, and `meanwhile` is done once it has started.
Ran runPlan(const QStringList& args, const QString& language = QStringLiteral("sv"),
    const std::function<void(QProcess&)>& prepare = {}, const std::function<void(QProcess&)>& meanwhile = {})
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Never the machine's printers; and the sanitizers' settings of the
    // builds that have them.
    for (const char* kept : {"CUPS_SERVER", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(kept))
            env.insert(QString::fromLatin1(kept), qEnvironmentVariable(kept));
    QProcess program;
    program.setProcessEnvironment(env);
    if (prepare)
        prepare(program);
    program.start(QStringLiteral(PLANNER_PROGRAM), args);
    if (meanwhile)
        meanwhile(program);
    Ran ran;
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(int(kFailureLimit.count()))) {
        program.kill();
        program.waitForFinished();
        ran.err = QStringLiteral("did not end within a minute");
        return ran;
    }
    ran.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    ran.out = program.readAllStandardOutput();
    ran.err = QString::fromUtf8(program.readAllStandardError());
    return ran;
}

// `args` with "{dir}" standing for `dir`.
QStringList in(const QString& dir, QStringList args)
{
    args.replaceInStrings(QStringLiteral("{dir}"), dir);
    return args;
}

const QStringList kPlan{"--plan", "21", "60", "0:29 - 0:49", "15"};

QString usage(const QString& language)
{
    return language == "en"
        ? "dyktabell: use --plan DEPTH TIME INTERVAL DEPTH2 [--site1 TEXT] [--site2 TEXT] "
          "(--text | --pdf FILE and/or --card FILE); --help says more.\n"
        : "dyktabell: använd --plan DJUP TID YTINTERVALL DJUP2 [--site1 TEXT] [--site2 TEXT] "
          "(--text | --pdf FIL och/eller --card FIL); --help säger mer.\n";
}

// The page as drawn: the PDF rendered by poppler, as a picture's bytes.
QByteArray drawn(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return "<not written>";
    file.close();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), file.fileName()});
    if (!render.waitForFinished(60000))
        return "<pdftoppm did not end>";
    return render.readAllStandardOutput();
}

// The same PDF in every run: Qt stores a page's font subsets in the order of
// its hashes, which are seeded anew in each run unless the seed is given.
void sameFonts(QProcess& program)
{
    QProcessEnvironment env = program.processEnvironment();
    env.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    program.setProcessEnvironment(env);
}

// A PDF without the moment it was made, the one thing in which two runs
// with the same seed differ.
QByteArray timeless(const QByteArray& pdf)
{
    static const QRegularExpression made(QStringLiteral("/CreationDate \\(D:\\d+Z\\)"));
    return QString::fromLatin1(pdf).replace(made, QStringLiteral("/CreationDate (D:0Z)")).toLatin1();
}

// A pipe that holds a page of bytes, the least it can: far less than a PDF,
// so that the program finds it full again and again.
constexpr int kPipeSize = 4096;

// How the test reads the PDF from the pipe: a small piece at a time, and
// more slowly than the program writes.
enum class Reader {
    Slow,
    // Opens the FIFO only once the program waits for a reader to open it.
    ComesLate,
    // Reads nothing until the pipe is full and the program waits in a write
    // that has written part of what it was given; then stops the program
    // (Ctrl+Z) and continues it (fg): that write returns with only a part.
    StopsTheWriter,
    // Goes away once the program's first bytes are there, reading none.
    GoneAtOnce,
    // Goes away after the first kilobyte.
    GoneEarly,
};

// The state of process `pid` as the kernel tells it: 'T' when stopped.
char stateOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    return name >= 0 && name + 2 < line.size() ? line[name + 2] : '?';
}

// Whether the program has ended: told by the event loop, which a wait in
// the test may have run, or found out now.
bool ended(QProcess& program)
{
    return program.state() == QProcess::NotRunning || program.waitForFinished(0);
}

// What process `pid` waits for in the kernel, where it waits.
QByteArray waitOf(qint64 pid)
{
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    return wchan.open(QIODevice::ReadOnly) ? wchan.readAll() : QByteArray();
}

// What the program writes into the pipe read at `fd` (not blocking), read
// as `reader` says until the program has closed it or the reader goes away;
// the bytes read and, where it went wrong, why. Nothing waits past the
// limit for failure.
QByteArray readPipe(int fd, QProcess& program, Reader reader, QString* wrong)
{
    const QDeadlineTimer limit(kFailureLimit);
    const auto queued = [fd] {
        int bytes = 0;
        return ::ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : -1;
    };
    if (reader == Reader::StopsTheWriter) {
        if (!QTest::qWaitFor([&] { return queued() >= kPipeSize || ended(program); }, int(limit.remainingTime()))
            || ended(program)) {
            *wrong = QStringLiteral("the pipe was not filled");
            return {};
        }
        const qint64 pid = program.processId();
        ::kill(pid_t(pid), SIGSTOP);
        const bool stopped = QTest::qWaitFor([&] { return stateOf(pid) == 'T'; }, int(limit.remainingTime()));
        ::kill(pid_t(pid), SIGCONT);
        if (!stopped) {
            *wrong = QStringLiteral("the program did not stop");
            return {};
        }
    }
    const qsizetype goneAfter = reader == Reader::GoneAtOnce ? 0 : reader == Reader::GoneEarly ? 1024 : -1;
    QByteArray got;
    char piece[512];
    bool over = false; // the program has ended: what it wrote is all in the pipe
    while (!limit.hasExpired()) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, over ? 0 : 100) == 0) {
            // A FIFO that the program never opened never ends.
            if (over)
                return got;
            over = ended(program);
            continue;
        }
        if (goneAfter >= 0 && got.size() >= goneAfter)
            return got;
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n == 0)
            return got;
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            *wrong = QString::fromLocal8Bit(std::strerror(errno));
            return got;
        }
        if (n > 0)
            got.append(piece, n);
        // The reader's own pace, slower than the program's.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    *wrong = QStringLiteral("the PDF did not end within the limit");
    return got;
}

} // namespace

Q_DECLARE_METATYPE(Reader)

class tst_PlanCommand : public QObject
{
    Q_OBJECT

private slots:
    void theScreensPlan_data();
    void theScreensPlan();
    void whatTheDiverKnows_data();
    void whatTheDiverKnows();
    void aValueTheTableLacks_data();
    void aValueTheTableLacks();
    void theWindowsTakeOnlyTheirOptions_data();
    void theWindowsTakeOnlyTheirOptions();
    void aCommandLineItDoesNotTake_data();
    void aCommandLineItDoesNotTake();
    void standardOutputThatTakesNothing_data();
    void standardOutputThatTakesNothing();
    void aPdfNotWritten_data();
    void aPdfNotWritten();
    void aPipeGetsTheWholePdf_data();
    void aPipeGetsTheWholePdf();
    void help_data();
    void help();
};

void tst_PlanCommand::theScreensPlan_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("files"); // the files written in one run: --pdf, --card or both
    QTest::addRow("21 m, K, J, 15 m, with sites")
        << QStringList{"21", "60", "0:29 - 0:49", "15", "--site1", "Gåsön, Norrtälje", "--site2", "Väddö kanal"}
        << QStringList{"site1:Gåsön, Norrtälje", "site2:Väddö kanal", "depth:21", "time:60", "reveal",
               "interval:0:29 - 0:49", "go", "second:15"}
        << QStringList{"--pdf", "--card"};
    QTest::addRow("12 m, E, D, 15 m") << QStringList{"12", "40", "0:55 - 1:57", "15"}
                                      << QStringList{"depth:12", "time:40", "reveal", "interval:0:55 - 1:57", "go",
                                             "second:15"}
                                      << QStringList{"--pdf"};
    QTest::addRow("39 m, J, J, 27 m, one site")
        << QStringList{"39", "25", "0:10 - 0:31", "27", "--site2", "Utö"}
        << QStringList{"site2:Utö", "depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go", "second:27"}
        << QStringList{"--card"};
}

void tst_PlanCommand::theScreensPlan()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, files);
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    const plan::Paper paper = plan::paperOf(windows.choices());

    const Ran text = runPlan(QStringList{"--plan"} + args + QStringList{"--text"});
    QVERIFY2(text.status == 0, qPrintable(text.err));
    QCOMPARE(QString::fromUtf8(text.out), planText(paper));
    QCOMPARE(text.out, planText(paper).toUtf8());

    QTemporaryDir dir;
    QStringList fileArgs;
    for (const QString& option : files)
        fileArgs << option << dir.filePath(option.mid(2) + QStringLiteral(".pdf"));
    const Ran pdf = runPlan(QStringList{"--plan"} + args + fileArgs);
    QVERIFY2(pdf.status == 0, qPrintable(pdf.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name).size(), files.size());
    for (const QString& option : files) {
        QFile written(dir.filePath(option.mid(2) + QStringLiteral(".pdf")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray fromCommand = written.readAll();
        const PlanImage image = option == QLatin1String("--card") ? recordCards(paper) : recordPlan(paper);
        const QByteArray fromScreens = planPdf(image, option == QLatin1String("--card") ? cardDocumentName() : planDocumentName());
        QVERIFY(fromCommand.startsWith("%PDF"));
        // One page, drawn as the screens' is: a second page would be
        // drawn after the first.
        const QByteArray page = drawn(fromCommand);
        QVERIFY2(page.startsWith("P6"), page.left(200).constData());
        QVERIFY2(page.indexOf("P6", 2) < 0, "more than one page");
        QVERIFY2(page == drawn(fromScreens), qPrintable(option));
    }
}

void tst_PlanCommand::whatTheDiverKnows_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("used"); // the values as the lists have them
    QTest::addColumn<QString>("said"); // all of standard error
    QTest::addRow("every value between the table's")
        << QStringList{"20", "58", "0:35", "14"} << "sv" << QStringList{"21", "60", "0:29 - 0:49", "15"}
        << "20 m: djupet 21 m används\n58 min: dyktiden 60 min används\n0:35: ytintervallet 0:29 - 0:49 används\n"
           "14 m: djupet 15 m används för dyk 2\n";
    QTest::addRow("every value between the table's, English")
        << QStringList{"20", "58", "0:35", "14"} << "en" << QStringList{"21", "60", "0:29 - 0:49", "15"}
        << "20 m: the depth 21 m is used\n58 min: the bottom time 60 min is used\n"
           "0:35: the surface interval 0:29 - 0:49 is used\n14 m: the depth 15 m is used for dive 2\n";
    QTest::addRow("minutes alone, and a depth the list has")
        << QStringList{"11", "131", "65", "39", "--site1", "Utö"} << "sv"
        << QStringList{"12", "150", "1:05 - 1:25", "39", "--site1", "Utö"}
        << "11 m: djupet 12 m används\n131 min: dyktiden 150 min används\n65: ytintervallet 1:05 - 1:25 används\n";
    QTest::addRow("every value as the lists have it") << kPlan.mid(1) << "sv" << kPlan.mid(1) << "";
}

void tst_PlanCommand::whatTheDiverKnows()
{
    QFETCH(QStringList, args);
    QFETCH(QString, language);
    QFETCH(QStringList, used);
    QFETCH(QString, said);
    const Ran given = runPlan(QStringList{"--plan"} + args + QStringList{"--text"}, language);
    QVERIFY2(given.status == 0, qPrintable(given.err));
    QCOMPARE(given.err, said);
    const Ran listed = runPlan(QStringList{"--plan"} + used + QStringList{"--text"}, language);
    QVERIFY2(listed.status == 0, qPrintable(listed.err));
    QCOMPARE(listed.err, QString());
    QVERIFY(!listed.out.isEmpty());
    QCOMPARE(QString::fromUtf8(given.out), QString::fromUtf8(listed.out));
}

void tst_PlanCommand::aValueTheTableLacks_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::addRow("depth, deeper than the deepest")
        << QStringList{"42", "60", "0:35", "14", "--text"}
        << "Djupet \"42\" finns inte i tabellen. Möjliga värden: 12, 15, 18, 21, 24, 27, 30, 33, 36, 39";
    QTest::addRow("depth, no number") << QStringList{"tjugo", "60", "0:35", "14", "--text"}
                                      << "Djupet \"tjugo\" finns inte i tabellen.";
    QTest::addRow("time") << QStringList{"21", "71", "0:29 - 0:49", "15", "--text"}
                          << "Dyktiden på 21 meter \"71\" finns inte i tabellen. Möjliga värden: 5, 10, 15, 20, 30, "
                             "35, 40, 45, 50, 60, 70";
    QTest::addRow("time, at the depth used") << QStringList{"19", "71", "0:35", "15", "--text"}
                                             << "19 m: djupet 21 m används\ndyktabell: Dyktiden på 21 meter \"71\" "
                                                "finns inte i tabellen.";
    QTest::addRow("interval") << QStringList{"21", "60", "0:29-0:49", "15", "--text"}
                              << "Ytintervallet för grupp K \"0:29-0:49\" finns inte i tabellen. Möjliga värden: "
                                 "0:10 - 0:28, 0:29 - 0:49";
    QTest::addRow("interval, shorter than the shortest") << QStringList{"21", "60", "0:09", "15", "--text"}
                                                         << "Ytintervallet för grupp K \"0:09\" finns inte i tabellen.";
    QTest::addRow("interval, past a day") << QStringList{"21", "60", "24:01", "15", "--text"}
                                          << "Ytintervallet för grupp K \"24:01\" finns inte i tabellen.";
    QTest::addRow("second depth") << QStringList{"21", "60", "0:29 - 0:49", "33", "--text"}
                                  << "Djupet för dyk 2 i grupp J \"33\" finns inte i tabellen. Möjliga värden: 12, "
                                     "15, 18, 21, 24, 27, 30";
    QTest::addRow("second depth, deeper than the group's deepest")
        << QStringList{"21", "60", "0:35", "31", "--text"} << "Djupet för dyk 2 i grupp J \"31\" finns inte i tabellen.";
}

void tst_PlanCommand::aValueTheTableLacks()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const Ran ran = runPlan(QStringList{"--plan"} + args);
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains(says), qPrintable(ran.err));
    QCOMPARE(ran.out, QByteArray());
}

void tst_PlanCommand::theWindowsTakeOnlyTheirOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("windows");
    QTest::addRow("none") << QStringList{} << true;
    QTest::addRow("-platform") << QStringList{"-platform", "xcb"} << true;
    QTest::addRow("--platform") << QStringList{"--platform", "wayland"} << true;
    QTest::addRow("-session, from a session manager") << QStringList{"-session", "10d2c3"} << true;
    QTest::addRow("both") << QStringList{"-platform", "xcb", "--session", "10d2c3"} << true;
    QTest::addRow("-platform without its name") << QStringList{"-platform"} << false;
    QTest::addRow("another of Qt's options") << QStringList{"-reverse"} << false;
    QTest::addRow("another with a value") << QStringList{"-style", "fusion"} << false;
    QTest::addRow("an unknown option") << QStringList{"--bogus"} << false;
    QTest::addRow("values") << QStringList{"21", "60", "0:29 - 0:49", "15"} << false;
    QTest::addRow("a value after -platform's") << QStringList{"-platform", "xcb", "21"} << false;
    QTest::addRow("--help") << QStringList{"--help"} << false;
    QTest::addRow("--plan") << kPlan + QStringList{"--text"} << false;
}

void tst_PlanCommand::theWindowsTakeOnlyTheirOptions()
{
    QFETCH(QStringList, args);
    QFETCH(bool, windows);
    QByteArrayList bytes{"dyktabell"};
    for (const QString& arg : args)
        bytes << arg.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& arg : bytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    QCOMPARE(wantsPlanCommand(int(bytes.size()), argv.data()), !windows);
}

void tst_PlanCommand::aCommandLineItDoesNotTake_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("why"); // the line before the usage, if any

    QTest::addRow("an unknown option") << QStringList{"--bogus"} << "sv" << "dyktabell: Okänd flagga \"bogus\".\n";
    QTest::addRow("an unknown option, English") << QStringList{"--bogus"} << "en"
                                                << "dyktabell: Unknown option 'bogus'.\n";
    QTest::addRow("an unknown option beside a plan")
        << kPlan + QStringList{"--text", "--colour"} << "sv" << "dyktabell: Okänd flagga \"colour\".\n";
    QTest::addRow("one of Qt's options") << QStringList{"-reverse"} << "sv" << "dyktabell: Okänd flagga \"reverse\".\n";
    QTest::addRow("-platform beside a plan") << QStringList{"-platform", "offscreen"} + kPlan + QStringList{"--text"}
                                             << "sv" << "dyktabell: Okänd flagga \"platform\".\n";
    QTest::addRow("--help-all") << QStringList{"--help-all"} << "sv" << "dyktabell: Okänd flagga \"help-all\".\n";
    QTest::addRow("values without --plan") << QStringList{"21", "60", "0:29 - 0:49", "15", "--text"} << "sv" << "";
    QTest::addRow("--text alone") << QStringList{"--text"} << "sv" << "";
    QTest::addRow("--pdf alone") << QStringList{"--pdf", "{dir}/plan.pdf"} << "sv" << "";
    QTest::addRow("--site1 without --plan") << QStringList{"--site1", "Utö", "--text"} << "sv" << "";
    QTest::addRow("no output chosen") << kPlan << "sv" << "";
    QTest::addRow("three values") << QStringList{"--plan", "21", "60", "15", "--text"} << "sv" << "";
    QTest::addRow("five values") << kPlan + QStringList{"18", "--text"} << "sv" << "";
    QTest::addRow("--text and --pdf") << kPlan + QStringList{"--text", "--pdf", "{dir}/plan.pdf"} << "sv" << "";
    QTest::addRow("--text and --pdf, English") << kPlan + QStringList{"--text", "--pdf", "{dir}/plan.pdf"} << "en" << "";
    QTest::addRow("--card alone") << QStringList{"--card", "{dir}/cards.pdf"} << "sv" << "";
    QTest::addRow("--text and --card") << kPlan + QStringList{"--text", "--card", "{dir}/cards.pdf"} << "sv" << "";
    QTest::addRow("--card without its file") << kPlan + QStringList{"--card"} << "sv"
                                             << "dyktabell: Värde saknas efter \"--card\".\n";
    QTest::addRow("--pdf and --card to one file")
        << kPlan + QStringList{"--pdf", "{dir}/plan.pdf", "--card", "{dir}/./plan.pdf"} << "en"
        << "dyktabell: --pdf and --card cannot be written to the same file, {dir}/./plan.pdf.\n";
    QTest::addRow("--pdf without its file") << kPlan + QStringList{"--pdf"} << "sv"
                                            << "dyktabell: Värde saknas efter \"--pdf\".\n";
    // Standard output takes one PDF file.
    QTest::addRow("--pdf and --card both to standard output")
        << kPlan + QStringList{"--pdf", "-", "--card", "-"} << "sv"
        << "dyktabell: --pdf och --card kan inte båda skrivas på standard ut (-).\n";
    QTest::addRow("--pdf and --card both to standard output, English")
        << kPlan + QStringList{"--card", "-", "--pdf", "-"} << "en"
        << "dyktabell: --pdf and --card cannot both be written to standard output (-).\n";
}

void tst_PlanCommand::aCommandLineItDoesNotTake()
{
    QFETCH(QStringList, args);
    QFETCH(QString, language);
    QFETCH(QString, why);
    QTemporaryDir dir;
    // No display and no platform: a window would end the program otherwise.
    const Ran ran = runPlan(in(dir.path(), args), language);
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.endsWith(in(dir.path(), {why}).first() + usage(language)), qPrintable(ran.err));
    QCOMPARE(ran.out, QByteArray());
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void tst_PlanCommand::standardOutputThatTakesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("closed"); // or a full device
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says");
    const QString full = QStringLiteral("dyktabell: kunde inte skriva på standard ut (No space left on device).\n");
    QTest::addRow("the plan, full") << kPlan + QStringList{"--text"} << false << "sv" << full;
    QTest::addRow("the plan, full, English")
        << kPlan + QStringList{"--text"} << false << "en"
        << "dyktabell: could not write to standard output (No space left on device).\n";
    QTest::addRow("the plan, closed") << kPlan + QStringList{"--text"} << true << "sv"
                                      << "dyktabell: kunde inte skriva på standard ut (Bad file descriptor).\n";
    QTest::addRow("--help, full") << QStringList{"--help"} << false << "sv" << full;
    QTest::addRow("--version, full") << QStringList{"--version"} << false << "sv" << full;
}

void tst_PlanCommand::standardOutputThatTakesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(bool, closed);
    QFETCH(QString, language);
    QFETCH(QString, says);
    const Ran ran = runPlan(args, language, [closed](QProcess& program) {
        if (closed)
            program.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        else
            program.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    QCOMPARE(ran.status, 1);
    QVERIFY2(ran.err.endsWith(says), qPrintable(ran.err));
}

void tst_PlanCommand::aPdfNotWritten_data()
{
    QTest::addColumn<QStringList>("files"); // the options that name files, with the files
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QStringList>("left"); // in the folder afterwards, beside "file"
    QTest::addRow("a folder") << QStringList{"--pdf", "{dir}"} << "sv"
                              << "dyktabell: {dir} är en mapp; ge PDF-filen ett filnamn.\n" << QStringList{};
    QTest::addRow("a folder, English") << QStringList{"--pdf", "{dir}/"} << "en"
                                       << "dyktabell: {dir}/ is a folder; give the PDF file a file name.\n"
                                       << QStringList{};
    QTest::addRow("in no folder") << QStringList{"--pdf", "{dir}/none/plan.pdf"} << "sv"
                                  << "dyktabell: {dir}/none/plan.pdf kunde inte skrivas (No such file or directory).\n"
                                  << QStringList{};
    QTest::addRow("in a file") << QStringList{"--pdf", "{dir}/file/plan.pdf"} << "sv"
                               << "dyktabell: {dir}/file/plan.pdf kunde inte skrivas (Not a directory).\n"
                               << QStringList{};
    QTest::addRow("a full device") << QStringList{"--pdf", "/dev/full"} << "sv"
                                   << "dyktabell: /dev/full kunde inte skrivas (No space left on device).\n"
                                   << QStringList{};
    QTest::addRow("cards to a folder") << QStringList{"--card", "{dir}"} << "sv"
                                       << "dyktabell: {dir} är en mapp; ge PDF-filen ett filnamn.\n" << QStringList{};
    QTest::addRow("cards in no folder, English")
        << QStringList{"--card", "{dir}/none/cards.pdf"} << "en"
        << "dyktabell: {dir}/none/cards.pdf could not be written (No such file or directory).\n" << QStringList{};
    // Each file is written or told on its own.
    QTest::addRow("the page written, the cards to a full device")
        << QStringList{"--pdf", "{dir}/plan.pdf", "--card", "/dev/full"} << "sv"
        << "dyktabell: /dev/full kunde inte skrivas (No space left on device).\n" << QStringList{"plan.pdf"};
    QTest::addRow("the page in a file, the cards written")
        << QStringList{"--pdf", "{dir}/file/plan.pdf", "--card", "{dir}/cards.pdf"} << "sv"
        << "dyktabell: {dir}/file/plan.pdf kunde inte skrivas (Not a directory).\n" << QStringList{"cards.pdf"};
}

void tst_PlanCommand::aPdfNotWritten()
{
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(QString, says);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    QFile aFile(dir.filePath(QStringLiteral("file")));
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    const Ran ran = runPlan(in(dir.path(), kPlan + files), language);
    QCOMPARE(ran.status, 1);
    QVERIFY2(ran.err.endsWith(in(dir.path(), {says}).first()), qPrintable(ran.err));
    QCOMPARE(ran.err.count(QStringLiteral("dyktabell:")), 1);
    left << QStringLiteral("file");
    left.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name), left);
}

void tst_PlanCommand::aPipeGetsTheWholePdf_data()
{
    QTest::addColumn<QString>("option"); // the sheet that goes into the pipe: --pdf or --card
    QTest::addColumn<QString>("through"); // a FIFO named to it, or "-" on a pipe, blocking or not
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QStringList>("beside"); // another sheet, to a file
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says"); // all of standard error; nothing when the PDF is written whole

    QTest::addRow("the page to a FIFO") << "--pdf" << "fifo" << Reader::Slow << QStringList{} << "sv" << "";
    QTest::addRow("the page to a FIFO whose reader comes later")
        << "--pdf" << "fifo" << Reader::ComesLate << QStringList{} << "sv" << "";
    QTest::addRow("the cards to a FIFO") << "--card" << "fifo" << Reader::Slow << QStringList{} << "sv" << "";
    QTest::addRow("the page to a FIFO, the program stopped and continued mid-write")
        << "--pdf" << "fifo" << Reader::StopsTheWriter << QStringList{} << "sv" << "";
    QTest::addRow("the page to a FIFO, the cards to a file")
        << "--pdf" << "fifo" << Reader::Slow << QStringList{"--card", "{dir}/cards.pdf"} << "sv" << "";
    QTest::addRow("the page on standard output") << "--pdf" << "pipe" << Reader::Slow << QStringList{} << "sv" << "";
    // A descriptor made non-blocking by whoever started the program: its
    // writes come short, and then would block (EAGAIN).
    QTest::addRow("the page on standard output, not blocking")
        << "--pdf" << "non-blocking pipe" << Reader::Slow << QStringList{} << "sv" << "";
    QTest::addRow("the page on standard output, the program stopped and continued mid-write")
        << "--pdf" << "pipe" << Reader::StopsTheWriter << QStringList{} << "sv" << "";
    QTest::addRow("the cards on standard output, not blocking, the page to a file")
        << "--card" << "non-blocking pipe" << Reader::Slow << QStringList{"--pdf", "{dir}/page.pdf"} << "sv" << "";
    // A reader that has gone is told; the program never hangs on it.
    QTest::addRow("a FIFO whose reader goes at once")
        << "--pdf" << "fifo" << Reader::GoneAtOnce << QStringList{} << "sv"
        << "dyktabell: {dir}/pipe.pdf kunde inte skrivas (Broken pipe).\n";
    QTest::addRow("a FIFO whose reader goes early, English")
        << "--card" << "fifo" << Reader::GoneEarly << QStringList{} << "en"
        << "dyktabell: {dir}/pipe.pdf could not be written (Broken pipe).\n";
    QTest::addRow("standard output whose reader goes early")
        << "--pdf" << "pipe" << Reader::GoneEarly << QStringList{} << "sv"
        << "dyktabell: kunde inte skriva på standard ut (Broken pipe).\n";
    QTest::addRow("standard output, not blocking, whose reader goes at once, the cards to a file")
        << "--pdf" << "non-blocking pipe" << Reader::GoneAtOnce << QStringList{"--card", "{dir}/cards.pdf"} << "en"
        << "dyktabell: could not write to standard output (Broken pipe).\n";
}

void tst_PlanCommand::aPipeGetsTheWholePdf()
{
    QFETCH(QString, option);
    QFETCH(QString, through);
    QFETCH(Reader, reader);
    QFETCH(QStringList, beside);
    QFETCH(QString, language);
    QFETCH(QString, says);
    QTemporaryDir dir;

    // The same sheet written to a plain file, in a run of its own.
    const QString plainPath = dir.filePath(QStringLiteral("plain.pdf"));
    const Ran plain = runPlan(kPlan + QStringList{option, plainPath}, language, sameFonts);
    QVERIFY2(plain.status == 0, qPrintable(plain.err));
    QFile plainFile(plainPath);
    QVERIFY(plainFile.open(QIODevice::ReadOnly));
    const QByteArray whole = plainFile.readAll();
    QVERIFY(whole.startsWith("%PDF"));
    QVERIFY2(whole.size() > 4 * kPipeSize, "a PDF the pipe holds at once tests nothing");

    int readEnd = -1;
    int writeEnd = -1; // the program's standard output, when it is the pipe
    auto closed = qScopeGuard([&] {
        for (const int fd : {readEnd, writeEnd})
            if (fd >= 0)
                ::close(fd);
    });
    QString target = QStringLiteral("-");
    if (through == QLatin1String("fifo")) {
        target = dir.filePath(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        // Opened before the program opens it, so that the program finds its
        // reader there, unless the reader comes later.
        if (reader != Reader::ComesLate) {
            readEnd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(readEnd >= 0);
        }
    } else {
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        readEnd = ends[0];
        writeEnd = ends[1];
        QCOMPARE(::fcntl(readEnd, F_SETFL, O_NONBLOCK), 0);
        if (through == QLatin1String("non-blocking pipe"))
            QCOMPARE(::fcntl(writeEnd, F_SETFL, O_NONBLOCK), 0);
    }
    if (readEnd >= 0)
        QCOMPARE(::fcntl(readEnd, F_SETPIPE_SZ, kPipeSize), kPipeSize);

    QByteArray got;
    QString wrong;
    const Ran ran = runPlan(
        kPlan + QStringList{option, target} + in(dir.path(), beside), language,
        [writeEnd](QProcess& program) {
            sameFonts(program);
            if (writeEnd >= 0)
                program.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
        },
        [&](QProcess& program) {
            // The pipe ends when the program's end of it is closed.
            if (writeEnd >= 0)
                ::close(std::exchange(writeEnd, -1));
            if (reader == Reader::ComesLate) {
                // The kernel's word for a FIFO's opening that waits for the
                // other end. The pipe may hold the whole PDF: it is not
                // made smaller once the program may have written.
                const qint64 pid = program.processId();
                if (!QTest::qWaitFor(
                        [&] { return waitOf(pid) == "wait_for_partner" || ended(program); }, int(kFailureLimit.count()))
                    || program.state() == QProcess::NotRunning) {
                    wrong = QStringLiteral("the program did not wait for its reader");
                    return;
                }
                readEnd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (readEnd < 0) {
                    wrong = QString::fromLocal8Bit(std::strerror(errno));
                    return;
                }
            }
            got = readPipe(readEnd, program, reader, &wrong);
            // A reader that goes away early goes away here.
            ::close(std::exchange(readEnd, -1));
        });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QStringLiteral("; the program said: ") + ran.err));
    QCOMPARE(ran.err, in(dir.path(), {says}).first());
    QCOMPARE(ran.out, QByteArray());
    if (!says.isEmpty()) {
        QCOMPARE(ran.status, 1);
        QVERIFY2(got.size() < whole.size(), "the reader went away, and the program wrote the whole PDF");
    } else {
        QCOMPARE(ran.status, 0);
        // Byte for byte the file's, but for the moment it was made.
        QCOMPARE(got.size(), whole.size());
        QVERIFY2(timeless(got) == timeless(whole), "the PDF from the pipe is not the file's");
    }
    // The other sheet is written, whatever became of this one.
    for (qsizetype i = 1; i < beside.size(); i += 2) {
        QFile other(in(dir.path(), {beside[i]}).first());
        QVERIFY2(other.open(QIODevice::ReadOnly), qPrintable(other.fileName()));
        QVERIFY(other.readAll().startsWith("%PDF"));
    }
}

void tst_PlanCommand::help_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("lines"); // each a whole line of the help
    QTest::addColumn<QStringList>("absent");
    QTest::addRow("Swedish") << "sv"
                             << QStringList{"Användning: " PLANNER_PROGRAM " [flaggor] DJUP TID YTINTERVALL DJUP2",
                                    "Flaggor:", "  -h, --help      Visar hjälp om kommandoradsflaggorna.",
                                    "  -v, --version   Visar versionsinformation.",
                                    "  --site1 <TEXT>  Dykplatsen för dyk 1.",
                                    "  --pdf <FIL>     Sparar planens sida som PDF-fil; FIL - skriver den på",
                                    "                  standard ut. En pipe får hela filen, hur långsamt den än",
                                    "  --card <FIL>    Sparar dykkorten, fyra på ett A4-ark att klippa isär, som",
                                    "                  PDF-fil; går att ge tillsammans med --pdf, men bara en av dem",
                                    "                  kan vara -.", "Argument:"}
                             << QStringList{"Usage", "Options", "Arguments", "Displays", "--help-all"};
    QTest::addRow("English") << "en"
                             << QStringList{"Usage: " PLANNER_PROGRAM " [options] DEPTH TIME INTERVAL DEPTH2",
                                    "Options:", "  -h, --help      Displays help on commandline options.",
                                    "  -v, --version   Displays version information.",
                                    "  --site1 <TEXT>  The dive site of dive 1.",
                                    "  --pdf <FILE>    Saves the plan's page as a PDF file; FILE - writes it to",
                                    "                  standard output. A pipe gets the whole file, however slowly it",
                                    "  --card <FILE>   Saves the dive cards, four on an A4 sheet to cut apart, as a",
                                    "                  PDF file; may be given together with --pdf, but only one of",
                                    "                  them may be -.", "Arguments:"}
                             << QStringList{"Användning", "Flaggor", "Visar", "Dykplats", "--help-all"};
}

void tst_PlanCommand::help()
{
    QFETCH(QString, language);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    const Ran ran = runPlan({QStringLiteral("--help")}, language);
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    const QString out = QString::fromUtf8(ran.out);
    const QStringList shown = out.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line + QStringLiteral("\n not in:\n") + out));
    for (const QString& word : absent)
        QVERIFY2(!out.contains(word), qPrintable(word + QStringLiteral(" in:\n") + out));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The page drawn as the program draws it, style and texts.
    setUpProgram(app);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_PlanCommand test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_plan_command.moc"
