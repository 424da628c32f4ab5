/*
 * Checks the dive tables against a second copy written out in this file, and against rules that
 * the tables' own numbers must keep. The tables are the first-dive rows, the surface-interval
 * groups and the repetitive-dive rows. Each golden array feeds a `_data` function, and its slot
 * compares the stored rows field by field. The slot also runs the matching lookup, so the tests
 * cover what a pick returns as well as what is stored. Other slots recompute counts, orderings,
 * stops and sums from the texts, using the small parsing helpers below. Lookups must match exact
 * texts only, and only within the row or group they are given.
 */
#include "tables/dive_tables.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

using namespace divetables;

namespace {

// Builds the QString from the view's pointer and explicit length, so the view does not need to be
// null-terminated.
QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Everything below is a second, independent transcription of the tables and
// of what they state about themselves. A slip in either copy shows up as a
// mismatch; the figures are read as numbers only here, never by the tables.

const QString kLetters = QStringLiteral("ABCDEFGHIJKL");
// The ten depths in table order. Every depth-indexed loop and every per-depth golden string below
// relies on this order and count.
const QStringList kDepthTexts = {"12", "15", "18", "21", "24", "27", "30", "33", "36", "39"};

// Position 0..11 of a group letter, read from this file's own alphabet.
int letterPosition(std::string_view group)
{
    const QString text = q(group);
    // Anything that is not exactly one character gives -1. A single character outside A..L also
    // gives -1, because indexOf finds nothing. For example, "C" gives 2, while "c" and "CC" give
    // -1.
    return text.size() == 1 ? int(kLetters.indexOf(text)) : -1;
}

// Returns the value of a digits-only text, or -1 for empty text or text with anything else in it.
// A digit run too long for int comes back from QString::toInt as 0.
int wholeNumber(std::string_view text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString s = q(text);
    return digits.match(s).hasMatch() ? s.toInt() : -1;
}

// "H:MM" as minutes after midnight, or -1.
int clockMinutes(const QString& text)
{
    static const QRegularExpression clock(QStringLiteral("^([0-9]+):([0-9]{2})$"));
    const auto m = clock.match(text);
    // Hours may have any number of digits, and minutes need exactly two, which are not
    // range-checked here. For example, "1:40" gives 1*60 + 40 = 100, and "24:00" gives 1440.
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// Finds a row by linear search on the exact depth text and returns a pointer into the stored
// table, or null when no row has that text.
const FirstDiveRow* firstDiveRowOf(const QString& depth)
{
    for (const auto& row : firstDiveRows())
        if (q(row.depth) == depth)
            return &row;
    return nullptr;
}

// First-dive table: "<bottom time><group>", a trailing * where the entry
// reveals the depth limit note.
// The second transcription of the tables, row by row as they are written.
// clang-format off
struct GoldenFirstDiveRow {
    const char* depth;
    const char* entries;
};
// Tokens are split on single spaces, so each golden string must use exactly one blank between
// entries. For example, "60J*" reads as 60 minutes, group J, note revealed.
const GoldenFirstDiveRow kGoldenFirstDive[] = {
    {"12", "5A 15B 25C 30D 40E 50F 70G 80H 100I 110J 130K 150L*"},
    {"15", "10B 15C 25D 30E 40F 50G 60H 70I 80J 100L*"},
    {"18", "10B 15C 20D 25E 30F 40G 50H 55I 60J* 80L*"},
    {"21", "5B 10C 15D 20E 30F 35G 40H 45I 50J* 60K* 70L*"},
    {"24", "5B 10C 15D 20E 25F 30G 35H 40I* 50K* 60L*"},
    {"27", "5B 10C 12D 15E 20F 25G 30H* 40J* 50L*"},
    {"30", "5B 7C 10D 15E 20F 22G 25H* 40K*"},
    {"33", "5C 10D 13E 15F 20G* 30J*"},
    {"36", "5C 10D 12E 15F* 25I* 30J*"},
    {"39", "5C 8D 10E* 25J*"},
};

struct GoldenNote {
    const char* depth;
    // The deepest bottom time that is still within the limit. An entry reveals the note exactly
    // when its time is greater than this.
    int maxMinutes;
    const char* text;
};
// Compared character for character, including each "\r\n" and the doubled blanks.
// safetyStopIsTheNotes collapses that whitespace before it parses the sentences.
const GoldenNote kGoldenNotes[] = {
    {"12", 130, "130 minuter är maxtiden på djup \r\n12 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter innan du fortsätter din \r\nuppstigning.\r\n"},
    {"15", 80, "80 minuter är maxtiden på djup \r\nmellan 12 - 15 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter innan du fortsätter din uppstigning.\r\n"},
    {"18", 55, "55 minuter är maxtiden på djup \r\nmellan 15 - 18 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 5 - 25 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 7 min innan du fortsätter din \r\nuppstigning.\r\n"},
    {"21", 45, "45 minuter är maxtiden på djup \r\nmellan 18 - 21 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 5 - 15 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 8 min innan du fortsätter din \r\nuppstigning.  Om du överskrider \r\nmaximal dyktid med mellan 15 - 25 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 14 min innan du fortsätter din \r\nuppstigning.\r\n"},
    {"24", 35, "35 minuter är maxtiden på djup \r\nmellan 21 - 24 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 5 - 15 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 10 min innan du fortsätter din \r\nuppstigning.  Om du överskrider \r\nmaximal dyktid med mellan 15 - 25 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 17 min innan du fortsätter din \r\nuppstigning.\r\n"},
    {"27", 25, "25 minuter är maxtiden på djup \r\nmellan 24 - 27 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 5 - 15 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 7 min innan du fortsätter din \r\nuppstigning.  Om du överskrider \r\nmaximal dyktid med mellan 15 - 25 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 18 min innan du fortsätter din \r\nuppstigning.\r\n"},
    {"30", 22, "22 minuter är maxtiden på djup \r\nmellan 27 - 30 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 3 - 18 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 15 min innan du fortsätter din \r\nuppstigning. \r\n"},
    {"33", 15, "15 minuter är maxtiden på djup \r\nmellan 30-33 meter. Om din totala \r\ndyktid överskrider maximal dyktid \r\nmed upp till 5 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan  5 - 15 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 7 min innan du fortsätter din \r\nuppstigning.\r\n"},
    {"36", 12, "12 minuter är maxtiden på djup \r\nmellan 33 - 36 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 3 - 13 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 6 min innan du fortsätter din \r\nuppstigning.  Om du överskrider \r\nmaximal dyktid med mellan 13 - 18 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 14 min innan du fortsätter din \r\nuppstigning.\r\n"},
    {"39", 8, "8 minuter är maxtiden på djup \r\nmellan 36 - 39 meter. Om din totala \r\ndyktid överskrider maximal dyktid \r\nmed upp till 2 min \r\nså måste du \r\ngöra ett säkerhetsstopp på 5 meters \r\ndjup i 5 minuter. Om du överskrider \r\nmaximal dyktid med mellan 2 - 17 \r\nmin måste ditt säkerhetsstopp vara \r\nminst 10 min innan du fortsätter din \r\nuppstigning. \r\n"},
};

// Surface-interval table: "<entry text> <new group>", entries split by |.
struct GoldenIntervalRow {
    const char* group;
    const char* entries;
};
// Each entry ends in a blank and one letter. intervalsMatchTranscription strips those two
// characters to get the interval text, and keeps the last character as the new group.
const GoldenIntervalRow kGoldenIntervals[] = {
    {"A", "0:10 - 24:00 A"},
    {"B", "0:10 - 3:20 B|3:21 - 24:00 A"},
    {"C", "0:10 - 1:39 C|1:40 - 4:49 B|4:50 - 24:00 A"},
    {"D", "0:10 - 1:09 D|1:10 - 2:38 C|2:39 - 5:48 B|5:49 - 24:00 A"},
    {"E", "0:10 - 0:54 E|0:55 - 1:57 D|1:58 - 3:24 C|3:25 - 6:34 B|6:35 - 24:00 A"},
    {"F", "0:10 - 0:45 F|0:46 - 1:29 E|1:30 - 2:28 D|2:29 - 3:57 C|3:58 - 7:05 B|7:06 - 24:00 A"},
    {"G", "0:10 - 0:40 G|0:41 - 1:15 F|1:16 - 1:59 E|2:00 - 2:58 D|2:59 - 4:25 C|4:26 - 7:35 B|7:36 - 24:00 A"},
    {"H", "0:10 - 0:36 H|0:37 - 1:06 G|1:07 - 1:41 F|1:42 - 2:23 E|2:24 - 3:20 D|3:21 - 4:49 C|4:50 - 7:59 B|8:00 - 24:00 A"},
    {"I", "0:10 - 0:33 I|0:34 - 0:59 H|1:00 - 1:29 G|1:30 - 2:02 F|2:03 - 2:44 E|2:45 - 3:43 D|3:44 - 5:12 C|5:13 - 8:21 B|8:22 - 24:00 A"},
    {"J", "0:10 - 0:31 J|0:32 - 0:54 I|0:55 - 1:19 H|1:20 - 1:47 G|1:48 - 2:20 F|2:21 - 3:04 E|3:05 - 4:02 D|4:03 - 5:40 C|5:41 - 8:50 B|8:51 - 24:00 A"},
    {"K", "0:10 - 0:28 K|0:29 - 0:49 J|0:50 - 1:11 I|1:12 - 1:35 H|1:36 - 2:03 G|2:04 - 2:38 F|2:39 - 3:21 E|3:22 - 4:19 D|4:20 - 5:48 C|5:49 - 8:58 B|8:59 - 24:00 A"},
    {"L", "0:10 - 0:26 L|0:27 - 0:45 K|0:46 - 1:04 J|1:05 - 1:25 I|1:26 - 1:49 H|1:50 - 2:19 G|2:20 - 2:53 F|2:54 - 3:36 E|3:37 - 4:35 D|4:36 - 6:02 C|6:03 - 9:12 B|9:13 - 24:00 A"},
};

// The five advice texts, which the repetitive golden table writes as X1..X5.
// repetitiveAdvicePlacement counts how often each one appears.
const QString kX1 = QStringLiteral("0 min (dyk grundare)");
const QString kX2 = QStringLiteral("0 min   (dyk grundare eller vänta längre innan du dyker igen)");
const QString kX3 = QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)");
const QString kX4 = QStringLiteral("0 min   (Vänta minst 50 min innan du dyker igen)");
const QString kX5 = QStringLiteral("0 min   (Vänta minst 1:05 tim innan du dyker igen)");

// Repetitive-dive table, one cell per depth 12..39: AMDT (X1..X5 for the
// advice texts) and RNT; "-" where the group has no such depth.
struct GoldenRepetitiveRow {
    const char* group;
    const char* amdt;
    const char* rnt;
};
// Each field holds ten '|'-separated cells, one per depth in kDepthTexts order. J keeps 7 depths
// and K and L keep 6, which matches depthCounts in repetitiveRowsOrderedByGroupAndDepth.
const GoldenRepetitiveRow kGoldenRepetitive[] = {
    {"A", "123 min|74 min|50 min|41 min|31 min|22 min|19 min|12 min|9 min|5 min", "7|6|5|4|4|3|3|3|3|3"},
    {"B", "113 min|67 min|44 min|36 min|27 min|18 min|15 min|9 min|6 min|X1", "17|13|11|9|8|7|7|6|6|6"},
    {"C", "105 min|59 min|38 min|30 min|22 min|14 min|12 min|5 min|X1|X1", "25|21|17|15|13|11|10|10|9|8"},
    {"D", "93 min|51 min|31 min|25 min|17 min|9 min|8 min|X1|X1|X1", "37|29|24|20|18|16|14|13|12|11"},
    {"E", "81 min|42 min|25 min|19 min|12 min|5 min|4 min|X1|X1|X1", "49|38|30|26|23|20|18|16|15|13"},
    {"F", "69 min|33 min|19 min|14 min|7 min|X2|X2|X2|X2|X2", "61|47|36|31|28|24|22|20|18|16"},
    {"G", "57 min|24 min|11 min|8 min|X2|X2|X2|X2|X2|X2", "73|56|44|37|32|29|26|24|21|19"},
    {"H", "43 min|14 min|X2|X2|X2|X2|X2|X2|X2|X2", "87|66|52|43|38|33|30|27|25|22"},
    {"I", "29 min|4 min|X2|X2|X2|X2|X2|X2|X2|X2", "101|76|61|50|43|38|34|31|28|25"},
    {"J", "14 min|X3|X3|X3|X3|X3|X3|-|-|-", "116|87|70|57|48|43|38|-|-|-"},
    {"K", "X4|X4|X4|X4|X4|X4|-|-|-|-", "138|99|79|64|54|47|-|-|-|-"},
    {"L", "X5|X5|X5|X5|X5|X5|-|-|-|-", "161|111|88|72|61|53|-|-|-|-"},
};

// Expands an X code to its advice text. Any other cell is returned unchanged, including minute
// texts and "-".
QString adviceText(const QString& cell)
{
    if (cell == "X1") return kX1;
    if (cell == "X2") return kX2;
    if (cell == "X3") return kX3;
    if (cell == "X4") return kX4;
    if (cell == "X5") return kX5;
    return cell;
}

// Where the advice texts stand, as the key to the AMDT table words it;
// empty where the row carries a minute text.
QString expectedAdvice(const QString& group, const QString& depth)
{
    // The groups tested here do not overlap, so the order of the checks does not change the
    // result. For example, C at 36 gives kX1, G at 24 gives kX2, J at 15 gives kX3, and A at any
    // depth gives an empty string.
    const int d = depth.toInt();
    if ((group == "B" && d == 39) || (group == "C" && d >= 36)
        || ((group == "D" || group == "E") && d >= 33))
        return kX1;
    if ((group == "F" && d >= 27) || (group == "G" && d >= 24)
        || ((group == "H" || group == "I") && d >= 18))
        return kX2;
    if (group == "J" && d >= 15)
        return kX3;
    if (group == "K")
        return kX4;
    if (group == "L")
        return kX5;
    return {};
}

// Minute count + RNT of every minute row, by depth.
int depthSum(const QString& depth)
{
    // These are the same figures as the note maxima in kGoldenNotes. For example, A at 12 has 123
    // min plus an RNT of 7, which makes 130. An unknown depth gives -1, which fails the sum > 0
    // check in repetitiveSumsPerDepth.
    static const QHash<QString, int> sums = {{"12", 130}, {"15", 80}, {"18", 55}, {"21", 45},
                                             {"24", 35},  {"27", 25}, {"30", 22}, {"33", 15},
                                             {"36", 12},  {"39", 8}};
    return sums.value(depth, -1);
}

// clang-format on
} // namespace

