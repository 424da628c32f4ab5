// What can go wrong when the plan is printed or saved, and every Swedish text
// the diver is told about it. A new failure is a new kind here and its text
// in print_failures.cpp.
#pragma once

#include <QFileDevice>
#include <QMetaType>
#include <QString>

struct PrintFailure {
    enum class Kind {
        NoDefaultPrinter,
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
QString notAnsweringTitle();
QString notAnsweringPrompt(const QString& printer, const QString& message);
QString serverSilentTitle(); // "Utskriftsservern svarar inte"
QString previewNotShownPrompt();
QString keepWaiting();
QString cancelAndSave();
QString documentName();
// Why a file could not be written, from what the file system said.
QString fileError(QFileDevice::FileError error);

} // namespace printtext
