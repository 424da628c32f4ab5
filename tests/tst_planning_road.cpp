// The planning road from the first dive over the surface interval to the
// second dive, driven through the real widgets: the interval lists, the
// hand-over, the second-dive screen, the way back and the exit.
#include "planner_test_support.h"

#include "screens/first_dive_screen.h"
#include "tables/dive_tables.h"

using namespace support;
using Field = PlanSheet::Field;

namespace {

// Everything a user can see of a window's controls.
QStringList snapshot(QWidget& window)
{
    QStringList lines;
    const auto controls = window.findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
    for (QWidget* w : controls) {
        const QString name = w->objectName();
        if (!QRegularExpression(QStringLiteral("^(Text|Combo|Label)\\d+$")).match(name).hasMatch())
            continue;
        lines << QStringLiteral("%1 %2 [%3]").arg(name, form::isShown(w) ? "shown" : "hidden", form::text(w));
    }
    return lines;
}

} // namespace

class tst_PlanningRoad : public QObject
{
    Q_OBJECT

private slots:
    void revealIntervalList_data();
    void revealIntervalList();
    void handOver_data();
    void handOver();
    void backShowsFirstDiveAsItWasAndForwardIsFresh();
};

void tst_PlanningRoad::revealIntervalList_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shownLists");
    // clang-format off
    QTest::newRow("C")                        << QStringList{"depth:12", "time:25", "reveal"}                         << QStringList{"Combo14"};
    QTest::newRow("L")                        << QStringList{"depth:12", "time:150", "reveal"}                        << QStringList{"Combo23"};
    QTest::newRow("A")                        << QStringList{"depth:12", "time:5", "reveal"}                          << QStringList{"Combo12"};
    QTest::newRow("empty")                    << QStringList{"reveal"}                                                << QStringList{};
    QTest::newRow("lower case")               << QStringList{"group:c", "reveal"}                                     << QStringList{};
    QTest::newRow("letter and blank")         << QStringList{"group:C ", "reveal"}                                    << QStringList{};
    QTest::newRow("C, then depth and reveal") << QStringList{"depth:12", "time:25", "reveal", "depth:15", "reveal"}   << QStringList{};
    // Changing the first dive neither hides nor reveals a list by itself.
    QTest::newRow("C, then E without reveal") << QStringList{"depth:12", "time:25", "reveal", "time:40"}              << QStringList{"Combo14"};
    QTest::newRow("C, then E and reveal")     << QStringList{"depth:12", "time:25", "reveal", "time:40", "reveal"}    << QStringList{"Combo16"};
    // clang-format on
}

void tst_PlanningRoad::revealIntervalList()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shownLists);
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    QWidget& form1 = windows.window(Window::FirstDive);
    QCOMPARE(shownOf(form1, intervalLists()), shownLists);
    for (const QString& name : intervalLists())
        QCOMPARE(textOf(form1, name), QStringLiteral("Timmar:Minuter"));
}

void tst_PlanningRoad::handOver_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sheetInterval");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QStringList>("shownDepthLists");

    // clang-format off
    QTest::newRow("C, 1:40 gives B")    << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go"}   << "1:40 - 4:49"    << "B" << QStringList{"Combo2"};
    QTest::newRow("A keeps A")          << QStringList{"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"}   << "0:10 - 24:00"   << "A" << QStringList{"Combo1"};
    QTest::newRow("L, first entry")     << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go"}  << "0:10 - 0:26"    << "L" << QStringList{"Combo12"};
    QTest::newRow("L, last entry")      << QStringList{"depth:12", "time:150", "reveal", "interval:9:13 - 24:00", "go"} << "9:13 - 24:00"   << "A" << QStringList{"Combo1"};
    QTest::newRow("nothing picked")     << QStringList{"depth:12", "time:25", "reveal", "go"}                           << "Timmar:Minuter" << ""  << QStringList{};
    QTest::newRow("typed entry")        << QStringList{"depth:12", "time:25", "reveal", "typed:1:40 - 4:49", "go"}      << "1:40 - 4:49"    << "B" << QStringList{"Combo2"};
    QTest::newRow("typed without blanks") << QStringList{"depth:12", "time:25", "reveal", "typed:1:40-4:49", "go"}      << "1:40-4:49"      << ""  << QStringList{};
    QTest::newRow("typed, another group's entry") << QStringList{"depth:12", "time:25", "reveal", "typed:0:10 - 24:00", "go"} << "0:10 - 24:00" << "" << QStringList{};
    QTest::newRow("never revealed")     << QStringList{"depth:12", "time:25", "go"}                                     << ""               << ""  << QStringList{};
    // The list revealed for group C no longer belongs to the first dive once
    // that dive gives D: no new group rather than one from the wrong row.
    QTest::newRow("C list, dive now D") << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "time:30", "go"}  << "4:50 - 24:00" << "" << QStringList{};
    QTest::newRow("C list, new depth")  << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "depth:15", "go"} << "4:50 - 24:00" << "" << QStringList{};
    QTest::newRow("second hand-over")   << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go", "back", "time:40", "reveal", "interval:0:10 - 0:54", "go"} << "0:10 - 0:54" << "E" << QStringList{"Combo5"};
    QTest::newRow("J from 39 m")        << QStringList{"depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go"}   << "0:10 - 0:31"    << "J" << QStringList{"Combo10"};
    // clang-format on
}

