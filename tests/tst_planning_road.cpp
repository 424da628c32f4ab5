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
    // Collects one line per control whose name marks it as a form control, giving its name,
    // whether it is shown, and its text, so two snapshots compared as lists catch any change in a
    // control's visibility or text.
    QStringList lines;
    const auto controls = window.findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
    for (QWidget* w : controls) {
        const QString name = w->objectName();
        // The whole name must be Text, Combo or Label followed by digits, so an unnamed child or a
        // name such as Text3a is skipped.
        if (!QRegularExpression(QStringLiteral("^(Text|Combo|Label)\\d+$")).match(name).hasMatch())
            continue;
        // A hidden Combo2 with no text, for example, gives the line "Combo2 hidden []".
        lines << QStringLiteral("%1 %2 [%3]").arg(name, form::isShown(w) ? "shown" : "hidden", form::text(w));
    }
    return lines;
}

} // namespace

// Each test builds and starts its own WindowSet, so every row begins from freshly started windows.
class tst_PlanningRoad : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the rows that QTest runs the slot of the same name with, once per row.
    void revealIntervalList_data();
    void revealIntervalList();
    void handOver_data();
    void handOver();
    void backShowsFirstDiveAsItWasAndForwardIsFresh();
};

void tst_PlanningRoad::revealIntervalList_data()
{
    // Each row's steps are played in the order listed; the row names give the group the choices
    // lead to, such as C for 12 m and 25 min.
    QTest::addColumn<QStringList>("steps");
    // clang-format off
    QTest::newRow("C")                        << QStringList{"depth:12", "time:25", "reveal"};
    QTest::newRow("L")                        << QStringList{"depth:12", "time:150", "reveal"};
    QTest::newRow("empty")                    << QStringList{"reveal"};
    // A depth typed over the list rather than picked from it must still lead to the list the
    // choices give.
    QTest::newRow("C, depth typed over")      << QStringList{"depth:12", "time:25", "type depth:15", "reveal"};
    QTest::newRow("C, then depth and reveal") << QStringList{"depth:12", "time:25", "reveal", "depth:15", "reveal"};
    // The last step changes the time without a new reveal, so the list shown then is left to the
    // rule rows.
    QTest::newRow("C, then E without reveal") << QStringList{"depth:12", "time:25", "reveal", "time:40"};
    QTest::newRow("C, E, then C again")       << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "time:40", "time:25"};
    QTest::newRow("C, then E and reveal")     << QStringList{"depth:12", "time:25", "reveal", "time:40", "reveal"};
    // clang-format on
}

// "Klicka här …" shows the interval list the choices give, with its text;
// what that list is, is the rule rows' matter.
void tst_PlanningRoad::revealIntervalList()
{
    QFETCH(QStringList, steps);
    WindowSet windows;
    windows.start();
    // An empty string means the windows show what the steps' choices give; any other text
    // describes the difference and becomes the failure message.
    const QString differ = playedAsTheChoices(windows, steps);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    // Whatever the steps, at most one interval list is shown at a time; the empty row may show
    // none.
    QVERIFY(shownOf(windows.window(Window::FirstDive), intervalLists()).size() <= 1);
}

void tst_PlanningRoad::handOver_data()
{
    QTest::addColumn<QStringList>("steps");

    // clang-format off
    QTest::newRow("C, 1:40 gives B")    << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go"};
    // The last entry of the L list, ending at 24:00.
    QTest::newRow("L, last entry")      << QStringList{"depth:12", "time:150", "reveal", "interval:9:13 - 24:00", "go"};
    QTest::newRow("nothing picked")     << QStringList{"depth:12", "time:25", "reveal", "go"};
    QTest::newRow("typed entry")        << QStringList{"depth:12", "time:25", "reveal", "type interval:1:40 - 4:49", "go"};
    // The same interval as the row above, typed with no blanks around the dash.
    QTest::newRow("typed without blanks") << QStringList{"depth:12", "time:25", "reveal", "type interval:1:40-4:49", "go"};
    QTest::newRow("never revealed")     << QStringList{"depth:12", "time:25", "go"};
    // The dive changes after the interval is picked, so the hand-over must follow the new choice.
    QTest::newRow("C list, dive now D") << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "time:30", "go"};
    QTest::newRow("a typed depth")      << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "type depth:15", "go"};
    // Goes forward, back, changes the time and goes forward again, so the second hand-over must
    // open from the new choices.
    QTest::newRow("second hand-over")   << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go", "back", "time:40", "reveal", "interval:0:10 - 0:54", "go"};
    // clang-format on
}

