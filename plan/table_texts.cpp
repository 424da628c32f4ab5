#include "plan/table_texts.h"

#include <QCoreApplication>

QString tableText(std::string_view text)
{
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    return QCoreApplication::translate("TableTexts", bytes.constData());
}

namespace plan {

QString noteText(const Note& note)
{
    return note.written ? *note.written : tableText(divetables::firstDiveRows()[note.row].note);
}

QString amdtText(const Result& amdt)
{
    if (amdt.typed)
        return *amdt.typed;
    return amdt.table ? tableText(amdt.table->amdt) : QString();
}

QString stopText(const Stop& stop)
{
    const int maximum = divetables::firstDiveRows()[stop.row].noteMaxMinutes;
    const QString over = QCoreApplication::translate("PlanTexts",
        "Detta dyk: %1 min är %2 min över maxtiden %3 min.")
                             .arg(stop.bottomTime)
                             .arg(stop.stop.minutesOver)
                             .arg(maximum);
    const QString how = stop.stop.atLeast
        ? QCoreApplication::translate("PlanTexts", "Gör ett säkerhetsstopp på 5 meters djup i minst %1 min.")
        : QCoreApplication::translate("PlanTexts", "Gör ett säkerhetsstopp på 5 meters djup i %1 min.");
    return over + QLatin1Char(' ') + how.arg(stop.stop.stopMinutes);
}

QString rntText(const Result& rnt)
{
    if (rnt.typed)
        return *rnt.typed;
    return rnt.table ? tableText(rnt.table->rnt) : QString();
}

} // namespace plan
