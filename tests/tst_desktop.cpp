// The planner as a desktop program: the whole road by keyboard alone, what a
// screen reader hears, and sharp pictures at any scale factor.
#include "planner_test_support.h"

#include "screens/second_dive_screen.h"
#include "widgets/picture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMessageBox>
#include <QSvgRenderer>
#include <QTimer>

using namespace support;

namespace {

// Returns null when nothing has the focus, or when the focus lies outside any client area (a menu,
// a dialog), because the loop then climbs past the top of the parent chain.
QWidget* focused()
{
    // The focus may sit in a list's own text field: name the list, the
    // control the window's client area holds.
    QWidget* w = QApplication::focusWidget();
    while (w && !(w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("client")))
        w = w->parentWidget();
    return w;
}

QString focusedName()
{
    QWidget* w = focused();
    // A readable placeholder instead of null, so the comparisons and their failure messages work
    // when no control has the focus.
    return w ? w->objectName() : QStringLiteral("<none>");
}

// Each click goes to whatever holds the focus at that moment, so if a press moves the focus, the
// next press lands on the new control; times of zero sends nothing.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Tabs until the control named `name` has the focus; false if it never comes.
bool tabTo(const QString& name)
{
    // Bounded at 40 presses so that a control missing from the tab chain fails the check instead
    // of looping forever; no key is sent if the control already has the focus.
    for (int i = 0; i < 40 && focusedName() != name; ++i)
        press(Qt::Key_Tab);
    return focusedName() == name;
}

} // namespace

// Each private slot is one scenario that QTest runs; a slot with a _data twin runs once for each
// row that the twin adds.
class tst_Desktop : public QObject
{
    Q_OBJECT

private slots:
    void wholeRoadByKeyboard();
    void listOpensWithAltDownAndPicksWithReturn_data();
    void listOpensWithAltDownAndPicksWithReturn();
    void aboutBoxClosesByKey_data();
    void aboutBoxClosesByKey();
    void everyControlHasASwedishName();
    void namesAScreenReaderHears_data();
    void namesAScreenReaderHears();
    void picturesAreDrawnAtTheScreensScale();
    void shortcutsClashWithNothing_data();
    void shortcutsClashWithNothing();
    void tealBehindControlsOfDefaultColours_data();
    void tealBehindControlsOfDefaultColours();
};

void tst_Desktop::wholeRoadByKeyboard()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    // The window is made active so that QApplication::focusWidget reports the focus inside it; the
    // road must start on the depth list without any key being pressed.
    QApplication::setActiveWindow(&form1);
    TRY_COMPARE(focusedName(), QString(firstdive::kDepthListName));

    press(Qt::Key_Down, {}, 4); // 12, 15, 18, 21: each step is a pick
    QCOMPARE(textOf(form1, firstdive::kDepthListName), QStringLiteral("21"));
    QVERIFY(tabTo(bottomTimeList("21")));
    press(Qt::Key_Down, {}, 10); // 5 … 60
    QCOMPARE(textOf(form1, bottomTimeList("21")), QStringLiteral("60"));
    // Sixty minutes at 21 m gives group K and brings up the depth limit note for 21 m, with no
    // further step.
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QStringLiteral("K"));
    QVERIFY(shown(form1, depthLimitNote("21")));

    QVERIFY(tabTo(firstdive::kDiveSite1FieldName));
    QTest::keyClicks(QApplication::focusWidget(), "Ornon");
    QVERIFY(tabTo(firstdive::kDiveSite2FieldName));
    QTest::keyClicks(QApplication::focusWidget(), "Dalaro");
    QVERIFY(tabTo(firstdive::kRevealButtonName));
    // Space activates the focused button; after that, only the interval list of the group just
    // reached may be shown.
    press(Qt::Key_Space);
    QCOMPARE(shownOf(form1, intervalLists()), QStringList{intervalList("K")});
    QVERIFY(tabTo(intervalList("K")));
    press(Qt::Key_Down, {}, 2); // 0:10 - 0:28, 0:29 - 0:49
    QCOMPARE(textOf(form1, intervalList("K")), QStringLiteral("0:29 - 0:49"));
    QVERIFY(tabTo(firstdive::kContinueButtonName));
    // The continue button hands the plan to the second window, which is then waited for in the
    // same way as the first.
    press(Qt::Key_Space);

    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form2, int(support::kFailureLimit.count())));
    QApplication::setActiveWindow(&form2);
    // The focus lands on the second-depth list of group J, not K: the picked interval has moved
    // the diver to a new group.
    TRY_COMPARE(focusedName(), secondDepthList("J"));
    press(Qt::Key_Down, {}, 2); // 12, 15
    QCOMPARE(textOf(form2, seconddive::kNewGroupFieldName), QStringLiteral("J"));
    // Results for 15 m in group J are the AMDT with its waiting advice and an RNT of 87. The sheet
    // still holds the first screen's dive site next to the second depth.
    QCOMPARE(
        textOf(form2, seconddive::kAmdtFieldName), QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)"));
    QCOMPARE(textOf(form2, seconddive::kRntFieldName), QStringLiteral("87"));
    QCOMPARE(sheet(windows, PlanSheet::Field::DiveSite1), QStringLiteral("Ornon"));
    QCOMPARE(sheet(windows, PlanSheet::Field::SecondDepth), QStringLiteral("15"));

    QVERIFY(tabTo(seconddive::kBackButtonName));
    press(Qt::Key_Return);
    // The second window has to unload. It is checked again after settle() so that no event left in
    // the queue loads it back.
    TRY_VERIFY(!windows.isLoaded(Window::SecondDive));
    settle();
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QVERIFY(form1.isVisible());
    QApplication::setActiveWindow(&form1);
    QVERIFY(tabTo(firstdive::kExitButtonName));
    // The spy is connected before the exit key is pressed, so the single nothingLoaded signal is
    // counted.
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    press(Qt::Key_Space);
    QCOMPARE(ended.count(), 1);
}

