/*
 * Drives the real windows the way the step strings describe, so that the same road can also be
 * replayed on the choices alone and the two results compared. The name helpers turn a table row,
 * given by index or by its text, into the objectName of the control for that row; `play` depends
 * on them. `play` splits a step into verb and value, finds the one list of its kind that is shown,
 * and picks, types or clicks there. `playedAsTheChoices` plays the steps on the widgets, replays
 * them through `steps::played`, compares the two sets of choices, and finally asks `screensDiffer`
 * whether every control shows what the choices give.
 */
#include "planner_test_support.h"

#include "choice_steps.h"
#include "plan/answer.h"
#include "plan/table_texts.h"

#include "screens/first_dive_screen.h"
#include "screens/second_dive_screen.h"
#include "tables/dive_tables.h"

#include <QProcess>

#include <algorithm>

using divetables::kDepths;
using divetables::kGroups;

namespace support {

namespace {

// The lists of one kind lie on top of each other; at most one is shown.
QString theOneShown(QWidget& window, const QStringList& names)
{
    // Returns empty when no list of the kind is shown and also when more than one is; callers
    // treat empty as nothing to act on, so `play` returns false.
    const QStringList shownNames = shownOf(window, names);
    return shownNames.size() == 1 ? shownNames.first() : QString();
}

// A name no control has, saying which table text was not found.
QString noRow(const char* what, std::string_view text)
{
    // The angle brackets keep this from matching any objectName, so `find` gets null, `textOf`
    // reports a missing control and `shown` gives false, and the test fails on the name instead of
    // indexing out of range.
    return QStringLiteral("<no %1 %2 in the tables>").arg(QLatin1String(what), form::fromTable(text));
}

// Calls `name` for 0 to count-1 in order, so the result lines up with kDepths or kGroups.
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
    return QString::fromLatin1(firstdive::kBottomTimeListNames.at(depthRow));
}

QString depthLimitNote(std::size_t depthRow)
{
    return QString::fromLatin1(firstdive::kDepthLimitNoteNames.at(depthRow));
}

QString intervalList(std::size_t group)
{
    return QString::fromLatin1(firstdive::kIntervalListNames.at(group));
}

QString secondDepthList(std::size_t group)
{
    return QString::fromLatin1(seconddive::kDepthListNames.at(group));
}

std::size_t depthRow(std::string_view depth)
{
    const auto found = std::find(kDepths.begin(), kDepths.end(), depth);
    // Uses the table's size to mean not found; for example, a depth the table lacks gives
    // kDepths.size(), and callers test `< kDepths.size()` before using the index.
    return found == kDepths.end() ? kDepths.size() : std::size_t(found - kDepths.begin());
}

std::size_t groupRow(std::string_view group)
{
    // Uses the same sentinel as depthRow: kGroups.size() when groupIndex finds no such letter.
    return divetables::groupIndex(group).value_or(kGroups.size());
}

QString bottomTimeList(std::string_view depth)
{
    // The text overloads check the range first, so a wrong text gives noRow's name instead of
    // reaching the index overload with an index past the end.
    return depthRow(depth) < kDepths.size() ? bottomTimeList(depthRow(depth)) : noRow("depth", depth);
}

QString depthLimitNote(std::string_view depth)
{
    return depthRow(depth) < kDepths.size() ? depthLimitNote(depthRow(depth)) : noRow("depth", depth);
}

QString intervalList(std::string_view group)
{
    return groupRow(group) < kGroups.size() ? intervalList(groupRow(group)) : noRow("letter group", group);
}

QString secondDepthList(std::string_view group)
{
    return groupRow(group) < kGroups.size() ? secondDepthList(groupRow(group)) : noRow("letter group", group);
}

QStringList namesOf(QString (*name)(std::string_view), const QStringList& rows)
{
    QStringList names;
    // The TableKey temporary holds the UTF-8 bytes until the whole expression ends, which keeps
    // the string_view that `name` receives valid during the call.
    for (const QString& row : rows)
        names << name(TableKey(row));
    return names;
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
    // The verb is the text before the first colon and the value is everything after it. For
    // example, "interval:0:29 - 0:49" gives verb "interval" and value "0:29 - 0:49", and "back"
    // gives an empty value.
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString value = step.section(QLatin1Char(':'), 1);
    // The second-dive verbs are handled first, each on Form2; every verb after them acts on Form1.
    if (verb == QLatin1String("back"))
        return click(windows.window(Window::SecondDive), seconddive::kBackButtonName);
    if (verb == QLatin1String("second")) {
        QWidget& form2 = windows.window(Window::SecondDive);
        // Which depth list is shown depends on the letter group, so the list is found by
        // visibility, not by name.
        const QString list = theOneShown(form2, secondDepthLists());
        return !list.isEmpty() && pick(form2, list, value);
    }
    if (verb == QLatin1String("type second")) {
        QWidget& form2 = windows.window(Window::SecondDive);
        const QString list = theOneShown(form2, secondDepthLists());
        if (list.isEmpty())
            return false;
        type(form2, list, value);
        return true;
    }
    // `type` returns nothing, so these verbs always report true here.
    if (verb == QLatin1String("amdt") || verb == QLatin1String("rnt")) {
        type(windows.window(Window::SecondDive),
            verb == QLatin1String("amdt") ? seconddive::kAmdtFieldName : seconddive::kRntFieldName, value);
        return true;
    }
    QWidget& form1 = windows.window(Window::FirstDive);
    if (verb == QLatin1String("depth"))
        return pick(form1, firstdive::kDepthListName, value);
    if (verb == QLatin1String("time")) {
        const QString list = theOneShown(form1, bottomTimeLists());
        return !list.isEmpty() && pick(form1, list, value);
    }
    if (verb == QLatin1String("type depth")) {
        type(form1, firstdive::kDepthListName, value);
        return true;
    }
    if (verb == QLatin1String("type time")) {
        const QString list = theOneShown(form1, bottomTimeLists());
        if (list.isEmpty())
            return false;
        type(form1, list, value);
        return true;
    }
    if (verb == QLatin1String("note")) {
        const QString note = theOneShown(form1, depthLimitNotes());
        if (note.isEmpty())
            return false;
        type(form1, note, value);
        return true;
    }
    if (verb == QLatin1String("reveal"))
        return click(form1, firstdive::kRevealButtonName);
    if (verb == QLatin1String("go"))
        return click(form1, firstdive::kContinueButtonName);
    if (verb == QLatin1String("site1") || verb == QLatin1String("site2")) {
        type(form1, verb == QLatin1String("site1") ? firstdive::kDiveSite1FieldName : firstdive::kDiveSite2FieldName,
            value);
        return true;
    }
    // Any verb not matched above reaches this point. With no interval list shown it returns false
    // before the verb is checked, and an unknown verb returns false at the end in any case.
    const QString list = theOneShown(form1, intervalLists());
    if (list.isEmpty())
        return false;
    if (verb == QLatin1String("interval"))
        return pick(form1, list, value);
    if (verb == QLatin1String("type interval")) {
        type(form1, list, value);
        return true;
    }
    return false;
}

bool playAll(WindowSet& windows, const QStringList& steps)
{
    // Stops at the first step that fails, so later steps are never played on the windows.
    for (const QString& step : steps)
        if (!play(windows, step)) {
            qWarning("step failed: %s", qPrintable(step));
            return false;
        }
    return true;
}

QString screensDiffer(WindowSet& windows)
{
    QStringList diffs;
    // Each side is cut to 80 characters so long texts keep the report readable.
    const auto check = [&](const QString& what, const QString& shown, const QString& given) {
        if (shown != given)
            diffs << QStringLiteral("%1: screen '%2', choices '%3'").arg(what, shown.left(80), given.left(80));
    };
    const auto checkShown = [&](const QString& what, bool shownNow, bool given) {
        if (shownNow != given)
            diffs << QStringLiteral("%1: screen %2, choices %3")
                         .arg(what, shownNow ? "shown" : "hidden", given ? "shown" : "hidden");
    };
    const plan::Choices& choices = windows.choices();
    // The first window must always be loaded, and the second must be loaded exactly when the
    // choices have the second dive open. On a mismatch, only this line is returned and no controls
    // are compared.
    if (!windows.isLoaded(Window::FirstDive) || windows.isLoaded(Window::SecondDive) != choices.secondOpen)
        return QStringLiteral("windows loaded: Form1 %1, Form2 %2; the second dive %3")
            .arg(windows.isLoaded(Window::FirstDive))
            .arg(windows.isLoaded(Window::SecondDive))
            .arg(choices.secondOpen ? "open" : "closed");

    const plan::FirstDive first = plan::firstDiveOf(choices);
    const auto rows = divetables::firstDiveRows();
    QWidget& f1 = windows.window(Window::FirstDive);
    // Form1 is expected visible only while the second dive is closed.
    checkShown("Form1", f1.isVisible(), !choices.secondOpen);
    const auto field = [&](QWidget& window, const char* name, const QString& given) {
        check(window.objectName() + QLatin1Char(' ') + QLatin1String(name), textOf(window, name), given);
    };
    const auto sign = [&](QWidget& window, const char* name, bool given) {
        checkShown(window.objectName() + QLatin1Char(' ') + QLatin1String(name), shown(window, name), given);
    };
    // When nothing has been chosen, value_or supplies the prompt text the list is expected to
    // show.
    field(f1, firstdive::kDepthListName, first.depth.text.value_or(QStringLiteral("Djup i meter")));
    field(f1, firstdive::kGroupFieldName, first.group);
    field(f1, firstdive::kDiveSite1FieldName, first.diveSite1);
    field(f1, firstdive::kDiveSite2FieldName, first.diveSite2);
    sign(f1, firstdive::kTypedSignName, first.depthTyped);
    sign(f1, firstdive::kTypedTimeSignName, first.bottomTimeTyped);
    sign(f1, firstdive::kNoteByHandSignName, first.noteByHand);
    // The stop sign is checked twice: its text, which is empty with no stop, and its visibility.
    field(f1, firstdive::kStopSignName, first.stop ? plan::stopText(*first.stop) : QString());
    sign(f1, firstdive::kStopSignName, first.stop.has_value());
    for (std::size_t r = 0; r < divetables::kDepths.size(); ++r) {
        const QString list = bottomTimeList(r), note = depthLimitNote(r);
        check("Form1 " + list, textOf(f1, list), first.bottomTimes[r].text.value_or(tableText(rows[r].placeholder)));
        // A list is expected shown only when its row index equals first.shownBottomTimes; every
        // other row must be hidden.
        checkShown("Form1 " + list, shown(f1, list), first.shownBottomTimes == r);
        check("Form1 " + note, textOf(f1, note), plan::noteText(first.notes[r]));
        checkShown("Form1 " + note, shown(f1, note), first.noteShown[r]);
    }
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g) {
        const QString list = intervalList(g);
        check("Form1 " + list, textOf(f1, list), first.intervals[g].text.value_or(QStringLiteral("Timmar:Minuter")));
        checkShown("Form1 " + list, shown(f1, list), first.shownInterval == g);
    }
    // Form2's controls are compared only while the second dive is open.
    if (choices.secondOpen) {
        const plan::SecondDive second = plan::secondDiveOf(choices);
        QWidget& f2 = windows.window(Window::SecondDive);
        checkShown("Form2", f2.isVisible(), true);
        field(f2, seconddive::kNewGroupFieldName, second.newGroup);
        sign(f2, seconddive::kNoGroupReasonName, second.whyNoGroup.has_value());
        sign(f2, seconddive::kTypedSignName, second.depthTyped);
        sign(f2, seconddive::kResultByHandSignName, second.resultByHand);
        field(f2, seconddive::kAmdtFieldName, plan::amdtText(second.amdt));
        field(f2, seconddive::kRntFieldName, plan::rntText(second.rnt));
        for (std::size_t g = 0; g < divetables::kGroups.size(); ++g) {
            const QString list = secondDepthList(g);
            check("Form2 " + list, textOf(f2, list),
                second.depths[g].text.value_or(QStringLiteral("Välj djupet på ditt andra dyk")));
            checkShown("Form2 " + list, shown(f2, list), second.shownDepths == g);
        }
    }
    // Joins one line per difference; the result is empty when the screens agree.
    return diffs.join(QLatin1Char('\n'));
}

QString playedAsTheChoices(WindowSet& windows, const QStringList& steps)
{
    // The stages run in order, and each returns at its first failure: widgets, then the choices
    // alone, then equality of the two, then the screens.
    if (!playAll(windows, steps))
        return QStringLiteral("the steps could not be played on the screens: %1").arg(steps.join(QStringLiteral(", ")));
    QString why;
    const auto played = steps::played(steps, &why);
    if (!played)
        return QStringLiteral("the steps could not be played on the choices: %1").arg(why);
    if (*played != windows.choices())
        return QStringLiteral("the program's choices are not those the steps make");
    return screensDiffer(windows);
}

QString runAgainWith(const char* flag)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program with `flag` as its only argument; its output goes straight to
    // this process's channels.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag)});
    // Waits 20000 ms. On timeout the child is killed, and the second wait lets it end before this
    // function returns.
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("not ended after 20 s");
    }
    // A crash gives CrashExit and counts as a failure, as does a nonzero exit code; the message
    // reports both.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("exit %1, status %2").arg(child.exitCode()).arg(int(child.exitStatus()));
    // An empty string means the child ended normally with status 0.
    return {};
}

} // namespace support
