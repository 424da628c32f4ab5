/*
 * Holds the first-dive table as build-time data: each depth row has a placeholder text, a depth
 * limit note, the note's maximum in minutes, and bottom-time entries that each give a letter group
 * and, past the limit, a safety stop. A chain of static_assert checks walks kRows at build time.
 * The build fails if entry counts, depth order, group order, distinct times, note openings or stop
 * minutes disagree. firstDiveRows hands the rows to the code that fills lists. lookupFirstDive
 * turns a picked depth text and bottom-time text back into a group, a note flag and an optional
 * stop.
 */
#include "tables/dive_tables.h"

namespace divetables {

namespace {

// The depth limit notes are safety text shown as they stand: every blank,
// including doubled ones and those in front of a line break, is intended.
constexpr std::string_view kNote12 = TABLE_TEXT("TableTexts",
    "130 minuter är maxtiden på djup \r\n"
    "12 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote15 = TABLE_TEXT("TableTexts",
    "80 minuter är maxtiden på djup \r\n"
    "mellan 12 - 15 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter innan du fortsätter din uppstigning.\r\n");
constexpr std::string_view kNote18 = TABLE_TEXT("TableTexts",
    "55 minuter är maxtiden på djup \r\n"
    "mellan 15 - 18 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 5 - 25 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 7 min innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote21 = TABLE_TEXT("TableTexts",
    "45 minuter är maxtiden på djup \r\n"
    "mellan 18 - 21 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 5 - 15 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 8 min innan du fortsätter din \r\n"
    "uppstigning.  Om du överskrider \r\n"
    "maximal dyktid med mellan 15 - 25 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 14 min innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote24 = TABLE_TEXT("TableTexts",
    "35 minuter är maxtiden på djup \r\n"
    "mellan 21 - 24 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 5 - 15 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 10 min innan du fortsätter din \r\n"
    "uppstigning.  Om du överskrider \r\n"
    "maximal dyktid med mellan 15 - 25 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 17 min innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote27 = TABLE_TEXT("TableTexts",
    "25 minuter är maxtiden på djup \r\n"
    "mellan 24 - 27 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 5 - 15 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 7 min innan du fortsätter din \r\n"
    "uppstigning.  Om du överskrider \r\n"
    "maximal dyktid med mellan 15 - 25 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 18 min innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote30 = TABLE_TEXT("TableTexts",
    "22 minuter är maxtiden på djup \r\n"
    "mellan 27 - 30 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 3 - 18 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 15 min innan du fortsätter din \r\n"
    "uppstigning. \r\n");
constexpr std::string_view kNote33 = TABLE_TEXT("TableTexts",
    "15 minuter är maxtiden på djup \r\n"
    "mellan 30-33 meter. Om din totala \r\n"
    "dyktid överskrider maximal dyktid \r\n"
    "med upp till 5 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan  5 - 15 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 7 min innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote36 = TABLE_TEXT("TableTexts",
    "12 minuter är maxtiden på djup \r\n"
    "mellan 33 - 36 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 3 - 13 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 6 min innan du fortsätter din \r\n"
    "uppstigning.  Om du överskrider \r\n"
    "maximal dyktid med mellan 13 - 18 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 14 min innan du fortsätter din \r\n"
    "uppstigning.\r\n");
constexpr std::string_view kNote39 = TABLE_TEXT("TableTexts",
    "8 minuter är maxtiden på djup \r\n"
    "mellan 36 - 39 meter. Om din totala \r\n"
    "dyktid överskrider maximal dyktid \r\n"
    "med upp till 2 min \r\n"
    "så måste du \r\n"
    "göra ett säkerhetsstopp på 5 meters \r\n"
    "djup i 5 minuter. Om du överskrider \r\n"
    "maximal dyktid med mellan 2 - 17 \r\n"
    "min måste ditt säkerhetsstopp vara \r\n"
    "minst 10 min innan du fortsätter din \r\n"
    "uppstigning. \r\n");

// {bottom time, letter group, reveals the depth limit note,
//  {minutes over the note's maximum, the stop it asks for in minutes, "at least"}}
constexpr std::array<FirstDiveEntry, 12> k12m = {{
    {"5", "A", false}, {"15", "B", false}, {"25", "C", false}, {"30", "D", false},
    {"40", "E", false}, {"50", "F", false}, {"70", "G", false}, {"80", "H", false},
    {"100", "I", false}, {"110", "J", false}, {"130", "K", false}, {"150", "L", true, {20, 5, false}}
}};
// Along each row the groups must come strictly later in kGroups order, so a row may start past A;
// here the last entry, 100, is 20 minutes over the note's 80.
constexpr std::array<FirstDiveEntry, 10> k15m = {{
    {"10", "B", false}, {"15", "C", false}, {"25", "D", false}, {"30", "E", false},
    {"40", "F", false}, {"50", "G", false}, {"60", "H", false}, {"70", "I", false},
    {"80", "J", false}, {"100", "L", true, {20, 5, false}}
}};
// Past the 55-minute limit, 60 gives minutesOver 60 - 55 = 5 and 80 gives 80 - 55 = 25;
// stopsBelongToTheirTimes recomputes both from the row's noteMaxMinutes.
constexpr std::array<FirstDiveEntry, 10> k18m = {{
    {"10", "B", false}, {"15", "C", false}, {"20", "D", false}, {"25", "E", false},
    {"30", "F", false}, {"40", "G", false}, {"50", "H", false}, {"55", "I", false},
    {"60", "J", true, {5, 7, true}}, {"80", "L", true, {25, 7, true}}
}};
// Three entries are marked: 50, 60 and 70 lie 5, 15 and 25 minutes over 45. The last unmarked
// time, 45, is the number the note must open with.
constexpr std::array<FirstDiveEntry, 11> k21m = {{
    {"5", "B", false}, {"10", "C", false}, {"15", "D", false}, {"20", "E", false},
    {"30", "F", false}, {"35", "G", false}, {"40", "H", false}, {"45", "I", false},
    {"50", "J", true, {5, 8, true}}, {"60", "K", true, {15, 14, true}}, {"70", "L", true, {25, 14, true}}
}};
constexpr std::array<FirstDiveEntry, 10> k24m = {{
    {"5", "B", false}, {"10", "C", false}, {"15", "D", false}, {"20", "E", false},
    {"25", "F", false}, {"30", "G", false}, {"35", "H", false}, {"40", "I", true, {5, 10, true}},
    {"50", "K", true, {15, 17, true}}, {"60", "L", true, {25, 17, true}}
}};
constexpr std::array<FirstDiveEntry, 9> k27m = {{
    {"5", "B", false}, {"10", "C", false}, {"12", "D", false}, {"15", "E", false},
    {"20", "F", false}, {"25", "G", false}, {"30", "H", true, {5, 7, true}}, {"40", "J", true, {15, 18, true}},
    {"50", "L", true, {25, 18, true}}
}};
// The first marked entry is 25, so 22 is the limit the note opens with; 25 - 22 = 3 and 40 - 22 =
// 18 give the minutes over.
constexpr std::array<FirstDiveEntry, 8> k30m = {{
    {"5", "B", false}, {"7", "C", false}, {"10", "D", false}, {"15", "E", false},
    {"20", "F", false}, {"22", "G", false}, {"25", "H", true, {3, 15, true}}, {"40", "K", true, {18, 15, true}}
}};
constexpr std::array<FirstDiveEntry, 6> k33m = {{
    {"5", "C", false}, {"10", "D", false}, {"13", "E", false}, {"15", "F", false},
    {"20", "G", true, {5, 7, true}}, {"30", "J", true, {15, 7, true}}
}};
constexpr std::array<FirstDiveEntry, 6> k36m = {{
    {"5", "C", false}, {"10", "D", false}, {"12", "E", false}, {"15", "F", true, {3, 6, true}},
    {"25", "I", true, {13, 14, true}}, {"30", "J", true, {18, 14, true}}
}};
// The shortest row, with two unmarked and two marked entries; notesMatchTheirLimit needs at least
// one of each, so no row may be all marked or all unmarked.
constexpr std::array<FirstDiveEntry, 4> k39m = {{
    {"5", "C", false}, {"8", "D", false}, {"10", "E", true, {2, 10, true}}, {"25", "J", true, {17, 10, true}}
}};

// Rows must follow kDepths position by position, and each placeholder must carry its row's own
// depth between the fixed prefix and suffix; noteMaxMinutes is what the minutes-over check
// subtracts.
constexpr std::array<FirstDiveRow, kDepths.size()> kRows = {{
    {"12", TABLE_TEXT("TableTexts", "Beräknad dyktid på 12 meter"), kNote12, 130, k12m},
    {"15", TABLE_TEXT("TableTexts", "Beräknad dyktid på 15 meter"), kNote15, 80, k15m},
    {"18", TABLE_TEXT("TableTexts", "Beräknad dyktid på 18 meter"), kNote18, 55, k18m},
    {"21", TABLE_TEXT("TableTexts", "Beräknad dyktid på 21 meter"), kNote21, 45, k21m},
    {"24", TABLE_TEXT("TableTexts", "Beräknad dyktid på 24 meter"), kNote24, 35, k24m},
    {"27", TABLE_TEXT("TableTexts", "Beräknad dyktid på 27 meter"), kNote27, 25, k27m},
    {"30", TABLE_TEXT("TableTexts", "Beräknad dyktid på 30 meter"), kNote30, 22, k30m},
    {"33", TABLE_TEXT("TableTexts", "Beräknad dyktid på 33 meter"), kNote33, 15, k33m},
    {"36", TABLE_TEXT("TableTexts", "Beräknad dyktid på 36 meter"), kNote36, 12, k36m},
    {"39", TABLE_TEXT("TableTexts", "Beräknad dyktid på 39 meter"), kNote39, 8, k39m},
}};

// The screens fill their lists straight from this data, so a slip in
// transcription must stop the build rather than reach a diver. Only text
// shapes are checked here; the figures are checked by the tests.

constexpr std::size_t entryCount()
{
    std::size_t n = 0;
    for (const auto& row : kRows)
        n += row.entries.size();
    return n;
}
// 12 + 10 + 10 + 11 + 10 + 9 + 8 + 6 + 6 + 4 = 86, so adding or dropping an entry means changing
// this count as well.
static_assert(entryCount() == 86);

constexpr bool rowsFollowDepthList()
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const auto& row = kRows[i];
        constexpr std::string_view prefix = "Beräknad dyktid på ";
        constexpr std::string_view suffix = " meter";
        // The text between prefix and suffix must equal the depth whole: for the 12 row it must be
        // exactly "12", so a placeholder naming another depth fails the build.
        if (row.depth != kDepths[i] || !row.placeholder.starts_with(prefix)
            || !row.placeholder.ends_with(suffix)
            || row.placeholder.substr(prefix.size(),
                                      row.placeholder.size() - prefix.size() - suffix.size())
                   != row.depth)
            return false;
    }
    return true;
}
static_assert(rowsFollowDepthList());

