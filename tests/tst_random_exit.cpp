// The real program ended at random moments while it prints, previews,
// hands plans over and watches them, with the print server answering,
// stopped, and never answering: every run ends at once, with code 0 and no
// crash, fatal message or sanitizer report. ROAD_SEED picks the runs; a
// failing run prints its seed.
#include "printing_test_support.h"

#include "app/program.h"
#include "printing/printed_plans.h"

#include <QRandomGenerator>

#include <csignal>
#include <cstdio>

using namespace printsupport;

namespace {

constexpr int kRuns = 102; // a third for each kind of print server

// The diver as the child process plays it: the road to the second dive,
// then printing, previewing and answering whatever dialog comes up, until
// the moment chosen to end, when open dialogs are closed and "Avsluta"
// pressed. Says "ending" on standard output at that moment.
int playThenEnd(int argc, char** argv, quint32 seed)
{
    QApplication app(argc, argv);
    return runPlanner(app, [seed](WindowSet& windows) {
        windows.printedPlans().setPollInterval(std::chrono::milliseconds(50));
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

class tst_RandomExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!privateCups().isEmpty(), "run through CTest, which starts the private CUPS server");
        QVERIFY2(qEnvironmentVariable("CUPS_SERVER").startsWith(privateCups()), "never the machine's own printers");
    }
    void endsAtOnceWhateverItDoes();
};

void tst_RandomExit::endsAtOnceWhateverItDoes()
{
    const quint32 first = quint32(qEnvironmentVariableIntValue("ROAD_SEED"));
    auto resume = qScopeGuard([] { ::kill(cupsd(), SIGCONT); });
    std::optional<SilentServer> silent;
    const QByteArray ownServer = qgetenv("CUPS_SERVER");
    QStringList slow;
    for (int run = 0; run < kRuns; ++run) {
        const quint32 seed = first + quint32(run);
        const int kind = run % 3; // answering, stopped, never answering
        const char* kinds[] = {"answering", "stopped", "never answering"};
        silent.reset();
        qputenv("CUPS_SERVER", ownServer);
        ::kill(cupsd(), kind == 1 ? SIGSTOP : SIGCONT);
        if (kind == 2) {
            silent.emplace();
            QVERIFY(silent->listening());
        }
        const QString which = QStringLiteral("seed %1, server %2").arg(seed).arg(QLatin1String(kinds[kind]));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A leak check as the process ends takes longer than the second allowed.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--play"), QString::number(seed)});
        QVERIFY2(program.waitForStarted(), qPrintable(which));
        auto stop = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
        });
        QElapsedTimer clock;
        QTRY_VERIFY2_WITH_TIMEOUT(
            program.canReadLine() || program.state() == QProcess::NotRunning, qPrintable(which), 20000);
        clock.start();
        QVERIFY2(program.readLine().startsWith("ending"),
            qPrintable(which + ": " + QString::fromUtf8(program.readAllStandardError())));
        if (program.state() != QProcess::NotRunning)
            QVERIFY2(program.waitForFinished(5000), qPrintable(which + ": did not end"));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        stop.dismiss();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
            qPrintable(which + QStringLiteral(": exit code %1\n").arg(program.exitCode()) + errors));
        QVERIFY2(!errors.contains(QLatin1String("ERROR: AddressSanitizer"))
                && !errors.contains(QLatin1String("runtime error")),
            qPrintable(which + ":\n" + errors));
        if (clock.elapsed() >= 1000)
            slow << which + QStringLiteral(": %1 ms").arg(clock.elapsed());
    }
    QVERIFY2(slow.isEmpty(), qPrintable(slow.join('\n')));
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
