/*
 * Turns the print service's outcomes, and the save dialog's needs, into the words the diver reads.
 * Each failure kind, refusal, hold, printer fault and standard printer sentence maps to one
 * sentence. The prompt builders join a count line, a reason, the server's or printer's words and a
 * question as paragraphs split by blank lines. Titles, prompts, details and button labels are
 * separate functions, and every text passes through tr() so a translation replaces the source
 * words. saveFailedPrompt words a file that could not be written, and defaultPdfName builds a file
 * name the save dialog accepts.
 */
#include "screens/print_texts.h"

#include "sheet/sheet_printer.h"

#include <QDir>

#include <cerrno>

namespace {

// The line that opens a box gathering `plans` prints, with its blank line;
// empty for one.
QString manyPlans(int plans)
{
    // Two or more prints give the count line and a blank line, put before the reason; one print
    // gives nothing, so the prompt opens with the reason itself.
    return plans > 1 ? PrintTexts::tr("Det gäller %1 utskrifter av planen.").arg(plans) + QStringLiteral("\n\n")
                     : QString();
}

} // namespace

// Picks one sentence for the failure's kind, naming the printer from failure.where wherever the
// kind concerns one printer.
QString PrintTexts::reason(const printing::PrintFailure& failure)
{
    using Kind = printing::PrintFailure::Kind;
    const QString& printer = failure.where;
    switch (failure.kind) {
    case Kind::NoDefaultPrinter:
        return tr("Det finns ingen standardskrivare.");
    case Kind::ServerSilent:
        return tr("Utskriftssystemet svarar inte.");
    case Kind::CupsMissing:
        return tr("Utskriftssystemet (CUPS) kunde inte läsas in.");
    case Kind::PrinterMissing:
        return tr("Skrivaren %1 finns inte.").arg(printer);
    case Kind::PrinterStopped:
        return tr("Skrivaren %1 är stoppad.").arg(printer);
    case Kind::PrinterRejecting:
        return tr("Skrivaren %1 tar inte emot utskrifter.").arg(printer);
    case Kind::Interrupted:
        return tr("Utskriften avbröts.");
    case Kind::Refused:
        // A refusal is worded by what the server refused with; NotFound and NotAccepting share the
        // words of PrinterMissing and PrinterRejecting.
        switch (failure.refusal) {
        case printing::Refusal::NotAllowed:
            return tr("Utskriftssystemet tillåter inte utskriften till skrivaren %1.").arg(printer);
        case printing::Refusal::NotFound:
            return tr("Skrivaren %1 finns inte.").arg(printer);
        case printing::Refusal::TooLarge:
            return tr("Planen är för stor för utskriftssystemet.");
        case printing::Refusal::FormatNotSupported:
            return tr("Skrivaren %1 kan inte skriva ut PDF-filer.").arg(printer);
        case printing::Refusal::NotAccepting:
            return tr("Skrivaren %1 tar inte emot utskrifter.").arg(printer);
        case printing::Refusal::Busy:
            return tr("Utskriftssystemet är upptaget eller inte tillgängligt just nu.");
        case printing::Refusal::ServerError:
            return tr("Utskriftssystemet fick ett internt fel.");
        case printing::Refusal::ConnectionBroken:
            return tr("Förbindelsen med utskriftssystemet bröts innan det hann svara.");
        case printing::Refusal::Other:
            return tr("Utskriftssystemet tog inte emot planen.");
        }
        // Each refusal returns above, so control never falls from here into the next kind.
        Q_UNREACHABLE();
    case Kind::NotSentWhole:
        return tr("Planen kom inte fram hel till utskriftssystemet, så den tas bort ur kön till skrivaren %1.")
            .arg(printer);
    case Kind::DocumentMissing:
        return tr("Planen kom aldrig fram till utskriftssystemet, så den kan inte skrivas ut. Den tomma utskriften är "
                  "borttagen ur kön till skrivaren %1.")
            .arg(printer);
    case Kind::JobAborted:
        return tr("Skrivaren %1 avbröt utskriften.").arg(printer);
    case Kind::JobCancelled:
        return tr("Utskriften till skrivaren %1 togs bort ur utskriftskön.").arg(printer);
    case Kind::PrinterRemoved:
        return tr("Skrivaren %1 togs bort medan utskriftskön höll kvar planen, så planen skrevs inte ut.").arg(printer);
    case Kind::AnswerLate:
        return tr("Utskriftssystemet svarade inte i tid när planen lämnades till skrivaren %1.").arg(printer);
    case Kind::AnswerUnreadable:
        return tr("Utskriftssystemets svar gick inte att läsa när planen lämnades till skrivaren %1.").arg(printer);
    case Kind::JobVanished:
        return tr("Utskriften finns inte längre i kön till skrivaren %1, och utskriftssystemet säger inte om den hann "
                  "skrivas ut.")
            .arg(printer);
    case Kind::ServerRestarted:
        return tr("Utskriftssystemet har startats om och känner inte längre till utskriften till skrivaren %1. Den kan "
                  "ha skrivits ut innan dess.")
            .arg(printer);
    case Kind::EndUnconfirmed:
        return tr("Utskriftskön säger att utskriften till skrivaren %1 är klar, men också att den tappade bort den hos "
                  "skrivaren, så det går inte att veta om den kom ut på papper.")
            .arg(printer);
    case Kind::NotTakenOut:
        return tr("Utskriften kunde inte tas bort ur kön till skrivaren %1, så den kan fortfarande skrivas ut.")
            .arg(printer);
    }
    // Each kind returns inside the switch.
    Q_UNREACHABLE();
}