// Linear search that returns kGroups.size() as its not-found marker, so a missing group can be
// told apart from position 0.
constexpr std::size_t groupPosition(std::string_view group)
{
    for (std::size_t i = 0; i < kGroups.size(); ++i)
        if (kGroups[i] == group)
            return i;
    return kGroups.size();
}

constexpr bool groupsAscendAlongEachRow()
{
    for (const auto& row : kRows) {
        // previous starts at 0 but is not compared for the first entry, so a row may open with
        // group A at position 0.
        std::size_t previous = 0;
        bool first = true;
        for (const auto& entry : row.entries) {
            const std::size_t position = groupPosition(entry.group);
            // An unknown group fails, and only a strictly greater position passes, so a repeated
            // group fails just as a falling one does.
            if (position == kGroups.size() || (!first && position <= previous))
                return false;
            previous = position;
            first = false;
        }
    }
    return true;
}
static_assert(groupsAscendAlongEachRow());

constexpr bool bottomTimesDistinctInEachRow()
{
    // Every pair within a row is compared once; lookupFirstDive relies on this, since with
    // distinct bottom times at most one entry can match a pick.
    for (const auto& row : kRows)
        for (std::size_t i = 0; i < row.entries.size(); ++i)
            for (std::size_t j = i + 1; j < row.entries.size(); ++j)
                if (row.entries[i].bottomTime == row.entries[j].bottomTime)
                    return false;
    return true;
}
static_assert(bottomTimesDistinctInEachRow());

