/*
 * Holds the repetitive-dive table: for each new group and depth, an AMDT text (either minutes or
 * one of five fixed advice texts) and an RNT text. The rows are stored group by group. groupRanges
 * derives each group's offset and count at compile time, and static_asserts tie those runs to
 * kDepthCounts and kDepths and check the shape of the texts. repetitiveRowsOf returns one group's
 * run, from which the depth lists are filled. lookupRepetitive maps a picked depth back to its
 * AMDT and RNT.
 */
#include "tables/dive_tables.h"

#include <algorithm>

namespace divetables {
namespace {

// Where the residual nitrogen leaves no time at a depth, the AMDT field shows
// advice instead of minutes; the screens show these texts as they stand.
constexpr std::string_view kX1 = TABLE_TEXT("TableTexts", "0 min (dyk grundare)");
constexpr std::string_view kX2 = TABLE_TEXT("TableTexts", "0 min   (dyk grundare eller vänta längre innan du dyker igen)");
constexpr std::string_view kX3 = TABLE_TEXT("TableTexts", "0 min   (Vänta minst 32 min innan du dyker igen)");
constexpr std::string_view kX4 = TABLE_TEXT("TableTexts", "0 min   (Vänta minst 50 min innan du dyker igen)");
constexpr std::string_view kX5 = TABLE_TEXT("TableTexts", "0 min   (Vänta minst 1:05 tim innan du dyker igen)");

// {new group, depth, AMDT, RNT}
constexpr std::array<RepetitiveRow, 109> kRows = {{
    // A
    {"A", "12", "123 min", "7"},
    {"A", "15", "74 min", "6"},
    {"A", "18", "50 min", "5"},
    {"A", "21", "41 min", "4"},
    {"A", "24", "31 min", "4"},
    {"A", "27", "22 min", "3"},
    {"A", "30", "19 min", "3"},
    {"A", "33", "12 min", "3"},
    {"A", "36", "9 min", "3"},
    {"A", "39", "5 min", "3"},
    // B
    {"B", "12", "113 min", "17"},
    {"B", "15", "67 min", "13"},
    {"B", "18", "44 min", "11"},
    {"B", "21", "36 min", "9"},
    {"B", "24", "27 min", "8"},
    {"B", "27", "18 min", "7"},
    {"B", "30", "15 min", "7"},
    {"B", "33", "9 min", "6"},
    {"B", "36", "6 min", "6"},
    {"B", "39", kX1, "6"},
    // C
    {"C", "12", "105 min", "25"},
    {"C", "15", "59 min", "21"},
    {"C", "18", "38 min", "17"},
    {"C", "21", "30 min", "15"},
    {"C", "24", "22 min", "13"},
    {"C", "27", "14 min", "11"},
    {"C", "30", "12 min", "10"},
    {"C", "33", "5 min", "10"},
    {"C", "36", kX1, "9"},
    {"C", "39", kX1, "8"},
    // D
    {"D", "12", "93 min", "37"},
    {"D", "15", "51 min", "29"},
    {"D", "18", "31 min", "24"},
    {"D", "21", "25 min", "20"},
    {"D", "24", "17 min", "18"},
    {"D", "27", "9 min", "16"},
    {"D", "30", "8 min", "14"},
    {"D", "33", kX1, "13"},
    {"D", "36", kX1, "12"},
    {"D", "39", kX1, "11"},
    // E
    {"E", "12", "81 min", "49"},
    {"E", "15", "42 min", "38"},
    {"E", "18", "25 min", "30"},
    {"E", "21", "19 min", "26"},
    {"E", "24", "12 min", "23"},
    {"E", "27", "5 min", "20"},
    {"E", "30", "4 min", "18"},
    {"E", "33", kX1, "16"},
    {"E", "36", kX1, "15"},
    {"E", "39", kX1, "13"},
    // F
    {"F", "12", "69 min", "61"},
    {"F", "15", "33 min", "47"},
    {"F", "18", "19 min", "36"},
    {"F", "21", "14 min", "31"},
    {"F", "24", "7 min", "28"},
    {"F", "27", kX2, "24"},
    {"F", "30", kX2, "22"},
    {"F", "33", kX2, "20"},
    {"F", "36", kX2, "18"},
    {"F", "39", kX2, "16"},
    // G
    {"G", "12", "57 min", "73"},
    {"G", "15", "24 min", "56"},
    {"G", "18", "11 min", "44"},
    {"G", "21", "8 min", "37"},
    {"G", "24", kX2, "32"},
    {"G", "27", kX2, "29"},
    {"G", "30", kX2, "26"},
    {"G", "33", kX2, "24"},
    {"G", "36", kX2, "21"},
    {"G", "39", kX2, "19"},
    // H
    {"H", "12", "43 min", "87"},
    {"H", "15", "14 min", "66"},
    {"H", "18", kX2, "52"},
    {"H", "21", kX2, "43"},
    {"H", "24", kX2, "38"},
    {"H", "27", kX2, "33"},
    {"H", "30", kX2, "30"},
    {"H", "33", kX2, "27"},
    {"H", "36", kX2, "25"},
    {"H", "39", kX2, "22"},
    // I
    {"I", "12", "29 min", "101"},
    {"I", "15", "4 min", "76"},
    {"I", "18", kX2, "61"},
    {"I", "21", kX2, "50"},
    {"I", "24", kX2, "43"},
    {"I", "27", kX2, "38"},
    {"I", "30", kX2, "34"},
    {"I", "33", kX2, "31"},
    {"I", "36", kX2, "28"},
    {"I", "39", kX2, "25"},
    // J
    {"J", "12", "14 min", "116"},
    {"J", "15", kX3, "87"},
    {"J", "18", kX3, "70"},
    {"J", "21", kX3, "57"},
    {"J", "24", kX3, "48"},
    {"J", "27", kX3, "43"},
    {"J", "30", kX3, "38"},
    // K
    {"K", "12", kX4, "138"},
    {"K", "15", kX4, "99"},
    {"K", "18", kX4, "79"},
    {"K", "21", kX4, "64"},
    {"K", "24", kX4, "54"},
    {"K", "27", kX4, "47"},
    // L
    {"L", "12", kX5, "161"},
    {"L", "15", kX5, "111"},
    {"L", "18", kX5, "88"},
    {"L", "21", kX5, "72"},
    {"L", "24", kX5, "61"},
    {"L", "27", kX5, "53"},
}};

// The second-dive depth lists are the rows of each group in order, so the
// rows must come group by group, each group on exactly its depths.
constexpr std::array<std::size_t, kGroups.size()> kDepthCounts = {10, 10, 10, 10, 10, 10, 10, 10, 10, 7, 6, 6};

// Slice of kRows: rows offset through offset + count - 1 belong to one group.
struct GroupRange {
    std::size_t offset;
    std::size_t count;
};

// Walks kRows once, taking for each group in kGroups order the run of consecutive rows with that
// group. A group absent at the current position gets count 0 at the same offset. Here J gets
// offset 90 and count 7, K gets 97 and 6, and L gets 103 and 6.
constexpr std::array<GroupRange, kGroups.size()> groupRanges()
{
    std::array<GroupRange, kGroups.size()> ranges{};
    std::size_t offset = 0;
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        std::size_t count = 0;
        // The bound is tested first so that the last group's run stops at the end of kRows.
        while (offset + count < kRows.size() && kRows[offset + count].group == kGroups[g])
            ++count;
        ranges[g] = {offset, count};
        offset += count;
    }
    return ranges;
}
constexpr std::array<GroupRange, kGroups.size()> kRanges = groupRanges();

constexpr bool rowsFollowDepthLists()
{
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        // The count must equal kDepthCounts, and the depths must be the first count entries of
        // kDepths in order, so J's seven rows run from 12 to 30.
        if (kRanges[g].count != kDepthCounts[g])
            return false;
        for (std::size_t i = 0; i < kRanges[g].count; ++i)
            if (kRows[kRanges[g].offset + i].depth != kDepths[i])
                return false;
    }
    // No rows may be left after the last group: 103 + 6 must equal 109.
    return kRanges.back().offset + kRanges.back().count == kRows.size();
}
static_assert(rowsFollowDepthLists());

