#include "plan/road.h"

#include <string>

namespace plan {

using divetables::firstDiveRows;
using divetables::kDepths;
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

// A list that shows a text of the diver's own: typed over its pick, or
// typed where nothing was picked.
template <class Entry> bool typedOver(const List& list, Entry entry)
{
    return list.text && !(list.picked && *list.text == entry(*list.picked));
}

} // namespace

Road::Road()
{
    for (std::size_t row = 0; row < kDepthCount; ++row)
        m_first.notes[row].row = row;
}

QString Road::depthEntry(std::size_t entry)
{
    return fromTable(kDepths.at(entry));
}

QString Road::bottomTimeEntry(std::size_t row, std::size_t entry)
{
    return fromTable(firstDiveRows()[row].entries[entry].bottomTime);
}

QString Road::intervalEntry(std::size_t group, std::size_t entry)
{
    return fromTable(divetables::intervalEntries(kGroups.at(group))[entry].text);
}

QString Road::secondDepthEntry(std::size_t group, std::size_t entry)
{
    return fromTable(divetables::repetitiveRowsOf(kGroups.at(group))[entry].depth);
}

bool Road::firstDivePicked(std::optional<std::size_t> row) const
{
    if (typedOver(m_first.depth, depthEntry) || !m_first.depth.picked)
        return false;
    return !row || !typedOver(m_first.bottomTimes[*row], [row](std::size_t e) { return bottomTimeEntry(*row, e); });
}

bool Road::secondDepthPicked() const
{
    const auto shown = m_second.shownDepths;
    return !shown || !typedOver(m_second.depths[*shown], [shown](std::size_t e) { return secondDepthEntry(*shown, e); });
}

QString Road::shownGroup() const
{
    // A mend: a group stands beside the depth and bottom time it was looked
    // up for, never beside a text typed over them.
    return m_groupRow && firstDivePicked(m_groupRow) ? m_first.group : QString();
}

std::optional<Stop> Road::shownStop() const
{
    // Beside the very pick it was looked up for, as the group.
    return m_groupRow && firstDivePicked(m_groupRow) ? m_stop : std::nullopt;
}

bool Road::firstDiveOnPaper() const
{
    // A mend: the page says nothing of a dive whose lists show a text
    // typed over their picks, nor of one picked while they did.
    if (!firstDivePicked(m_paperRow) || m_paper.firstDepth != m_first.depth.text.value_or(QString()))
        return false;
    return !m_paperRow || m_paper.firstBottomTime.isEmpty()
        || m_paper.firstBottomTime == m_first.bottomTimes[*m_paperRow].text.value_or(QString());
}

void Road::pickDepth(std::size_t entry)
{
    const QString depth = depthEntry(entry);
    m_first.depth = {depth, entry};
    m_paper.firstDepth = depth;
    // A mend: the bottom time and its note were picked for another depth;
    // until a bottom time of this one is picked, the page has none.
    m_paper.firstBottomTime.clear();
    m_paper.note.reset();
    m_paperRow.reset();
    m_first.noteShown.fill(false);
    m_first.shownBottomTimes.reset();
    for (std::size_t row = 0; row < kDepthCount; ++row)
        if (depth == fromTable(firstDiveRows()[row].depth))
            m_first.shownBottomTimes = row;
    // A mend: a letter group from another depth does not stay on screen.
    m_first.group.clear();
    m_groupRow.reset();
    m_stop.reset();
}

void Road::typeDepth(const QString& text)
{
    m_first.depth.text = text;
}

void Road::pickBottomTime(std::size_t row, std::size_t entry)
{
    List& list = m_first.bottomTimes.at(row);
    list = {bottomTimeEntry(row, entry), entry};
    // The note as the screen holds it, whether shown or not; the depth and
    // the time as their lists show them.
    m_paper.note = m_first.notes[row];
    m_paper.firstDepth = m_first.depth.text.value_or(QString());
    m_paper.firstBottomTime = *list.text;
    m_paperRow = row;

    const auto found = divetables::lookupFirstDive(firstDiveRows()[row], key(m_first.depth.text), key(list.text));
    if (found && found->revealsNote)
        m_first.noteShown[row] = true;
    // A mend: no entry means no letter group; an older letter would belong
    // to another dive.
    m_first.group = found ? fromTable(found->group) : QString();
    m_groupRow = row;
    m_stop.reset();
    if (found && found->stop)
        m_stop = Stop{row, *list.text, *found->stop};
}

void Road::typeBottomTime(std::size_t row, const QString& text)
{
    m_first.bottomTimes.at(row).text = text;
}

void Road::writeNote(std::size_t row, const QString& text)
{
    m_first.notes.at(row).written = text;
}

void Road::typeDiveSite1(const QString& text)
{
    m_first.diveSite1 = text;
}

void Road::typeDiveSite2(const QString& text)
{
    m_first.diveSite2 = text;
}

void Road::revealIntervals()
{
    const QString group = shownGroup();
    m_first.shownInterval.reset();
    for (std::size_t g = 0; g < kGroupCount; ++g)
        if (group == fromTable(kGroups[g]))
            m_first.shownInterval = g;
}

