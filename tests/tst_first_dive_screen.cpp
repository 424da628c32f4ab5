// The first-dive screen driven through its real widgets: depth and bottom
// time give the letter group and the depth limit note, and every pick writes
// the plan sheet.
#include "planner_test_support.h"

#include "screens/first_dive_screen.h"
#include "tables/dive_tables.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace support;
using Field = PlanSheet::Field;

namespace {

// The table note for a depth row, in the form's text encoding. The string_view overload below
// looks the row up by depth first.
QString noteOf(std::size_t depthRow)
{
    return form::fromTable(divetables::firstDiveRows()[depthRow].note);
}

QString noteOf(std::string_view depth)
{
    return noteOf(depthRow(depth));
}

// The names of the stacked controls, written out here apart from the screen's
// table on purpose: this transcription checks the table, so it must not be
// taken from it. One per depth, one per letter group.
constexpr const char* kWrittenBottomTimeLists[]
    = {"Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8", "Combo9", "Combo10", "Combo11"};
// The notes, like the bottom-time lists, come one per depth row in table order.
constexpr const char* kWrittenNotes[]
    = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11"};
constexpr const char* kWrittenIntervalLists[] = {"Combo12", "Combo13", "Combo14", "Combo15", "Combo16", "Combo17",
    "Combo18", "Combo19", "Combo20", "Combo21", "Combo22", "Combo23"};
// Each transcription's length is tied to the table, so adding a depth or a group stops this file
// from building until its names are written out here.
static_assert(std::size(kWrittenBottomTimeLists) == divetables::kDepths.size());
static_assert(std::size(kWrittenNotes) == divetables::kDepths.size());
static_assert(std::size(kWrittenIntervalLists) == divetables::kGroups.size());

} // namespace

class tst_FirstDiveScreen : public QObject
{
    Q_OBJECT

private slots:
    void startsWithNothingPicked();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void picks_data();
    void picks();
    void everyEntryThroughTheScreen();
    void editedNoteGoesToTheSheet();
    void typedDepthIsNoPick();
    void typingIntoAListRaisesNothing_data();
    void typingIntoAListRaisesNothing();
    void arrowKeysPick();
    void popupPickWithMouse();
    void keepsPlacesWhenResized();
};

// A fresh screen: the window title, the depth list showing its prompt with no index, and no
// stacked control shown.
void tst_FirstDiveScreen::startsWithNothingPicked()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);

    QCOMPARE(form1.windowTitle(), QStringLiteral("Dyktabell VELKOR (första dyket)"));
    QCOMPARE(textOf(form1, firstdive::kDepthListName), QStringLiteral("Djup i meter"));
    QCOMPARE(shownOf(form1, bottomTimeLists() + depthLimitNotes() + intervalLists()), QStringList());
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QString());
    QCOMPARE(textOf(form1, firstdive::kDiveSite1FieldName), QString());
    QCOMPARE(textOf(form1, firstdive::kDiveSite2FieldName), QString());
    QVERIFY(shown(form1, "Label5"));

    const auto rows = divetables::firstDiveRows();
    // Every bottom-time list starts on a prompt naming its depth, with no current index, one item
    // per table entry and the table's first bottom time first. Each note already holds its table
    // text while hidden.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        auto* list = form1.findChild<PickList*>(bottomTimeList(row));
        QCOMPARE(list->text(), QStringLiteral("Beräknad dyktid på %1 meter").arg(form::fromTable(rows[row].depth)));
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->count(), int(rows[row].entries.size()));
        QCOMPARE(list->itemText(0), form::fromTable(rows[row].entries[0].bottomTime));
        QCOMPARE(textOf(form1, depthLimitNote(row)), noteOf(row));
    }
    auto* depths = form1.findChild<PickList*>(firstdive::kDepthListName);
    QCOMPARE(depths->count(), int(divetables::kDepths.size()));
    QCOMPARE(depths->currentIndex(), -1);
    QCOMPARE(depths->itemText(0), QStringLiteral("12"));
    QCOMPARE(depths->itemText(depths->count() - 1), form::fromTable(divetables::kDepths.back()));
    // The list for the g-th group holds g + 1 entries: the first group one, the twelfth twelve.
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g) {
        auto* list = form1.findChild<PickList*>(intervalList(g));
        QCOMPARE(list->text(), QStringLiteral("Timmar:Minuter"));
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->count(), int(g) + 1);
    }
    // The group field shows a result; the notes but the one of 39 m stay editable.
    QVERIFY(form1.findChild<QLineEdit*>(firstdive::kGroupFieldName)->isReadOnly());
    QVERIFY(form1.findChild<QTextEdit*>(depthLimitNote("39"))->isReadOnly());
    QVERIFY(!form1.findChild<QTextEdit*>(depthLimitNote(0))->isReadOnly());
    QVERIFY(!form1.findChild<QLineEdit*>(firstdive::kDiveSite1FieldName)->isReadOnly());
    // The typed sign appears only once text has been typed into a list.
    QVERIFY(!shown(form1, firstdive::kTypedSignName));
}

