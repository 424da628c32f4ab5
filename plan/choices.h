// The diver's choices: what has been picked and typed on the two screens,
// as one plain value. Nothing here is looked up or derived; what the tables
// give for the choices, and so what the screens, the page and the text
// show, is plan/answer.h's pure function of this value.
//
// A list's text is its value. The entry picked in it last stays known when
// the diver types over it, so that the answer can tell a pick from a typed
// text, and a text typed back to the pick from one that is not.
//
// A few fields keep the order of events where the screens' rules depend on
// it; each says so at its declaration. Actions change only the choices.
#pragma once

#include "tables/dive_tables.h"

#include <QString>

#include <array>
#include <optional>

namespace plan {

inline constexpr std::size_t kDepthCount = divetables::kDepths.size();
inline constexpr std::size_t kGroupCount = divetables::kGroups.size();

// A drop-down list: its initial text until the diver picks or types, the
// text picked or typed after that, and the entry picked last.
struct List {
    std::optional<QString> text; // nothing: the list's initial text
    std::optional<std::size_t> picked; // the entry picked last, by its place in the list
    bool operator==(const List&) const = default;
};

struct Choices {
    // The first-dive screen: the depth list, and one bottom-time list per
    // row of the first-dive table (the depth picked last shows its row's).
    List depth;
    std::array<List, kDepthCount> bottomTimes;
    // What the diver wrote over a row's depth limit note; nothing: the table's.
    std::array<std::optional<QString>, kDepthCount> notes;
    QString diveSite1;
    QString diveSite2;
    // One interval list per letter group.
    std::array<List, kGroupCount> intervals;

    // The order of events: a note shown by a bottom-time pick past the
    // depth's limit stays shown through later, shorter picks in the same
    // list, until the next depth pick hides it.
    bool noteKeptShown = false;
    // The order of events: the letter group whose interval list "Klicka
    // här när du har bestämt djup och tid för ditt första dyk" showed. The
    // list shows while the first dive gives that group, and no other list
    // shows until the button is pressed again.
    std::optional<std::size_t> intervalsShownFor;

    // The second-dive screen, open from "Fortsätt ->" until "Tillbaka till
    // dyk1"; it opens empty each time, with the group the first screen gives.
    bool secondOpen = false;
    // One depth list per letter group.
    std::array<List, kGroupCount> secondDepths;
    // Texts the diver typed into the AMDT and RNT fields. The order of
    // events: a second-depth pick writes the table's values over them.
    std::optional<QString> amdt;
    std::optional<QString> rnt;

    bool operator==(const Choices&) const = default;

    // The first-dive screen. Picks name the entry by its place in the list.
    void pickDepth(std::size_t entry);
    void typeDepth(const QString& text);
    void pickBottomTime(std::size_t row, std::size_t entry);
    void typeBottomTime(std::size_t row, const QString& text);
    void writeNote(std::size_t row, const QString& text);
    void typeDiveSite1(const QString& text);
    void typeDiveSite2(const QString& text);
    // "Klicka här när du har bestämt djup och tid för ditt första dyk".
    void revealIntervals();
    void pickInterval(std::size_t group, std::size_t entry);
    void typeInterval(std::size_t group, const QString& text);
    // "Fortsätt ->": the second-dive screen opens, empty.
    void handOver();
    // The second-dive screen; nothing happens while it is not open.
    void pickSecondDepth(std::size_t group, std::size_t entry);
    void typeSecondDepth(std::size_t group, const QString& text);
    void typeAmdt(const QString& text);
    void typeRnt(const QString& text);
    // "Tillbaka till dyk1": the second-dive screen goes, with all it held.
    void goBack();
};

// The entries of the lists, as the tables give them.
QString depthEntry(std::size_t entry);
QString bottomTimeEntry(std::size_t row, std::size_t entry);
QString intervalEntry(std::size_t group, std::size_t entry);
QString secondDepthEntry(std::size_t group, std::size_t entry);

} // namespace plan
