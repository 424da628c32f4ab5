// The planning road from the first dive over the surface interval to the
// second dive, driven through the real widgets: the interval lists, the
// hand-over, the second-dive screen, the way back and the exit.
#include "planner_test_support.h"

#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"
#include "tables/dive_tables.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTextEdit>

using namespace support;
using Field = PlanSheet::Field;

namespace {

const QStringList kIntervalLists = numbered(QStringLiteral("Combo"), 12, 23);
const QStringList kDepthLists = numbered(QStringLiteral("Combo"), 1, 12);

// Steps on the first-dive screen: "depth:12", "time:25" (in the list shown),
// "reveal" (Command3), "interval:1:40 - 4:49" (picked in the interval list
// shown), "typed:…" (typed into it), "site1:…", "site2:…", "group:…" (the
// group field's text set directly), "go" (Fortsätt ->), "back".
bool play(WindowSet& windows, const QString& step)
{
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString value = step.section(QLatin1Char(':'), 1);
    if (verb == QLatin1String("back"))
        return click(windows.window(Window::SecondDive), QStringLiteral("Command1"));
    QWidget& form1 = windows.window(Window::FirstDive);
    if (verb == QLatin1String("depth"))
        return pick(form1, QStringLiteral("Combo1"), value);
    if (verb == QLatin1String("time")) {
        const QStringList lists = shownOf(form1, numbered(QStringLiteral("Combo"), 2, 11));
        return lists.size() == 1 && pick(form1, lists.first(), value);
    }
    if (verb == QLatin1String("reveal"))
        return click(form1, QStringLiteral("Command3"));
    if (verb == QLatin1String("go"))
        return click(form1, QStringLiteral("Command2"));
    if (verb == QLatin1String("group")) {
        form::setText(find(form1, QStringLiteral("Text1")), value);
        return true;
    }
    if (verb == QLatin1String("site1") || verb == QLatin1String("site2")) {
        type(form1, verb == QLatin1String("site1") ? QStringLiteral("Text12") : QStringLiteral("Text14"), value);
        return true;
    }
    const QStringList lists = shownOf(form1, kIntervalLists);
    if (lists.size() != 1)
        return false;
    if (verb == QLatin1String("interval"))
        return pick(form1, lists.first(), value);
    if (verb == QLatin1String("typed")) {
        type(form1, lists.first(), value);
        return true;
    }
    return false;
}

bool playAll(WindowSet& windows, const QStringList& steps)
{
    for (const QString& step : steps)
        if (!play(windows, step)) {
            qWarning("step failed: %s", qPrintable(step));
            return false;
        }
    return true;
}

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
    void secondDive_data();
    void secondDive();
    void everyRepetitiveRowThroughTheLists();
    void typedDepthIsNoPick();
    void typedResultsStayUntilTheNextRow();
    void backShowsFirstDiveAsItWasAndForwardIsFresh();
    void frameCloseGoesBack();
    void exitFromSecondDive();
    void secondDiveScreenLayout_data();
    void secondDiveScreenLayout();
    void secondDiveTabOrder();
};

void tst_PlanningRoad::revealIntervalList_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shownLists");
    QTest::addRow("C") << QStringList{"depth:12", "time:25", "reveal"} << QStringList{"Combo14"};
    QTest::addRow("L") << QStringList{"depth:12", "time:150", "reveal"} << QStringList{"Combo23"};
    QTest::addRow("A") << QStringList{"depth:12", "time:5", "reveal"} << QStringList{"Combo12"};
    QTest::addRow("empty") << QStringList{"reveal"} << QStringList{};
    QTest::addRow("lower-case") << QStringList{"group:c", "reveal"} << QStringList{};
    QTest::addRow("letter-and-blank") << QStringList{"group:C ", "reveal"} << QStringList{};
    QTest::addRow("C-then-depth-then-reveal")
        << QStringList{"depth:12", "time:25", "reveal", "depth:15", "reveal"} << QStringList{};
    // Changing the first dive neither hides nor reveals a list by itself.
    QTest::addRow("C-then-E-without-reveal")
        << QStringList{"depth:12", "time:25", "reveal", "time:40"} << QStringList{"Combo14"};
    QTest::addRow("C-then-E-reveal") << QStringList{"depth:12", "time:25", "reveal", "time:40", "reveal"}
                                     << QStringList{"Combo16"};
}

