// The lives of the three windows: loaded on first reference, kept while
// hidden, discarded on unload, and the program's end when none is left.
#include "planner_test_support.h"

#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"

#include <QMessageBox>
#include <QScreen>
#include <QTimer>

using namespace support;

// Each test builds its own WindowSet on the stack, so no window loaded by one test is carried into
// the next.
class tst_WindowSet : public QObject
{
    Q_OBJECT

private slots:
    void startShowsOnlyTheFirstDiveCentred();
    void referenceLoadsHiddenAndRunsLoad();
    void hideKeepsAndUnloadDiscards();
    void unloadingWhatIsNotLoadedDoesNothing();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void aboutBox();
    void cyclesLeaveNoWindowBehind();
};

void tst_WindowSet::startShowsOnlyTheFirstDiveCentred()
{
    WindowSet windows;
    windows.start();
    QVERIFY(windows.isLoaded(Window::FirstDive));
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QWidget& form1 = windows.window(Window::FirstDive);
    // Geometry is read only once the window is exposed, so the frame measured below is the one on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form1, int(support::kFailureLimit.count())));
    const QPoint centre = form1.screen()->availableGeometry().center();
    // Two pixels of Manhattan distance are allowed, so a centre rounded off by a pixel on an odd
    // width or height still passes; the message gives the frame and the centre.
    QVERIFY2((form1.frameGeometry().center() - centre).manhattanLength() <= 2,
        qPrintable(QStringLiteral("window %1,%2 %3x%4 in %5x%6")
                       .arg(form1.frameGeometry().x())
                       .arg(form1.frameGeometry().y())
                       .arg(form1.frameGeometry().width())
                       .arg(form1.frameGeometry().height())
                       .arg(centre.x())
                       .arg(centre.y())));
}

void tst_WindowSet::referenceLoadsHiddenAndRunsLoad()
{
    WindowSet windows;
    // Referring to the screen without start() loads it but leaves it hidden; the list counts show
    // its load step filled each depth list with that group's repetitive rows.
    SecondDiveScreen& form2 = windows.secondDive();
    QVERIFY(windows.isLoaded(Window::SecondDive));
    QVERIFY(!form2.isVisible());
    // Load ran: the lists hold their entries, and the screen shows no group.
    QCOMPARE(form2.findChild<PickList*>(secondDepthList("A"))->count(), int(divetables::repetitiveRowsOf("A").size()));
    QCOMPARE(form2.findChild<PickList*>(secondDepthList("L"))->count(), int(divetables::repetitiveRowsOf("L").size()));
    QCOMPARE(textOf(form2, seconddive::kNewGroupFieldName), QString());
    QVERIFY(!windows.isLoaded(Window::FirstDive));
    // No window holds the plan: the page is drawn from the road, empty at start.
    QCOMPARE(plan::paperOf(windows.choices()), plan::Paper{});
}

void tst_WindowSet::hideKeepsAndUnloadDiscards()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    // Hide then show must hand back the same widget with the depth 24 pick and its bottom time
    // list still in place.
    QVERIFY(pick(form1, firstdive::kDepthListName, "24"));
    windows.hide(Window::FirstDive);
    QVERIFY(!form1.isVisible());
    windows.show(Window::FirstDive);
    QCOMPARE(&windows.window(Window::FirstDive), &form1);
    QCOMPARE(textOf(form1, firstdive::kDepthListName), QStringLiteral("24"));
    QVERIFY(shown(form1, bottomTimeList("24")));
    // load did not run twice
    QCOMPARE(form1.findChild<PickList*>(firstdive::kDepthListName)->count(), int(divetables::kDepths.size()));

    // A QPointer turns null when the unloaded widget is deleted; settle() gives any deferred
    // deletion its turn before the null check.
    QPointer<QWidget> form2 = &windows.window(Window::SecondDive);
    // The C list is shown by hand, so a hidden C list on the reloaded screen proves it is a new
    // widget rather than the old one.
    form2->findChild<QWidget*>(secondDepthList("C"))->show();
    windows.unload(Window::SecondDive);
    settle();
    QVERIFY(form2.isNull());
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QWidget& fresh = windows.window(Window::SecondDive);
    QVERIFY(!shown(fresh, secondDepthList("C")));
    QCOMPARE(fresh.findChild<PickList*>(secondDepthList("C"))->count(), int(divetables::repetitiveRowsOf("C").size()));
}

