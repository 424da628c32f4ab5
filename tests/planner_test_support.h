// The one test driver of the GUI tests: it finds controls by objectName,
// drives them the way a user does, and plays the planning road written as
// steps.
#pragma once

#include "app/window_set.h"
#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"
#include "sheet/plan_sheet.h"
#include "widgets/control_text.h"
#include "widgets/form_builder.h"
#include "widgets/pick_list.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <chrono>
#include <string_view>

// Waits for a condition that a server, a process or a loaded machine may
// take long to bring about, and fails once the time is out, not after twice
// it as QTRY_*_WITH_TIMEOUT does. The time is a limit for failure, never how
// long the thing should take: it returns as soon as the condition holds.
#define WAIT_COMPARE(actual, expected, ms)                                                                             \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, int(ms));                                        \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)
#define WAIT_VERIFY(condition, ms)                                                                                     \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return bool(condition); }, int(ms));                                               \
        QVERIFY(condition);                                                                                            \
    } while (false)
// The same, with the limit every such wait has: QTRY_*'s own 5 s is a guess
// at how long a thing takes, and a machine under load takes longer.
#define TRY_COMPARE(actual, expected) WAIT_COMPARE(actual, expected, support::kFailureLimit.count())
#define TRY_VERIFY(condition) WAIT_VERIFY(condition, support::kFailureLimit.count())

namespace support {

// How long a wait in a test may last before it fails.
inline constexpr std::chrono::milliseconds kFailureLimit{60000};

// The UTF-8 bytes of a control's text, kept alive for a table lookup.
class TableKey
{
public:
    explicit TableKey(const QString& text) : m_bytes(text.toUtf8()) { }
    operator std::string_view() const { return {m_bytes.constData(), std::size_t(m_bytes.size())}; }

private:
    QByteArray m_bytes;
};

inline QWidget* find(QWidget& window, const QString& name)
{
    return window.findChild<QWidget*>(name);
}

inline QString textOf(QWidget& window, const QString& name)
{
    QWidget* w = find(window, name);
    return w ? form::text(w) : QStringLiteral("<no control %1>").arg(name);
}

inline bool shown(QWidget& window, const QString& name)
{
    QWidget* w = find(window, name);
    return w && form::isShown(w);
}

// The names of the controls among `names` that are set visible.
inline QStringList shownOf(QWidget& window, const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        if (shown(window, name))
            result << name;
    return result;
}

// The controls that come one per row of a table, by the row's index, as the
// screens name them (firstdive::, seconddive::). First-dive screen: one
// bottom-time list and one depth limit note per depth ("12" first), one
// interval list per letter group ("A" first).
QString bottomTimeList(std::size_t depthRow);
QString depthLimitNote(std::size_t depthRow);
QString intervalList(std::size_t group);
// Second-dive screen: one depth list per letter group.
QString secondDepthList(std::size_t group);
// The same by the table's text of the row: the depth ("21") or the letter
// group ("K"). A text the tables do not have gives a name no control has.
QString bottomTimeList(std::string_view depth);
QString depthLimitNote(std::string_view depth);
QString intervalList(std::string_view group);
QString secondDepthList(std::string_view group);
// The names `name` gives the rows `rows` (depths or letter groups, as the
// tables write them): namesOf(intervalList, {"C"}).
QStringList namesOf(QString (*name)(std::string_view), const QStringList& rows);
// The index of a depth in kDepths, of a group in kGroups; the table's size
// for a text it does not have.
std::size_t depthRow(std::string_view depth);
std::size_t groupRow(std::string_view group);
// All of one kind, in row order.
QStringList bottomTimeLists();
QStringList depthLimitNotes();
QStringList intervalLists();
QStringList secondDepthLists();

// Picks `entry` in a visible list as the popup does: the entry becomes
// current and the list reports it as activated. Fails when the list is
// hidden or has no such entry, since a user could not pick it either.
[[nodiscard]] inline bool pick(QWidget& window, const QString& listName, const QString& entry)
{
    auto* list = window.findChild<PickList*>(listName);
    if (!list || !form::isShown(list))
        return false;
    const int index = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    emit list->activated(index);
    return true;
}

[[nodiscard]] inline bool click(QWidget& window, const QString& buttonName)
{
    auto* button = window.findChild<QPushButton*>(buttonName);
    if (!button || !form::isShown(button))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Replaces the text of a field or list by typing, as a user would.
inline void type(QWidget& window, const QString& name, const QString& text)
{
    QWidget* w = find(window, name);
    QVERIFY2(w, qPrintable(name));
    if (auto* list = qobject_cast<QComboBox*>(w))
        w = list->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(w, Qt::Key_Return);
        for (QChar ch : lines[i]) {
            // QTest maps only ASCII to keys; other letters come as text.
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
                QTest::keyClick(w, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Replaces the text of a field or list with text from an input method, the
// way any Unicode (emoji, other scripts, long pasted text) arrives.
inline void commit(QWidget* w, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(w))
        w = list->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    if (text.isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(w, &event);
}

// What a field of the page shows of the road's plan on paper.
inline QString sheet(WindowSet& windows, PlanSheet::Field field)
{
    return PlanSheet::fieldText(plan::paperOf(windows.choices()), field);
}

// Plays one step of the planning road, as a user would; false when the user
// could not do it (a hidden list, an entry that is not there). The steps:
//   "depth:12"     pick in the first-dive depth list
//   "time:25"      pick in the bottom-time list shown
//   "reveal"       "Klicka här …" (Command3), which reveals an interval list
//   "interval:1:40 - 4:49"  pick in the interval list shown
//   "type interval:…"  type into the interval list shown
//   "site1:…", "site2:…"    type the dive sites
//   "type depth:…" type into the first-dive depth list
//   "type time:…"  type into the bottom-time list shown
//   "note:…"       type into the depth limit note shown
//   "go"           "Fortsätt ->"
//   "second:15"    pick in the second-dive depth list shown
//   "type second:…" type into the second-dive depth list shown
//   "amdt:…", "rnt:…"       type into the second-dive AMDT and RNT fields
//   "back"         "Tillbaka till dyk1"
[[nodiscard]] bool play(WindowSet& windows, const QString& step);
// Plays the steps in turn, stopping with a warning at the first that fails.
[[nodiscard]] bool playAll(WindowSet& windows, const QStringList& steps);

// Where the screens differ from what the program's choices give: the text
// and visibility of every list, field, note and sign of each loaded screen,
// and the page's fields; one line each, empty when they agree.
[[nodiscard]] QString screensDiffer(WindowSet& windows);

// Plays the steps on the widgets, and checks that the program's choices are
// those the same steps make on the choices alone (choice_steps.h) and that
// the screens show what those give; the first difference, or nothing.
[[nodiscard]] QString playedAsTheChoices(WindowSet& windows, const QStringList& steps);

// Lets windows that were unloaded be deleted.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs this test program again with `flag`, for a check that may crash the
// process it runs in: empty when that run ended normally with status 0,
// else how it ended.
[[nodiscard]] QString runAgainWith(const char* flag);

} // namespace support
