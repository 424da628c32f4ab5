#include "tables/dive_tables.h"

#include <algorithm>

namespace divetables {
namespace {

// {interval entry, new group}; each group's entries run from 0:10 to 24:00.
constexpr std::array<IntervalEntry, 1> kA = {{
    {"0:10 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 2> kB = {{
    {"0:10 - 3:20", "B"}, {"3:21 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 3> kC = {{
    {"0:10 - 1:39", "C"}, {"1:40 - 4:49", "B"}, {"4:50 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 4> kD = {{
    {"0:10 - 1:09", "D"}, {"1:10 - 2:38", "C"}, {"2:39 - 5:48", "B"},
    {"5:49 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 5> kE = {{
    {"0:10 - 0:54", "E"}, {"0:55 - 1:57", "D"}, {"1:58 - 3:24", "C"},
    {"3:25 - 6:34", "B"}, {"6:35 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 6> kF = {{
    {"0:10 - 0:45", "F"}, {"0:46 - 1:29", "E"}, {"1:30 - 2:28", "D"},
    {"2:29 - 3:57", "C"}, {"3:58 - 7:05", "B"}, {"7:06 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 7> kG = {{
    {"0:10 - 0:40", "G"}, {"0:41 - 1:15", "F"}, {"1:16 - 1:59", "E"},
    {"2:00 - 2:58", "D"}, {"2:59 - 4:25", "C"}, {"4:26 - 7:35", "B"},
    {"7:36 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 8> kH = {{
    {"0:10 - 0:36", "H"}, {"0:37 - 1:06", "G"}, {"1:07 - 1:41", "F"},
    {"1:42 - 2:23", "E"}, {"2:24 - 3:20", "D"}, {"3:21 - 4:49", "C"},
    {"4:50 - 7:59", "B"}, {"8:00 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 9> kI = {{
    {"0:10 - 0:33", "I"}, {"0:34 - 0:59", "H"}, {"1:00 - 1:29", "G"},
    {"1:30 - 2:02", "F"}, {"2:03 - 2:44", "E"}, {"2:45 - 3:43", "D"},
    {"3:44 - 5:12", "C"}, {"5:13 - 8:21", "B"}, {"8:22 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 10> kJ = {{
    {"0:10 - 0:31", "J"}, {"0:32 - 0:54", "I"}, {"0:55 - 1:19", "H"},
    {"1:20 - 1:47", "G"}, {"1:48 - 2:20", "F"}, {"2:21 - 3:04", "E"},
    {"3:05 - 4:02", "D"}, {"4:03 - 5:40", "C"}, {"5:41 - 8:50", "B"},
    {"8:51 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 11> kK = {{
    {"0:10 - 0:28", "K"}, {"0:29 - 0:49", "J"}, {"0:50 - 1:11", "I"},
    {"1:12 - 1:35", "H"}, {"1:36 - 2:03", "G"}, {"2:04 - 2:38", "F"},
    {"2:39 - 3:21", "E"}, {"3:22 - 4:19", "D"}, {"4:20 - 5:48", "C"},
    {"5:49 - 8:58", "B"}, {"8:59 - 24:00", "A"}
}};
constexpr std::array<IntervalEntry, 12> kL = {{
    {"0:10 - 0:26", "L"}, {"0:27 - 0:45", "K"}, {"0:46 - 1:04", "J"},
    {"1:05 - 1:25", "I"}, {"1:26 - 1:49", "H"}, {"1:50 - 2:19", "G"},
    {"2:20 - 2:53", "F"}, {"2:54 - 3:36", "E"}, {"3:37 - 4:35", "D"},
    {"4:36 - 6:02", "C"}, {"6:03 - 9:12", "B"}, {"9:13 - 24:00", "A"}
}};

constexpr std::array<std::span<const IntervalEntry>, kGroups.size()> kByGroup = {
    kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL};

// The interval lists are filled from this data and the chosen text is the
// key of the hand-over, so the table's shape is checked at build time. The
// times themselves are checked by the tests.

constexpr bool groupsHaveTheirShape()
{
    for (std::size_t g = 0; g < kByGroup.size(); ++g) {
        const auto entries = kByGroup[g];
        // A longer rest leaves less nitrogen: the first entry keeps the group,
        // each further one is a group lower, down to A.
        if (entries.size() != g + 1)
            return false;
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (entries[k].newGroup != kGroups[g - k])
                return false;
        if (!entries.front().text.starts_with("0:10 - ") || !entries.back().text.ends_with(" - 24:00"))
            return false;
    }
    return true;
}
static_assert(groupsHaveTheirShape());

constexpr bool entryTextsDistinct()
{
    std::size_t count = 0;
    for (std::size_t g = 0; g < kByGroup.size(); ++g)
        for (const auto& entry : kByGroup[g]) {
            ++count;
            for (std::size_t h = g; h < kByGroup.size(); ++h)
                for (const auto& other : kByGroup[h])
                    if (&other != &entry && other.text == entry.text)
                        return false;
        }
    return count == 78;
}
static_assert(entryTextsDistinct());

} // namespace

std::span<const IntervalEntry> intervalEntries(std::string_view group)
{
    const auto index = groupIndex(group);
    if (!index)
        return {};
    return kByGroup[*index];
}

std::optional<std::string_view> newGroupAfterInterval(std::string_view group,
                                                      std::string_view intervalText)
{
    // Only the group's own entries count: the same range under another group
    // leads to a different new group.
    const auto entries = intervalEntries(group);
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const IntervalEntry& entry) {
        return entry.text == intervalText;
    });
    if (it == entries.end())
        return std::nullopt;
    return it->newGroup;
}

} // namespace divetables