// Two ways to open the same popup by keyboard; the picking keys afterwards are the same for both.
void tst_Desktop::listOpensWithAltDownAndPicksWithReturn_data()
{
    QTest::addColumn<int>("openKey");
    QTest::addColumn<int>("modifiers");
    // clang-format off
    QTest::addRow("alt-down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::addRow("f4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    // clang-format on
}

// Keys go to the popup's view once it shows. Down moves from 12 to 15 and Return picks it. It must
// give exactly one picked signal, and only the 15 m bottom-time list is shown.
void tst_Desktop::listOpensWithAltDownAndPicksWithReturn()
{
    QFETCH(int, openKey);
    QFETCH(int, modifiers);
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    auto* depths = form1.findChild<PickList*>(firstdive::kDepthListName);
    QSignalSpy picks(depths, &PickList::picked);
    depths->setFocus();
    QTest::keyClick(depths, Qt::Key(openKey), Qt::KeyboardModifiers(modifiers));
    TRY_VERIFY(depths->view()->isVisible());
    QTest::keyClick(depths->view(), Qt::Key_Down); // from the first entry to the second
    QTest::keyClick(depths->view(), Qt::Key_Return);
    TRY_VERIFY(!depths->view()->isVisible());
    QCOMPARE(picks.count(), 1);
    QCOMPARE(textOf(form1, firstdive::kDepthListName), QStringLiteral("15"));
    QCOMPARE(shownOf(form1, bottomTimeLists()), QStringList{bottomTimeList("15")});
}

void tst_Desktop::aboutBoxClosesByKey_data()
{
    QTest::addColumn<int>("key");
    // clang-format off
    QTest::addRow("enter") << int(Qt::Key_Return);
    QTest::addRow("escape") << int(Qt::Key_Escape);
    // clang-format on
}

// The key is sent from a zero-delay timer because trigger() is expected to block while the modal
// about box runs its own event loop. The timer fires inside that loop, and `answered` proves this
// happened before trigger() returned.
void tst_Desktop::aboutBoxClosesByKey()
{
    QFETCH(int, key);
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    bool answered = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key(key));
        answered = true;
    });
    form1.findChild<QAction*>("About")->trigger();
    QVERIFY(answered);
    QVERIFY(!QApplication::activeModalWidget());
}

