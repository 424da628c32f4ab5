// Where the keyboard is, seen on a real X server with the program's own
// style: the menu bar reached by Alt or F10 highlights its command, and the
// focused button or list wears a ring.
#include "planner_test_support.h"

#include "app/program_setup.h"
#include "widgets/form_style.h"

#include <QMenuBar>

using namespace support;

namespace {

// How many pixels of `image` are the focus ring's colour.
int ringPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == focusRingColour())
                ++count;
    return count;
}

QImage pictureOf(QWidget* w)
{
    w->repaint();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_KeyboardFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(*qApp); }
    void menuBarTakesTheKeyboardAndShowsIt_data();
    void menuBarTakesTheKeyboardAndShowsIt();
    void focusedControlsWearARing();
};

void tst_KeyboardFocus::menuBarTakesTheKeyboardAndShowsIt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Alt") << int(Qt::Key_Alt);
    QTest::newRow("F10") << int(Qt::Key_F10);
}

void tst_KeyboardFocus::menuBarTakesTheKeyboardAndShowsIt()
{
    QFETCH(int, key);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    WindowSet windows;
    windows.start();
    auto& form1 = static_cast<QMainWindow&>(windows.window(Window::FirstDive));
    QVERIFY(QTest::qWaitForWindowActive(&form1, int(support::kFailureLimit.count())));
    QMenuBar* bar = form1.menuBar();
    const QImage before = pictureOf(bar);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    TRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), form1.findChild<QAction*>(QStringLiteral("About")));
    // The command is drawn otherwise than before: highlighted.
    const QRect command = bar->actionGeometry(bar->activeAction());
    const QImage after = pictureOf(bar);
    QVERIFY2(after.copy(command) != before.copy(command), "the command the keyboard is on looks as before");

    // Escape gives the keyboard back.
    QTest::keyClick(bar, Qt::Key_Escape);
    TRY_VERIFY(!bar->hasFocus());
}

void tst_KeyboardFocus::focusedControlsWearARing()
{
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowActive(&form1, int(support::kFailureLimit.count())));
    // The 39 m note, read-only, shown.
    QVERIFY(pick(form1, firstdive::kDepthListName, "39"));
    QVERIFY(pick(form1, bottomTimeList("39"), "25"));
    const QString note39 = QString::fromLatin1(firstdive::kDepthLimitNoteNames.back());
    const auto ringed = [&](QWidget& window, const QString& name, const QString& away) {
        QWidget* w = find(window, name);
        QVERIFY2(w && w->isVisible(), qPrintable(name));
        find(window, away)->setFocus(Qt::TabFocusReason);
        TRY_VERIFY(!w->hasFocus());
        const int without = ringPixels(pictureOf(w));
        w->setFocus(Qt::TabFocusReason);
        TRY_VERIFY(w->hasFocus());
        // A ring all round: at least the control's outline.
        const int with = ringPixels(pictureOf(w));
        QVERIFY2(with - without >= w->width() + w->height(),
            qPrintable(QStringLiteral("%1: %2 ring pixels with the focus, %3 without").arg(name).arg(with).arg(without)));
    };
    for (const char* name : {firstdive::kDepthListName, firstdive::kRevealButtonName, firstdive::kContinueButtonName})
        ringed(form1, name, firstdive::kDiveSite1FieldName);
    ringed(form1, firstdive::kDiveSite1FieldName, firstdive::kDepthListName);
    ringed(form1, note39, firstdive::kDepthListName);
    // The group field only shows: no stop of the Tab key.
    QVERIFY(!(find(form1, firstdive::kGroupFieldName)->focusPolicy() & Qt::TabFocus));

    QVERIFY(click(form1, firstdive::kContinueButtonName));
    QWidget& form2 = windows.window(Window::SecondDive);
    QVERIFY(QTest::qWaitForWindowActive(&form2, int(support::kFailureLimit.count())));
    ringed(form2, seconddive::kAmdtFieldName, seconddive::kPrintButtonName);
    for (const char* shows : {seconddive::kNewGroupFieldName, seconddive::kInstructionBoxName})
        QVERIFY2(!(find(form2, shows)->focusPolicy() & Qt::TabFocus), shows);
}

QTEST_MAIN(tst_KeyboardFocus)
#include "tst_keyboard_focus.moc"