// QtTest runs each private slot in declaration order. An `_data` slot fills the rows for the slot
// of the same name, and that slot then runs once per row.
class tst_Tables : public QObject
{
    Q_OBJECT

private slots:
    void groupIndexTakesOnlyTheTwelveLetters_data();
    void groupIndexTakesOnlyTheTwelveLetters();

    void firstDiveRowsFollowTheDepthList();
    void firstDiveMatchesTranscription_data();
    void firstDiveMatchesTranscription();
    void firstDiveNotes_data();
    void firstDiveNotes();
    void firstDiveRowInvariants_data();
    void firstDiveRowInvariants();
    void firstDiveHas86Entries();
    void safetyStopIsTheNotes_data();
    void safetyStopIsTheNotes();
    void lookupFirstDive_data();
    void lookupFirstDive();
    void lookupFirstDiveConsultsOneRowOnly();

    void intervalsMatchTranscription_data();
    void intervalsMatchTranscription();
    void intervalGroupInvariants_data();
    void intervalGroupInvariants();
    void intervalTextsDistinctAcrossTable();
    void newGroupAfterInterval_data();
    void newGroupAfterInterval();
    void intervalLookupConsultsOwnGroupOnly();

    void repetitiveMatchesTranscription_data();
    void repetitiveMatchesTranscription();
    void repetitiveRowsOrderedByGroupAndDepth();
    void repetitiveTextFormats();
    void repetitiveAdvicePlacement();
    void repetitiveSumsPerDepth();
    void lookupRepetitive_data();
    void lookupRepetitive();
    void lookupRepetitiveNeedsShownGroupOfList();

