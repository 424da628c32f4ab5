// A long session stays as light as a short one: on a real X server, the
// hand-over to the second dive and the way back, hundreds of times over,
// leave the memory in use where it was. Each hand-over builds and paints a
// new second-dive screen; whatever is cached for it under a key of its own
// (its address, its palette, its icon) would pile up here.
//
// HAND_OVER_CYCLES sets the number of cycles (300).
#include "memory_use.h"
#include "planner_test_support.h"

using namespace support;

namespace {

// Notes the paints of one window's widgets, so that a cycle goes on only
// once the window has really been drawn.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QString window) : m_window(std::move(window))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window()->objectName() == m_window)
            painted = true;
        return false;
    }

private:
    QString m_window;
};

// Does what `act` does and waits until `window` has been shown and painted.
template <typename Act> [[nodiscard]] bool showsPainted(WindowSet& windows, Window window, const QString& name, Act act)
{
    PaintWatch watch(name);
    if (!act())
        return false;
    settle();
    return QTest::qWaitForWindowExposed(&windows.window(window)) && QTest::qWaitFor([&] { return watch.painted; }, int(support::kFailureLimit.count()));
}

} // namespace

class tst_HandOverMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handOverAndBackKeepsMemoryFlat();
};

void tst_HandOverMemory::initTestCase()
{
    // Offscreen the screens are never put on an X server; what an X server
    // window costs is part of what is measured here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_HandOverMemory::handOverAndBackKeepsMemoryFlat()
{
    const int cycles
        = qEnvironmentVariableIsSet("HAND_OVER_CYCLES") ? qEnvironmentVariableIntValue("HAND_OVER_CYCLES") : 300;
    // Whatever a first few cycles fill once (fonts, the style's pictures of
    // the buttons, the icon) is in place by then.
    const int warmUp = std::min(50, cycles / 6);
    // A screen's worth of cached pictures held for good is some 100 kB a
    // cycle: 25 MB over 250 cycles, or the whole 10 MB of Qt's picture cache
    // once that is full. What the allocator keeps for itself moves by tens
    // of kB.
    const double boundKbPerCycle = 4;

    WindowSet windows;
    QVERIFY(showsPainted(windows, Window::FirstDive, QStringLiteral("Form1"), [&] {
        windows.start();
        return true;
    }));
    QWidget& form1 = windows.window(Window::FirstDive);
    QVERIFY(playAll(windows, {"depth:12", "time:25", "reveal", "interval:0:10 - 1:39"}));

    std::size_t heapAtWarmUp = 0;
    long residentAtWarmUp = 0;
    for (int i = 1; i <= cycles; ++i) {
        QVERIFY2(showsPainted(windows, Window::SecondDive, QStringLiteral("Form2"),
                     [&] { return click(form1, firstdive::kContinueButtonName); }),
            qPrintable(QStringLiteral("cycle %1: no second-dive screen").arg(i)));
        QWidget& form2 = windows.window(Window::SecondDive);
        QCOMPARE(textOf(form2, seconddive::kNewGroupFieldName), QStringLiteral("C"));
        QVERIFY(play(windows, "second:18"));
        QCOMPARE(textOf(form2, seconddive::kRntFieldName), QStringLiteral("17"));
        QVERIFY2(showsPainted(windows, Window::FirstDive, QStringLiteral("Form1"),
                     [&] { return click(form2, seconddive::kBackButtonName); }),
            qPrintable(QStringLiteral("cycle %1: no way back").arg(i)));
        QVERIFY(!windows.isLoaded(Window::SecondDive));

        if (i == warmUp || i % 50 == 0 || i == cycles) {
            const std::size_t heap = memoryuse::heapInUse();
            const long resident = memoryuse::residentKb();
            qInfo("cycle %d: heap in use %zu kB, resident %ld kB", i, heap / 1024, resident);
            if (i == warmUp) {
                heapAtWarmUp = heap;
                residentAtWarmUp = resident;
            }
        }
    }
    const double growthKb = (double(memoryuse::heapInUse()) - double(heapAtWarmUp)) / 1024;
    const double perCycle = growthKb / (cycles - warmUp);
    qInfo("cycles %d to %d: heap %+.0f kB (%+.2f kB a cycle), resident %+ld kB", warmUp, cycles, growthKb, perCycle,
        memoryuse::residentKb() - residentAtWarmUp);
    QVERIFY2(perCycle <= boundKbPerCycle,
        qPrintable(QStringLiteral("the heap in use grew by %1 kB a cycle over cycles %2 to %3 (bound %4 kB)")
                       .arg(perCycle, 0, 'f', 1)
                       .arg(warmUp)
                       .arg(cycles)
                       .arg(boundKbPerCycle)));
    QVERIFY(click(form1, firstdive::kExitButtonName));
}

QTEST_MAIN(tst_HandOverMemory)
#include "tst_hand_over_memory.moc"
