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

QString rntText(const Result& rnt)
{
    if (rnt.typed)
        return *rnt.typed;
    return rnt.table ? tableText(rnt.table->rnt) : QString();
}

} // namespace plan