    void unknownGroupsHaveNoEntries_data();
    void unknownGroupsHaveNoEntries();
};

// One row per letter with its index 0..11, then texts that must be rejected: a lower-case letter,
// blanks on either side, empty text, the letter after L, and two letters.
void tst_Tables::groupIndexTakesOnlyTheTwelveLetters_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("expected");
    // clang-format off
    for (int i = 0; i < kLetters.size(); ++i)
        QTest::addRow("%s", qPrintable(kLetters.mid(i, 1))) << kLetters.mid(i, 1) << i;
    QTest::addRow("lower-case") << "a" << -1;
    QTest::addRow("trailing-blank") << "A " << -1;
    QTest::addRow("leading-blank") << " A" << -1;
    QTest::addRow("empty") << "" << -1;
    QTest::addRow("after-L") << "M" << -1;
    QTest::addRow("two-letters") << "AB" << -1;
    // clang-format on
}

// groupIndex must return a value exactly for the twelve upper-case letters. When it does, the
// value must equal the letter's position in kLetters.
void tst_Tables::groupIndexTakesOnlyTheTwelveLetters()
{
    QFETCH(QString, group);
    QFETCH(int, expected);
    const std::string text = group.toStdString();
    const auto index = groupIndex(text);
    // An expected value of -1 stands for no result, so this one comparison covers both the
    // accepted and the rejected rows.
    QCOMPARE(index.has_value(), expected >= 0);
    if (index)
        QCOMPARE(int(*index), expected);
}

// kDepths, the rows and this file's depth list must agree in length and order. Each row's
// placeholder must also name its own depth.
void tst_Tables::firstDiveRowsFollowTheDepthList()
{
    QCOMPARE(int(kDepths.size()), kDepthTexts.size());
    const auto rows = firstDiveRows();
    QCOMPARE(int(rows.size()), kDepthTexts.size());
    for (int i = 0; i < kDepthTexts.size(); ++i) {
        QCOMPARE(q(kDepths[i]), kDepthTexts[i]);
        QCOMPARE(q(rows[i].depth), kDepthTexts[i]);
        // For example, the 21 m row must carry the placeholder text with "21" put in at %1.
        QCOMPARE(q(rows[i].placeholder), QStringLiteral("Beräknad dyktid på %1 meter").arg(kDepthTexts[i]));
    }
}

void tst_Tables::firstDiveMatchesTranscription_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("entries");
    for (const auto& golden : kGoldenFirstDive)
        QTest::addRow("%sm", golden.depth) << QString::fromUtf8(golden.depth) << QString::fromUtf8(golden.entries);
}

// Each golden token is parsed with the regular expression and compared to the stored entry at the
// same index. The count check first makes sure no entry is left over or missing.
void tst_Tables::firstDiveMatchesTranscription()
{
    QFETCH(QString, depth);
    QFETCH(QString, entries);
    const FirstDiveRow* row = firstDiveRowOf(depth);
    QVERIFY(row);
    // Splitting on a single blank works only because the golden entry strings use exactly one
    // blank between tokens.
    const QStringList tokens = entries.split(' ');
    QCOMPARE(int(row->entries.size()), tokens.size());
    // Captures bottom time, group letter and the optional star. For example, "150L*" gives "150",
    // "L" and "*", and "5A" gives "5", "A" and an empty third capture.
    static const QRegularExpression token(QStringLiteral("^([0-9]+)([A-L])(\\*?)$"));
    const std::string depthText = depth.toStdString();
    for (int i = 0; i < tokens.size(); ++i) {
        const auto m = token.match(tokens[i]);
        QVERIFY2(m.hasMatch(), qPrintable(tokens[i]));
        const auto& entry = row->entries[i];
        QCOMPARE(q(entry.bottomTime), m.captured(1));
        QCOMPARE(q(entry.group), m.captured(2));
        QCOMPARE(entry.revealsNote, !m.captured(3).isEmpty());

        // What the screen gets for this pick, not just what is stored.
        const std::string bottomTime = m.captured(1).toStdString();
        // Passes the row's own depth text and the exact stored bottom time, so this lookup must
        // succeed for every entry.
        const auto result = divetables::lookupFirstDive(*row, depthText, bottomTime);
        QVERIFY2(result, qPrintable(tokens[i]));
        QCOMPARE(q(result->group), m.captured(2));
        QCOMPARE(result->revealsNote, !m.captured(3).isEmpty());
    }
}

void tst_Tables::firstDiveNotes_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("maxMinutes");
    QTest::addColumn<QString>("note");
    // clang-format off
    for (const auto& golden : kGoldenNotes)
        QTest::addRow("%sm", golden.depth) << QString::fromUtf8(golden.depth) << golden.maxMinutes << QString::fromUtf8(golden.text);
    // clang-format on
}

