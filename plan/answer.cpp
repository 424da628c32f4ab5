#include "plan/answer.h"

#include "plan/table_texts.h"

#include <string>

namespace plan {

using divetables::firstDiveRows;
using divetables::kGroups;

namespace {

QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A text as the lookups compare it: its UTF-8 bytes.
std::string key(const std::optional<QString>& text)
{
    return text ? text->toStdString() : std::string();
}

// A list that holds a text of the diver's own: typed over its pick, or
// typed where nothing was picked.
template <class Entry> bool typedOver(const List& list, Entry entry)
{
    return list.text && !(list.picked && *list.text == entry(*list.picked));
}

// A list that shows the entry picked in it.
template <class Entry> bool showsPick(const List& list, Entry entry)
{
    return list.picked && !typedOver(list, entry);
}

bool depthShowsPick(const Choices& choices)
{
    return showsPick(choices.depth, depthEntry);
}

// The row whose bottom-time list is shown: the depth picked last.
std::optional<std::size_t> shownRow(const Choices& choices)
{
    return choices.depth.picked;
}

bool bottomTimeShowsPick(const Choices& choices, std::size_t row)
{
    return showsPick(choices.bottomTimes[row], [row](std::size_t e) { return bottomTimeEntry(row, e); });
}

bool bottomTimeTyped(const Choices& choices)
{
    const auto row = shownRow(choices);
    return row && typedOver(choices.bottomTimes[*row], [row](std::size_t e) { return bottomTimeEntry(*row, e); });
}

// The first dive's entry of the table, while the depth list and the shown
// bottom-time list both show their picks: a mend, for a result stands only
// beside the very picks it was looked up for.
std::optional<divetables::FirstDiveResult> firstDiveFound(const Choices& choices)
{
    const auto row = shownRow(choices);
    if (!row || !depthShowsPick(choices) || !bottomTimeShowsPick(choices, *row))
        return std::nullopt;
    return divetables::lookupFirstDive(
        firstDiveRows()[*row], key(choices.depth.text), key(choices.bottomTimes[*row].text));
}

// The interval list on the first-dive screen: the one the button showed,
// while the first dive still gives its group (a mend: never the list of a
// group the screen no longer shows).
std::optional<std::size_t> shownIntervalList(const Choices& choices)
{
    const auto group = firstDiveGroup(choices);
    return group && choices.intervalsShownFor == group ? group : std::nullopt;
}

std::optional<NoGroup> whyNoNewGroup(const Choices& choices)
{
    if (!firstDiveGroup(choices))
        return NoGroup::FirstDive;
    return newGroupOf(choices) ? std::nullopt : std::optional(NoGroup::Interval);
}

} // namespace

std::optional<std::size_t> firstDiveGroup(const Choices& choices)
{
    const auto found = firstDiveFound(choices);
    return found ? divetables::groupIndex(found->group) : std::nullopt;
}

std::optional<std::size_t> newGroupOf(const Choices& choices)
{
    const auto group = shownIntervalList(choices);
    if (!group)
        return std::nullopt;
    const auto found = divetables::newGroupAfterInterval(kGroups[*group], key(choices.intervals[*group].text));
    return found ? divetables::groupIndex(*found) : std::nullopt;
}

FirstDive firstDiveOf(const Choices& choices)
{
    FirstDive shown;
    shown.depth = choices.depth;
    shown.bottomTimes = choices.bottomTimes;
    shown.shownBottomTimes = shownRow(choices);
    shown.diveSite1 = choices.diveSite1;
    shown.diveSite2 = choices.diveSite2;
    shown.intervals = choices.intervals;
    shown.shownInterval = shownIntervalList(choices);
    shown.depthTyped = typedOver(choices.depth, depthEntry);
    shown.bottomTimeTyped = bottomTimeTyped(choices);
    for (std::size_t row = 0; row < kDepthCount; ++row)
        shown.notes[row] = Note{row, choices.notes[row]};

    const auto found = firstDiveFound(choices);
    if (!found)
        return shown;
    const std::size_t row = *shown.shownBottomTimes;
    shown.group = fromTable(found->group);
    shown.noteShown[row] = found->revealsNote || choices.noteKeptShown;
    shown.noteByHand = shown.noteShown[row] && byHand(shown.notes[row]);
    if (found->stop)
        shown.stop = Stop{row, *choices.bottomTimes[row].text, *found->stop};
    return shown;
}

SecondDive secondDiveOf(const Choices& choices)
{
    SecondDive shown;
    if (!choices.secondOpen)
        return shown;
    shown.depths = choices.secondDepths;
    shown.amdt.typed = choices.amdt;
    shown.rnt.typed = choices.rnt;
    shown.whyNoGroup = whyNoNewGroup(choices);
    if (const auto group = newGroupOf(choices)) {
        const QString newGroup = fromTable(kGroups[*group]);
        shown.newGroup = newGroup;
        shown.shownDepths = group;
        const List& list = choices.secondDepths[*group];
        const auto entry = [group](std::size_t e) { return secondDepthEntry(*group, e); };
        shown.depthTyped = typedOver(list, entry);
        if (showsPick(list, entry)) {
            const auto found = divetables::lookupRepetitive(kGroups[*group], key(newGroup), key(list.text));
            shown.amdt.table = found;
            shown.rnt.table = found;
        }
    }
    shown.resultByHand = byHand(shown.amdt, amdtText) || byHand(shown.rnt, rntText);
    return shown;
}

Paper paperOf(const Choices& choices)
{
    Paper paper;
    paper.diveSite1 = choices.diveSite1;
    paper.diveSite2 = choices.diveSite2;
    // The depth as soon as it is picked, unless its bottom-time list holds
    // a text of the diver's: the page carries no part of a dive that the
    // lists do not show picked.
    if (depthShowsPick(choices) && !bottomTimeTyped(choices))
        paper.firstDepth = *choices.depth.text;
    const FirstDive first = firstDiveOf(choices);
    if (!first.group.isEmpty()) {
        const std::size_t row = *first.shownBottomTimes;
        paper.firstBottomTime = *choices.bottomTimes[row].text;
        // The note of the depth, whether the screen shows it or not.
        paper.note = first.notes[row];
        paper.stop = first.stop;
        paper.firstDiveGroup = first.group;
    }
    if (const auto group = newGroupOf(choices)) {
        paper.surfaceInterval = choices.intervals[*first.shownInterval].text.value_or(QString());
        paper.newGroup = fromTable(kGroups[*group]);
    }
    if (choices.secondOpen) {
        const SecondDive second = secondDiveOf(choices);
        if (second.amdt.table)
            paper.secondDepth = *second.depths[*second.shownDepths].text;
        paper.amdt = second.amdt;
        paper.rnt = second.rnt;
    }
    return paper;
}

} // namespace plan
