// The planning road of the benchmarks, driven through the real widgets the
// way the GUI tests drive them, and timed from the event to the end of the
// repaint it causes.
#pragma once

#include "probe.h"

#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"
#include "tables/dive_tables.h"
#include "widgets/form_builder.h"
#include "widgets/pick_list.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <string_view>

namespace bench {

struct Step {
    const char* label; // as the table shows it
    const char* window; // the window whose control is used
    const char* control;
    const char* entry; // the entry picked; null: the control is a button, clicked
    const char* paints; // the window whose repaint ends the step
};

// The index of `text` in one of the tables' lists of names (depths, groups).
template <std::size_t N>
constexpr std::size_t indexOf(const std::array<std::string_view, N>& names, std::string_view text)
{
    return std::size_t(std::find(names.begin(), names.end(), text) - names.begin());
}

// A first dive at 21 m for 60 min (group K), 0:29 - 0:49 at the surface
// (K becomes J), a second dive at 15 m, and back. The controls by the names
// the screens give them.
inline const Step kRoad[] = {
    {"depth pick (21 m)", "Form1", firstdive::kDepthListName, "21", "Form1"},
    {"bottom-time pick (21 m, 60 min)", "Form1", firstdive::kBottomTimeListNames[indexOf(divetables::kDepths, "21")],
        "60", "Form1"},
    {"\"Klicka här\" (reveals the interval list)", "Form1", firstdive::kRevealButtonName, nullptr, "Form1"},
    {"interval pick (K, 0:29 - 0:49)", "Form1", firstdive::kIntervalListNames[indexOf(divetables::kGroups, "K")],
        "0:29 - 0:49", "Form1"},
    {"\"Fortsätt ->\" (loads Form2)", "Form1", firstdive::kContinueButtonName, nullptr, "Form2"},
    {"second-depth pick (J, 15 m)", "Form2", seconddive::kDepthListNames[indexOf(divetables::kGroups, "J")], "15",
        "Form2"},
    {"\"Tillbaka till dyk1\"", "Form2", seconddive::kBackButtonName, nullptr, "Form1"},
};
inline constexpr std::size_t kSecondDepthStep = 5; // the plan is complete after it

inline QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// Picks `entry` as the popup does: it becomes current, and the list reports
// it as activated.
inline bool pick(QWidget& window, const char* listName, const char* entry)
{
    auto* list = window.findChild<PickList*>(QLatin1String(listName));
    if (!list || !form::isShown(list))
        return false;
    const int index = list->findText(QString::fromUtf8(entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    emit list->activated(index);
    return true;
}

// Presses and releases the left button in the middle of the button.
inline bool click(QWidget& window, const char* buttonName)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(buttonName));
    if (!button || !form::isShown(button))
        return false;
    const QPointF local = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    return true;
}

// Notes a paint of any widget of the window named `window`.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const char* window) : m_window(QLatin1String(window))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* w = static_cast<QWidget*>(watched)->window();
            if (w->objectName() == m_window && w->isVisible())
                painted = true;
        }
        return false;
    }

private:
    QLatin1String m_window;
};

// Runs posted events, deletions included, until nothing is left to do.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Waits until the window named `window` has been painted, and with `active`
// also made the active window and repainted as such, and the X server has
// taken the frame; with `settle`, runs what is left to do after that.
inline void waitForPaint(const char* window, bool settle = true, bool active = false)
{
    PaintWatch watch(window);
    const QDeadlineTimer deadline(5000);
    const auto done = [&] {
        const QWidget* w = topLevel(window);
        return watch.painted && (!active || (w && w->isActiveWindow()));
    };
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    if (active)
        QCoreApplication::processEvents();
    QGuiApplication::sync();
    if (settle)
        bench::settle();
}

// Makes the window named `window` the active one again.
inline void activate(QWidget& window)
{
    window.activateWindow();
    const QDeadlineTimer deadline(2000);
    while (!window.isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    settle();
}

// Plays one step: nanoseconds from the event to the end of the repaint it
// causes, flushed to the X server; -1 if the step could not be played, or if
// the window it shows was not painted and active within two seconds.
inline std::int64_t play(const Step& step)
{
    QWidget* window = topLevel(step.window);
    if (!window || !window->isVisible())
        return -1;
    const bool showsWindow = std::string_view(step.paints) != step.window;
    PaintWatch watch(step.paints);
    const std::int64_t start = monotonicNs();
    if (!(step.entry ? pick(*window, step.control, step.entry) : click(*window, step.control)))
        return -1;
    // The handler has run. The repaints of its window are posted events; a
    // window it shows is painted when the X server's expose event comes in;
    // a window it unloads waits for deletion.
    // A window shown is also made the active one, which the X server
    // confirms later still; the change of activation repaints it again.
    const QDeadlineTimer deadline(2000);
    const auto shown = [&] {
        const QWidget* w = topLevel(step.paints);
        return watch.painted && w && w->isActiveWindow();
    };
    int passes = 0;
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ++passes;
    } while (showsWindow ? !shown() && !deadline.hasExpired() : passes < 2);
    if (showsWindow)
        QCoreApplication::processEvents();
    QGuiApplication::sync();
    const std::int64_t end = monotonicNs();
    return !showsWindow || shown() ? end - start : -1;
}

} // namespace bench