QString PrintTexts::serverWords(const printing::PrintFailure& failure)
{
    // Empty, not a bare label, when the server gave no words.
    return failure.detail.isEmpty() ? QString() : tr("Utskriftssystemet svarade: %1").arg(failure.detail);
}

QString PrintTexts::failedTitle(const printing::PrintFailure& failure)
{
    // Three titles: a certain failure, an uncertain one whose job has ended, and an uncertain one
    // whose job may still print.
    if (failure.certain())
        return tr("Utskriften misslyckades");
    // The same tense as the text: a job that has ended may have printed; one
    // that has not may still print.
    return failure.endedUnseen() ? tr("Osäkert om planen skrevs ut") : tr("Osäkert om planen skrivs ut");
}

QString PrintTexts::failedPrompt(const printing::PrintFailure& failure, int plans)
{
    // The sentence about the earlier message goes first, then the count line, each followed by a
    // blank line.
    QString many = manyPlans(plans);
    if (failure.replacesEarlier)
        many = tr("Det här ersätter det tidigare beskedet att det inte gick att veta om planen skrivs ut.")
            + QStringLiteral("\n\n") + many;
    // All three prompts run: opening sentence, blank line, the earlier-message and count lines if
    // any, the reason, blank line, question. Only the opening and the question change with how
    // certain the failure is.
    if (failure.certain())
        return tr("Planen kunde inte skrivas ut.\n\n%1%2\n\nVill du spara planen som en PDF-fil i stället?")
            .arg(many, reason(failure));
    if (failure.endedUnseen())
        return tr("Det går inte att veta om planen skrevs ut.\n\n%1%2\n\nTitta efter den vid skrivaren. Vill du spara "
                  "planen som en PDF-fil också?")
            .arg(many, reason(failure));
    return tr("Det går inte att veta om planen skrivs ut.\n\n%1%2\n\nPlanen kan ändå komma ut på skrivaren. Vill du "
              "spara planen som en PDF-fil också?")
        .arg(many, reason(failure));
}

