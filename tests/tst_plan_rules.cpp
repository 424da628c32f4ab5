// The rules of the plan, without a window: rows of the diver's actions and
// what the screens, the page and the text must then show. Each row plays
// its actions on fresh choices and checks what they give; nothing else runs.
//
// The actions are the steps of choice_steps.h, the words the screen tests
// play on the real widgets too.
//
// Answers are "name=value": the names are those of answer() below.
#include "choice_steps.h"

#include "plan/answer.h"
#include "plan/plan_text.h"
#include "plan/table_texts.h"

#include <QtTest>

#include <functional>
#include <map>

using plan::Choices;

namespace {

// The tables hold UTF-8 as string_view. The length is passed because a view need not end in a null
// character.
QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A list with no text reads as "(initial)", the word the rows use for a list in which nothing has
// been chosen or typed.
QString listText(const plan::List& list)
{
    return list.text.value_or(QStringLiteral("(initial)"));
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// Turns a group index into its letter from divetables::kGroups. No group gives empty text, so
// "interval list=" in a row means no list is shown.
QString letter(std::optional<std::size_t> group)
{
    return group ? fromTable(divetables::kGroups[*group]) : QString();
}

// Turns a depth row into its depth text from divetables::kDepths, e.g. the 12 m row gives "12". No
// row gives empty text.
QString depthOf(std::optional<std::size_t> row)
{
    return row ? fromTable(divetables::kDepths[*row]) : QString();
}

// Tells a written note from the table's: "written:" plus the diver's text, or "table:" plus the
// depth of the note's row, e.g. "table:21". No note gives empty text.
QString noteOnPaper(const std::optional<plan::Note>& note)
{
    if (!note)
        return {};
    return note->written ? QStringLiteral("written:") + *note->written : QStringLiteral("table:") + depthOf(note->row);
}

// A stop as "time:over:stop", "+" for "at least"; empty for none.
QString stopOf(const std::optional<plan::Stop>& stop)
{
    // Example: bottom time 60, 15 min over and at least 14 min of stop give "60:15:14+"; 150, 20
    // and 5 without "at least" give "150:20:5".
    if (!stop)
        return {};
    return QStringLiteral("%1:%2:%3%4")
        .arg(stop->bottomTime)
        .arg(stop->stop.minutesOver)
        .arg(stop->stop.stopMinutes)
        .arg(stop->stop.atLeast ? QStringLiteral("+") : QString());
}

// What the road answers to `name`, as a text.
QString answer(const Choices& road, const QString& name)
{
    // The first dive, the second dive and the paper are worked out once from the road. Each lambda
    // below only formats a part of them, and only when its name is asked for.
    const plan::FirstDive first = plan::firstDiveOf(road);
    const plan::SecondDive second = plan::secondDiveOf(road);
    const plan::Paper paper = plan::paperOf(road);
    // The lambdas capture these locals by reference. That holds because every lambda is called
    // before answer returns.
    const std::map<QString, std::function<QString()>> answers = {
        {"depth", [&] { return listText(first.depth); }},
        {"time list", [&] { return depthOf(first.shownBottomTimes); }},
        {"time", [&] { return first.shownBottomTimes ? listText(first.bottomTimes[*first.shownBottomTimes]) : QString(); }},
        {"group", [&] { return first.group; }},
        {"stop", [&] { return stopOf(first.stop); }},
        {"paper stop", [&] { return stopOf(paper.stop); }},
        {"notes",
            [&] {
                // The depths of all rows whose note is shown, in row order and joined by commas,
                // e.g. "21". The text is empty when no note is shown.
                QStringList shown;
                for (std::size_t row = 0; row < plan::kDepthCount; ++row)
                    if (first.noteShown[row])
                        shown << depthOf(row);
                return shown.join(QLatin1Char(','));
            }},
        {"interval list", [&] { return letter(first.shownInterval); }},
        {"typed depth", [&] { return yesNo(first.depthTyped); }},
        {"typed time", [&] { return yesNo(first.bottomTimeTyped); }},
        {"note by hand", [&] { return yesNo(first.noteByHand); }},
        {"second", [&] { return road.secondOpen ? QStringLiteral("open") : QStringLiteral("closed"); }},
        {"new group", [&] { return second.newGroup; }},
        {"why no group",
            [&] {
                // "no" when nothing is given as a reason; otherwise it names which of the two
                // reasons kept the second dive from a group.
                if (!second.whyNoGroup)
                    return QStringLiteral("no");
                return *second.whyNoGroup == plan::NoGroup::FirstDive ? QStringLiteral("first dive")
                                                                      : QStringLiteral("interval");
            }},
        {"depth list", [&] { return letter(second.shownDepths); }},
        {"second depth", [&] { return second.shownDepths ? listText(second.depths[*second.shownDepths]) : QString(); }},
        {"amdt", [&] { return plan::amdtText(second.amdt); }},
        {"rnt", [&] { return plan::rntText(second.rnt); }},
        {"typed second", [&] { return yesNo(second.depthTyped); }},
        {"result by hand", [&] { return yesNo(second.resultByHand); }},
        {"paper depth", [&] { return paper.firstDepth; }},
        {"paper time", [&] { return paper.firstBottomTime; }},
        {"paper note", [&] { return noteOnPaper(paper.note); }},
        {"paper interval", [&] { return paper.surfaceInterval; }},
        {"paper sites", [&] { return paper.diveSite1 + QLatin1Char('|') + paper.diveSite2; }},
        {"paper second", [&] { return paper.secondDepth; }},
        {"paper amdt", [&] { return plan::amdtOnPaper(paper.amdt); }},
        {"paper rnt", [&] { return plan::rntOnPaper(paper.rnt); }},
        {"paper note text", [&] { return paper.note ? plan::noteOnPaper(*paper.note) : QString(); }},
        {"paper groups", [&] { return paper.firstDiveGroup + QLatin1Char(',') + paper.newGroup; }},
    };
    // "text:Den justerade": the line of the plan as text that starts so.
    if (name.startsWith(QLatin1String("text:"))) {
        // mid(5) drops "text:", so "text:Den justerade" returns the first line of planText that
        // begins "Den justerade". With no such line the answer is empty, which lets a row such as
        // "text:Bokstavsgrupp=" demand that the line is absent.
        const QString start = name.mid(5);
        for (const QString& line : plan::planText(paper).split(QLatin1Char('\n')))
            if (line.startsWith(start))
                return line;
        return QString();
    }
    // An unknown name answers with a message that no expected value matches, so a misspelt name
    // fails its row and shows itself in the output.
    const auto it = answers.find(name);
    return it == answers.end() ? QStringLiteral("(no such answer: %1)").arg(name) : it->second();
}

} // namespace

// A data-driven test over roads of actions, plus one test that walks every entry of every
// bottom-time list.
class tst_PlanRules : public QObject
{
    Q_OBJECT

private slots:
    void road_data();
    void road();
    void everyEntryOfEveryListIsItsOwnPick();
};

void tst_PlanRules::road_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("answers");
    const QString note12 = QStringLiteral("table:12");
    // Adds one row: its tag, the actions to play and the name=value answers to check.
    const auto row = [](const char* tag, QStringList actions, QStringList answers) {
        QTest::newRow(tag) << actions << answers;
    };
    // A road shared by many rows: 21 m for 60 min gives group K, and 0:29 - 0:49 from K's list
    // gives new group J once "go" is played.
    const QStringList road21 = {"site1:Gåsön", "site2:Ornö", "depth:21", "time:60", "reveal", "interval:0:29 - 0:49"};

