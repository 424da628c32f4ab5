// The road of one plan, as a value: what the diver has picked and typed on
// the two screens, what each screen therefore shows, and the plan that the
// page and the copied text carry. The screens send the diver's actions here
// and show the answers; nothing else decides what is shown or printed.
//
// Every lookup compares the texts the lists show with the tables' texts,
// exactly. A list's text is its value; the entry picked in it last stays
// known when the diver types over it, and a list whose text is not that
// entry gives nothing: no group, note, AMDT or RNT is shown beside it, and
// the page and the text say nothing of that dive.
//
// Where a rule departs from the written design of the screens (a mend), the
// comment at the rule says so.
#pragma once

#include "tables/dive_tables.h"

#include <QDate>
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

// A depth limit note: the table's note of its row, shown in the program's
// language, or what the diver wrote over it.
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

// What the first-dive screen shows.
struct FirstDive {
    List depth;
    std::array<List, kDepthCount> bottomTimes;
    std::optional<std::size_t> shownBottomTimes; // the row whose list is shown
    QString group; // the letter group field
    std::array<Note, kDepthCount> notes;
    std::array<bool, kDepthCount> noteShown{};
    // The stop for the picked depth and time, beside the note; nothing
    // within the limit or beside a typed text.
    std::optional<Stop> stop;
    QString diveSite1;
    QString diveSite2;
    std::array<List, kGroupCount> intervals;
    std::optional<std::size_t> shownInterval; // the letter group whose list is shown
    // The depth list or the shown bottom-time list holds a text that is not
    // the entry picked in it (a mend: the window says so, and shows nothing
    // that a pick gave beside it).
    bool typedNotPicked = false;
    bool operator==(const FirstDive&) const = default;
};

// What the second-dive screen shows, while it is open.
struct SecondDive {
    QString newGroup; // the new-group field
    bool saysWhyNoGroup = false; // a mend: why the hand-over gave no group
    std::array<List, kGroupCount> depths;
    std::optional<std::size_t> shownDepths; // the letter group whose list is shown
    Result amdt; // its `amdt`, or the diver's text
    Result rnt; // its `rnt`, or the diver's text
    bool typedNotPicked = false; // as on the first-dive screen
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

class Road
{
public:
    // The first-dive screen as the program starts; the second is not open.
    Road();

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
    // An interval picked or typed: the list's text is all that counts.
    void pickInterval(std::size_t group, std::size_t entry);
    void typeInterval(std::size_t group, const QString& text);
    // "Fortsätt ->": the second-dive screen opens, afresh.
    void handOver();

    // The second-dive screen; nothing happens while it is not open.
    void pickSecondDepth(std::size_t group, std::size_t entry);
    void typeSecondDepth(std::size_t group, const QString& text);
    void typeAmdt(const QString& text);
    void typeRnt(const QString& text);
    // "Tillbaka till dyk1": the second-dive screen goes, with all it showed.
    void goBack();

    FirstDive firstDive() const;
    bool secondDiveOpen() const { return m_secondOpen; }
    // What the second-dive screen shows; as it opens when it is not open.
    SecondDive secondDive() const;
    Paper paper() const;

    // The entries of the lists, as the tables give them.
    static QString depthEntry(std::size_t entry);
    static QString bottomTimeEntry(std::size_t row, std::size_t entry);
    static QString intervalEntry(std::size_t group, std::size_t entry);
    static QString secondDepthEntry(std::size_t group, std::size_t entry);

private:
    // Whether the first dive's lists show their picks: the depth list, and
    // the bottom-time list of `row` when there is one.
    bool firstDivePicked(std::optional<std::size_t> row) const;
    bool secondDepthPicked() const;
    QString shownGroup() const;
    std::optional<Stop> shownStop() const;
    // Whether the first dive the picks wrote on the page is the one its
    // lists show picked now.
    bool firstDiveOnPaper() const;

    FirstDive m_first;
    std::optional<std::size_t> m_groupRow; // the bottom-time list whose pick gave the group
    std::optional<Stop> m_stop; // the stop that pick gave, past the limit
    bool m_secondOpen = false;
    SecondDive m_second;

    // The page as the picks and the hand-over wrote it.
    Paper m_paper;
    std::optional<std::size_t> m_paperRow; // the bottom-time list whose pick is on it
};

} // namespace plan
