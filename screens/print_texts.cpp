#include "screens/print_texts.h"

#include "sheet/sheet_printer.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>

namespace {

// The IPP status codes that get words of their own.
constexpr int kForbidden = 0x0401;
constexpr int kNotAuthenticated = 0x0402;
constexpr int kNotAuthorized = 0x0403;
constexpr int kNotFound = 0x0406;
constexpr int kTooLarge = 0x0409;
constexpr int kFormatNotSupported = 0x040A;
constexpr int kInternal = 0x0500;
constexpr int kUnavailable = 0x0502;
constexpr int kNotAccepting = 0x0506;
constexpr int kBusy = 0x0507;

} // namespace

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
        switch (failure.status) {
        case kForbidden:
        case kNotAuthenticated:
        case kNotAuthorized:
            return tr("Utskriftssystemet tillåter inte utskriften till skrivaren %1.").arg(printer);
        case kNotFound:
            return tr("Skrivaren %1 finns inte.").arg(printer);
        case kTooLarge:
            return tr("Planen är för stor för utskriftssystemet.");
        case kFormatNotSupported:
            return tr("Skrivaren %1 kan inte skriva ut PDF-filer.").arg(printer);
        case kNotAccepting:
            return tr("Skrivaren %1 tar inte emot utskrifter.").arg(printer);
        case kUnavailable:
        case kBusy:
            return tr("Utskriftssystemet är upptaget eller inte tillgängligt just nu.");
        case kInternal:
            return tr("Utskriftssystemet fick ett internt fel.");
        default:
            return tr("Utskriftssystemet tog inte emot planen.");
        }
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
    Q_UNREACHABLE();
}

QString PrintTexts::serverWords(const printing::PrintFailure& failure)
{
    return failure.detail.isEmpty() ? QString() : tr("Utskriftssystemet svarade: %1").arg(failure.detail);
}

QString PrintTexts::failedTitle(const printing::PrintFailure& failure)
{
    return failure.certain() ? tr("Utskriften misslyckades") : tr("Osäkert om planen skrivs ut");
}

