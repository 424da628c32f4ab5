// The second-dive screen driven through its real widgets: its controls, the
// new group's depth list, AMDT and RNT, and its ways back and out.
#include "planner_test_support.h"

#include "screens/second_dive_screen.h"
#include "plan/plan_text.h"
#include "tables/dive_tables.h"

#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>

using namespace support;
using Field = PlanSheet::Field;

namespace {

// The road to the second-dive screen with the new group A.
const QStringList kToGroupA = {"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go"};

// The names of the depth lists, written out here apart from the screen's
// table on purpose: this transcription checks the table, so it must not be
// taken from it. One per letter group.
constexpr const char* kWrittenDepthLists[] = {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7",
    "Combo8", "Combo9", "Combo10", "Combo11", "Combo12"};
// Ties the written list count to the table's group count, so adding or dropping a group stops the
// build until this transcription is brought along.
static_assert(std::size(kWrittenDepthLists) == divetables::kGroups.size());

} // namespace

// Each slot builds its own WindowSet, so no window, pick or typed text carries from one test into
// the next.
class tst_SecondDiveScreen : public QObject
{
    Q_OBJECT

private slots:
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void tabOrder();
    void instructionTextFitsItsBox();
    void copyPlanPutsThePlanOnTheClipboard();
    void picks_data();
    void picks();
    void everyRepetitiveRowThroughTheLists();
    void typedDepthIsNoPick();
    void typedResultsStayUntilTheNextRow();
    void frameCloseGoesBack();
    void exitFromSecondDive();
};

void tst_SecondDiveScreen::controlsStandWhereDesigned_data()
{
    // One row per control: its object name, its designed rectangle in twips, its caption, and
    // whether it is visible when the screen is first made.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shownAtStart");

    // Rows are tagged by the control's name; shownAtStart defaults to true, so only the hidden
    // controls need to pass it.
    const auto row = [](const char* name, int l, int t, int w, int h, const char* caption, bool shownAtStart = true) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QRect(l, t, w, h) << QString::fromUtf8(caption)
                                  << shownAtStart;
    };
    // clang-format off
    row("Label1", 3240, 360, 975, 255, "NY GRUPP");
    row("Text1", 4200, 240, 375, 405, "");
    row("Text4", 360, 480, 2415, 975, "Välj här hur djupt det andra dyket kommer att bli. Så ser du din nya maximala dyktid i AMDT rutan");
    // Every depth list gets the same rectangle and caption and starts hidden, so they all share
    // one place on the form and none shows before a group is chosen.
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g)
        QTest::addRow("%s", kWrittenDepthLists[g]) << QString::fromLatin1(kWrittenDepthLists[g]) << QRect(360, 1560, 3135, 315) << QStringLiteral("Välj djupet på ditt andra dyk") << false;
    row("Label2", 3600, 1080, 1935, 495, "Justerad maximal dyktid (AMDT)");
    row("Text2", 3600, 1560, 1935, 735, "");
    row("Label3", 6000, 1080, 2175, 495, "Kvarvarande kväveöverskott (RNT)");
    row("Text3", 6120, 1560, 1935, 375, "");
    row("Command1", 3960, 4800, 1335, 495, "Tillbaka till dyk1");
    row("Command4", 3360, 5520, 1215, 495, "Skriv ut");
    row("Command2", 4680, 5520, 1215, 495, "Avsluta");
    row("Image1", 1080, 4560, 2460, 2070, "");
    row("Image3", 5760, 4560, 2460, 2070, "");
    // clang-format on
}

// The screen is only made, not reached by playing, so these checks hold for its state at load.
void tst_SecondDiveScreen::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(bool, shownAtStart);

    WindowSet windows;
    QWidget& form2 = windows.window(Window::SecondDive);
    QCOMPARE(form2.windowTitle(), QStringLiteral("Dyktabell VELKOR (andra dyket)"));
    // The client area, not the frame, has the fixed pixel size; the frame size depends on the
    // window decorations.
    QCOMPARE(form2.findChild<QWidget*>("client")->size(), QSize(615, 495));
    QCOMPARE(form2.minimumSize(), form2.maximumSize()); // fixed frame
    QAction* print = form2.findChild<QAction*>("Print");
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("Print"));

    QWidget* w = find(form2, name);
    QVERIFY(w);
    // Twips become pixels by integer division by 15: Label1's 3240, 360, 975, 255 must sit at 216,
    // 24 and measure 65 by 17.
    QCOMPARE(w->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QCOMPARE(form::isShown(w), shownAtStart);
    // Buttons are checked by their button text, images have no caption to check, and every other
    // control goes through form::text.
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), caption);
    else if (!name.startsWith(QLatin1String("Image")))
        QCOMPARE(form::text(w), caption);
}