    // At start.
    row("start", {}, {"depth=(initial)", "time list=", "group=", "notes=", "interval list=", "typed depth=no", "typed time=no",
                         "second=closed", "paper depth=", "paper note="});

    // The first dive.
    row("depth 12 shows its list", {"depth:12"},
        {"time list=12", "time=(initial)", "group=", "notes=", "paper depth=12", "paper time=", "paper note="});
    // The paper note is "table:12" as soon as a time is picked at 12 m. With a depth and no time,
    // as in the row above, it is empty.
    row("12 m for 150 min: L and the note", {"depth:12", "time:150"},
        {"group=L", "notes=12", "paper depth=12", "paper time=150", "paper note=" + note12});
    // Once shown, the 12 m note stays after a time that would show none; a change of depth, as in
    // the next row, hides it.
    row("then 100 min: I, and the note stays", {"depth:12", "time:150", "time:100"},
        {"group=I", "notes=12", "paper time=100"});
    row("then 15 m: notes hidden, and (a mend) no group and no time on paper",
        {"depth:12", "time:150", "time:100", "depth:15"},
        {"time list=15", "group=", "notes=", "paper depth=15", "paper time=", "paper note="});
    // A time within the limit shows no note, yet the paper note is the table's 12 m note all the
    // same.
    row("12 m for 5 min: A, no note shown, the note on paper all the same", {"depth:12", "time:5"},
        {"group=A", "notes=", "paper note=" + note12});
    // 130 min at 12 m is still within the limit: group K, no note and no stop, though the paper
    // note stands.
    row("12 m for 130 min: K, at the limit, no note", {"depth:12", "time:130"},
        {"group=K", "notes=", "stop=", "paper note=" + note12});
    row("21 m for 50 min: J and its note", {"depth:21", "time:50"}, {"group=J", "notes=21"});
    row("30 m for 40 min: K and its note", {"depth:30", "time:40"}, {"group=K", "notes=30"});
    row("39 m for 8 min: D, no note", {"depth:39", "time:8"}, {"group=D", "notes="});
    // A new depth after a full pick has its own list with nothing picked, and the paper loses the
    // time and the note.
    row("18 m for 80 min, then 39 m: nothing picked there", {"depth:18", "time:80", "depth:39"},
        {"time list=39", "group=", "notes=", "paper depth=39", "paper time=", "paper note="});
    // Picking the same depth again with no time picked changes nothing.
    row("the same depth twice", {"depth:12", "depth:12"}, {"time list=12", "group=", "paper depth=12"});
    row("33 m for 20 min: G and its note", {"depth:33", "time:20"}, {"group=G", "notes=33"});
    row("39 m for 25 min: J and its note", {"depth:39", "time:25"}, {"group=J", "notes=39"});
    row("21 m for 60 min: K and its note", {"depth:21", "time:60"},
        {"group=K", "notes=21", "paper note=table:21"});
    // The stop for this dive stands beside the pick that gave it, as the group.
    row("start: no stop", {}, {"stop=", "paper stop="});
    // The stop of 21 m for 60 min: at least 14 min, with 15 min over, the same on the screen and
    // on paper.
    row("21 m for 60 min: at least 14 min, 15 over", {"depth:21", "time:60"}, {"stop=60:15:14+", "paper stop=60:15:14+"});
    row("12 m for 150 min: 5 min", {"depth:12", "time:150"}, {"stop=150:20:5", "paper stop=150:20:5"});
    // Going back to 45 min keeps the shown note but drops the stop, which belongs only to the pick
    // that gives it.
    row("within the limit again: the note stays, the stop goes", {"depth:21", "time:60", "time:45"},
        {"notes=21", "stop=", "paper stop="});
    row("another depth: no stop", {"depth:21", "time:60", "depth:24"}, {"stop=", "paper stop="});
    // A typed time, even one minute off the pick, drops the stop. Typing the picked 60 again, as
    // in the next row, brings it back as if picked.
    row("a time typed over the pick: no stop", {"depth:21", "time:60", "type time:61"}, {"stop=", "paper stop="});
    row("typed back to the pick: the stop again", {"depth:21", "time:60", "type time:61", "type time:60"},
        {"stop=60:15:14+", "paper stop=60:15:14+"});
    row("a depth typed over: no stop", {"depth:21", "time:60", "type depth:20"}, {"stop=", "paper stop="});
    // The stop stays on paper after the hand-over to the second dive.
    row("the stop is on paper through the second dive",
        {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go"}, {"paper stop=60:15:14+"});
    // A note written over the table's is marked "(för hand)" in the paper's note text and in the
    // plan text; the row finds the plan text line by its opening words.
    row("a note written over is on paper as on the screen, marked",
        {"depth:21", "time:60", "note:Min egen anteckning"},
        {"note by hand=yes", "paper note=written:Min egen anteckning",
            "paper note text=Min egen anteckning (för hand)", "text:Min egen=Min egen anteckning (för hand)"});
    // A later pick keeps the diver's note instead of the table's.
    row("... and through the next pick", {"depth:21", "time:60", "note:Min egen anteckning", "time:50"},
        {"notes=21", "note by hand=yes", "paper note=written:Min egen anteckning"});
    row("the table's note: not marked", {"depth:21", "time:60"}, {"note by hand=no", "paper note=table:21"});

    // The interval and the hand-over.
    row("reveal shows the group's interval list", {"depth:12", "time:25", "reveal"}, {"group=C", "interval list=C"});
    // With only a depth picked there is no group, so reveal shows no list.
    row("reveal with no group shows none", {"depth:12", "reveal"}, {"interval list="});
    // C and 1:40 - 4:49 give new group B. "paper groups" shows the first dive's group, a comma,
    // then the new group.
    row("C, 1:40 - 4:49: new group B", {"depth:12", "time:25", "reveal", "interval:1:40 - 4:49", "go"},
        {"second=open", "new group=B", "depth list=B", "why no group=no", "paper interval=1:40 - 4:49",
            "paper groups=C,B"});
    // The first entry of L's list gives L, and the last entry gives A.
    row("L, first entry: L", {"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go"},
        {"new group=L", "depth list=L", "paper interval=0:10 - 0:26"});
    row("L, last entry: A", {"depth:12", "time:150", "reveal", "interval:9:13 - 24:00", "go"},
        {"new group=A", "depth list=A", "paper interval=9:13 - 24:00"});
    row("J from 39 m", {"depth:39", "time:25", "reveal", "interval:0:10 - 0:31", "go"},
        {"group=J", "new group=J", "paper interval=0:10 - 0:31"});
    // 0:10 - 24:00 is not an entry of C's list, so typing it gives no group, with the interval as
    // the reason.
    row("another group's entry typed gives no group",
        {"depth:12", "time:25", "reveal", "type interval:0:10 - 24:00", "go"},
        {"new group=", "why no group=interval", "paper interval="});
    // A depth picked after the interval clears the first dive's group. The reason is then the
    // first dive, and the interval leaves the paper too.
    row("a new depth after the interval: no group",
        {"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "depth:15", "go"},
        {"group=", "new group=", "why no group=first dive", "paper interval=", "paper depth=15"});
    row("typed interval is as picked", {"depth:12", "time:25", "reveal", "type interval:1:40 - 4:49", "go"},
        {"new group=B", "paper interval=1:40 - 4:49"});
    // A typed interval must match its entry blank for blank. Without blanks it gives no group and
    // no list, while the first group C stays on paper.
    row("typed interval without blanks gives no group",
        {"depth:12", "time:25", "reveal", "type interval:1:40-4:49", "go"},
        {"new group=", "depth list=", "why no group=interval", "paper interval=", "paper groups=C,"});
    // Revealing and going on with no entry picked gives no group.
    row("nothing picked in the interval list", {"depth:12", "time:25", "reveal", "go"},
        {"new group=", "why no group=interval", "paper interval="});
    // Going on without a reveal gives no interval, but the sites still reach the paper.
    row("go before reveal", {"site1:A", "site2:B", "depth:12", "time:25", "go"},
        {"new group=", "paper interval=", "paper sites=A|B"});
    // A new pick that gives group D hides the list revealed for C, and the interval picked in it
    // leaves the paper as well.
    row("a mend: the list revealed for an earlier group goes with it",
        {"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "depth:12", "time:30"},
        {"group=D", "interval list=", "paper interval=", "paper groups=D,"});
    row("... and gives no group", {"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "depth:12", "time:30", "go"},
        {"new group=", "why no group=interval", "paper interval="});
    // Going back to 25 min restores group C, its list and the interval picked in it, so new group
    // A is on paper again.
    row("... and comes back with its group and its pick",
        {"depth:12", "time:25", "reveal", "interval:4:50 - 24:00", "time:30", "time:25"},
        {"group=C", "interval list=C", "paper interval=4:50 - 24:00", "paper groups=C,A"});
    // Group F from 30 m hides K's list and drops the interval from paper.
    row("another depth's group hides the list", road21 + QStringList{"depth:30", "time:20"},
        {"group=F", "interval list=", "paper interval=", "paper groups=F,"});
    // Revealing again shows F's list, but the interval picked in K's list does not carry over to
    // it.
    row("revealed again: the new group's list", road21 + QStringList{"depth:30", "time:20", "reveal"},
        {"group=F", "interval list=F", "paper interval="});
    // AMDT is 0 min with a wait of 32 min, with three blanks before the parenthesis, and the paper
    // holds the same text.
    row("the road to the second dive", road21 + QStringList{"go", "second:15"},
        {"new group=J", "amdt=0 min   (Vänta minst 32 min innan du dyker igen)", "rnt=87", "paper depth=21",
            "paper time=60", "paper interval=0:29 - 0:49", "paper sites=Gåsön|Ornö", "paper second=15",
            "paper amdt=0 min   (Vänta minst 32 min innan du dyker igen)", "paper rnt=87", "paper groups=K,J"});
    // Empty sites played later replace the earlier names, so both sites are empty on paper.
    row("empty sites replace earlier ones", road21 + QStringList{"go", "back", "site1:", "site2:", "go"},
        {"paper sites=|"});

    // The second dive.
    row("J, 12 m: 14 min and 116", road21 + QStringList{"go", "second:12"}, {"amdt=14 min", "rnt=116"});
    // Group K at 27 m gives 0 min with a wait of 50 min, and RNT 47.
    row("group K at 27 m", {"depth:12", "time:150", "reveal", "interval:0:27 - 0:45", "go", "second:27"},
        {"new group=K", "amdt=0 min   (Vänta minst 50 min innan du dyker igen)", "rnt=47"});
    // Group B at 39 m gives 0 min with a call to dive shallower instead of a wait.
    row("group B at 39 m: shallower", {"depth:12", "time:15", "reveal", "interval:0:10 - 3:20", "go", "second:39"},
        {"new group=B", "amdt=0 min (dyk grundare)", "rnt=6"});
    // A wait of more than an hour is written as hours and minutes, "1:05 tim".
    row("group L at 27 m", {"depth:12", "time:150", "reveal", "interval:0:10 - 0:26", "go", "second:27"},
        {"new group=L", "amdt=0 min   (Vänta minst 1:05 tim innan du dyker igen)", "rnt=53", "paper second=27"});
    row("group A at 39 m", {"depth:12", "time:5", "reveal", "interval:0:10 - 24:00", "go", "second:39"},
        {"new group=A", "amdt=5 min", "rnt=3"});
    // Typed AMDT and RNT stay on the screen and are marked "(för hand)" on paper.
    row("the diver's own AMDT and RNT stay until a pick finds a row",
        road21 + QStringList{"go", "second:12", "amdt:20 min", "rnt:99"},
        {"amdt=20 min", "rnt=99", "result by hand=yes", "paper amdt=20 min (för hand)", "paper rnt=99 (för hand)"});
    // The paper keeps the three blanks of the typed AMDT, while the text line shows one blank and
    // adds the mark. The RNT line adds "min" after the typed 5.
    row("a typed AMDT is the diver's on the page and in the text",
        road21 + QStringList{"go", "second:15", "amdt:90 min   (Vänta minst 32 min innan du dyker igen)", "rnt:5"},
        {"result by hand=yes", "paper amdt=90 min   (Vänta minst 32 min innan du dyker igen) (för hand)",
            "text:Den justerade=Den justerade maximala dyktiden (AMDT) blir 90 min (Vänta minst 32 min innan du dyker "
            "igen) (för hand)",
            "text:och ditt=och ditt kvarvarande kväveöverskott (RNT) är då 5 min (för hand)"});
    // Typing the very value the table gives, 87, does not count as by hand and gets no mark.
    row("the table's own text typed: not marked", road21 + QStringList{"go", "second:15", "rnt:87"},
        {"result by hand=no", "paper rnt=87", "text:och ditt=och ditt kvarvarande kväveöverskott (RNT) är då 87 min"});
    // A depth picked after a typed RNT writes the table's values over it and clears the mark.
    row("a pick writes the table's over the typed", road21 + QStringList{"go", "second:15", "rnt:5", "second:12"},
        {"rnt=116", "result by hand=no", "paper rnt=116"});
    // A typed AMDT with no second depth picked is still marked.
    row("an AMDT typed with no depth picked is marked", road21 + QStringList{"go", "amdt:30 min"},
        {"result by hand=yes", "paper amdt=30 min (för hand)"});
    // Right after the hand-over, nothing of the second dive is on paper yet.
    row("printed right after the hand-over: no AMDT or RNT", road21 + QStringList{"go"},
        {"paper second=", "paper amdt=", "paper rnt="});
    // Going back and on again opens the second dive from nothing: its depth list is at its start,
    // with no AMDT or RNT.
    row("back and forward: the second dive from nothing", road21 + QStringList{"go", "second:15", "back", "go"},
        {"second=open", "second depth=(initial)", "amdt=", "rnt=", "paper second=", "paper amdt="});
    // Back closes the second dive and leaves the first dive with its group K and K's list shown.
    row("back closes the second dive", road21 + QStringList{"go", "second:15", "back"},
        {"second=closed", "group=K", "interval list=K"});
    // A second hand-over takes the new first dive: 12 m for 40 min gives E, and 0:10 - 0:54 from
    // E's list gives E.
    row("a second hand-over after a new first dive",
        road21 + QStringList{"go", "back", "depth:12", "time:40", "reveal", "interval:0:10 - 0:54", "go"},
        {"new group=E", "depth list=E", "paper depth=12", "paper time=40", "paper interval=0:10 - 0:54"});

    // A typed text beside no result that is not its own (a mend).
    row("a depth typed over 27 m", {"depth:27", "time:20", "type depth:20"},
        {"depth=20", "time list=27", "group=", "notes=", "typed depth=yes", "typed time=no", "paper depth=",
            "paper time=", "paper note="});
    // Typing 27 over its own pick restores group F and the paper values, as if the depth had been
    // picked.
    row("typed back to the pick, all is shown again", {"depth:27", "time:20", "type depth:20", "type depth:27"},
        {"group=F", "typed depth=no", "paper depth=27", "paper time=20"});
    // A depth typed before any pick shows no time list.
    row("a depth typed at start", {"type depth:21"}, {"typed depth=yes", "time list=", "paper depth="});
    // 61 min is not in the list for 21 m. There is no group, note, stop or paper value, while the
    // depth still counts as picked.
    row("a time typed over the pick", {"depth:21", "time:60", "type time:61"},
        {"time=61", "group=", "notes=", "typed time=yes", "typed depth=no", "paper depth=", "paper time=",
            "paper note="});
    // 50 min is an entry of this list, yet typing it is no pick: the group stays empty, though
    // picking 50 min gives J.
    row("another entry typed over the pick is no pick either", {"depth:21", "time:60", "type time:50"},
        {"time=50", "group=", "notes=", "stop=", "typed time=yes", "paper time=", "paper groups=,"});
    // A time picked while the depth stands typed gives nothing of the dive.
    row("a depth typed over, then a time picked: nothing of the dive",
        {"depth:27", "type depth:20", "time:20"}, {"group=", "paper depth=", "paper time=", "typed depth=yes"});
    // Typing the depth back to 27 restores both picks: group F, no note on the screen, but the
    // table's 27 m note on paper.
    row("... once the depth is typed back, both lists show their picks",
        {"depth:27", "type depth:20", "time:20", "type depth:27"},
        {"group=F", "notes=", "typed depth=no", "paper depth=27", "paper time=20", "paper note=table:27"});
    // A time typed over after the interval is picked leaves no first dive. Go then gives no group
    // for that reason, and the paper shows no groups.
    row("a time typed over, handed over, then the second dive picked: no first dive on paper",
        {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "type time:61", "go"},
        {"new group=", "why no group=first dive", "paper depth=", "paper time=", "paper groups=,"});
    // The same holds for a typed depth, and the picked interval leaves the paper with it.
    row("a typed depth gives no group to hand over",
        {"depth:27", "time:20", "reveal", "interval:0:10 - 0:45", "type depth:20", "go"},
        {"new group=", "why no group=first dive", "paper depth=", "paper interval=", "paper groups=,"});
    // Reveal shows no list while the depth is typed.
    row("reveal with a typed depth shows no list", {"depth:27", "time:20", "type depth:20", "reveal"},
        {"interval list="});
    // A typed second depth looks nothing up: there is no AMDT or RNT, and nothing of the second
    // dive is on paper.
    row("a second depth typed over 12 m", road21 + QStringList{"go", "second:12", "type second:20"},
        {"second depth=20", "amdt=", "rnt=", "typed second=yes", "paper second=", "paper amdt=", "paper rnt="});
    // Typed back to 12, the second depth is a pick again, and its 14 min and 116 return.
    row("the second depth typed back", road21 + QStringList{"go", "second:12", "type second:20", "type second:12"},
        {"amdt=14 min", "rnt=116", "typed second=no", "paper second=12"});
    // A typed AMDT stays beside a typed depth, while the table's RNT is gone.
    row("the diver's own AMDT stays beside a typed depth",
        road21 + QStringList{"go", "second:12", "amdt:20 min", "type second:20"}, {"amdt=20 min", "rnt="});
    // A second depth typed before any pick looks nothing up either.
    row("a second depth typed, no pick: nothing looked up", road21 + QStringList{"go", "type second:15"},
        {"amdt=", "typed second=yes", "paper second="});

    // A picked depth shows its list as it was, and what that gives.
    row("a depth picked again: its time and its group", {"depth:21", "time:60", "depth:24", "depth:21"},
        {"time=60", "group=K", "notes=21", "stop=60:15:14+", "typed time=no", "paper depth=21", "paper time=60",
            "paper groups=K,"});
    // Another depth has its own list, not the 60 min picked at 21 m.
    row("another depth: its own list, nothing picked", {"depth:21", "time:60", "depth:24"},
        {"time list=24", "time=(initial)", "group=", "paper depth=24", "paper time=", "paper groups=,"});
    row("a depth picked again after a shorter time: the note as that time gives",
        {"depth:21", "time:60", "time:45", "depth:24", "depth:21"}, {"time=45", "group=I", "notes=", "stop="});

    // Typed over, handed over, back, and typed back to the pick: the whole
    // first dive is there again, its group beside its bottom time.
    row("typed back after a hand-over",
        {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "type time:61", "go", "back", "type time:60"},
        {"group=K", "typed time=no", "interval list=K", "paper depth=21", "paper time=60", "paper groups=K,J",
            "paper interval=0:29 - 0:49", "text:Du dyker=Du dyker på max 21 meters djup i 60 minuter första dyket"});
    // Typing over after the hand-over empties the group, so the text has no "Bokstavsgrupp" line
    // at all.
    row("typed over after a hand-over and back: no group beside no time",
        {"depth:21", "time:60", "reveal", "interval:0:29 - 0:49", "go", "back", "type time:61"},
        {"group=", "paper depth=", "paper time=", "paper groups=,", "text:Bokstavsgrupp="});

    // The groups in the text (a mend: the first dive's also without a new group).
    row("no new group: the first dive's group still named", {"depth:12", "time:25", "go"},
        {"paper groups=C,"});
}

// Each row starts from fresh Choices. A step that play rejects fails the row with the reason play
// wrote into why.
void tst_PlanRules::road()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, answers);
    Choices road;
    for (const QString& step : actions) {
        QString why;
        QVERIFY2(steps::play(road, step, &why), qPrintable(why));
    }
    for (const QString& expected : answers) {
        // The text is split at the first '=' only: the name is what comes before it and the value
        // is all that follows. So "text:Du dyker=Du dyker på ..." keeps its value whole even if
        // the value held another '='.
        const QString name = expected.section(QLatin1Char('='), 0, 0);
        const QString value = expected.section(QLatin1Char('='), 1);
        // On a mismatch, the message names the answer, what it gave and what was expected.
        QVERIFY2(answer(road, name) == value,
            qPrintable(QStringLiteral("%1: %2, expected %3").arg(name, answer(road, name), value)));
    }
}

// Walks all kDepthCount depth rows and every entry of each row's list. Each entry gets fresh
// choices, with the depth picked before the time, as a diver picks them.
void tst_PlanRules::everyEntryOfEveryListIsItsOwnPick()
{
    // Picking any entry of any list never reads as typed, and every pick of
    // the first dive gives a group.
    for (std::size_t row = 0; row < plan::kDepthCount; ++row) {
        const auto entries = divetables::firstDiveRows()[row].entries;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            Choices road;
            road.pickDepth(row);
            road.pickBottomTime(row, e);
            const plan::FirstDive first = plan::firstDiveOf(road);
            QVERIFY(!first.depthTyped && !first.bottomTimeTyped);
            // The group, and whether the note shows, must be the table entry's own for every
            // entry.
            QCOMPARE(first.group, fromTable(entries[e].group));
            QCOMPARE(first.noteShown[row], entries[e].revealsNote);
        }
    }
}

// QTEST_APPLESS_MAIN, as nothing here needs widgets or an application object.
QTEST_APPLESS_MAIN(tst_PlanRules)
#include "tst_plan_rules.moc"