void tst_PlanningRoad::revealIntervalList()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shownLists);
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, steps));
    QWidget& form1 = windows.window(Window::FirstDive);
    QCOMPARE(shownOf(form1, kIntervalLists), shownLists);
    for (const QString& name : kIntervalLists)
        QCOMPARE(textOf(form1, name), QStringLiteral("Timmar:Minuter"));
}

void tst_PlanningRoad::handOver_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sheetInterval");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QStringList>("shownDepthLists");

    QTest::addRow("C-1:40-gives-B") << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go"}
                                    << "1:40 - 4:49"
                                    << "B" << QStringList{"Combo2"};
    QTest::addRow("A-keeps-A") << QStringList{"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"}
                               << "0:10 - 24:00"
                               << "A" << QStringList{"Combo1"};
    QTest::addRow("L-first-entry") << QStringList{"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go"}
                                   << "0:10 - 0:26"
                                   << "L" << QStringList{"Combo12"};
    QTest::addRow("L-last-entry") << QStringList{"depth:12", "time:150", "reveal", "interval:9:13 - 24:00", "go"}
                                  << "9:13 - 24:00"
                                  << "A" << QStringList{"Combo1"};
    QTest::addRow("nothing-picked") << QStringList{"depth:12", "time:25", "reveal", "go"} << "Timmar:Minuter"
                                    << "" << QStringList{};
    QTest::addRow("typed-entry") << QStringList{"depth:12", "time:25", "reveal", "typed:1:40 - 4:49", "go"}
                                 << "1:40 - 4:49"
                                 << "B" << QStringList{"Combo2"};
    QTest::addRow("typed-without-blanks")
        << QStringList{"depth:12", "time:25", "reveal", "typed:1:40-4:49", "go"} << "1:40-4:49"
        << "" << QStringList{};
    QTest::addRow("typed-other-groups-entry")
        << QStringList{"depth:12", "time:25", "reveal", "typed:0:10 - 24:00", "go"} << "0:10 - 24:00"
        << "" << QStringList{};
    QTest::addRow("never-revealed") << QStringList{"depth:12", "time:25", "go"} << ""
                                    << "" << QStringList{};
    // The list revealed for group C no longer belongs to the first dive once
    // that dive gives D: no new group rather than one from the wrong row.
    QTest::addRow("C-list-but-dive-now-D")
        << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "time:30", "go"} << "4:50 - 24:00"
        << "" << QStringList{};
    QTest::addRow("C-list-but-new-depth")
        << QStringList{"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "depth:15", "go"} << "4:50 - 24:00"
        << "" << QStringList{};
    QTest::addRow("second-hand-over") << QStringList{"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go",
        "back", "time:40", "reveal", "interval:0:10 - 0:54", "go"}
                                      << "0:10 - 0:54"
                                      << "E" << QStringList{"Combo5"};
    QTest::addRow("J-from-39m") << QStringList{"depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go"}
                                << "0:10 - 0:31"
                                << "J" << QStringList{"Combo10"};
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
    QCOMPARE(shownOf(form2, kDepthLists), shownDepthLists);
    QCOMPARE(textOf(form2, "Text2"), QString());
    QCOMPARE(textOf(form2, "Text3"), QString());
    QCOMPARE(sheet(windows, Field::SurfaceInterval), sheetInterval);
    QCOMPARE(sheet(windows, Field::DiveSite1), QStringLiteral("Gåsön"));
    QCOMPARE(sheet(windows, Field::DiveSite2), QStringLiteral("Väddö kanal"));
}

void tst_PlanningRoad::secondDive_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("steps"); // "12": pick; "group=x": new-group field set to x
    QTest::addColumn<QString>("amdt");
    QTest::addColumn<QString>("rnt");
    QTest::addColumn<QString>("sheetSecondDepth");

    const QString x3 = QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)");
    QTest::addRow("J-12") << "J" << QStringList{"12"} << "14 min"
                          << "116"
                          << "12";
    QTest::addRow("J-12-then-15") << "J" << QStringList{"12", "15"} << x3 << "87"
                                  << "15";
    QTest::addRow("K-27") << "K" << QStringList{"27"} << "0 min   (Vänta minst 50 min innan du dyker igen)"
                          << "47"
                          << "27";
    QTest::addRow("A-39") << "A" << QStringList{"39"} << "5 min"
                          << "3"
                          << "39";
    QTest::addRow("B-39") << "B" << QStringList{"39"} << "0 min (dyk grundare)"
                          << "6"
                          << "39";
    QTest::addRow("L-27") << "L" << QStringList{"27"} << "0 min   (Vänta minst 1:05 tim innan du dyker igen)"
                          << "53"
                          << "27";
    QTest::addRow("other-letter-keeps") << "J" << QStringList{"12", "group=K", "15"} << "14 min"
                                        << "116"
                                        << "15";
    QTest::addRow("lower-case-keeps") << "J" << QStringList{"12", "group=j", "15"} << "14 min"
                                      << "116"
                                      << "15";
    QTest::addRow("empty-group-keeps") << "A" << QStringList{"group=", "12"} << ""
                                       << ""
                                       << "12";
}

