// The plan as plain text: the page's sentences with the values of a plan on
// paper, field by field, and the page's fields with the same values.
#include "sheet/plan_sheet.h"
#include "plan/plan_text.h"
#include "plan/table_texts.h"
#include "tables/dive_tables.h"
#include "widgets/control_text.h"

#include <QtTest>

using Field = PlanSheet::Field;
using Fields = QMap<Field, QString>;
Q_DECLARE_METATYPE(Fields)

namespace {

// The letter groups of the road: the first dive's and the one after the interval.
struct PlanGroups {
    QString firstDive;
    QString afterInterval;
};

// The results of 15 m in group J, which the rows' full plan shows.
divetables::RepetitiveResult resultsOf15mInJ()
{
    for (const divetables::RepetitiveRow& row : divetables::repetitiveRowsOf("J"))
        if (row.depth == "15")
            return {row.amdt, row.rnt};
    return {};
}

// An AMDT or RNT that shows `text`: the table's of 15 m in J where it is that
// text, the diver's typed over it where not.
plan::Result resultShowing(const QString& text, QString (*shown)(const plan::Result&))
{
    if (text.isEmpty())
        return {};
    plan::Result result{resultsOf15mInJ(), std::nullopt};
    if (shown(result) != text)
        result.typed = text;
    return result;
}

// The plan on paper whose fields show `fields`: the note as the diver's
// words, the results as the table's or typed over them.
plan::Paper paperOf(const Fields& fields, const PlanGroups& groups)
{
    plan::Paper paper;
    paper.firstDepth = fields.value(Field::FirstDepth);
    paper.firstBottomTime = fields.value(Field::FirstBottomTime);
    if (const QString note = fields.value(Field::DepthLimitNote); !note.isEmpty())
        paper.note = plan::Note{3, note == form::fromTable(divetables::firstDiveRows()[3].note) ? std::nullopt : std::optional(note)};
    paper.surfaceInterval = fields.value(Field::SurfaceInterval);
    paper.diveSite1 = fields.value(Field::DiveSite1);
    paper.diveSite2 = fields.value(Field::DiveSite2);
    paper.secondDepth = fields.value(Field::SecondDepth);
    paper.amdt = resultShowing(fields.value(Field::Amdt), plan::amdtText);
    paper.rnt = resultShowing(fields.value(Field::Rnt), plan::rntText);
    paper.firstDiveGroup = groups.firstDive;
    paper.newGroup = groups.afterInterval;
    paper.date = QDate(2026, 6, 1);
    return paper;
}

} // namespace
Q_DECLARE_METATYPE(PlanGroups)

class tst_PlanText : public QObject
{
    Q_OBJECT

private slots:
    void sentencesWithTheirValues_data();
    void sentencesWithTheirValues();
};