// The maximum and the note text must both match the golden copy exactly, line breaks included.
void tst_Tables::firstDiveNotes()
{
    QFETCH(QString, depth);
    QFETCH(int, maxMinutes);
    QFETCH(QString, note);
    const FirstDiveRow* row = firstDiveRowOf(depth);
    QVERIFY(row);
    QCOMPARE(row->noteMaxMinutes, maxMinutes);
    QCOMPARE(q(row->note), note);
}

void tst_Tables::firstDiveRowInvariants_data()
{
    QTest::addColumn<QString>("depth");
    for (const QString& depth : kDepthTexts)
        QTest::addRow("%sm", qPrintable(depth)) << depth;
}

// Rules that every first-dive row must keep. Bottom times rise strictly and have no leading zero,
// and group letters rise strictly. The note flag turns on exactly after noteMaxMinutes. The limit
// is itself an entry and is the last entry without the flag. For example, the 18 m row runs 55I
// then 60J*, so 55 is both the limit and the last entry without the flag.
void tst_Tables::firstDiveRowInvariants()
{
    QFETCH(QString, depth);
    const FirstDiveRow* row = firstDiveRowOf(depth);
    QVERIFY(row);
    QVERIFY(!row->entries.empty());

    // A leading zero such as "05" is rejected here, even though wholeNumber alone would read it as
    // 5.
    static const QRegularExpression noLeadingZero(QStringLiteral("^[1-9][0-9]*$"));
    // Starting at 0 means the first time must be at least 1.
    int previousMinutes = 0;
    // Starting at -1 lets group A (position 0) come first. A letter outside A..L gives -1 and
    // fails the check.
    int previousGroup = -1;
    // Stays -1 if every entry in the row reveals the note, which then fails the comparison with
    // noteMaxMinutes.
    int lastWithoutNote = -1;
    bool limitIsAnEntry = false;
    for (const auto& entry : row->entries) {
        const QString time = q(entry.bottomTime);
        QVERIFY2(noLeadingZero.match(time).hasMatch(), qPrintable(time));
        const int minutes = wholeNumber(entry.bottomTime);
        QVERIFY2(minutes > previousMinutes, qPrintable(time));
        previousMinutes = minutes;

        const int group = letterPosition(entry.group);
        QVERIFY2(group > previousGroup, qPrintable(time + " " + q(entry.group)));
        previousGroup = group;

        QCOMPARE(entry.revealsNote, minutes > row->noteMaxMinutes);
        if (!entry.revealsNote)
            lastWithoutNote = minutes;
        // The limit must be a listed bottom time, not just a number that falls between two
        // entries.
        limitIsAnEntry = limitIsAnEntry || minutes == row->noteMaxMinutes;
    }
    QVERIFY(limitIsAnEntry);
    QCOMPARE(lastWithoutNote, row->noteMaxMinutes);

    const QString note = q(row->note);
    // The note must open with its own maximum, so the number in the text and noteMaxMinutes cannot
    // drift apart.
    const QString opening = QStringLiteral("%1 minuter är maxtiden på djup \r\n").arg(row->noteMaxMinutes);
    QVERIFY2(note.startsWith(opening), qPrintable(note.left(40)));
    QVERIFY(note.endsWith("\r\n"));
}

void tst_Tables::firstDiveHas86Entries()
{
    int count = 0;
    for (const auto& row : firstDiveRows())
        count += int(row.entries.size());
    // 86 is the total of the golden rows, 12+10+10+11+10+9+8+6+6+4.
    QCOMPARE(count, 86);
}

// Adds one data row for each entry that reveals the note, carrying its row and entry indexes into
// firstDiveRows. The row name is built from the stored depth and time, for example "18 m, 60 min".
void tst_Tables::safetyStopIsTheNotes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("entry");
    for (std::size_t r = 0; r < firstDiveRows().size(); ++r) {
        const FirstDiveRow& row = firstDiveRows()[r];
        for (std::size_t e = 0; e < row.entries.size(); ++e)
            if (row.entries[e].revealsNote)
                QTest::addRow("%s m, %s min", row.depth.data(), std::string(row.entries[e].bottomTime).c_str())
                    << int(r) << int(e);
    }
}

// For example, take 18 m and 60 min, which is 5 minutes over 55. The "upp till 5" sentence gives a
// 5-minute stop. The range 5 - 25 also holds 5 and gives at least 7, so the stop is 7 with atLeast
// set. At 36 m and 25 min, 13 minutes over, both 3 - 13 (6) and 13 - 18 (14) apply, so the stop is
// 14.
void tst_Tables::safetyStopIsTheNotes()
{
    // The stop given for a bottom time is read again here from the note's
    // own words: its maximum, "upp till N min … i S minuter" and every
    // "mellan A - B min … minst S min". Where ranges meet, the longer stop.
    QFETCH(int, row);
    QFETCH(int, entry);
    const FirstDiveRow& r = firstDiveRows()[std::size_t(row)];
    const FirstDiveEntry& e = r.entries[std::size_t(entry)];
    QString note = QString::fromUtf8(r.note.data(), qsizetype(r.note.size()));
    // Collapses each run of whitespace to one blank. This joins sentences broken by "\r\n" and
    // doubled blanks such as "mellan  5 - 15" in the 33 m note, so that the phrases below can
    // match.
    note.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));

    const QRegularExpressionMatch maximum
        = QRegularExpression(QStringLiteral("^(\\d+) minuter är maxtiden")).match(note);
    QVERIFY(maximum.hasMatch());
    QCOMPARE(maximum.captured(1).toInt(), r.noteMaxMinutes);
    // The minutes past the row's maximum. For example, 150 min at 12 m is 20 over. This value must
    // equal the stored minutesOver.
    const int over = QString::fromUtf8(e.bottomTime.data(), qsizetype(e.bottomTime.size())).toInt() - r.noteMaxMinutes;
    QVERIFY(over > 0);

    // A stop of 0 means no sentence of the note covers this overrun. atLeast is set only when a
    // "minst" range supplies the stop.
    int stop = 0;
    bool atLeast = false;
    const QRegularExpressionMatch first = QRegularExpression(QStringLiteral(
        "med upp till (\\d+) min så måste du göra ett säkerhetsstopp på 5 meters djup i (\\d+) minuter")).match(note);
    QVERIFY(first.hasMatch());
    // Only overruns up to and including the "upp till" figure take the plain stop. For example, 20
    // over at 12 m takes 5, with no range sentence to follow.
    if (over <= first.captured(1).toInt())
        stop = first.captured(2).toInt();
    auto ranges = QRegularExpression(QStringLiteral(
        "med mellan (\\d+) - (\\d+) min måste ditt säkerhetsstopp vara minst (\\d+) min")).globalMatch(note);
    while (ranges.hasNext()) {
        const QRegularExpressionMatch range = ranges.next();
        // A range is checked with both ends inclusive. Using >= lets a range that starts where the
        // plain stop ends replace it with the longer stop, and that also sets atLeast.
        if (over >= range.captured(1).toInt() && over <= range.captured(2).toInt()
            && range.captured(3).toInt() >= stop) {
            stop = range.captured(3).toInt();
            atLeast = true;
        }
    }
    // A time past every range of its note would have no stop to give.
    QVERIFY2(stop > 0, qPrintable(QStringLiteral("%1 min over is in no range of the note").arg(over)));
    // The stored stop must match what was read from the note, in all three fields.
    QCOMPARE(e.stop.minutesOver, over);
    QCOMPARE(e.stop.stopMinutes, stop);
    QCOMPARE(e.stop.atLeast, atLeast);

    // And the lookup gives it, for that entry alone.
    const auto found = divetables::lookupFirstDive(r, r.depth, e.bottomTime);
    QVERIFY(found && found->stop);
    // Compares the whole stop in one step, so this needs the stop type's own equality operator.
    QCOMPARE(*found->stop, e.stop);
}