// Only direct children of each client area are checked, more than 20 per window. Every control
// needs a name that is not blank. A name containing "Combo" or "Text" means the control would be
// heard by an object name such as Combo2 or Text3.
void tst_Desktop::everyControlHasASwedishName()
{
    WindowSet windows;
    windows.start();
    for (QWidget* window : {&windows.window(Window::FirstDive), &windows.window(Window::SecondDive)}) {
        QWidget* client = window->findChild<QWidget*>("client");
        const auto controls = client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(controls.size() > 20);
        for (QWidget* control : controls) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(window->objectName() + "." + control->objectName()));
            QVERIFY2(!name.contains("Combo") && !name.contains("Text"), qPrintable(name));
        }
    }
}

// A control is addressed as "Form1." or "Form2." followed by its object name; the test slot splits
// the string at the first dot.
void tst_Desktop::namesAScreenReaderHears_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // clang-format off
    const QString form1 = QStringLiteral("Form1."), form2 = QStringLiteral("Form2.");
    QTest::newRow("group")           << form1 + firstdive::kGroupFieldName      << "Gruppbeteckning"                  << QAccessible::EditableText;
    QTest::newRow("note, 39 m")      << form1 + depthLimitNote("39")            << "Varning för 39 meter"             << QAccessible::EditableText;
    QTest::newRow("site 1")          << form1 + firstdive::kDiveSite1FieldName  << "Dykplats dyk 1"                   << QAccessible::EditableText;
    QTest::newRow("depth list")      << form1 + firstdive::kDepthListName       << "Djup för första dyket i meter"    << QAccessible::ComboBox;
    QTest::newRow("time list, 24 m") << form1 + bottomTimeList("24")            << "Dyktid på 24 meter i minuter"     << QAccessible::ComboBox;
    QTest::newRow("interval list L") << form1 + intervalList("L")               << "Ytintervall för grupp L"          << QAccessible::ComboBox;
    QTest::newRow("hand-over")       << form1 + firstdive::kContinueButtonName  << "Fortsätt ->"                      << QAccessible::Button;
    QTest::newRow("warning label")   << form1 + "Label5"                        << "Varning"                          << QAccessible::StaticText;
    QTest::newRow("diver")           << form1 + firstdive::kDiverPictureName    << "Dykare"                           << QAccessible::Client;
    QTest::newRow("new group")       << form2 + seconddive::kNewGroupFieldName  << "Ny grupp"                         << QAccessible::EditableText;
    QTest::newRow("AMDT")            << form2 + seconddive::kAmdtFieldName      << "Justerad maximal dyktid (AMDT)"   << QAccessible::EditableText;
    QTest::newRow("RNT")             << form2 + seconddive::kRntFieldName       << "Kvarvarande kväveöverskott (RNT)" << QAccessible::EditableText;
    QTest::newRow("second depth J")  << form2 + secondDepthList("J")            << "Djup för andra dyket, grupp J"    << QAccessible::ComboBox;
    QTest::newRow("flag")            << form2 + seconddive::kFlagPictureName    << "Signalflagga A"                   << QAccessible::Client;
    QTest::newRow("print")           << form2 + seconddive::kPrintButtonName    << "Skriv ut"                         << QAccessible::Button;
    // clang-format on
}

void tst_Desktop::namesAScreenReaderHears()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    WindowSet windows;
    // The prefix picks the window, and section('.', 1) gives the object name after the dot, e.g.
    // "Form2.Label5" gives "Label5".
    QWidget& window = windows.window(control.startsWith("Form1") ? Window::FirstDive : Window::SecondDive);
    QWidget* w = find(window, control.section('.', 1));
    QVERIFY(w);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->role(), role);
    // Pictures are announced as Client, so they must also give a description for the listener to
    // learn what they show.
    if (dynamic_cast<Picture*>(w))
        QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
}

