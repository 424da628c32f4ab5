// The command line's values as a diver knows them, against the entries of
// the lists they stand for (plan/rounding.h): rows of a value as given and
// the entry used, or "refused" where the tables have none. No window, no
// application: the functions alone.
#include "plan/rounding.h"
#include "tables/dive_tables.h"

#include <QtTest>

namespace {

// Each function under test returns an optional, and value_or(kRefused) turns an empty one into
// this text, so every row's last column is either the entry's own text or this word.
const QString kRefused = QStringLiteral("refused");

// The place of `text` in `list` (kDepths or kGroups).
template <typename List>
std::size_t placeOf(const List& list, const QString& text)
{
    // Each entry is turned from its UTF-8 bytes into a QString, via data() and size(), before it
    // is compared, so `text` must match the entry exactly, with no trimming.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (QString::fromUtf8(list[i].data(), qsizetype(list[i].size())) == text)
            return i;
    // A row whose first column is not in the list searched stops the whole run here, instead of
    // passing some index to the function under test.
    qFatal("%s is in no list", qPrintable(text));
}

// The rows that every list refuses: texts that are no whole number of
// metres or minutes above 0, and a number of more digits than fit. `of`,
// when given, is the first column: the depth or the group whose list it is.
void addNoNumbers(const QString& of = {})
{
    // The texts are: empty, letters, a minus sign, zero, a leading space, a unit after the number,
    // a decimal point, a plus sign, and twenty digits, which is past the largest 64-bit value.
    for (const char* given : {"", "abc", "-5", "0", " 20", "20 m", "20.5", "+20", "99999999999999999999"}) {
        // The row names carry the prefix, for example `K: "abc": not a value`, or `"abc": not a
        // value` when `of` is empty.
        QTestData& row = QTest::addRow("%s\"%s\": not a value", qPrintable(of.isEmpty() ? of : of + ": "), given);
        // The first column is added only when it is given. depth_data has just two columns, and
        // the other tables take three values in column order.
        if (!of.isEmpty())
            row << of;
        row << QString::fromUtf8(given) << kRefused;
    }
}

} // namespace

class tst_Rounding : public QObject
{
    Q_OBJECT

private slots:
    void depth_data();
    void depth();
    void bottomTime_data();
    void bottomTime();
    void interval_data();
    void interval();
    void secondDepth_data();
    void secondDepth();
};

void tst_Rounding::depth_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("used");
    // "20" giving "21" shows that a depth between two entries goes to the next deeper one, never
    // to the nearer or the shallower one.
    QTest::addRow("between two, rounded up") << "20" << "21";
    QTest::addRow("just past one, rounded up") << "22" << "24";
    QTest::addRow("on one") << "21" << "21";
    QTest::addRow("the shallowest") << "12" << "12";
    // Below the list there is no refusal: any whole number above 0 goes to the shallowest entry,
    // 12.
    QTest::addRow("shallower than the shallowest") << "5" << "12";
    QTest::addRow("just shallower than the deepest") << "38" << "39";
    QTest::addRow("the deepest") << "39" << "39";
    QTest::addRow("deeper than the deepest") << "40" << kRefused;
    // A leading zero is read as a number, while a leading space (" 20" in addNoNumbers) is
    // refused.
    QTest::addRow("a leading zero") << "021" << "21";
    addNoNumbers();
}

void tst_Rounding::depth()
{
    QFETCH(QString, given);
    QFETCH(QString, used);
    QCOMPARE(plan::depthToUse(given).value_or(kRefused), used);
}

void tst_Rounding::bottomTime_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("used");
    QTest::addRow("21 m: between two, rounded up") << "21" << "58" << "60";
    QTest::addRow("21 m: just past one") << "21" << "51" << "60";
    QTest::addRow("21 m: on one") << "21" << "60" << "60";
    // The rows at different depths show that each depth has its own list of times. 131 is past 12
    // m's longest at 21 m but still within 12 m's list, and 30 is refused at 39 m.
    QTest::addRow("21 m: over a gap of ten") << "21" << "21" << "30";
    QTest::addRow("21 m: shorter than the shortest") << "21" << "1" << "5";
    QTest::addRow("21 m: the longest") << "21" << "70" << "70";
    QTest::addRow("21 m: longer than the longest") << "21" << "71" << kRefused;
    QTest::addRow("12 m: past the limit") << "12" << "131" << "150";
    QTest::addRow("12 m: longer than the longest") << "12" << "151" << kRefused;
    QTest::addRow("39 m: between two") << "39" << "9" << "10";
    QTest::addRow("39 m: longer than its longest") << "39" << "26" << kRefused;
    QTest::addRow("39 m: another depth's time") << "39" << "30" << kRefused;
    addNoNumbers(QStringLiteral("21"));
}

void tst_Rounding::bottomTime()
{
    QFETCH(QString, depth);
    QFETCH(QString, given);
    QFETCH(QString, used);
    // bottomTimeToUse takes the depth's index in divetables::kDepths, not its text, so the depth
    // column must be an entry exactly as listed.
    QCOMPARE(plan::bottomTimeToUse(placeOf(divetables::kDepths, depth), given).value_or(kRefused), used);
}