// "row" chooses the table row that is consulted, and "depthText" is the depth passed to the
// lookup. A result comes only when the depth is that row's exact text and the bottom time is one
// of its exact entries.
void tst_Tables::lookupFirstDive_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("depthText");
    QTest::addColumn<QString>("bottomTime");
    QTest::addColumn<QString>("group"); // empty: no result
    QTest::addColumn<bool>("revealsNote");

    // clang-format off
    QTest::addRow("12m-130min") << "12" << "12" << "130" << "K" << false;
    QTest::addRow("12m-150min") << "12" << "12" << "150" << "L" << true;
    QTest::addRow("15m-80min") << "15" << "15" << "80" << "J" << false;
    QTest::addRow("15m-100min") << "15" << "15" << "100" << "L" << true;
    QTest::addRow("18m-55min") << "18" << "18" << "55" << "I" << false;
    QTest::addRow("18m-60min") << "18" << "18" << "60" << "J" << true;
    QTest::addRow("18m-80min") << "18" << "18" << "80" << "L" << true;
    QTest::addRow("30m-40min") << "30" << "30" << "40" << "K" << true;
    QTest::addRow("33m-5min") << "33" << "33" << "5" << "C" << false;
    QTest::addRow("36m-5min") << "36" << "36" << "5" << "C" << false;
    QTest::addRow("39m-5min") << "39" << "39" << "5" << "C" << false;
    QTest::addRow("39m-8min") << "39" << "39" << "8" << "D" << false;
    QTest::addRow("39m-10min") << "39" << "39" << "10" << "E" << true;

    // These times are all in the 36 m row, but the depth given is 33, so the lookup must return
    // nothing even where 33 m holds the same time.
    for (const char* time : {"5", "10", "12", "15", "25", "30"})
        QTest::addRow("36m-row-with-depth-33-%smin", time) << "36" << "33" << time << "" << false;

    // 13 min is an entry only at 33 m, so the 12 m row must not answer for it.
    QTest::addRow("12m-13min-of-33m-only") << "12" << "12" << "13" << "" << false;
    // The bottom time is not trimmed, parsed, or matched on a prefix. Only the stored text itself
    // is found.
    QTest::addRow("12m-leading-zero") << "12" << "12" << "05" << "" << false;
    QTest::addRow("12m-leading-blank") << "12" << "12" << " 5" << "" << false;
    QTest::addRow("12m-trailing-blank") << "12" << "12" << "5 " << "" << false;
    QTest::addRow("12m-with-unit") << "12" << "12" << "5 min" << "" << false;
    QTest::addRow("12m-empty") << "12" << "12" << "" << "" << false;
    QTest::addRow("12m-prefix-of-150") << "12" << "12" << "1" << "" << false;
    QTest::addRow("12m-placeholder") << "12" << "12" << "Beräknad dyktid på 12 meter" << "" << false;
    // The same exact-match rule applies to the depth text. A blank, a leading zero, a prefix, a
    // placeholder, or another depth all give nothing.
    QTest::addRow("12m-depth-trailing-blank") << "12" << "12 " << "150" << "" << false;
    QTest::addRow("12m-depth-leading-blank") << "12" << " 12" << "150" << "" << false;
    QTest::addRow("12m-depth-leading-zero") << "12" << "012" << "150" << "" << false;
    QTest::addRow("12m-depth-empty") << "12" << "" << "150" << "" << false;
    QTest::addRow("12m-depth-prefix") << "12" << "1" << "150" << "" << false;
    QTest::addRow("12m-depth-placeholder") << "12" << "Djup i meter" << "150" << "" << false;
    QTest::addRow("12m-depth-15") << "12" << "15" << "150" << "" << false;
    // clang-format on
}

// An empty expected group stands for no result. The note flag is compared only when a result comes
// back.
void tst_Tables::lookupFirstDive()
{
    QFETCH(QString, row);
    QFETCH(QString, depthText);
    QFETCH(QString, bottomTime);
    QFETCH(QString, group);
    QFETCH(bool, revealsNote);

    const FirstDiveRow* tableRow = firstDiveRowOf(row);
    QVERIFY(tableRow);
    const std::string depth = depthText.toStdString();
    const std::string time = bottomTime.toStdString();
    const auto result = divetables::lookupFirstDive(*tableRow, depth, time);
    // Whether there is a result must match the data row, and this check comes before any field is
    // read.
    QCOMPARE(result.has_value(), !group.isEmpty());
    if (result) {
        QCOMPARE(q(result->group), group);
        QCOMPARE(result->revealsNote, revealsNote);
    }
}

// For every pair of different rows, two checks run. The row's own times must give nothing under
// the other depth text. Times found only in the other row must give nothing under the row's own
// depth. For example, the 12 m row has no "10", so 15 m's "10" must not be found there.
void tst_Tables::lookupFirstDiveConsultsOneRowOnly()
{
    const auto rows = firstDiveRows();
    for (const auto& row : rows) {
        for (const auto& other : rows) {
            if (&other == &row)
                continue;
            // A pick left in this row's list while another depth is shown.
            for (const auto& entry : row.entries)
                QVERIFY2(!divetables::lookupFirstDive(row, other.depth, entry.bottomTime),
                    qPrintable(q(row.depth) + " with depth " + q(other.depth) + ", " + q(entry.bottomTime)));
            // A bottom time that only the other row holds.
            for (const auto& entry : other.entries) {
                // A time that both rows share is skipped here, because under its own depth it is a
                // correct hit.
                const bool own = std::any_of(row.entries.begin(), row.entries.end(),
                    [&](const FirstDiveEntry& e) { return e.bottomTime == entry.bottomTime; });
                if (!own)
                    QVERIFY2(!divetables::lookupFirstDive(row, row.depth, entry.bottomTime),
                        qPrintable(q(row.depth) + ", " + q(entry.bottomTime)));
            }
        }
    }
}

// One data row per group, carrying that group's '|'-separated entries.
void tst_Tables::intervalsMatchTranscription_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("entries");
    for (const auto& golden : kGoldenIntervals)
        QTest::addRow("%s", golden.group) << QString::fromUtf8(golden.group) << QString::fromUtf8(golden.entries);
}