// Starting from the group field, eight Tab presses are recorded, so the expected list holds nine
// names.
void tst_SecondDiveScreen::tabOrder()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, kToGroupA));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2, int(support::kFailureLimit.count())));
    QWidget* start = find(form2, seconddive::kNewGroupFieldName);
    start->setFocus();
    // Hidden lists are skipped by Tab; the one of group A is shown.
    QWidget* tabbed = start;
    QStringList visited{start->objectName()};
    // Eight presses are enough to go once round the whole chain and start again, so the wrap after
    // the print button back to group A's list is checked too.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(tabbed, Qt::Key_Tab);
        tabbed = QApplication::focusWidget();
        // A list's own text field has the focus: name the list.
        while (tabbed && !(tabbed->parentWidget() && tabbed->parentWidget()->objectName() == QLatin1String("client")))
            tabbed = tabbed->parentWidget();
        visited << (tabbed ? tabbed->objectName() : QStringLiteral("?"));
    }
    using namespace seconddive;
    // The group field and the instruction only show: clicked, they take
    // the focus, and Tab passes them by.
    QCOMPARE(visited,
        (QStringList{kNewGroupFieldName, secondDepthList("A"), kBackButtonName, kExitButtonName, kAmdtFieldName,
            kRntFieldName, kPrintButtonName, secondDepthList("A"), kBackButtonName}));
}

void tst_SecondDiveScreen::instructionTextFitsItsBox()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, kToGroupA));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2, int(support::kFailureLimit.count())));
    auto* box = form2.findChild<QTextEdit*>(seconddive::kInstructionBoxName);
    QVERIFY(box);
    // The box keeps its designed size; the whole text, down to its last word
    // "rutan", is laid out inside what the box shows.
    QCOMPARE(box->size(), QSize(2415 / 15, 975 / 15));
    const QSizeF laidOut = box->document()->size();
    QVERIFY2(laidOut.height() <= box->viewport()->height() && laidOut.width() <= box->viewport()->width(),
        qPrintable(QStringLiteral("text %1 x %2 in a viewport of %3 x %4")
                       .arg(laidOut.width())
                       .arg(laidOut.height())
                       .arg(box->viewport()->width())
                       .arg(box->viewport()->height())));
    // A scroll range of zero means nothing lies below the visible part of the box.
    QCOMPARE(box->verticalScrollBar()->maximum(), 0);
}

