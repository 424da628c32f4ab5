// The plan as plain text: the sheet's sentences with what the screens wrote
// into its fields, read from a sheet written field by field.
#include "sheet/plan_sheet.h"
#include "sheet/plan_text.h"
#include "tables/dive_tables.h"
#include "widgets/form_builder.h"

#include <QtTest>

using Field = PlanSheet::Field;
using Fields = QMap<Field, QString>;
Q_DECLARE_METATYPE(Fields)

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
    QTest::addColumn<QString>("expected");

    // The note of 21 metres as the first-dive screen holds it, with the
    // line breaks of its narrow column.
    const QString note21 = form::fromTable(divetables::firstDiveRows()[3].note);
    const QString note21Flowing = note21.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                      .replaceInStrings(QRegularExpression(" +$"), QString())
                                      .join(' ');
    const Fields full = {
        {Field::DiveSite1, QStringLiteral("Gåsön, Norrtälje")},
        {Field::FirstDepth, QStringLiteral("21")},
        {Field::FirstBottomTime, QStringLiteral("60")},
        {Field::DepthLimitNote, note21},
        {Field::SurfaceInterval, QStringLiteral("0:29 - 0:49")},
        {Field::DiveSite2, QStringLiteral("Väddö kanal")},
        {Field::SecondDepth, QStringLiteral("15")},
        {Field::Amdt, QStringLiteral("0 min   (Vänta minst 32 min innan du dyker igen)")},
        {Field::Rnt, QStringLiteral("87")},
    };
    const QString title = QStringLiteral("Dykplanering VELKOR v1.0\n\n");
    const QString firstDive
        = QStringLiteral("Här ska du göra ditt 1:a dyk\n"
                         "Gåsön, Norrtälje\n"
                         "Du dyker på max 21 meters djup i 60 minuter  första dyket\n"
                         "(Timmar:minuter - Timmar:minuter)\n"
                         "Där efter ska du ha en paus på mellan 0:29 - 0:49 innan du fortsätter dyk 2\n\n");
    const QString warning = QStringLiteral("Varning!\n") + note21Flowing + QStringLiteral("\n\n");
    const QString secondDiveHeading = QStringLiteral("Här ska du göra ditt 2:a dyk\nVäddö kanal\n");
    const QString secondDepth = QStringLiteral("Dyk 2 har du valt att dyka på 15 meters djup\n");
    const QString results = QStringLiteral(
        "Den justerade maximala dyktiden (AMDT) blir 0 min   (Vänta minst 32 min innan du dyker igen)\n"
        "och ditt kvarvarande kväveöverskott (RNT) är då 87\n\n");
    const QString wish = QStringLiteral("LYCKA TILL MED DYKNINGEN!\n");

    QTest::addRow("full plan") << full
                               << title + firstDive + warning + secondDiveHeading + secondDepth + results + wish;

    Fields noSecondDepth = full;
    noSecondDepth.remove(Field::SecondDepth);
    QTest::addRow("no second depth") << noSecondDepth
                                     << title + firstDive + warning + secondDiveHeading + results + wish;

    Fields noNote = full;
    noNote.remove(Field::DepthLimitNote);
    QTest::addRow("no depth limit note") << noNote
                                         << title + firstDive + secondDiveHeading + secondDepth + results + wish;

    // No interval picked before "Fortsätt ->": neither the hint nor the
    // sentence it belongs to.
    Fields noInterval = full;
    noInterval.remove(Field::SurfaceInterval);
    QTest::addRow("no surface interval") << noInterval
                                         << title + firstDive.section('\n', 0, 2) + QStringLiteral("\n\n") + warning
            + secondDiveHeading + secondDepth + results + wish;

    // Printed right after the hand-over: no second depth, and the empty AMDT
    // and RNT fields of the second-dive screen; no dive sites typed.
    Fields handOver = full;
    for (Field f : {Field::SecondDepth, Field::Amdt, Field::Rnt, Field::DiveSite1, Field::DiveSite2})
        handOver[f] = QString();
    QTest::addRow("right after the hand-over") << handOver
                                               << title + QStringLiteral("Här ska du göra ditt 1:a dyk\n")
            + firstDive.section('\n', 2) + warning + QStringLiteral("Här ska du göra ditt 2:a dyk\n\n") + wish;

    // What the diver typed into the AMDT field, line break and all.
    Fields typed = full;
    typed[Field::Amdt] = QStringLiteral("egen\r\nrad å");
    QTest::addRow("typed AMDT") << typed
                                << title + firstDive + warning + secondDiveHeading + secondDepth
            + QStringLiteral("Den justerade maximala dyktiden (AMDT) blir egen\nrad å\n"
                             "och ditt kvarvarande kväveöverskott (RNT) är då 87\n\n")
            + wish;
}

void tst_PlanText::sentencesWithTheirValues()
{
    QFETCH(Fields, fields);
    QFETCH(QString, expected);

    PlanSheet sheet;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        sheet.write(it.key(), it.value());
    QCOMPARE(planText(sheet), expected);
}

QTEST_MAIN(tst_PlanText)
#include "tst_plan_text.moc"
