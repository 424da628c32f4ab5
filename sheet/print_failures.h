// What can go wrong when the plan is printed or saved, what can hold up a
// printed plan, and every Swedish text the diver is told about them. A new
// failure or delay is a new kind here and its text in print_failures.cpp,
// which does not compile without it.
#pragma once

#include <QFileDevice>
#include <QMetaType>
#include <QString>

struct PrintFailure {
    enum class Kind {
        NoDefaultPrinter,
        ServerSilent, // the print server did not answer the hand-over in time
        CupsMissing, // the CUPS library could not be loaded
        PrinterMissing,
        PrinterStopped,
        PrinterRejecting,
        PrinterNotStarted, // the printer could not be opened for the page
        Interrupted, // the page was not finished
        Refused, // CUPS answered the hand-over with an error: detail
        JobLost, // the job never reached the queue
        JobAborted,
        JobCancelled,
        JobStopped,
        JobVanished, // the queue no longer knows the job
        FileNotWritten, // where: the file; detail: why
    };

    Kind kind;
    QString where; // the printer's name, or the file's path
    QString detail = {};
};
Q_DECLARE_METATYPE(PrintFailure)

// Why a printed plan has waited longer than the diver's patience.
struct PrintDelay {
    enum class Reason {
        Waiting, // the queue gives no reason
        HeldByPolicy, // the queue holds the job until someone releases it: detail
        HeldForPassword, // the job waits for someone to log in
        PrinterUnreachable, // detail: what the printer last said
        QueueStopped, // detail: what the printer last said
        ServerSilent, // the print server does not answer at all
    };

    Reason reason;
    QString printer;
    QString detail = {};
};
Q_DECLARE_METATYPE(PrintDelay)

namespace printtext {

// Why printing failed, one sentence.
QString reason(const PrintFailure& failure);

QString failedTitle(); // "Utskriften misslyckades"
QString failedPrompt(const PrintFailure& failure); // the reason and the offer to save as PDF
QString saveFailedTitle();
QString saveFailedPrompt(const PrintFailure& failure);
QString saveDialogTitle();
QString pdfFilter();
QString defaultPdfName();
QString delayedTitle();
// Why the plan has not printed yet, and the choice between waiting and saving.
QString delayedPrompt(const PrintDelay& delay);
QString serverSilentTitle(); // "Utskriftssystemet svarar inte"
QString previewNotShownPrompt();
QString printDialogNotShownPrompt();
QString keepWaiting();
QString cancelAndSave();
QString documentName();
// Why a file could not be written, from what the file system said: Qt's
// error, and the system's (errno) where that says more.
QString fileError(QFileDevice::FileError error, int systemError = 0);

} // namespace printtext
