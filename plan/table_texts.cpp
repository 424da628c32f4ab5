/*
 * Turns table texts and the diver's own entries into the strings that are shown and printed.
 * tableText passes a table's UTF-8 text through Qt's translation under the "TableTexts" context,
 * and the note, AMDT and RNT functions prefer the diver's text and fall back to the table's.
 * byHand compares the typed text with what the same record would show with the typed part cleared.
 * The OnPaper functions add the marker only when byHand holds and the shown text is not blank.
 */
#include "plan/table_texts.h"

#include <QCoreApplication>

QString tableText(std::string_view text)
{
    // The copy gives translate a NUL-terminated key, which a string_view need not end with; an
    // untranslated key comes back as the same text.
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    return QCoreApplication::translate("TableTexts", bytes.constData());
}

namespace plan {

QString noteText(const Note& note)
{
    // note.row must be a valid index into firstDiveRows(); it is not checked here.
    return note.written ? *note.written : tableText(divetables::firstDiveRows()[note.row].note);
}

QString amdtText(const Result& amdt)
{
    if (amdt.typed)
        return *amdt.typed;
    // With neither a typed text nor a table entry the result is an empty string.
    return amdt.table ? tableText(amdt.table->amdt) : QString();
}

QString stopText(const Stop& stop)
{
    const int maximum = divetables::firstDiveRows()[stop.row].noteMaxMinutes;
    // The placeholders take, in order, the bottom time, the minutes over and the row's maximum;
    // stop.row must index firstDiveRows().
    const QString over = QCoreApplication::translate("PlanTexts",
        "Detta dyk: %1 min är %2 min över maxtiden %3 min.")
                             .arg(stop.bottomTime)
                             .arg(stop.stop.minutesOver)
                             .arg(maximum);
    const QString how = stop.stop.atLeast
        ? QCoreApplication::translate("PlanTexts", "Gör ett säkerhetsstopp på 5 meters djup i minst %1 min.")
        : QCoreApplication::translate("PlanTexts", "Gör ett säkerhetsstopp på 5 meters djup i %1 min.");
    // The two sentences are joined by one space, and the stop minutes fill the %1 of whichever
    // stop sentence was chosen.
    return over + QLatin1Char(' ') + how.arg(stop.stop.stopMinutes);
}

QString rntText(const Result& rnt)
{
    if (rnt.typed)
        return *rnt.typed;
    return rnt.table ? tableText(rnt.table->rnt) : QString();
}

} // namespace plan

namespace plan {

namespace {

QString markedByHand(const QString& shown, bool byHand)
{
    // A blank shown text gets no marker, so an empty field never prints as the marker alone.
    if (!byHand || shown.trimmed().isEmpty())
        return shown;
    return shown + QLatin1Char(' ') + QCoreApplication::translate("PlanTexts", "(för hand)");
}

} // namespace

bool byHand(const Note& note)
{
    // Compared against the table's translated note for the same row, so written text that equals
    // it exactly is not counted as by hand.
    return note.written && *note.written != noteText(Note{note.row, std::nullopt});
}

bool byHand(const Result& result, QString (*shown)(const Result&))
{
    // `shown` is amdtText or rntText, called on a copy with the typed text cleared, so the
    // comparison is with the table's own text.
    return result.typed && *result.typed != shown(Result{result.table, std::nullopt});
}

QString noteOnPaper(const Note& note)
{
    return markedByHand(noteText(note), byHand(note));
}

QString amdtOnPaper(const Result& amdt)
{
    return markedByHand(amdtText(amdt), byHand(amdt, amdtText));
}

QString rntOnPaper(const Result& rnt)
{
    return markedByHand(rntText(rnt), byHand(rnt, rntText));
}

} // namespace plan
