// The command line's values as a diver knows them, each turned into the
// entry of its list that the tables say to use, as a dive-table card says:
// a depth or a bottom time between two of the table's is rounded up to the
// next deeper depth or the next longer time, never down; a surface interval
// given as a time picks the range of the list that holds it.
//
// Each function takes the text as given and gives the list's text, exactly
// as the list has it, or nothing: for a value beyond the table (deeper than
// its deepest depth, longer than its longest time, an interval outside the
// list's ranges) and for a text that is no such value. A list's own text
// gives itself. Depths and bottom times are whole metres and minutes, in
// ASCII digits alone ("20", not "20.5", "20 m" or " 20"); none is 0. An
// interval is hours and minutes, "H:MM" with the minutes 00 to 59, or
// minutes alone ("35", "65"). The tables are only read, as text.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace plan {

// Among the depths of kDepths.
std::optional<QString> depthToUse(const QString& given);
// Among the bottom times of the first-dive table's row `row` (its place in
// kDepths).
std::optional<QString> bottomTimeToUse(std::size_t row, const QString& given);
// Among the intervals of letter group `group` (its place in kGroups): the
// range "H:MM - H:MM" that holds the time, both ends in it.
std::optional<QString> intervalToUse(std::size_t group, const QString& given);
// Among the second-dive depths of new group `group` (its place in kGroups).
std::optional<QString> secondDepthToUse(std::size_t group, const QString& given);

} // namespace plan