namespace {

// When a held job is let go by itself, in words; a time of day is the
// server's own, in UTC. Empty for a hold that waits for someone and for a
// hold that has no words here.
QString holdUntil(const printing::Hold& hold)
{
    using Until = printing::Hold::Until;
    // Only holds that end by themselves have words; TimeOfDay inserts the server's time as it was
    // given.
    switch (hold.until) {
    case Until::DayTime:
        return PrintTexts::tr("dagtid");
    case Until::Evening:
        return PrintTexts::tr("kvällen");
    case Until::Night:
        return PrintTexts::tr("natten");
    case Until::Weekend:
        return PrintTexts::tr("helgen");
    case Until::SecondShift:
        return PrintTexts::tr("andra skiftet");
    case Until::ThirdShift:
        return PrintTexts::tr("tredje skiftet");
    case Until::TimeOfDay:
        return PrintTexts::tr("klockan %1 (UTC)").arg(hold.at);
    case Until::None:
    case Until::Indefinite:
    case Until::Password:
    case Until::Other:
        return {};
    }
    // Reached only for a value outside the listed ones.
    return {};
}

// What a printer's fault is, in words.
QString fault(printing::PrinterFault fault)
{
    using Fault = printing::PrinterFault;
    switch (fault) {
    case Fault::MediaJam:
        return PrintTexts::tr("papper har fastnat");
    case Fault::MediaEmpty:
        return PrintTexts::tr("papperet är slut");
    case Fault::MediaNeeded:
        return PrintTexts::tr("den behöver papper");
    case Fault::DoorOpen:
        return PrintTexts::tr("en lucka är öppen");
    case Fault::MarkerEmpty:
        return PrintTexts::tr("färgen eller tonern är slut");
    case Fault::InputTrayMissing:
        return PrintTexts::tr("ett pappersfack saknas");
    case Fault::OutputAreaFull:
        return PrintTexts::tr("utmatningsfacket är fullt");
    case Fault::Other:
        // Other, like any unlisted value, gets the general words below.
        break;
    }
    return PrintTexts::tr("ett fel som någon behöver åtgärda");
}

// CUPS' own standard words on a printer, in the diver's language; empty
// for words of the printer's own, which are shown as they are.
QString standardWords(const printing::PrinterWords& said)
{
    using Sentence = printing::PrinterWords::Sentence;
    // Each standard sentence has its translation. None, and any value not listed, give empty,
    // which leaves the printer's words to delayDetails.
    switch (said.sentence) {
    case Sentence::None:
        return {};
    case Sentence::MayNotExist:
        return PrintTexts::tr("Skrivaren finns kanske inte, eller går inte att nå just nu.");
    case Sentence::NotResponding:
        return PrintTexts::tr("Skrivaren svarar inte.");
    case Sentence::Unreachable:
        return PrintTexts::tr("Skrivaren går inte att nå just nu.");
    case Sentence::WaitingForPrinter:
        return PrintTexts::tr("Väntar på att skrivaren ska gå att nå.");
    case Sentence::Connecting:
        return PrintTexts::tr("Ansluter till skrivaren.");
    case Sentence::StoppedOnBackendErrors:
        return PrintTexts::tr("Kön stoppades när skrivaren inte gick att nå.");
    case Sentence::Paused:
        return PrintTexts::tr("Kön är pausad.");
    case Sentence::Connected:
        return PrintTexts::tr("Ansluten till skrivaren.");
    case Sentence::StatusUnknown:
        return PrintTexts::tr("Skrivarens läge går inte att få fram.");
    case Sentence::InUse:
        return PrintTexts::tr("Skrivaren används.");
    case Sentence::Busy:
        return PrintTexts::tr("Skrivaren är upptagen.");
    case Sentence::BusyWillRetry:
        return PrintTexts::tr("Skrivaren är upptagen; försöker igen om 10 sekunder.");
    case Sentence::Sending:
        return PrintTexts::tr("Skickar till skrivaren.");
    case Sentence::Preparing:
        return PrintTexts::tr("Förbereder utskriften.");
    case Sentence::WaitingForJob:
        return PrintTexts::tr("Väntar på att utskriften blir klar.");
    }
    return {};
}

} // namespace

QString PrintTexts::delayedTitle()
{
    return tr("Utskriften dröjer");
}

