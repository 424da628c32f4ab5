// The real program ended at random moments while it prints, previews,
// hands plans over and watches them, with the print server answering,
// stopped, and never answering: in every run the windows close at once, the
// program ends within the time limits of what it still hands over, with code
// 0 and no crash, fatal message or sanitizer report. ROAD_SEED picks the runs; a
// failing run prints its seed.
#include "printing_test_support.h"

#include "app/program.h"
#include "printing/printed_plans.h"

#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <optional>

using namespace printsupport;

namespace {

constexpr int kRuns = 102; // a third for each kind of print server
// How long a hand-over may take in the runs: a plan still being handed
// over when "Avsluta" is pressed is handed over, or given up, within it.
constexpr std::chrono::milliseconds kHandOverLimit{1000};

// The diver as the child process plays it: the road to the second dive,
// then printing, previewing and answering whatever dialog comes up, until
// the moment chosen to end, when open dialogs are closed and "Avsluta"
// pressed. Says "ending" on standard output at that moment.
int playThenEnd(int argc, char** argv, quint32 seed)
{
    QApplication app(argc, argv);
    return runPlanner(app, [seed](WindowSet& windows) {
        windows.printedPlans().setPollInterval(std::chrono::milliseconds(50));
        windows.printedPlans().setHandOverLimit(kHandOverLimit);
        // The moment the windows are gone, for the test to time.
        QObject::connect(&windows, &WindowSet::nothingLoaded, &windows, [] {
            std::puts("closed");
            std::fflush(stdout);
        });
        if (!playAll(windows, {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "second:15"}))
            QCoreApplication::exit(2);
        auto* random = new QRandomGenerator(seed);
        auto* act = new QTimer(&windows);
        const int endAfter = int(random->bounded(1200));
        QObject::connect(act, &QTimer::timeout, &windows, [&windows, random, act] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                // Answered as a diver might: mostly closed, sometimes taken up.
                if (auto* asking = qobject_cast<QDialog*>(dialog))
                    random->bounded(3) == 0 ? asking->accept() : asking->reject();
                return;
            }
            if (!windows.isLoaded(Window::SecondDive) || !windows.window(Window::SecondDive).isVisible())
                return;
            QWidget& form2 = windows.window(Window::SecondDive);
            switch (random->bounded(4)) {
            case 0:
            case 1:
                (void)click(form2, seconddive::kPrintButtonName);
                break;
            case 2:
                if (auto* preview = form2.findChild<QAction*>("PrintPreview"); preview && preview->isEnabled())
                    preview->trigger();
                break;
            default:
                form2.findChild<QAction*>("Print")->trigger();
                break;
            }
            act->setInterval(int(20 + random->bounded(150)));
        });
        act->start(20);
        QTimer::singleShot(endAfter, &windows, [&windows, act] {
            act->stop();
            std::puts("ending");
            std::fflush(stdout);
            // Whatever is open is closed first, as the diver must, then "Avsluta".
            auto* end = new QTimer(&windows);
            QObject::connect(end, &QTimer::timeout, &windows, [&windows] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    if (auto* asking = qobject_cast<QDialog*>(dialog))
                        asking->reject();
                    else
                        dialog->close();
                    return;
                }
                windows.exitProgram();
            });
            end->start(0);
        });
    });
}

} // namespace

// The sanitizers make ending slower, by the leak check and by every access
// they watch: there the time it takes is told, not held against a limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

enum class ServerKind { Answering, Stopped, NeverAnswering };

class tst_RandomExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!privateCups().isEmpty(), "run through CTest, which starts the private CUPS server");
        QVERIFY2(qEnvironmentVariable("CUPS_SERVER").startsWith(privateCups()), "never the machine's own printers");
        m_ownServer = qgetenv("CUPS_SERVER");
    }
    void cleanup()
    {
        ::kill(cupsd(), SIGCONT);
        qputenv("CUPS_SERVER", m_ownServer);
    }
    void endsAtOnceWhateverItDoes_data();
    void endsAtOnceWhateverItDoes();

private:
    QByteArray m_ownServer;
};

void tst_RandomExit::endsAtOnceWhateverItDoes_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<ServerKind>("kind");
    const quint32 first = quint32(qEnvironmentVariableIntValue("ROAD_SEED"));
    const char* kinds[] = {"answering", "stopped", "never answering"};
    // RANDOM_EXIT_SERVER keeps the runs of one kind of server, so that
    // CTest can run the kinds side by side, each on a server of its own.
    const QString only = qEnvironmentVariable("RANDOM_EXIT_SERVER");
    for (int run = 0; run < kRuns; ++run) {
        const quint32 seed = first + quint32(run);
        const int kind = run % 3;
        if (only.isEmpty() || only == QLatin1String(kinds[kind]))
            QTest::addRow("seed %u, server %s", seed, kinds[kind]) << seed << ServerKind(kind);
    }

}

void tst_RandomExit::endsAtOnceWhateverItDoes()
{
    QFETCH(quint32, seed);
    QFETCH(ServerKind, kind);
    ::kill(cupsd(), kind == ServerKind::Stopped ? SIGSTOP : SIGCONT);
    std::optional<SilentServer> silent;
    if (kind == ServerKind::NeverAnswering) {
        silent.emplace();
        QVERIFY(silent->listening());
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A leak check as the process ends takes longer than the second allowed.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--play"), QString::number(seed)});
    QVERIFY(program.waitForStarted());
    auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    // Until the moment the run chose to end: the road and up to 1.2 s of
    // pressing, on a machine that may be many times slower than this one.
    WAIT_VERIFY(program.canReadLine() || program.state() == QProcess::NotRunning, 120000);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(program.readLine().startsWith("ending"), qPrintable(QString::fromUtf8(program.readAllStandardError())));
    WAIT_VERIFY(program.canReadLine() || program.state() == QProcess::NotRunning, support::kFailureLimit.count());
    const qint64 closed = clock.elapsed();
    QVERIFY2(program.readLine().startsWith("closed"), qPrintable(QString::fromUtf8(program.readAllStandardError())));
    if (program.state() != QProcess::NotRunning)
        QVERIFY2(program.waitForFinished(60000), "did not end");
    const qint64 took = clock.elapsed();
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    stop.dismiss();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
        qPrintable(QStringLiteral("exit code %1\n").arg(program.exitCode()) + errors));
    QVERIFY2(!errors.contains(QLatin1String("ERROR: AddressSanitizer"))
            && !errors.contains(QLatin1String("WARNING: ThreadSanitizer"))
            && !errors.contains(QLatin1String("runtime error")),
        qPrintable(errors));
    // The windows close at once, whatever the print server does; the
    // program then ends once a plan still being handed over is handed over,
    // or given up and its job taken out, each within its time limit.
    const qint64 limit = 2 * kHandOverLimit.count() + 1000;
    if (kSanitized) {
        qInfo("windows closed %lld ms, program ended %lld ms after \"Avsluta\"", closed, took);
    } else {
        QVERIFY2(closed < 1000, qPrintable(QStringLiteral("windows closed %1 ms after \"Avsluta\"").arg(closed)));
        QVERIFY2(took < limit, qPrintable(QStringLiteral("ended %1 ms after \"Avsluta\"").arg(took)));
    }
}

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--play") == 0)
        return playThenEnd(argc, argv, quint32(QByteArray(argv[2]).toUInt()));
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_RandomExit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_random_exit.moc"