void tst_Rounding::interval_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("used");
    // K: "0:10 - 0:28", "0:29 - 0:49", "0:50 - 1:11", … "8:59 - 24:00".
    QTest::addRow("K: inside a range") << "K" << "0:35" << "0:29 - 0:49";
    // A bare number is read as minutes, so "35" is 0:35. Row 121 shows that 65 minutes becomes
    // 1:05.
    QTest::addRow("K: minutes alone") << "K" << "35" << "0:29 - 0:49";
    // Both ends of a range belong to it: 0:28 ends the first range and 0:29 starts the next, so no
    // minute falls between two ranges.
    QTest::addRow("K: the end of the one before") << "K" << "0:28" << "0:10 - 0:28";
    QTest::addRow("K: the start") << "K" << "0:29" << "0:29 - 0:49";
    QTest::addRow("K: the end") << "K" << "0:49" << "0:29 - 0:49";
    QTest::addRow("K: the start of the one after") << "K" << "0:50" << "0:50 - 1:11";
    QTest::addRow("K: the end, in minutes") << "K" << "49" << "0:29 - 0:49";
    QTest::addRow("K: the start after, in minutes") << "K" << "50" << "0:50 - 1:11";
    QTest::addRow("K: an hour and minutes") << "K" << "1:05" << "0:50 - 1:11";
    QTest::addRow("K: over an hour, in minutes") << "K" << "65" << "0:50 - 1:11";
    QTest::addRow("K: two digits of hours") << "K" << "01:05" << "0:50 - 1:11";
    QTest::addRow("K: the shortest start") << "K" << "0:10" << "0:10 - 0:28";
    QTest::addRow("K: shorter than the shortest start") << "K" << "0:09" << kRefused;
    QTest::addRow("K: shorter, in minutes") << "K" << "9" << kRefused;
    QTest::addRow("K: no rest") << "K" << "0:00" << kRefused;
    QTest::addRow("K: the last end") << "K" << "24:00" << "8:59 - 24:00";
    // 24:00 is 1440 minutes. It is the last end, and one minute more is refused either way it is
    // written.
    QTest::addRow("K: the last end, in minutes") << "K" << "1440" << "8:59 - 24:00";
    QTest::addRow("K: past the last end") << "K" << "24:01" << kRefused;
    QTest::addRow("K: past the last end, in minutes") << "K" << "1441" << kRefused;
    // The list's own text is taken as it stands, but only with its spacing. Written as "0:29-0:49"
    // it is refused, and so is a range that is not one of K's.
    QTest::addRow("K: the list's own text") << "K" << "0:29 - 0:49" << "0:29 - 0:49";
    QTest::addRow("K: the list's last text") << "K" << "8:59 - 24:00" << "8:59 - 24:00";
    QTest::addRow("K: a range written otherwise") << "K" << "0:29-0:49" << kRefused;
    QTest::addRow("K: another group's range") << "K" << "0:10 - 0:31" << kRefused;
    // Minutes must be two digits from 00 to 59. The hours may have one digit or two, as "01:05"
    // shows.
    QTest::addRow("K: sixty minutes past the hour") << "K" << "1:60" << kRefused;
    QTest::addRow("K: one digit of minutes") << "K" << "1:5" << kRefused;
    QTest::addRow("K: seconds too") << "K" << "1:05:00" << kRefused;
    QTest::addRow("K: no hours") << "K" << ":35" << kRefused;
    QTest::addRow("K: no minutes") << "K" << "1:" << kRefused;
    QTest::addRow("K: negative") << "K" << "-0:35" << kRefused;
    QTest::addRow("K: a decimal point for the colon") << "K" << "0.35" << kRefused;
    addNoNumbers(QStringLiteral("K"));
    // A: one range, "0:10 - 24:00"; L: twelve.
    QTest::addRow("A: its one range") << "A" << "23:59" << "0:10 - 24:00";
    QTest::addRow("L: an end") << "L" << "1:04" << "0:46 - 1:04";
    QTest::addRow("L: the start after it") << "L" << "1:05" << "1:05 - 1:25";
    QTest::addRow("L: the last start") << "L" << "9:13" << "9:13 - 24:00";
}

void tst_Rounding::interval()
{
    QFETCH(QString, group);
    QFETCH(QString, given);
    QFETCH(QString, used);
    // The group letter is passed as its index in divetables::kGroups. The same index selects the
    // ranges for intervals and the depths for second dives.
    QCOMPARE(plan::intervalToUse(placeOf(divetables::kGroups, group), given).value_or(kRefused), used);
}

void tst_Rounding::secondDepth_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("used");
    // J's depths run from 12 to 30, K's to 27, A's to 39.
    QTest::addRow("J: between two, rounded up") << "J" << "14" << "15";
    QTest::addRow("J: on one") << "J" << "15" << "15";
    QTest::addRow("J: shallower than the shallowest") << "J" << "5" << "12";
    QTest::addRow("J: its deepest") << "J" << "30" << "30";
    QTest::addRow("J: just shallower than its deepest") << "J" << "29" << "30";
    QTest::addRow("J: deeper than its deepest") << "J" << "31" << kRefused;
    // 33 is a depth of the first dive's list but lies past J's deepest, 30, so the group's own
    // list decides and the row is refused.
    QTest::addRow("J: a depth of the first dive's list") << "J" << "33" << kRefused;
    QTest::addRow("K: deeper than its deepest") << "K" << "28" << kRefused;
    // A's list reaches 39, the same as the first dive's deepest, so rounding up from 38 still
    // finds an entry.
    QTest::addRow("A: just shallower than its deepest") << "A" << "38" << "39";
    QTest::addRow("A: deeper than its deepest") << "A" << "40" << kRefused;
    addNoNumbers(QStringLiteral("J"));
}

void tst_Rounding::secondDepth()
{
    QFETCH(QString, group);
    QFETCH(QString, given);
    QFETCH(QString, used);
    QCOMPARE(plan::secondDepthToUse(placeOf(divetables::kGroups, group), given).value_or(kRefused), used);
}

// The test object runs with no QApplication, so the rounding functions are tested without any
// widget.
QTEST_APPLESS_MAIN(tst_Rounding)
#include "tst_rounding.moc"
