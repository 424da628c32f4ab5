// The plan that leaves the program, on paper and as copied text, is the road
// the screens show at that moment: played through the real screens, then
// read back from the page as it prints and from the clipboard.
#include "planner_test_support.h"

#include "sheet/sheet_printer.h"

#include <QClipboard>
#include <QProcess>
#include <QTemporaryDir>

using namespace support;

namespace {

// The page's words as a text tool reads them, white space folded.
QString printedText(const plan::Paper& paper)
{
    // QTemporaryDir removes its directory when it goes out of scope, so the PDF exists only while
    // this function runs; pdftotext has to have read it before the return below.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    if (writePdf(planPdf(recordPlan(paper), planDocumentName()), path))
        return QStringLiteral("<not written>");
    // pdftotext runs as an outside program: "-layout" keeps the page's columns side by side, and
    // "-" sends the text to standard output instead of a file. If the tool cannot be started,
    // waitForFinished returns false at once and the marker below is returned.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 30 s. Each failure returns a marker text rather than failing here, so the
    // contains checks in the test fail and print the marker as the page.
    if (!process.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not end>");
    // simplified() folds every run of white space, line breaks included, into one blank and trims
    // the ends. That is why the onPage pieces are written with single blanks, as in "dyka på
    // meters djup", where a value is left out.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

// One data-driven test. Each row is played through the real windows; then its plan is copied and
// printed, and both outputs are searched.
class tst_PlanOnPaper : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheRoadOnTheScreens_data();
    void onlyTheRoadOnTheScreens();
};

void tst_PlanOnPaper::onlyTheRoadOnTheScreens_data()
{
    // steps are the words playAll feeds to the windows. Each row's steps end on or after "go", so
    // the second-dive window is open when the checks run.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("onPage"); // pieces of the page's text, white space folded
    QTest::addColumn<QStringList>("copied"); // whole lines of the copied text
    QTest::addColumn<QStringList>("nowhere"); // on neither

    // 12 m for 40 min is group E, which 0:55 - 1:57 at the surface makes D;
    // D at 15 m gives 51 min and 29 min.
    const QStringList road{
        "site1:Gåsön", "site2:Ornö", "depth:12", "time:40", "reveal", "interval:0:55 - 1:57", "go", "second:15"};
    // Whole lines of the copied text that the full road gives. Rows that keep the first dive as
    // picked reuse them.
    const QString firstDive = "Du dyker på max 12 meters djup i 40 minuter första dyket";
    const QString interval = "Där efter ska du ha en paus på mellan 0:55 - 1:57 (timmar:minuter) innan du fortsätter dyk 2";
    const QString note = "130 minuter är maxtiden";
    // What the page shows when no second depth is chosen: the wording around the missing values,
    // whose blanks printedText folds into one.
    const QStringList noSecondDive{"dyka på meters djup", "(AMDT) blir och ditt", "är då Kontrollera varje värde mot LYCKA"};
    // Pieces of the full road's second dive. Rows that go back must lose them from both the page
    // and the text.
    const QStringList earlierSecondDive{"dyka på 15 meters djup", "51 min"};

    // clang-format off
    QTest::newRow("the whole road")
        << road
        << QStringList{"max 12 meters djup i 40 minuter", "mellan 0:55 - 1:57 innan", note,
                       "dyka på 15 meters djup", "(AMDT) blir 51 min och", "är då 29 min"}
        << QStringList{firstDive, "Bokstavsgrupp efter första dyket: E", interval, "Ny grupp efter ytintervallet: D",
                       "Dyk 2 har du valt att dyka på 15 meters djup", "Den justerade maximala dyktiden (AMDT) blir 51 min",
                       "och ditt kvarvarande kväveöverskott (RNT) är då 29 min"}
        << QStringList{};
    // Going back and on again opens the second dive from nothing. The picked 15 m and its 51 min
    // are gone, while the interval and the new group D stay.
    QTest::newRow("back and on again")
        << road + QStringList{"back", "go"}
        << QStringList{"mellan 0:55 - 1:57 innan"} + noSecondDive
        << QStringList{interval, "Ny grupp efter ytintervallet: D"}
        << earlierSecondDive;
    // A new time of 150 min at 12 m gives group L, but L's interval list is never revealed. So the
    // earlier interval and any new group drop out, while the 12 m note stays on the page.
    QTest::newRow("back, a new time, on without revealing its list")
        << road + QStringList{"back", "time:150", "go"}
        << QStringList{"max 12 meters djup i 150 minuter", "mellan innan du", note} + noSecondDive
        << QStringList{"Du dyker på max 12 meters djup i 150 minuter första dyket", "Bokstavsgrupp efter första dyket: L"}
        << QStringList{"0:55 - 1:57", "Ny grupp"} + earlierSecondDive;
    // A new depth clears the picked time, so the page reads "djup i minuter" with no number. The
    // sites typed earlier stay in the copy.
    QTest::newRow("back, a new depth, on")
        << road + QStringList{"back", "depth:15", "go"}
        << QStringList{"max 15 meters djup i minuter", "mellan innan du"} + noSecondDive
        << QStringList{"Gåsön", "Ornö"}
        << QStringList{"40 minuter", "0:55 - 1:57", note, "Bokstavsgrupp", "Ny grupp"} + earlierSecondDive;
    // With group E still standing, 0:10 - 0:54 gives new group E instead of D.
    QTest::newRow("back, a new interval, on")
        << road + QStringList{"back", "interval:0:10 - 0:54", "go"}
        << QStringList{"max 12 meters djup i 40 minuter", "mellan 0:10 - 0:54 innan"} + noSecondDive
        << QStringList{"Bokstavsgrupp efter första dyket: E", "Ny grupp efter ytintervallet: E"}
        << QStringList{"0:55 - 1:57"} + earlierSecondDive;
    // 12 m for 150 min gives L, and 0:10 - 0:26 from L's list gives L again. Every value of the
    // first road must be gone.
    QTest::newRow("back, a whole new first dive")
        << road + QStringList{"back", "time:150", "reveal", "interval:0:10 - 0:26", "go", "second:12"}
        << QStringList{"max 12 meters djup i 150 minuter", "mellan 0:10 - 0:26 innan", "dyka på 12 meters djup"}
        << QStringList{"Bokstavsgrupp efter första dyket: L", "Ny grupp efter ytintervallet: L"}
        << QStringList{"40 minuter", "0:55 - 1:57"} + earlierSecondDive;
    // The first site is typed with two blanks and the second is left empty. Both outputs must show
    // "Utö norra" with one blank and neither of the old names.
    QTest::newRow("back, new dive sites")
        << road + QStringList{"back", "site1:Utö  norra", "site2:", "go"}
        << QStringList{"Utö norra"}
        << QStringList{"Utö norra"}
        << QStringList{"Gåsön", "Ornö"};
    // Typing is no pick: a depth or bottom time typed over the picked one
    // leaves nothing of the first dive on the page, nor a group to go on
    // with.
    QTest::newRow("a depth typed over the picked one")
        << QStringList{"depth:12", "time:40", "reveal", "interval:0:55 - 1:57", "type depth:15", "go"}
        << QStringList{"max meters djup i minuter", "mellan innan du"} + noSecondDive
        << QStringList{"Här ska du göra ditt 1:a dyk"}
        << QStringList{"12 meters", "15 meters", "40 minuter", "0:55 - 1:57", note, "Bokstavsgrupp", "Ny grupp"};
    // As in the row above, but for the bottom time. The copy must still hold the line "Här ska du
    // göra ditt 1:a dyk".
    QTest::newRow("a bottom time typed over the picked one")
        << QStringList{"depth:12", "time:40", "reveal", "interval:0:55 - 1:57", "type time:150", "go"}
        << QStringList{"max meters djup i minuter", "mellan innan du"} + noSecondDive
        << QStringList{"Här ska du göra ditt 1:a dyk"}
        << QStringList{"12 meters", "40 minuter", "150 minuter", "0:55 - 1:57", note, "Bokstavsgrupp", "Ny grupp"};
    // A typed second depth leaves the first dive and its new group D as picked. No second depth,
    // AMDT or RNT reaches either output.
    QTest::newRow("a second depth typed over the picked one")
        << road + QStringList{"type second:20"}
        << QStringList{"max 12 meters djup i 40 minuter", "mellan 0:55 - 1:57 innan"} + noSecondDive
        << QStringList{firstDive, interval, "Ny grupp efter ytintervallet: D"}
        << QStringList{"20 meters", "15 meters", "51 min"};
    // The interval typed without blanks is not an entry of the table. Group E stands, but no new
    // group follows and the typed text is printed nowhere.
    QTest::newRow("an interval typed that the table does not have")
        << QStringList{"depth:12", "time:40", "reveal", "type interval:0:55-1:57", "go"}
        << QStringList{"max 12 meters djup i 40 minuter", "mellan innan du"} + noSecondDive
        << QStringList{firstDive, "Bokstavsgrupp efter första dyket: E"}
        << QStringList{"0:55-1:57", "Ny grupp"};
    // Typed AMDT and RNT are printed as typed and marked "(för hand)"; the table's 51 min and 29
    // min must not appear. The copy's AMDT line reads "45 min" although only 45 was typed.
    QTest::newRow("AMDT and RNT typed")
        << road + QStringList{"amdt:45", "rnt:30 å"}
        << QStringList{"(AMDT) blir 45 (för hand) och", "är då 30 å (för hand)"}
        << QStringList{"Den justerade maximala dyktiden (AMDT) blir 45 min (för hand)",
                       "och ditt kvarvarande kväveöverskott (RNT) är då 30 å (för hand)"}
        << QStringList{"51 min", "29"};
    // clang-format on
}

void tst_PlanOnPaper::onlyTheRoadOnTheScreens()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, onPage);
    QFETCH(QStringList, copied);
    QFETCH(QStringList, nowhere);

    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    settle();
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(form2.isVisible());