// Each row gives a control's designed rectangle in twips, its caption, its point size and whether
// it is bold. A point size of 0 means the window's default font, and -1 skips the caption and font
// checks.
void tst_FirstDiveScreen::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points"); // 0: the window's default font
    QTest::addColumn<bool>("bold");

    // The data row takes the control's object name as its tag, so a failure names the control.
    const auto row = [](const char* name, int l, int t, int w, int h, const char* caption, double pt, bool bold) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QRect(l, t, w, h) << QString::fromUtf8(caption) << pt
                                  << bold;
    };
    // clang-format off
    row("Label9", 3600, 240, 2055, 495, "1:a dyket", 18, true);
    row("Label1", 960, 840, 2895, 495, "Antal meter som är planerat att dyka (avrunda uppåt)", 9.75, false);
    row("Label2", 5160, 840, 3255, 495, "Antal minuter som är planerat att dyka (avrunda uppåt)", 9.75, false);
    row("Label3", 960, 1440, 615, 375, "Meter", 9.75, true);
    // The lists are wider than first drawn, so that their initial texts show whole.
    row("Combo1", 1680, 1440, 1755, 315, "Djup i meter", 0, false);
    row("Label4", 5160, 1440, 735, 375, "Dyktid", 9.75, true);
    // All ten bottom-time lists share one rectangle; they stack there, and only one is shown at a
    // time. The same holds for the notes and the interval lists below.
    for (std::size_t r = 0; r < divetables::kDepths.size(); ++r)
        QTest::addRow("%s", kWrittenBottomTimeLists[r]) << QString::fromLatin1(kWrittenBottomTimeLists[r]) << QRect(6000, 1440, 2895, 315) << QStringLiteral("Beräknad dyktid på %1 meter").arg(form::fromTable(divetables::kDepths[r])) << 0.0 << false;
    row("Image1", 4440, 1440, 2640, 1845, "", -1, false);
    row("Label6", 720, 2520, 1455, 255, "Gruppbeteckning", 9.75, true);
    row("Text1", 2400, 2520, 255, 285, "", 0, false);
    row("Label5", 6480, 2640, 1455, 495, "Varning", 18, true);
    for (std::size_t r = 0; r < divetables::kDepths.size(); ++r)
        QTest::addRow("%s", kWrittenNotes[r]) << QString::fromLatin1(kWrittenNotes[r]) << QRect(4440, 3120, 4665, 1665) << noteOf(r) << 0.0 << false;
    row("Label10", 600, 3720, 2295, 255, "Skriv in din dykplats dyk 1", 9.75, true);
    row("Text12", 480, 4080, 2535, 330, "", 9.75, false);
    row("Line1", 0, 4800, 9240, 0, "", -1, false);
    row("Label12", 600, 4920, 2295, 255, "Skriv in din dykplats dyk 2", 9.75, true);
    row("Label7", 3480, 5040, 2295, 615, "2:a dyket", 18, true);
    row("Text14", 480, 5280, 2535, 315, "", 0, false);
    row("Command3", 3960, 5760, 1335, 855, "Klicka här när du har bestämt djup och tid för ditt första dyk", 0, false);
    row("Label8", 6480, 5760, 2415, 735, "Välj här hur länge du tänker vila mellan första och andra dyket   (SIT).", 9.75, false);
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g)
        QTest::addRow("%s", kWrittenIntervalLists[g]) << QString::fromLatin1(kWrittenIntervalLists[g]) << QRect(6480, 6480, 2535, 315) << QStringLiteral("Timmar:Minuter") << 0.0 << false;
    row("Command5", 120, 6720, 1215, 495, "Avsluta", 0, false);
    row("Command2", 7800, 6960, 1215, 375, "Fortsätt ->", 0, false);
    // clang-format on
}