void tst_SecondDiveScreen::copyPlanPutsThePlanOnTheClipboard()
{
    WindowSet windows;
    windows.start();
    // The site names and the first dive give group K, the interval turns it into J, and 15 m is
    // picked for the second dive.
    QVERIFY(playAll(windows,
        {"site1:Gåsön, Norrtälje", "site2:Väddö kanal", "depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go",
            "second:15"}));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowActive(&form2, int(support::kFailureLimit.count())));
    // The RNT is typed over by hand, so the pasted plan can show that it is taken from the screen
    // and marked as written by hand.
    type(form2, seconddive::kRntFieldName, QStringLiteral("87 å"));
    // Emptying the clipboard first keeps text left over from an earlier run from passing the
    // comparison.
    QGuiApplication::clipboard()->clear();

    QAction* copy = form2.findChild<QAction*>("CopyPlan");
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("Kopiera plan"));
    // The shortcut is pressed on the window, not triggered on the action, so the key binding
    // itself is tested.
    QTest::keyClick(&form2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    // The screen's AMDT and RNT go to the sheet first, as for printing; the
    // text is the plan for a logbook, with both letter groups.
    QCOMPARE(sheet(windows, Field::Rnt), QStringLiteral("87 å"));
    const QString pasted = QGuiApplication::clipboard()->text();
    // The whole clipboard text must equal the plan built from the current choices; the loop below
    // adds readable failures for the lines that matter most.
    QCOMPARE(pasted, planText(plan::paperOf(windows.choices())));
    // Each expected line must appear as a whole line of the pasted text, not merely as part of
    // one.
    for (const QString& line : {QStringLiteral("Gåsön, Norrtälje"), QStringLiteral("Väddö kanal"),
             QStringLiteral("Bokstavsgrupp efter första dyket: K"), QStringLiteral("Ny grupp efter ytintervallet: J"),
             QStringLiteral("Den justerade maximala dyktiden (AMDT) blir 0 min (Vänta minst 32 min innan du dyker igen)"),
             QStringLiteral("och ditt kvarvarande kväveöverskott (RNT) är då 87 å (för hand)")})
        QVERIFY2(pasted.split('\n').contains(line), qPrintable(line + "\n--- pasted:\n" + pasted));

    // A sign in the window says so, and goes by itself.
    QWidget* sign = find(form2, seconddive::kCopiedSignName);
    QVERIFY(sign && sign->isVisible());
    QCOMPARE(form::text(sign), QStringLiteral("Planen är kopierad."));
    // The sign is not a modal dialog, so no click is needed to get rid of it.
    QVERIFY(!QApplication::activeModalWidget());
    // The wait allows the sign's own display time plus the general failure margin.
    WAIT_VERIFY(!sign->isVisible(), (SecondDiveScreen::kCopiedSignShownFor + support::kFailureLimit).count());

    // It goes at once when the plan changes: the clipboard holds the plan
    // as it was.
    QTest::keyClick(&form2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(sign->isVisible());
    // Picking another depth changes the plan while the sign is still up.
    QVERIFY(play(windows, "second:12"));
    QVERIFY(!sign->isVisible());
    // The clipboard is not rewritten on a change, so it still holds the 15 m plan and differs from
    // the new one.
    QVERIFY(QGuiApplication::clipboard()->text() != planText(plan::paperOf(windows.choices())));
}

void tst_SecondDiveScreen::picks_data()
{
    QTest::addColumn<QStringList>("steps");

    // These first-dive steps lead to the new group J, as the copied plan above shows.
    const QStringList j = {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go"};
    // Group L is reached with a 150-minute first dive at 12 m.
    const QStringList l = {"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go"};
    // clang-format off
    QTest::newRow("J, 12 m")              << j + QStringList{"second:12"};
    QTest::newRow("J, 12 m, then 15 m")   << j + QStringList{"second:12", "second:15"};
    QTest::newRow("L, 27 m")              << l + QStringList{"second:27"};
    // The typed rows check that a typed depth is not taken as a pick, also when it matches a depth
    // in the list.
    QTest::newRow("J, 12 m, 20 typed")    << j + QStringList{"second:12", "type second:20"};
    QTest::newRow("J, 12 m typed back")   << j + QStringList{"second:12", "type second:20", "type second:12"};
    QTest::newRow("J, AMDT typed")        << j + QStringList{"second:12", "amdt:20 min"};
    // clang-format on
}

// Each pick shows what the choices give, and the page carries what the
// screen shows; what the table gives is the rule rows' matter.
void tst_SecondDiveScreen::picks()
{
    QFETCH(QStringList, steps);

    WindowSet windows;
    windows.start();
    // An empty string means that the screens show the same as the stored choices would give;
    // otherwise it describes what differs.
    const QString differ = playedAsTheChoices(windows, steps);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QWidget& form2 = windows.window(Window::SecondDive);
    QCOMPARE(sheet(windows, Field::FirstDepth), form::text(find(windows.window(Window::FirstDive), firstdive::kDepthListName)));
    // When the sign for a result typed by hand is visible, the sheet's AMDT carries the suffix "
    // (för hand)"; the RNT is copied as it stands.
    const bool byHand = shown(form2, seconddive::kResultByHandSignName);
    QCOMPARE(sheet(windows, Field::Amdt),
        textOf(form2, seconddive::kAmdtFieldName) + (byHand ? QStringLiteral(" (för hand)") : QString()));
    QCOMPARE(sheet(windows, Field::Rnt), textOf(form2, seconddive::kRntFieldName));
}

void tst_SecondDiveScreen::everyRepetitiveRowThroughTheLists()
{
    WindowSet windows;
    windows.start();
    // A first dive of 12 m for 150 minutes gives group L, whose interval list is then used to
    // reach each new group.
    QVERIFY(playAll(windows, {"depth:12", "time:150", "reveal"}));
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g) {
        const QString group = form::fromTable(divetables::kGroups[g]);
        // Group L's intervals lead to every new group.
        QString interval;
        // The last interval of L that leads to the group is kept; the reached group is checked
        // through the list found below.
        for (const divetables::IntervalEntry& entry : divetables::intervalEntries("L"))
            if (entry.newGroup == divetables::kGroups[g])
                interval = form::fromTable(entry.text);
        // The interval is chosen on the first-dive screen, so from the second group on the test
        // goes back before choosing it.
        if (windows.isLoaded(Window::SecondDive))
            QVERIFY(play(windows, "back"));
        QVERIFY(playAll(windows, {"interval:" + interval, "go"}));
        SecondDiveScreen& form2 = windows.secondDive();
        auto* list = form2.findChild<PickList*>(secondDepthList(g));
        const auto rows = divetables::repetitiveRowsOf(divetables::kGroups[g]);
        // The list must hold exactly the table's rows for the group, in table order, as the
        // index-by-index checks below rely on.
        QCOMPARE(list->count(), int(rows.size()));
        for (int i = 0; i < list->count(); ++i) {
            const divetables::RepetitiveRow& row = rows[std::size_t(i)];
            // Group and depth tag each failure, so a wrong cell can be found in the table.
            const QByteArray tag = (group + QLatin1Char(' ') + form::fromTable(row.depth)).toUtf8();
            QVERIFY2(list->itemText(i) == form::fromTable(row.depth), tag);
            QVERIFY2(pick(form2, list->objectName(), list->itemText(i)), tag);
            QVERIFY2(textOf(form2, seconddive::kAmdtFieldName) == form::fromTable(row.amdt), tag);
            QVERIFY2(textOf(form2, seconddive::kRntFieldName) == form::fromTable(row.rnt), tag);
        }
    }
}

void tst_SecondDiveScreen::typedDepthIsNoPick()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, kToGroupA));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2, int(support::kFailureLimit.count())));
    auto* list = form2.findChild<PickList*>(secondDepthList("A"));
    type(form2, secondDepthList("A"), "12");
    // Return and then Tab leave the field without choosing a row, so AMDT and the sheet's second
    // depth stay empty.
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QString());
    QCOMPARE(sheet(windows, Field::SecondDepth), QString());
    // The typed text was not added to the list as a new row.
    QCOMPARE(list->count(), int(divetables::repetitiveRowsOf("A").size()));

    // The arrow key is a pick.
    list->setFocus();
    // From no pick, Down moves to the 12 m row, whose AMDT for group A is 123 min, and that counts
    // as a pick.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(textOf(form2, seconddive::kAmdtFieldName), QStringLiteral("123 min"));
    QCOMPARE(sheet(windows, Field::SecondDepth), QStringLiteral("12"));
}