// Each stored interval must match the golden text and new group in order. Looking up that exact
// text under the same group must return the same new group.
void tst_Tables::intervalsMatchTranscription()
{
    QFETCH(QString, group);
    QFETCH(QString, entries);
    const std::string groupText = group.toStdString();
    const auto stored = intervalEntries(groupText);
    const QStringList expected = entries.split('|');
    QCOMPARE(int(stored.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // For example, "1:40 - 4:49 B" gives the text "1:40 - 4:49" after chopped(2), and "B" from
        // right(1).
        const QString text = expected[i].chopped(2);
        const QString newGroup = expected[i].right(1);
        QCOMPARE(q(stored[i].text), text);
        QCOMPARE(q(stored[i].newGroup), newGroup);

        const std::string key = text.toStdString();
        const auto found = divetables::newGroupAfterInterval(groupText, key);
        QVERIFY2(found, qPrintable(text));
        QCOMPARE(q(*found), newGroup);
    }
}

void tst_Tables::intervalGroupInvariants_data()
{
    QTest::addColumn<QString>("group");
    for (int i = 0; i < kLetters.size(); ++i)
        QTest::addRow("%s", qPrintable(kLetters.mid(i, 1))) << kLetters.mid(i, 1);
}

// The group at position p (A=1 ... L=12) has p entries. The first starts at 0:10, each later one
// starts one minute after the previous end, and the last ends at 24:00. The new groups step down
// from the group itself to A. For example, C runs 0:10-1:39 C, 1:40-4:49 B, 4:50-24:00 A.
void tst_Tables::intervalGroupInvariants()
{
    QFETCH(QString, group);
    // indexOf counts from 0, so A gives 1 and L gives 12. This equals the number of entries the
    // group must have.
    const int position = int(kLetters.indexOf(group)) + 1;
    const std::string groupText = group.toStdString();
    const auto entries = intervalEntries(groupText);
    QCOMPARE(int(entries.size()), position);

    // Hours without a leading zero, two-digit minutes, " - " between.
    static const QRegularExpression format(
        QStringLiteral("^(0|[1-9][0-9]?):([0-5][0-9]) - (0|[1-9][0-9]?):([0-5][0-9])$"));
    // -1 only marks that no entry has been read yet. The first entry is checked against 0:10
    // instead.
    int previousEnd = -1;
    for (int k = 0; k < int(entries.size()); ++k) {
        const QString text = q(entries[k].text);
        const auto m = format.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        // Rebuilds each clock text from the captures so clockMinutes can read it. For example,
        // "4:49" becomes 289.
        const int start = clockMinutes(m.captured(1) + ':' + m.captured(2));
        const int end = clockMinutes(m.captured(3) + ':' + m.captured(4));
        // Uses <= so that 24:00 (1440) is allowed as the last end.
        QVERIFY2(end <= 24 * 60, qPrintable(text));
        QVERIFY2(start <= end, qPrintable(text));
        if (k == 0)
            QCOMPARE(start, 10);
        else
            QVERIFY2(start == previousEnd + 1, qPrintable(text));
        previousEnd = end;

        // Entry k must point to the letter k places below the group. For C at k = 1, position 3 -
        // 1 = 2, which is B.
        QCOMPARE(letterPosition(entries[k].newGroup) + 1, position - k);
    }
    // After the loop, previousEnd holds the last entry's end, which must be the full day.
    QCOMPARE(previousEnd, 24 * 60);
}

// No interval text may appear in two groups. 78 is 1+2+...+12 entries. std::set orders the
// QStrings with operator<, and a failed insert means a duplicate.
void tst_Tables::intervalTextsDistinctAcrossTable()
{
    std::set<QString> texts;
    int count = 0;
    for (const auto& group : kGroups)
        for (const auto& entry : intervalEntries(group)) {
            ++count;
            QVERIFY2(texts.insert(q(entry.text)).second, qPrintable(q(entry.text)));
        }
    QCOMPARE(count, 78);
}

// The interval text must match character for character. Missing blanks, a leading zero in the
// hour, outer blanks, an en dash, a single time, a cut-short end, or another group's entry all
// give nothing.
void tst_Tables::newGroupAfterInterval_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("newGroup"); // empty: no result

    // clang-format off
    QTest::addRow("A-whole-day") << "A" << "0:10 - 24:00" << "A";
    QTest::addRow("L-first") << "L" << "0:10 - 0:26" << "L";
    QTest::addRow("L-last") << "L" << "9:13 - 24:00" << "A";
    QTest::addRow("C-1:40-4:49") << "C" << "1:40 - 4:49" << "B";
    QTest::addRow("C-no-blanks") << "C" << "1:40-4:49" << "";
    QTest::addRow("C-leading-zero-hours") << "C" << "01:40 - 4:49" << "";
    QTest::addRow("C-leading-blank") << "C" << " 1:40 - 4:49" << "";
    QTest::addRow("C-trailing-blank") << "C" << "1:40 - 4:49 " << "";
    // "0:10 - 24:00" is an entry only in A, so it must not be found under B.
    QTest::addRow("B-entry-of-A-only") << "B" << "0:10 - 24:00" << "";
    QTest::addRow("D-up-to-2:38") << "D" << "1:10 - 2:38" << "C";
    QTest::addRow("D-from-2:39") << "D" << "2:39 - 5:48" << "B";
    QTest::addRow("D-single-time") << "D" << "2:38" << "";
    QTest::addRow("C-start-only") << "C" << "1:40" << "";
    QTest::addRow("C-cut-short") << "C" << "1:40 - 4:4" << "";
    QTest::addRow("C-en-dash") << "C" << "1:40 – 4:49" << "";
    for (int i = 0; i < kLetters.size(); ++i) {
        const QString g = kLetters.mid(i, 1);
        // For each group, the row named initial-text and the empty text must both give nothing.
        QTest::addRow("%s-initial-text", qPrintable(g)) << g << "Timmar:Minuter" << "";
        QTest::addRow("%s-empty", qPrintable(g)) << g << "" << "";
        // clang-format on
    }
}

// An empty expected group stands for no result.
void tst_Tables::newGroupAfterInterval()
{
    QFETCH(QString, group);
    QFETCH(QString, interval);
    QFETCH(QString, newGroup);
    const std::string groupText = group.toStdString();
    const std::string intervalText = interval.toStdString();
    const auto found = divetables::newGroupAfterInterval(groupText, intervalText);
    QCOMPARE(found.has_value(), !newGroup.isEmpty());
    if (found)
        QCOMPARE(q(*found), newGroup);
}

// Every interval text is looked up under every other group and must give nothing. Together with
// intervalTextsDistinctAcrossTable, this pins each text to exactly one group.
void tst_Tables::intervalLookupConsultsOwnGroupOnly()
{
    for (const auto& group : kGroups)
        for (const auto& entry : intervalEntries(group))
            for (const auto& other : kGroups)
                if (other != group)
                    QVERIFY2(!divetables::newGroupAfterInterval(other, entry.text),
                        qPrintable(q(entry.text) + " of " + q(group) + " under " + q(other)));
}

