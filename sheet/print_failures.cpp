/*
 * Turns the print and save failures and the print delays into the Swedish texts the diver sees:
 * titles, one-sentence reasons, and prompts that pair a reason with a question. reason() is the
 * base, and failedPrompt() and saveFailedPrompt() wrap its sentence. delayedPrompt() builds its
 * text from the delay's reason, an optional line with what the queue or printer said, and a
 * closing question. holdUntil() turns CUPS hold keywords into Swedish for that line. fileError()
 * phrases a file system error as a clause. All texts are fixed literals and go through no
 * translator.
 */
#include "sheet/print_failures.h"

#include <QDir>
#include <QHash>

#include <cerrno>

namespace printtext {

// The switch names every Kind and has no default, so a new Kind left out here draws the compiler's
// warning about an unhandled enumerator.
QString reason(const PrintFailure& failure)
{
    using Kind = PrintFailure::Kind;
    switch (failure.kind) {
    case Kind::NoDefaultPrinter:
        return QStringLiteral("Det finns ingen standardskrivare.");
    case Kind::ServerSilent:
        return QStringLiteral("Utskriftssystemet svarar inte.");
    case Kind::CupsMissing:
        return QStringLiteral("Utskriftssystemet (CUPS) kunde inte läsas in.");
    case Kind::PrinterMissing:
        // For the printer kinds, `where` holds the printer's name.
        return QStringLiteral("Skrivaren %1 finns inte.").arg(failure.where);
    case Kind::PrinterStopped:
        return QStringLiteral("Skrivaren %1 är stoppad.").arg(failure.where);
    case Kind::PrinterRejecting:
        return QStringLiteral("Skrivaren %1 tar inte emot utskrifter.").arg(failure.where);
    case Kind::PrinterNotStarted:
        return QStringLiteral("Skrivaren %1 kunde inte startas.").arg(failure.where);
    case Kind::Interrupted:
        return QStringLiteral("Utskriften avbröts.");
    case Kind::Refused:
        // Refused shows the print system's own answer, carried in `detail`.
        return QStringLiteral("Utskriftssystemet svarade: %1").arg(failure.detail);
    case Kind::JobLost:
        return QStringLiteral("Utskriften kom aldrig fram till skrivaren %1.").arg(failure.where);
    case Kind::JobAborted:
        return QStringLiteral("Skrivaren %1 avbröt utskriften.").arg(failure.where);
    case Kind::JobCancelled:
        return QStringLiteral("Utskriften till skrivaren %1 avbröts i utskriftskön.").arg(failure.where);
    case Kind::JobStopped:
        return QStringLiteral("Skrivaren %1 avbröt utskriften, som står stoppad i utskriftskön.").arg(failure.where);
    case Kind::JobVanished:
        return QStringLiteral("Utskriften försvann ur kön till skrivaren %1.").arg(failure.where);
    case Kind::FileNotWritten:
        // Without a detail, the sentence stops after the file's name. toNativeSeparators() shows
        // the path with the platform's separators, backslashes on Windows.
        return failure.detail.isEmpty()
            ? QStringLiteral("Filen %1 kunde inte skrivas.").arg(QDir::toNativeSeparators(failure.where))
            : QStringLiteral("Filen %1 kunde inte skrivas: %2")
                  .arg(QDir::toNativeSeparators(failure.where), failure.detail);
    }
    // Reached only for a value outside the enumerators. It also tells the compiler that no return
    // is missing.
    Q_UNREACHABLE();
}

QString failedTitle()
{
    return QStringLiteral("Utskriften misslyckades");
}

// Example: ServerSilent gives the opening sentence, a blank line, the reason, the note about a
// late hand-over, and then the question. Any other kind leaves `late` empty, so %2 adds nothing
// and the question follows the reason directly.
QString failedPrompt(const PrintFailure& failure)
{
    // A hand-over that went unanswered may still reach the queue later: the
    // print service then takes it out again, and the diver is told so.
    const QString late = failure.kind == PrintFailure::Kind::ServerSilent
        ? QStringLiteral("\n\nOm utskriftssystemet tar emot planen senare tas den bort ur kön igen, så den skrivs "
                         "inte ut.")
        : QString();
    return QStringLiteral("Planen kunde inte skrivas ut.\n\n%1%2\n\nVill du spara planen som en PDF-fil i stället?")
        .arg(reason(failure), late);
}

QString saveFailedTitle()
{
    return QStringLiteral("Planen sparades inte");
}

QString saveFailedPrompt(const PrintFailure& failure)
{
    return QStringLiteral("Planen sparades inte.\n\n%1").arg(reason(failure));
}

QString saveDialogTitle()
{
    return QStringLiteral("Spara planen som PDF");
}

QString pdfFilter()
{
    return QStringLiteral("PDF-filer (*.pdf)");
}

QString defaultPdfName()
{
    return QStringLiteral("dykplan.pdf");
}

namespace {

// CUPS' words for when a held job is let go (job-hold-until); a time of day
// is shown as it is.
QString holdUntil(const QString& keyword)
{
    // Built once, on the first call. An unknown keyword, such as a time of day, comes back
    // unchanged through value(keyword, keyword).
    static const QHash<QString, QString> words{
        {QStringLiteral("indefinite"), QStringLiteral("tills vidare")},
        {QStringLiteral("day-time"), QStringLiteral("dagtid")},
        {QStringLiteral("evening"), QStringLiteral("kvällen")},
        {QStringLiteral("night"), QStringLiteral("natten")},
        {QStringLiteral("weekend"), QStringLiteral("helgen")},
        {QStringLiteral("second-shift"), QStringLiteral("andra skiftet")},
        {QStringLiteral("third-shift"), QStringLiteral("tredje skiftet")},
        {QStringLiteral("auth-info-required"), QStringLiteral("någon loggar in")},
    };
    return words.value(keyword, keyword);
}

} // namespace

QString delayedTitle()
{
    return QStringLiteral("Utskriften dröjer");
}

// The question is the same for every reason except ServerSilent. In that case removing the job may
// not work, so the question warns that the plan may still print.
QString delayedPrompt(const PrintDelay& delay)
{
    using Reason = PrintDelay::Reason;
    QString why;
    QString said;
    QString question
        = QStringLiteral("Vill du vänta, eller ta bort utskriften ur kön och spara planen som en PDF-fil?");
    switch (delay.reason) {
    case Reason::Waiting:
        why = QStringLiteral("Planen väntar fortfarande i utskriftskön till skrivaren %1.").arg(delay.printer);
        break;
    case Reason::HeldByPolicy:
        why = QStringLiteral("Utskriftskön till skrivaren %1 håller kvar planen. Den skrivs inte ut förrän någon "
                             "släpper den i kön.")
                  .arg(delay.printer);
        // Only HeldByPolicy, PrinterUnreachable and QueueStopped add a middle line, and only when
        // the delay carries a detail.
        if (!delay.detail.isEmpty())
            said = QStringLiteral("Kvarhållen till: %1").arg(holdUntil(delay.detail));
        break;
    case Reason::HeldForPassword:
        why = QStringLiteral("Utskriften till skrivaren %1 väntar på ett lösenord. Den skrivs inte ut förrän någon "
                             "loggar in i utskriftssystemet.")
                  .arg(delay.printer);
        break;
    case Reason::PrinterUnreachable:
        why = QStringLiteral("Skrivaren %1 svarar inte. Planen väntar i utskriftskön och skrivs ut när skrivaren "
                             "svarar igen.")
                  .arg(delay.printer);
        if (!delay.detail.isEmpty())
            said = QStringLiteral("Skrivaren säger: %1").arg(delay.detail);
        break;
    case Reason::QueueStopped:
        why = QStringLiteral("Skrivaren %1 är stoppad. Planen väntar i utskriftskön och skrivs ut när skrivaren "
                             "startas igen.")
                  .arg(delay.printer);
        if (!delay.detail.isEmpty())
            said = QStringLiteral("Skrivaren säger: %1").arg(delay.detail);
        break;
    case Reason::ServerSilent:
        why = QStringLiteral("Utskriftssystemet svarar inte. Planen till skrivaren %1 kan ändå skrivas ut när det "
                             "svarar igen.")
                  .arg(delay.printer);
        question = QStringLiteral("Vill du vänta, eller försöka ta bort utskriften ur kön och spara planen som en "
                                  "PDF-fil? Det är inte säkert att den går att ta bort, så planen kan ändå skrivas "
                                  "ut.");
        break;
    }
    // Two paragraphs, or three when there is something the queue or printer said.
    return said.isEmpty() ? QStringLiteral("%1\n\n%2").arg(why, question)
                          : QStringLiteral("%1\n\n%2\n\n%3").arg(why, said, question);
}

QString serverSilentTitle()
{
    return QStringLiteral("Utskriftssystemet svarar inte");
}

QString previewNotShownPrompt()
{
    return QStringLiteral("Utskriftssystemet svarar inte, så förhandsgranskningen kan inte visas just nu. Försök igen "
                          "om en stund.\n\nPlanen kan du spara som en PDF-fil med Spara som PDF…");
}

QString printDialogNotShownPrompt()
{
    return QStringLiteral("Utskriftssystemet svarar inte, så skrivarna kan inte visas just nu. Försök igen om en "
                          "stund.\n\nVill du spara planen som en PDF-fil i stället?");
}

QString keepWaiting()
{
    return QStringLiteral("Vänta");
}

QString cancelAndSave()
{
    return QStringLiteral("Ta bort och spara som PDF");
}

QString fileError(QFileDevice::FileError error, int systemError)
{
    // Lack of space is checked first, from either Qt's error or errno. A read-only disk comes
    // next, so an OpenError with errno EROFS gets the read-only sentence rather than the
    // missing-folder one. Each sentence starts in lower case, so it reads on after a colon such as
    // the one in the FileNotWritten reason.
    if (error == QFileDevice::ResourceError || systemError == ENOSPC || systemError == EDQUOT)
        return QStringLiteral("det finns inte plats på disken.");
    if (systemError == EROFS)
        return QStringLiteral("disken är skrivskyddad, så inget kan sparas där.");
    switch (error) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QStringLiteral("mappen finns inte, eller filen får inte skrivas där.");
    case QFileDevice::NoError:
        // With no error from Qt and none from the system, there is nothing to say.
        return {};
    default:
        return QStringLiteral("filen kunde inte skrivas klart.");
    }
}

QString documentName()
{
    return QStringLiteral("Dykplanering");
}

} // namespace printtext