void tst_SecondDiveScreen::typedResultsStayUntilTheNextRow()
{
    WindowSet windows;
    windows.start();
    QVERIFY(playAll(windows, kToGroupA));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2, int(support::kFailureLimit.count())));
    using namespace seconddive;
    // AMDT and RNT can be typed over; the group field only shows.
    QVERIFY(!form2.findChild<QTextEdit*>(kAmdtFieldName)->isReadOnly());
    QVERIFY(!form2.findChild<QLineEdit*>(kRntFieldName)->isReadOnly());
    QVERIFY(form2.findChild<QTextEdit*>(kNewGroupFieldName)->isReadOnly());
    type(form2, kAmdtFieldName, "egen text");
    type(form2, kRntFieldName, "99");
    QCOMPARE(textOf(form2, kAmdtFieldName), QStringLiteral("egen text"));
    // A pick replaces whatever was typed: group A at 15 m gives 74 min and an RNT of 6.
    QVERIFY(pick(form2, secondDepthList("A"), "15"));
    QCOMPARE(textOf(form2, kAmdtFieldName), QStringLiteral("74 min"));
    QCOMPARE(textOf(form2, kRntFieldName), QStringLiteral("6"));
}

void tst_SecondDiveScreen::frameCloseGoesBack()
{
    WindowSet windows;
    windows.start();
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    // No interval is chosen here; the second-dive screen is still opened by "go".
    QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "go"}));
    windows.window(Window::SecondDive).close();
    settle();
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(windows.window(Window::FirstDive).isVisible());
    // Closing this frame only returns to the first dive, so the signal that everything has gone is
    // not sent.
    QCOMPARE(ended.count(), 0);
}

void tst_SecondDiveScreen::exitFromSecondDive()
{
    WindowSet windows;
    windows.start();
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    // The interval and pick here go as far as needed to open the screen.
    QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "interval:0:10 - 1:39", "go"}));
    QVERIFY(click(windows.window(Window::SecondDive), seconddive::kExitButtonName));
    // The exit button ends everything: the signal comes exactly once and neither screen stays
    // loaded.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!windows.isLoaded(Window::FirstDive));
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    settle();
}

// The class is declared in this file, so its moc output is included below for Q_OBJECT to link.
QTEST_MAIN(tst_SecondDiveScreen)
#include "tst_second_dive_screen.moc"