// Splits each golden field into its ten per-depth cells.
void tst_Tables::repetitiveMatchesTranscription_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("amdt");
    QTest::addColumn<QStringList>("rnt");
    // clang-format off
    for (const auto& golden : kGoldenRepetitive)
        QTest::addRow("%s", golden.group) << QString::fromUtf8(golden.group) << QString::fromUtf8(golden.amdt).split('|') << QString::fromUtf8(golden.rnt).split('|');
    // clang-format on
}

// Walks the ten depths in order while next steps through the group's stored rows. A "-" cell must
// have no row and no lookup result. Any other cell must match the next row and the lookup's
// fields, with X codes expanded by adviceText.
void tst_Tables::repetitiveMatchesTranscription()
{
    QFETCH(QString, group);
    QFETCH(QStringList, amdt);
    QFETCH(QStringList, rnt);
    QCOMPARE(amdt.size(), kDepthTexts.size());
    QCOMPARE(rnt.size(), kDepthTexts.size());

    const std::string groupText = group.toStdString();
    const auto rows = repetitiveRowsOf(groupText);
    // Only cells that are not "-" use up a row. For J, the ten depths are matched against its 7
    // stored rows.
    int next = 0;
    for (int d = 0; d < kDepthTexts.size(); ++d) {
        const std::string depth = kDepthTexts[d].toStdString();
        const auto result = divetables::lookupRepetitive(groupText, groupText, depth);
        // A depth is missing in both columns or in neither.
        QCOMPARE(amdt[d] == "-", rnt[d] == "-");
        if (amdt[d] == "-") {
            QVERIFY2(!result, qPrintable(kDepthTexts[d]));
            continue;
        }
        // Guards the index before the row is read, so a group with too few stored rows fails here
        // instead of reading past the end.
        QVERIFY2(next < int(rows.size()), qPrintable(kDepthTexts[d]));
        const auto& row = rows[next++];
        QCOMPARE(q(row.group), group);
        QCOMPARE(q(row.depth), kDepthTexts[d]);
        QCOMPARE(q(row.amdt), adviceText(amdt[d]));
        QCOMPARE(q(row.rnt), rnt[d]);

        QVERIFY2(result, qPrintable(kDepthTexts[d]));
        QCOMPARE(q(result->amdt), adviceText(amdt[d]));
        QCOMPARE(q(result->rnt), rnt[d]);
    }
    // Every stored row must have been matched, so a group with extra rows fails.
    QCOMPARE(next, int(rows.size()));
}

// The whole table is grouped A..L, and within each group the depths rise from 12. Each group's
// rows must be the next stretch of the whole table.
void tst_Tables::repetitiveRowsOrderedByGroupAndDepth()
{
    const auto all = repetitiveRows();
    // 109 is nine groups times 10 depths, plus 7 for J and 6 each for K and L.
    QCOMPARE(int(all.size()), 109);

    const QHash<QString, int> depthCounts = {{"J", 7}, {"K", 6}, {"L", 6}};
    std::size_t offset = 0;
    for (int g = 0; g < kLetters.size(); ++g) {
        const QString group = kLetters.mid(g, 1);
        const auto rows = repetitiveRowsOf(group.toStdString());
        // Groups not in depthCounts default to all 10 depths, so a group with fewer keeps the
        // first depths, 12 upward.
        const QStringList expectedDepths = kDepthTexts.mid(0, depthCounts.value(group, 10));
        QCOMPARE(int(rows.size()), expectedDepths.size());
        // The group's rows are its stretch of the whole table, not a copy.
        QCOMPARE(rows.data(), all.data() + offset);
        for (int i = 0; i < expectedDepths.size(); ++i) {
            QCOMPARE(q(rows[i].group), group);
            QCOMPARE(q(rows[i].depth), expectedDepths[i]);
        }
        // Moves past this group's stretch, where the next group's rows must begin.
        offset += rows.size();
    }
    QCOMPARE(offset, all.size());
}

// Each AMDT text is "N min" with no leading zero, or an advice text starting with "0 min". Each
// RNT is a digits-only number with no leading zero.
void tst_Tables::repetitiveTextFormats()
{
    static const QRegularExpression minuteText(QStringLiteral("^[1-9][0-9]* min$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^[1-9][0-9]*$"));
    for (const auto& row : repetitiveRows()) {
        const QString where = q(row.group) + " at " + q(row.depth);
        const QString amdt = q(row.amdt);
        // The "0 min" branch lets every advice text through without naming each one.
        // repetitiveAdvicePlacement then checks which text goes where.
        QVERIFY2(minuteText.match(amdt).hasMatch() || amdt.startsWith("0 min"), qPrintable(where));
        QVERIFY2(digitsOnly.match(q(row.rnt)).hasMatch(), qPrintable(where));
    }
}

// Rows where expectedAdvice gives a text must carry exactly that text. All other rows must carry a
// minute text.
void tst_Tables::repetitiveAdvicePlacement()
{
    static const QRegularExpression minuteText(QStringLiteral("^[1-9][0-9]* min$"));
    QHash<QString, int> counts;
    for (const auto& row : repetitiveRows()) {
        const QString where = q(row.group) + " at " + q(row.depth);
        const QString advice = expectedAdvice(q(row.group), q(row.depth));
        if (advice.isEmpty()) {
            QVERIFY2(minuteText.match(q(row.amdt)).hasMatch(), qPrintable(where));
        } else {
            QVERIFY2(q(row.amdt) == advice, qPrintable(where + ": " + q(row.amdt)));
            ++counts[advice];
        }
    }
    // The counts follow expectedAdvice. X1 covers B 39, C 36-39 and D and E 33-39, which is
    // 1+2+3+3 = 9. X2 covers F 27-39, G 24-39 and H and I 18-39, which is 5+6+8+8 = 27. X3 covers
    // J 15-30, and X4 and X5 cover all six K and L rows.
    QCOMPARE(counts.value(kX1), 9);
    QCOMPARE(counts.value(kX2), 27);
    QCOMPARE(counts.value(kX3), 6);
    QCOMPARE(counts.value(kX4), 6);
    QCOMPARE(counts.value(kX5), 6);
}

