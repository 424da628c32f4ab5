// The mouse wheel on a real X server, where wheel events come from the
// pointer as a user turns it: over a list without the keyboard focus it
// picks nothing; over the focused list it picks like an arrow key.
#include "planner_test_support.h"

#include <QProcess>

using namespace support;

namespace {

// Counts the wheel events that reach one list or its text field.
class WheelCount : public QObject
{
public:
    explicit WheelCount(QWidget* list) : m_list(list) { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && (watched == m_list || watched->parent() == m_list))
            ++count;
        return false;
    }

private:
    QWidget* m_list;
};

// Turns the wheel one step towards the user with the pointer over `w`.
[[nodiscard]] bool turnWheelOver(QWidget* w)
{
    const QPoint at = w->mapToGlobal(w->rect().center());
    return QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())}) == 0
        && QProcess::execute("xdotool", {"click", "5"}) == 0;
}

} // namespace

class tst_Wheel : public QObject
{
    Q_OBJECT

private slots:
    void wheelPicksOnlyInTheFocusedList();
};

void tst_Wheel::wheelPicksOnlyInTheFocusedList()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    WindowSet windows;
    windows.start();
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(QTest::qWaitForWindowActive(&form1, int(support::kFailureLimit.count())));
    QVERIFY(pick(form1, firstdive::kDepthListName, "21"));
    QWidget* site = find(form1, firstdive::kDiveSite1FieldName);
    site->setFocus();
    TRY_VERIFY(site->hasFocus());

    QWidget* times = find(form1, bottomTimeList("21"));
    const QString unpicked = textOf(form1, bottomTimeList("21"));
    {
        WheelCount wheel(times);
        QVERIFY(turnWheelOver(times));
        TRY_VERIFY(wheel.count > 0);
    }
    settle();
    QCOMPARE(textOf(form1, bottomTimeList("21")), unpicked);
    QCOMPARE(textOf(form1, firstdive::kGroupFieldName), QString());
    QCOMPARE(sheet(windows, PlanSheet::Field::FirstBottomTime), QString());
    QVERIFY(site->hasFocus());

    // With the focus the same wheel step is a pick: the first entry.
    times->setFocus();
    TRY_VERIFY(times->hasFocus());
    {
        WheelCount wheel(times);
        QVERIFY(turnWheelOver(times));
        TRY_VERIFY(wheel.count > 0);
    }
    TRY_COMPARE(textOf(form1, bottomTimeList("21")), QStringLiteral("5"));
    QCOMPARE(sheet(windows, PlanSheet::Field::FirstBottomTime), QStringLiteral("5"));
    QVERIFY(!textOf(form1, firstdive::kGroupFieldName).isEmpty());
}

QTEST_MAIN(tst_Wheel)
#include "tst_wheel.moc"
