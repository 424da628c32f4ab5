// The three dive tables of the planner, as constant data, and their lookups.
//
// Everything here is text: depths, bottom times, interval ranges and the
// AMDT/RNT texts are stored exactly as the screens show them, and every
// lookup compares whole texts byte for byte (case-sensitive, no trimming,
// nothing read as a number). Plain C++; the screens turn the UTF-8 texts
// into QStrings.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

// Marks a table text that a screen shows in the program's language: the
// text itself, as it stands, for the lookups; `context` is where the
// translation tool files it (lupdate reads this like QT_TRANSLATE_NOOP).
// The screens translate it with tableText().
#define TABLE_TEXT(context, text) text

namespace divetables {

// The twelve letter groups in order; a group's position is its index + 1.
inline constexpr std::array<std::string_view, 12> kGroups = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

// The ten depths in metres, in the order of the depth lists: the first dive
// has one row per depth, and a second dive is planned at any of them.
inline constexpr std::array<std::string_view, 10> kDepths = {
    "12", "15", "18", "21", "24", "27", "30", "33", "36", "39"};

// Position 0..11 of a letter group, or nothing for any other text.
std::optional<std::size_t> groupIndex(std::string_view group);

// The safety stop that the depth limit note asks for one bottom time past
// the limit, read off the note once, here, so that the diver need not: how
// many minutes the time is over the note's maximum, and how long the stop
// at 5 metres must be for that many. Where the note's ranges meet at those
// minutes, the longer stop is the one given. `atLeast`: the note asks for
// at least that long.
struct SafetyStop {
    int minutesOver = 0;
    int stopMinutes = 0;
    bool atLeast = false;
    constexpr bool operator==(const SafetyStop&) const = default;
};

struct FirstDiveEntry {
    std::string_view bottomTime; // minutes as text: "5" .. "150"
    std::string_view group;      // letter group reached: "A" .. "L"
    bool revealsNote;            // past the depth's no-decompression limit
    SafetyStop stop = {};        // past the limit: the stop for this time
};

struct FirstDiveRow {
    std::string_view depth;       // "12" .. "39"
    std::string_view placeholder; // initial text of the row's bottom-time list
    std::string_view note;        // depth limit note, with \r\n line breaks
    int noteMaxMinutes;           // the maximum the note states
    std::span<const FirstDiveEntry> entries; // in list order
};

// The rows in the order of kDepths, one per depth.
std::span<const FirstDiveRow, kDepths.size()> firstDiveRows();

struct FirstDiveResult {
    std::string_view group;
    bool revealsNote;
    std::optional<SafetyStop> stop; // the entry's, when it is past the limit
};

// The entry of `row` for the texts shown in the depth list and in the row's
// bottom-time list; nothing unless the depth text is the row's own depth and
// the bottom-time text is one of the row's entries.
std::optional<FirstDiveResult> lookupFirstDive(const FirstDiveRow& row,
                                               std::string_view depthText,
                                               std::string_view bottomTimeText);

struct IntervalEntry {
    std::string_view text;     // "1:40 - 4:49"
    std::string_view newGroup; // group after that surface interval
};

// The entries of a letter group in list order; empty for any other text.
std::span<const IntervalEntry> intervalEntries(std::string_view group);

// The new group after the interval `intervalText`, looked up among the
// entries of `group` only.
std::optional<std::string_view> newGroupAfterInterval(std::string_view group,
                                                      std::string_view intervalText);

struct RepetitiveRow {
    std::string_view group; // new group "A" .. "L"
    std::string_view depth; // "12" .. "39"
    std::string_view amdt;  // "123 min" or an advice text starting "0 min"
    std::string_view rnt;   // digits only: "7"
};

// All 109 rows, by group and, within a group, by ascending depth.
std::span<const RepetitiveRow> repetitiveRows();

// The rows of one group in list order (their depths fill the group's
// second-dive depth list); empty for any other text.
std::span<const RepetitiveRow> repetitiveRowsOf(std::string_view group);

struct RepetitiveResult {
    std::string_view amdt;
    std::string_view rnt;
};

// The row for a depth picked in the list of `listGroup`, while the new-group
// field shows `shownGroup`: nothing unless shownGroup is exactly listGroup
// and the depth text is one of that group's depths.
std::optional<RepetitiveResult> lookupRepetitive(std::string_view listGroup,
                                                 std::string_view shownGroup,
                                                 std::string_view depthText);

} // namespace divetables
