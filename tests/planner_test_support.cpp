#include "planner_test_support.h"

#include "tables/dive_tables.h"

using divetables::kDepths;
using divetables::kGroups;

namespace support {

namespace {

// The lists of one kind lie on top of each other; at most one is shown.
QString theOneShown(QWidget& window, const QStringList& names)
{
    const QStringList shownNames = shownOf(window, names);
    return shownNames.size() == 1 ? shownNames.first() : QString();
}

QStringList all(QString (*name)(std::size_t), std::size_t count)
{
    QStringList names;
    for (std::size_t i = 0; i < count; ++i)
        names << name(i);
    return names;
}

} // namespace

QString bottomTimeList(std::size_t depthRow)
{
    return QStringLiteral("Combo%1").arg(depthRow + 2);
}

QString depthLimitNote(std::size_t depthRow)
{
    return QStringLiteral("Text%1").arg(depthRow + 2);
}

QString intervalList(std::size_t group)
{
    return QStringLiteral("Combo%1").arg(2 + kDepths.size() + group);
}

QString secondDepthList(std::size_t group)
{
    return QStringLiteral("Combo%1").arg(group + 1);
}

QStringList bottomTimeLists()
{
    return all(bottomTimeList, kDepths.size());
}

QStringList depthLimitNotes()
{
    return all(depthLimitNote, kDepths.size());
}

QStringList intervalLists()
{
    return all(intervalList, kGroups.size());
}

QStringList secondDepthLists()
{
    return all(secondDepthList, kGroups.size());
}

bool play(WindowSet& windows, const QString& step)
{
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString value = step.section(QLatin1Char(':'), 1);
    if (verb == QLatin1String("back"))
        return click(windows.window(Window::SecondDive), QStringLiteral("Command1"));
    if (verb == QLatin1String("second")) {
        QWidget& form2 = windows.window(Window::SecondDive);
        const QString list = theOneShown(form2, secondDepthLists());
        return !list.isEmpty() && pick(form2, list, value);
    }
    if (verb == QLatin1String("newgroup")) {
        form::setText(find(windows.window(Window::SecondDive), QStringLiteral("Text1")), value);
        return true;
    }
    QWidget& form1 = windows.window(Window::FirstDive);
    if (verb == QLatin1String("depth"))
        return pick(form1, QStringLiteral("Combo1"), value);
    if (verb == QLatin1String("time")) {
        const QString list = theOneShown(form1, bottomTimeLists());
        return !list.isEmpty() && pick(form1, list, value);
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
    const QString list = theOneShown(form1, intervalLists());
    if (list.isEmpty())
        return false;
    if (verb == QLatin1String("interval"))
        return pick(form1, list, value);
    if (verb == QLatin1String("typed")) {
        type(form1, list, value);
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

} // namespace support