// The note is revealed past the no-decompression limit only: the marked
// entries must be a tail of the row, and the last unmarked bottom time is
// the limit with which the note opens.
constexpr bool notesMatchTheirLimit()
{
    for (const auto& row : kRows) {
        std::size_t unmarked = 0;
        // Counts the leading unmarked entries; in k12m the count stops at 11, at the "150" entry.
        while (unmarked < row.entries.size() && !row.entries[unmarked].revealsNote)
            ++unmarked;
        // Zero means the row starts marked and has no limit; a count equal to the size means no
        // entry reveals the note. Both fail.
        if (unmarked == 0 || unmarked == row.entries.size())
            return false;
        // Once the first marked entry is reached, every later one must be marked too, so the
        // marked entries form a tail.
        for (std::size_t i = unmarked; i < row.entries.size(); ++i)
            if (!row.entries[i].revealsNote)
                return false;
        // The limit is the last unmarked bottom time. In k12m that is entry 10, "130", so the note
        // must begin with "130" followed directly by the fixed opening and must end with a line
        // break.
        const std::string_view limit = row.entries[unmarked - 1].bottomTime;
        constexpr std::string_view opening = " minuter är maxtiden på djup \r\n";
        if (!row.note.starts_with(limit) || !row.note.substr(limit.size()).starts_with(opening)
            || !row.note.ends_with("\r\n"))
            return false;
    }
    return true;
}
static_assert(notesMatchTheirLimit());