constexpr bool isDigits(std::string_view text)
{
    // A leading zero is rejected, so the advice texts, which begin with "0 min", can never also
    // pass as minutes; "5" passes, while "05" and "" do not.
    return !text.empty() && text.front() != '0'
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only the shapes of the texts are checked here; the figures are checked by
// the tests.
constexpr bool textsHaveTheirShape()
{
    constexpr std::array<std::string_view, 5> advice = {kX1, kX2, kX3, kX4, kX5};
    constexpr std::string_view unit = " min";
    for (const auto& row : kRows) {
        // An AMDT counts as advice when its content equals one of the five kX texts.
        const bool isAdvice = std::find(advice.begin(), advice.end(), row.amdt) != advice.end();
        const bool isMinutes = row.amdt.ends_with(unit)
            && isDigits(row.amdt.substr(0, row.amdt.size() - unit.size()));
        // Exactly one of advice or minutes must hold, and the RNT must be digits without a leading
        // zero.
        if (isAdvice == isMinutes || !isDigits(row.rnt))
            return false;
    }
    return true;
}
static_assert(textsHaveTheirShape());

} // namespace

std::span<const RepetitiveRow> repetitiveRows()
{
    return kRows;
}

std::span<const RepetitiveRow> repetitiveRowsOf(std::string_view group)
{
    // groupIndex compares whole texts, so an unknown or mistyped group gives an empty span rather
    // than a wrong list.
    const auto index = groupIndex(group);
    if (!index)
        return {};
    // Slices kRows by the precomputed range; for example, "K" gives rows 97 through 102.
    return std::span<const RepetitiveRow>(kRows).subspan(kRanges[*index].offset,
                                                         kRanges[*index].count);
}

// Searches only the list's own group. With listGroup and shownGroup both "B" and depth "39", the
// result is {kX1, "6"}. If the field has since been edited to "C", the same pick yields nothing.
std::optional<RepetitiveResult> lookupRepetitive(std::string_view listGroup,
                                                 std::string_view shownGroup,
                                                 std::string_view depthText)
{
    // A depth list stays where it is when the new-group field is edited, so
    // the field must still name the list's own group for a pick to count.
    for (const auto& row : repetitiveRowsOf(listGroup))
        if (shownGroup == row.group && depthText == row.depth)
            return RepetitiveResult{row.amdt, row.rnt};
    return std::nullopt;
}

} // namespace divetables
