#include "sheet/print_failures.h"

#include <QDir>

namespace printtext {

QString reason(const PrintFailure& failure)
{
    using Kind = PrintFailure::Kind;
    switch (failure.kind) {
    case Kind::NoDefaultPrinter:
        return QStringLiteral("Det finns ingen standardskrivare.");
    case Kind::CupsMissing:
        return QStringLiteral("Utskriftssystemet (CUPS) kunde inte läsas in.");
    case Kind::PrinterMissing:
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
        return failure.detail.isEmpty()
            ? QStringLiteral("Filen %1 kunde inte skrivas.").arg(QDir::toNativeSeparators(failure.where))
            : QStringLiteral("Filen %1 kunde inte skrivas: %2")
                  .arg(QDir::toNativeSeparators(failure.where), failure.detail);
    }
    Q_UNREACHABLE();
}

QString failedTitle()
{
    return QStringLiteral("Utskriften misslyckades");
}

QString failedPrompt(const PrintFailure& failure)
{
    return QStringLiteral("Planen kunde inte skrivas ut.\n\n%1\n\nVill du spara planen som en PDF-fil i stället?")
        .arg(reason(failure));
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

QString notAnsweringTitle()
{
    return QStringLiteral("Skrivaren svarar inte");
}

QString notAnsweringPrompt(const QString& printer, const QString& message)
{
    QString prompt = QStringLiteral("Skrivaren %1 svarar inte. Planen väntar i utskriftskön och skrivs ut när "
                                    "skrivaren svarar igen.")
                         .arg(printer);
    if (!message.isEmpty())
        prompt += QStringLiteral("\n\nSkrivaren säger: %1").arg(message);
    prompt += QStringLiteral("\n\nVill du vänta, eller ta bort utskriften ur kön och spara planen som en PDF-fil?");
    return prompt;
}

QString serverSilentTitle()
{
    return QStringLiteral("Utskriftsservern svarar inte");
}

QString previewNotShownPrompt()
{
    return QStringLiteral("Utskriftsservern svarar inte, så förhandsgranskningen kan inte visas just nu. Försök igen "
                          "om en stund.\n\nPlanen kan du spara som en PDF-fil med Spara som PDF…");
}

QString keepWaiting()
{
    return QStringLiteral("Vänta");
}

QString cancelAndSave()
{
    return QStringLiteral("Ta bort och spara som PDF");
}

QString fileError(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::ResourceError:
        return QStringLiteral("det finns inte plats på disken.");
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QStringLiteral("mappen finns inte, eller filen får inte skrivas där.");
    case QFileDevice::NoError:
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
