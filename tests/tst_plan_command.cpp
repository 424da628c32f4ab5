// The plan from the command line: for the same road, the text and the page
// that `dyktabell --plan` writes are those the screens give, byte for byte:
// the text as it is, the page as it is drawn. (Two PDF files of one page
// differ anyway: each records when it was made, and Qt stores the font
// subsets in an order of its own each run.) A value the tables do not have
// is told with the values they do, and no plan is written.
#include "planner_test_support.h"

#include "app/program_setup.h"
#include "plan/plan_text.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace support;

namespace {

struct Ran {
    int status = -1;
    QByteArray out;
    QString err;
};

Ran runPlan(const QStringList& args)
{
    QProcess program;
    program.start(QStringLiteral(PLANNER_PROGRAM), args);
    Ran ran;
    if (!program.waitForFinished(60000)) {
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

} // namespace

class tst_PlanCommand : public QObject
{
    Q_OBJECT

private slots:
    void theScreensPlan_data();
    void theScreensPlan();
    void aValueTheTableLacks_data();
    void aValueTheTableLacks();
};

void tst_PlanCommand::theScreensPlan_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("steps");
    QTest::addRow("21 m, K, J, 15 m, with sites")
        << QStringList{"21", "60", "0:29 - 0:49", "15", "--site1", "Gåsön, Norrtälje", "--site2", "Väddö kanal"}
        << QStringList{"site1:Gåsön, Norrtälje", "site2:Väddö kanal", "depth:21", "time:60", "reveal",
               "interval:0:29 - 0:49", "go", "second:15"};
    QTest::addRow("12 m, E, D, 15 m") << QStringList{"12", "40", "0:55 - 1:57", "15"}
                                      << QStringList{"depth:12", "time:40", "reveal", "interval:0:55 - 1:57", "go",
                                             "second:15"};
    QTest::addRow("39 m, J, J, 27 m, one site")
        << QStringList{"39", "25", "0:10 - 0:31", "27", "--site2", "Utö"}
        << QStringList{"site2:Utö", "depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go", "second:27"};
}

void tst_PlanCommand::theScreensPlan()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, steps);
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    const plan::Paper paper = plan::paperOf(windows.choices());

    const Ran text = runPlan(QStringList{"--plan"} + args + QStringList{"--text"});
    QVERIFY2(text.status == 0, qPrintable(text.err));
    QCOMPARE(QString::fromUtf8(text.out), planText(paper));
    QCOMPARE(text.out, planText(paper).toUtf8());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.pdf"));
    const Ran pdf = runPlan(QStringList{"--plan"} + args + QStringList{"--pdf", file});
    QVERIFY2(pdf.status == 0, qPrintable(pdf.err));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray fromCommand = written.readAll();
    const QByteArray fromScreens = planPdf(recordPlan(paper), planDocumentName());
    QVERIFY(fromCommand.startsWith("%PDF"));
    const QByteArray page = drawn(fromCommand);
    QVERIFY2(page.startsWith("P6"), page.left(200).constData());
    QVERIFY(page == drawn(fromScreens));
}

void tst_PlanCommand::aValueTheTableLacks_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::addRow("depth") << QStringList{"20", "60", "0:29 - 0:49", "15", "--text"}
                           << "Djupet \"20\" finns inte i tabellen. Möjliga värden: 12, 15, 18, 21, 24, 27, 30, 33, 36, 39";
    QTest::addRow("time") << QStringList{"21", "61", "0:29 - 0:49", "15", "--text"}
                          << "Dyktiden på 21 meter \"61\" finns inte i tabellen. Möjliga värden: 5, 10, 15, 20, 30, "
                             "35, 40, 45, 50, 60, 70";
    QTest::addRow("interval") << QStringList{"21", "60", "0:29-0:49", "15", "--text"}
                              << "Ytintervallet för grupp K \"0:29-0:49\" finns inte i tabellen. Möjliga värden: "
                                 "0:10 - 0:28, 0:29 - 0:49";
    QTest::addRow("second depth") << QStringList{"21", "60", "0:29 - 0:49", "33", "--text"}
                                  << "Djupet för dyk 2 i grupp J \"33\" finns inte i tabellen. Möjliga värden: 12, "
                                     "15, 18, 21, 24, 27, 30";
    QTest::addRow("no output chosen") << QStringList{"21", "60", "0:29 - 0:49", "15"} << "--plan DJUP TID";
    QTest::addRow("a value missing") << QStringList{"21", "60", "15", "--text"} << "--plan DJUP TID";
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