// Two checks by depth. For minute rows, minutes plus RNT must equal the depth's maximum, as in A
// at 12: 123 + 7 = 130. For advice rows, the maximum minus RNT must be at most 3. For example, B
// at 39 gives 8 - 6 = 2, and J at 15 gives 80 - 87 = -7, which counts as negative.
void tst_Tables::repetitiveSumsPerDepth()
{
    static const QRegularExpression minuteText(QStringLiteral("^([1-9][0-9]*) min$"));
    int minuteRows = 0;
    int adviceRows = 0;
    int negative = 0;
    // Starting at INT_MAX means the first minute row always becomes the smallest so far.
    int smallest = INT_MAX;
    QStringList smallestAt;
    for (const auto& row : repetitiveRows()) {
        const QString where = q(row.group) + " at " + q(row.depth);
        const int sum = depthSum(q(row.depth));
        const int rnt = wholeNumber(row.rnt);
        // Both -1 results fail here: an unknown depth, or an RNT that is not digits only.
        QVERIFY2(sum > 0 && rnt >= 0, qPrintable(where));
        const auto m = minuteText.match(q(row.amdt));
        if (m.hasMatch()) {
            ++minuteRows;
            const int minutes = m.captured(1).toInt();
            // Every minute row must satisfy the sum rule.
            QVERIFY2(minutes + rnt == sum, qPrintable(where));
            // A new minimum clears the list, and the check that follows adds the row. An equal
            // value only adds. The list ends with every row that holds the minimum, in table
            // order.
            if (minutes < smallest) {
                smallest = minutes;
                smallestAt.clear();
            }
            if (minutes == smallest)
                smallestAt << where;
        } else {
            ++adviceRows;
            // Advice rows may come out negative, which the count below records.
            QVERIFY2(sum - rnt <= 3, qPrintable(where));
            if (sum - rnt < 0)
                ++negative;
        }
    }
    // 55 + 54 = 109, so every row is either a minute row or an advice row. 54 also equals 9 + 27 +
    // 6 + 6 + 6 advice rows.
    QCOMPARE(minuteRows, 55);
    QCOMPARE(adviceRows, 54);
    QCOMPARE(negative, 44);
    QCOMPARE(smallest, 4);
    QCOMPARE(smallestAt, QStringList({"E at 30", "I at 15"}));
}

// "listGroup" chooses which group's rows are consulted, and "shownGroup" is the group text on
// screen. A result comes only when both are the same exact letter and the depth is one of that
// group's exact depth texts.
void tst_Tables::lookupRepetitive_data()
{
    QTest::addColumn<QString>("listGroup");
    QTest::addColumn<QString>("shownGroup");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("amdt"); // empty: no result
    QTest::addColumn<QString>("rnt");

    // clang-format off
    QTest::addRow("A-12m") << "A" << "A" << "12" << "123 min" << "7";
    QTest::addRow("A-39m") << "A" << "A" << "39" << "5 min" << "3";
    QTest::addRow("J-12m") << "J" << "J" << "12" << "14 min" << "116";
    QTest::addRow("J-15m") << "J" << "J" << "15" << kX3 << "87";
    QTest::addRow("K-12m") << "K" << "K" << "12" << kX4 << "138";
    QTest::addRow("L-27m") << "L" << "L" << "27" << kX5 << "53";
    QTest::addRow("B-39m") << "B" << "B" << "39" << kX1 << "6";
    QTest::addRow("H-18m") << "H" << "H" << "18" << kX2 << "52";

    // J stops at 30 m, and K and L stop at 27 m, so the deeper depths give nothing even though the
    // other groups list them.
    for (const char* depth : {"33", "36", "39"})
        QTest::addRow("J-%sm-not-in-list", depth) << "J" << "J" << depth << "" << "";
    for (const char* group : {"K", "L"})
        for (const char* depth : {"30", "33", "36", "39"})
            QTest::addRow("%s-%sm-not-in-list", group, depth) << group << group << depth << "" << "";

    // For A's rows, the shown group must be exactly "A". Lower case, a trailing blank, empty text,
    // or another letter all give nothing.
    for (const QString& depth : kDepthTexts) {
        QTest::addRow("A-%sm-shown-lower-case", qPrintable(depth)) << "A" << "a" << depth << "" << "";
        QTest::addRow("A-%sm-shown-trailing-blank", qPrintable(depth)) << "A" << "A " << depth << "" << "";
        QTest::addRow("A-%sm-shown-empty", qPrintable(depth)) << "A" << "" << depth << "" << "";
        QTest::addRow("A-%sm-shown-B", qPrintable(depth)) << "A" << "B" << depth << "" << "";
    }

    // For every group, a depth that is not an exact stored text gives nothing.
    for (int i = 0; i < kLetters.size(); ++i) {
        const QString g = kLetters.mid(i, 1);
        QTest::addRow("%s-depth-trailing-blank", qPrintable(g)) << g << g << "12 " << "" << "";
        QTest::addRow("%s-depth-leading-zero", qPrintable(g)) << g << g << "012" << "" << "";
        QTest::addRow("%s-depth-leading-blank", qPrintable(g)) << g << g << " 12" << "" << "";
        QTest::addRow("%s-depth-empty", qPrintable(g)) << g << g << "" << "" << "";
        QTest::addRow("%s-depth-prefix", qPrintable(g)) << g << g << "1" << "" << "";
        // clang-format on
    }
}

// An empty expected AMDT stands for no result. Both texts are compared only when a result comes
// back.
void tst_Tables::lookupRepetitive()
{
    QFETCH(QString, listGroup);
    QFETCH(QString, shownGroup);
    QFETCH(QString, depth);
    QFETCH(QString, amdt);
    QFETCH(QString, rnt);
    const std::string list = listGroup.toStdString();
    const std::string shown = shownGroup.toStdString();
    const std::string depthText = depth.toStdString();
    const auto result = divetables::lookupRepetitive(list, shown, depthText);
    // Whether there is a result must match the data row, and this check comes before any field is
    // read.
    QCOMPARE(result.has_value(), !amdt.isEmpty());
    if (result) {
        QCOMPARE(q(result->amdt), amdt);
        QCOMPARE(q(result->rnt), rnt);
    }
}

// Every stored row is tried with each other group as the shown group, then as the list group. Both
// must give nothing, so a mismatch on either side blocks the result.
void tst_Tables::lookupRepetitiveNeedsShownGroupOfList()
{
    for (const auto& row : repetitiveRows())
        for (const auto& other : kGroups) {
            if (other == row.group)
                continue;
            const QString where = q(row.group) + " at " + q(row.depth) + " with " + q(other);
            // row.group, other and row.depth are passed to the lookups as they are, with no
            // conversion to QString.
            QVERIFY2(!divetables::lookupRepetitive(row.group, other, row.depth), qPrintable(where));
            QVERIFY2(!divetables::lookupRepetitive(other, row.group, row.depth), qPrintable(where));
        }
}

// Group texts that are not one of the twelve letters.
void tst_Tables::unknownGroupsHaveNoEntries_data()
{
    QTest::addColumn<QString>("group");
    // clang-format off
    QTest::addRow("lower-case") << "a";
    QTest::addRow("empty") << "";
    QTest::addRow("after-L") << "M";
    QTest::addRow("trailing-blank") << "A ";
    QTest::addRow("leading-blank") << " A";
    // clang-format on
}

// An unknown group must have no interval entries and no repetitive rows. Both lookups must return
// nothing for it, even with an interval text and a depth that exist elsewhere.
void tst_Tables::unknownGroupsHaveNoEntries()
{
    QFETCH(QString, group);
    const std::string text = group.toStdString();
    QVERIFY(intervalEntries(text).empty());
    // "0:10 - 24:00" is a real entry of A, so only the group text can be what fails this lookup.
    QVERIFY(!divetables::newGroupAfterInterval(text, "0:10 - 24:00"));
    QVERIFY(repetitiveRowsOf(text).empty());
    QVERIFY(!divetables::lookupRepetitive(text, text, "12"));
}

// Creates no application object, because these tests only read tables and compare strings.
QTEST_APPLESS_MAIN(tst_Tables)

#include "tst_tables.moc"