// Checks the parent, the pixel rectangle, the caption and the font of one designed control.
void tst_FirstDiveScreen::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, bold);

    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QWidget* client = form1.findChild<QWidget*>("client");
    QWidget* w = find(form1, name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), client);
    QCOMPARE(client->size(), QSize(615, 495)); // 9225 x 7425 twips at 96 dpi

    // 96 dpi: 15 twips to the pixel. A line is one pixel thick.
    const QRect expected(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    // Line1 is 9240 by 0 twips, which gives 616 by 0 pixels. The expected geometry is widened to
    // 617 by 1 because both end points are drawn.
    if (name.startsWith(QLatin1String("Line")))
        QCOMPARE(w->geometry(), expected.adjusted(0, 0, 1, 1)); // both end points drawn
    else
        QCOMPARE(w->geometry(), expected);
    // Rows marked -1 (the image and the line) have no caption or font to check.
    if (points < 0)
        return;
    // Buttons are read through text() directly; every other control goes through form::text.
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), caption);
    else
        QCOMPARE(form::text(w), caption);
    // The designed size is the largest the text is drawn at; a text that
    // needs the room is drawn smaller in the same face (texts_fit checks
    // that it then fits and still reads).
    const QFont designed = points > 0 ? QFont(QStringLiteral("Times New Roman"), 1) : form::defaultFont();
    QCOMPARE(w->font().family(), designed.family());
    QVERIFY2(w->font().pointSizeF() <= (points > 0 ? points : designed.pointSizeF()),
        qPrintable(QString::number(w->font().pointSizeF())));
    QCOMPARE(w->font().bold(), bold);
}

// Each step is a kind and a value separated by a colon: depth, time, "type time" or note. The
// steps are played in order on one screen.
void tst_FirstDiveScreen::picks_data()
{
    QTest::addColumn<QStringList>("steps");

    // clang-format off
    QTest::newRow("12 m")                    << QStringList{"depth:12"};
    QTest::newRow("12 m, 150 min: note")     << QStringList{"depth:12", "time:150"};
    QTest::newRow("then 100 min: note kept") << QStringList{"depth:12", "time:150", "time:100"};
    QTest::newRow("then 15 m")               << QStringList{"depth:12", "time:150", "time:100", "depth:15"};
    QTest::newRow("then 12 m again")         << QStringList{"depth:12", "time:150", "depth:15", "depth:12"};
    QTest::newRow("12 m, 130 min: at limit") << QStringList{"depth:12", "time:130"};
    QTest::newRow("39 m, 25 min")            << QStringList{"depth:39", "time:25"};
    QTest::newRow("18 m, 80 min, then 39 m") << QStringList{"depth:18", "time:80", "depth:39"};
    QTest::newRow("a time typed over")       << QStringList{"depth:21", "time:60", "type time:61"};
    QTest::newRow("a note written over")     << QStringList{"depth:21", "time:60", "note:Egen anteckning"};
    // clang-format on
}

// Each pick shows what the choices give: the list, the group, the note, the
// stop and the signs; what that is, is the rule rows' matter. No interval
// list shows before "Klicka här …", and the second screen stays unloaded.
void tst_FirstDiveScreen::picks()
{
    QFETCH(QStringList, steps);

    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    // An empty string means the screen showed what the steps lead to. Otherwise, the string says
    // where the screen differs.
    const QString differ = playedAsTheChoices(windows, steps);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QCOMPARE(shownOf(form1, intervalLists()), QStringList());
    QVERIFY(!windows.isLoaded(Window::SecondDive));
}