// "Fortsätt ->" hides the first screen and opens the second with what the
// choices give it, the reason for no group in the window itself, no box.
void tst_PlanningRoad::handOver()
{
    QFETCH(QStringList, steps);

    WindowSet windows;
    windows.start();
    // Every row gets the same two dive sites typed before its own steps.
    const QString differ = playedAsTheChoices(windows, QStringList{"site1:Gåsön", "site2:Väddö kanal"} + steps);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    settle();

    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(!form1.isVisible());
    QVERIFY(windows.isLoaded(Window::SecondDive));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(form2.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    // One second-depth list is shown when the new-group field holds a group, none when it is
    // empty.
    QCOMPARE(shownOf(form2, secondDepthLists()).size(), textOf(form2, seconddive::kNewGroupFieldName).isEmpty() ? 0 : 1);
    // The reason label is checked only when shown; its text then starts with the fixed prefix.
    if (shown(form2, seconddive::kNoGroupReasonName))
        QVERIFY(textOf(form2, seconddive::kNoGroupReasonName).startsWith(QStringLiteral("Ingen ny grupp: ")));
}

void tst_PlanningRoad::backShowsFirstDiveAsItWasAndForwardIsFresh()
{
    WindowSet windows;
    windows.start();
    // Plays the road for 21 m and 60 min with the interval 0:29 - 0:49, which leads to group J on
    // the second screen.
    QVERIFY(
        playAll(windows, {"site1:Gåsön", "site2:Ornö", "depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go"}));
    QWidget& form1 = windows.window(Window::FirstDive);
    const QStringList before = snapshot(form1);
    // The 21 m row carries a depth-limit note, and the first screen must show it with the table's
    // text.
    QVERIFY(before.contains(
        depthLimitNote("21") + " shown [" + form::fromTable(divetables::firstDiveRows()[depthRow("21")].note) + "]"));

    QPointer<QWidget> form2 = &windows.window(Window::SecondDive);
    QCOMPARE(textOf(*form2, seconddive::kNewGroupFieldName), QStringLiteral("J"));
    // A depth is picked on the second screen so that going back has a choice to drop.
    QVERIFY(pick(*form2, secondDepthList("J"), "18"));
    QVERIFY(play(windows, "back"));
    settle();
    // The QPointer turns null once the widget is deleted, so this shows that back destroys the
    // second window rather than hiding it.
    QVERIFY(form2.isNull());
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(form1.isVisible());
    QCOMPARE(snapshot(form1), before);
    // After back, the lists hold exactly as many entries as the tables, neither fewer nor more.
    QCOMPARE(form1.findChild<PickList*>(firstdive::kDepthListName)->count(), int(divetables::kDepths.size()));
    QCOMPARE(form1.findChild<PickList*>(intervalList("L"))->count(), int(divetables::intervalEntries("L").size()));
    // The second dive goes with its screen, from the page too.
    QCOMPARE(sheet(windows, Field::SecondDepth), QString());

    // Going forward again must open a new window: group J again, the list at its prompt, and AMDT
    // and RNT empty.
    QVERIFY(play(windows, "go"));
    QWidget& fresh = windows.window(Window::SecondDive);
    QCOMPARE(textOf(fresh, seconddive::kNewGroupFieldName), QStringLiteral("J"));
    QCOMPARE(textOf(fresh, secondDepthList("J")), QStringLiteral("Välj djupet på ditt andra dyk"));
    QCOMPARE(textOf(fresh, seconddive::kAmdtFieldName), QString());
    QCOMPARE(textOf(fresh, seconddive::kRntFieldName), QString());
    // Each group's second-depth list holds exactly that group's repetitive rows.
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g)
        QCOMPARE(fresh.findChild<PickList*>(secondDepthList(g))->count(),
            int(divetables::repetitiveRowsOf(divetables::kGroups[g]).size()));
    // The second dive on the page starts empty, as the screen does.
    QCOMPARE(sheet(windows, Field::SecondDepth), QString());
}

// Creates the application object and runs every private slot, each data-driven one once per row.
QTEST_MAIN(tst_PlanningRoad)
#include "tst_planning_road.moc"