QString PrintTexts::delayedPrompt(const printing::PrintDelay& delay, int plans)
{
    using Reason = printing::PrintDelay::Reason;
    QString why;
    QString said;
    // The usual question; only a silent server asks differently.
    QString question = tr("Vill du vänta, eller ta bort utskriften ur kön och spara planen som en PDF-fil?");
    switch (delay.reason) {
    case Reason::Waiting:
        why = tr("Planen väntar fortfarande i utskriftskön till skrivaren %1.").arg(delay.printer);
        break;
    case Reason::HeldByPolicy:
        // A hold that ends by itself says when; one without an end waits for
        // someone.
        if (const QString until = holdUntil(delay.hold); !until.isEmpty())
            why = tr("Utskriftskön till skrivaren %1 håller kvar planen till %2. Då skrivs den ut av sig själv, om "
                     "ingen tar bort den innan dess.")
                      .arg(delay.printer, until);
        else
            why = tr("Utskriftskön till skrivaren %1 håller kvar planen. Den skrivs inte ut förrän någon släpper den "
                     "i kön.")
                      .arg(delay.printer);
        break;
    case Reason::HeldForPassword:
        why = tr("Utskriften till skrivaren %1 väntar på ett lösenord. Den skrivs inte ut förrän någon loggar in i "
                 "utskriftssystemet.")
                  .arg(delay.printer);
        break;
    case Reason::PrinterUnreachable:
        why = tr("Skrivaren %1 svarar inte. Planen väntar i utskriftskön och kan skrivas ut om skrivaren svarar igen.")
                  .arg(delay.printer);
        break;
    case Reason::QueueStopped:
        why = tr("Skrivaren %1 är stoppad. Kön står stilla tills någon startar skrivaren igen; planen väntar i kön så "
                 "länge.")
                  .arg(delay.printer);
        break;
    case Reason::PrinterNeedsAttention:
        why = tr("Skrivaren %1 behöver åtgärdas: %2. Planen väntar i utskriftskön tills det är gjort.")
                  .arg(delay.printer, fault(delay.fault));
        break;
    case Reason::PrinterSays:
        why = tr("Planen väntar i utskriftskön till skrivaren %1 och har inte skrivits ut än.").arg(delay.printer);
        break;
    case Reason::ServerSilent:
        why = tr("Utskriftssystemet svarar inte. Planen till skrivaren %1 kan ändå skrivas ut när det svarar igen.")
                  .arg(delay.printer);
        // Replaces the question, since the removal the diver asks for may not reach the queue.
        question = tr("Vill du vänta, eller försöka ta bort utskriften ur kön och spara planen som en PDF-fil? Det är "
                      "inte säkert att den går att ta bort, så planen kan ändå skrivas ut.");
        break;
    }
    if (said.isEmpty()) {
        // Only a standard sentence goes into the prompt; words of the printer's own go to
        // delayDetails instead, so the same words never show twice.
        if (const QString standard = standardWords(delay.said); !standard.isEmpty())
            said = tr("Utskriftssystemet säger: %1").arg(standard);
    }
    // The count line goes before the reason, so a gathered box opens with how many prints it
    // speaks of.
    why = manyPlans(plans) + why;
    // Two paragraphs, or three with the standard words between reason and question; the layout
    // string itself is not translated. One waiting print with no standard words gives: reason,
    // blank line, question.
    return said.isEmpty() ? QStringLiteral("%1\n\n%2").arg(why, question)
                          : QStringLiteral("%1\n\n%2\n\n%3").arg(why, said, question);
}

QString PrintTexts::delayDetails(const printing::PrintDelay& delay)
{
    // The printer's own words, often English, only for whoever looks further.
    if (delay.said.text.isEmpty() || !standardWords(delay.said).isEmpty())
        return {};
    // Reached only for a non-empty text that is no standard sentence.
    return tr("Skrivaren säger: %1").arg(delay.said.text);
}

QString PrintTexts::printedAfterAllTitle()
{
    return tr("Planen har skrivits ut");
}

QString PrintTexts::printedAfterAllPrompt(const QString& printer, int plans)
{
    const QString many = manyPlans(plans);
    // No question: the box for this news has only an OK button.
    return many
        + tr("Utskriftskön säger nu att planen har skrivits ut på skrivaren %1. Det ersätter det tidigare beskedet "
             "om utskriften.")
              .arg(printer);
}

QString PrintTexts::keepWaiting()
{
    return tr("Vänta");
}

QString PrintTexts::cancelAndSave()
{
    // The delay box's accepting button: pressing it takes every print the box speaks of out of its
    // queue and opens the save dialog.
    return tr("Ta bort och spara som PDF");
}

QString PrintTexts::saveFailedTitle()
{
    return tr("Planen sparades inte");
}

QString PrintTexts::saveFailedPrompt(const PdfNotWritten& failure)
{
    // The checks run in order and the first match wins. System errors are looked at before the
    // general open and permission kinds, so an OpenError with ENAMETOOLONG is worded as a name too
    // long. A ResourceError always gets the full-disk words. With NoError and no listed system
    // error, why stays empty.
    const int error = failure.systemError;
    QString why;
    if (failure.error == QFileDevice::ResourceError || error == ENOSPC || error == EDQUOT)
        why = tr("det finns inte plats på disken.");
    else if (error == EROFS)
        why = tr("disken är skrivskyddad, så inget kan sparas där.");
    else if (error == ENAMETOOLONG)
        why = tr("namnet är för långt.");
    else if (error == ENXIO || error == EPIPE)
        why = tr("ingenting tar emot det som skrivs dit.");
    else if (error == EAGAIN || error == EWOULDBLOCK)
        why = tr("den tar inte emot hela planen just nu.");
    else if (failure.error == QFileDevice::OpenError || failure.error == QFileDevice::PermissionsError)
        why = tr("mappen finns inte, eller filen får inte skrivas där.");
    else if (failure.error != QFileDevice::NoError)
        why = tr("filen kunde inte skrivas klart.");
    // The path as the platform writes it.
    const QString path = QDir::toNativeSeparators(failure.path);
    // Without a reason the sentence ends at the path.
    const QString what = why.isEmpty() ? tr("Filen %1 kunde inte skrivas.").arg(path)
                                       : tr("Filen %1 kunde inte skrivas: %2").arg(path, why);
    // Always the same opening sentence, then the file and its reason after a blank line.
    return tr("Planen sparades inte.\n\n%1").arg(what);
}