void tst_PlanningRoad::secondDive()
{
    QFETCH(QString, group);
    QFETCH(QStringList, steps);
    QFETCH(QString, amdt);
    QFETCH(QString, rnt);
    QFETCH(QString, sheetSecondDepth);

    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, {"depth:21"}));
    windows.hide(Window::FirstDive);
    windows.show(Window::SecondDive);
    SecondDiveScreen& form2 = windows.secondDive();
    form2.openWithGroup(form::TableKey(group));
    const QString list = kDepthLists[int(*divetables::groupIndex(form::TableKey(group)))];
    QCOMPARE(shownOf(form2, kDepthLists), QStringList{list});

    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("group=")))
            form::setText(find(form2, "Text1"), step.mid(6));
        else
            QVERIFY2(pick(form2, list, step), qPrintable(step));
    }
    QCOMPARE(textOf(form2, "Text2"), amdt);
    QCOMPARE(textOf(form2, "Text3"), rnt);
    QCOMPARE(sheet(windows, Field::SecondDepth), sheetSecondDepth);
    QCOMPARE(sheet(windows, Field::FirstDepth), QStringLiteral("21"));
    // AMDT and RNT reach the sheet only when printing.
    QCOMPARE(sheet(windows, Field::Amdt), QString());
    QCOMPARE(sheet(windows, Field::Rnt), QString());
}

void tst_PlanningRoad::everyRepetitiveRowThroughTheLists()
{
    WindowSet windows;
    windows.start();
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g) {
        const QString group = form::fromTable(divetables::kGroups[g]);
        windows.unload(Window::SecondDive);
        windows.show(Window::SecondDive);
        SecondDiveScreen& form2 = windows.secondDive();
        form2.openWithGroup(divetables::kGroups[g]);
        auto* list = form2.findChild<PickList*>(kDepthLists[int(g)]);
        const auto rows = divetables::repetitiveRowsOf(divetables::kGroups[g]);
        QCOMPARE(list->count(), int(rows.size()));
        for (int i = 0; i < list->count(); ++i) {
            const divetables::RepetitiveRow& row = rows[std::size_t(i)];
            const QByteArray tag = (group + QLatin1Char(' ') + form::fromTable(row.depth)).toUtf8();
            QVERIFY2(list->itemText(i) == form::fromTable(row.depth), tag);
            QVERIFY2(pick(form2, list->objectName(), list->itemText(i)), tag);
            QVERIFY2(textOf(form2, "Text2") == form::fromTable(row.amdt), tag);
            QVERIFY2(textOf(form2, "Text3") == form::fromTable(row.rnt), tag);
        }
    }
}

void tst_PlanningRoad::typedDepthIsNoPick()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, {"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"}));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    auto* list = form2.findChild<PickList*>("Combo1");
    type(form2, "Combo1", "12");
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
    QCOMPARE(textOf(form2, "Text2"), QString());
    QCOMPARE(sheet(windows, Field::SecondDepth), QString());
    QCOMPARE(list->count(), 10);

    // The arrow key is a pick.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(textOf(form2, "Text2"), QStringLiteral("123 min"));
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("12"));
}

void tst_PlanningRoad::typedResultsStayUntilTheNextRow()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, {"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"}));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QVERIFY(!form2.findChild<QTextEdit*>("Text2")->isReadOnly());
    QVERIFY(!form2.findChild<QLineEdit*>("Text3")->isReadOnly());
    QVERIFY(form2.findChild<QTextEdit*>("Text1")->isReadOnly());
    type(form2, "Text2", "egen text");
    type(form2, "Text3", "99");
    QCOMPARE(textOf(form2, "Text2"), QStringLiteral("egen text"));
    QVERIFY(pick(form2, "Combo1", "15"));
    QCOMPARE(textOf(form2, "Text2"), QStringLiteral("74 min"));
    QCOMPARE(textOf(form2, "Text3"), QStringLiteral("6"));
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
    for (int g = 0; g < 12; ++g)
        QCOMPARE(fresh.findChild<PickList*>(kDepthLists[g])->count(), g < 9 ? 10 : g == 9 ? 7 : 6);
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("18"));
}