void Road::pickInterval(std::size_t group, std::size_t entry)
{
    m_first.intervals.at(group) = {intervalEntry(group, entry), entry};
}

void Road::typeInterval(std::size_t group, const QString& text)
{
    // Typed or picked, the interval list's text is what the hand-over reads.
    m_first.intervals.at(group).text = text;
}

void Road::handOver()
{
    m_paper.diveSite1 = m_first.diveSite1;
    m_paper.diveSite2 = m_first.diveSite2;
    // A mend: a depth typed over the picked one is no pick; the bottom time
    // and note on the page were picked for another depth.
    const bool firstDiveOnPaper = this->firstDiveOnPaper();
    if (!firstDiveOnPaper) {
        // The bottom-time list stays what the page is held to: a depth
        // written again by the second dive's pick shows only if it is.
        m_paper.firstBottomTime.clear();
        m_paper.note.reset();
    }

    // A mend: the interval list counts only for the letter group that the
    // first dive gives now; a list revealed for an earlier first dive gives
    // no group.
    const QString group = shownGroup();
    std::optional<std::string_view> newGroup;
    const auto shown = m_first.shownInterval;
    if (shown && group == fromTable(kGroups[*shown]))
        newGroup = divetables::newGroupAfterInterval(kGroups[*shown], key(m_first.intervals[*shown].text));

    // A mend: the page carries one road: the interval only with the group it
    // gave on the second-dive screen, and that screen's dive from nothing.
    m_paper.surfaceInterval
        = newGroup && firstDiveOnPaper ? m_first.intervals[*shown].text.value_or(QString()) : QString();
    m_paper.secondDepth.clear();

    m_second = SecondDive{};
    m_secondOpen = true;
    if (newGroup) {
        m_second.newGroup = fromTable(*newGroup);
        m_second.shownDepths = divetables::groupIndex(*newGroup);
    } else {
        // A mend: the screen says why it has no group and how to get one.
        m_second.saysWhyNoGroup = true;
    }
}

void Road::pickSecondDepth(std::size_t group, std::size_t entry)
{
    if (!m_secondOpen)
        return;
    List& list = m_second.depths.at(group);
    list = {secondDepthEntry(group, entry), entry};
    m_paper.secondDepth = *list.text;
    m_paper.firstDepth = m_first.depth.text.value_or(QString());
    if (const auto found = divetables::lookupRepetitive(kGroups[group], key(m_second.newGroup), key(list.text))) {
        m_second.amdt = {found, std::nullopt};
        m_second.rnt = {found, std::nullopt};
    }
}

void Road::typeSecondDepth(std::size_t group, const QString& text)
{
    if (m_secondOpen)
        m_second.depths.at(group).text = text;
}

void Road::typeAmdt(const QString& text)
{
    if (m_secondOpen)
        m_second.amdt.typed = text;
}

void Road::typeRnt(const QString& text)
{
    if (m_secondOpen)
        m_second.rnt.typed = text;
}

void Road::goBack()
{
    m_secondOpen = false;
    m_second = SecondDive{};
}

FirstDive Road::firstDive() const
{
    FirstDive shown = m_first;
    shown.group = shownGroup();
    shown.stop = shownStop();
    for (std::size_t row = 0; row < kDepthCount; ++row)
        shown.noteShown[row] = m_first.noteShown[row] && firstDivePicked(row);
    const auto times = m_first.shownBottomTimes;
    shown.typedNotPicked = typedOver(m_first.depth, depthEntry)
        || (times && typedOver(m_first.bottomTimes[*times], [times](std::size_t e) { return bottomTimeEntry(*times, e); }));
    return shown;
}

SecondDive Road::secondDive() const
{
    if (!m_secondOpen)
        return {};
    SecondDive shown = m_second;
    if (!secondDepthPicked()) {
        // What the table gave for the picked depth does not stand beside a
        // depth typed over it; what the diver typed stays.
        shown.amdt.table.reset();
        shown.rnt.table.reset();
        shown.typedNotPicked = true;
    }
    return shown;
}

Paper Road::paper() const
{
    Paper paper = m_paper;
    if (!firstDiveOnPaper()) {
        paper.firstDepth.clear();
        paper.firstBottomTime.clear();
        paper.note.reset();
    }
    // A mend: the text names the first dive's group whenever the page
    // carries that dive.
    paper.firstDiveGroup = paper.firstBottomTime.isEmpty() ? QString() : shownGroup();
    paper.stop = paper.firstBottomTime.isEmpty() ? std::nullopt : shownStop();
    if (m_secondOpen) {
        const SecondDive second = secondDive();
        if (!secondDepthPicked())
            paper.secondDepth.clear();
        paper.amdt = second.amdt;
        paper.rnt = second.rnt;
        paper.newGroup = second.newGroup;
    } else {
        paper.amdt = {};
        paper.rnt = {};
        paper.newGroup.clear();
    }
    return paper;
}

} // namespace plan