QString PrintTexts::saveDialogTitle()
{
    return tr("Spara planen som PDF");
}

QString PrintTexts::pdfFilter()
{
    // Qt's dialog reads the pattern in the parentheses, so a translation has to keep "(*.pdf)" as
    // it is.
    return tr("PDF-filer (*.pdf)");
}

QString PrintTexts::defaultPdfName(const QDate& date, const QString& site, PlanImage::Sheet sheet)
{
    // No folder separators, quotes (which the dialog turns away) or control
    // characters, one blank for many, and short enough for any file system.
    QString name;
    // Folder separators become '-', and quotes and control or format characters become a null
    // QChar, removed in the next step: a site `Vrak "A"/B` gives `Vrak A-B`.
    for (const QChar c : site)
        name += c == QLatin1Char('/') || c == QLatin1Char('\\') ? QChar(QLatin1Char('-'))
            : c == QLatin1Char('"') || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            ? QChar()
            : c;
    name.remove(QChar());
    // Trims the ends, folds every run of white space into one blank, and keeps at most 80 UTF-16
    // units.
    name = name.simplified().left(80);
    // Leading dots and dashes go: `..x` gives `x`, and a site of nothing else leaves the name
    // empty.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    // Year first, so the files sort by day.
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    // An empty name leaves out its dash: the file name is then the prefix and the day alone.
    if (sheet == PlanImage::Sheet::Cards)
        return name.isEmpty() ? tr("dykkort-%1.pdf").arg(day) : tr("dykkort-%1-%2.pdf").arg(day, name);
    return name.isEmpty() ? tr("dykplan-%1.pdf").arg(day) : tr("dykplan-%1-%2.pdf").arg(day, name);
}

QString PrintTexts::nameTooLong()
{
    // The same 255-byte limit that the save dialog checks.
    return tr("Namnet är för långt: ett filnamn får vara högst 255 byte.");
}

QString PrintTexts::serverSilentTitle()
{
    return tr("Utskriftssystemet svarar inte");
}

QString PrintTexts::previewNotShownPrompt()
{
    return tr("Utskriftssystemet svarar inte, så förhandsgranskningen kan inte visas just nu. Försök igen om en "
              "stund.\n\nPlanen kan du spara som en PDF-fil med Spara som PDF…");
}

QString PrintTexts::printDialogNotShownPrompt()
{
    return tr("Utskriftssystemet svarar inte, så skrivarna kan inte visas just nu. Försök igen om en stund.\n\nVill "
              "du spara planen som en PDF-fil i stället?");
}

QString PrintTexts::noPrintersTitle()
{
    return tr("Inga skrivare");
}

QString PrintTexts::noPrintersPrompt()
{
    return tr("Utskriftssystemet har inga skrivare att skriva ut på.\n\nVill du spara planen som en PDF-fil i stället?");
}

QString PrintTexts::handedOverSign(const QString& printer)
{
    return tr("Planen skickades till %1.").arg(printer);
}

QString PrintTexts::takenOutTitle()
{
    return tr("Planen togs bort ur kön");
}

// Ends with a question, which the box for this news answers with Save or Cancel.
QString PrintTexts::takenOutPrompt(const QString& printer, int plans)
{
    const QString many = manyPlans(plans);
    return many
        + tr("Utskriften till skrivaren %1 är nu borttagen ur kön, så planen skrivs inte ut. Det ersätter det "
             "tidigare beskedet att den inte gick att ta bort och kunde skrivas ut ändå.\n\nVill du spara planen "
             "som en PDF-fil?")
              .arg(printer);
}

// Shown as details in the printed-after-all box when any print gathered in it came from a printer
// that keeps no record.
QString PrintTexts::noRecordDetails(const QString& printer)
{
    return tr("Skrivaren %1 sparar inga uppgifter om utskrifter som den är klar med. Att planen har skrivits ut vet "
              "utskriftskön av att skrivaren tog emot den hel och svarade hela tiden medan den skrevs ut.")
        .arg(printer);
}