void tst_PlanningRoad::frameCloseGoesBack()
{
    WindowSet windows;
    windows.start();
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "go"}));
    windows.window(Window::SecondDive).close();
    settle();
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(windows.window(Window::FirstDive).isVisible());
    QCOMPARE(ended.count(), 0);
}

void tst_PlanningRoad::exitFromSecondDive()
{
    WindowSet windows;
    windows.start();
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "interval:0:10 - 1:39", "go"}));
    QVERIFY(click(windows.window(Window::SecondDive), "Command2"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!windows.isLoaded(Window::FirstDive));
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(!windows.isLoaded(Window::PlanSheet));
    settle();
}

void tst_PlanningRoad::secondDiveScreenLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shownAtStart");

    const auto row = [](const char* name, int l, int t, int w, int h, const char* caption, bool shownAtStart = true) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QRect(l, t, w, h) << QString::fromUtf8(caption)
                                  << shownAtStart;
    };
    row("Label1", 3240, 360, 975, 255, "NY GRUPP");
    row("Text1", 4200, 240, 375, 405, "");
    row("Text4", 360, 720, 2415, 735,
        "Välj här hur djupt det andra dyket kommer att bli. Så ser du din nya maximala dyktid i AMDT rutan");
    for (int i = 1; i <= 12; ++i)
        QTest::addRow("Combo%d", i) << QStringLiteral("Combo%1").arg(i) << QRect(360, 1560, 2415, 315)
                                    << QStringLiteral("Välj djupet på ditt andra dyk") << false;
    row("Label2", 3600, 1080, 1935, 495, "Justerad maximal dyktid (AMDT)");
    row("Text2", 3600, 1560, 1935, 735, "");
    row("Label3", 6000, 1080, 2175, 495, "Kvarvarande kväveöverskott (RNT)");
    row("Text3", 6120, 1560, 1935, 375, "");
    row("Command1", 3960, 4800, 1335, 495, "Tillbaka till dyk1");
    row("Command4", 3360, 5520, 1215, 495, "Skriv ut");
    row("Command2", 4680, 5520, 1215, 495, "Avsluta");
    row("Image1", 1080, 4560, 2460, 2070, "");
    row("Image3", 5760, 4560, 2460, 2070, "");
}

void tst_PlanningRoad::secondDiveScreenLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(bool, shownAtStart);

    WindowSet windows;
    QWidget& form2 = windows.window(Window::SecondDive);
    QCOMPARE(form2.windowTitle(), QStringLiteral("Dyktabell VELKOR (andra dyket)"));
    QCOMPARE(form2.findChild<QWidget*>("client")->size(), QSize(615, 495));
    QCOMPARE(form2.minimumSize(), form2.maximumSize()); // fixed frame
    QAction* print = form2.findChild<QAction*>("Print");
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("Print"));

    QWidget* w = find(form2, name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QCOMPARE(form::isShown(w), shownAtStart);
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), caption);
    else if (!name.startsWith(QLatin1String("Image")))
        QCOMPARE(form::text(w), caption);
}

void tst_PlanningRoad::secondDiveTabOrder()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, {"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"}));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QWidget* start = find(form2, "Text1");
    start->setFocus();
    // Hidden lists are skipped by Tab; the one of group A is shown.
    QWidget* tabbed = start;
    QStringList visited{start->objectName()};
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(tabbed, Qt::Key_Tab);
        tabbed = QApplication::focusWidget();
        while (tabbed && !tabbed->objectName().contains(QRegularExpression("^(Text|Combo|Command)")))
            tabbed = tabbed->parentWidget();
        visited << (tabbed ? tabbed->objectName() : QStringLiteral("?"));
    }
    QCOMPARE(visited,
        (QStringList{"Text1", "Combo1", "Command1", "Command2", "Text2", "Text3", "Command4", "Text4", "Text1"}));
}

QTEST_MAIN(tst_PlanningRoad)
#include "tst_planning_road.moc"