// Every entry of every depth row is picked through the real lists, depth first, then time. After
// each pair, the screens must agree with the tables, and the data row is named as "21 m 60 min".
void tst_FirstDiveScreen::everyEntryThroughTheScreen()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    const auto rows = divetables::firstDiveRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const QString depth = form::fromTable(rows[row].depth);
        for (const divetables::FirstDiveEntry& entry : rows[row].entries) {
            const QString time = form::fromTable(entry.bottomTime);
            const QByteArray tag = (depth + QLatin1String(" m ") + time + QLatin1String(" min")).toUtf8();
            QVERIFY2(pick(form1, firstdive::kDepthListName, depth), tag);
            QVERIFY2(pick(form1, bottomTimeList(row), time), tag);
            const QString differ = screensDiffer(windows);
            QVERIFY2(differ.isEmpty(), tag + ": " + differ.toUtf8());
            // Past the limit, the stop for this very time under the letter group,
            // and on the page; none within it.
            auto* stop = form1.findChild<QLabel*>(firstdive::kStopSignName);
            // The stop sign shows exactly for the entries whose revealsNote is set.
            QVERIFY2(stop && stop->isVisible() == entry.revealsNote, tag);
            if (entry.revealsNote) {
                // The expected stop text is built from the entry's stop fields. "minst " is
                // inserted only when atLeast is set, so for an exact stop the number follows "i "
                // directly.
                const QString says = QStringLiteral("Detta dyk: %1 min är %2 min över maxtiden %3 min. "
                                                    "Gör ett säkerhetsstopp på 5 meters djup i %4%5 min.")
                                         .arg(time)
                                         .arg(entry.stop.minutesOver)
                                         .arg(rows[row].noteMaxMinutes)
                                         .arg(entry.stop.atLeast ? QStringLiteral("minst ") : QString())
                                         .arg(entry.stop.stopMinutes);
                QVERIFY2(stop->text() == says, tag + ": " + stop->text().toUtf8());
            }
            // The sheet's safety stop holds the stop text when it shows, and is empty otherwise.
            QVERIFY2(sheet(windows, Field::SafetyStop) == (entry.revealsNote ? stop->text() : QString()), tag);
        }
    }
}

void tst_FirstDiveScreen::editedNoteGoesToTheSheet()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(pick(form1, firstdive::kDepthListName, "15"));
    QVERIFY(pick(form1, bottomTimeList("15"), "100"));
    // A typed note of two lines is then kept across a new pick of 80 min at the same depth. The
    // group follows the new time to J, and the 15 m note stays the only one shown.
    type(form1, depthLimitNote("15"), QStringLiteral("Egen anteckning\nrad två"));
    QVERIFY(pick(form1, bottomTimeList("15"), "80"));
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QStringLiteral("J"));
    QCOMPARE(shownOf(form1, depthLimitNotes()), QStringList{depthLimitNote("15")});
    // The diver's words, on the screen and on the page, say that they are.
    QVERIFY(shown(form1, firstdive::kNoteByHandSignName));
    // On the sheet, the line break becomes "\r\n" and " (för hand)" is added after the diver's
    // text.
    QCOMPARE(sheet(windows, Field::DepthLimitNote), QStringLiteral("Egen anteckning\r\nrad två (för hand)"));
}

void tst_FirstDiveScreen::typedDepthIsNoPick()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(pick(form1, firstdive::kDepthListName, "12"));
    QVERIFY(pick(form1, bottomTimeList("12"), "40"));
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QStringLiteral("E"));

    // "15" typed into the depth list is no pick: the bottom-time list shown
    // stays, but the group and the page's first dive were the pick's, and
    // go; the window says the text is not picked.
    type(form1, firstdive::kDepthListName, "15");
    // Return after typing still does not make the text a pick.
    QTest::keyClick(find(form1, firstdive::kDepthListName), Qt::Key_Return);
    QCOMPARE(shownOf(form1, bottomTimeLists()), QStringList{bottomTimeList("12")});
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QString());
    QVERIFY(shown(form1, firstdive::kTypedSignName));
    QCOMPARE(sheet(windows, Field::FirstDepth), QString());
    QCOMPARE(sheet(windows, Field::FirstBottomTime), QString());
    // A bottom time picked then matches no entry: still no group or note,
    // and nothing of the dive on paper.
    QVERIFY(pick(form1, bottomTimeList("12"), "150"));
    QCOMPARE(sheet(windows, Field::FirstDepth), QString());
    QCOMPARE(sheet(windows, Field::FirstBottomTime), QString());
    QCOMPARE(sheet(windows, Field::DepthLimitNote), QString());
    QCOMPARE(shownOf(form1, depthLimitNotes()), QStringList());
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QString()); // no entry: no group, not the old "E"
    // The depth typed back as picked: both lists show their picks again, and
    // the dive is there.
    type(form1, firstdive::kDepthListName, "12");
    QVERIFY(!shown(form1, firstdive::kTypedSignName));
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QStringLiteral("L"));
    QCOMPARE(sheet(windows, Field::FirstDepth), QStringLiteral("12"));
    QCOMPARE(sheet(windows, Field::FirstBottomTime), QStringLiteral("150"));
    QCOMPARE(sheet(windows, Field::DepthLimitNote), noteOf("12"));
}