void tst_PlanText::sentencesWithTheirValues_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<PlanGroups>("groups");
    QTest::addColumn<QString>("expected");

    // The note of 21 metres as the first-dive screen holds it, with the
    // line breaks and blanks of its narrow column.
    const QString note21 = form::fromTable(divetables::firstDiveRows()[3].note);
    const QString note21Flowing = note21.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                      .join(' ')
                                      .replace(QRegularExpression(" +"), " ")
                                      .trimmed();
    const Fields full = {
        {Field::DiveSite1, QStringLiteral("Gåsön,  Norrtälje")},
        {Field::FirstDepth, QStringLiteral("21")},
        {Field::FirstBottomTime, QStringLiteral("60")},
        {Field::DepthLimitNote, note21},
        {Field::SurfaceInterval, QStringLiteral("0:29 - 0:49")},
        {Field::DiveSite2, QStringLiteral("Väddö kanal")},
        {Field::SecondDepth, QStringLiteral("15")},
        {Field::Amdt, QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)")},
        {Field::Rnt, QStringLiteral("87")},
    };
    const PlanGroups groups{QStringLiteral("K"), QStringLiteral("J")};
    const QString title = QStringLiteral("Dykplanering VELKOR v1.0\nPlanerad 2026-06-01\n\n");
    const QString firstDiveHeading = QStringLiteral("Här ska du göra ditt 1:a dyk\nGåsön, Norrtälje\n");
    const QString firstDive = QStringLiteral("Du dyker på max 21 meters djup i 60 minuter första dyket\n");
    const QString firstGroup = QStringLiteral("Bokstavsgrupp efter första dyket: K\n");
    const QString interval = QStringLiteral(
        "Där efter ska du ha en paus på mellan 0:29 - 0:49 (timmar:minuter) innan du fortsätter dyk 2\n");
    const QString newGroup = QStringLiteral("Ny grupp efter ytintervallet: J\n");
    const QString warning = QStringLiteral("\nVarning!\n") + note21Flowing + QStringLiteral("\n");
    const QString secondDiveHeading = QStringLiteral("\nHär ska du göra ditt 2:a dyk\nVäddö kanal\n");
    const QString secondDepth = QStringLiteral("Dyk 2 har du valt att dyka på 15 meters djup\n");
    const QString results
        = QStringLiteral("Den justerade maximala dyktiden (AMDT) blir 0 min (Vänta minst 32 min innan du dyker igen)\n"
                         "och ditt kvarvarande kväveöverskott (RNT) är då 87 min\n");
    const QString wish
        = QStringLiteral("\nLYCKA TILL MED DYKNINGEN!\nKontrollera varje värde mot din egen dyktabell innan du dyker.\n");

    QTest::addRow("full plan") << full << groups
                               << title + firstDiveHeading + firstDive + firstGroup + interval + newGroup + warning
            + secondDiveHeading + secondDepth + results + wish;

    Fields noSecondDepth = full;
    noSecondDepth.remove(Field::SecondDepth);
    QTest::addRow("no second depth") << noSecondDepth << groups
                                     << title + firstDiveHeading + firstDive + firstGroup + interval + newGroup
            + warning + secondDiveHeading + results + wish;

    Fields noNote = full;
    noNote.remove(Field::DepthLimitNote);
    QTest::addRow("no depth limit note") << noNote << groups
                                         << title + firstDiveHeading + firstDive + firstGroup + interval + newGroup
            + secondDiveHeading + secondDepth + results + wish;

    // No interval on the page: neither its sentence nor the group it gave.
    Fields noInterval = full;
    noInterval.remove(Field::SurfaceInterval);
    QTest::addRow("no surface interval") << noInterval << groups
                                         << title + firstDiveHeading + firstDive + firstGroup + warning
            + secondDiveHeading + secondDepth + results + wish;

    // A blank is no value: a field holding only blanks counts as empty.
    Fields blankTime = full;
    blankTime[Field::FirstBottomTime] = QStringLiteral("  ");
    QTest::addRow("blank bottom time") << blankTime << groups
                                       << title + firstDiveHeading + interval + newGroup + warning
            + secondDiveHeading + secondDepth + results + wish;

    QTest::addRow("groups unknown") << full << PlanGroups{}
                                    << title + firstDiveHeading + firstDive + interval + warning + secondDiveHeading
            + secondDepth + results + wish;

    // Printed right after the hand-over: no second depth, and the empty AMDT
    // and RNT fields of the second-dive screen; no dive sites typed.
    Fields handOver = full;
    for (Field f : {Field::SecondDepth, Field::Amdt, Field::Rnt, Field::DiveSite1, Field::DiveSite2})
        handOver[f] = QString();
    QTest::addRow("right after the hand-over")
        << handOver << groups
        << title + QStringLiteral("Här ska du göra ditt 1:a dyk\n") + firstDive + firstGroup + interval + newGroup
            + warning + QStringLiteral("\nHär ska du göra ditt 2:a dyk\n") + wish;

    // What the diver typed into the AMDT field, line break and all, marked
    // as typed; a bare number of minutes gets its unit.
    Fields typed = full;
    typed[Field::Amdt] = QStringLiteral("egen\r\nrad å");
    typed[Field::Rnt] = QStringLiteral("87 å");
    QTest::addRow("typed AMDT and RNT")
        << typed << groups
        << title + firstDiveHeading + firstDive + firstGroup + interval + newGroup + warning + secondDiveHeading
            + secondDepth
            + QStringLiteral("Den justerade maximala dyktiden (AMDT) blir egen\nrad å (för hand)\n"
                             "och ditt kvarvarande kväveöverskott (RNT) är då 87 å (för hand)\n")
            + wish;
    Fields bareAmdt = full;
    bareAmdt[Field::Amdt] = QStringLiteral("45");
    QTest::addRow("AMDT typed as a number")
        << bareAmdt << groups
        << title + firstDiveHeading + firstDive + firstGroup + interval + newGroup + warning + secondDiveHeading
            + secondDepth
            + QStringLiteral("Den justerade maximala dyktiden (AMDT) blir 45 min (för hand)\n"
                             "och ditt kvarvarande kväveöverskott (RNT) är då 87 min\n")
            + wish;
}

void tst_PlanText::sentencesWithTheirValues()
{
    QFETCH(Fields, fields);
    QFETCH(PlanGroups, groups);
    QFETCH(QString, expected);

    const plan::Paper paper = paperOf(fields, groups);
    // The page shows each value as it stands; a typed AMDT marked in its
    // field, a typed RNT beside its field.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const bool marked = it.key() == Field::Amdt && paper.amdt.typed && !it.value().isEmpty();
        QCOMPARE(PlanSheet::fieldText(paper, it.key()), it.value() + (marked ? QStringLiteral(" (för hand)") : QString()));
    }
    QCOMPARE(PlanSheet::fieldText(paper, Field::RntUnit).endsWith(QStringLiteral("(för hand)")), paper.rnt.typed.has_value());
    QCOMPARE(plan::planText(paper), expected);
}

QTEST_MAIN(tst_PlanText)
#include "tst_plan_text.moc"