    // "Kopiera plan" and "Skriv ut" hand out the same plan on paper.
    QGuiApplication::clipboard()->clear();
    // The copy action is looked up by its object name on the second-dive window; the test fails if
    // it is not there.
    QAction* copy = form2.findChild<QAction*>(QStringLiteral("CopyPlan"));
    QVERIFY(copy);
    copy->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // The page is built from the same choices the windows hold, then compared with the text the
    // copy action put on the clipboard.
    const QString page = printedText(plan::paperOf(windows.choices()));

    // A copied entry must match a whole line exactly, while an onPage piece need only lie inside
    // the folded page text.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& piece : onPage)
        QVERIFY2(page.contains(piece), qPrintable("not on the page: " + piece + "\n--- page:\n" + page));
    for (const QString& line : copied)
        QVERIFY2(lines.contains(line), qPrintable("not copied: " + line + "\n--- copied:\n" + text));
    // Each nowhere piece is searched in the whole copied text, not line by line, so it may not
    // appear even inside a longer line.
    for (const QString& piece : nowhere) {
        QVERIFY2(!page.contains(piece), qPrintable("on the page: " + piece + "\n--- page:\n" + page));
        QVERIFY2(!text.contains(piece), qPrintable("copied: " + piece + "\n--- copied:\n" + text));
    }
}

// QTEST_MAIN rather than the app-less form, since the windows and the clipboard need an
// application object.
QTEST_MAIN(tst_PlanOnPaper)
#include "tst_plan_on_paper.moc"