// Folds decimal digits left to right: "130" gives ((0 * 10 + 1) * 10 + 3) * 10 + 0 = 130. It is
// only given bottom times, which are written as bare digits.
constexpr int minutes(std::string_view text)
{
    int n = 0;
    for (const char c : text)
        n = n * 10 + (c - '0');
    return n;
}

// Every entry past the limit has its stop, and no other has one; its
// minutes over are its time less the note's maximum, which is the limit.
// Whether the stop is the note's is checked by the tests, against its words.
constexpr bool stopsBelongToTheirTimes()
{
    for (const auto& row : kRows)
        for (const auto& entry : row.entries) {
            // A stop counts as present when its stop minutes are above zero, so the stop that
            // unmarked entries leave out must stay at zero.
            const bool hasStop = entry.stop.stopMinutes > 0;
            if (hasStop != entry.revealsNote)
                return false;
            // For k36m's "25" entry, 25 - 12 = 13, which matches its minutesOver of 13.
            if (hasStop && entry.stop.minutesOver != minutes(entry.bottomTime) - row.noteMaxMinutes)
                return false;
        }
    return true;
}
static_assert(stopsBelongToTheirTimes());

} // namespace

// The span's extent is fixed at kDepths.size(), so its size matches the depth list at compile
// time.
std::span<const FirstDiveRow, kDepths.size()> firstDiveRows()
{
    return kRows;
}

std::optional<FirstDiveResult> lookupFirstDive(const FirstDiveRow& row,
                                               std::string_view depthText,
                                               std::string_view bottomTimeText)
{
    // The depth text is checked against the row as well: a bottom-time list
    // can still hold a pick after the user has chosen another depth, and
    // that stale pick must not produce a group.
    const auto matches = [&](const FirstDiveEntry& entry) {
        // Both texts are compared whole, against the row's depth and against the entry's bottom
        // time.
        return depthText == row.depth && bottomTimeText == entry.bottomTime;
    };

    // First pass: the flag is set only when the matching entry is marked. On the 18 row, "60" sets
    // it and "55" leaves it false.
    bool revealsNote = false;
    for (const auto& entry : row.entries)
        if (entry.revealsNote && matches(entry))
            revealsNote = true;

    // Second pass keeps the matching entry; with distinct times there is at most one. No match, or
    // a depth text naming another row, leaves the result empty. Example: row 18 with "60" gives
    // group J, flag true and stop {5, 7, true}.
    std::optional<FirstDiveResult> result;
    for (const auto& entry : row.entries)
        if (matches(entry))
            result = FirstDiveResult{entry.group, revealsNote,
                                     entry.revealsNote ? std::optional(entry.stop) : std::nullopt};
    return result;
}

} // namespace divetables
