/*
 * The diver's actions on the two screens, each changing only this Choices value. A pick stores the
 * table's entry text together with its place in the list, and typing replaces only the text, so
 * the picked entry stays known. Two picks ask the answer for the choices they have just written
 * and act on what it gives. handOver and goBack clear the same second-screen fields and differ
 * only in whether the screen is left open.
 */
#include "plan/choices.h"

#include "plan/answer.h"

namespace plan {

namespace {

QString fromTable(std::string_view text)
{
    // The view carries no terminating null, so its length is passed explicitly.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QString depthEntry(std::size_t entry)
{
    // at() throws std::out_of_range for an entry past the depth table.
    return fromTable(divetables::kDepths.at(entry));
}

QString bottomTimeEntry(std::size_t row, std::size_t entry)
{
    return fromTable(divetables::firstDiveRows()[row].entries[entry].bottomTime);
}

QString intervalEntry(std::size_t group, std::size_t entry)
{
    return fromTable(divetables::intervalEntries(divetables::kGroups.at(group))[entry].text);
}

QString secondDepthEntry(std::size_t group, std::size_t entry)
{
    return fromTable(divetables::repetitiveRowsOf(divetables::kGroups.at(group))[entry].depth);
}

void Choices::pickDepth(std::size_t entry)
{
    // A new depth pick hides any note kept from the last one.
    depth = {depthEntry(entry), entry};
    noteKeptShown = false;
}

void Choices::typeDepth(const QString& text)
{
    depth.text = text;
}

void Choices::pickBottomTime(std::size_t row, std::size_t entry)
{
    // The list is written before the answer is asked, so noteShown reflects this pick.
    bottomTimes.at(row) = {bottomTimeEntry(row, entry), entry};
    // Shown once by this pick, the note stays through the next ones.
    if (firstDiveOf(*this).noteShown[row])
        noteKeptShown = true;
}

void Choices::typeBottomTime(std::size_t row, const QString& text)
{
    bottomTimes.at(row).text = text;
}

void Choices::writeNote(std::size_t row, const QString& text)
{
    notes.at(row) = text;
}

void Choices::typeDiveSite1(const QString& text)
{
    diveSite1 = text;
}

void Choices::typeDiveSite2(const QString& text)
{
    diveSite2 = text;
}

void Choices::revealIntervals()
{
    intervalsShownFor = firstDiveGroup(*this);
}

void Choices::pickInterval(std::size_t group, std::size_t entry)
{
    intervals.at(group) = {intervalEntry(group, entry), entry};
}

void Choices::typeInterval(std::size_t group, const QString& text)
{
    // Typed or picked, the interval list's text is what counts.
    intervals.at(group).text = text;
}

void Choices::handOver()
{
    // Clearing here makes the screen open empty even after an earlier visit.
    secondOpen = true;
    secondDepths = {};
    amdt.reset();
    rnt.reset();
}

void Choices::pickSecondDepth(std::size_t group, std::size_t entry)
{
    if (!secondOpen)
        return;
    // The pick is stored first so that the answer sees it; clearing the diver's AMDT and RNT then
    // lets the table's values show.
    secondDepths.at(group) = {secondDepthEntry(group, entry), entry};
    // A pick that finds a row writes the table's AMDT and RNT over the
    // diver's; one that finds none leaves them.
    if (secondDiveOf(*this).amdt.table) {
        amdt.reset();
        rnt.reset();
    }
}

void Choices::typeSecondDepth(std::size_t group, const QString& text)
{
    if (secondOpen)
        secondDepths.at(group).text = text;
}

void Choices::typeAmdt(const QString& text)
{
    if (secondOpen)
        amdt = text;
}

void Choices::typeRnt(const QString& text)
{
    if (secondOpen)
        rnt = text;
}

void Choices::goBack()
{
    secondOpen = false;
    secondDepths = {};
    amdt.reset();
    rnt.reset();
}

} // namespace plan