// Typed texts: a whole entry, "3", which begins more than one entry, and a word matching none. The
// finishing keys are Return, Tab and the keypad's Enter.
void tst_FirstDiveScreen::typingIntoAListRaisesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish");
    // clang-format off
    QTest::addRow("entry-enter") << "12" << int(Qt::Key_Return);
    QTest::addRow("entry-tab") << "12" << int(Qt::Key_Tab);
    QTest::addRow("prefix-enter") << "3" << int(Qt::Key_Enter);
    QTest::addRow("new-text-enter") << "djup" << int(Qt::Key_Return);
    // clang-format on
}

void tst_FirstDiveScreen::typingIntoAListRaisesNothing()
{
    QFETCH(QString, typed);
    QFETCH(int, finish);

    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    auto* depths = form1.findChild<PickList*>(firstdive::kDepthListName);
    QSignalSpy picks(depths, &PickList::picked);
    type(form1, firstdive::kDepthListName, typed);
    QTest::keyClick(depths->lineEdit(), Qt::Key(finish));

    // No picked signal and no shown bottom-time list. The typed text stays as typed, and the
    // unchanged count shows that typing adds no item to the list.
    QCOMPARE(picks.count(), 0);
    QCOMPARE(depths->currentText(), typed);
    QCOMPARE(depths->count(), int(divetables::kDepths.size()));
    QCOMPARE(shownOf(form1, bottomTimeLists()), QStringList());
    // Typed is no pick, and the window says so.
    QVERIFY(shown(form1, firstdive::kTypedSignName));
}

void tst_FirstDiveScreen::arrowKeysPick()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    QWidget* depths = find(form1, firstdive::kDepthListName);
    depths->setFocus();
    // With no current index, Down picks the first entry, 12. The next Down picks 15 and writes it
    // to the sheet at once.
    QTest::keyClick(depths, Qt::Key_Down);
    QCOMPARE(textOf(form1, firstdive::kDepthListName), QStringLiteral("12"));
    QCOMPARE(shownOf(form1, bottomTimeLists()), QStringList{bottomTimeList("12")});
    QTest::keyClick(depths, Qt::Key_Down);
    QCOMPARE(shownOf(form1, bottomTimeLists()), QStringList{bottomTimeList("15")});
    QCOMPARE(sheet(windows, Field::FirstDepth), QStringLiteral("15"));

    QWidget* times = find(form1, bottomTimeList("15"));
    times->setFocus();
    // Down on the 15 m list picks its first time, which gives group B.
    QTest::keyClick(times, Qt::Key_Down);
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QStringLiteral("B"));
}

void tst_FirstDiveScreen::popupPickWithMouse()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    auto* depths = form1.findChild<PickList*>(firstdive::kDepthListName);
    depths->showPopup();
    QAbstractItemView* view = depths->view();
    TRY_VERIFY(view->isVisible());
    const QModelIndex third = view->model()->index(2, 0);
    // scrollTo is needed before the click, so that the third row's visualRect lies inside the
    // viewport; index 2 is the 18 m entry.
    view->scrollTo(third);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(third).center());
    QCOMPARE(textOf(form1, firstdive::kDepthListName), QStringLiteral("18"));
    QCOMPARE(shownOf(form1, bottomTimeLists()), QStringList{bottomTimeList("18")});
}

void tst_FirstDiveScreen::keepsPlacesWhenResized()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QWidget* button = find(form1, firstdive::kContinueButtonName);
    const QRect before = button->geometry();
    // Growing the window or shrinking it below the client area leaves the button where it is;
    // controls keep their fixed places instead of following a layout.
    form1.resize(form1.width() + 200, form1.height() + 100);
    QCOMPARE(button->geometry(), before);
    form1.resize(300, 200);
    QCOMPARE(button->geometry(), before);
}

// Runs every private slot of tst_FirstDiveScreen in a test application of its own.
QTEST_MAIN(tst_FirstDiveScreen)
#include "tst_first_dive_screen.moc"
