// What the diver's choices give: what each screen shows and the plan on
// paper that the page and the copied text carry, each a pure function of
// the choices (plan/choices.h). Nothing is stored between two answers.
//
// Every lookup compares the texts the lists show with the tables' texts,
// exactly. A result stands only beside the picks it was looked up for: a
// list that shows a text other than its pick gives nothing, and says so.
//
// Where a rule departs from the written design of the screens (a mend), the
// comment at the rule says so.
#pragma once

#include "plan/choices.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace plan {

// A depth limit note: the table's note of its row, or what the diver wrote
// over it.
struct Note {
    std::size_t row = 0;
    std::optional<QString> written;
    bool operator==(const Note&) const = default;
};

// An AMDT or RNT: the repetitive-dive table's, or what the diver typed;
// neither while there is none.
struct Result {
    std::optional<divetables::RepetitiveResult> table;
    std::optional<QString> typed;
    bool operator==(const Result& other) const
    {
        return typed == other.typed && table.has_value() == other.table.has_value()
            && (!table || (table->amdt == other.table->amdt && table->rnt == other.table->rnt));
    }
};

// The safety stop for the first dive's bottom time, past its depth's limit:
// the bottom-time list's row and text, and the stop the tables give for it.
struct Stop {
    std::size_t row = 0;
    QString bottomTime;
    divetables::SafetyStop stop;
    bool operator==(const Stop&) const = default;
};

// Why the second-dive screen has no new group.
enum class NoGroup {
    FirstDive, // the first dive's depth and bottom time give no letter group
    Interval, // no interval of that group's list is chosen
};

// What the first-dive screen shows.
struct FirstDive {
    List depth;
    std::array<List, kDepthCount> bottomTimes;
    std::optional<std::size_t> shownBottomTimes; // the row whose list is shown
    QString group; // the letter group field
    std::array<Note, kDepthCount> notes;
    std::array<bool, kDepthCount> noteShown{};
    // A mend: the shown note holds words of the diver's, not the table's.
    bool noteByHand = false;
    // The stop for the picked depth and time, under the group; nothing
    // within the limit or beside a typed text.
    std::optional<Stop> stop;
    QString diveSite1;
    QString diveSite2;
    std::array<List, kGroupCount> intervals;
    std::optional<std::size_t> shownInterval; // the letter group whose list is shown
    // A mend: the depth list, or the shown bottom-time list, holds a text
    // that is not the entry picked there; each says so at its own list.
    bool depthTyped = false;
    bool bottomTimeTyped = false;
    bool operator==(const FirstDive&) const = default;
};

// What the second-dive screen shows, while it is open.
struct SecondDive {
    QString newGroup; // the new-group field
    std::optional<NoGroup> whyNoGroup; // a mend: why there is no group
    std::array<List, kGroupCount> depths;
    std::optional<std::size_t> shownDepths; // the letter group whose list is shown
    Result amdt;
    Result rnt;
    bool depthTyped = false; // a mend, as on the first-dive screen
    // A mend: the AMDT or RNT shows a text of the diver's, not the table's.
    bool resultByHand = false;
    bool operator==(const SecondDive&) const = default;
};

// The plan on paper: what the page and the copied text carry. An empty text
// is an empty field of the page.
struct Paper {
    QString firstDepth;
    QString firstBottomTime;
    std::optional<Note> note; // the depth limit note of the first dive
    std::optional<Stop> stop; // the stop for the first dive, past its limit
    QString surfaceInterval;
    QString diveSite1;
    QString diveSite2;
    QString secondDepth;
    Result amdt;
    Result rnt;
    // The letter groups, which the page does not carry and the text names.
    QString firstDiveGroup;
    QString newGroup;
    QDate date; // the day of the plan; invalid: today
    bool operator==(const Paper&) const = default;
};

FirstDive firstDiveOf(const Choices& choices);
// What the second-dive screen shows; as it opens when it is not open.
SecondDive secondDiveOf(const Choices& choices);
Paper paperOf(const Choices& choices);

// The letter group the first dive gives, by its place in kGroups: nothing
// unless the depth list and the shown bottom-time list show their picks.
std::optional<std::size_t> firstDiveGroup(const Choices& choices);
// The new group after the interval, by its place in kGroups.
std::optional<std::size_t> newGroupOf(const Choices& choices);

} // namespace plan