QString PrintTexts::failedPrompt(const printing::PrintFailure& failure, int plans)
{
    QString many
        = plans > 1 ? tr("Det gäller %1 utskrifter av planen.").arg(plans) + QStringLiteral("\n\n") : QString();
    if (failure.replacesEarlier)
        many = tr("Det här ersätter det tidigare beskedet att det inte gick att veta om planen skrivs ut.")
            + QStringLiteral("\n\n") + many;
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

// Words of IPP's or CUPS', each with the diver's words for it (marked for
// translation).
using Words = std::pair<const char*, const char*>;

// The diver's words for `said` in `table`; empty where the table has none.
template <std::size_t N> QString wordsFor(const Words (&table)[N], const QString& said)
{
    for (const auto& [theirs, ours] : table)
        if (said == QLatin1String(theirs))
            return PrintTexts::tr(ours);
    return {};
}

// When a held job is let go by itself (IPP's job-hold-until), in words; a
// time of day is CUPS' own, in UTC. Empty for a hold that waits for someone
// ("indefinite") and for a word that has none here.
QString holdUntil(const QString& keyword)
{
    static const Words kHolds[] = {
        {"day-time", QT_TRANSLATE_NOOP("PrintTexts", "dagtid")},
        {"evening", QT_TRANSLATE_NOOP("PrintTexts", "kvällen")},
        {"night", QT_TRANSLATE_NOOP("PrintTexts", "natten")},
        {"weekend", QT_TRANSLATE_NOOP("PrintTexts", "helgen")},
        {"second-shift", QT_TRANSLATE_NOOP("PrintTexts", "andra skiftet")},
        {"third-shift", QT_TRANSLATE_NOOP("PrintTexts", "tredje skiftet")},
    };
    if (const QString words = wordsFor(kHolds, keyword); !words.isEmpty())
        return words;
    static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    if (time.match(keyword).hasMatch())
        return PrintTexts::tr("klockan %1 (UTC)").arg(keyword);
    return {};
}

// What a printer's fault (an IPP printer-state-reason, without its
// severity) is, in words.
QString fault(const QString& keyword)
{
    static const Words kFaults[] = {
        {"media-jam", QT_TRANSLATE_NOOP("PrintTexts", "papper har fastnat")},
        {"media-empty", QT_TRANSLATE_NOOP("PrintTexts", "papperet är slut")},
        {"media-needed", QT_TRANSLATE_NOOP("PrintTexts", "den behöver papper")},
        {"door-open", QT_TRANSLATE_NOOP("PrintTexts", "en lucka är öppen")},
        {"cover-open", QT_TRANSLATE_NOOP("PrintTexts", "en lucka är öppen")},
        {"interlock-open", QT_TRANSLATE_NOOP("PrintTexts", "en lucka är öppen")},
        {"toner-empty", QT_TRANSLATE_NOOP("PrintTexts", "färgen eller tonern är slut")},
        {"marker-supply-empty", QT_TRANSLATE_NOOP("PrintTexts", "färgen eller tonern är slut")},
        {"input-tray-missing", QT_TRANSLATE_NOOP("PrintTexts", "ett pappersfack saknas")},
        {"output-area-full", QT_TRANSLATE_NOOP("PrintTexts", "utmatningsfacket är fullt")},
    };
    if (const QString words = wordsFor(kFaults, keyword); !words.isEmpty())
        return words;
    return PrintTexts::tr("ett fel som någon behöver åtgärda");
}

// CUPS' own standard words on a printer, in the diver's language; empty
// for words of the printer's own, which are shown as they are.
QString standardWords(const QString& message)
{
    static const Words kStandard[] = {
        {"The printer may not exist or is unavailable at this time.",
            QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren finns kanske inte, eller går inte att nå just nu.")},
        {"The printer is not responding.", QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren svarar inte.")},
        {"The printer is unreachable at this time.",
            QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren går inte att nå just nu.")},
        {"Waiting for printer to become available.",
            QT_TRANSLATE_NOOP("PrintTexts", "Väntar på att skrivaren ska gå att nå.")},
        {"Connecting to printer.", QT_TRANSLATE_NOOP("PrintTexts", "Ansluter till skrivaren.")},
        {"Printer stopped due to backend errors; please consult the error_log file for details.",
            QT_TRANSLATE_NOOP("PrintTexts", "Kön stoppades när skrivaren inte gick att nå.")},
        {"Paused", QT_TRANSLATE_NOOP("PrintTexts", "Kön är pausad.")},
        {"Connected to printer.", QT_TRANSLATE_NOOP("PrintTexts", "Ansluten till skrivaren.")},
        {"Unable to get printer status.", QT_TRANSLATE_NOOP("PrintTexts", "Skrivarens läge går inte att få fram.")},
        {"The printer is in use.", QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren används.")},
        {"The printer is busy.", QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren är upptagen.")},
        {"Printer busy; will retry in 10 seconds.",
            QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren är upptagen; försöker igen om 10 sekunder.")},
        {"Sending data to printer.", QT_TRANSLATE_NOOP("PrintTexts", "Skickar till skrivaren.")},
        {"Preparing to print.", QT_TRANSLATE_NOOP("PrintTexts", "Förbereder utskriften.")},
        {"Waiting for job to complete.", QT_TRANSLATE_NOOP("PrintTexts", "Väntar på att utskriften blir klar.")},
        {"Printer is not responding.", QT_TRANSLATE_NOOP("PrintTexts", "Skrivaren svarar inte.")},
    };
    return wordsFor(kStandard, message.trimmed());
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
    QString question = tr("Vill du vänta, eller ta bort utskriften ur kön och spara planen som en PDF-fil?");
    switch (delay.reason) {
    case Reason::Waiting:
        why = tr("Planen väntar fortfarande i utskriftskön till skrivaren %1.").arg(delay.printer);
        break;
    case Reason::HeldByPolicy:
        // A hold that ends by itself says when; one without an end waits for
        // someone.
        if (const QString until = holdUntil(delay.keyword); !until.isEmpty())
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
                  .arg(delay.printer, fault(delay.keyword));
        break;
    case Reason::PrinterSays:
        why = tr("Planen väntar i utskriftskön till skrivaren %1 och har inte skrivits ut än.").arg(delay.printer);
        break;
    case Reason::ServerSilent:
        why = tr("Utskriftssystemet svarar inte. Planen till skrivaren %1 kan ändå skrivas ut när det svarar igen.")
                  .arg(delay.printer);
        question = tr("Vill du vänta, eller försöka ta bort utskriften ur kön och spara planen som en PDF-fil? Det är "
                      "inte säkert att den går att ta bort, så planen kan ändå skrivas ut.");
        break;
    }
    if (said.isEmpty()) {
        if (const QString standard = standardWords(delay.detail); !standard.isEmpty())
            said = tr("Utskriftssystemet säger: %1").arg(standard);
    }
    if (plans > 1)
        why = tr("Det gäller %1 utskrifter av planen.").arg(plans) + QStringLiteral("\n\n") + why;
    return said.isEmpty() ? QStringLiteral("%1\n\n%2").arg(why, question)
                          : QStringLiteral("%1\n\n%2\n\n%3").arg(why, said, question);
}

QString PrintTexts::delayDetails(const printing::PrintDelay& delay)
{
    // The printer's own words, often English, only for whoever looks further.
    if (delay.detail.trimmed().isEmpty() || !standardWords(delay.detail).isEmpty())
        return {};
    return tr("Skrivaren säger: %1").arg(delay.detail.trimmed());
}

QString PrintTexts::printedAfterAllTitle()
{
    return tr("Planen har skrivits ut");
}

QString PrintTexts::printedAfterAllPrompt(const QString& printer, int plans)
{
    const QString many
        = plans > 1 ? tr("Det gäller %1 utskrifter av planen.").arg(plans) + QStringLiteral("\n\n") : QString();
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
    return tr("Ta bort och spara som PDF");
}

QString PrintTexts::saveFailedTitle()
{
    return tr("Planen sparades inte");
}

QString PrintTexts::saveFailedPrompt(const PdfNotWritten& failure)
{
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
    const QString path = QDir::toNativeSeparators(failure.path);
    const QString what = why.isEmpty() ? tr("Filen %1 kunde inte skrivas.").arg(path)
                                       : tr("Filen %1 kunde inte skrivas: %2").arg(path, why);
    return tr("Planen sparades inte.\n\n%1").arg(what);
}

QString PrintTexts::saveDialogTitle()
{
    return tr("Spara planen som PDF");
}

QString PrintTexts::pdfFilter()
{
    return tr("PDF-filer (*.pdf)");
}

QString PrintTexts::defaultPdfName(const QDate& date, const QString& site, PlanImage::Sheet sheet)
{
    // No folder separators, quotes (which the dialog turns away) or control
    // characters, one blank for many, and short enough for any file system.
    QString name;
    for (const QChar c : site)
        name += c == QLatin1Char('/') || c == QLatin1Char('\\') ? QChar(QLatin1Char('-'))
            : c == QLatin1Char('"') || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            ? QChar()
            : c;
    name.remove(QChar());
    name = name.simplified().left(80);
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (sheet == PlanImage::Sheet::Cards)
        return name.isEmpty() ? tr("dykkort-%1.pdf").arg(day) : tr("dykkort-%1-%2.pdf").arg(day, name);
    return name.isEmpty() ? tr("dykplan-%1.pdf").arg(day) : tr("dykplan-%1-%2.pdf").arg(day, name);
}

QString PrintTexts::nameTooLong()
{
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

QString PrintTexts::takenOutPrompt(const QString& printer, int plans)
{
    const QString many
        = plans > 1 ? tr("Det gäller %1 utskrifter av planen.").arg(plans) + QStringLiteral("\n\n") : QString();
    return many
        + tr("Utskriften till skrivaren %1 är nu borttagen ur kön, så planen skrivs inte ut. Det ersätter det "
             "tidigare beskedet att den inte gick att ta bort och kunde skrivas ut ändå.\n\nVill du spara planen "
             "som en PDF-fil?")
              .arg(printer);
}
