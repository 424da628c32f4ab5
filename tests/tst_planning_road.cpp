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
    QTest::addColumn<QStringList>("shownGroups"); // whose interval lists are shown
    // clang-format off
    QTest::newRow("C")                        << QStringList{"depth:12", "time:25", "reveal"}                         << QStringList{"C"};
    QTest::newRow("L")                        << QStringList{"depth:12", "time:150", "reveal"}                        << QStringList{"L"};
    QTest::newRow("A")                        << QStringList{"depth:12", "time:5", "reveal"}                          << QStringList{"A"};
    QTest::newRow("empty")                    << QStringList{"reveal"}                                                << QStringList{};
    // A depth typed over the picked one gives no group to reveal.
    QTest::newRow("C, depth typed over")      << QStringList{"depth:12", "time:25", "type depth:15", "reveal"}         << QStringList{};
    QTest::newRow("C, then depth and reveal") << QStringList{"depth:12", "time:25", "reveal", "depth:15", "reveal"}   << QStringList{};
    // A list goes with the group it was revealed for, and comes back with it;
    // another group's list waits for the button.
    QTest::newRow("C, then E without reveal") << QStringList{"depth:12", "time:25", "reveal", "time:40"}              << QStringList{};
    QTest::newRow("C, E, then C again")       << QStringList{"depth:12", "time:25", "reveal", "time:40", "time:25"}   << QStringList{"C"};
    QTest::newRow("C, then E and reveal")     << QStringList{"depth:12", "time:25", "reveal", "time:40", "reveal"}    << QStringList{"E"};
    // clang-format on
}

void tst_PlanningRoad::revealIntervalList()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shownGroups);
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    QWidget& form1 = windows.window(Window::FirstDive);
    QCOMPARE(shownOf(form1, intervalLists()), namesOf(intervalList, shownGroups));
    for (const QString& name : intervalLists())
        QCOMPARE(textOf(form1, name), QStringLiteral("Timmar:Minuter"));
}

void tst_PlanningRoad::handOver_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sheetInterval");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QStringList>("shownGroups"); // whose second-depth lists are shown

    // clang-format off
    QTest::newRow("C, 1:40 gives B")    << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go"}   << "1:40 - 4:49"    << "B" << QStringList{"B"};
    QTest::newRow("A keeps A")          << QStringList{"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"}   << "0:10 - 24:00"   << "A" << QStringList{"A"};
    QTest::newRow("L, first entry")     << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go"}  << "0:10 - 0:26"    << "L" << QStringList{"L"};
    QTest::newRow("L, last entry")      << QStringList{"depth:12", "time:150", "reveal", "interval:9:13 - 24:00", "go"} << "9:13 - 24:00"   << "A" << QStringList{"A"};
    QTest::newRow("nothing picked")     << QStringList{"depth:12", "time:25", "reveal", "go"}                           << ""               << ""  << QStringList{};
    QTest::newRow("typed entry")        << QStringList{"depth:12", "time:25", "reveal", "type interval:1:40 - 4:49", "go"}      << "1:40 - 4:49"    << "B" << QStringList{"B"};
    QTest::newRow("typed without blanks") << QStringList{"depth:12", "time:25", "reveal", "type interval:1:40-4:49", "go"}      << ""               << ""  << QStringList{};
    QTest::newRow("typed, another group's entry") << QStringList{"depth:12", "time:25", "reveal", "type interval:0:10 - 24:00", "go"} << "" << "" << QStringList{};
    QTest::newRow("never revealed")     << QStringList{"depth:12", "time:25", "go"}                                     << ""               << ""  << QStringList{};
    // The list revealed for group C no longer belongs to the first dive once
    // that dive gives D: no new group rather than one from the wrong row, and
    // no interval on the page. An interval that gives no group stays off the
    // page too.
    QTest::newRow("C list, dive now D") << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "time:30", "go"}  << "" << "" << QStringList{};
    QTest::newRow("C list, new depth")  << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "depth:15", "go"} << "" << "" << QStringList{};
    QTest::newRow("second hand-over")   << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go", "back", "time:40", "reveal", "interval:0:10 - 0:54", "go"} << "0:10 - 0:54" << "E" << QStringList{"E"};
    QTest::newRow("J from 39 m")        << QStringList{"depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go"}   << "0:10 - 0:31"    << "J" << QStringList{"J"};
    // clang-format on
}

void tst_PlanningRoad::handOver()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, sheetInterval);
    QFETCH(QString, newGroup);
    QFETCH(QStringList, shownGroups);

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
    QCOMPARE(textOf(form2, seconddive::kNewGroupFieldName), newGroup);
    QCOMPARE(shownOf(form2, secondDepthLists()), namesOf(secondDepthList, shownGroups));
    // Without a group the screen says why, in the window itself.
    QCOMPARE(shown(form2, seconddive::kNoGroupReasonName), newGroup.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QString());
    QCOMPARE(textOf(form2, seconddive::kRntFieldName), QString());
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
    QVERIFY(before.contains(
        depthLimitNote("21") + " shown [" + form::fromTable(divetables::firstDiveRows()[depthRow("21")].note) + "]"));

    QPointer<QWidget> form2 = &windows.window(Window::SecondDive);
    QCOMPARE(textOf(*form2, seconddive::kNewGroupFieldName), QStringLiteral("J"));
    QVERIFY(pick(*form2, secondDepthList("J"), "18"));
    QVERIFY(play(windows, "back"));
    settle();
    QVERIFY(form2.isNull());
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(form1.isVisible());
    QCOMPARE(snapshot(form1), before);
    QCOMPARE(form1.findChild<PickList*>(firstdive::kDepthListName)->count(), int(divetables::kDepths.size()));
    QCOMPARE(form1.findChild<PickList*>(intervalList("L"))->count(), int(divetables::intervalEntries("L").size()));
    // The second dive goes with its screen, from the page too.
    QCOMPARE(sheet(windows, Field::SecondDepth), QString());

    QVERIFY(play(windows, "go"));
    QWidget& fresh = windows.window(Window::SecondDive);
    QCOMPARE(textOf(fresh, seconddive::kNewGroupFieldName), QStringLiteral("J"));
    QCOMPARE(textOf(fresh, secondDepthList("J")), QStringLiteral("Välj djupet på ditt andra dyk"));
    QCOMPARE(textOf(fresh, seconddive::kAmdtFieldName), QString());
    QCOMPARE(textOf(fresh, seconddive::kRntFieldName), QString());
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g)
        QCOMPARE(fresh.findChild<PickList*>(secondDepthList(g))->count(),
            int(divetables::repetitiveRowsOf(divetables::kGroups[g]).size()));
    // The second dive on the page starts empty, as the screen does.
    QCOMPARE(sheet(windows, Field::SecondDepth), QString());
}

QTEST_MAIN(tst_PlanningRoad)
#include "tst_planning_road.moc"
