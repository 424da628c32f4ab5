/*
 * Replays textual steps of the form "action:value" against a plan::Choices, so tests can drive the
 * plan's choices from a script. play splits one step and reads the current first-dive and
 * second-dive views to learn which list is shown. It then maps the value to that list's entry by
 * its text and calls the matching Choices method. played runs a whole list from a fresh Choices
 * and stops at the first step that fails, leaving the reason in why.
 */
#include "choice_steps.h"

#include "plan/answer.h"

#include <functional>

namespace steps {

namespace {

// The place of `text` among `count` entries that `entry` gives, if it is one.
std::optional<std::size_t> entryOf(const QString& text, std::size_t count, const std::function<QString(std::size_t)>& entry)
{
    // Linear search: returns the first index whose text equals text, or nothing when count is zero
    // or no entry matches.
    for (std::size_t i = 0; i < count; ++i)
        if (entry(i) == text)
            return i;
    return std::nullopt;
}

} // namespace

bool play(plan::Choices& choices, const QString& step, QString* why)
{
    // The text before the first colon names the action. Section 1 onward keeps everything after
    // that colon, colons included, so "interval:0:10 - 3:20" gives the value "0:10 - 3:20".
    const QString what = step.section(QLatin1Char(':'), 0, 0);
    const QString value = step.section(QLatin1Char(':'), 1);
    // Both views are taken before acting, so the list and note checks see the state the step
    // starts from.
    const plan::FirstDive first = plan::firstDiveOf(choices);
    const plan::SecondDive second = plan::secondDiveOf(choices);
    const auto need = [&](auto shown, const char* list) {
        // why is written through without a check, so callers must pass a valid pointer whenever a
        // step can fail.
        if (!shown)
            *why = QStringLiteral("%1: no %2 list is shown").arg(step, QLatin1String(list));
        return bool(shown);
    };
    const auto pick = [&](std::optional<std::size_t> entry, const auto& act) {
        if (!entry)
            *why = QStringLiteral("%1: no such entry").arg(step);
        else
            act(*entry);
        return bool(entry);
    };
    if (what == QLatin1String("depth"))
        return pick(entryOf(value, plan::kDepthCount, plan::depthEntry), [&](std::size_t e) { choices.pickDepth(e); });
    if (what == QLatin1String("type depth"))
        return choices.typeDepth(value), true;
    if (what == QLatin1String("time") || what == QLatin1String("type time") || what == QLatin1String("note")) {
        if (!need(first.shownBottomTimes, "bottom-time"))
            return false;
        const std::size_t row = *first.shownBottomTimes;
        if (what == QLatin1String("note")) {
            // A note may only be written for the shown row, and only when that row's note is
            // flagged as shown.
            if (!first.noteShown[row])
                return *why = QStringLiteral("%1: no note is shown").arg(step), false;
            return choices.writeNote(row, value), true;
        }
        if (what == QLatin1String("type time"))
            return choices.typeBottomTime(row, value), true;
        // The value is matched against the shown row's entry texts, so a time absent from that row
        // fails with "no such entry" instead of picking anything.
        return pick(entryOf(value, divetables::firstDiveRows()[row].entries.size(),
                        [row](std::size_t e) { return plan::bottomTimeEntry(row, e); }),
            [&](std::size_t e) { choices.pickBottomTime(row, e); });
    }
    if (what == QLatin1String("site1"))
        return choices.typeDiveSite1(value), true;
    if (what == QLatin1String("site2"))
        return choices.typeDiveSite2(value), true;
    if (what == QLatin1String("reveal"))
        return choices.revealIntervals(), true;
    if (what == QLatin1String("interval") || what == QLatin1String("type interval")) {
        if (!need(first.shownInterval, "interval"))
            return false;
        const std::size_t group = *first.shownInterval;
        if (what == QLatin1String("type interval"))
            return choices.typeInterval(group, value), true;
        // Interval values are matched among the shown group's own entries, the same list that
        // intervalEntries returns for that group.
        return pick(entryOf(value, divetables::intervalEntries(divetables::kGroups[group]).size(),
                        [group](std::size_t e) { return plan::intervalEntry(group, e); }),
            [&](std::size_t e) { choices.pickInterval(group, e); });
    }
    if (what == QLatin1String("go"))
        return choices.handOver(), true;
    if (what == QLatin1String("second") || what == QLatin1String("type second")) {
        if (!need(second.shownDepths, "second-depth"))
            return false;
        const std::size_t group = *second.shownDepths;
        if (what == QLatin1String("type second"))
            return choices.typeSecondDepth(group, value), true;
        // Second-dive depths are matched among the shown group's rows only, so the count and entry
        // texts come from that group's slice.
        return pick(entryOf(value, divetables::repetitiveRowsOf(divetables::kGroups[group]).size(),
                        [group](std::size_t e) { return plan::secondDepthEntry(group, e); }),
            [&](std::size_t e) { choices.pickSecondDepth(group, e); });
    }
    if (what == QLatin1String("amdt"))
        return choices.typeAmdt(value), true;
    if (what == QLatin1String("rnt"))
        return choices.typeRnt(value), true;
    if (what == QLatin1String("back"))
        return choices.goBack(), true;
    *why = QStringLiteral("%1: no such action").arg(step);
    return false;
}

std::optional<plan::Choices> played(const QStringList& steps, QString* why)
{
    plan::Choices choices;
    // Stops at the first failing step; why then holds that step's reason and no Choices is
    // returned.
    for (const QString& step : steps)
        if (!play(choices, step, why))
            return std::nullopt;
    return choices;
}

} // namespace steps