void tst_WindowSet::unloadingWhatIsNotLoadedDoesNothing()
{
    WindowSet windows;
    windows.start();
    // The spy starts after start(), so only a signal from the unload below would be counted.
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    windows.unload(Window::SecondDive);
    QVERIFY(!windows.isLoaded(Window::SecondDive));
    QCOMPARE(ended.count(), 0);
}

void tst_WindowSet::exitEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::addRow("avsluta-right-after-start") << "avsluta";
    // Three ways out: the exit button at once, closing the frame, and the exit button after a
    // depth pick; each must emit nothingLoaded exactly once.
    QTest::addRow("frame-close") << "close";
    QTest::addRow("avsluta-after-picks") << "picks+avsluta";
    // clang-format on
}

void tst_WindowSet::exitEndsTheProgram()
{
    QFETCH(QString, how);
    WindowSet windows;
    windows.start();
    QPointer<QWidget> form1 = &windows.window(Window::FirstDive);
    QSignalSpy ended(&windows, &WindowSet::nothingLoaded);
    // Only "picks+avsluta" starts with "picks"; "close" takes the frame route and the other two
    // rows click the exit button.
    if (how.startsWith(QLatin1String("picks"))) {
        QVERIFY(pick(*form1, firstdive::kDepthListName, "12"));
    }
    if (how == QLatin1String("close"))
        form1->close();
    else
        QVERIFY(click(*form1, firstdive::kExitButtonName));

    // Counted with no wait after the close or click, so nothingLoaded must be emitted before those
    // calls return.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!windows.isLoaded(Window::FirstDive));
    QVERIFY(!windows.isLoaded(Window::SecondDive)); // never loaded on the way out
    settle();
    QVERIFY(form1.isNull());
}

void tst_WindowSet::aboutBox()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    // Depth 12 with bottom time 150 gives group L and the 12 depth limit note, a state the about
    // box must leave untouched.
    QVERIFY(playAll(windows, {"depth:12", "time:150"}));

    QString title, prompt;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::Warning;
    bool modal = false;
    // Queued before trigger(), the zero-delay timer runs in the event loop the modal box spins; it
    // records the box and presses Return to close it, letting trigger() return.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        prompt = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        icon = box->icon();
        modal = box->isModal();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QAction* about = form1.findChild<QAction*>("About");
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("About"));
    about->trigger();

    QCOMPARE(title, QStringLiteral("Dyktabell VELKOR"));
    QVERIFY2(prompt.startsWith(QStringLiteral("Skapat av: Kvimsel.   ")) && prompt.contains(QLatin1Char('@')),
        qPrintable(prompt));
    // Compared with Qt's own translation of "OK", so the check holds in whatever language the
    // standard button is labelled.
    QCOMPARE(buttons, QStringList{QApplication::translate("QPlatformTheme", "OK")});
    QCOMPARE(icon, QMessageBox::NoIcon);
    QVERIFY(modal);
    // Nothing on the screen changed.
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QStringLiteral("L"));
    QVERIFY(shown(form1, depthLimitNote("12")));
    QCOMPARE(textOf(form1, bottomTimeList("12")), QStringLiteral("150"));
    QVERIFY(windows.isLoaded(Window::FirstDive));
}

void tst_WindowSet::cyclesLeaveNoWindowBehind()
{
    // WINDOW_CYCLES overrides the default 1000 rounds.
    const int cycles
        = qEnvironmentVariableIsSet("WINDOW_CYCLES") ? qEnvironmentVariableIntValue("WINDOW_CYCLES") : 1000;
    // The widget total before the set exists must come back once the set is destroyed and its
    // deletions have run.
    const qsizetype before = QApplication::allWidgets().size();
    {
        WindowSet windows;
        windows.start();
        QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "interval:0:10 - 1:39"}));
        qsizetype afterFirstCycle = 0;
        for (int i = 0; i < cycles; ++i) {
            QVERIFY(playAll(windows, {"go", "second:18", "back"}));
            settle();
            // Taken after the first round, so widgets that round leaves for good join the baseline
            // and only growth across later rounds fails.
            if (i == 0)
                afterFirstCycle = QApplication::allWidgets().size();
        }
        // Each way back discards the whole second-dive screen.
        QCOMPARE(QApplication::allWidgets().size(), afterFirstCycle);
        // Exiting unloads the first-dive window before the set's destructor runs at the closing
        // brace.
        QVERIFY(click(windows.window(Window::FirstDive), firstdive::kExitButtonName));
    }
    settle();
    QCOMPARE(QApplication::allWidgets().size(), before);
}

QTEST_MAIN(tst_WindowSet)
#include "tst_window_set.moc"