void tst_Desktop::picturesAreDrawnAtTheScreensScale()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    const qreal ratio = form1.devicePixelRatioF();
    auto* diver = form1.findChild<Picture*>(firstdive::kDiverPictureName);
    QVERIFY(diver && diver->renderer()->isValid());
    // The diver keeps a fixed logical size. Its grab must carry the window's device pixel ratio
    // and be scaled by it. At 1.5, 176 x 123 becomes 264 x 184.5, which toSize rounds to 264 x
    // 185.
    QCOMPARE(diver->size(), QSize(176, 123));
    const QPixmap drawn = diver->grab();
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    QCOMPARE(drawn.size(), (QSizeF(176, 123) * ratio).toSize());
    const QIcon icon = form1.windowIcon();
    QVERIFY(!icon.isNull());
    // A 32 x 32 icon asked for at ratio 2 must come back as 64 x 64 device pixels, not a 32-pixel
    // image stretched up.
    QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

void tst_Desktop::tealBehindControlsOfDefaultColours_data()
{
    QTest::addColumn<int>("window");
    // clang-format off
    QTest::addRow("Form1") << int(Window::FirstDive);
    QTest::addRow("Form2") << int(Window::SecondDive);
    // clang-format on
}

// Two pixels of the client area's grab are sampled: (2, 2) near the top-left corner, and three
// pixels in from the right edge at half height. Both must be the teal 0, 192, 192.
void tst_Desktop::tealBehindControlsOfDefaultColours()
{
    QFETCH(int, window);
    WindowSet windows;
    QWidget* client = windows.window(Window(window)).findChild<QWidget*>("client");
    QVERIFY(client);
    const QImage drawn = client->grab().toImage();
    QCOMPARE(drawn.pixelColor(2, 2), QColor(0, 192, 192));
    QCOMPARE(drawn.pixelColor(drawn.width() - 3, drawn.height() / 2), QColor(0, 192, 192));
    // The teal is the window's only: fields, lists and buttons keep the
    // colours the system gives them.
    for (QWidget* control : client->findChildren<QWidget*>()) {
        // QApplication::palette(control) gives the palette the application assigns to that
        // widget's class. Any role that differs from it shows a colour was set on the control.
        const QPalette system = QApplication::palette(control);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            QVERIFY2(control->palette().color(role) == system.color(role),
                qPrintable(control->objectName() + QStringLiteral(" role %1").arg(int(role))));
    }
}

using Shortcuts = QMap<QString, QKeySequence>;

// The expected shortcuts of each window, keyed by object name. Form2 has Form1's two card commands
// merged in through QMap::insert, as well as its own four.
void tst_Desktop::shortcutsClashWithNothing_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<Shortcuts>("shortcuts");
    const Shortcuts cards{{"PrintCards", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"SaveCardsAsPdf", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)}};
    QTest::addRow("Form1") << Window::FirstDive << cards;
    Shortcuts form2{{"Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"PrintPreview", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, {"SaveAsPdf", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"CopyPlan", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}};
    form2.insert(cards);
    QTest::addRow("Form2") << Window::SecondDive << form2;
}

void tst_Desktop::shortcutsClashWithNothing()
{
    QFETCH(Window, window);
    QFETCH(Shortcuts, shortcuts);

    WindowSet windows;
    windows.start();
    QWidget& form = windows.window(window);
    Shortcuts found;
    QList<QKeySequence> taken;
    // Actions and buttons are collected by object name. An object with several shortcuts keeps
    // only its last key in found, while taken keeps every key.
    for (QAction* action : form.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) {
            found.insert(action->objectName(), key);
            taken << key;
        }
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (!button->shortcut().isEmpty()) {
            found.insert(button->objectName(), button->shortcut());
            taken << button->shortcut();
        }
    // Comparing the maps whole means that an unexpected shortcut fails as surely as a missing one.
    QCOMPARE(found, shortcuts);

    // One command per key, and none of the keys the text fields and lists
    // use for editing what is typed into them.
    QList<QKeySequence> editing;
    // keyBindings gives the platform's bindings for each standard editing key, which may be more
    // than one sequence per key.
    for (const auto key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll,
             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete, QKeySequence::DeleteStartOfWord,
             QKeySequence::DeleteEndOfWord, QKeySequence::Deselect})
        editing << QKeySequence::keyBindings(key);
    for (const QKeySequence& key : taken) {
        // A count above one means two commands answer the same key.
        QVERIFY2(taken.count(key) == 1, qPrintable(key.toString() + " twice"));
        QVERIFY2(!editing.contains(key), qPrintable(key.toString() + " edits text"));
    }
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