void tst_PlanningRoad::handOver()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, sheetInterval);
    QFETCH(QString, newGroup);
    QFETCH(QStringList, shownDepthLists);

    WindowSet windows;
    windows.start();
    QVERIFY(play(windows, "site1:Gåsön"));
    QVERIFY(play(windows, "site2:Väddö kanal"));
    QVERIFY(playAll(windows, steps));
    settle();

    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(!form1.isVisible());
    QVERIFY(windows.isLoaded(Window::SecondDive));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(form2.isVisible());
    QVERIFY(!windows.window(Window::PlanSheet).isVisible());
    QCOMPARE(textOf(form2, "Text1"), newGroup);
    QCOMPARE(shownOf(form2, secondDepthLists()), shownDepthLists);
    QCOMPARE(textOf(form2, "Text2"), QString());
    QCOMPARE(textOf(form2, "Text3"), QString());
    QCOMPARE(sheet(windows, Field::SurfaceInterval), sheetInterval);
    QCOMPARE(sheet(windows, Field::DiveSite1), QStringLiteral("Gåsön"));
    QCOMPARE(sheet(windows, Field::DiveSite2), QStringLiteral("Väddö kanal"));
}

void tst_PlanningRoad::backShowsFirstDiveAsItWasAndForwardIsFresh()
{
    WindowSet windows;
    windows.start();
    QVERIFY(
        playAll(windows, {"site1:Gåsön", "site2:Ornö", "depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go"}));
    QWidget& form1 = windows.window(Window::FirstDive);
    const QStringList before = snapshot(form1);
    QVERIFY(before.contains("Text5 shown [" + form::fromTable(divetables::firstDiveRows()[3].note) + "]"));

    QPointer<QWidget> form2 = &windows.window(Window::SecondDive);
    QCOMPARE(textOf(*form2, "Text1"), QStringLiteral("J"));
    QVERIFY(pick(*form2, "Combo10", "18"));
    QVERIFY(play(windows, "back"));
    settle();
    QVERIFY(form2.isNull());
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(form1.isVisible());
    QCOMPARE(snapshot(form1), before);
    QCOMPARE(form1.findChild<PickList*>("Combo1")->count(), 10);
    QCOMPARE(form1.findChild<PickList*>("Combo23")->count(), 12);
    // The sheet keeps what it was given.
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("18"));

    QVERIFY(play(windows, "go"));
    QWidget& fresh = windows.window(Window::SecondDive);
    QCOMPARE(textOf(fresh, "Text1"), QStringLiteral("J"));
    QCOMPARE(textOf(fresh, "Combo10"), QStringLiteral("Välj djupet på ditt andra dyk"));
    QCOMPARE(textOf(fresh, "Text2"), QString());
    QCOMPARE(textOf(fresh, "Text3"), QString());
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g)
        QCOMPARE(fresh.findChild<PickList*>(secondDepthList(g))->count(), g < 9 ? 10 : g == 9 ? 7 : 6);
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("18"));
}

QTEST_MAIN(tst_PlanningRoad)
#include "tst_planning_road.moc"
